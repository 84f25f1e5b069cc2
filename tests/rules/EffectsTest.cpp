/*
 * Feeds effect steps to GameController and checks what they leave in the game state, the screen
 * calls and the log. Steps are mostly written as text, opcode;argument with $ between steps and *
 * between two arguments, and ParseEffects turns them into keys and values. The three case tables
 * go through RunEffectCases, which builds a new Game per case so that no case sees another's
 * state. The remaining tests use the fixture's own game, where state carries over from one step to
 * the next. Faulty steps are tested there too, since RunEffectCases demands an empty log.
 */
#include <functional>

#include <gmock/gmock.h>

#include "tests/rules/RulesFixture.h"

namespace qm::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Adds nothing to RulesTest but a suite name of its own. GoogleTest builds a new fixture for each
// test, so changes to game, nodes or gm end with the test that made them.
class EffectsTest : public RulesTest {};

// One effect case: the state before, the steps, and what must hold after (state and screen calls).
struct EffectCase {
    // Shown through SCOPED_TRACE with a failure, because the checks sit in lambdas and a shared
    // runner whose line numbers don't tell the cases apart.
    const char* name;
    // May be null when the case needs no more than the start state.
    std::function<void(Game&)> before;
    const char* effects;
    // Called without a null check, unlike before, so a case with nothing to verify still passes an
    // empty lambda.
    std::function<void(Game&)> after;
    // The full list of screen calls in order. An empty list is a check too: the steps must not
    // reach the screen.
    std::vector<std::string> calls;
};

// content supplies the tables only; whatever else the fixture's game holds stays out of the cases.
void RunEffectCases(const std::vector<EffectCase>& cases, const GameManager& content) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Game game;
        // The casts to the ContentTables base copy just that part of GameManager. Assigning the
        // whole object would also bring over the running state of the fixture's game.
        static_cast<ContentTables&>(game.gm) = static_cast<const ContentTables&>(content);
        // The tables are in place before Awake and Start run, and the case's own before comes
        // after both, so that the values it sets are the ones the steps meet.
        GameController().Awake(game.gm);
        GameController::Start(game.gm);
        game.storage.NodesData.Language = "en_US";
        RecordingScreen screen;
        // Attached only now, so calls made during Awake and Start are not in the record. The game
        // gets the address of a local, so the recorder is valid for this one pass of the loop.
        game.screenCalls = &screen;
        if (c.before) c.before(game);
        (void)GameController::SetStats(game, ParseEffects(c.effects));
        // Runs before the call list and the log are compared. EXPECT checks don't stop the case,
        // so one run shows wrong state and wrong calls together.
        c.after(game);
        EXPECT_EQ(screen.calls, c.calls);
        // A step that reports anything fails its case, even if state and calls are right.
        EXPECT_THAT(Messages(game.log), IsEmpty());
    }
}

// Characteristic k's value.
int P(const Game& g, int k) { return g.gm.Parameters[static_cast<std::size_t>(k - 1)]; }

