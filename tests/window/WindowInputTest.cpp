// The demo in a real window on an X display: a player starts a game and chooses cards with the
// mouse, the keyboard and a gamepad. Mouse and keys are real X events (XTest), so they take the
// whole path through the X server, SDL and the platform's event translation; the gamepad is an
// SDL virtual controller, which reaches the platform as controller events like a plugged-in pad.
//
// Needs an X display: scripts/test.sh runs this under Xvfb. Without one the tests are skipped.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "app/DebugCommands.h"
#include "app/GameSceneSetup.h"
#include "app/PlayCommand.h"
#include "game/endings/FinalPanel.h"
#include "game/events/CardScript.h"
#include "game/events/GameScreenInput.h"
#include "game/events/UIScript.h"
#include "game/maps/MapMovingPointsPanel.h"
#include "game/shell/SettingsScript.h"
#include "platform/SdlPlatform.h"
#include "tests/window/XTestInput.h"

namespace qm::test {
namespace {

class WindowInput : public ::testing::Test {
protected:
    void SetUp() override {
        _x = std::make_unique<XTestInput>();
        if (!_x->problem().empty()) GTEST_SKIP() << _x->problem();
        setenv("SDL_VIDEODRIVER", "x11", 1);

        PlatformOptions po;
        po.windowed = true;
        po.windowSize = {1280, 720};
        po.title = "Quillmark window input test";
        std::string err;
        _platform = SdlPlatform::Create(po, err);
        ASSERT_NE(_platform, nullptr) << err;

        app::GameSceneOptions o;
        o.pack = std::string(QM_SOURCE_DIR) + "/games/demo";
        o.seed = 1;
        o.lang = "en_US";
        app::GameSceneServices s;
        s.textMeasure = &_platform->textMeasure();
        s.images = &_platform->images();
        s.audio = &_platform->audio();
        s.platform = _platform.get();
        s.screenSize = _platform->outputSize();
        s.displayResolution = _platform->displayResolution();
        _game = app::BuildGameScene(o, s);
        ASSERT_NE(_game, nullptr);
        _platform->SetLogicalSize(_game->scene().canvasSize());
        Run(0.5);
    }

    void TearDown() override {
        if (_controller) SDL_GameControllerClose(_controller);
        if (_pad) SDL_JoystickClose(_pad);
        if (_padIndex >= 0) SDL_JoystickDetachVirtual(_padIndex);
        _game.reset();
        _platform.reset();
        _x.reset();
    }

    // Lets `seconds` of real frames pass, X events and all.
    void Run(double seconds) {
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) {
            _x->Flush();
            SDL_Delay(2);  // the X server delivers what XTest sent
            ASSERT_TRUE(_platform->PumpEvents(_game->scene()));
            // As the program's loop does: the scene follows a new window size (full screen).
            if (app::FollowWindowSize(*_platform, _game->canvas())) ++_resizesFollowed;
            _game->scene().Tick(1.0 / 60);
            _game->scene().Render(_platform->renderer());
            _platform->Present();
        }
    }

