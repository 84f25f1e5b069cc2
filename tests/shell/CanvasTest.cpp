/*
 * Drives the canvas through the shell fixture and checks the outcome: screen metrics, start-up,
 * picture lookup, pad types, the input family in use, dark transitions and the menu background.
 * Whatever start-up reads, such as resolution, saved prefs and panel pointers, is written into the
 * fixture before StartScene. After that a test changes device state and runs Frame, or starts a
 * transition and advances it with Steps, where one step is 0.02 s and step counts are therefore
 * timings. The fixture's sprites decide which pictures exist, and screens.calls records the calls
 * a transition makes, in order.
 */
#include "ShellFixture.h"

#include <functional>

#include "engine/Animator.h"
#include "game/shell/GameCanvas.h"

namespace qm::test {
namespace {

// [SECTION] Screen metrics and scaling
struct MetricsCase {
    int w, h;
    // size is width over height and ratio is size against 16:9, so 2400x1080 gives 2.2222 / 1.7778
    // = 1.25. ratioY is the same ratio held at 1 for wider screens, and the two inverted values
    // are the reciprocals, here 0.8 and 1.
    float size, ratio, ratioY, inverted, yInverted;
    float match;  // the canvas scaler's match: 0 width, 1 height
};

class Metrics : public ShellFixture, public ::testing::WithParamInterface<MetricsCase> {};

// ScreenRatio and ScreenRatioX are both checked against the same column, since they hold the same
// number. The tolerance of 1e-4 covers the rounded decimals in the table.
TEST_P(Metrics, FollowTheResolution) {
    const auto& c = GetParam();
    // Start-up takes the metrics from this value, so it has to be in place before StartScene.
    canvas.currentResolution = {static_cast<float>(c.w), static_cast<float>(c.h)};
    StartScene();
    auto& gm = game.gm;
    EXPECT_EQ(gm.ScreenWidth, c.w);
    EXPECT_EQ(gm.ScreenHeight, c.h);
    EXPECT_NEAR(gm.ScreenSize, c.size, 1e-4);
    EXPECT_NEAR(gm.ScreenRatio, c.ratio, 1e-4);
    EXPECT_NEAR(gm.ScreenRatioX, c.ratio, 1e-4);
    EXPECT_NEAR(gm.ScreenRatioY, c.ratioY, 1e-4);
    EXPECT_NEAR(gm.ScreenRatioInverted, c.inverted, 1e-4);
    EXPECT_NEAR(gm.ScreenRatioXInverted, c.inverted, 1e-4);
    // The inverted Y ratio is read from the canvas itself, while the other metrics are read from
    // gm.
    EXPECT_NEAR(canvas.ScreenRatioYInverted, c.yInverted, 1e-4);
    EXPECT_EQ(game.scene.root().GetComponent<CanvasScaler>()->matchWidthOrHeight, c.match);
}

// The rows are the reference shape, a wider one and a narrower one. At 1024x768 the ratio is
// 1.3333 / 1.7778 = 0.75 on both axes, and the scaler changes to matching the width (0); the other
// two match the height (1).
INSTANTIATE_TEST_SUITE_P(Screens, Metrics, ::testing::Values(
    MetricsCase{1920, 1080, 1.7777778f, 1, 1, 1, 1, 1},
    MetricsCase{2400, 1080, 2.2222222f, 1.25f, 1, 0.8f, 1, 1},
    MetricsCase{1024, 768, 1.3333333f, 0.75f, 0.75f, 1.3333334f, 1.3333334f, 0}));

// A resized window is a new screen shape: the metrics, the scaler's axis and the canvas all follow
// it, so the canvas always has the window's proportions (nothing is stretched to fit).
TEST_F(ShellFixture, AResizedWindowReshapesTheCanvas) {
    // Starts at 16:9 so that the first resize, to 4:3, has to change the scaler's axis and not
    // just the numbers.
    canvas.currentResolution = {1920, 1080};
    StartScene();
    struct Step {
        Vec2 pixels, canvasSize;
        float match;
    };
    // The matched axis keeps its reference length, 1920 wide or 1080 high, and the other follows
    // the window. For 1024x768 the width is kept and the height is 1920 * 768 / 1024 = 1440; for
    // 1680x1050 the height is kept and the width is 1080 * 1.6 = 1728. The steps build on each
    // other: the zero size comes last because it must leave the shape of the step before it.
    for (const Step& s : {Step{{1024, 768}, {1920, 1440}, 0}, Step{{2560, 1080}, {2560, 1080}, 1}, Step{{1680, 1050}, {1728, 1080}, 1},
                          Step{{0, 0}, {1728, 1080}, 1}}) {  // minimised: the last shape stays
        canvas.ScreenResized(s.pixels);
        Vec2 size = game.scene.canvasSize();
        EXPECT_NEAR(size.x, s.canvasSize.x, 0.01) << s.pixels.x << "x" << s.pixels.y;
        EXPECT_NEAR(size.y, s.canvasSize.y, 0.01) << s.pixels.x << "x" << s.pixels.y;
        EXPECT_EQ(game.scene.root().GetComponent<CanvasScaler>()->matchWidthOrHeight, s.match);
    }
    // Still the numbers of 1680x1050: the zero size must not reach the metrics either, where it
    // would mean a division by zero.
    EXPECT_EQ(game.gm.ScreenWidth, 1680);
    EXPECT_NEAR(game.gm.ScreenSize, 1.6f, 1e-5);
}

TEST_F(ShellFixture, SavedScreenSizeWinsOverTheDisplay) {
    // The saved size has a different shape from the display's, 4:3 against 16:9, so a mix-up of
    // the two sources shows in either number.
    prefs.SetInt("ScreenWidth", 1280);
    prefs.SetInt("ScreenHeight", 960);
    canvas.currentResolution = {1920, 1080};
    StartScene();
    EXPECT_EQ(game.gm.ScreenWidth, 1280);
    EXPECT_EQ(game.gm.ScreenHeight, 960);
}

// [SECTION] Start-up
TEST_F(ShellFixture, StartUpHidesPanelsThenTheFirstFrameOpensTheMainMenu) {
    Node* ui = Panel("UIPanel");
    // Switched on beforehand, so that finding it inactive later shows that start-up did the
    // hiding.
    ui->SetActive(true);
    canvas.UIPanel = ui;
    Node* glyph = shell.panels->AddChild("PadGlyph");
    // The null entry stands for a slot nobody filled; walking the list must skip it.
    canvas.GamepadButtons = {glyph, nullptr};
    StartScene();
    EXPECT_EQ(game.gm.CanvasGame, &canvas);
    EXPECT_FALSE(ui->activeSelf());
    EXPECT_FALSE(glyph->activeSelf());
    EXPECT_TRUE(canvas.GetCursorVisible());  // a desktop's mouse points
    EXPECT_FALSE(canvas.IsGamepadInterface);
    EXPECT_TRUE(canvas.uiManager.CheckIsHighInterface(shell.mainMenu));
    EXPECT_TRUE(shell.mainMenu->activeInHierarchy());
    EXPECT_TRUE(canvas.GetNewInput().Navigate.enabled());
    EXPECT_FALSE(canvas.GetNewInput().MapNavigate.enabled());  // the map screens enable theirs
}

// [SECTION] Sprites
TEST_F(ShellFixture, SpriteLookupPrefersTheLanguageVariantAndRemembersMisses) {
    StartScene();
    game.storage.NodesData.Language = "en_US";
    sprites.Add("Fon_3");
    sprites.Add("Fon_3_en_US");
    sprites.Add("Fon_4");
    EXPECT_EQ(canvas.GetSprite("Fon_3")->name, "Fon_3_en_US");
    EXPECT_EQ(canvas.GetSprite("Fon_4")->name, "Fon_4");
    EXPECT_EQ(canvas.GetSprite("Fon_5"), nullptr);
    sprites.Add("Fon_5");
    // Emptying the loader's record of requests here lets the check below tell a cached miss from a
    // fresh search that failed.
    sprites.asked.clear();
    EXPECT_EQ(canvas.GetSprite("Fon_5"), nullptr);  // the miss is cached
    EXPECT_TRUE(sprites.asked.empty());
    // A change of language finds that language's pictures, not the last one's.
    game.storage.NodesData.Language = "de_DE";
    // There is no Fon_3_de_DE, so the lookup falls back to the plain name. It must not return the
    // en_US picture that the same key gave before.
    EXPECT_EQ(canvas.GetSprite("Fon_3")->name, "Fon_3");

    MapSprites bundle;
    bundle.Add("Fon_6_de_DE");
    // Asked for before the bundle is handed over, so that a miss is on record for OnBundleLoaded
    // to forget.
    EXPECT_EQ(canvas.GetSprite("Fon_6"), nullptr);
    canvas.OnBundleLoaded(&bundle);  // forgets misses only
    EXPECT_EQ(canvas.GetSprite("Fon_6")->name, "Fon_6_de_DE");
    EXPECT_EQ(canvas.GetSprite("Fon_5")->name, "Fon_5");
    game.storage.NodesData.Language = "en_US";
    // Back in the first language the variant has to win again, so an answer found under one
    // language may not stick to the bare name.
    EXPECT_EQ(canvas.GetSprite("Fon_3")->name, "Fon_3_en_US");
}

// The source counts before the language: a plain picture in the built-in set beats the bundle's
// variant, even when that variant matches the current language.
TEST_F(ShellFixture, BuiltInPicturesComeBeforeTheBundle) {
    StartScene();
    game.storage.NodesData.Language = "ru_RU";
    MapSprites bundle;
    bundle.Add("Card_0_ru_RU");
    canvas.OnBundleLoaded(&bundle);
    sprites.Add("Card_0");
    EXPECT_EQ(canvas.GetSprite("Card_0")->name, "Card_0");
}

TEST_F(ShellFixture, MainMenuShowsThePackBackgroundOrASolidColour) {
    sprites.Add("Fon_1");
    StartScene();
    ASSERT_NE(shell.background->sprite, nullptr);
    EXPECT_EQ(shell.background->sprite->name, "Fon_1");
    RecordingRenderer r;
    game.scene.Render(r);
    ASSERT_NE(r.Find("Fon_1"), nullptr);
    // The background must fill the whole 1920x1080 canvas, starting at its corner.
    EXPECT_EQ(r.Find("Fon_1")->canvasBounds, (RectF{0, 0, 1920, 1080}));
    EXPECT_NE(r.Find("Quillmark"), nullptr);
}

// [SECTION] Gamepads
struct PadCase {
    GamepadFamily family;  // as the platform's driver types the pad
    const char* interfaceName;
    const char* product;
    GamepadType type;
};
// GetGamepadType is static and looks only at the pad passed in, so these cases need neither the
// shell fixture nor a scene.
class PadTypes : public ::testing::TestWithParam<PadCase> {};
TEST_P(PadTypes, ClassifyByFamilyThenByName) {
    Gamepad g;
    g.family = GetParam().family;
    g.interfaceName = GetParam().interfaceName;
    g.product = GetParam().product;
    EXPECT_EQ(GameCanvas::GetGamepadType(g), GetParam().type) << g.product;
}
// Nintendo and Other are known families without a type of their own here, so they end as Unknown.
// With an Unknown family the name decides, in any letter case as PLAYSTATION(R)3 shows, and the
// interface helps too: "Controller (Generic)" says nothing by itself, but XInput makes it an Xbox
// pad.
INSTANTIATE_TEST_SUITE_P(Gamepads, PadTypes,
                         ::testing::Values(
                             // The driver's type decides, whatever the name says.
                             PadCase{GamepadFamily::PlayStation, "HID", "PS3 Controller", GamepadType::PlayStation},
                             PadCase{GamepadFamily::PlayStation, "HID", "PS4 Controller", GamepadType::PlayStation},
                             PadCase{GamepadFamily::PlayStation, "HID", "PS5 Controller", GamepadType::PlayStation},
                             PadCase{GamepadFamily::PlayStation, "HID", "Wireless Controller", GamepadType::PlayStation},
                             PadCase{GamepadFamily::Xbox, "XInput", "Xbox 360 Controller", GamepadType::Xbox},
                             PadCase{GamepadFamily::Xbox, "XInput", "Controller (Generic)", GamepadType::Xbox},
                             PadCase{GamepadFamily::Nintendo, "SDL", "Nintendo Switch Pro Controller", GamepadType::Unknown},
                             // An untyped pad (a virtual one, an unknown driver) is known by its name.
                             PadCase{GamepadFamily::Unknown, "SDL", "PS4 Controller", GamepadType::PlayStation},
                             PadCase{GamepadFamily::Unknown, "SDL", "DualSense Wireless Controller", GamepadType::PlayStation},
                             PadCase{GamepadFamily::Unknown, "HID", "Sony DualShock 4", GamepadType::PlayStation},
                             PadCase{GamepadFamily::Unknown, "HID", "PLAYSTATION(R)3 Controller", GamepadType::PlayStation},
                             PadCase{GamepadFamily::Unknown, "SDL", "Xbox Wireless Controller", GamepadType::Xbox},
                             PadCase{GamepadFamily::Unknown, "XInput", "Controller (Generic)", GamepadType::Xbox},
                             PadCase{GamepadFamily::Other, "SDL", "8BitDo SN30 Pro", GamepadType::Unknown},
                             PadCase{GamepadFamily::Unknown, "SDL", "GPS Receiver Pad",
                                     GamepadType::Unknown},  // "PS" alone is no PlayStation
                             PadCase{GamepadFamily::Unknown, "HID", "Generic USB Pad", GamepadType::Unknown}));

// [SECTION] The input family and the system cursor
struct FamilyCase {
    const char* name;
    std::function<void(InputDevices&)> act;  // done in gamepad mode, after the pad was let go
    bool gamepadMode;                        // still in gamepad mode after it
    bool cursor;                             // the system cursor shown after it
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
// messages, where it would otherwise dump the bytes of the struct.
void PrintTo(const FamilyCase& c, std::ostream* os) { *os << c.name; }

// Keeps each visibility the canvas reports, in order, so a test can compare the last one with what
// the canvas believes.
struct CursorRecorder : ShellPlatform {
    std::vector<bool> shown;
    void SetCursorVisible(bool visible) override { shown.push_back(visible); }
};

class InputFamilies : public ShellFixture, public ::testing::WithParamInterface<FamilyCase> {
protected:
    CursorRecorder platform;  // the canvas never calls it after the test body
};

TEST_P(InputFamilies, TheDesktopDevicesAndATouchLeaveGamepadModeAndTheCursorFollowsTheMouse) {
    // Connected before StartScene, so that reports made during start-up are recorded as well.
    canvas.screens.platform = &platform;
    StartScene();
    auto& dev = game.scene.input().devices;
    dev.keyboard.down[static_cast<int>(Key::LeftShift)] = true;  // held since before: no press
    ASSERT_TRUE(canvas.GetCursorVisible()) << "a desktop starts with the mouse's pointer";
    auto& pad = dev.AddGamepad(2, "XInput", "Xbox Controller");
    pad.buttons[static_cast<int>(GamepadButton::South)] = true;
    Frame();
    ASSERT_TRUE(canvas.IsGamepadInterface);
    EXPECT_FALSE(canvas.GetCursorVisible());
    // The pad is let go and a frame passes before the act, which leaves the act as the only new
    // input in the frame that is judged. Shift stays down all the while, so KeyStillHeld needs no
    // act of its own.
    pad.buttons[static_cast<int>(GamepadButton::South)] = false;
    Frame();
    GetParam().act(dev);
    Frame();
    EXPECT_EQ(canvas.IsGamepadInterface, GetParam().gamepadMode);
    EXPECT_EQ(canvas.GetCursorVisible(), GetParam().cursor);
    // Asserted rather than expected, because back() on an empty vector is undefined.
    ASSERT_FALSE(platform.shown.empty());
    EXPECT_EQ(platform.shown.back(), canvas.GetCursorVisible());  // the platform was told
}

// Leaving gamepad mode and showing the cursor are separate results. The mouse and a fresh key
// press do both, while a touch leaves the mode but keeps the cursor hidden, since a finger needs
// no pointer.
INSTANTIATE_TEST_SUITE_P(
    Canvas, InputFamilies,
    ::testing::Values(FamilyCase{"Nothing", [](InputDevices&) {}, true, false},
                      FamilyCase{"KeyStillHeld", [](InputDevices&) {}, true, false},
                      FamilyCase{"MouseMove",
                                 [](InputDevices& d) {
                                     d.mouse.position += Vec2{5, 0};
                                 },
                                 false, true},
                      FamilyCase{"MouseClick", [](InputDevices& d) { d.mouse.buttons[0] = true; }, false, true},
                      FamilyCase{"Wheel",
                                 [](InputDevices& d) {
                                     d.mouse.scroll = {0, 1};
                                 },
                                 false, true},
                      FamilyCase{"KeyPress", [](InputDevices& d) { d.keyboard.down[static_cast<int>(Key::Down)] = true; }, false, true},
                      FamilyCase{"Touch",
                                 [](InputDevices& d) {
                                     d.touchscreen.present = true;
                                     d.touchscreen.touches.push_back({1, {10, 10}});
                                 },
                                 false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellFixture, ATouchHidesTheCursorUntilTheMouseIsUsedAgain) {
    StartScene();
    auto& dev = game.scene.input().devices;
    dev.touchscreen.present = true;
    dev.touchscreen.touches.push_back({1, {10, 10}});
    Frame();
    EXPECT_FALSE(canvas.GetCursorVisible());
    // The finger is lifted before the key goes down, so the cursor stays hidden because of the
    // last pointer used and not because of a touch still going on.
    dev.touchscreen.touches.clear();
    dev.keyboard.down[static_cast<int>(Key::Enter)] = true;  // keys are no pointer
    Frame();
    EXPECT_FALSE(canvas.GetCursorVisible());
    dev.mouse.position += Vec2{0, 3};
    Frame();
    EXPECT_TRUE(canvas.GetCursorVisible());
}

TEST_F(ShellFixture, GamepadInputEntersGamepadModeAndATouchLeavesItInTheSameFrame) {
    Node* pad = shell.panels->AddChild("PadGlyph");
    Node* ps = shell.panels->AddChild("PsGlyph");
    canvas.GamepadButtons = {pad};
    canvas.GamepadPSButtons = {ps};
    StartScene();
    auto& dev = game.scene.input().devices;
    // Present from the start but untouched: having a touchscreen must not keep the pad from taking
    // over further down.
    dev.touchscreen.present = true;
    auto& g = dev.AddGamepad(7, "HID", "DualSense Wireless Controller");
    Frame();
    EXPECT_FALSE(canvas.IsGamepadInterface);  // connected is not used
    dev.mouse.position = {300, 300};
    Frame();
    EXPECT_FALSE(canvas.IsGamepadInterface);
    g.buttons[static_cast<int>(GamepadButton::South)] = true;
    Frame();
    EXPECT_TRUE(canvas.IsGamepadInterface);
    EXPECT_EQ(game.gm.CurrentGamepadType, GamepadType::PlayStation);
    // The two glyph lists exclude each other. With a PlayStation pad only the PS list shows, and
    // outside gamepad mode both are hidden.
    EXPECT_FALSE(pad->activeSelf());
    EXPECT_TRUE(ps->activeSelf());
    g.buttons[static_cast<int>(GamepadButton::South)] = false;
    Frame();
    EXPECT_TRUE(canvas.IsGamepadInterface);
    dev.touchscreen.touches.push_back({1, {10, 10}});
    Frame();
    EXPECT_FALSE(canvas.IsGamepadInterface);
    EXPECT_FALSE(pad->activeSelf());
    EXPECT_FALSE(ps->activeSelf());
    // The touch has to end before the stick moves, so that the stick is the only input in use when
    // gamepad mode returns.
    dev.touchscreen.touches.clear();
    g.leftStick = {0, 0.5f};
    Frame();
    EXPECT_TRUE(canvas.IsGamepadInterface);
    EXPECT_TRUE(ps->activeSelf());
}

// [SECTION] Transitions
TEST_F(ShellFixture, LoadWithDarknessBlocksControlFadesAndLoadsNothingWithSeveralSlots) {
    game.gm.SavesCount = 3;
    // Two entries here, and two zeros expected in Parameters once the transition has passed its
    // middle.
    game.gm.CharacteristicsText.insert(1, {});
    game.gm.CharacteristicsText.insert(2, {});
    StartScene();
    auto* dark = canvas.Darkness->GetComponent<Image>();
    canvas.LoadGameWithDarkness(-1);
    EXPECT_TRUE(game.gm.ControlBlocked);
    EXPECT_TRUE(canvas.Darkness->activeSelf());
    EXPECT_FALSE(canvas.DarknessRandomEventText->activeSelf());
    Steps(1);
    EXPECT_NEAR(dark->color.a, 0.04f, 1e-4);  // the first step already fades
    Steps(23);
    // After 24 steps, 0.48 s, the screen is not yet fully dark, so nothing may be swapped: the
    // player would see it happen.
    EXPECT_TRUE(screens.calls.empty());
    EXPECT_TRUE(shell.mainMenu->activeSelf());
    Steps(1);  // t reaches 0.5: the middle, and the first fade-out step
    EXPECT_EQ(screens.calls, (std::vector<std::string>{"Rules.ShowGameScreen", "UI.SetEvent(1,0)"}));
    EXPECT_FALSE(shell.mainMenu->activeSelf());
    EXPECT_EQ(game.storage.Nodes.Parameters, (std::vector<int>{0, 0}));
    EXPECT_NEAR(dark->color.a, 0.96f, 1e-3);
    // These make 24 fade-out steps in all, leaving the picture nearly clear, and control must stay
    // blocked until the fade is really over. The two steps that follow finish it.
    Steps(23);
    EXPECT_TRUE(game.gm.ControlBlocked);
    Steps(2);
    EXPECT_FALSE(game.gm.ControlBlocked);
    EXPECT_FALSE(canvas.Darkness->activeSelf());
}

TEST_F(ShellFixture, RoadEventTransitionShowsItsTextAndOpensTheGameScreen) {
    Node* ui = Panel("UIPanel");
    canvas.UIPanel = ui;
    StartScene();
    canvas.DarknessRandomRoadEvent();
    // The opposite of the load transition, which keeps this text hidden.
    EXPECT_TRUE(canvas.DarknessRandomEventText->activeSelf());
    Steps(75);
    EXPECT_TRUE(screens.calls.empty());  // 0.02 s steps add up to 1.5 only on the 76th
    Steps(1);
    EXPECT_EQ(screens.calls, (std::vector<std::string>{"UI.SetEvent(1,0)"}));
    EXPECT_TRUE(ui->activeSelf());
    EXPECT_EQ(game.gm.GameState, States::Game);
    EXPECT_TRUE(canvas.uiManager.CheckIsHighInterface(ui));
}

TEST_F(ShellFixture, BeforeEventWaitsItsDelayInTheDarkAndClearsTheFlag) {
    StartScene();
    // Raised by hand, because what is tested is that the transition lowers it at its end.
    game.gm.DarknessBeforeEvent = true;
    canvas.DarknessBeforeEvent(1.0f, 0.5f, BeforeEventStep::NextEventCardsReset);
    // Half of the 1.0 s fade is the way in, so 25 steps of 0.02 s reach full darkness. The event
    // is set right then, before the 0.5 s delay has run.
    Steps(25);
    EXPECT_EQ(screens.calls, (std::vector<std::string>{"UI.SetEvent2(1,1)"}));
    auto* dark = canvas.Darkness->GetComponent<Image>();
    Steps(20);  // still inside the delay
    EXPECT_FLOAT_EQ(dark->color.a, 1);
    // Enough for the rest: 0.1 s of delay and 0.5 s of fade-out take about 30 steps, and the spare
    // ones absorb rounding.
    Steps(40);
    EXPECT_FALSE(game.gm.ControlBlocked);
    EXPECT_FALSE(game.gm.DarknessBeforeEvent);
}

TEST_F(ShellFixture, BeforeEventStepNamesWhatHappensInTheDark) {
    StartScene();
    struct Case {
        BeforeEventStep step;
        const char* call;
    };
    for (Case c : {Case{BeforeEventStep::NextEvent, "UI.SetEvent2(1,0)"}, Case{BeforeEventStep::NextEventCardsReset, "UI.SetEvent2(1,1)"},
                   Case{BeforeEventStep::ResetGame, "UI.SetEvent(0,0)"}}) {  // the restart starts the path anew
        SCOPED_TRACE(c.call);
        // The recorder adds up over the loop, so each case starts from an empty list.
        screens.calls.clear();
        canvas.DarknessBeforeEvent(1.0f, 0, c.step);
        // 60 steps are 1.2 s against a fade of 1.0 s without delay. Each transition has to finish
        // within its pass, or it would run into the next case.
        Steps(60);  // in, middle, out
        EXPECT_EQ(screens.calls, std::vector<std::string>{c.call});
        EXPECT_FALSE(game.gm.ControlBlocked);
    }
}

TEST_F(ShellFixture, NewMapTransitionReopensTheMapPanel) {
    // Counts how often the panel is enabled, which shows a real close and reopen where the final
    // active state alone could not.
    struct Opens : Component {
        int count = 0;
        void OnEnable() override { ++count; }
    };
    game.gm.MapType = MapTypes::MovingPointsMap;
    Node* map = Panel("Map");
    auto* opens = map->AddComponent<Opens>();
    canvas.MapMovingPointsPanel = map;
    StartScene();
    canvas.uiManager.OpenInterface(map);
    // Read after OpenInterface, so that the opening done by the test is not counted as the
    // transition's.
    int before = opens->count;
    canvas.DarknessNewMap();
    // Closing and reopening fall on different steps: after 51 the panel is off, and the 52nd
    // brings it back.
    Steps(51);
    EXPECT_FALSE(map->activeSelf());
    Steps(1);
    EXPECT_TRUE(map->activeSelf());
    EXPECT_EQ(opens->count, before + 1);
}

TEST_F(ShellFixture, SaveIconGetsItsTrigger) {
    Node* icon = shell.panels->AddChild("SaveIcon");
    canvas.SaveGameIcon = icon->AddComponent<Animator>();
    StartScene();
    // The call goes through the storage's own pointer, so the link from storage to the canvas's
    // animator is tested along with the trigger.
    game.storage.SaveIcon->SaveGame();  // as the storage controller calls it
    EXPECT_TRUE(canvas.SaveGameIcon->IsTriggerSet("Save"));
}

TEST_F(ShellFixture, ShuffleIsAPermutationAndKeepsTinyLists) {
    StartScene();
    game.random.Seed(42);
    std::vector<int> v{1, 2, 3, 4, 5, 6};
    canvas.ShuffleList(v);
    // Sorting a copy shows that no element was lost or doubled, and leaves v in its shuffled order
    // for the comparison at the end.
    auto sorted = v;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    std::vector<int> one{9}, none;
    canvas.ShuffleList(one);
    canvas.ShuffleList(none);
    EXPECT_EQ(one, (std::vector<int>{9}));
    // The shuffles above have moved the generator on, so it is seeded anew to begin from the same
    // state as the first one.
    game.random.Seed(42);
    std::vector<int> again{1, 2, 3, 4, 5, 6};
    canvas.ShuffleList(again);
    EXPECT_EQ(again, v);  // the same seed gives the same order
}

// Runs without StartScene: the answer comes from the map type and the panel pointers at the moment
// of the call. Both chapter types share one panel.
TEST_F(ShellFixture, MapPanelFollowsTheMapType) {
    canvas.MapChaptersPanel = Panel("Chapters");
    canvas.MapMovingPointsPanel = Panel("Points");
    for (auto [type, panel] : {std::pair{MapTypes::ChapterMap, canvas.MapChaptersPanel}, std::pair{MapTypes::ChapterMapWithSaves, canvas.MapChaptersPanel},
                               std::pair{MapTypes::MovingPointsMap, canvas.MapMovingPointsPanel}}) {
        game.gm.MapType = type;
        EXPECT_EQ(canvas.GetMapPanel(), panel);
    }
}

}  // namespace
}  // namespace qm::test

namespace qm::test {
namespace {

TEST_F(ShellFixture, ALayeredMenuBackgroundStacksItsLayersUnderTheTitle) {
    // Renders into a fresh recorder and returns the names in drawing order, so the first name lies
    // farthest back. Calls without a name are left out, as they cannot be matched to a picture.
    auto order = [this] {
        RecordingRenderer r;
        game.scene.composeStillParts = false;  // every layer, those an opaque one hides too
        game.scene.Render(r);
        std::vector<std::string> names;
        for (auto& c : r.calls)
            if (!c.name.empty()) names.push_back(c.name);
        return names;
    };
    sprites.Add("Fon_1_1");
    sprites.Add("Fon_1_3");
    StartScene();
    // Back to front; the layer without a picture ("Fon_1_2") is not shown.
    EXPECT_EQ(order(), (std::vector<std::string>{"Fon_1_3", "Fon_1_1", "Quillmark"}));
    // The gap is closed by switching the layer off, not by drawing it empty.
    EXPECT_FALSE(shell.mainMenu->Find("Layer_2")->activeSelf());
}

}  // namespace
}  // namespace qm::test