// Covers opcodes that change numbers, belongings and counters. For 48 the sign picks the
// direction: 5 lifts a 3 to 5 and leaves an 8, -5 lowers an 8 to 5 and leaves a 3, and 0 leaves
// the value alone.
TEST_F(EffectsTest, CharacteristicsInventoryAndProgress) {
    // Makes a setup that marks the characteristics as visible and gives them values, paired by
    // position, so values needs at least as many entries as ks. The mark matters: a characteristic
    // not yet visible is first put at its start value, which would replace the one set here. The
    // inner lambda copies both vectors because it runs long after the arguments are gone.
    auto visible = [](const std::vector<int>& ks, const std::vector<int>& values) {
        return [ks, values](Game& g) {
            for (std::size_t i = 0; i < ks.size(); ++i) {
                g.storage.Nodes.VisibleParameters.push_back(ks[i]);
                // Characteristics count from 1 and the vector from 0, so characteristic 3 is at
                // index 2.
                g.gm.Parameters[static_cast<std::size_t>(ks[i] - 1)] = values[i];
            }
        };
    };
    // Expected once per step of opcode 1 or 48, even where 48 leaves the value as it was. Opcode
    // 37 sends it only when the characteristic was not visible yet, hence a single call for
    // 37;3$37;3$37;2.
    const std::string update = "UpdateParameters";
    const std::vector<EffectCase> cases = {
        {"first touch starts at the start value",
         nullptr,
         "1;2*-3",
         [](Game& g) {
             // Nothing made characteristic 2 visible, so it begins at its start value of 10, and
             // 10 - 3 = 7.
             EXPECT_EQ(P(g, 2), 7);
             EXPECT_THAT(g.storage.Nodes.VisibleParameters, ElementsAre(2));
         },
         {update}},
        {"a deadly characteristic stops at 0 and kills",
         visible({1}, {2}),
         "1;1*-5",
         [](Game& g) {
             // 2 - 5 would be -3; the value is held at 0.
             EXPECT_EQ(P(g, 1), 0);
             EXPECT_TRUE(g.gm.IsDeath);
         },
         {update}},
        {"the last change of a list decides death",
         visible({1, 3}, {2, 4}),
         "1;1*-5$1;3*1",
         [](Game& g) {
             // The first step alone would leave IsDeath set, as in the case before. The second
             // moves characteristic 3 from 4 to 5, and the flag is decided again by that change
             // although characteristic 1 is still at 0.
             EXPECT_EQ(P(g, 1), 0);
             EXPECT_FALSE(g.gm.IsDeath);
         },
         {update, update}},
        {"a harmless characteristic at 0 does not kill",
         visible({2}, {2}),
         "1;2*-5",
         [](Game& g) { EXPECT_FALSE(g.gm.IsDeath); },
         {update}},
        {"no upper bound", visible({3}, {5}), "1;3*100", [](Game& g) { EXPECT_EQ(P(g, 3), 105); }, {update}},
        {"a change that would overflow saturates",
         visible({3}, {5}),
         "1;3*2147483647",
         [](Game& g) { EXPECT_EQ(P(g, 3), 2147483647); },
         {update}},
        {"a characteristic hitting a marked value jumps to its event",
         visible({1}, {10}),
         "50;1200001$1;1*-10",
         [](Game& g) {
             // 1200001 holds event 120, value 0 and characteristic 1. The loss takes
             // characteristic 1 from 10 to exactly 0, so the event becomes current. In the next
             // case it stops at 1 and CurrentEventNum stays 0.
             EXPECT_EQ(g.gm.CurrentEventNum, 120);
             // The mark is stored by characteristic, then by value, and is still there after the
             // jump.
             EXPECT_EQ(*g.storage.Nodes.EventNumChangeWhenCharacteristicX.find(1)->find(0), 120);
         },
         {update}},
        {"passing the marked value without hitting it does not jump",
         visible({1}, {10}),
         "50;1200001$1;1*-9",
         [](Game& g) { EXPECT_EQ(g.gm.CurrentEventNum, 0); },
         {update}},
        {"showing a characteristic sets its start value once",
         visible({2}, {4}),
         "37;3$37;3$37;2",
         [](Game& g) {
             // 5 is the start value of characteristic 3. Characteristic 2 was visible already, so
             // showing it keeps its 4 instead of resetting it.
             EXPECT_EQ(P(g, 3), 5);
             EXPECT_EQ(P(g, 2), 4);
             EXPECT_THAT(g.storage.Nodes.VisibleParameters, ElementsAre(2, 3));
         },
         {update}},
        {"restored to 5 raises 3", visible({3}, {3}), "48;3*5", [](Game& g) { EXPECT_EQ(P(g, 3), 5); }, {update}},
        {"restored to 5 leaves 8", visible({3}, {8}), "48;3*5", [](Game& g) { EXPECT_EQ(P(g, 3), 8); }, {update}},
        {"restored to -5 caps 8", visible({3}, {8}), "48;3*-5", [](Game& g) { EXPECT_EQ(P(g, 3), 5); }, {update}},
        {"restored to -5 leaves 3", visible({3}, {3}), "48;3*-5", [](Game& g) { EXPECT_EQ(P(g, 3), 3); }, {update}},
        {"restored to 0 changes nothing", visible({3}, {3}), "48;3*0", [](Game& g) { EXPECT_EQ(P(g, 3), 3); }, {update}},
        {"death texts 3 to 5 for characteristic 2",
         nullptr,
         "49;20305",
         [](Game& g) { EXPECT_EQ(*g.storage.Nodes.NewDeathTextNums.find(2), NewStatScript(3, {5})); },
         {}},
        {"a later death-text range replaces the earlier",
         nullptr,
         "49;20305$49;20109",
         [](Game& g) {
             // 20305 reads as characteristic 2, texts 03 to 05, and 20109 as the same
             // characteristic with texts 01 to 09. The characteristic is the key, so the second
             // range takes the place of the first and the map keeps one entry.
             EXPECT_EQ(g.storage.Nodes.NewDeathTextNums.size(), 1u);
             EXPECT_EQ(*g.storage.Nodes.NewDeathTextNums.find(2), NewStatScript(1, {9}));
         },
         {}},
        {"an item is added once and announced",
         nullptr,
         "2;15$2;15",
         [](Game& g) { EXPECT_THAT(g.storage.Nodes.Items, ElementsAre(15)); },
         {"AddItem 15", Book(BookTabs::Items, 15)}},
        {"an item carried is removed",
         [](Game& g) {
             // The second 5;15 finds no item 15 and stays silent, which is why RemoveItem is
             // expected once.
             g.storage.Nodes.Items = {15, 16};
         },
         "5;15$5;15",
         [](Game& g) { EXPECT_THAT(g.storage.Nodes.Items, ElementsAre(16)); },
         {"RemoveItem 15"}},
        {"two steps towards a skill of count 3 only count",
         nullptr,
         "6;4$6;4",
         [](Game& g) {
             // Counters are keyed by the bare number, whatever kind it belongs to. That is why, in
             // a later case, the status step 25;4 and two steps of 6;4 add up to 3 and teach skill
             // 4.
             EXPECT_EQ(*g.storage.Nodes.StatsProgress.find(4), 2);
             EXPECT_THAT(g.storage.Nodes.Skills, IsEmpty());
         },
         {}},
        {"the third step learns it and drops the counter",
         nullptr,
         "6;4$6;4$6;4",
         [](Game& g) {
             EXPECT_THAT(g.storage.Nodes.Skills, ElementsAre(4));
             // The counter goes when the skill is learned, so a further step starts again from
             // nothing and leaves 1, as the next case checks.
             EXPECT_FALSE(g.storage.Nodes.StatsProgress.contains(4));
         },
         {"AddSkill 4", Book(BookTabs::Skills, 4)}},
        {"a fourth step only leaves a counter of 1",
         nullptr,
         "6;4$6;4$6;4$6;4",
         [](Game& g) { EXPECT_EQ(*g.storage.Nodes.StatsProgress.find(4), 1); },
         {"AddSkill 4", Book(BookTabs::Skills, 4)}},
        {"a skill already known keeps counting but is not learned again",
         [](Game& g) { g.storage.Nodes.Skills = {5}; },
         "6;5",
         [](Game& g) {
             // Knowing the skill does not stop the counting; it only keeps the skill from being
             // added or announced again.
             EXPECT_EQ(*g.storage.Nodes.StatsProgress.find(5), 1);
             EXPECT_THAT(g.storage.Nodes.Skills, ElementsAre(5));
         },
         {}},
        {"a skill known is forgotten",
         [](Game& g) { g.storage.Nodes.Skills = {4}; },
         "13;4$13;4",
         [](Game& g) { EXPECT_THAT(g.storage.Nodes.Skills, IsEmpty()); },
         {"RemoveSkill 4"}},
        {"a title reaching its count goes to the profile and saves it",
         nullptr,
         "9;8$9;8",
         [](Game& g) {
             // Titles live in NodesData, the profile, and not in Nodes with the items and skills.
             // Title 8 needs two steps, and only the one that completes it opens the book and
             // saves the profile.
             EXPECT_THAT(g.storage.NodesData.Titles, ElementsAre(8));
             EXPECT_EQ(g.storage.NodesData.LastTitle, 8);
             EXPECT_FALSE(g.storage.Nodes.StatsProgress.contains(8));
         },
         {Book(BookTabs::Titles, 8), "SaveProfile"}},
        {"a title already earned only drops its counter",
         [](Game& g) {
             g.storage.NodesData.Titles = {8};
             g.storage.Nodes.StatsProgress.set(8, 1);
         },
         "9;8",
         [](Game& g) {
             // The preset 1 and this step make 2, the count of title 8, so the counter is dropped.
             // As the title is already held, LastTitle stays 0 and the profile is not saved again.
             EXPECT_FALSE(g.storage.Nodes.StatsProgress.contains(8));
             EXPECT_EQ(g.storage.NodesData.LastTitle, 0);
         },
         {}},
        {"statuses count up, down and go",
         nullptr,
         "25;12$25;12$19;13$25;14$26;14$26;15",
         [](Game& g) {
             // 12 is counted up twice to 2. 13 goes down from no counter at all and is stored as
             // -1. Opcode 26 leaves no counter for 14, which stood at 1, and creates none for 15,
             // so two entries remain.
             const auto& sp = g.storage.Nodes.StatsProgress;
             EXPECT_EQ(*sp.find(12), 2);
             EXPECT_EQ(*sp.find(13), -1);  // never counted before
             EXPECT_FALSE(sp.contains(14));
             EXPECT_EQ(sp.size(), 2u);
         },
         {}},
        {"skills, titles and statuses share one counter map",
         nullptr,
         "25;4$6;4$6;4",
         [](Game& g) { EXPECT_THAT(g.storage.Nodes.Skills, ElementsAre(4)); },
         {"AddSkill 4", Book(BookTabs::Skills, 4)}},
        {"sound x plays as sound x - 1 at full volume", nullptr, "10;3", [](Game&) {}, {"PlaySound 2 1.0"}},
    };
    RunEffectCases(cases, gm);
}

