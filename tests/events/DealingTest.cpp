// Dealing: battle pools with a fixed seed, the battle series and random draws, administrator mode
// refreshing in place, and the pause before an event.
#include <set>

#include "tests/events/EventsFixture.h"

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// Tests write the draw state into gm or nodes first and then call Show, because the draw and the
// dealing happen inside it. DealtAnswers then gives the answer numbers that reached the cards.
struct Dealing : EventsFixture {
    // Draws battle event `event` as the only candidate left of pool 5.
    void ShowBattle(int event, std::uint64_t seed) {
        // Seeded before Show, so the draws made while dealing repeat for the same seed.
        game.random.Seed(seed);
        gm.BattleEventType = 5;
        gm.BattleEventCount = 1;
        gm.BattleEvent = true;
        // The other event of the pool is marked as finished: for event 50 the set is {51}, which
        // leaves 50 as the only one to draw.
        gm.FinishedBattleEvents = {event == 50 ? 51 : 50};
        Show(1);
        // A failed ASSERT here only leaves this helper; the calling test goes on with its own
        // checks.
        ASSERT_EQ(gm.BattleEventNum, event);
    }
};

// Whether a second harmful card is dealt depends on the seed, so each seed is checked for the
// fixed rules, and the sizes seen are collected to show that both outcomes occur.
TEST_F(Dealing, BattleDealsOneSafeAndOneHarmfulAndMaybeASecondHarmful) {
    std::set<std::size_t> counts;
    for (std::uint64_t seed = 1; seed <= 24; ++seed) {
        ShowBattle(50, seed);
        auto dealt = DealtAnswers();
        counts.insert(dealt.size());
        ASSERT_GE(dealt.size(), 2u) << "seed " << seed;
        // Answer 501 has to be there exactly once, whether two or three cards were dealt.
        EXPECT_EQ(std::count(dealt.begin(), dealt.end(), 501), 1) << "seed " << seed;
        std::set<int> unique(dealt.begin(), dealt.end());
        EXPECT_EQ(unique.size(), dealt.size()) << "seed " << seed;  // the extra harmful one differs
        EXPECT_EQ(gm.AswersCount, static_cast<int>(dealt.size()));
        // Without this reset a number left from the previous seed would satisfy the check in
        // ShowBattle even if no new draw took place.
        gm.BattleEventNum = 0;
    }
    // This needs seeds 1 to 24 to produce both sizes, so a change in the order or number of random
    // draws can upset it.
    EXPECT_EQ(counts, (std::set<std::size_t>{2, 3}));
}

TEST_F(Dealing, AllHarmfulBattleDealsOneAndSometimesADifferentSecond) {
    std::set<std::size_t> counts;
    for (std::uint64_t seed = 1; seed <= 24; ++seed) {
        ShowBattle(51, seed);
        auto dealt = DealtAnswers();
        counts.insert(dealt.size());
        // A single dealt card is valid too and has nothing to be compared with.
        if (dealt.size() == 2) {
            EXPECT_NE(dealt[0], dealt[1]) << "seed " << seed;
        }
        gm.BattleEventNum = 0;
    }
    EXPECT_EQ(counts, (std::set<std::size_t>{1, 2}));
}

TEST_F(Dealing, TheSameSeedDealsTheSameCards) {
    ShowBattle(50, 3);
    auto first = DealtAnswers();
    // The results picked for the answers are compared as well as the answers, so both must repeat
    // under one seed.
    auto results = gm.ActiveResultsNums;
    gm.BattleEventNum = 0;
    ShowBattle(50, 3);
    EXPECT_EQ(DealtAnswers(), first);
    EXPECT_EQ(gm.ActiveResultsNums, results);
}

