// The gamepad's RB (and the keyboard's Tab) previews the consequences of the hovered card, as a click on the card's
// consequences button does: pressed and held it shows them, released it hides them; a card that
// offers no preview (no button shown) opens nothing. Played through a pad's button, the input
// bindings and the shortcut dispatcher, on the real game screen.
#include "game/events/GameScreenInput.h"
#include "game/events/HudScript.h"
#include "tests/events/EventsFixture.h"

namespace qm::test {
namespace {

struct ConsequencesShortcut : EventsFixture {
    GameScreenHud built;
    GameScreenInput* input = nullptr;
    Gamepad* pad = nullptr;

    ConsequencesShortcut() {
        built = BuildGameScreenHud(game, shell, screen);
        input = built.input;
        game.scene.input().devices.AddGamepad(1, "XInput", "Xbox Controller");
        Frame();
        // Results 1301 and 1302 were seen before; only 1302 changes anything worth a preview.
        profile.ShowResults = true;
        profile.OpenedResults = {1301, 1302};
    }
    void RB(bool down) {
        game.scene.input().devices.gamepads.at(0).buttons[static_cast<int>(GamepadButton::RightShoulder)] = down;
        Frame();
    }
    void Tab(bool down) {
        game.scene.input().devices.keyboard.down[static_cast<int>(Key::Tab)] = down;
        Frame();
    }
    bool PanelShown() { return built.hud->ConsequencesPanel->activeSelf(); }
    // The entries the panel lists (its first two children are decoration).
    int Entries() {
        int n = 0;
        Node* grid = built.hud->ConsequencesParent;
        for (std::size_t i = 2; i < grid->childCount(); ++i) n += grid->child(i)->activeSelf();
        return n;
    }
};

TEST_F(ConsequencesShortcut, RBShowsTheHoveredCardsPreviewWhileHeld) {
    Show(13);
    ASSERT_TRUE(card(2).ConsequencesButton->activeSelf());
    card(2).CardHover();
    ASSERT_EQ(gm.HoveredCardNum, 1);  // counted from 0
    EXPECT_TRUE(ui->CardConsequencesUsable(1));
    EXPECT_FALSE(PanelShown());

    RB(true);
    EXPECT_TRUE(PanelShown());
    EXPECT_GT(Entries(), 0);
    // The same panel as the button's click opens.
    int shortcutEntries = Entries();
    for (int i = 0; i < 10; ++i) Frame();  // held
    EXPECT_TRUE(PanelShown());
    RB(false);
    EXPECT_FALSE(PanelShown());

    // A mouse click on the button fills the panel with the same entries, and chooses nothing,
    // although the button lies under the card's own button.
    Click(card(2).ConsequencesButton);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(Entries(), shortcutEntries);
    EXPECT_EQ(ui->PressedCardNum, 0);
    EXPECT_TRUE(card(2).Choosable());
}

TEST_F(ConsequencesShortcut, TabShowsThePreviewWhileHeldAsRBDoes) {
    Show(13);
    card(2).CardHover();
    Tab(true);
    EXPECT_TRUE(PanelShown());
    EXPECT_GT(Entries(), 0);
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_TRUE(PanelShown());
    Tab(false);
    EXPECT_FALSE(PanelShown());
    // Nothing is chosen by it.
    EXPECT_TRUE(card(2).Choosable());

    card(2).CardUnhover();
    card(1).CardHover();
    Tab(true);
    EXPECT_FALSE(PanelShown());
    Tab(false);
}

TEST_F(ConsequencesShortcut, ACardWithoutAPreviewOpensNothing) {
    Show(13);
    ASSERT_FALSE(card(1).ConsequencesButton->activeSelf());
    card(1).CardHover();
    ASSERT_EQ(gm.HoveredCardNum, 0);
    EXPECT_FALSE(ui->CardConsequencesUsable(0));
    RB(true);
    EXPECT_FALSE(PanelShown());
    RB(false);
    // Nor does a card that is not dealt, or no card at all.
    EXPECT_FALSE(ui->CardConsequencesUsable(2));
    EXPECT_FALSE(ui->CardConsequencesUsable(5));
    EXPECT_FALSE(ui->CardConsequencesUsable(-1));
    ui->SetConsequencesButton(2);
    EXPECT_FALSE(PanelShown());
}

TEST_F(ConsequencesShortcut, MovingToACardWithoutAPreviewWhileHeldHidesIt) {
    Show(13);
    card(2).CardHover();
    RB(true);
    ASSERT_TRUE(PanelShown());
    card(2).CardUnhover();
    card(1).CardHover();
    Frame();
    EXPECT_FALSE(PanelShown());
    RB(false);
}

TEST_F(ConsequencesShortcut, WithoutShowResultsThereIsNoPreview) {
    profile.ShowResults = false;
    Show(13);
    card(2).CardHover();
    EXPECT_FALSE(ui->CardConsequencesUsable(1));
    RB(true);
    EXPECT_FALSE(PanelShown());
    RB(false);
}

}  // namespace
}  // namespace qm::test
