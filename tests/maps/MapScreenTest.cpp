// The travel map screen on a small line of roads: opening, hover and selection, refusals, the
// walk with its road-event stop and resume, the hero's contacts, entering points and gates, and
// the keyboard.
#include <gtest/gtest.h>

#include "../events/EventsFixture.h"
#include "game/book/BookBuilder.h"
#include "game/content/Localize.h"
#include "game/events/GameScreenInput.h"
#include "game/maps/MapMovingPointsPanel.h"
#include "game/maps/TravelMapFile.h"
#include "game/maps/TravelMapScreenBuilder.h"

namespace qm::test {
namespace {

using maps::MapMovingPointsPanel;

// s - a - b - c on map 1 (a changes the figure), d - e on map 2. Points 1..4 hang half a unit
// below s, a, b, c, so a hero walking the road touches each; point 5 shares s with point 1. Gates
// 1 (at c) and 2 (at d) are passage 1; gates 3 (at b) and 4 (at e) passage 2.
constexpr const char* kLineMap = R"({"version": 1,
  "maps": [
    {"Picture": "Map_1", "Position": [0, 0], "MapRange": {"MinX": 0, "MinY": 0, "MaxX": 0, "MaxY": 0},
     "MapZoom": {"Min": 3, "Open": 4.5, "Max": 6}, "MapHeroSpeed": 10, "MapStartPoint": "s"},
    {"Picture": "Map_2", "Position": [20, 0], "MapRange": {"MinX": 0, "MinY": 0, "MaxX": 0, "MaxY": 0},
     "MapZoom": {"Min": 3, "Open": 4.5, "Max": 6}, "MapHeroSpeed": 10, "MapStartPoint": "d"}],
  "nodes": [
    {"Id": "s", "Position": [0, 0], "RoadPoints": ["a"]},
    {"Id": "a", "Position": [1, 0], "RoadPoints": ["s", "b"], "NewFigureNum": 2},
    {"Id": "b", "Position": [2, 0], "RoadPoints": ["a", "c"]},
    {"Id": "c", "Position": [3, 0], "RoadPoints": ["b"]},
    {"Id": "d", "Position": [20, 0], "RoadPoints": ["e"]},
    {"Id": "e", "Position": [21, 0], "RoadPoints": ["d"]}],
  "points": [
    {"Num": 1, "MapNum": 1, "RoadPoint": "s", "Position": [0, -0.5], "Images": ["P"]},
    {"Num": 2, "MapNum": 1, "RoadPoint": "a", "Position": [1, -0.5], "Images": ["P"]},
    {"Num": 3, "MapNum": 1, "RoadPoint": "b", "Position": [2, -0.5], "Images": ["P"]},
    {"Num": 4, "MapNum": 1, "RoadPoint": "c", "Position": [3, -0.5], "Images": ["P"]},
    {"Num": 5, "MapNum": 1, "RoadPoint": "s", "Position": [0, 0.6], "Images": ["P"]},
    {"Num": 6, "MapNum": 2, "RoadPoint": "e", "Position": [21, -0.5], "Images": ["P"]}],
  "gates": [
    {"Num": 1, "GateNum": 1, "MapNum": 1, "RoadPoint": "c", "Position": [3.6, 0], "spriteClosed": "GC", "spriteOpened": "GO"},
    {"Num": 2, "GateNum": 1, "MapNum": 2, "RoadPoint": "d", "Position": [19.4, 0], "spriteClosed": "GC", "spriteOpened": "GO"},
    {"Num": 3, "GateNum": 2, "MapNum": 1, "RoadPoint": "b", "Position": [2, 0.7], "spriteClosed": "GC", "spriteOpened": "GO"},
    {"Num": 4, "GateNum": 2, "MapNum": 2, "RoadPoint": "e", "Position": [21, 0.7], "spriteClosed": "GC", "spriteOpened": "GO"}],
  "heroImages": ["H0", "H1"]})";