TEST_F(Dealing, BattleSeriesDrawsEachEventOnceThenReturnsToTheStory) {
    Show(7);
    Choose(1);  // 21;502: two battle events of pool 5, with nothing to show: straight on
    Wait(1.5);
    // The test sets no seed, so either event may come first; the later checks are derived from
    // this one, for example 50 first means 51 second.
    int firstBattle = gm.BattleEventNum;
    EXPECT_TRUE(firstBattle == 50 || firstBattle == 51);
    EXPECT_TRUE(gm.BattleEvent);
    EXPECT_EQ(ui->GetScrollPanel()->eventNum(), firstBattle);
    Choose(1);
    // The story's next event is already current while the battles run; BattleEventNum tells which
    // battle is on screen instead.
    EXPECT_EQ(gm.CurrentEventNum, 8);
    Wait(1.0);
    Next();
    Wait(1.5);
    EXPECT_EQ(gm.BattleEventNum, firstBattle == 50 ? 51 : 50);
    Choose(1);
    Wait(1.0);
    Next();
    Wait(1.5);
    EXPECT_EQ(gm.BattleEventNum, 0);
    EXPECT_EQ(ui->ShownEventNum(), 8);
    EXPECT_THAT(DealtAnswers(), ElementsAre(81));
    EXPECT_THAT(gm.FinishedBattleEvents, UnorderedElementsAre(50, 51));
}

TEST_F(Dealing, ABattleDrawWithoutCandidatesEndsTheSeries) {
    gm.BattleEvent = true;
    gm.FinishedBattleEvents = {50, 51};
    gm.BattleEventType = 5;
    gm.BattleEventCount = 2;
    Show(1);
    EXPECT_EQ(gm.BattleEventNum, 0);
    EXPECT_FALSE(gm.BattleEvent);
    // A draw that finds nothing still uses up one of the series: 2 becomes 1, and event 1's own
    // cards are dealt.
    EXPECT_EQ(gm.BattleEventCount, 1);
    EXPECT_THAT(DealtAnswers(), ElementsAre(11, 12, 13));
}

TEST_F(Dealing, RandomDrawWithEveryCandidateUsedShowsTheStory) {
    // Finished random events are kept in nodes, unlike the finished battle events, which are in
    // gm.
    nodes.FinishedRandomEvents = {70};
    gm.RandomEventsType = 7;
    gm.RandomEventsCount = 2;
    Show(1);
    EXPECT_TRUE(gm.RandomEventNums.empty());
    EXPECT_EQ(gm.RandomEventsCount, 1);
    EXPECT_THAT(DealtAnswers(), ElementsAre(11, 12, 13));
}

TEST_F(Dealing, AnEventWithoutLocationKeepsTheBackground) {
    Show(1);  // location 2
    // Fatal, because the next line dereferences the sprite.
    ASSERT_NE(ui->Background->sprite, nullptr);
    EXPECT_EQ(ui->Background->sprite->name, "Fon_2");
    Choose(1);  // to event 2, location 0
    Wait(1.0);
    Next();
    Wait(1.5);
    EXPECT_EQ(ui->Background->sprite->name, "Fon_2");
    EXPECT_EQ(gm.CurrentFonNum, 2);
}

TEST_F(Dealing, LayeredBackgroundFillsItsThreeLayers) {
    Show(3);
    // The main picture takes the highest suffix, Fon_3_3, and layer 2 takes Fon_3_2.
    EXPECT_EQ(ui->Background->sprite->name, "Fon_3_3");
    EXPECT_EQ(ui->Background_Layer_2->sprite->name, "Fon_3_2");
    EXPECT_TRUE(ui->Background_Layer_1->node().activeSelf());
}

TEST_F(Dealing, AdministratorModeRefreshesInPlace) {
    gm.AdminPanel = true;
    Show(1);
    Choose(1);
    // No animation: the card shows its result at once, the next button is up.
    EXPECT_TRUE(card(1).resultFaceShown());
    // There is no Wait after Choose or Next in this test: a refresh that needed time to play would
    // fail these checks.
    EXPECT_TRUE(ui->NextEventBtn->activeSelf());
    Next();
    // The scroll changed its text without rolling, and the cards face the player again.
    EXPECT_EQ(ui->GetScrollPanel()->EventText->text, "Event 2 text.");
    EXPECT_FALSE(ui->ScrollPanel->IsTriggerSet("Scroll"));
    EXPECT_FALSE(ui->GetScrollPanel()->GetScrollOpening());
    EXPECT_THAT(DealtAnswers(), ElementsAre(21, 22, 23));
    for (int c = 1; c <= 3; ++c) {
        EXPECT_FALSE(card(c).closed()) << c;
        EXPECT_FALSE(card(c).resultFaceShown()) << c;
    }
}