// These steps only note in gm what is to come; none of them calls the screen at this point, so the
// call lists are empty.
TEST_F(EffectsTest, StoryFlow) {
    const std::vector<EffectCase> cases = {
        {"random events: the type is replaced, the count adds up",
         nullptr,
         "11;305$11;305",
         [](Game& g) {
             // 305 is type 3 and count 5. Applied twice, the type is still 3 while the counts add
             // up to 5 + 5 = 10.
             EXPECT_EQ(g.gm.RandomEventsType, 3);
             EXPECT_EQ(g.gm.RandomEventsCount, 10);
         },
         {}},
        {"battle series: both replaced",
         nullptr,
         "21;305$21;204",
         [](Game& g) {
             // 204 is type 2 and count 4. Unlike opcode 11, the count is overwritten: 4, not 5 + 4
             // = 9.
             EXPECT_EQ(g.gm.BattleEventType, 2);
             EXPECT_EQ(g.gm.BattleEventCount, 4);
         },
         {}},
        {"flags and numbers for what follows the answer",
         nullptr,
         "14;0$20;3$32;205$31;2$35;4$45;5$66;6$61;0",
         [](Game& g) {
             // 14;0 turns OpenMap on, and 61;0 does the same for AutoSave: their argument of 0
             // does not mean off.
             EXPECT_TRUE(g.gm.OpenMap);
             EXPECT_TRUE(g.gm.PauseBeforeEvent);
             EXPECT_FLOAT_EQ(g.gm.PauseSeconds, 3);
             EXPECT_TRUE(g.gm.DarknessBeforeEvent);
             // 205 carries two times: 2 in the hundreds for the fade and 5 in the last two digits
             // for the delay.
             EXPECT_FLOAT_EQ(g.gm.DarknessBeforeEventTime, 2);
             EXPECT_FLOAT_EQ(g.gm.DarknessBeforeEventDelay, 5);
             EXPECT_EQ(g.gm.ChapterNum, 2);
             EXPECT_EQ(g.gm.ChapterEndNum, 4);
             EXPECT_EQ(g.gm.GameFinalNum, 5);
             EXPECT_EQ(g.gm.InfoTextNum, 6);
             EXPECT_TRUE(g.gm.AutoSave);
         },
         {}},
    };
    RunEffectCases(cases, gm);
}

