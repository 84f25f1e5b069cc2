// The story's moves on a bare game, with no scene: what is shown and dealt, what a choice does,
// where the next button leads, and the content errors as records.
#include "game/rules/EventFlow.h"

#include <gmock/gmock.h>

#include "engine/services/MemoryPrefsStore.h"
#include "tests/rules/RulesFixture.h"

namespace qm::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The screen calls the flow makes beyond the HUD's.
class FlowScreen : public RecordingScreen {
public:
    // Each recorded call is one text holding the name and its arguments; fmt writes a bool as true
    // or false, so SetEvent(true, false) is kept as "SetEvent true false" and can be compared as a
    // whole.
    void SetEvent(bool first, bool cardsReset) override { calls.push_back(fmt::format("SetEvent {} {}", first, cardsReset)); }
    void ShowGameScreen() override { calls.push_back("ShowGameScreen"); }
    void ShowMapScreen() override { calls.push_back("ShowMapScreen"); }
    void FadeToMap() override { calls.push_back("FadeToMap"); }
    void SetMapReturnButton(bool shown) override { calls.push_back(fmt::format("SetMapReturnButton {}", shown)); }
    // The volume and the loop flag are left out of the record, so a case can judge the track
    // number but not how it was asked to play.
    void NewMusicTrack(int num, float volume, bool loop) override { calls.push_back(fmt::format("NewMusicTrack {}", num)); }
    // Compares the whole text, arguments included, and ignores when the call came. Cases that care
    // about order look at calls.back() instead.
    bool Called(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
};

// Conditions and effects are given in the pack's text form and parsed as real content would be.
// Steps are separated by "$": "1;2*-1" lowers characteristic 2 by 1, and "2;15" gives item 15. A
// `next` of 0 names no following event.
GameEventsAnswerResults Result(int num, int next, const char* conditions = "", const char* stats = "") {
    GameEventsAnswerResults r;
    r.ResultNum = num;
    r.NextEventNum = next;
    r.Conditions = ParseConditions(conditions);
    r.Stats = ParseEffects(stats);
    return r;
}

// Plays events written by each case straight through the flow, in the order Begin, Deal, Choose.
// The screen recorder is itself named `calls`, so its list reads as calls.calls.
class StoryFlow : public RulesTest {
protected:
    MemoryPrefsStore prefs;
    FlowScreen calls;
    // The base fixture owns the game and is built before this member, so the reference binds to a
    // finished object.
    EventFlow& flow = game.flow;

    StoryFlow() {
        // Connect hands storage the in-memory store before Awake and Start run. The store lives as
        // long as the fixture, so saves show up as keys in `prefs` and are gone with the case.
        game.storage.Connect(gm, game.lang, game.log, &prefs);
        game.storage.Awake();
        game.storage.Start();
        profile.Language = "en_US";
        game.screenCalls = &calls;
        gm.GameEventsText = {};  // each case writes the events it plays
        // Characteristic 1 has to be shown for the lethal cases to work: a hidden one at 0 does
        // not kill.
        nodes.VisibleParameters = {1, 2};
        // Characteristic n is entry n - 1, so numbers 1 and 2 both start at 5.
        gm.Parameters = {5, 5, 0, 0};
        // {0} takes the number the report is about. Types 1 and 3 are the two given a text here; a
        // report of another type shows what the flow does when the pack has no text for it.
        gm.LocalizeText.insert("BUG_TYPE_1", {{"en_US", "Event {0} has too many answers."}});
        gm.LocalizeText.insert("BUG_TYPE_3", {{"en_US", "Answer {0} has no result."}});
    }
    // This body runs before the fixture's recorder is destroyed, and the base's game goes last.
    // Without the reset the game would for a while hold a pointer to a recorder that no longer
    // exists.
    ~StoryFlow() override { game.screenCalls = &GameScreenCalls::None(); }