maps::TravelMap LineMap() {
    Log log;
    auto map = maps::ParseTravelMap(kLineMap, "travel.json", nullptr, log);
    EXPECT_TRUE(map.has_value()) << (log.Entries().empty() ? "" : log.Entries().front().message);
    return std::move(*map);
}

// Built before the game scene that borrows the map.
struct LineMapScreen {
    maps::TravelMap map = LineMap();
    maps::TravelMapScreenNodes travel;
    MapMovingPointsPanel* mapScreen = nullptr;
};

struct MapScreenTest : LineMapScreen, EventsFixture {
    MapScreenTest()
        : EventsFixture("events_basic", [this](EventsFixture&) {
              travel = maps::BuildTravelMapScreen(game, shell, map);
              mapScreen = travel.screen;
          }) {
        nodes.LastPath = 1;
        nodes.CurrentMapNum = 0;
        nodes.OpenedPaths = {1, 2, 3, 4, 5, 6};
        nodes.OpenedGates = {1};
    }

    void Step() { Frame(0.02); }
    void Open() {
        canvas().uiManager.OpenInterface(travel.panel);
        Step();
    }
    // The mouse rests over point or gate `num`; the hover step sees it.
    void Hover(int num, bool gate = false) {
        game.scene.input().devices.mouse.position = mapScreen->ScreenPointOf(num, gate);
        Step();
        Step();
    }
    // A click on the map over point or gate `num`.
    void ClickOn(int num, bool gate = false) {
        Hover(num, gate);
        auto& mouse = game.scene.input().devices.mouse;
        mouse.buttons[0] = true;
        Step();
        mouse.buttons[0] = false;
        Step();
    }
    // Steps until the walk ends or a transition starts.
    void WalkOn() {
        for (int i = 0; i < 500 && mapScreen->Walking() && !gm.ControlBlocked; ++i) Step();
    }
    void RoadEventsOn(float chance) {
        nodes.RoadEventsActive = true;
        nodes.MapRandomEventTypeNum.insert(0, 5);
        gm.RoadRandomEventChance = chance;
    }
    std::string CurrentName() { return mapScreen->CurrentPointNameText->LocalizeKey; }
    bool Shown(Node* n) { return n && n->activeInHierarchy(); }
    maps::Vec3 Marker(int num, bool gate = false) { return gate ? map.FindGate(num)->Position : map.FindPoint(num)->Position; }
    void ExpectHeroAt(maps::Vec3 p) {
        EXPECT_NEAR(mapScreen->HeroPosition().x, p.x, 1e-4);
        EXPECT_NEAR(mapScreen->HeroPosition().y, p.y, 1e-4);
    }
};

TEST_F(MapScreenTest, OpeningShowsTheOpenedPointsOfTheMapAndPutsTheHeroOnItsPoint) {
    nodes.OpenedPaths = {3, 1, 6};
    Open();
    EXPECT_EQ(mapScreen->ShownPoints(), (std::vector<int>{1, 3}));  // 6 is on map 2
    EXPECT_EQ(mapScreen->ChoosableGates(), (std::vector<int>{1}));
    ExpectHeroAt(Marker(1));
    EXPECT_TRUE(Shown(mapScreen->CurrentPointPanel));
    EXPECT_EQ(CurrentName(), "PATH_1");
    EXPECT_EQ(gm.GameState, States::Map);
    EXPECT_FALSE(Shown(mapScreen->SelectedPointPanel));
}

TEST_F(MapScreenTest, OpeningWithANewMapPathPlacesTheHeroThereAndClearsIt) {
    nodes.NewMapPath = 3;
    Open();
    EXPECT_EQ(nodes.LastPath, 3);
    EXPECT_EQ(nodes.NewMapPath, 0);
    ExpectHeroAt(Marker(3));
    EXPECT_EQ(CurrentName(), "PATH_3");
}