// What opening or closing a path does depends on the map type, so the path cases set it first.
// Many arguments pack two numbers, and the width of the lower one differs by opcode: 701 is hero 7
// and 1, while 5002 is hero 5 and 2.
TEST_F(EffectsTest, MapsHeroesCheckpointAndMusic) {
    // Sets the map type and then runs an optional further setup, which is copied into the returned
    // lambda because that runs later.
    auto mapType = [](MapTypes type, const std::function<void(Game&)>& more = nullptr) {
        return [type, more](Game& g) {
            g.gm.MapType = type;
            if (more) more(g);
        };
    };
    // Item 15 is what the conditions of path 7 ask for: without it 12;7 opens nothing on the
    // travel map.
    auto item15 = [](Game& g) { g.storage.Nodes.Items = {15}; };
    auto openedEarlier = [](Game& g) { g.storage.Nodes.OpenedPaths = {8}; };
    const std::vector<EffectCase> cases = {
        {"travel map: a path whose conditions fail stays closed",
         mapType(MapTypes::MovingPointsMap),
         "12;7$12;99",
         [](Game& g) {
             // A path that may not open is no fault: the step leaves both lists empty and logs
             // nothing, for 99 as for 7.
             EXPECT_THAT(g.storage.Nodes.OpenedPaths, IsEmpty());
             EXPECT_THAT(g.storage.Nodes.NewOpenedPaths, IsEmpty());
         },
         {}},
        {"travel map: a path whose conditions hold opens once",
         mapType(MapTypes::MovingPointsMap, item15),
         "12;7$12;7",
         [](Game& g) {
             // OpenedPaths says what is open, NewOpenedPaths what was opened in this chapter. The
             // travel map fills both, and repeating the step adds no duplicate.
             EXPECT_THAT(g.storage.Nodes.OpenedPaths, ElementsAre(7));
             EXPECT_THAT(g.storage.Nodes.NewOpenedPaths, ElementsAre(7));
         },
         {}},
        {"chapter map with saves records without looking at conditions",
         mapType(MapTypes::ChapterMapWithSaves),
         "12;7$12;7",
         [](Game& g) {
             // Item 15 is absent here and path 7 is recorded all the same. Only the record is
             // written; OpenedPaths stays empty on this map type.
             EXPECT_THAT(g.storage.Nodes.NewOpenedPaths, ElementsAre(7));
             EXPECT_THAT(g.storage.Nodes.OpenedPaths, IsEmpty());
         },
         {}},
        {"plain chapter map: nothing",
         mapType(MapTypes::ChapterMap),
         "12;8",
         [](Game& g) { EXPECT_THAT(g.storage.Nodes.NewOpenedPaths, IsEmpty()); },
         {}},
        {"travel map: opened and closed in one chapter leaves no trace",
         mapType(MapTypes::MovingPointsMap),
         "12;8$17;8",
         [](Game& g) {
             // A path opened in the same chapter is taken back out of both lists, and the closing
             // is not recorded, since the two steps cancel out.
             EXPECT_THAT(g.storage.Nodes.OpenedPaths, IsEmpty());
             EXPECT_THAT(g.storage.Nodes.NewOpenedPaths, IsEmpty());
             EXPECT_THAT(g.storage.Nodes.NewClosedPaths, IsEmpty());
         },
         {}},
        {"travel map: closing a path of an earlier chapter records it",
         mapType(MapTypes::MovingPointsMap, openedEarlier),
         "17;8$17;8",
         [](Game& g) {
             EXPECT_THAT(g.storage.Nodes.OpenedPaths, IsEmpty());
             // Path 8 was in OpenedPaths but not in NewOpenedPaths, so closing it is news and is
             // recorded. The second 17;8 finds it closed and adds no duplicate.
             EXPECT_THAT(g.storage.Nodes.NewClosedPaths, ElementsAre(8));
         },
         {}},
        {"chapter map: closing only removes",
         mapType(MapTypes::ChapterMapWithSaves, openedEarlier),
         "17;8",
         [](Game& g) {
             EXPECT_THAT(g.storage.Nodes.OpenedPaths, IsEmpty());
             EXPECT_THAT(g.storage.Nodes.NewClosedPaths, IsEmpty());
         },
         {}},
        {"map numbers and switches",
         nullptr,
         "24;3$40;502$28;1$33;4$33;4$33;5$34;4$43;6$43;6$44;9$36;4$47;120003$39;2",
         [](Game& g) {
             // 24;3 and 39;2 store one less than their argument, 2 and 1. 40;502 gives map 2 the
             // type 5, and 47;120003 gives path 3 the start event 120. Building 4 is activated
             // twice and gone after a single 34;4, gate 6 is listed once after two 43;6, and 44;9
             // for a gate that isn't open changes nothing.
             const NodesV2& n = g.storage.Nodes;
             EXPECT_EQ(n.CurrentMapNum, 2);
             EXPECT_EQ(*n.MapRandomEventTypeNum.find(2), 5);
             EXPECT_TRUE(n.RoadEventsActive);
             EXPECT_THAT(n.MapActiveBuildings, ElementsAre(5));
             EXPECT_THAT(n.OpenedGates, ElementsAre(6));
             EXPECT_EQ(n.NewMapPath, 4);
             EXPECT_EQ(*n.PathStartEventChange.find(3), 120);
             EXPECT_EQ(n.HeroMapFigure, 1);
         },
         {}},
        {"road events and immortality are on only for 1",
         [](Game& g) { g.storage.Nodes.RoadEventsActive = true; },
         "28;2$27;1",
         [](Game& g) {
             // The flag was on beforehand, so this shows that 2 turns it off and isn't merely
             // ignored.
             EXPECT_FALSE(g.storage.Nodes.RoadEventsActive);
             EXPECT_TRUE(g.storage.Nodes.Immortal);
         },
         {}},
        {"a hero change applied twice is undone",
         nullptr,
         "38;5002$38;5002",
         [](Game& g) { EXPECT_TRUE(g.storage.Nodes.HeroChange.empty()); },
         {}},
        {"a different hero change replaces",
         nullptr,
         "38;5002$38;5003",
         [](Game& g) { EXPECT_EQ(*g.storage.Nodes.HeroChange.find(5), 3); },
         {}},
        {"a hero description part meets the hero and is announced once",
         nullptr,
         "52;7002$52;7002",
         [](Game& g) {
             // 7002 is hero 7 and part 2. The part also puts the hero among the known characters;
             // the repeated step adds neither again and makes no second announcement.
             EXPECT_THAT(g.storage.Nodes.Characters, ElementsAre(7));
             EXPECT_THAT(*g.storage.Nodes.HeroNewDescription.find(7), ElementsAre(2));
         },
         {Book(BookTabs::Heroes, 7)}},
        {"removing one of two parts keeps the hero",
         nullptr,
         "52;7002$52;7003$53;7002",
         [](Game& g) {
             // Parts 2 and 3 were announced separately, hence two equal calls. Removing a part
             // makes no call.
             EXPECT_THAT(*g.storage.Nodes.HeroNewDescription.find(7), ElementsAre(3));
             EXPECT_THAT(g.storage.Nodes.Characters, ElementsAre(7));
         },
         {Book(BookTabs::Heroes, 7), Book(BookTabs::Heroes, 7)}},
        {"removing the last part forgets the hero",
         nullptr,
         "52;7002$53;7002$53;8001",
         [](Game& g) {
             // The hero's entry is erased, not left as an empty list, and the hero leaves
             // Characters with it. 53;8001 names a hero without parts and passes quietly.
             EXPECT_FALSE(g.storage.Nodes.HeroNewDescription.contains(7));
             EXPECT_THAT(g.storage.Nodes.Characters, IsEmpty());
         },
         {Book(BookTabs::Heroes, 7)}},
        {"hero 7 becomes known", nullptr, "64;701", [](Game& g) { EXPECT_EQ(*g.storage.Nodes.HeroKnown.find(7), 1); }, {}},
        {"music: the queue empties, track x - 1 waits to be merged",
         [](Game& g) {
             g.gm.MusicTracks = {1, 2};
         },
         "54;0$55;3",
         [](Game& g) {
             // The two lists are separate: 54 empties the running queue, and 55;3 puts track 2
             // into NewMusicTracks without touching that queue.
             EXPECT_THAT(g.gm.MusicTracks, IsEmpty());
             EXPECT_THAT(g.gm.NewMusicTracks, ElementsAre(2));
         },
         {}},
        {"Game21 starts: the last random event may come again, the player stands to win",
         [](Game& g) {
             g.storage.Nodes.FinishedRandomEvents = {3, 4};
             g.gm.Game21PlayerCards = {5};
             g.gm.Game21EnemyCards = {6};
         },
         "56;1",
         [](Game& g) {
             EXPECT_TRUE(g.gm.Game21);
             EXPECT_TRUE(g.gm.Game21Win);
             // Starting takes the last entry, 4, off the finished events so that it can be drawn
             // again. The next case starts with that list empty, where there is nothing to take
             // off.
             EXPECT_THAT(g.storage.Nodes.FinishedRandomEvents, ElementsAre(3));
             EXPECT_THAT(g.gm.Game21PlayerCards, IsEmpty());
             EXPECT_THAT(g.gm.Game21EnemyCards, IsEmpty());
         },
         {}},
        {"Game21 started outside a random series", nullptr, "56;1", [](Game& g) { EXPECT_TRUE(g.gm.Game21Win); }, {}},
        {"Game21 stops and keeps its outcome",
         [](Game& g) {
             g.gm.Game21 = true;
             g.gm.Game21PlayerCards = {5};
         },
         "56;0",
         [](Game& g) {
             EXPECT_FALSE(g.gm.Game21);
             // Cards are cleared when a game starts, not when it stops, so the hand is still there
             // to be read afterwards.
             EXPECT_THAT(g.gm.Game21PlayerCards, ElementsAre(5));
         },
         {}},
    };
    RunEffectCases(cases, gm);
}

