/*
 * Checks the order of open panels and their dimmer, the dispatch of shortcuts, and the focus moved
 * by stick or pointer. The stack tests run a UIManager over bare nodes. The others use the
 * headless shell: they write to its input devices, let a frame read them, and look at the recorded
 * screen calls, the selected node or the log. GameState is set by hand, since it decides which
 * screen a shortcut goes to.
 */
#include "ShellFixture.h"

#include "engine/Widgets.h"
#include "game/shell/Navigation.h"
#include "game/shell/UIManager.h"

namespace qm::test {
namespace {

// [SECTION] Panel stack and dimmer
struct Stack : ::testing::Test {
    // The children lie as a, b, dim, c, so the dimmer has panels on both sides. Taking the dimmer
    // out shifts what lies after it, so a move towards c and one towards b need different indexes.
    Node parent{"panels"};
    Node* a = parent.AddChild("a");
    Node* b = parent.AddChild("b");
    Node* dim = parent.AddChild("dim");
    Node* c = parent.AddChild("c");
    UIManager ui;
    void SetUp() override { ui.UIDarkness = dim; }
    int Index(Node* n) { return n->GetSiblingIndex(); }
};

TEST_F(Stack, DimmerGoesDirectlyUnderTheTopPanel) {
    dim->SetActive(false);
    ui.OpenInterface(a);
    EXPECT_FALSE(dim->activeSelf());  // one panel: no dimmer
    ui.OpenInterface(c);  // c lies after the dimmer
    EXPECT_TRUE(dim->activeSelf());
    EXPECT_EQ(Index(dim) + 1, Index(c));
    ui.OpenInterface(b);  // b lies before it
    EXPECT_EQ(Index(dim) + 1, Index(b));
    EXPECT_TRUE(ui.CheckIsHighInterface(b));
}

TEST_F(Stack, OpeningAnOpenPanelShowsItButKeepsItsPlace) {
    ui.OpenInterface(a);
    ui.OpenInterface(b);
    // Hidden behind the manager's back, so a is still listed as open.
    a->SetActive(false);
    ui.OpenInterface(a);
    EXPECT_TRUE(a->activeSelf());
    // Reopening does not raise a to the top; the list keeps the order of first opening.
    EXPECT_EQ(ui._allInterfaces(), (std::vector<Node*>{a, b}));
    EXPECT_EQ(Index(dim) + 1, Index(b));  // still under the last panel in the list
}

TEST_F(Stack, ClosingBelowTheTopKeepsTheDimmerAndTheLastButOneHidesIt) {
    ui.OpenInterface(a);
    ui.OpenInterface(b);
    ui.OpenInterface(c);
    int before = Index(dim);
    // c stays on top, so the dimmer has no reason to move.
    ui.CloseInterface(b);
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(Index(dim), before);
    EXPECT_TRUE(dim->activeSelf());
    // Only a is left, and the dimmer needs a second panel.
    ui.CloseInterface(c);
    EXPECT_FALSE(dim->activeSelf());
    EXPECT_TRUE(ui.CheckIsHighInterface(a));
    ui.CloseInterface(c);  // not in the stack: hidden all the same
    EXPECT_FALSE(c->activeSelf());
}

TEST_F(Stack, ClosingTheTopMovesTheDimmerUnderTheNewTopOnEitherSide) {
    ui.OpenInterface(a);
    ui.OpenInterface(c);
    ui.OpenInterface(b);
    ui.CloseHighInterface();  // new top c lies after the dimmer
    EXPECT_EQ(Index(dim) + 1, Index(c));
    ui.OpenInterface(b);
    ui.CloseHighInterface();
    EXPECT_EQ(Index(dim) + 1, Index(c));
    EXPECT_FALSE(ui.CheckIsHighInterface(b));
    // With an empty stack no panel is the top one.
    EXPECT_FALSE(UIManager{}.CheckIsHighInterface(a));
}

// [SECTION] Shortcut dispatcher
TEST_F(ShellFixture, CancelDependsOnTheScreenAndTheMapType) {
    // Cancel opens this panel in the rows without a call, so it has to exist before the scene
    // runs.
    canvas.MenuPanel = Panel("MenuPanel");
    StartScene();
    struct Row {
        States state;
        MapTypes map;
        const char* call;  // nullptr: the pause menu opens; "": nothing happens
    };
    // The main menu never quits on Cancel: its panel moves the focus to exit (MainMenuTest).
    for (Row r : {Row{States::MainMenu, MapTypes::ChapterMap, ""}, Row{States::Map, MapTypes::ChapterMap, "ReturnButton"},
                  Row{States::Map, MapTypes::ChapterMapWithSaves, "ReturnButton"}, Row{States::Map, MapTypes::MovingPointsMap, nullptr},
                  Row{States::Game, MapTypes::ChapterMap, nullptr}, Row{States::Titles, MapTypes::ChapterMap, "ReturnButton"},
                  Row{States::OpenedPaths, MapTypes::ChapterMap, "OpenedPaths.CloseButton"}}) {
        screens.calls.clear();
        // An earlier row may have left the pause menu open; closing it when it is not in the stack
        // only hides it.
        canvas.uiManager.CloseInterface(canvas.MenuPanel);
        game.gm.GameState = r.state;
        game.gm.MapType = r.map;
        Tap(qm::Key::Escape);
        if (r.call && !*r.call)
            EXPECT_TRUE(screens.calls.empty()) << static_cast<int>(r.state);
        else if (r.call)
            EXPECT_EQ(screens.calls, (std::vector<std::string>{r.call})) << static_cast<int>(r.state);
        else EXPECT_TRUE(canvas.uiManager.CheckIsHighInterface(canvas.MenuPanel)) << static_cast<int>(r.state);
    }
}

TEST_F(ShellFixture, CancelOnTheGameScreenClosesTheConsequencesPreviewBeforeOpeningThePauseMenu) {
    canvas.MenuPanel = Panel("MenuPanel");
    StartScene();
    game.gm.GameState = States::Game;
    // Only changes what the recorder answers: no panel closes when the shell asks, so the one call
    // below is the whole effect of the key.
    screens.consequencesShown = true;
    Tap(qm::Key::Escape);
    EXPECT_EQ(screens.calls, (std::vector<std::string>{"UI.SetConsequencesPanel(0)"}));
    EXPECT_FALSE(canvas.MenuPanel->activeSelf());
}

TEST_F(ShellFixture, OnlyTheFirstActionThatFiredIsHandled) {
    StartScene();
    game.gm.GameState = States::Final;
    Key(qm::Key::Escape, true);  // Cancel: nothing in the final screen
    Key(qm::Key::Space, true);   // Submit: would press the final's next button
    // One frame sees both presses. Cancel is handled first and uses up the turn although it does
    // nothing here, so Submit gets none.
    Frame();
    EXPECT_TRUE(screens.calls.empty());
    // Both keys have to be up for a frame, or the Space below would not be a new press.
    Key(qm::Key::Escape, false);
    Key(qm::Key::Space, false);
    Frame();
    Tap(qm::Key::Space);
    EXPECT_EQ(screens.calls, (std::vector<std::string>{"Final.NextButton"}));
}

TEST_F(ShellFixture, LeftShoulderOpensTheMapInTheGameAndTurnsTheBookTab) {
    StartScene();
    auto& pad = game.scene.input().devices.AddGamepad(1, "XInput", "Xbox Controller");
    // The release needs its own frame, so that a second call is a new press.
    auto press = [&] {
        pad.buttons[static_cast<int>(GamepadButton::LeftShoulder)] = true;
        Frame();
        pad.buttons[static_cast<int>(GamepadButton::LeftShoulder)] = false;
        Frame();
    };
    game.gm.GameState = States::Game;
    press();
    EXPECT_EQ(screens.calls, (std::vector<std::string>{"UI.MapButton"}));
    screens.calls.clear();
    game.gm.GameState = States::Book;
    // The same shoulder drives this action too, and a frame handles only the first one that fired,
    // so it is turned off for the book's tab to get its turn.
    canvas.GetNewInput().MapButton.Disable();  // as the book does while shown
    press();
    EXPECT_EQ(screens.calls, (std::vector<std::string>{"Book.GamepadLB"}));
}

TEST_F(ShellFixture, RightShoulderPressHoldAndRelease) {
    StartScene();
    game.gm.GameState = States::Game;
    game.gm.HoveredCardNum = 2;
    auto& pad = game.scene.input().devices.AddGamepad(1, "XInput", "Xbox Controller");
    pad.buttons[static_cast<int>(GamepadButton::RightShoulder)] = true;
    Frame();
    // Press, hold and release add one entry each: the press shows card 2, this failed test hides
    // the panel, and the release hides it again because it is reported as shown.
    screens.cardUsable = false;
    Frame();  // held, the card test fails now: the panel hides
    screens.consequencesShown = true;
    pad.buttons[static_cast<int>(GamepadButton::RightShoulder)] = false;
    Frame();
    EXPECT_EQ(screens.calls, (std::vector<std::string>{"Card.SetConsequencesButton(2)", "UI.SetConsequencesPanel(0)", "UI.SetConsequencesPanel(0)"}));
}

TEST_F(ShellFixture, NothingIsDispatchedWhileControlIsBlocked) {
    StartScene();
    game.gm.GameState = States::MainMenu;
    game.gm.ControlBlocked = true;
    Tap(qm::Key::Escape);
    EXPECT_TRUE(screens.calls.empty());
}

TEST_F(ShellFixture, BookAndTitleKeysFollowTheirRows) {
    StartScene();
    game.gm.GameState = States::Game;
    Tap(qm::Key::Q);
    Tap(qm::Key::E);
    screens.bookUsable = false;
    // The book button is now unusable, so this tap leaves no entry: five taps, four calls.
    Tap(qm::Key::Q);
    game.gm.GameState = States::Map;
    game.gm.MapType = MapTypes::MovingPointsMap;
    Tap(qm::Key::E);  // not gamepad mode: all opened paths
    game.gm.GameState = States::Book;
    Tap(qm::Key::E);
    EXPECT_EQ(screens.calls, (std::vector<std::string>{"UI.BookButton", "UI.TitleButton", "OpenedPaths.SetAllOpenedPaths", "Book.SetTitle"}));
}

// [SECTION] Focus and navigation
struct Nav : ShellFixture {
    Node* panel = nullptr;
    std::vector<Node*> items;
    SelectOnInput* select = nullptr;
    // Called before StartScene, so that the components start with the scene.
    void Build(int n) {
        panel = Panel("List");
        select = panel->AddComponent<SelectOnInput>(game);
        for (int i = 0; i < n; ++i) {
            Node* b = panel->AddChild("Item" + std::to_string(i));
            b->sizeDelta = {200, 50};
            b->localPosition = {0, 60.f * i};
            b->AddComponent<Image>();
            b->AddComponent<Button>();
            b->AddComponent<UINavi>(game);
            items.push_back(b);
        }
        // A second pass, because an item's lower neighbour does not exist yet while it is being
        // made. The first has none above and the last none below, so the walk does not wrap.
        for (int i = 0; i < n; ++i) {
            auto* navi = items[i]->GetComponent<UINavi>();
            if (i > 0) navi->SetUp(items[i - 1]);
            if (i + 1 < n) navi->SetDown(items[i + 1]);
        }
        select->selectedObject = items[0];
    }
    Node* Selected() { return game.scene.events().currentSelectedGameObject(); }
    void Stick(Vec2 v) {
        // Takes the gamepad added last, so one must have been added before; back() on an empty
        // list is undefined.
        game.scene.input().devices.gamepads.back().leftStick = v;
        Frame();
    }
};

TEST_F(Nav, OpeningAPanelFocusesItsDefaultOnlyInGamepadMode) {
    Build(2);
    StartScene();
    canvas.uiManager.OpenInterface(panel);
    Frame();
    EXPECT_EQ(game.scene.events().firstSelectedGameObject(), items[0]);
    EXPECT_EQ(Selected(), nullptr);  // touch mode: no highlight
    canvas.IsGamepadInterface = true;
    SelectOnInput::SetSelectedButton(game, items[1]);
    EXPECT_EQ(Selected(), items[1]);
}

TEST_F(Nav, AHeldStickMovesOneStepUntilItReturnsToRest) {
    Build(3);
    StartScene();
    auto& pad = game.scene.input().devices.AddGamepad(1, "XInput", "Xbox Controller");
    canvas.uiManager.OpenInterface(panel);
    // A button press turns gamepad mode on, and the focus then goes to the default, item 0.
    pad.buttons[static_cast<int>(GamepadButton::South)] = true;
    Frame();
    pad.buttons[static_cast<int>(GamepadButton::South)] = false;
    Frame();
    ASSERT_TRUE(canvas.IsGamepadInterface);
    ASSERT_EQ(Selected(), items[0]);
    // Down is -1. The first push moves one step and marks the menu as moving, so further values do
    // nothing until the stick is at rest.
    Stick({0, -1});
    EXPECT_EQ(Selected(), items[1]);
    Stick({0, -0.9f});  // still pushed (the value changed, the push did not end)
    Stick({0, -1});
    EXPECT_EQ(Selected(), items[1]);
    Stick({0, 0});
    EXPECT_FALSE(game.gm.MenuMoving);
    Stick({0, -1});
    EXPECT_EQ(Selected(), items[2]);
}

TEST_F(Nav, AWalkOverADisabledElementJumpsToItsReplacementEvenInAnotherDirection) {
    Build(3);
    Node* side = panel->AddChild("Side");
    // Not linked to a neighbour, so the walk can reach it only as the replacement for item 1.
    side->AddComponent<Button>();
    side->AddComponent<UINavi>(game);
    items[1]->GetComponent<Button>()->interactable = false;
    items[1]->GetComponent<UINavi>()->SelectedWhenNotInteractable = side;
    StartScene();
    canvas.IsGamepadInterface = true;
    canvas.uiManager.OpenInterface(panel);
    game.scene.input().devices.AddGamepad(1, "XInput", "Xbox Controller");
    Frame();
    ASSERT_EQ(Selected(), items[0]);
    Stick({0, -1});
    EXPECT_EQ(Selected(), side);
}

TEST_F(Nav, ATargetThatDisappearsBeforeTheEndOfTheFrameLogsTheNavigationWarning) {
    // Hides the target after the element chose it but before the selection is applied.
    struct Hider : Component {
        Node* target = nullptr;
        // Idle while target is null; the test sets it only once the first focus is in place.
        void LateUpdate() override {
            if (target) target->SetActive(false);
        }
    };
    Build(2);
    auto* hider = shell.panels->AddChild("hider")->AddComponent<Hider>();
    StartScene();
    canvas.IsGamepadInterface = true;
    canvas.uiManager.OpenInterface(panel);
    game.scene.input().devices.AddGamepad(1, "XInput", "Xbox Controller");
    Frame();
    ASSERT_EQ(Selected(), items[0]);
    hider->target = items[1];
    Stick({0, -1});
    ASSERT_FALSE(game.log.Entries().empty());
    EXPECT_EQ(game.log.Entries().back().message, "Please make sure your explicit navigation is configured correctly.");
    EXPECT_EQ(game.log.Entries().back().level, LogLevel::Warning);
    EXPECT_EQ(Selected(), items[0]);
}

TEST_F(Nav, TheFirstPushOnlyWakesTheFocus) {
    Build(2);
    StartScene();
    canvas.uiManager.OpenInterface(panel);
    // Without a default from either place, nothing is selected when the stick is pushed.
    game.scene.events().SetFirstSelected(nullptr);
    select->selectedObject = nullptr;  // nothing to refocus
    canvas.IsGamepadInterface = true;
    game.scene.input().devices.AddGamepad(1, "XInput", "Xbox Controller");
    Stick({0, -1});
    ASSERT_NE(Selected(), nullptr);
    EXPECT_EQ(Selected(), items[0]);  // the first element that acted, not its neighbour
}

TEST_F(Nav, PointerEnterSelectsAndLeaveClears) {
    Build(1);
    StartScene();
    canvas.uiManager.OpenInterface(panel);
    Frame();
    Vec2 centre = items[0]->CanvasCenter();
    // Gamepad mode is off here: hovering selects by itself.
    game.scene.input().devices.mouse.position = centre;
    Frame();
    EXPECT_EQ(Selected(), items[0]);
    game.scene.input().devices.mouse.position = {5, 5};
    Frame();
    EXPECT_EQ(Selected(), nullptr);
}

}  // namespace
}  // namespace qm::test
