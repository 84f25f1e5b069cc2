#include "game/maps/TravelMapCamera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/ShellScene.h"

namespace qm::maps {
namespace {

constexpr float kEps = 1e-4f;

// A shell scene with the camera on a stand-in for the travel map screen: one map at the origin
// with a range of +-4 x +-3 and zooms 3 / 4.5 / 6, and a second one beside it at x = 30.
struct CameraScene {
    Game game;
    ShellScene shell = BuildShellScene(game, {});
    GameCanvas& canvas = *shell.canvas;
    TravelMap map;
    Node* screen = nullptr;
    Node* mapRoot = nullptr;
    TravelMapCamera* cam = nullptr;
    bool walking = false;
    qm::Vec2 hero;

    CameraScene() {
        TravelMapRegion first;
        first.MapRange = {-4, -3, 4, 3};
        first.MapZoom = {3, 4.5f, 6};
        first.MapHeroSpeed = 2.5f;
        TravelMapRegion second = first;
        second.Position = {30, 0, 0};
        map.Maps = {first, second};
        screen = shell.panels->AddChild("MapMovingPointsPanel");
        mapRoot = game.scene.root().AddChild("Map");
        mapRoot->worldRoot = true;
        cam = screen->AddComponent<TravelMapCamera>(game);
        cam->travelMap = &map;
        cam->IsWalking = [this] { return walking; };
        cam->HeroPosition = [this] { return hero; };
        cam->CreateGamepadCursor(*mapRoot, nullptr);
    }