// A return to the checkpoint lays these lists over the reloaded game: the checkpoint must hold
// what the hero had, or a death would hide the characteristics, forget the heroes met and close
// the map's gates.
TEST_F(EffectsTest, CheckpointKeepsWhatAReturnLaysOver) {
    // 29;1 takes its record once per event number, so the event is set before the step is applied.
    gm.CurrentEventNum = 5;
    nodes.VisibleParameters = {1, 2};
    nodes.Characters = {3};
    nodes.MapActiveBuildings = {7};
    nodes.OpenedGates = {1};
    nodes.Music = {2, 4};
    Apply("29;1");
    // A reference, not a copy, so the last check below would notice if a later change to nodes
    // came through.
    const NodesV2& checkpoint = game.storage.CheckpointNodes;
    EXPECT_THAT(checkpoint.VisibleParameters, ElementsAre(1, 2));
    EXPECT_THAT(checkpoint.Characters, ElementsAre(3));
    EXPECT_THAT(checkpoint.MapActiveBuildings, ElementsAre(7));
    EXPECT_THAT(checkpoint.OpenedGates, ElementsAre(1));
    EXPECT_THAT(checkpoint.Music, ElementsAre(2, 4));
    // Taken as they were: later changes do not reach the checkpoint.
    nodes.VisibleParameters.push_back(3);
    EXPECT_THAT(checkpoint.VisibleParameters, ElementsAre(1, 2));
}