    // Event `num` of type `type`, with its own text unless `bigCard`.
    GameEvents& Event(int num, int type = 0, const char* stats = "", bool bigCard = false) {
        GameEvents e;
        e.EventNum = num;
        e.EventType = type;
        e.Stats = ParseEffects(stats);
        gm.GameEventsText.insert(num, std::move(e));
        // The presence of the EVENT_n text is what separates a normal event from a big card, so a
        // big card is made by leaving it out.
        if (!bigCard) gm.LocalizeText.insert("EVENT_" + std::to_string(num), {{"en_US", "Event text."}});
        // The local event was moved away, so the stored one is looked up and returned. Answers
        // added through this reference therefore reach the table the flow reads.
        return *gm.GameEventsText.find(num);
    }
    // An answer has effects of its own beside those of its results. These are applied as it is
    // dealt, before the player picks anything.
    GameEventsAnswers& Answer(GameEvents& e, int num, std::vector<GameEventsAnswerResults> results, const char* conditions = "",
                              const char* stats = "") {
        GameEventsAnswers a;
        a.AnswerNum = num;
        a.Conditions = ParseConditions(conditions);
        a.Stats = ParseEffects(stats);
        a.GameEventsAnswerResultsText = std::move(results);
        e.GameEventsAnswersText.insert(num, std::move(a));
        return *e.GameEventsAnswersText.find(num);
    }
    // Gives the answer numbers in card order, so a case can check both the selection and its
    // order.
    std::vector<int> Dealt(const DealtEvent& d) {
        std::vector<int> out;
        for (const auto* a : d.answers) out.push_back(a->AnswerNum);
        return out;
    }
    // Shows event `num` afresh and deals it to three cards.
    DealtEvent Show(int num) {
        // Begin has to come before Deal: it settles which event is shown and applies its start
        // effects, and Deal then chooses the answers and fills gm.ActiveResults, which Pick reads.
        gm.CurrentEventNum = num;
        flow.Begin(true);
        return flow.Deal(3);
    }
    // `i` is a position among the dealt cards, not an answer number. gm.ActiveResults runs
    // parallel to them and holds the index of the result fixed for each card, so `d` must be the
    // latest deal. The at() calls throw on a wrong index instead of reading past the end.
    Outcome Pick(const DealtEvent& d, std::size_t i) {
        const auto* answer = d.answers.at(i);
        const auto& result = answer->GameEventsAnswerResultsText.at(static_cast<std::size_t>(gm.ActiveResults.at(i)));
        return flow.Choose(d.eventNum, result, 3);
    }
};

// [SECTION] Showing

TEST_F(StoryFlow, StartEffectsApplyOncePerShownStoryEventAndTheProgressIsRecorded) {
    // One application takes characteristic 2 from 5 to 4, so a repeated one would be visible as 3.
    GameEvents& e = Event(3, 0, "1;2*-1");
    Answer(e, 31, {Result(310, 3)});
    Show(3);
    EXPECT_EQ(Param(2), 4);
    // Eight text fields. The first is the event number; the last four are the random event count,
    // their type, the pending random events and the music queue, as the LoadProgress cases in
    // NewGameTest read them back. Nothing is pending here.
    EXPECT_THAT(nodes.FlagProgressData, ElementsAre("3", "0", "0", "0", "0", "0", "", ""));
    EXPECT_THAT(game.storage.MapCheckpointNodes.Parameters, ElementsAre(5, 5, 0, 0)) << "the state as the event began";
    // Answered onto itself: the same event, presented again without its start effects.
    gm.PreviousEventNum = 3;
    // The current and the previous event are now both 3 and the showing is not asked for afresh,
    // which together make it a repeat.
    flow.Begin(false);
    EXPECT_EQ(Param(2), 4);
    EXPECT_FALSE(flow.ShownEventIsNew());
}

TEST_F(StoryFlow, RandomEventsAreDrawnFromTheirPoolAndNeverRepeat) {
    Event(1);
    for (int n : {70, 71}) Answer(Event(n, 7), n * 10, {Result(n * 100, 0)});
    gm.CurrentEventNum = 1;
    gm.RandomEventsType = 7;
    // One more than the pool holds, so the third pass has to cope with no event left: it sets the
    // count to 0 and shows the story event.
    gm.RandomEventsCount = 3;
    std::vector<int> drawn;
    for (int i = 0; i < 3; ++i) {
        flow.Begin(false);
        if (flow.Shown() == ShownKind::Random) {
            drawn.push_back(flow.ShownEventNum());
            // Does by hand what choosing a result with next event 0 does to the pending list, so
            // the next Begin is free to draw again.
            gm.RandomEventNums.clear();  // answered, naming no next event
        }
    }
    EXPECT_EQ(drawn.size(), 2u) << "the third draw finds the pool used up";
    // Which of 70 and 71 comes first is left to the random source, so the numbers are compared
    // with each other and not with fixed values.
    EXPECT_NE(drawn[0], drawn[1]);
    EXPECT_EQ(gm.RandomEventsCount, 0);
    EXPECT_EQ(gm.CurrentEventNum, 1) << "the story waits underneath";
}

TEST_F(StoryFlow, BattleEventsDealOneSafeAndOneHarmfulAnswerAndNeverMoveTheStory) {
    Event(1);
    GameEvents& battle = Event(50, 9);
    Answer(battle, 501, {Result(5010, 0, "", "2;15")});        // safe
    Answer(battle, 502, {Result(5020, 0, "", "1;1*-1")});      // harmful
    Answer(battle, 503, {Result(5030, 0, "3;99", "1;1*-1")});  // its only result never holds
    gm.CurrentEventNum = 1;
    gm.BattleEventType = 9;
    gm.BattleEventCount = 1;
    flow.Begin(false);
    ASSERT_EQ(flow.Shown(), ShownKind::Battle);
    DealtEvent d = flow.Deal(3);
    // Three cards are offered, yet two are filled: one answer of each sort. Their order is not
    // fixed, so it is not checked.
    EXPECT_THAT(Dealt(d), ::testing::UnorderedElementsAre(501, 502));
    EXPECT_FALSE(d.bigCard);
    // Card 0 may be either answer. The checks below hold for both, and the harmful one merely
    // takes characteristic 1 from 5 to 4, so no death gets in the way.
    Outcome o = Pick(d, 0);
    EXPECT_EQ(gm.CurrentEventNum, 1);
    EXPECT_EQ(gm.BattleEventNum, 0);
    EXPECT_THAT(nodes.OpenedResults, IsEmpty()) << "battle results are never recorded";
    EXPECT_NE(o.result, nullptr);
}

TEST_F(StoryFlow, AMissingEventAfterAFreshShowingStaysOnTheLastShownEvent) {
    GameEvents& e = Event(4);
    Answer(e, 41, {Result(410, 4)});
    Show(4);
    // Takes out whatever the first showing reported, so the count at the end belongs to the
    // missing event alone.
    flow.TakeErrors();
    // A jump, a load or an info text's close shows afresh an event the tables lack.
    gm.CurrentEventNum = 999;
    EventStart start = flow.Begin(true);
    // This must be an ASSERT: the next lines read through `missing`, so the case has to stop here
    // when it is empty.
    ASSERT_TRUE(start.missing);
    EXPECT_EQ(start.missing->kind, ContentErrorKind::MissingEvent);
    EXPECT_EQ(start.missing->number, 999);
    EXPECT_EQ(start.then, EventStart::Then::Deal);
    // The number is put back to 4, so the Deal that follows works on an event that exists and
    // finds its answer 41.
    EXPECT_EQ(gm.CurrentEventNum, 4);
    EXPECT_THAT(Dealt(flow.Deal(3)), ElementsAre(41));
    EXPECT_EQ(flow.TakeErrors().size(), 1u);
}

TEST_F(StoryFlow, AGameThatShowedNothingYetHasNothingToFallBackOn) {
    gm.CurrentEventNum = 999;
    EventStart start = flow.Begin(true);
    EXPECT_EQ(start.then, EventStart::Then::Nothing);
    ASSERT_TRUE(start.missing);
    // The fixture gives no text for this report, so the built-in English sentence appears.
    EXPECT_EQ(start.missing->text, "Event 999 is not in the events table.");
    EXPECT_EQ(gm.AswersCount, 0);
}

TEST_F(StoryFlow, ReportsAreInThePlayersLanguageWhereThePackHasIt) {
    // Russian is listed before English, so a lookup that simply took the first entry would fail
    // the French row. The order tried is the player's language, then English, then Russian.
    gm.LocalizeText.insert("BUG_TYPE_5", {{"ru_RU", "События {0} нет в таблице событий."}, {"en_US", "Event {0} is missing."},
                                          {"de_DE", "Ereignis {0} fehlt."}});
    gm.LocalizeText.insert("BUG_TYPE_2", {{"ru_RU", "У события {0} нет ответов."}, {"en_US", ""}});
    const std::pair<const char*, const char*> missing[] = {
        {"de_DE", "Ereignis 999 fehlt."}, {"ru_RU", "События 999 нет в таблице событий."}, {"en_US", "Event 999 is missing."},
        {"fr_FR", "Event 999 is missing."}};  // a language the text lacks: English
    for (auto [lang, text] : missing) {
        profile.Language = lang;
        gm.CurrentEventNum = 999;
        EventStart start = flow.Begin(true);
        ASSERT_TRUE(start.missing) << lang;
        EXPECT_EQ(start.missing->text, text) << lang;
    }
    // Without an English text either: the Russian one.
    profile.Language = "de_DE";
    GameEvents& e = Event(6);
    // The answer's own condition does not hold, so event 6 is left with no answer to deal and
    // reports that instead of a missing result.
    Answer(e, 61, {Result(610, 1)}, "3;99");
    DealtEvent d = Show(6);
    ASSERT_EQ(d.errors.size(), 1u);
    EXPECT_EQ(d.errors[0].kind, ContentErrorKind::NoAnswer);
    EXPECT_EQ(d.errors[0].text, "У события 6 нет ответов.");
}

TEST_F(StoryFlow, PauseAndDarknessAreAskedOfTheScreen) {
    Event(1);
    gm.CurrentEventNum = 1;
    gm.PauseBeforeEvent = true;
    // Begin does not wait by itself; it returns the wish in `then` and leaves the carrying out to
    // its caller.
    EXPECT_EQ(flow.Begin(true).then, EventStart::Then::Pause);
    // Cleared so that the second Begin is judged on darkness alone.
    gm.PauseBeforeEvent = false;
    gm.DarknessBeforeEvent = true;
    EXPECT_EQ(flow.Begin(true).then, EventStart::Then::Darkness);
}

// [SECTION] Dealing

TEST_F(StoryFlow, DealingReportsTypedErrorsAndFixesEachResultInAdvance) {
    GameEvents& e = Event(5);
    Answer(e, 51, {Result(510, 1, "3;99"), Result(511, 1)});  // the second result holds
    Answer(e, 52, {Result(520, 1, "3;99")});                  // none holds: the first is taken
    Answer(e, 53, {Result(530, 1)}, "", "1;2*-2");            // its own effects apply when dealt
    Answer(e, 54, {Result(540, 1)});                          // a fourth card does not fit
    DealtEvent d = Show(5);
    EXPECT_THAT(Dealt(d), ElementsAre(51, 52, 53));
    // These are positions in each answer's result list: 51 skips its first result and takes index
    // 1, while 52 falls back to index 0.
    EXPECT_THAT(gm.ActiveResults, ElementsAre(1, 0, 0));
    // Answer 52 keeps the number 0 although its first result is used, so this list still tells a
    // fallback from a result whose conditions held.
    EXPECT_THAT(gm.ActiveResultsNums, ElementsAre(511, 0, 530));
    // Dealing alone lowers it from 5 to 3; nothing has been chosen yet.
    EXPECT_EQ(Param(2), 3);
    ASSERT_EQ(d.errors.size(), 2u);
    EXPECT_EQ(d.errors[0].kind, ContentErrorKind::TooManyAnswers);
    EXPECT_EQ(d.errors[0].text, "Event 5 has too many answers.");
    EXPECT_EQ(d.errors[1].kind, ContentErrorKind::NoResult);
    // The number here is the answer's, while the error before it names the event.
    EXPECT_EQ(d.errors[1].number, 52);
    EXPECT_EQ(d.errors[1].text, "Answer 52 has no result.");
    EXPECT_EQ(flow.Errors().size(), 2u) << "the game keeps them for whoever reads them";
}

TEST_F(StoryFlow, AnEventWithoutTextIsABigCardWithOneAnswer) {
    GameEvents& e = Event(6, 0, "", true);
    Answer(e, 61, {Result(610, 7)});
    Answer(e, 62, {Result(620, 7)});
    DealtEvent d = Show(6);
    EXPECT_TRUE(d.bigCard);
    // A big card has room for one answer, so the first qualifying one is dealt and 62 is left out,
    // although the count below still includes it.
    EXPECT_THAT(Dealt(d), ElementsAre(61));
    EXPECT_EQ(gm.AswersCount, 2) << "the qualifying count is kept";
}

TEST_F(StoryFlow, AnEventWithoutALocationKeepsAndSavesTheOneBefore) {
    GameEvents& first = Event(1);
    first.Location = 4;
    Answer(first, 11, {Result(110, 2)});
    Answer(Event(2), 21, {Result(210, 1)});
    EXPECT_EQ(Show(1).location, 4);
    // Dealing an event with its own location does not touch the number kept for saves. It is
    // written when event 2 brings none, and then takes the 4 that is still on display.
    EXPECT_EQ(gm.CurrentFonNum, 0);
    DealtEvent second = Show(2);
    EXPECT_EQ(second.location, 0) << "the background stays as it is";
    EXPECT_EQ(gm.CurrentFonNum, 4) << "and is what a save made now restores";
}

// [SECTION] Choosing

TEST_F(StoryFlow, ChoosingMovesTheStoryAndRecordsTheResultAsSeen) {
    Answer(Event(1), 11, {Result(110, 2)});
    Answer(Event(2), 21, {Result(210, 0)});
    Pick(Show(1), 0);
    EXPECT_EQ(gm.CurrentEventNum, 2);
    EXPECT_EQ(gm.PreviousEventNum, 1);
    // The seen result goes both into the save record and into the profile.
    EXPECT_THAT(nodes.OpenedResults, ElementsAre(110));
    EXPECT_THAT(profile.OpenedResults, ElementsAre(110));
}

TEST_F(StoryFlow, ARandomChainGoesOnWithItsNextEventAndEndsOnEventZero) {
    Event(1);
    // The next event has type 8 while the chain began with type 7: a result names its successor by
    // number, and the type plays no part.
    Answer(Event(70, 7), 701, {Result(7010, 72)});
    Answer(Event(72, 8), 721, {Result(7210, 0)});
    gm.CurrentEventNum = 1;
    gm.RandomEventNums = {70};
    // Deal is called without Begin, since a number in the pending list is enough to put event 70
    // in front of story event 1.
    DealtEvent d = flow.Deal(3);
    Pick(d, 0);
    EXPECT_THAT(gm.RandomEventNums, ElementsAre(72));
    EXPECT_EQ(gm.PreviousRandomEventNum, 70);
    Pick(flow.Deal(3), 0);
    EXPECT_THAT(gm.RandomEventNums, IsEmpty());
    EXPECT_EQ(gm.CurrentEventNum, 1);
}

TEST_F(StoryFlow, TheResultFaceListsIconsAndLinesJudgedBeforeEachStep) {
    gm.LocalizeText.insert("EVENT_1_RESULT_110", {{"en_US", "You find a rope."}});
    // Holding 16 beforehand makes the second step a repeat and the last one a real loss.
    nodes.Items = {16};
    // Gains item 15, gains item 16 again (passed over), a first gain of skill 4 (needs 3), loses item 16.
    Answer(Event(1), 11, {Result(110, 2, "", "2;15$2;16$6;4$5;16")});
    Outcome o = Pick(Show(1), 0);
    EXPECT_EQ(o.resultKey, "EVENT_1_RESULT_110");
    EXPECT_TRUE(o.hasResult);
    // Four steps leave two icons. Item 15 is new and gets one; 16 is already held and gets none;
    // skill 4 reaches 1 of the 3 it needs and gets none; losing 16 gives the crossed one.
    ASSERT_EQ(o.icons.size(), 2u);
    EXPECT_EQ(o.icons[0].picture, "ITEM_15");
    EXPECT_FALSE(o.icons[0].crossed);
    EXPECT_EQ(o.icons[1].picture, "ITEM_16");
    EXPECT_TRUE(o.icons[1].crossed);
    EXPECT_THAT(nodes.Items, ElementsAre(15));
    EXPECT_EQ(*nodes.StatsProgress.find(4), 1) << "applied, with no icon";
}

TEST_F(StoryFlow, ALethalStepStopsTheResultAndCountsTheDeath) {
    struct Case {
        const char* name;
        bool immortal;
        bool deathShown;
        bool itemGiven;
    };
    for (const Case& c : {Case{"mortal", false, true, false}, Case{"immortal", true, false, true}}) {
        SCOPED_TRACE(c.name);
        gm.GameEventsText = {};
        // An item left from the pass before would be mistaken for one this result gave.
        nodes.Items.clear();
        nodes.Immortal = c.immortal;
        Param(1) = 1;
        // The profile's count runs on from pass to pass, so the check compares with the value read
        // just before the choice.
        const int deaths = profile.DieCount;
        // With characteristic 1 at 1, the first step brings it to 0. A mortal hero stops there and
        // never gets item 15; an immortal one goes on to the second step.
        Answer(Event(1), 11, {Result(110, 2, "", "1;1*-1$2;15")});
        Outcome o = Pick(Show(1), 0);
        EXPECT_EQ(o.deathShown, c.deathShown);
        EXPECT_EQ(!nodes.Items.empty(), c.itemGiven);
        EXPECT_EQ(profile.DieCount, deaths + (c.deathShown ? 1 : 0));
        if (c.deathShown) {
            EXPECT_THAT(o.icons, IsEmpty()) << "the death mark is the whole face";
        }
        EXPECT_TRUE(o.hasResult);
    }
}

TEST_F(StoryFlow, AResultWithNothingToShowThatOpensTheMapLeavesAtOnce) {
    gm.MapType = MapTypes::ChapterMap;
    Answer(Event(1), 11, {Result(110, 2, "", "14;1$61;1")});
    Outcome o = Pick(Show(1), 0);
    EXPECT_TRUE(o.straightToMap);
    EXPECT_TRUE(o.leftForMap);
    EXPECT_FALSE(gm.GameProcess);
    // With no event progress kept, loading this save does not lead back into the event that was
    // just left.
    EXPECT_THAT(nodes.FlagProgressData, IsEmpty());
    EXPECT_TRUE(prefs.HasKey("Game0"));
    EXPECT_TRUE(calls.Called("SetMapReturnButton false"));
    // The fade comes last, after the return button has been set.
    EXPECT_EQ(calls.calls.back(), "FadeToMap");
    EXPECT_FALSE(gm.AutoSave) << "the autosave asked for was made";
}

TEST_F(StoryFlow, AResultThatQueuesMusicRebuildsThePlayQueueThroughTheRules) {
    Answer(Event(1), 11, {Result(110, 2, "", "55;3")});
    Pick(Show(1), 0);
    // The effect counts tracks from 1 and the queue from 0, so "55;3" queues track 2.
    EXPECT_THAT(gm.MusicTracks, ElementsAre(2));
    EXPECT_TRUE(gm.NewMusicTracks.empty());
    EXPECT_TRUE(calls.Called("NewMusicTrack 2"));
}

TEST_F(StoryFlow, TheBigCardTakesItsFirstQualifyingResultAndAppliesEveryGain) {
    nodes.Skills = {5};
    GameEvents& e = Event(6, 0, "", true);
    // Neither result has a condition, so both qualify. That is reported as a content error, and
    // the first in the list is used all the same.
    Answer(e, 61, {Result(610, 7, "", "6;5"), Result(611, 8)});
    Show(6);
    // This one call does the work that Choose does for a normal card: it applies the effects,
    // records the result and moves the story to event 7.
    ResolvedBigCard r = flow.ResolveBigCard(e.GameEventsAnswersText.find(61));
    EXPECT_EQ(r.result->ResultNum, 610);
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.error->kind, ContentErrorKind::SeveralResults);
    EXPECT_EQ(gm.CurrentEventNum, 7);
    EXPECT_THAT(nodes.OpenedResults, ElementsAre(610));
    EXPECT_EQ(*nodes.StatsProgress.find(5), 1) << "a known skill keeps counting on the big card";
}