TEST_F(MapScreenTest, AHeroWhosePointIsOnAnotherMapStartsAtTheMapsStartNode) {
    nodes.LastPath = 6;
    Open();
    ExpectHeroAt(map.Nodes[static_cast<std::size_t>(map.FindNode("s"))].Position);
}

TEST_F(MapScreenTest, HoverShowsTheNameAndTheGoPanelAndAClickWalksThere) {
    Open();
    Hover(3);
    EXPECT_EQ(mapScreen->SelectedPathNum(), 3);
    EXPECT_TRUE(Shown(mapScreen->PointNamePanel));
    EXPECT_EQ(mapScreen->PointNameText->LocalizeKey, "PATH_3");
    EXPECT_TRUE(Shown(mapScreen->SelectedPointPanel));
    EXPECT_FALSE(Shown(mapScreen->CurrentPointPanel));
    // Away from every point the label goes and the hero's place comes back.
    game.scene.input().devices.mouse.position = {60, 540};
    Step();
    Step();
    EXPECT_FALSE(Shown(mapScreen->PointNamePanel));
    EXPECT_TRUE(Shown(mapScreen->CurrentPointPanel));

    ClickOn(3);
    EXPECT_TRUE(mapScreen->Walking());
    EXPECT_EQ(mapScreen->RouteLength(), 4);  // s, a, b, the marker
    WalkOn();
    EXPECT_FALSE(mapScreen->Walking());
    ExpectHeroAt(Marker(3));
    EXPECT_EQ(nodes.LastPath, 3);
    Step();
    EXPECT_TRUE(Shown(mapScreen->CurrentPointPanel));
    EXPECT_EQ(CurrentName(), "PATH_3");
}

TEST_F(MapScreenTest, ClosedGateUnderThePointerClearsAChosenPoint) {
    Open();
    Hover(2);
    ASSERT_TRUE(Shown(mapScreen->PointNamePanel));
    Hover(3, true);  // passage 2 is closed
    EXPECT_FALSE(Shown(mapScreen->PointNamePanel));
    EXPECT_FALSE(Shown(mapScreen->SelectedPointPanel));
    EXPECT_TRUE(Shown(mapScreen->CurrentPointPanel));
    EXPECT_EQ(mapScreen->SelectedPathNum(), 0);
    mapScreen->PointButton(-1);
    EXPECT_FALSE(mapScreen->Walking());
}

TEST_F(MapScreenTest, RefusesTheHerosOwnPlaceAndAnyChoiceWhileWalking) {
    Open();
    // The point the hero stands at is not offered, and choosing it walks nowhere.
    Hover(1);
    EXPECT_FALSE(Shown(mapScreen->PointNamePanel));
    mapScreen->Select(1, false);
    mapScreen->PointButton(1);
    EXPECT_FALSE(mapScreen->Walking());

    // While walking, another choice changes nothing.
    ClickOn(4);
    ASSERT_TRUE(mapScreen->Walking());
    mapScreen->Select(2, false);
    mapScreen->PointButton(2);
    EXPECT_EQ(nodes.LastPath, 4);
    WalkOn();
    ExpectHeroAt(Marker(4));

    // At a gate, the same gate is refused.
    ClickOn(1, true);
    WalkOn();
    ASSERT_EQ(mapScreen->GetOldGatePathNum(), 1);
    mapScreen->Select(1, true);
    EXPECT_FALSE(Shown(mapScreen->PointNamePanel));
    mapScreen->PointButton(1);
    EXPECT_FALSE(mapScreen->Walking());
}

TEST_F(MapScreenTest, FromAGateAPointWithTheGatesNumberCanBeChosen) {
    Open();
    ClickOn(1, true);
    WalkOn();
    ASSERT_EQ(mapScreen->GetOldGatePathNum(), 1);
    Hover(1);
    EXPECT_TRUE(Shown(mapScreen->PointNamePanel));
    ClickOn(1);
    EXPECT_TRUE(mapScreen->Walking());
    WalkOn();
    ExpectHeroAt(Marker(1));
    EXPECT_EQ(mapScreen->GetOldGatePathNum(), 0);
}