// Follows one checkpoint through a repeat in the same event, a new event and its removal.
TEST_F(EffectsTest, CheckpointIsTakenOncePerEvent) {
    gm.CurrentEventNum = 5;
    nodes.Items = {15};
    nodes.Skills = {4};
    nodes.StatsProgress.set(12, 2);
    nodes.OpenedResults = {33};
    gm.Parameters = {1, 2, 3, 4};
    Apply("29;1");
    EXPECT_TRUE(gm.IsCheckpoint);
    EXPECT_EQ(gm.CheckpointEventNum, 5);
    const NodesV2& checkpoint = game.storage.CheckpointNodes;
    EXPECT_THAT(checkpoint.Items, ElementsAre(15));
    EXPECT_THAT(checkpoint.Skills, ElementsAre(4));
    // The values come from gm.Parameters, where the running game keeps them, and are stored in the
    // record's own Parameters.
    EXPECT_THAT(checkpoint.Parameters, ElementsAre(1, 2, 3, 4));
    EXPECT_EQ(*checkpoint.StatsProgress.find(12), 2);
    EXPECT_THAT(checkpoint.OpenedResults, IsEmpty());  // what a return does not lay over is a new record's

    nodes.Items.push_back(16);
    Apply("29;1");  // same event: the record is not taken again
    EXPECT_THAT(game.storage.CheckpointNodes.Items, ElementsAre(15));

    // A new event number allows a new record, which now includes item 16, added after the first
    // one.
    gm.CurrentEventNum = 6;
    Apply("29;1");
    EXPECT_THAT(game.storage.CheckpointNodes.Items, ElementsAre(15, 16));

    Apply("29;0");
    EXPECT_FALSE(gm.IsCheckpoint);
    EXPECT_EQ(gm.CheckpointEventNum, 0);
}

