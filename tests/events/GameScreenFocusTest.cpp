// The game screen with the keyboard alone: the cards keep Left/Right/Submit, Down reaches the HUD
// row, and a panel on top (the statuses panel, the content-error panel) takes every key, is closed
// by the keyboard, and gives the focus back; the death screen and a placeholder with keys alone.
#include <functional>

#include "game/events/GameScreenInput.h"
#include "game/events/HudScript.h"
#include "game/events/PlaceholderPanel.h"
#include "tests/events/EventsFixture.h"

namespace qm::test {
namespace {

struct Focus : EventsFixture {
    GameScreenHud built;
    GameScreenInput* input = nullptr;

    Focus() {
        built = BuildGameScreenHud(game, shell, screen);
        input = built.input;
        Frame();
    }
    void Tap(qm::Key k) {
        auto& keys = game.scene.input().devices.keyboard.down;
        keys[static_cast<int>(k)] = true;
        Frame();
        keys[static_cast<int>(k)] = false;
        Frame();
    }
    Node* Selected() { return game.scene.events().currentSelectedGameObject(); }
    std::string SelectedName() { return Selected() ? Selected()->name : "(none)"; }
    bool Outlined(Node* n) { return n->GetComponent<Image>()->outlineEnabled(); }
    int Hovered() {
        for (int i = 1; i <= 3; ++i)
            if (card(i).node().activeSelf() && card(i).CardHovered()) return i;
        return 0;
    }
    Node* StatusesBox() { return built.statusesPanel->Find("Box"); }
};

TEST_F(Focus, DownReachesTheHudRowAndUpGivesTheKeysBackToTheCards) {
    Show(1);
    ASSERT_EQ(ShownCards().size(), 3u);
    Tap(qm::Key::Right);
    ASSERT_EQ(Hovered(), 3);
    struct Step {
        qm::Key key;
        const char* selected;
        int hovered;
    };
    // The map button is hidden on this screen, so the row walks over it.
    for (Step s : {Step{qm::Key::Down, "MenuBtn", 0}, Step{qm::Key::Right, "BookBtn", 0}, Step{qm::Key::Right, "StatusesBtn", 0},
                   Step{qm::Key::Right, "StatusesBtn", 0}, Step{qm::Key::Left, "BookBtn", 0}, Step{qm::Key::Up, "(none)", 0},
                   Step{qm::Key::Left, "(none)", 1}}) {
        Tap(s.key);
        EXPECT_EQ(SelectedName(), s.selected);
        EXPECT_EQ(Hovered(), s.hovered) << s.selected;
        if (Selected()) {
            EXPECT_TRUE(Outlined(Selected()));
        }
    }
}

TEST_F(Focus, NoKeyReachesTheCardsThroughAPanelOnTop) {
    struct Panel {
        const char* name;
        std::function<void(Focus&)> open;
        std::function<bool(Focus&)> shown;
    };
    for (const Panel& p :
         {Panel{"statuses", [](Focus& f) { f.canvas().uiManager.OpenInterface(f.built.statusesPanel); },
                [](Focus& f) { return f.built.statusesPanel->activeSelf(); }},
          Panel{"content error", [](Focus& f) { f.screen.bugPanel->SetBug("missing"); }, [](Focus& f) { return f.BugShown(); }}}) {
        SCOPED_TRACE(p.name);
        Show(1);
        p.open(*this);
        Frame();
        // The keys that choose a card on the game screen; Enter and Space press the panel's own
        // control, so they come last.
        for (qm::Key k : {qm::Key::A, qm::Key::D, qm::Key::Left, qm::Key::Right, qm::Key::Down}) {
            Tap(k);
            EXPECT_EQ(Hovered(), 0);
            EXPECT_TRUE(p.shown(*this));
        }
        Tap(qm::Key::Enter);  // closes the panel, and chooses nothing below
        EXPECT_FALSE(p.shown(*this));
        Wait(0.5);
        EXPECT_EQ(Hovered(), 0);
        EXPECT_FALSE(ui->NextEventBtn->activeSelf());
    }
}

TEST_F(Focus, ThePanelsCloseWithCancelOrSubmitOnTheirOneControl) {
    struct Case {
        const char* name;
        qm::Key key;
    };
    for (Case c : {Case{"Escape", qm::Key::Escape}, Case{"Enter", qm::Key::Enter}, Case{"Space", qm::Key::Space}}) {
        SCOPED_TRACE(c.name);
        Show(1);
        canvas().uiManager.OpenInterface(built.statusesPanel);
        Tap(qm::Key::S);  // keyboard mode: the close box shows the focus
        ASSERT_EQ(Selected(), StatusesBox());
        EXPECT_TRUE(Outlined(StatusesBox()));
        Tap(c.key);
        EXPECT_FALSE(built.statusesPanel->activeSelf());
        screen.bugPanel->SetBug("missing");
        Frame();
        Tap(c.key);
        EXPECT_FALSE(BugShown());
        EXPECT_EQ(Hovered(), 0);
    }
}

TEST_F(Focus, ClosingTheStatusesPanelGivesTheFocusBackToItsButton) {
    Show(1);
    for (qm::Key k : {qm::Key::Down, qm::Key::Right, qm::Key::Right}) Tap(k);
    ASSERT_EQ(SelectedName(), "StatusesBtn");
    Tap(qm::Key::Enter);
    ASSERT_TRUE(built.statusesPanel->activeSelf());
    EXPECT_EQ(Selected(), StatusesBox());
    Tap(qm::Key::Escape);
    EXPECT_FALSE(built.statusesPanel->activeSelf());
    Frame();
    EXPECT_EQ(SelectedName(), "StatusesBtn");
    EXPECT_EQ(Hovered(), 0);
}

// Playing with a pad, a mouse left resting over a card must not take that card's hover when the
// panel above it closes; the mouse's first move does.
TEST_F(Focus, InGamepadModeAPointerRestingOverACardTakesItsHoverOnlyOnceItMoves) {
    Show(1);
    auto& devices = game.scene.input().devices;
    devices.AddGamepad(1, "XInput", "Xbox Controller");
    canvas().uiManager.OpenInterface(built.statusesPanel);
    devices.mouse.position = card(2).node().CanvasCenter();
    Frame();
    ASSERT_TRUE(built.statusesPanel->activeSelf());
    ASSERT_FALSE(canvas().IsGamepadInterface);
    auto& east = devices.gamepads.at(0).buttons[static_cast<int>(GamepadButton::East)];
    east = true;
    Frame();
    east = false;
    Frame();
    ASSERT_TRUE(canvas().IsGamepadInterface);
    ASSERT_FALSE(built.statusesPanel->activeSelf()) << "the pad's B closes the panel";
    Wait(0.5);
    EXPECT_NE(Hovered(), 2);
    devices.mouse.position += Vec2{4, 0};
    Frame();
    Frame();
    EXPECT_FALSE(canvas().IsGamepadInterface);
    EXPECT_EQ(Hovered(), 2);
}

TEST_F(Focus, TheNextButtonIsOutlinedOnlyInKeyboardMode) {
    Show(9);  // one answer
    Tap(qm::Key::Right);
    Wait(1.2);
    ASSERT_TRUE(ui->NextEventBtn->activeSelf());
    EXPECT_TRUE(Outlined(ui->NextEventBtn));
    game.scene.input().devices.mouse.position = {3, 3};
    Frame();
    Frame();
    EXPECT_FALSE(Outlined(ui->NextEventBtn));
}

TEST_F(Focus, TheDeathScreenIsPassedWithEnterAloneAndShowsItsRestartButton) {
    // Characteristic 1 (kills at 0) is shown; event 8's answer takes 10 from it.
    nodes.VisibleParameters = {1};
    gm.Parameters[0] = 10;
    Show(8);
    Tap(qm::Key::Left);
    Tap(qm::Key::Enter);
    Wait(1.0);
    ASSERT_EQ(Param(1), 0);
    Tap(qm::Key::Enter);
    Wait(1.0);
    ASSERT_TRUE(ui->DeathPanel->activeSelf());
    EXPECT_TRUE(Outlined(ui->NextEventBtn)) << "the restart button shows the focus";
    Tap(qm::Key::Enter);
    Wait(1.5);
    EXPECT_FALSE(ui->DeathPanel->activeSelf());
    EXPECT_EQ(Param(1), 10);
    EXPECT_EQ(gm.CurrentEventNum, 1);
}

// Enter alone reads an info text: its continue button shows the focus once a fade is over, one
// press turns one page (the focused button and the screen's own Submit must not both act), and a
// press while a fade runs does nothing.
TEST_F(Focus, TheFinalPanelsPagesTurnWithEnterAloneOnePageAPress) {
    nodes.VisibleParameters.clear();
    Show(1);
    Tap(qm::Key::Left);
    Tap(qm::Key::Enter);
    Wait(1.0);
    gm.InfoTextNum = 4;  // three pages
    Tap(qm::Key::Enter);
    FinalPanel* panel = endings.finalPanel;
    ASSERT_TRUE(panel->shown());
    Wait(0.5);
    Tap(qm::Key::Enter);  // in the middle of the fade in
    Wait(0.6);
    ASSERT_TRUE(panel->GetNextBtnActive());
    EXPECT_EQ(panel->pagesShown(), 1) << "the press during the fade turned nothing";
    EXPECT_EQ(Selected(), panel->NextBtn);
    EXPECT_TRUE(Outlined(panel->NextBtn));
    Tap(qm::Key::Enter);
    EXPECT_FALSE(panel->GetNextBtnActive()) << "hidden while the page fades";
    Wait(0.5);
    Tap(qm::Key::Enter);
    Wait(1.6);
    EXPECT_EQ(panel->pagesShown(), 2);
    EXPECT_EQ(panel->FinalText->LocalizeKey, "INFO_TEXT_4_2");
    EXPECT_EQ(gm.InfoTextNum, 4);
}

}  // namespace
}  // namespace qm::test