TEST_F(MapScreenTest, AWalkToAGateLeavesLastPathAloneThoughItCrossesPoints) {
    Open();
    ClickOn(1, true);
    EXPECT_TRUE(mapScreen->GetIsGateSelected());
    WalkOn();
    ExpectHeroAt(Marker(1, true));
    EXPECT_EQ(nodes.LastPath, 1);
    EXPECT_EQ(mapScreen->GetOldGatePathNum(), 1);
    Step();
    EXPECT_TRUE(Shown(mapScreen->CurrentPointPanel));
    EXPECT_EQ(CurrentName(), "GATE_1");
    EXPECT_EQ(mapScreen->ApplyButtonText->LocalizeKey, "MAP_PASS_GATE");
}

TEST_F(MapScreenTest, AWalkToAPointTakesEveryShownPointItCrossesAsLastPath) {
    nodes.OpenedPaths = {1, 3, 4};  // 2 is not shown, so crossing it counts for nothing
    Open();
    std::vector<int> seen;
    ClickOn(4);
    for (int i = 0; i < 500 && mapScreen->Walking(); ++i) {
        Step();
        if (seen.empty() || seen.back() != nodes.LastPath) seen.push_back(nodes.LastPath);
    }
    // Point 1 is where the walk began, so it is never entered; 2 is hidden.
    EXPECT_EQ(seen, (std::vector<int>{4, 3, 4}));
}

TEST_F(MapScreenTest, PassingAGateComesOutAtTheFarGateOnTheOtherMap) {
    Open();
    ClickOn(1, true);
    WalkOn();
    Step();
    mapScreen->ApplyButton();
    EXPECT_EQ(nodes.CurrentMapNum, 1);
    Wait(3);  // the new-map darkness hides and shows the screen again
    EXPECT_TRUE(Shown(travel.panel));
    ExpectHeroAt(Marker(2, true));
    EXPECT_EQ(mapScreen->GetOldGatePathNum(), 2);
    EXPECT_EQ(mapScreen->ShownPoints(), (std::vector<int>{6}));
    EXPECT_TRUE(Shown(mapScreen->CurrentPointPanel));
    EXPECT_EQ(CurrentName(), "GATE_2");
    EXPECT_EQ(nodes.LastPath, 1);
}

TEST_F(MapScreenTest, EnteringAPointSavesAndStartsItsPath) {
    Open();
    ClickOn(2);
    WalkOn();
    Step();
    gm.IsCheckpoint = true;
    mapScreen->ApplyButton();
    EXPECT_FALSE(gm.IsCheckpoint);
    EXPECT_FALSE(Shown(travel.panel));
    EXPECT_TRUE(Shown(screen.panel));  // the game screen
    EXPECT_EQ(gm.GameState, States::Game);
    EXPECT_EQ(gm.CurrentEventNum, gm.PathsText.find(2)->EventNum);
    NodesV2 saved;
    ASSERT_EQ(game.storage.Load(saved, SaveKind::Game, 0), SaveState::Stored);
    EXPECT_EQ(saved.LastPath, 2);
}

TEST_F(MapScreenTest, CrossingAFigureNodeChangesTheFigureAndCrossingItAgainGivesItBack) {
    Open();
    ClickOn(3);
    WalkOn();
    EXPECT_EQ(nodes.HeroMapFigure, 1);
    EXPECT_EQ(mapScreen->HeroImage->sprite, nullptr);  // the fixture has no figure pictures
    ClickOn(1);
    WalkOn();
    EXPECT_EQ(nodes.HeroMapFigure, 0);
    EXPECT_EQ(nodes.HeroMapFigureOld, 0);
}

// [SECTION] Road events