// [SECTION] Where next leads

TEST_F(StoryFlow, WhereNextLeads) {
    struct Case {
        const char* name;
        int health;
        bool deathScreenShown;
        int chapterEnd, infoText, final;
        bool map;
        Destination expected;
    };
    // Most rows also set something the expected place must beat. With chapter end 3, info text 2
    // and the map all waiting, the chapter end wins. The order is death, chapter end, info text,
    // final, map, and the next event when nothing else is waiting.
    const Case cases[] = {
        {"the next event", 5, false, 0, 0, 0, false, Destination::NextEvent},
        {"death wins over a chapter end", 0, false, 3, 0, 0, false, Destination::DeathScreen},
        {"the death screen's press restarts", 0, true, 0, 0, 0, false, Destination::Restart},
        {"a chapter end before an info text", 5, false, 3, 2, 0, true, Destination::ChapterEnd},
        {"an info text before a final", 5, false, 0, 2, 1, true, Destination::InfoText},
        {"a final before the map", 5, false, 0, 0, 1, true, Destination::GameFinal},
        {"the map", 5, false, 0, 0, 0, true, Destination::Map},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The values the answer depends on are written anew on each pass, so no row inherits from
        // the one before.
        Param(1) = c.health;
        gm.ChapterEndNum = c.chapterEnd;
        gm.InfoTextNum = c.infoText;
        gm.GameFinalNum = c.final;
        gm.OpenMap = c.map;
        EXPECT_EQ(flow.WhereNext(c.deathScreenShown), c.expected);
    }
}