    // Screen pixel of a canvas point: the window draws the canvas scaled to fit, centred.
    void MoveTo(Vec2 canvasPoint) {
        SDL_Window* window = SDL_GetWindowFromID(1);
        ASSERT_NE(window, nullptr);
        int wx = 0, wy = 0, ww = 0, wh = 0;
        SDL_GetWindowPosition(window, &wx, &wy);
        SDL_GetWindowSize(window, &ww, &wh);
        Vec2 canvas = _game->scene().canvasSize();
        float scale = std::min(ww / canvas.x, wh / canvas.y);
        float ox = (ww - canvas.x * scale) / 2, oy = (wh - canvas.y * scale) / 2;
        _x->MoveTo(wx + static_cast<int>(ox + canvasPoint.x * scale), wy + static_cast<int>(oy + canvasPoint.y * scale));
        Run(0.1);
    }
    void ParkPointerOutside() {
        SDL_Window* window = SDL_GetWindowFromID(1);
        ASSERT_NE(window, nullptr);
        int wx = 0, wy = 0, ww = 0, wh = 0;
        SDL_GetWindowPosition(window, &wx, &wy);
        SDL_GetWindowSize(window, &ww, &wh);
        _x->MoveTo(wx > 20 ? wx - 20 : wx + ww + 20, wy > 20 ? wy - 20 : wy + wh + 20);
        Run(0.2);
    }
    void Click(Node* n) {
        ASSERT_NE(n, nullptr);
        ASSERT_TRUE(n->activeInHierarchy()) << n->name << " is hidden";
        MoveTo(n->CanvasCenter());
        _x->Button(1, true);
        Run(0.05);
        _x->Button(1, false);
        Run(0.05);
    }
    // Press and release with no frame between them, as `xdotool click` or a touchpad tap does.
    void QuickClick(Node* n) {
        ASSERT_NE(n, nullptr);
        MoveTo(n->CanvasCenter());
        _x->Button(1, true);
        _x->Button(1, false);
        Run(0.1);
    }
    void Key(const char* key) {
        _x->Key(key, true);
        Run(0.05);
        _x->Key(key, false);
        Run(0.05);
    }
    // A pad with no vendor is typed virtual; a vendor and product make SDL type it as that pad.
    void PlugGamepad(Uint16 vendor = 0, Uint16 product = 0, const char* name = "Virtual test pad") {
        SDL_VirtualJoystickDesc desc{};
        desc.vendor_id = vendor;
        desc.product_id = product;
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.nhats = 1;  // a known pad's mapping may put the d-pad on a hat
        desc.name = name;
        _padIndex = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(_padIndex, 0) << SDL_GetError();
        _pad = SDL_JoystickOpen(_padIndex);
        ASSERT_NE(_pad, nullptr) << SDL_GetError();
        _controller = SDL_GameControllerOpen(_padIndex);
        ASSERT_NE(_controller, nullptr) << SDL_GetError();
        Run(0.2);
    }
    // Presses a controller button through the pad's own mapping: SDL maps a pad it knows by its
    // vendor (an Xbox pad's buttons in XInput order, its d-pad on a hat), an unknown virtual one
    // button for button.
    void SetPadButton(SDL_GameControllerButton button, bool down) {
        SDL_GameControllerButtonBind bind = SDL_GameControllerGetBindForButton(_controller, button);
        if (bind.bindType == SDL_CONTROLLER_BINDTYPE_HAT)
            SDL_JoystickSetVirtualHat(_pad, bind.value.hat.hat, static_cast<Uint8>(down ? bind.value.hat.hat_mask : SDL_HAT_CENTERED));
        else if (bind.bindType == SDL_CONTROLLER_BINDTYPE_BUTTON)
            SDL_JoystickSetVirtualButton(_pad, bind.value.button, down ? SDL_PRESSED : SDL_RELEASED);
        else
            ADD_FAILURE() << "the pad has no binding for controller button " << button;
    }
    void PadButton(SDL_GameControllerButton button) {
        SetPadButton(button, true);
        Run(0.1);
        SetPadButton(button, false);
        Run(0.1);
    }

