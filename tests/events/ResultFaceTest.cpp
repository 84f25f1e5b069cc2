// Resolving a chosen answer: the skip rules, icons and their labels, effect lines, the stop on a
// lethal change with the death mark, seen results, the hand-off to the map and the autosave.
#include "tests/events/EventsFixture.h"

namespace qm::test {
namespace {

using ::testing::ElementsAre;

struct ResultFace : EventsFixture {
    int ShownIcons(CardScript& c) {
        int n = 0;
        for (auto* i : c.ItemImages) n += i->node().activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(ResultFace, OneIconHasTheWideLabelAndTheSmallText) {
    Show(1);
    Choose(3);  // answer 13 gives item 15
    Wait(1.0);
    CardScript& c = card(3);
    EXPECT_THAT(nodes.Items, ElementsAre(15));
    EXPECT_EQ(ShownIcons(c), 1);
    EXPECT_EQ(c.ItemImages[0]->sprite->name, "ITEM_15");
    EXPECT_FALSE(c.RedCrossIcons[0]->activeSelf());
    EXPECT_FLOAT_EQ(c.ItemNames[0]->node().sizeDelta.x, 430.f);
    EXPECT_FLOAT_EQ(c.ItemNames[0]->fontSize, 36.f);
    EXPECT_FLOAT_EQ(c.ResultText->node().sizeDelta.y, 343.f);
    EXPECT_EQ(c.ResultText->text, "You find a rope.");  // the item is an icon, not a line
    // Confirming again on the result face resolves nothing twice.
    c.AnswerButton();
    EXPECT_EQ(gm.PreviousEventNum, 1);
    EXPECT_THAT(gm.TestPreviousEvents, ElementsAre(1));
}

TEST_F(ResultFace, TwoIconsNarrowTheFirstLabel) {
    Show(12);
    Choose(1);
    Wait(1.0);
    CardScript& c = card(1);
    EXPECT_EQ(ShownIcons(c), 2);
    EXPECT_FLOAT_EQ(c.ItemNames[0]->node().sizeDelta.x, 206.f);
    EXPECT_FLOAT_EQ(c.ItemNames[0]->fontSize, 24.f);
}

TEST_F(ResultFace, AnItemAlreadyHeldIsSkippedAndLeavesNothingToShow) {
    nodes.Items = {15, 16};
    Show(12);
    Choose(1);
    CardScript& c = card(1);
    EXPECT_EQ(ShownIcons(c), 0);
    EXPECT_THAT(nodes.Items, ElementsAre(15, 16));
    // The text alone remains, at full height.
    Wait(1.0);
    EXPECT_TRUE(c.resultFaceShown());
    EXPECT_FLOAT_EQ(c.ResultText->node().sizeDelta.y, static_cast<float>(c.ResultTextHeightFull));
}

TEST_F(ResultFace, LethalChangeStopsTheWalkAndShowsTheDeathMark) {
    Show(8);
    Choose(1);  // characteristic 1 to 0, then item 16
    Wait(1.0);
    CardScript& c = card(1);
    EXPECT_EQ(Param(1), 0);
    EXPECT_TRUE(nodes.Items.empty());  // neither shown nor given
    EXPECT_TRUE(c.DeathIcon->activeSelf());
    EXPECT_EQ(ShownIcons(c), 0);
    EXPECT_EQ(profile.DieCount, 1);
    EXPECT_FLOAT_EQ(c.ResultText->node().sizeDelta.y, 343.f);
    EXPECT_EQ(c.CardBG->color, canvas().CardDeathColor);
}

TEST_F(ResultFace, TheSameChangeWhileImmortalGoesOn) {
    nodes.Immortal = true;
    Show(8);
    Choose(1);
    Wait(1.0);
    CardScript& c = card(1);
    EXPECT_FALSE(c.DeathIcon->activeSelf());
    EXPECT_THAT(nodes.Items, ElementsAre(16));
    EXPECT_EQ(ShownIcons(c), 1);
    EXPECT_EQ(profile.DieCount, 0);
}

TEST_F(ResultFace, DeathCounterStopsAtAThousand) {
    profile.DieCount = 1000;
    Show(8);
    Choose(1);
    EXPECT_EQ(profile.DieCount, 1000);
    EXPECT_TRUE(card(1).DeathIcon->activeSelf());
}

TEST_F(ResultFace, ASkillNeedingThreeGainsShowsItsIconOnTheThird) {
    for (int gain = 1; gain <= 3; ++gain) {
        Show(9);  // answer 91 gains skill 4, which needs 3
        Choose(1);
        Wait(1.0);
        EXPECT_EQ(ShownIcons(card(1)), gain == 3 ? 1 : 0) << "gain " << gain;
        if (gain < 3) {
            EXPECT_EQ(*nodes.StatsProgress.find(4), gain);
        }
        ui->NextEventBtn->SetActive(false);
    }
    EXPECT_THAT(nodes.Skills, ElementsAre(4));
}

TEST_F(ResultFace, BattleResultsAreNeverRecordedAndTheStoryStays) {
    gm.BattleEventType = 5;
    gm.BattleEventCount = 1;
    Show(1);
    ASSERT_GT(gm.BattleEventNum, 0);
    int battle = gm.BattleEventNum;
    Choose(1);
    EXPECT_EQ(gm.BattleEventNum, 0);
    EXPECT_EQ(gm.CurrentEventNum, 1);
    EXPECT_TRUE(nodes.OpenedResults.empty());
    EXPECT_TRUE(profile.OpenedResults.empty());
    EXPECT_THAT(gm.FinishedBattleEvents, ElementsAre(battle));
}

TEST_F(ResultFace, NoTextWithMapStepHandsOverAtOnceAndSaves) {
    Show(10);
    Choose(1);  // 1;2*1 then 14, without a text
    EXPECT_EQ(Param(2), 6);
    EXPECT_TRUE(gm.OpenMap);
    EXPECT_FALSE(gm.GameProcess);
    EXPECT_TRUE(nodes.FlagProgressData.empty());
    EXPECT_FALSE(card(1).closed());           // not turned
    EXPECT_FALSE(card(1).resultFaceShown());  // no face built
    EXPECT_TRUE(gm.ControlBlocked);           // the fade to the map runs
    EXPECT_TRUE(prefs.HasKey("Game0"));
}

TEST_F(ResultFace, AutosaveIsConsumedByTheChoice) {
    Show(1);
    gm.AutoSave = true;
    Choose(1);
    EXPECT_FALSE(gm.AutoSave);
    EXPECT_TRUE(prefs.HasKey("Game0"));
}

TEST_F(ResultFace, UsedItemIsTheFirstHeldItemOfTheResultsConditions) {
    nodes.Items = {15};
    Show(15);  // result 1501 needs item 16 or item 15
    Choose(1);
    EXPECT_EQ(ui->usedItemType, GameManager::STAT_ITEM_NEED);
    EXPECT_EQ(ui->usedItemNum, 15);
}

TEST_F(ResultFace, ResultsWithoutOneQualifyingAreReported) {
    Show(14);
    ASSERT_EQ(gm.AswersCount, 2);
    EXPECT_THAT(gm.ActiveResults, ElementsAre(0, 0));
    EXPECT_THAT(gm.ActiveResultsNums, ElementsAre(0, 1403));
    EXPECT_TRUE(LogHas("Answer 141: no result."));
    EXPECT_EQ(BugText(), "Answer 142: several results.");
    // The panel keeps the cards from the pointer until it is closed.
    screen.bugPanel->CloseButton();
    // The answer without a qualifying result resolves to its first.
    Choose(1);
    EXPECT_THAT(nodes.OpenedResults, ElementsAre(1401));
}

}  // namespace
}  // namespace qm::test
