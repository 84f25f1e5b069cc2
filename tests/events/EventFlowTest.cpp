// Scene tests of the event flow on the real game screen: choosing, dealing, resolving and moving
// on, driven through the mouse and the frame clock.
#include <algorithm>

#include "tests/events/EventsFixture.h"

namespace qm::test {
namespace {

using ::testing::ElementsAre;

struct EventFlow : EventsFixture {};

TEST_F(EventFlow, StoryEventDealsThreeAnswersAndShowsTheChosenResult) {
    Show(1);
    EXPECT_EQ(gm.AswersCount, 3);
    EXPECT_THAT(DealtAnswers(), ElementsAre(11, 12, 13));
    EXPECT_THAT(gm.ActiveResultsNums, ElementsAre(111, 112, 113));
    EXPECT_FLOAT_EQ(screen.cards[0]->node().parent()->localScale.x, 0.9f);
    EXPECT_EQ(ui->GetScrollPanel()->EventText->text, "A lantern flickers at the ferry.");
    EXPECT_FALSE(ui->GetScrollPanel()->GetScrollOpening());
    EXPECT_FALSE(BugShown());

    Choose(1);
    EXPECT_EQ(gm.CurrentEventNum, 2);
    EXPECT_EQ(gm.PreviousEventNum, 1);
    EXPECT_THAT(nodes.OpenedResults, ElementsAre(111));
    EXPECT_THAT(profile.OpenedResults, ElementsAre(111));
    Wait(1.0);
    CardScript& chosen = card(1);
    EXPECT_TRUE(chosen.resultFaceShown());
    EXPECT_FALSE(chosen.closed());
    EXPECT_EQ(chosen.ResultText->text.rfind("The cold bites.", 0), 0u) << chosen.ResultText->text;
    EXPECT_NE(chosen.ResultText->text.find("\r\n"), std::string::npos);  // the effect line follows
    EXPECT_FLOAT_EQ(chosen.ResultText->node().sizeDelta.y, static_cast<float>(chosen.ResultTextHeightFull));
    // The other cards stay turned away; the next button waits.
    EXPECT_TRUE(card(2).closed());
    EXPECT_TRUE(card(3).closed());
    EXPECT_TRUE(ui->NextEventBtn->activeSelf());

    Next();
    Wait(1.5);
    EXPECT_EQ(gm.CurrentEventNum, 2);
    EXPECT_THAT(DealtAnswers(), ElementsAre(21, 22, 23));
    for (int c = 1; c <= 3; ++c) {
        EXPECT_FALSE(card(c).closed()) << c;
        EXPECT_FALSE(card(c).resultFaceShown()) << c;
    }
}

TEST_F(EventFlow, ResultWithNothingToShowMovesOnAtOnce) {
    Show(1);
    Choose(2);  // answer 12: no text, only a characteristic change
    Wait(1.5);
    EXPECT_EQ(Param(2), 6);  // applied all the same
    EXPECT_FALSE(card(2).resultFaceShown());
    EXPECT_FALSE(ui->NextEventBtn->activeSelf());
    // The next event is dealt on the same cards, which turned back by themselves.
    EXPECT_THAT(DealtAnswers(), ElementsAre(21, 22, 23));
    for (int c = 1; c <= 3; ++c) EXPECT_FALSE(card(c).closed()) << c;
}

TEST_F(EventFlow, TooManyAnswersAndNoneAreReported) {
    Show(2);
    EXPECT_EQ(gm.AswersCount, 3);
    EXPECT_THAT(DealtAnswers(), ElementsAre(21, 22, 23));
    ASSERT_TRUE(BugShown());
    EXPECT_EQ(BugText(), "Event 2: too many answers.");
    screen.bugPanel->CloseButton();
    EXPECT_FALSE(BugShown());

    gm.AdminPanel = false;
    Show(5);
    EXPECT_EQ(gm.AswersCount, 0);
    EXPECT_TRUE(ShownCards().empty());
    EXPECT_EQ(BugText(), "Event 5: no answer.");
    EXPECT_TRUE(LogHas("Event 5: no answer."));
}

TEST_F(EventFlow, AnEventWithoutAnswersAfterAResultEndsWithEveryCardHidden) {
    Show(1);
    Choose(1);
    Wait(1.0);
    gm.CurrentEventNum = 5;  // as if the result had led there
    Next();
    Wait(1.5);
    EXPECT_EQ(gm.AswersCount, 0);
    EXPECT_TRUE(ShownCards().empty());
    EXPECT_EQ(BugText(), "Event 5: no answer.");
}

TEST_F(EventFlow, SmallerDealScalesThePanelAndShowsItsOwnButtons) {
    Show(9);  // one answer
    EXPECT_EQ(gm.AswersCount, 1);
    EXPECT_THAT(ShownCards(), ElementsAre(1));
    EXPECT_FLOAT_EQ(ui->CardsPanel->localScale.x, 1.f);
    EXPECT_TRUE(ui->CardButtons[0]->activeSelf());
    EXPECT_FALSE(ui->CardButtons[1]->activeSelf());
    EXPECT_FALSE(ui->CardButtons[2]->activeSelf());
}

TEST_F(EventFlow, TwoBigCardEventsInARow) {
    Show(3);
    EXPECT_TRUE(gm.AnswerBigCard);
    EXPECT_EQ(gm.AswersCount, 2);  // the qualifying count; one is dealt
    ASSERT_NE(screen.bigCard->answer(), nullptr);
    EXPECT_EQ(screen.bigCard->answer()->AnswerNum, 31);
    EXPECT_TRUE(ShownCards().empty());
    EXPECT_FALSE(ui->ScrollOpen());
    // Starting on a big-card event: no answer card turns away to show it, so it shows itself.
    EXPECT_TRUE(screen.bigCard->node().activeSelf());
    Wait(1.0);
    EXPECT_TRUE(ui->NextEventBtn->activeSelf());

    nodes.Items = {15};
    Next();
    Wait(1.0);
    EXPECT_EQ(gm.CurrentEventNum, 4);
    EXPECT_THAT(nodes.Items, ElementsAre(15));  // removing the missing 16 skipped, giving 15 again kept
    EXPECT_THAT(nodes.OpenedResults, ElementsAre(131));
    // The second big card is up, the answer cards stay hidden.
    EXPECT_TRUE(screen.bigCard->node().activeSelf());
    ASSERT_NE(screen.bigCard->answer(), nullptr);
    EXPECT_EQ(screen.bigCard->answer()->AnswerNum, 41);
    EXPECT_EQ(screen.bigCard->AnswerImage->sprite->name, "Card_stub");  // its picture does not exist
    EXPECT_TRUE(ShownCards().empty());
    EXPECT_TRUE(ui->NextEventBtn->activeSelf());

    Next();
    Wait(1.5);
    EXPECT_EQ(gm.CurrentEventNum, 5);
    EXPECT_FALSE(screen.bigCard->node().activeSelf());
}

// Presenting the shown big-card event afresh on the open screen (as a load does) deals the big
// card again at scale 0: it must appear again and offer the next button.
TEST_F(EventFlow, ABigCardDealtAfreshWhileShownAppearsAgain) {
    Show(3);
    Wait(1.0);
    ASSERT_TRUE(ui->NextEventBtn->activeSelf());
    ui->NextEventBtn->SetActive(false);
    ui->SetEvent(true, false);
    Wait(1.0);
    EXPECT_TRUE(screen.bigCard->node().activeSelf());
    EXPECT_FLOAT_EQ(screen.bigCard->node().localScale.x, 1);
    EXPECT_TRUE(ui->NextEventBtn->activeSelf());
}

// A transition's middle may start a new game, whose reset unblocks the controls; the screen stays
// blocked until the darkness has faded, so a press cannot start a second transition on top.
TEST_F(EventFlow, ControlsStayBlockedUntilTheDarknessIsGone) {
    Show(1);
    canvas().DarknessBeforeEvent(1.0f, 0, BeforeEventStep::ResetGame);
    Wait(0.6);  // past the middle, which restarts the path
    EXPECT_TRUE(gm.ControlBlocked);
    Wait(0.6);
    EXPECT_FALSE(gm.ControlBlocked);
}

TEST_F(EventFlow, RandomChainPushesItsNextEventAndReturnsToTheStory) {
    Show(6);
    EXPECT_EQ(Param(2), 6);  // start effect, once
    Choose(1);               // 61 asks for one random event of pool 7 and has nothing to show: it moves on
    Wait(1.5);
    EXPECT_THAT(gm.RandomEventNums, ElementsAre(70));
    EXPECT_THAT(nodes.FinishedRandomEvents, ElementsAre(70));
    EXPECT_EQ(gm.RandomEventsCount, 0);
    EXPECT_EQ(gm.CurrentEventNum, 7);  // the story waits underneath
    EXPECT_THAT(DealtAnswers(), ElementsAre(701));
    EXPECT_EQ(ui->GetScrollPanel()->heroImg(), 3);

    Choose(1);
    EXPECT_THAT(gm.RandomEventNums, ElementsAre(72));
    EXPECT_EQ(gm.PreviousRandomEventNum, 70);
    Wait(1.0);
    Next();
    Wait(1.5);
    EXPECT_THAT(DealtAnswers(), ElementsAre(721));
    EXPECT_FALSE(ui->GetScrollPanel()->GetScrollOpening());
    EXPECT_TRUE(ui->CardButtonsGO->activeSelf());
    EXPECT_FALSE(card(1).closed());
    EXPECT_EQ(ui->ScrollPanel->currentState(), "Opened");
    Choose(1);  // names event 0: the chain ends
    EXPECT_TRUE(gm.RandomEventNums.empty());
    Wait(1.0);
    Next();
    Wait(1.5);
    EXPECT_EQ(ui->ShownEventNum(), 7);
    EXPECT_THAT(DealtAnswers(), ElementsAre(71));
    EXPECT_EQ(Param(2), 6);
}

TEST_F(EventFlow, AnswerToAMissingEventKeepsTheLastShownEvent) {
    Show(11);
    Choose(1);  // leads to event 999, which the tables lack, with nothing to show first
    Wait(1.5);
    EXPECT_TRUE(BugShown());
    EXPECT_EQ(BugText(), "Event 999 is missing.");
    EXPECT_TRUE(LogHas("999"));
    EXPECT_EQ(gm.CurrentEventNum, 11);
    EXPECT_THAT(DealtAnswers(), ElementsAre(111));
    for (int c : ShownCards()) EXPECT_FALSE(card(c).closed());
    // The screen still answers: the pause menu is reached through the panel stack, untouched.
    EXPECT_FALSE(gm.ControlBlocked);
}

TEST_F(EventFlow, StartingOnAMissingEventReportsAndShowsNothing) {
    Show(999);
    EXPECT_EQ(BugText(), "Event 999 is missing.");
    EXPECT_TRUE(ShownCards().empty());
    EXPECT_FALSE(screen.bigCard->node().activeSelf());
}

TEST_F(EventFlow, AMissingEventShownAfreshKeepsTheLastShownEventOnScreen) {
    Show(11);
    // As a jump, a load or a closed info text would: the screen starts showing events anew.
    gm.CurrentEventNum = 999;
    ui->SetEvent(true, false);
    Wait(1.0);
    EXPECT_EQ(BugText(), "Event 999 is missing.");
    EXPECT_EQ(gm.CurrentEventNum, 11);
    EXPECT_THAT(DealtAnswers(), ElementsAre(111));
    ASSERT_FALSE(ShownCards().empty()) << "cards to choose, not an empty screen";
    for (int c : ShownCards()) EXPECT_FALSE(card(c).closed());
}

TEST_F(EventFlow, TheScreenSaysWhatItWaitsFor) {
    using A = UIScript::Awaiting;
    Show(1);
    EXPECT_EQ(ui->AwaitingInput(), A::Cards);
    EXPECT_THAT(ui->ChoosableCards(), ElementsAre(0, 1, 2));
    Choose(1);
    EXPECT_EQ(ui->AwaitingInput(), A::Busy) << "the card is turning";
    Wait(1.0);
    EXPECT_EQ(ui->AwaitingInput(), A::Next);
    EXPECT_THAT(ui->ChoosableCards(), ::testing::IsEmpty());
    Next();
    Wait(1.5);
    // Event 2 has a content error: its panel has the input until it is closed.
    ASSERT_TRUE(BugShown());
    EXPECT_EQ(ui->AwaitingInput(), A::Elsewhere);
    Click(screen.bugPanelNode->Find("CloseButton"));
    EXPECT_EQ(ui->AwaitingInput(), A::Cards);
}

TEST_F(EventFlow, StartEffectsApplyOncePerShownEvent) {
    Show(6);
    EXPECT_EQ(Param(2), 6);
    std::string text = ui->GetScrollPanel()->EventText->text;
    gm.PreviousEventNum = gm.CurrentEventNum;  // as after a restore of this very event
    ui->SetEvent(false, false);
    EXPECT_FALSE(ui->ScrollPanel->IsTriggerSet("Scroll"));
    Wait(1.0);
    EXPECT_EQ(Param(2), 6);
    EXPECT_EQ(nodes.FlagProgressData.size(), 8u);
    EXPECT_EQ(nodes.FlagProgressData[0], "6");
    EXPECT_EQ(game.storage.MapCheckpointNodes.Parameters, gm.Parameters);
}

TEST_F(EventFlow, LeavingForAChapterMapWithSavesSnapshotsTheOpenedPaths) {
    gm.MapType = MapTypes::ChapterMapWithSaves;
    nodes.NewOpenedPaths = {1, 2, 7};  // 2 does not qualify, 7 is not in the tables
    nodes.Items = {15};
    Show(10);
    Choose(1);
    EXPECT_THAT(nodes.OpenedPaths, ElementsAre(1));
    ASSERT_NE(nodes.PathData.find(1), nullptr);
    EXPECT_THAT(nodes.PathData.find(1)->Items, ElementsAre(15));
    EXPECT_TRUE(nodes.PathData.find(1)->PathData.empty());  // snapshots hold no snapshots
    EXPECT_EQ(nodes.PathData.find(2), nullptr);
    EXPECT_EQ(nodes.LastPath, 1);
    EXPECT_TRUE(nodes.NewOpenedPaths.empty());
    EXPECT_TRUE(ui->ChapterMapMustPick);
    EXPECT_TRUE(prefs.HasKey("Game0"));
}

}  // namespace
}  // namespace qm::test
