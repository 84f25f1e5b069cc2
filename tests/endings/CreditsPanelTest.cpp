// The credits panel: opened from the main menu, closed by the second cancel or click or by
// itself after its fade and wait, with navigation and submit off while it is shown.
#include "game/shell/MainScreenScript.h"
#include "tests/events/EventsFixture.h"

namespace qm::test {
namespace {

// Starts on the open main menu, the place the credits are normally entered from and return to.
struct Credits : EventsFixture {
    MainScreenScript* menu = nullptr;
    CreditsPanel* credits = nullptr;
    Credits() {
        menu = BuildMainMenu(game, shell, "test");
        credits = endings.creditsPanel;
        canvas().uiManager.OpenInterface(shell.mainMenu);
        Frame();
    }
    QuillmarkInputSystem& input() { return canvas().GetNewInput(); }
    bool Shown() { return endings.creditsNode->activeSelf(); }
    void Escape() {
        // A reference into the device state: one frame with the key down and one with it up make a
        // complete press, so a second call counts as a new press and not as a held key.
        auto& key = game.scene.input().devices.keyboard.down[static_cast<int>(Key::Escape)];
        key = true;
        Frame();
        key = false;
        Frame();
    }
    void ClickAnywhere() {
        auto& mouse = game.scene.input().devices.mouse;
        mouse.position = {300, 300};
        mouse.buttons[0] = true;
        Frame();
        mouse.buttons[0] = false;
        Frame();
    }
};

TEST_F(Credits, TheMainMenusButtonOpensThemOverNoBackdropWithNavigationAndSubmitOff) {
    menu->CreditsButton();
    Frame();
    ASSERT_TRUE(Shown());
    EXPECT_FALSE(shell.mainMenu->activeSelf());
    EXPECT_FALSE(credits->Darkness->activeSelf()) << "the main menu closed first";
    EXPECT_EQ(gm.GameState, States::Credits);
    EXPECT_FALSE(input().Navigate.enabled());
    EXPECT_FALSE(input().Submit.enabled());
    // The panel has only begun to fade in after one frame.
    EXPECT_LT(credits->Panel->alpha, 0.1f);
}

// Opens the panel directly, without CreditsButton, so the main menu is still shown underneath;
// that is what decides whether the backdrop appears.
TEST_F(Credits, OverTheShownMainMenuTheyHaveTheirBackdrop) {
    canvas().uiManager.OpenInterface(endings.creditsNode);
    EXPECT_TRUE(credits->Darkness->activeSelf());
}

TEST_F(Credits, TheSecondCancelOrClickClosesThemAndLeavesForTheMainMenu) {
    // Both rounds use the same panel, so the second also shows that reopening forgets the earlier
    // presses: one press must again leave it open.
    for (bool click : {false, true}) {
        SCOPED_TRACE(click ? "click" : "cancel");
        menu->CreditsButton();
        Wait(2.0);
        click ? ClickAnywhere() : Escape();
        EXPECT_TRUE(Shown()) << "one press is not enough";
        EXPECT_TRUE(credits->escPressed());
        click ? ClickAnywhere() : Escape();
        EXPECT_FALSE(Shown());
        EXPECT_TRUE(shell.mainMenu->activeSelf());
        EXPECT_EQ(gm.GameState, States::MainMenu);
        EXPECT_TRUE(input().Navigate.enabled());
        EXPECT_TRUE(input().Submit.enabled());
    }
}

TEST_F(Credits, WithoutInputTheyCloseBy16AndAHalfSeconds) {
    menu->CreditsButton();
    Wait(1.6);
    EXPECT_FLOAT_EQ(credits->Panel->alpha, 1);
    // Brings the total to 16.4 s, just before the close; the next 0.2 s reach 16.6 s, so the two
    // checks bracket the 16.5 s mark.
    Wait(16.4 - 1.6);
    EXPECT_TRUE(Shown());
    Wait(0.2);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(shell.mainMenu->activeSelf());
}

// Stacks the credits over the final panel and the game screen, as at the end of a game; closing
// the credits must leave neither open beneath the main menu.
TEST_F(Credits, ClosingThemClosesTheGameScreenAndTheFinalPanel) {
    canvas().uiManager.OpenInterface(screen.panel);
    canvas().uiManager.OpenInterface(endings.finalNode);
    canvas().uiManager.OpenInterface(endings.creditsNode);
    Frame();
    Escape();
    Escape();
    EXPECT_FALSE(screen.panel->activeSelf());
    EXPECT_FALSE(endings.finalNode->activeSelf());
    EXPECT_EQ(canvas().uiManager.top(), shell.mainMenu);
}

}  // namespace
}  // namespace qm::test