// A route of n waypoints stops after the waypoint that leaves n / 2 (rounded up) to walk.
struct RoadStop {
    int destination;
    std::size_t waypoints, left;
    maps::Vec3 stop;
};

struct RoadEventStopTest : MapScreenTest, ::testing::WithParamInterface<RoadStop> {};

TEST_P(RoadEventStopTest, StopsTheWalkWithHalfTheRouteLeft) {
    const RoadStop& c = GetParam();
    RoadEventsOn(100);
    Open();
    ClickOn(c.destination);
    ASSERT_TRUE(mapScreen->RoadEventDrawn());
    EXPECT_EQ(gm.RandomEventsType, 5);
    EXPECT_EQ(gm.RandomEventsCount, 1);
    EXPECT_EQ(static_cast<std::size_t>(mapScreen->RouteLength()), c.waypoints);
    WalkOn();
    EXPECT_TRUE(gm.ControlBlocked) << "the road event's darkness";
    EXPECT_TRUE(mapScreen->Walking());
    ASSERT_NE(mapScreen->RouteLeft(), nullptr);
    EXPECT_EQ(mapScreen->RouteLeft()->size(), c.left);
    ExpectHeroAt(c.stop);
}

INSTANTIATE_TEST_SUITE_P(Routes, RoadEventStopTest,
                         ::testing::Values(RoadStop{5, 2, 1, {0, 0, 0}}, RoadStop{2, 3, 2, {0, 0, 0}}, RoadStop{3, 4, 2, {1, 0, 0}}));

TEST_F(MapScreenTest, EveryWalkDrawsARoadEventAtFullChanceOnlyWhileOneOfTheTypeIsUnfinished) {
    RoadEventsOn(100);
    nodes.FinishedRandomEvents = {50, 51};
    Open();
    ClickOn(3);
    EXPECT_FALSE(mapScreen->RoadEventDrawn());
    WalkOn();
    EXPECT_FALSE(gm.ControlBlocked);
    ExpectHeroAt(Marker(3));

    nodes.FinishedRandomEvents = {50};
    ClickOn(1);
    EXPECT_TRUE(mapScreen->RoadEventDrawn());
}

TEST_F(MapScreenTest, AfterTheRoadEventTheWalkResumesWithoutANewSearch) {
    RoadEventsOn(100);
    Open();
    ClickOn(3);
    WalkOn();
    ASSERT_TRUE(gm.ControlBlocked);
    const std::vector<maps::Vec2>* left = mapScreen->RouteLeft();
    Wait(3.5);  // the darkness, and the road event on the game screen
    EXPECT_FALSE(Shown(travel.panel));
    EXPECT_EQ(gm.GameState, States::Game);
    EXPECT_TRUE(ui->IsRandomShown());
    ExpectHeroAt({1, 0, 0});

    ui->ShowMapScreen();
    Step();
    EXPECT_TRUE(mapScreen->Walking());
    EXPECT_FALSE(mapScreen->RoadEventDrawn());
    EXPECT_EQ(mapScreen->RouteLeft(), left);  // the same route, walked on
    EXPECT_EQ(mapScreen->RouteLength(), 4);
    WalkOn();
    EXPECT_FALSE(mapScreen->Walking());
    ExpectHeroAt(Marker(3));
    EXPECT_EQ(nodes.LastPath, 3);
}

// [SECTION] Keyboard