    Node* Shown(const std::string& name) { return _game->scene().root().FindShown(name); }
    // The picture of the prompt a player sees beside a control ("Prompt_Key_Space", ...), or ""
    // when no prompt shows there. At most one family's picture may show at a time.
    std::string PromptOf(Node* control) {
        Node* prompt = control ? control->Find("Prompt") : nullptr;
        if (!prompt || !prompt->activeInHierarchy()) return "";
        if (auto* group = prompt->GetComponent<CanvasGroup>(); group && group->alpha <= 0) return "";
        std::string shown;
        for (const auto& glyph : prompt->children()) {
            auto* img = glyph->GetComponent<Image>();
            if (!glyph->activeInHierarchy() || !img || !img->sprite) continue;
            EXPECT_EQ(shown, "") << "two prompts at once beside " << control->name;
            shown = img->sprite->name;
        }
        return shown;
    }
    struct Prompts {
        const char* submit;  // the focused menu button and the next button
        const char* cancel;  // the menu button
        const char* book;
    };
    // From the main menu to a chosen card of the first event with one family of input alone,
    // checking the prompts on the way: `wake` and `down` move the focus, `submit` presses.
    void PlayOpening(const std::function<void()>& wake, const std::function<void()>& right, const std::function<void()>& submit,
                     const Prompts& expected) {
        // The X server starts with its pointer mid-screen, over a menu button; a player who never
        // touches the mouse has it anywhere but there.
        ParkPointerOutside();
        Node* play = Shown("PlayButton");
        ASSERT_NE(play, nullptr);
        EXPECT_EQ(PromptOf(play), "") << "no prompt before the first key or button";
        wake();
        EXPECT_EQ(PromptOf(play), expected.submit);
        EXPECT_EQ(PromptOf(Shown("SettingsButton")), "") << "only the focused button shows its prompt";
        submit();
        Run(3.0);
        ASSERT_EQ(gm().CurrentEventNum, 1);
        EXPECT_EQ(PromptOf(_game->hud.input->MenuBtn), expected.cancel);
        EXPECT_EQ(PromptOf(ui().BookBtn), expected.book);
        right();
        ASSERT_NE(Hovered(), nullptr);
        submit();
        ASSERT_TRUE(WaitForNext(2.0)) << "the card shows its result";
        EXPECT_EQ(PromptOf(ui().NextEventBtn), expected.submit);
    }
    UIScript& ui() { return *_game->gameScreen.ui; }
    GameManager& gm() { return _game->game->gm; }
    CardScript* Hovered() {
        for (CardScript* c : _game->gameScreen.cards)
            if (c->node().activeSelf() && c->CardHovered()) return c;
        return nullptr;
    }
    // Waits (up to `seconds`) until the next button is there, i.e. a chosen card shows its result.
    bool WaitForNext(double seconds) {
        for (double t = 0; t < seconds; t += 0.1) {
            if (ui().NextEventBtn && ui().NextEventBtn->activeInHierarchy()) return true;
            Run(0.1);
        }
        return false;
    }