    // Starts the scene on a screen of `resolution` pixels and opens the view on map `mapNum`.
    void Open(qm::Vec2 resolution = {1920, 1080}, int mapNum = 0) {
        canvas.currentResolution = resolution;
        game.scene.screenSize = resolution;
        game.scene.Start();
        Frame();
        // The map screen replaces the main menu the shell opens with.
        canvas.uiManager.CloseInterface(shell.mainMenu);
        auto& c = *canvas.controls;
        for (InputAction* a : {&c.ScrollWheel, &c.RightClick, &c.MapCursorNavigate, &c.MapNavigate}) a->Enable();
        game.gm.GameState = States::Map;
        game.storage.Nodes.CurrentMapNum = mapNum;
        cam->OpenView();
    }
    void Frame(double dt = 1.0 / 60) { game.scene.Tick(dt); }
    Camera& camera() { return *game.scene.mainCamera; }
    InputDevices& devices() { return game.scene.input().devices; }
    Gamepad& Pad() {
        if (!devices().CurrentGamepad()) devices().AddGamepad(1, "XInput", "Xbox One Controller").family = GamepadFamily::Xbox;
        return *devices().CurrentGamepad();
    }
    void SetViewSize(float size) {
        camera().orthographicSize = size;
        cam->SetMapMinMaxPos();
    }
    void Touches(std::vector<qm::Vec2> at) {
        auto& screenDevice = devices().touchscreen;
        screenDevice.present = true;
        screenDevice.touches.clear();
        for (std::size_t i = 0; i < at.size(); ++i) screenDevice.touches.push_back({static_cast<int>(i), at[i]});
    }
};

struct CameraTest : ::testing::Test, CameraScene {};

TEST_F(CameraTest, OpeningMeasuresTheViewAndSetsTheBoundsAtTheOpeningZoom) {
    Open();
    EXPECT_FLOAT_EQ(camera().orthographicSize, 4.5f);
    // Half of a 16:9 view 9 units high.
    EXPECT_NEAR(cam->CameraDistanceDefaultX(), 8, kEps);
    EXPECT_NEAR(cam->CameraDistanceDefaultY(), 4.5f, kEps);
    EXPECT_NEAR(cam->MapMinPosX(), -4, kEps);
    EXPECT_NEAR(cam->MapMaxPosX(), 4, kEps);
    EXPECT_NEAR(cam->MapMinPosY(), -3, kEps);
    EXPECT_NEAR(cam->MapMaxPosY(), 3, kEps);
}

TEST_F(CameraTest, ZoomingInWidensTheBoundsByWhatTheViewLosesAndTheyStayWithinFifty) {
    struct Case {
        float size, minX, maxX, minY, maxY;
    } cases[] = {
        {4.5f, -4, 4, -3, 3},
        {3, -4 - 8.f / 3, 4 + 8.f / 3, -4.5f, 4.5f},  // the view is 8/3 narrower on each side
        {6, -4 + 8.f / 3, 4 - 8.f / 3, -1.5f, 1.5f},
        {9, 0, 0, 0, 0},  // a view wider than the range: min and max meet at the map
    };
    Open();
    for (const Case& c : cases) {
        SetViewSize(c.size);
        EXPECT_NEAR(cam->MapMinPosX(), c.minX, kEps) << c.size;
        EXPECT_NEAR(cam->MapMaxPosX(), c.maxX, kEps) << c.size;
        EXPECT_NEAR(cam->MapMinPosY(), c.minY, kEps) << c.size;
        EXPECT_NEAR(cam->MapMaxPosY(), c.maxY, kEps) << c.size;
    }
    map.Maps[0].MapRange = {-80, -3, 70, 3};
    cam->OpenView();
    EXPECT_NEAR(cam->MapMinPosX(), -50, kEps);
    EXPECT_NEAR(cam->MapMaxPosX(), 50, kEps);
}

// The range is authored for 16:9, where it stops the view at the map's edges (x = +-12 around the
// map). On every other shape, and at every zoom, the view stops at the same edges.
TEST_F(CameraTest, XBoundsFollowTheScreenShapeAndAMapAwayFromTheOriginKeepsItsRange) {
    struct Case {
        qm::Vec2 resolution;
        int mapNum;
        float size;
        float minX, maxX;
    } cases[] = {
        {{1920, 1080}, 0, 4.5f, -4, 4},
        {{2560, 1080}, 0, 4.5f, -4.f / 3, 4.f / 3},       // 21:9: the view is 8/3 wider on each side
        {{1440, 1080}, 0, 4.5f, -6, 6},                   // 4:3: 2 narrower
        {{2560, 1080}, 0, 3, -4 - 8.f / 9, 4 + 8.f / 9},  // zoomed in on 21:9: 64/9 half wide
        {{1920, 1080}, 1, 4.5f, 26, 34},
        {{2560, 1080}, 1, 4.5f, 30 - 4.f / 3, 30 + 4.f / 3},
        {{3840, 1080}, 0, 4.5f, 0, 0},  // 32:9 shows more than the whole map: it stays centred
    };
    for (const Case& c : cases) {
        CameraScene t;
        t.Open(c.resolution, c.mapNum);
        t.SetViewSize(c.size);
        const std::string shape = std::to_string(static_cast<int>(c.resolution.x)) + " map " + std::to_string(c.mapNum);
        EXPECT_NEAR(t.cam->MapMinPosX(), c.minX, kEps) << shape;
        EXPECT_NEAR(t.cam->MapMaxPosX(), c.maxX, kEps) << shape;
        const float halfWidth = c.size * t.game.scene.canvasSize().x / t.game.scene.canvasSize().y;
        if (c.maxX > c.minX) {
            EXPECT_NEAR(t.cam->MapMaxPosX() + halfWidth, 30.f * c.mapNum + 12, kEps) << shape;
            EXPECT_NEAR(t.cam->MapMinPosX() - halfWidth, 30.f * c.mapNum - 12, kEps) << shape;
        }
        // y never depends on the shape
        EXPECT_NEAR(t.cam->MapMaxPosY(), 3 + 4.5f - c.size, kEps) << shape;
        t.cam->CenterOnHero({100, -100});
        EXPECT_NEAR(t.camera().position.x, c.maxX, kEps);
        EXPECT_NEAR(t.camera().position.y, t.cam->MapMinPosY(), kEps);
    }
}

TEST_F(CameraTest, AChosenPointOutsideTheViewIsBroughtInsideItsMargin) {
    struct Case {
        qm::Vec2 point;
        qm::Vec2 camera;  // from (0, 0) at view size 4.5: half the view is 8 x 4.5
    } cases[] = {
        {{2, 1}, {0, 0}},                     // well inside: the camera stays
        {{9, 0}, {9 - 8 * 0.7f, 0}},          // right of the view: 15% of it inside the right edge
        {{-13, -5}, {-4, -5 + 4.5f * 0.7f}},  // x would pass the bound, which holds
        {{0, 20}, {0, 3}},
    };
    Open();
    for (const Case& c : cases) {
        camera().position = {0, 0};
        cam->KeepInView(c.point);
        EXPECT_NEAR(camera().position.x, c.camera.x, kEps) << c.point.x << "," << c.point.y;
        EXPECT_NEAR(camera().position.y, c.camera.y, kEps) << c.point.x << "," << c.point.y;
    }
}

TEST_F(CameraTest, PinchingChangesTheViewSizeByAHundredthOfThePixelsWithinTheZoomRange) {
    struct Case {
        float spreadBy;  // how much farther apart the fingers end, pixels
        float size;
    } cases[] = {{100, 3.5f}, {-100, 5.5f}, {300, 3}, {-300, 6}};
    Open();
    for (const Case& c : cases) {
        SetViewSize(4.5f);
        Touches({{800, 540}, {1100, 540}});
        Frame();  // the touches go down: nothing has moved yet
        EXPECT_FLOAT_EQ(camera().orthographicSize, 4.5f);
        Touches({{800 - c.spreadBy / 2, 540}, {1100 + c.spreadBy / 2, 540}});
        Frame();
        EXPECT_NEAR(camera().orthographicSize, c.size, kEps) << c.spreadBy;
        Touches({});
        Frame();
    }
}

TEST_F(CameraTest, ADragMovesTheMapWithTheFingerScaledByTheViewSize) {
    struct Case {
        float size;
        qm::Vec2 move;    // pixels the finger or pen moves
        qm::Vec2 camera;  // where the camera goes from (0, 0)
        bool pen;
    } cases[] = {
        {4.5f, {-1, 0}, {0.007f, 0}, false},
        {9, {-1, 0}, {0.014f, 0}, false},
        {4.5f, {0, 1}, {0, 0.007f}, false},  // the finger goes down the screen, the view up
        {4.5f, {10, 0}, {-0.07f, 0}, true},
    };
    map.Maps[0].MapZoom = {3, 4.5f, 9};
    map.Maps[0].MapRange = {-20, -10, 20, 10};
    Open();
    for (const Case& c : cases) {
        SetViewSize(c.size);
        camera().position = {0, 0};
        const qm::Vec2 start{960, 540};
        if (c.pen) {
            devices().pen = {start, true, true};
        } else {
            Touches({start});
        }
        Frame();
        EXPECT_TRUE(cam->Dragging());
        if (c.pen)
            devices().pen.position = start + c.move;
        else
            Touches({start + c.move});
        Frame();
        EXPECT_NEAR(camera().position.x, c.camera.x, 1e-5f) << c.size;
        EXPECT_NEAR(camera().position.y, c.camera.y, 1e-5f) << c.size;
        devices().pen.tip = false;
        Touches({});
        Frame();
        EXPECT_FALSE(cam->Dragging());
    }
}

TEST_F(CameraTest, NoDragOrZoomWhileTheHeroWalks) {
    Open();
    walking = true;
    Touches({{960, 540}});
    Frame();
    Touches({{900, 540}});
    Frame();
    Touches({{900, 540}, {1200, 540}});
    Frame();
    Touches({{800, 540}, {1300, 540}});
    Frame();
    EXPECT_FALSE(cam->Dragging());
    EXPECT_EQ(camera().position, (qm::Vec2{0, 0}));
    EXPECT_FLOAT_EQ(camera().orthographicSize, 4.5f);
}

TEST_F(CameraTest, TriggersZoomPerFrameAndTheWheelOverridesThem) {
    struct Case {
        bool lt, rt;
        float wheel;
        float size;  // after one frame from 4.5
    } cases[] = {
        {true, false, 0, 4.65f},  // the left trigger zooms out
        {false, true, 0, 4.35f},  // the right trigger zooms in
        {true, true, 0, 4.65f},   // both: the left one is tested first
        {true, true, 1, 4.0f},    // a wheel notch up zooms in by 0.5 whatever the triggers do
        {false, false, -1, 5.0f},
    };
    Open();
    for (const Case& c : cases) {
        SetViewSize(4.5f);
        Gamepad& pad = Pad();
        pad.buttons[static_cast<int>(GamepadButton::LeftTrigger)] = c.lt;
        pad.buttons[static_cast<int>(GamepadButton::RightTrigger)] = c.rt;
        // A wheel turned in gamepad mode, as a script plays it (a real one leaves gamepad mode).
        if (c.wheel != 0) canvas.controls->ScrollWheel.Inject({0, c.wheel});
        canvas.IsGamepadInterface = true;
        Frame();
        EXPECT_NEAR(camera().orthographicSize, c.size, kEps) << c.lt << c.rt << c.wheel;
        canvas.controls->ScrollWheel.ClearInjection();
        pad.buttons = {};
        Frame();
    }
}

TEST_F(CameraTest, HeldTriggersStopAtTheZoomRangeAndKeepTheCameraInItsBounds) {
    Open();
    camera().position = {3.9f, 2.9f};
    Pad().buttons[static_cast<int>(GamepadButton::LeftTrigger)] = true;
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_FLOAT_EQ(camera().orthographicSize, 6);
    EXPECT_NEAR(camera().position.x, 4 - 8.f / 3, kEps);
    EXPECT_NEAR(camera().position.y, 1.5f, kEps);
}

TEST_F(CameraTest, TheCursorPushedAgainstTheRightEdgeStaysAndScrollsTheCameraToItsBound) {
    Open();
    Pad().leftStick = {1, 0};
    Frame();
    ASSERT_TRUE(canvas.IsGamepadInterface);
    EXPECT_TRUE(cam->GamepadCursor->activeSelf());
    // 8 units to the edge, less the 40 pixels of margin, at 0.25 a frame: the 31st frame pushes
    float lastCursor = 0;
    int frames = 1;
    while (camera().position.x == 0 && frames < 100) {
        lastCursor = cam->GamepadCursorScreenPoint().x;
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 31);
    EXPECT_LE(lastCursor, 1920 - TravelMapCamera::CURSOR_EDGE_MARGIN);
    // Now every frame the camera moves 0.24 and the cursor keeps its place on the screen.
    for (int i = 1; i <= 5; ++i) {
        const float x = camera().position.x;
        const float cursor = cam->GamepadCursorScreenPoint().x;
        Frame();
        EXPECT_NEAR(camera().position.x - x, 0.24f, kEps) << i;
        EXPECT_NEAR(cam->GamepadCursorScreenPoint().x, cursor, 1e-2f);
    }
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_NEAR(camera().position.x, 4, kEps);
    EXPECT_LE(cam->GamepadCursorScreenPoint().x, 1920 - TravelMapCamera::CURSOR_EDGE_MARGIN);
    // Zoomed in the push is slower, as everything is scaled by the view size.
    SetViewSize(3);
    const float x = camera().position.x;
    Frame();
    EXPECT_NEAR(camera().position.x - x, 0.24f * 3 / 4.5f, kEps);
}

TEST_F(CameraTest, ZoomingInKeepsTheCursorInsideTheView) {
    Open();
    Pad().leftStick = {1, -1};
    for (int i = 0; i < 40; ++i) Frame();
    Pad().leftStick = {};
    Pad().buttons[static_cast<int>(GamepadButton::RightTrigger)] = true;
    for (int i = 0; i < 12; ++i) Frame();
    ASSERT_FLOAT_EQ(camera().orthographicSize, 3);
    const qm::Vec2 at = cam->GamepadCursorScreenPoint();
    const float margin = TravelMapCamera::CURSOR_EDGE_MARGIN;
    EXPECT_NEAR(at.x, 1920 - margin, 0.5f);
    EXPECT_NEAR(at.y, 1080 - margin, 0.5f);
}

TEST_F(CameraTest, TheRightStickPansTheCameraAndLeavesTheCursorInTheView) {
    Open();
    Pad().rightStick = {0, 1};
    Frame();
    EXPECT_NEAR(camera().position.y, 0.24f, kEps);
    EXPECT_NEAR(cam->GamepadCursorScreenPoint().y, 540, 1e-2f);
    Pad().rightStick = {-0.5f, 0};
    Frame();
    EXPECT_NEAR(camera().position.x, -0.12f, kEps);
}

TEST_F(CameraTest, TheCursorShowsOnlyInGamepadModeWhileTheHeroStands) {
    Open();
    Frame();
    EXPECT_FALSE(cam->GamepadCursor->activeSelf());
    Pad().buttons[static_cast<int>(GamepadButton::South)] = true;
    Frame();
    EXPECT_TRUE(cam->GamepadCursor->activeSelf());
    walking = true;
    Frame();
    EXPECT_FALSE(cam->GamepadCursor->activeSelf());
    walking = false;
    Frame();
    EXPECT_TRUE(cam->GamepadCursor->activeSelf());
    // It stands at its screen point in the world, under the map's root.
    EXPECT_NEAR(cam->GamepadCursor->WorldPosition().x, camera().position.x, kEps);
}

TEST_F(CameraTest, TheGlideLastsThreeTenthsOfTheWalkAndCatchesAMovingHero) {
    Open();
    struct Case {
        qm::Vec2 hero, velocity;  // world units per second
        int steps;                // fixed steps of 0.02 s
    } cases[] = {
        {{3, 0}, {0, 0}, 18},    // 3 units at 2.5 a second: a 1.2 s walk, a 0.36 s glide
        {{-3, 2}, {0, 0}, 22},   // sqrt(13) units: 0.433 s
        {{10, 0}, {0, 0}, 24},   // the hero beyond the bound: 4 units to x = 4, 0.48 s
        {{1, 1}, {2.5f, 0}, 9},  // sqrt(2) units when it starts: 0.17 s
    };
    for (const Case& c : cases) {
        camera().position = {0, 0};
        hero = c.hero;
        ASSERT_FALSE(cam->AtHero(hero));
        cam->StartCamReturn();
        int steps = 0;
        while (cam->CamReturnRunning() && steps < 200) {
            hero = hero + c.velocity * 0.02f;
            Frame(0.02);
            ++steps;
        }
        EXPECT_EQ(steps, c.steps) << c.hero.x;
        EXPECT_TRUE(cam->AtHero(hero)) << c.hero.x;
    }
}

TEST_F(CameraTest, HidingTheScreenEndsTheGlide) {
    Open();
    hero = {3, 0};
    cam->StartCamReturn();
    Frame(0.02);
    ASSERT_TRUE(cam->CamReturnRunning());
    screen->SetActive(false);
    EXPECT_FALSE(cam->CamReturnRunning());
    screen->SetActive(true);
    cam->OpenView();
    cam->StartCamReturn();
    EXPECT_TRUE(cam->CamReturnRunning());
}

// The mouse: a short left press stays a click, a longer one drags; the right button drags at once.
TEST_F(CameraTest, TheMouseDragsTheMapPastAFewPixelsAndAShortPressStaysAClick) {
    struct Case {
        int button;
        qm::Vec2 move;
        bool drag;
        float cameraX;
    } cases[] = {
        {0, {-6, 0}, false, 0},
        {0, {-20, 0}, true, 0.14f},  // the whole way since the press
        {1, {-1, 0}, true, 0.007f},
        {1, {-6, 0}, true, 0.042f},
    };
    Open();
    for (const Case& c : cases) {
        camera().position = {0, 0};
        Mouse& mouse = devices().mouse;
        const qm::Vec2 start{960, 540};
        mouse.position = start;
        mouse.buttons[static_cast<std::size_t>(c.button)] = true;
        Frame();
        mouse.position = start + c.move * 0.5f;
        Frame();
        mouse.position = start + c.move;
        Frame();
        EXPECT_EQ(cam->Dragging(), c.drag) << c.button << " " << c.move.x;
        EXPECT_NEAR(camera().position.x, c.cameraX, 1e-5f) << c.button << " " << c.move.x;
        mouse.buttons = {};
        Frame();
        EXPECT_FALSE(cam->Dragging());
        if (c.button == 0) {
            EXPECT_EQ(cam->ClickWasDrag(), c.drag);
        }
    }
}

TEST_F(CameraTest, APressOnAPanelDoesNotDragTheMapButOneOnTheMapsClickAreaDoes) {
    Node* clickArea = screen->AddChild("MapClick");
    clickArea->Stretch();
    clickArea->AddComponent<Image>()->color = Color{0, 0, 0, 0};
    cam->MapClickArea = clickArea;
    Node* button = game.scene.root().AddChild("Button");
    button->anchorMin = button->anchorMax = button->pivot = {0.5f, 0.5f};
    button->sizeDelta = {200, 100};
    button->AddComponent<Image>();
    Open();
    for (bool onButton : {true, false}) {
        button->SetActive(onButton);
        camera().position = {0, 0};
        devices().mouse.position = {960, 540};
        devices().mouse.buttons[1] = true;
        Frame();
        devices().mouse.position = {900, 540};
        Frame();
        EXPECT_NEAR(camera().position.x, onButton ? 0 : 0.42f, 1e-5f) << onButton;
        devices().mouse.buttons = {};
        Frame();
    }
}

TEST_F(CameraTest, TheWheelZoomsWithTheMouseKeepingThePointUnderThePointer) {
    Open();
    Mouse& mouse = devices().mouse;
    mouse.position = {1440, 270};  // three quarters across, a quarter down: world (4, 2.25)
    Frame();
    mouse.scroll = {0, 1};
    Frame();
    mouse.scroll = {};
    EXPECT_NEAR(camera().orthographicSize, 4, kEps);
    const qm::Vec2 under = camera().ScreenToWorldPoint(mouse.position);
    EXPECT_NEAR(under.x, 4, kEps);
    EXPECT_NEAR(under.y, 2.25f, kEps);
    for (int i = 0; i < 10; ++i) {
        mouse.scroll = {0, -1};
        Frame();
    }
    mouse.scroll = {};
    EXPECT_NEAR(camera().orthographicSize, 6, kEps);
    EXPECT_LE(camera().position.x, cam->MapMaxPosX());
}

}  // namespace
}  // namespace qm::maps