TEST_F(StoryFlow, ClosingAChapterEndSavesAndGoesToTheMapOrTheNextChapter) {
    gm.MapType = MapTypes::ChapterMap;
    gm.ChapterEndNum = 2;
    gm.OpenMap = true;
    // The path waiting here becomes the last path on closing, which is how the story moves to the
    // next chapter.
    nodes.NewMapPath = 8;
    flow.CloseChapterEnd();
    EXPECT_EQ(nodes.LastPath, 8);
    EXPECT_EQ(gm.ChapterEndNum, 0);
    EXPECT_TRUE(prefs.HasKey("Game0"));
    // Checks that both calls were made, whatever their order and whatever else was recorded.
    EXPECT_THAT(calls.calls, ::testing::IsSupersetOf({"SetMapReturnButton false", "ShowMapScreen"}));

    calls.calls.clear();
    gm.ChapterEndNum = 3;
    // With the map not asked for, the same close goes to the game screen and starts an event.
    gm.OpenMap = false;
    flow.CloseChapterEnd();
    EXPECT_TRUE(calls.Called("ShowGameScreen"));
    EXPECT_EQ(calls.calls.back(), "SetEvent true false") << "the next chapter starts";
}

TEST_F(StoryFlow, AFinalIsRecordedOnceInTheProfile) {
    gm.GameFinalNum = 2;
    flow.RecordFinal();
    // The second call must find final 2 already in the list and add no duplicate.
    flow.RecordFinal();
    EXPECT_THAT(profile.OpenedFinals, ElementsAre(2));
    EXPECT_TRUE(prefs.HasKey("Data"));
}

}  // namespace
}  // namespace qm::testing