    std::unique_ptr<XTestInput> _x;
    std::unique_ptr<SdlPlatform> _platform;
    int _resizesFollowed = 0;  // window sizes the scene has followed
    std::unique_ptr<app::GameScene> _game;
    SDL_Joystick* _pad = nullptr;
    SDL_GameController* _controller = nullptr;
    int _padIndex = -1;
};

TEST_F(WindowInput, CardsAreChosenWithTheMouseTheKeyboardAndAGamepad) {
    // Mouse: the main menu's Play, then a card of the first event.
    Click(Shown("PlayButton"));
    Run(3.0);
    ASSERT_EQ(gm().CurrentEventNum, 1);
    ASSERT_EQ(gm().AswersCount, 2);
    Click(Shown("CardButton1"));
    EXPECT_EQ(ui().PressedCardNum, 1);
    ASSERT_TRUE(WaitForNext(2.0)) << "the card shows its result";
    Click(ui().NextEventBtn);
    Run(2.0);
    ASSERT_EQ(gm().AswersCount, 1);

    // Keyboard: a lone card is taken by a sideways key at once; Enter goes on.
    Key("Right");
    ASSERT_TRUE(WaitForNext(2.0));
    EXPECT_EQ(ui().PressedCardNum, 1);
    Key("Return");
    Run(1.0);
    // The result leads to an info text; Enter turns its pages, each once its fade is over, and
    // then goes back to the story.
    FinalPanel* info = _game->endings.finalPanel;
    ASSERT_TRUE(info->shown());
    for (int page = 0; page < 10 && info->shown(); ++page) {
        Run(2.2);
        Key("Return");
    }
    Run(1.5);
    ASSERT_FALSE(info->shown());
    ASSERT_EQ(gm().CurrentEventNum, 2);
    ASSERT_EQ(gm().AswersCount, 2);

    // Gamepad: the pad takes over, the d-pad moves between the cards, A chooses.
    PlugGamepad();
    PadButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    CardScript* first = Hovered();
    ASSERT_NE(first, nullptr);
    PadButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    CardScript* second = Hovered();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->CardNum, 2);
    PadButton(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(WaitForNext(2.0));
    EXPECT_EQ(ui().PressedCardNum, 2);
}

TEST_F(WindowInput, APlayStationPadReachesTheGameAsOne) {
    PlugGamepad(0x054C, 0x09CC, "PS4 Controller");  // Sony's DualShock 4
    ASSERT_EQ(SDL_GameControllerTypeForIndex(_padIndex), SDL_CONTROLLER_TYPE_PS4);
    PadButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(gm().CurrentGamepadType, GamepadType::PlayStation);
}

TEST_F(WindowInput, TheKeyboardAlonePlaysTheOpeningWithKeyPrompts) {
    PlayOpening([&] { Key("Down"); }, [&] { Key("Right"); }, [&] { Key("Return"); },
                {"Prompt_Key_Space", "Prompt_Key_Escape", "Prompt_Key_Q"});
}

TEST_F(WindowInput, AnXboxPadAlonePlaysTheOpeningWithItsPrompts) {
    PlugGamepad(0x045E, 0x02EA, "Xbox One Controller");  // Microsoft's Xbox One pad
    ASSERT_EQ(SDL_GameControllerTypeForIndex(_padIndex), SDL_CONTROLLER_TYPE_XBOXONE);
    PlayOpening([&] { PadButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN); }, [&] { PadButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT); },
                [&] { PadButton(SDL_CONTROLLER_BUTTON_A); }, {"Prompt_Xbox_South", "Prompt_Xbox_Start", "Prompt_Xbox_West"});
    EXPECT_EQ(gm().CurrentGamepadType, GamepadType::Xbox);
}

TEST_F(WindowInput, APlayStationPadAlonePlaysTheOpeningWithItsPrompts) {
    PlugGamepad(0x054C, 0x0CE6, "PS5 Controller");  // Sony's DualSense
    ASSERT_EQ(SDL_GameControllerTypeForIndex(_padIndex), SDL_CONTROLLER_TYPE_PS5);
    PlayOpening([&] { PadButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN); }, [&] { PadButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT); },
                [&] { PadButton(SDL_CONTROLLER_BUTTON_A); },
                {"Prompt_PlayStation_South", "Prompt_PlayStation_Start", "Prompt_PlayStation_West"});
    EXPECT_EQ(gm().CurrentGamepadType, GamepadType::PlayStation);
}

TEST_F(WindowInput, TheSystemCursorShowsForTheMouseAndHidesForAPad) {
    Node* play = Shown("PlayButton");
    MoveTo({600, 500});
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    PlugGamepad();
    PadButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    EXPECT_EQ(PromptOf(play), "Prompt_Gamepad_South");  // a pad SDL cannot type: the neutral set
    MoveTo({700, 500});  // the player put the pad down
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    EXPECT_EQ(PromptOf(play), "");  // the mouse needs no prompt
    Key("Down");
    PadButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    Key("Down");
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

TEST_F(WindowInput, AClickFasterThanAFrameStillPresses) {
    QuickClick(Shown("PlayButton"));
    Run(3.0);
    EXPECT_EQ(gm().CurrentEventNum, 1);
}

// Resizing the window to 4:3 gives the canvas the window's shape (the width kept, more height), the
// background covers it cropped rather than stretched, and the mouse still lands on what it points
// at under the new logical size.
TEST_F(WindowInput, AResizedWindowReshapesTheCanvasAndClicksStillLand) {
    SDL_Window* window = SDL_GetWindowFromID(1);
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, 1024, 768);
    const int before = _resizesFollowed;
    for (int i = 0; i < 60 && _resizesFollowed == before; ++i) Run(1.0 / 60);
    ASSERT_GT(_resizesFollowed, before) << "the window reported no new size";
    Vec2 canvas = _game->scene().canvasSize();
    EXPECT_NEAR(canvas.x, 1920, 0.5);
    EXPECT_NEAR(canvas.y, 1440, 0.5);

    Click(Shown("PlayButton"));
    Run(3.0);
    ASSERT_EQ(gm().CurrentEventNum, 1);
    Image* background = ui().Background;
    ASSERT_NE(background->sprite, nullptr);
    RectF shown = background->SourceRect();  // a 16:9 picture on a 4:3 screen: its middle three quarters
    EXPECT_NEAR(shown.w, 0.75f, 1e-3);
    EXPECT_NEAR(shown.h, 1.f, 1e-6);
    Click(Shown("CardButton1"));
    EXPECT_EQ(ui().PressedCardNum, 1);
}