TEST_F(MapScreenTest, ArrowKeysStepBetweenPlacesAndEnterGoesThenEnters) {
    Open();
    auto key = [&](Key k) {
        game.scene.input().devices.keyboard.down[static_cast<int>(k)] = true;
        Step();
        game.scene.input().devices.keyboard.down[static_cast<int>(k)] = false;
        Step();
        Step();
    };
    key(Key::Right);
    EXPECT_EQ(mapScreen->SelectedPathNum(), 2);
    key(Key::Right);
    EXPECT_EQ(mapScreen->SelectedPathNum(), 3);
    key(Key::Left);
    EXPECT_EQ(mapScreen->SelectedPathNum(), 2);
    key(Key::Up);  // point 5 above the start
    EXPECT_EQ(mapScreen->SelectedPathNum(), 5);
    key(Key::Enter);
    EXPECT_TRUE(mapScreen->Walking());
    WalkOn();
    ExpectHeroAt(Marker(5));
    Step();
    key(Key::Enter);
    EXPECT_EQ(gm.GameState, States::Game);
    EXPECT_EQ(nodes.LastPath, 5);
}

// The administrator's buttons on the map without the mouse: the panel button takes the focus
// there and back, and while it is there the directions, confirm and back work those buttons,
// never the map (no place chosen, no walk, no pause menu).
TEST_F(MapScreenTest, TheAdministratorsButtonsAreReachedByKeysAndByAPad) {
    gm.AdminPanel = true;
    Open();
    auto& dev = game.scene.input().devices;
    auto selected = [&] {
        Node* n = game.scene.events().currentSelectedGameObject();
        return n ? n->name : std::string("(none)");
    };
    auto key = [&](Key k) {
        dev.keyboard.down[static_cast<int>(k)] = true;
        Step();
        dev.keyboard.down[static_cast<int>(k)] = false;
        Step();
        Step();
    };
    ASSERT_TRUE(Shown(mapScreen->AdminPanel));
    key(Key::Z);
    EXPECT_TRUE(mapScreen->AdminFocused());
    EXPECT_EQ(selected(), "AdminOpenAllFlagsBtn");
    key(Key::Right);
    EXPECT_EQ(selected(), "AdminReloadBtn");
    EXPECT_EQ(mapScreen->SelectedPathNum(), 0) << "the map took the direction";
    key(Key::Left);
    nodes.OpenedPaths = {1};
    key(Key::Enter);
    EXPECT_EQ(nodes.OpenedPaths.size(), gm.PathsText.size()) << "every path opened";
    EXPECT_FALSE(mapScreen->Walking());
    key(Key::Escape);
    EXPECT_FALSE(mapScreen->AdminFocused());
    EXPECT_EQ(gm.GameState, States::Map) << "back left the buttons, not the map";

    Gamepad& pad = dev.AddGamepad(1, "HID", "PS4 Controller");
    pad.family = GamepadFamily::PlayStation;
    dev.currentGamepadId = 1;
    auto press = [&](GamepadButton b) {
        dev.Queue(InputEvent::PadButton(1, b, true));
        dev.Queue(InputEvent::PadButton(1, b, false));
        for (int i = 0; i < 3; ++i) Step();
    };
    press(GamepadButton::Select);
    EXPECT_EQ(selected(), "AdminOpenAllFlagsBtn");
    nodes.OpenedPaths = {1};
    press(GamepadButton::South);
    EXPECT_EQ(nodes.OpenedPaths.size(), gm.PathsText.size());
    EXPECT_FALSE(mapScreen->Walking());
    press(GamepadButton::Select);
    EXPECT_FALSE(mapScreen->AdminFocused());
}

// [SECTION] Screen shapes