// An opcode that SetStat does not handle gives one error and no other effect. The range includes 0
// and a negative number.
TEST_F(EffectsTest, DispatcherRejectsConditionsAndUnknownOpcodes) {
    nodes.Items = {15};
    const NodesV2 before = nodes;
    GameController::SetStat(game, GameManager::STAT_RESULT_KNOWN, {15});
    EXPECT_THAT(Messages(game.log), ElementsAre("Тип 15 не забит в SetStat"));
    for (int opcode : {3, 65, 0, 67, -1}) GameController::SetStat(game, opcode, {15});
    // One error from the call above and five from the loop make 6.
    EXPECT_EQ(game.log.ErrorCount(), 6);
    GameController::SetStat(game, GameManager::STAT_NO_EFFECT, {15});
    // Without arguments 46 is accepted as well, so it must not try to read one.
    GameController::SetStat(game, GameManager::STAT_NO_EFFECT, {});
    EXPECT_EQ(game.log.ErrorCount(), 6);  // 46 is accepted silently
    EXPECT_EQ(nodes, before);
    EXPECT_THAT(screen.calls, IsEmpty());
}

// Steps go straight to SetStat as key and value, which lets a case leave out arguments. The
// message must name the opcode and the argument at fault, and the step must change nothing.
TEST_F(EffectsTest, ContentFaultsDoNothingAndNameOpcodeAndArgument) {
    // Number 4 is still inside 1..4, so it passes the range check and the missing start value is
    // what gets reported.
    gm.CharacteristicsText.erase(4);  // characteristic 4 keeps its value but loses its row
    struct Case {
        NewStatScript step;
        const char* opcode;
        const char* argument;
    };
    // The texts are parts of the messages, so a case may give just the beginning. Arguments count
    // from 1 in them: opcode 1 with only {2} lacks argument 2 and has 1 of 2.
    const Case cases[] = {
        {{1, {9, -3}}, "Effect 1 (STAT_CHARACTERISTICS_ADD)", "characteristic 9 is outside the table (1..4)"},
        {{1, {0, 5}}, "Effect 1 (STAT_CHARACTERISTICS_ADD)", "characteristic 0 is outside the table"},
        {{48, {5, 5}}, "Effect 48 (STAT_CHARACTERISTIC_RESTORED_TO_X)", "characteristic 5 is outside the table"},
        {{37, {-2}}, "Effect 37 (STAT_PARAMETER_SHOW)", "characteristic -2 is outside the table"},
        {{1, {4, 1}}, "Effect 1 (STAT_CHARACTERISTICS_ADD)", "characteristic 4 has no start value"},
        {{37, {4}}, "Effect 37 (STAT_PARAMETER_SHOW)", "characteristic 4 has no start value"},
        {{1, {2}}, "Effect 1 (STAT_CHARACTERISTICS_ADD)", "argument 2 is missing (the step has 1 of 2)"},
        {{48, {}}, "Effect 48", "argument 1 is missing (the step has 0 of 2)"},
        {{2, {}}, "Effect 2 (STAT_ITEM_ADD)", "argument 1 is missing"},
        {{57, {}}, "Effect 57 (STAT_GAME_21_ADD_CARD)", "argument 1 is missing"},
        {{6, {77}}, "Effect 6 (STAT_SKILL_ADD)", "skill 77 is not in the skills table"},
        {{9, {77}}, "Effect 9 (STAT_TITLE_ADD)", "title 77 is not in the titles table"},
    };
    const NodesV2 nodesBefore = nodes;
    const NodesDataV1 profileBefore = profile;
    const std::vector<int> parametersBefore = gm.Parameters;
    for (const auto& c : cases) {
        // Emptied per case, so that the count of 1 and entry 0 below belong to this step.
        game.log.Clear();
        GameController::SetStat(game, c.step.Key, c.step.Value);
        // ASSERT rather than EXPECT, because the next lines read entry 0 and there must be one.
        ASSERT_EQ(game.log.ErrorCount(), 1) << c.opcode;
        EXPECT_THAT(game.log.Entries()[0].message, HasSubstr(c.opcode));
        EXPECT_THAT(game.log.Entries()[0].message, HasSubstr(c.argument));
        EXPECT_THAT(game.log.Entries()[0].message, HasSubstr("the step does nothing"));
    }
    EXPECT_EQ(nodes, nodesBefore);
    EXPECT_EQ(profile, profileBefore);
    EXPECT_EQ(gm.Parameters, parametersBefore);
    EXPECT_THAT(screen.calls, IsEmpty());
}