// The pause menu by Escape, a save into a slot, the settings' language row with the arrow keys, and
// the full-screen switch taking the window to full screen and back.
TEST_F(WindowInput, ThePauseMenuSavesAndTheSettingsChangeLanguageAndFullScreen) {
    Click(Shown("PlayButton"));
    Run(3.0);
    Key("Escape");
    ASSERT_TRUE(_game->canvas().MenuPanel->activeSelf());
    EXPECT_EQ(gm().GameState, States::Menu);
    Click(Shown("SaveButton"));
    Click(Shown("Slot1"));
    EXPECT_TRUE(_game->game->storage.SaveExists(SaveKind::Game, 1));
    EXPECT_FALSE(_game->canvas().SaveGamePanel->activeSelf());

    Click(Shown("SettingsButton"));
    ASSERT_TRUE(_game->canvas().SettingsPanel->activeSelf());
    Key("Down");  // shows the focus on the confirm button
    Key("Down");  // down to the top of the tab: the language row
    ASSERT_EQ(_game->scene().events().currentSelectedGameObject(), Shown("FlagBG"));
    Key("Right");
    EXPECT_EQ(_game->game->storage.NodesData.Language, "de_DE");

    Click(Shown("Tab2"));
    ASSERT_FALSE(_platform->IsFullScreen());
    Click(Shown("FullScreenToggle"));
    Run(1.0);
    EXPECT_TRUE(_platform->IsFullScreen());
    EXPECT_TRUE(gm().FullScreen);
    // Without a window manager (Xvfb) the X window keeps its old place while SDL reports full
    // screen, so a pointer aimed from SDL's geometry misses: the way back is the switch itself.
    _game->settings->FullScreenToggle->SetIsOn(false);
    Run(1.0);
    EXPECT_FALSE(_platform->IsFullScreen());
    EXPECT_FALSE(gm().FullScreen);
}