TEST_F(Dealing, PauseBeforeEventTurnsTheCardsAwayAndDealsAfterTheWait) {
    Show(1);
    Choose(1);
    Wait(1.0);
    // Set after the choice and before Next, so it is the step to event 2 that meets the pause.
    gm.PauseBeforeEvent = true;
    gm.PauseSeconds = 2;
    Next();
    Wait(1.0);
    EXPECT_TRUE(gm.PauseBeforeEvent);
    // One second into a pause of two, the scroll still has the old event's text.
    EXPECT_EQ(ui->GetScrollPanel()->EventText->text, "A lantern flickers at the ferry.");
    Wait(1.5);
    EXPECT_FALSE(gm.PauseBeforeEvent);
    // The pause is over after 2.5 seconds in all; this further wait leaves time for dealing and
    // for the cards to turn back.
    Wait(1.5);
    EXPECT_THAT(DealtAnswers(), ElementsAre(21, 22, 23));
    for (int c = 1; c <= 3; ++c) EXPECT_FALSE(card(c).closed()) << c;
    EXPECT_EQ(ui->GetScrollPanel()->EventText->text, "Event 2 text.");
}

TEST_F(Dealing, APauseAskedByTheChosenResultWaitsForTheNextEvent) {
    struct Case {
        int card;
        bool resultFace;
    };
    for (Case c : {Case{1, true}, Case{2, false}}) {
        Show(16);
        Choose(c.card);  // both set a pause of one second; only 1601 has a text
        // Card 1 stops at its result face and needs Next; card 2 has no text to show, so the
        // choice alone leads into the pause.
        if (c.resultFace) {
            Wait(1.0);
            EXPECT_TRUE(card(c.card).resultFaceShown());
            ASSERT_TRUE(ui->NextEventBtn->activeSelf());
            Next();
        }
        Wait(0.5);  // the pause runs: the next event is not dealt yet
        EXPECT_TRUE(gm.PauseBeforeEvent) << c.card;
        // Together with the half second above this makes 2.5 seconds: one for the pause, the rest
        // for dealing event 1 and turning the cards.
        Wait(2.0);
        EXPECT_FALSE(gm.PauseBeforeEvent) << c.card;
        EXPECT_THAT(DealtAnswers(), ElementsAre(11, 12, 13)) << c.card;
        for (int n = 1; n <= 3; ++n) EXPECT_FALSE(card(n).closed()) << c.card << " card " << n;
    }
}

TEST_F(Dealing, DarknessBeforeEventDealsInTheDarkAndTurnsTheCardsBack) {
    Show(1);
    Choose(3);
    Wait(1.0);
    gm.DarknessBeforeEvent = true;
    gm.DarknessBeforeEventTime = 1;
    gm.DarknessBeforeEventDelay = 0;
    Next();
    // Checked straight after Next, with no Wait: control is blocked at once and must be released
    // by the time the darkness has passed.
    EXPECT_TRUE(gm.ControlBlocked);
    Wait(2.5);
    EXPECT_FALSE(gm.DarknessBeforeEvent);
    EXPECT_FALSE(gm.ControlBlocked);
    EXPECT_THAT(DealtAnswers(), ElementsAre(21, 22, 23));
    // The chosen card had turned to its result and the others away, so both states have to be
    // cleared on all three cards.
    for (int n = 1; n <= 3; ++n) {
        EXPECT_FALSE(card(n).closed()) << n;
        EXPECT_FALSE(card(n).resultFaceShown()) << n;
    }
    EXPECT_EQ(ui->GetScrollPanel()->EventText->text, "Event 2 text.");
}

}  // namespace
}  // namespace qm::test