// A time outside 0..MaxPauseSeconds is held to that range and reported once per part: the story
// goes on after the longest pause instead of waiting for years.
TEST_F(EffectsTest, PauseAndDarknessTimesAreHeldToTheLongestPause) {
    constexpr int most = GameController::MaxPauseSeconds;
    struct Case {
        NewStatScript step;
        float pause, fade, delay;
        std::vector<std::string> reported;  // one message per part held
    };
    // Opcode 32 is split first and each part is held on its own: 3199 is a fade of 31 and a delay
    // of 99, both cut to 30, while 2147483607 has a fade far too long but a valid delay of 7.
    // Division in C++ rounds towards zero, so -205 gives -2 and -5, both raised to 0. The limits 0
    // and 30 themselves are allowed and not reported.
    const Case cases[] = {
        {{20, {most}}, most, 0, 0, {}},
        {{20, {0}}, 0, 0, 0, {}},
        {{20, {2147483647}}, most, 0, 0, {"Effect 20 (STAT_PAUSE_BEFORE_EVENT): a pause of 2147483647 s is outside 0..30 s; 30 s is used"}},
        {{20, {-3}}, 0, 0, 0, {"Effect 20 (STAT_PAUSE_BEFORE_EVENT): a pause of -3 s is outside 0..30 s; 0 s is used"}},
        {{32, {most * 100 + most}}, 0, most, most, {}},
        {{32, {3199}}, 0, most, most, {"a fade of 31 s is outside 0..30 s; 30 s", "a delay of 99 s is outside 0..30 s; 30 s"}},
        {{32, {2147483607}}, 0, most, 7, {"Effect 32 (STAT_DARKNESS_BEFORE_EVENT): a fade of 21474836 s is outside"}},
        {{32, {-205}}, 0, 0, 0, {"a fade of -2 s is outside 0..30 s; 0 s is used", "a delay of -5 s is outside 0..30 s; 0 s is used"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("{};{}", c.step.Key, c.step.Value[0]));
        game.log.Clear();
        // Opcode 20 sets only the pause and 32 only the other two times, so the part a step
        // doesn't touch would otherwise keep the value of an earlier case.
        gm.PauseSeconds = gm.DarknessBeforeEventTime = gm.DarknessBeforeEventDelay = 0;
        GameController::SetStat(game, c.step.Key, c.step.Value);
        EXPECT_FLOAT_EQ(gm.PauseSeconds, c.pause);
        EXPECT_FLOAT_EQ(gm.DarknessBeforeEventTime, c.fade);
        EXPECT_FLOAT_EQ(gm.DarknessBeforeEventDelay, c.delay);
        // The sizes must match before the loop reads entries by index. The order counts as well:
        // the fade is reported before the delay.
        ASSERT_EQ(game.log.Entries().size(), c.reported.size());
        for (std::size_t i = 0; i < c.reported.size(); ++i) EXPECT_THAT(game.log.Entries()[i].message, HasSubstr(c.reported[i]));
    }
}

// The result is true as soon as the list holds a music step, 54 or 55, whatever else is in it.
// Sound, opcode 10, is not music, and an empty list gives false.
TEST_F(EffectsTest, ListReportsWhetherMusicMustBeRebuilt) {
    EXPECT_TRUE(GameController::SetStats(game, ParseEffects("2;15$55;3")));
    EXPECT_TRUE(GameController::SetStats(game, ParseEffects("54;0")));
    EXPECT_FALSE(GameController::SetStats(game, ParseEffects("2;16$10;1")));
    EXPECT_FALSE(GameController::SetStats(game, {}));
}

TEST_F(EffectsTest, StepsApplyInListOrder) {
    // The second step sees the first one's item; the screen hears them in the same order.
    Apply("2;15$5;15$2;16");
    // 5;15 can only remove what 2;15 has just added. If the removal ran first, item 15 would still
    // be carried at the end.
    EXPECT_THAT(nodes.Items, ElementsAre(16));
    EXPECT_THAT(screen.calls,
                ElementsAre("AddItem 15", Book(BookTabs::Items, 15), "RemoveItem 15", "AddItem 16", Book(BookTabs::Items, 16)));
}

}  // namespace
}  // namespace qm::testing