// The travel map in a real window: from the first hand-over a mouse click on the Reed Ferry walks
// the hero there, then a pad's left stick steers the cursor onto another shown point, A goes there
// and the title button (Y) enters it, which starts its path on the game screen.
TEST_F(WindowInput, TheTravelMapWalksByAMouseClickAndByAPadCursor) {
    Click(Shown("PlayButton"));
    Run(3.0);
    ASSERT_EQ(app::RunDebugCommand(*_game, "goto-event", {"6"}), "");
    ASSERT_EQ(app::RunDebugCommand(*_game, "road-event-chance", {"0"}), "");
    Run(2.0);
    Click(Shown("CardButton1"));
    Run(3.0);
    maps::MapMovingPointsPanel* map = _game->travel.screen;
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(map->node().activeInHierarchy()) << "the first hand-over opens the travel map";
    Click(Shown("CloseButton"));  // the new roads' pop-up
    Run(0.5);
    auto& nodes = _game->game->storage.Nodes;

    Click(Shown("Point_2"));
    for (int i = 0; i < 20 && (map->Walking() || nodes.LastPath != 2); ++i) Run(0.5);
    EXPECT_EQ(nodes.LastPath, 2) << "a click on the ferry walks the hero there";
    EXPECT_FALSE(map->Walking());

    PlugGamepad(0x045E, 0x02EA, "Xbox One Controller");
    PadButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN);  // wakes gamepad mode and its cursor
    // Another point the marsh shows now (the ferry is where the hero stands).
    int targetNum = 0;
    for (int num : map->ShownPoints())
        if (num != 2 && !targetNum) targetNum = num;
    ASSERT_GT(targetNum, 0) << "the marsh shows a second point";
    Node* target = Shown("Point_" + std::to_string(targetNum));
    ASSERT_NE(target, nullptr);
    ASSERT_NE(map->GamepadCursor, nullptr);
    ASSERT_TRUE(map->GamepadCursor->activeInHierarchy()) << "the cursor shows in gamepad mode";
    const int axisX = SDL_GameControllerGetBindForAxis(_controller, SDL_CONTROLLER_AXIS_LEFTX).value.axis;
    const int axisY = SDL_GameControllerGetBindForAxis(_controller, SDL_CONTROLLER_AXIS_LEFTY).value.axis;
    bool there = false;
    for (int i = 0; i < 600 && !there; ++i) {
        const qm::Vec2 d = target->CanvasCenter() - map->GamepadCursor->CanvasCenter();
        there = std::abs(d.x) < 24 && std::abs(d.y) < 24;
        auto push = [](float v) { return static_cast<Sint16>(std::abs(v) < 24 ? 0 : (v > 0 ? 9000 : -9000)); };
        SDL_JoystickSetVirtualAxis(_pad, axisX, there ? 0 : push(d.x));
        SDL_JoystickSetVirtualAxis(_pad, axisY, there ? 0 : push(d.y));  // SDL's y grows downwards, as the canvas's
        Run(1.0 / 60);
    }
    SDL_JoystickSetVirtualAxis(_pad, axisX, 0);
    SDL_JoystickSetVirtualAxis(_pad, axisY, 0);
    Run(0.2);
    ASSERT_TRUE(there) << "the left stick brings the cursor onto the mill";
    PadButton(SDL_CONTROLLER_BUTTON_A);
    for (int i = 0; i < 20 && (map->Walking() || nodes.LastPath != targetNum); ++i) Run(0.5);
    EXPECT_EQ(nodes.LastPath, targetNum) << "A walks to the point under the cursor";
    PadButton(SDL_CONTROLLER_BUTTON_Y);
    Run(3.0);
    EXPECT_TRUE(ui().node().activeInHierarchy()) << "the title button enters the point: its path begins";
}

TEST_F(WindowInput, TheBookOpensByAClickAndTurnsAPageWithThePadsShoulder) {
    Click(Shown("PlayButton"));
    Run(3.0);
    // Ten items: more than a page of the book.
    ASSERT_EQ(app::RunDebugCommand(*_game, "effects", {"2;1$2;2$2;3$2;4$2;5$2;6$2;7$2;8$2;9$2;10"}), "");
    Run(1.0);
    BookPanel* book = _game->book.book;
    ASSERT_NE(book, nullptr);
    Click(Shown("BookBtn"));
    Run(0.5);
    ASSERT_TRUE(book->shown()) << "a click on the book button opens the book";
    EXPECT_EQ(book->selectedTab(), static_cast<int>(BookTabs::Items)) << "at the item added last";
    EXPECT_EQ(book->currentPage(), 2);
    Click(Shown("PreviousPageButton"));
    Run(0.3);
    EXPECT_EQ(book->currentPage(), 1);
    PlugGamepad(0x045E, 0x02EA, "Xbox One Controller");
    PadButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    Run(0.3);
    EXPECT_EQ(book->currentPage(), 2) << "RB turns the page";
    PadButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    Run(0.3);
    EXPECT_EQ(book->currentPage(), 1) << "LB turns it back, and opens no map";
    PadButton(SDL_CONTROLLER_BUTTON_B);
    Run(0.5);
    EXPECT_FALSE(book->shown()) << "B closes the book";
    EXPECT_TRUE(ui().node().activeInHierarchy());
}

}  // namespace
}  // namespace qm::test