TEST_F(MapScreenTest, ThePanelsAndButtonsStayOnScreenOnEveryShape) {
    for (Vec2 screenSize : {Vec2{1440, 1080}, Vec2{1920, 1080}, Vec2{2560, 1080}, Vec2{1080, 1920}}) {
        game.scene.screenSize = screenSize;
        canvas().ComputeScreenMetrics(static_cast<int>(screenSize.x), static_cast<int>(screenSize.y));
        canvas().SetCanvasScaler();
        Open();
        Hover(2);
        const Vec2 size = game.scene.canvasSize();
        for (Node* n : {mapScreen->CurrentPointPanel->Find("NameTag"), mapScreen->ApplyBtn, mapScreen->GoBtn, mapScreen->PointNamePanel,
                        travel.menuButton, travel.bookButton, travel.pathsButton}) {
            const RectF r = n->LocalRect();
            const Vec2 a = n->WorldMatrix().Apply({r.x, r.y}), b = n->WorldMatrix().Apply({r.x + r.w, r.y + r.h});
            EXPECT_GE(a.x, 0) << n->name << " on " << screenSize.x << "x" << screenSize.y;
            EXPECT_GE(a.y, 0) << n->name << " on " << screenSize.x << "x" << screenSize.y;
            EXPECT_LE(b.x, size.x) << n->name << " on " << screenSize.x << "x" << screenSize.y;
            EXPECT_LE(b.y, size.y) << n->name << " on " << screenSize.x << "x" << screenSize.y;
        }
        canvas().uiManager.CloseInterface(travel.panel);
    }
}

TEST_F(MapScreenTest, TheBookOpensOverTheMapAndGivesItsActionsBackWhenItCloses) {
    BuildGameScreenHud(game, shell, screen);
    BookNodes book = BuildBook(game, shell, {});
    Open();
    ASSERT_TRUE(travel.bookButton->activeInHierarchy());
    auto& in = canvas().GetNewInput();
    Click(travel.bookButton);
    ASSERT_TRUE(book.bookNode->activeSelf());
    EXPECT_EQ(gm.GameState, States::Book);
    EXPECT_FALSE(in.MapButton.enabled());
    mapScreen->SetButtonsEnabled(false);  // as a walk into a road event leaves them
    Click(book.bookNode->Find("ReturnButton"));
    EXPECT_FALSE(book.bookNode->activeSelf());
    EXPECT_EQ(gm.GameState, States::Map);
    EXPECT_TRUE(in.MapNavigate.enabled());
    EXPECT_TRUE(in.MapButton.enabled());
    // The book action opens it from the map as well, and closes it again.
    in.BookButton.Inject({1, 0});
    Step();
    in.BookButton.ClearInjection();
    Step();
    EXPECT_TRUE(book.bookNode->activeSelf());
}

// [SECTION] Gamepad

TEST_F(MapScreenTest, WithAPadTheCursorChoosesAGoesAndYEnters) {
    Open();
    auto& dev = game.scene.input().devices;
    Gamepad& pad = dev.AddGamepad(1, "XInput", "Xbox One Controller");
    pad.family = GamepadFamily::Xbox;
    dev.currentGamepadId = 1;
    auto press = [&](GamepadButton b) {
        dev.Queue(InputEvent::PadButton(1, b, true));
        dev.Queue(InputEvent::PadButton(1, b, false));
        for (int i = 0; i < 3; ++i) Step();
    };
    // The stick wakes gamepad mode and walks the cursor from the view's centre (the start, where
    // the camera stands) onto point 2's marker at (1, -0.5): 0.25 units a frame at full push.
    pad.leftStick = {0.5f, -0.25f};
    for (int i = 0; i < 8; ++i) Frame();
    pad.leftStick = {};
    Step();
    Step();
    ASSERT_TRUE(canvas().IsGamepadInterface);
    EXPECT_TRUE(Shown(mapScreen->GamepadCursor));
    EXPECT_EQ(mapScreen->SelectedPathNum(), 2);
    EXPECT_EQ(mapScreen->PointNameText->LocalizeKey, "PATH_2");
    press(GamepadButton::South);
    EXPECT_TRUE(mapScreen->Walking());
    EXPECT_FALSE(Shown(mapScreen->GamepadCursor));  // hidden while the hero walks
    WalkOn();
    ExpectHeroAt(Marker(2));
    Step();
    press(GamepadButton::North);
    EXPECT_EQ(gm.GameState, States::Game);
    EXPECT_EQ(gm.CurrentEventNum, gm.PathsText.find(2)->EventNum);
}

}  // namespace
}  // namespace qm::test
