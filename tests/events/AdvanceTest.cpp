// The next button after a result: the death screen and its restart, the chapter and final
// hand-overs, the map, and the restart and load operations as the game screen runs them.
#include <set>

#include "game/events/DeathPanelScript.h"
#include "game/events/PlaceholderPanel.h"
#include "tests/events/EventsFixture.h"

namespace qm::test {
namespace {

using ::testing::ElementsAre;

struct Advance : EventsFixture {
    Advance() {
        // Characteristic 1 (kills at 0) is shown; event 8's answer takes 10 from it.
        nodes.VisibleParameters = {1};
        gm.Parameters[0] = 10;
    }
    // Shows event 8 and takes its lethal answer, leaving its result on the card.
    void DieOnEvent8() {
        Show(8);
        Choose(1);
        Wait(1.0);
        ASSERT_TRUE(ui->NextEventBtn->activeSelf());
    }
    bool DeathShown() { return ui->DeathPanel && ui->DeathPanel->activeSelf(); }
};

TEST_F(Advance, DeathTakesTwoPressesAndRestartsAtThePathStart) {
    DieOnEvent8();
    EXPECT_EQ(Param(1), 0);
    Next();
    Wait(1.0);
    EXPECT_TRUE(DeathShown());
    EXPECT_TRUE(ui->DeathScreenShown());
    EXPECT_EQ(ui->AwaitingInput(), UIScript::Awaiting::Death);
    EXPECT_FALSE(ui->ScrollOpen());
    EXPECT_TRUE(ui->NextEventBtn->activeSelf()) << "the same button restarts";
    ASSERT_NE(ui->DeathScript, nullptr);
    EXPECT_EQ(ui->DeathScript->deathTextKey(), "DEATH_TEXT_1_1");
    EXPECT_EQ(gm.CurrentEventNum, 9) << "no event was started by the first press";

    Next();
    Wait(1.5);
    EXPECT_FALSE(DeathShown());
    EXPECT_FALSE(ui->DeathScreenShown());
    // Path 1 of a travel map with no opened paths: a new record, health back, the path's event.
    EXPECT_EQ(game.storage.Nodes.DieCount, 0) << "a new game record";
    EXPECT_EQ(Param(1), 10);
    EXPECT_EQ(gm.CurrentEventNum, 1);
    EXPECT_THAT(DealtAnswers(), ElementsAre(11, 12, 13));
}

TEST_F(Advance, DeathCountStopsAtOneHundred) {
    // Path 2 keeps its record on a restart, so the count is seen.
    for (auto [before, after] : {std::pair{0, 1}, std::pair{99, 100}, std::pair{100, 100}}) {
        SCOPED_TRACE(before);
        game.storage.Nodes.LastPath = 2;
        game.storage.Nodes.VisibleParameters = {1};
        game.storage.Nodes.DieCount = before;
        gm.Parameters[0] = 10;
        DieOnEvent8();
        Next();
        Wait(0.5);
        ASSERT_TRUE(DeathShown());
        Next();
        Wait(1.0);
        EXPECT_EQ(game.storage.Nodes.DieCount, after);
    }
}

TEST_F(Advance, DeathWinsOverAPendingChapterEnd) {
    DieOnEvent8();
    gm.ChapterEndNum = 2;
    Next();
    Wait(0.5);
    EXPECT_TRUE(DeathShown());
    EXPECT_FALSE(endings.finalNode->activeSelf()) << "the chapter end is not reached from this press";
    Next();
    Wait(1.0);
    EXPECT_EQ(gm.ChapterEndNum, 0) << "the restart clears it";
    EXPECT_FALSE(endings.finalNode->activeSelf());
}

TEST_F(Advance, NotDeadWhenImmortalHiddenOrNotLethal) {
    struct Case {
        const char* name;
        bool immortal;
        std::vector<int> visible;
        std::vector<int> values;
    };
    const std::vector<Case> cases = {
        {"immortal", true, {1}, {0, 5}},
        {"at 0 but not shown", false, {2}, {0, 5}},
        {"shown at 0 but does not kill", false, {1, 2}, {5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gm.Parameters = {10, 5};
        DieOnEvent8();
        // The state the press judges.
        nodes.Immortal = c.immortal;
        nodes.VisibleParameters = c.visible;
        gm.Parameters = c.values;
        Next();
        Wait(1.5);
        EXPECT_FALSE(DeathShown());
        EXPECT_EQ(gm.CurrentEventNum, 9) << "the story goes on";
        nodes.Immortal = false;
    }
}

TEST_F(Advance, DeathTextIsDrawnFromTheCharacteristicsRange) {
    DieOnEvent8();
    nodes.NewDeathTextNums.insert(1, NewStatScript(2, {4}));
    Next();
    Wait(0.5);
    ASSERT_TRUE(DeathShown());
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        ui->DeathScript->SetDeath();
        seen.insert(ui->DeathScript->deathTextKey());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"DEATH_TEXT_1_2", "DEATH_TEXT_1_3", "DEATH_TEXT_1_4"}));
}

TEST_F(Advance, DeathBackgroundReplacesTheLocationAndStopsItsEffects) {
    Show(1);
    ui->SetLocationLook({3}, 2, 0);
    ui->SetDeathFon(2);
    EXPECT_TRUE(ui->FonEffectsActive().empty());
    EXPECT_EQ(ui->FonAnimation(), 0);
    EXPECT_EQ(ui->FonAnimationOld(), 0);
    ASSERT_NE(ui->Background->sprite, nullptr);
    EXPECT_EQ(ui->Background->sprite->name, "Fon_2");
    // A layered death background shows its layers.
    ui->SetDeathFon(3);
    EXPECT_EQ(ui->Background->sprite->name, "Fon_3_3");
    EXPECT_TRUE(ui->BackgroundNew_Layer_2->node().activeSelf());
    EXPECT_TRUE(ui->BackgroundNew_Layer_1->node().activeSelf());
}

// Cards turned away by the last result are dealt face up when the screen starts afresh (after an
// info text here); each must still turn when chosen.
TEST_F(Advance, ACardTurnedAwayAndDealtAfreshStillTurnsWhenChosen) {
    nodes.VisibleParameters.clear();
    Show(1);
    Choose(1);
    Wait(1.0);
    gm.InfoTextNum = 5;  // one page
    Next();
    Wait(1.5);
    ASSERT_TRUE(endings.finalPanel->GetNextBtnActive());
    Click(endings.finalPanel->NextBtn);
    Wait(1.5);
    if (BugShown()) canvas().uiManager.CloseInterface(screen.bugPanelNode);
    ASSERT_GE(gm.AswersCount, 2);
    Choose(2);
    Wait(1.2);
    EXPECT_TRUE(ui->NextEventBtn->activeSelf()) << "card 2 turned and shows its result";
}

struct AdvanceSound : Advance, ::testing::WithParamInterface<bool> {};

TEST_P(AdvanceSound, CardFlipSoundOnlyWhenTheCardsAreNotReset) {
    const bool cardsReset = GetParam();
    canvas().Sounds = {FakeAudioDevice::MakeClip("flip", 0.3f), FakeAudioDevice::MakeClip("click", 0.2f)};
    profile.SoundVolume = 1;
    nodes.VisibleParameters.clear();
    Show(1);
    Choose(1);
    Wait(2.0);  // every sound so far has ended
    ASSERT_EQ(canvas().soundPlayerCount(), 0u);
    ui->NextEventButton(cardsReset);
    EXPECT_EQ(canvas().soundPlayerCount(), cardsReset ? 0u : 1u);
    EXPECT_EQ(gm.CurrentEventNum, 2);
}

INSTANTIATE_TEST_SUITE_P(CardsReset, AdvanceSound, ::testing::Bool());

TEST_F(Advance, DeathButtonRestartsWithoutTheDeathScreen) {
    DieOnEvent8();
    ui->DeathButton();
    Wait(1.5);
    EXPECT_FALSE(DeathShown());
    EXPECT_EQ(Param(1), 10);
    EXPECT_EQ(gm.CurrentEventNum, 1);
}

TEST_F(Advance, MapHandOverWithoutAMapScreenOpensAPlaceholder) {
    nodes.VisibleParameters.clear();
    Show(1);
    Choose(1);
    Wait(1.0);
    gm.OpenMap = true;
    Next();
    Wait(2.0);
    ASSERT_NE(ui->MapPlaceholder(), nullptr);
    EXPECT_TRUE(ui->MapPlaceholder()->node().activeSelf());
    EXPECT_EQ(ui->MapPlaceholder()->screenName(), "Travel map");
    EXPECT_FALSE(screen.panel->activeSelf());
    ui->MapPlaceholder()->BackButton();
    EXPECT_TRUE(screen.panel->activeSelf());
    EXPECT_FALSE(ui->MapPlaceholder()->node().activeSelf());
}

TEST_F(Advance, TheShellsRestartAndLoadRunTheRulesOnThisScreen) {
    // A load with nothing saved: the path start on the game screen.
    canvas().LoadGameWithDarkness(-1);
    Wait(1.5);
    EXPECT_TRUE(screen.panel->activeSelf());
    EXPECT_EQ(gm.CurrentEventNum, 1);
    EXPECT_THAT(DealtAnswers(), ElementsAre(11, 12, 13));
}

TEST_F(Advance, LoadingAGameSavedInsideAnEventShowsItAgainWithItsPendingRandomEvents) {
    nodes.VisibleParameters.clear();
    Show(5);
    gm.RandomEventNums = {50, 51};
    gm.RandomEventsCount = 1;
    gm.RandomEventsType = 5;
    ui->SetEvent(false, false);  // the state saved at the start of the shown event
    Wait(1.0);
    gm.GameProcess = true;
    ASSERT_TRUE(game.storage.Save(nodes, SaveKind::Game, 1));
    gm.RandomEventNums.clear();
    gm.CurrentEventNum = 2;
    canvas().LoadGameWithDarkness(1);
    Wait(1.5);
    EXPECT_EQ(gm.CurrentEventNum, 5);
    EXPECT_THAT(gm.RandomEventNums, ElementsAre(50, 51));
    EXPECT_EQ(ui->ShownEventNum(), 51);
    EXPECT_THAT(DealtAnswers(), ElementsAre(511, 512));
}

}  // namespace
}  // namespace qm::test
