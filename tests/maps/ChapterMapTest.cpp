// The chapter map on the three-chapter fixture pack (chapter_map, with saves on the map): its
// file, which points a profile has reached and which one is white, hover and keys, applying a
// point (with its path snapshot), the way back, dragging the map, and a pad.
#include <gtest/gtest.h>

#include "../events/EventsFixture.h"
#include "game/content/Localize.h"
#include "game/events/GameScreenInput.h"
#include "game/maps/ChapterMap.h"
#include "game/maps/ChapterMapScreenBuilder.h"
#include "game/maps/MapChaptersPanel.h"
#include "game/shell/QuillmarkInputSystem.h"

namespace qm::test {
namespace {

using maps::MapChaptersPanel;

// The loader gets a log of its own, and its first entry is printed when the load fails, so a
// broken fixture names its cause. No path table is passed, unlike in the parser test below, where
// the points are checked against one.
maps::ChapterMap FixtureMap() {
    Log log;
    GamePack pack = GamePack::Open(FixturePack("chapter_map"), log);
    auto map = maps::LoadChapterMap(pack, nullptr, log);
    EXPECT_TRUE(map.has_value()) << (log.Entries().empty() ? "" : log.Entries().front().message);
    return std::move(*map);
}

// Built before the game scene that borrows the map.
struct FixtureChapterMap {
    // Declared ahead of the nodes and the panel because building the screen takes this map by
    // reference to the fixture's copy. Tests that read map.Paths therefore look at the same points
    // the screen was built on.
    maps::ChapterMap map = FixtureMap();
    maps::ChapterMapScreenNodes chapters;
    MapChaptersPanel* panel = nullptr;
};

// The order of the bases matters. FixtureChapterMap comes first, so its map, nodes and panel
// pointer are constructed before EventsFixture and destroyed after it. Swapping the two would let
// the scene be set up with, and outlive, a map that does not exist.
struct ChapterMapTest : FixtureChapterMap, EventsFixture {
    ChapterMapTest()
        : EventsFixture("chapter_map", [this](EventsFixture&) {
              // The game screen with its corner buttons, the map button among them.
              BuildGameScreenHud(game, shell, screen);
              // The lambda writes only to members of the first base, which already exist even
              // while EventsFixture is still being constructed.
              chapters = maps::BuildChapterMapScreen(game, shell, map);
              panel = chapters.screen;
          }) {
        // The menu is closed so that a test which later finds it shown knows that the map's way
        // back opened it.
        canvas().uiManager.CloseInterface(canvas().MainMenuPanel);
    }

    void Step() { Frame(0.02); }
    // Opens the map from screen state `from`, as the screens that lead there do.
    void Open(States from = States::Game) {
        // The state is set before the panel opens, because opening records it as the state to
        // return to (OldGameState) and then switches GameState to Map.
        gm.GameState = from;
        canvas().uiManager.OpenInterface(chapters.panel);
        Step();
    }
    // Puts the mouse on the point's place on screen and runs two frames there before the test
    // looks at the choice. The place is computed once, from where the camera stands at the call.
    void Hover(int num) {
        game.scene.input().devices.mouse.position = panel->ScreenPointOf(num);
        Step();
        Step();
    }
    // A null node counts as not shown, and so does an active node under a closed panel, since the
    // whole chain of parents must be active.
    bool Shown(const Node* n) { return n && n->activeInHierarchy(); }
    // Points are numbered from 1 and the nodes from 0: point 3 is PathNodes[2]. This works because
    // the fixture lists its points as 1, 2, 3.
    bool PointShown(int num) { return Shown(panel->PathNodes[static_cast<std::size_t>(num - 1)]); }
    // A snapshot of the live record, as the flow takes one when a chapter opens.
    void Snapshot(int path) { nodes.PathData.insert(path, NodesV2(nodes, false, true)); }
    Camera& camera() { return *panel->MapCamera; }
    // Holds at most one finger, with id 0. The list is rebuilt on each call, so calling again with
    // another place moves the same finger, and calling with nullopt lifts it. Nothing reacts until
    // a frame runs.
    void Touch(std::optional<qm::Vec2> at) {
        auto& screenDevice = game.scene.input().devices.touchscreen;
        screenDevice.present = true;
        screenDevice.touches.clear();
        if (at) screenDevice.touches.push_back({0, *at});
    }
};

// The count is asserted first, since the checks below index into the list.
TEST(ChapterMapFile, ReadsTheFixturesMapInItsOrder) {
    maps::ChapterMap map = FixtureMap();
    ASSERT_EQ(map.Paths.size(), 3u);
    EXPECT_EQ(map.Paths[0].Num, 1);
    EXPECT_EQ(map.Paths[2].Num, 3);
    EXPECT_EQ(map.Region.Picture, "ChapterMap");
    EXPECT_FLOAT_EQ(map.Region.MapRange.width, 2);
    // No zoom: the view keeps its size.
    EXPECT_FLOAT_EQ(map.Region.MapZoom.x, map.Region.MapZoom.z);
}

// Each text breaks one rule, and the expected message begins with the place of the mistake as a
// path into the JSON, counted from 0: the second point's number is /Paths/1/Num.
TEST(ChapterMapFile, EveryMistakeIsNamedByItsPlaceAndTheMapIsNotUsed) {
    // Only paths 1 and 2 exist. Point 7 therefore has no path, while the case with Num 1 given
    // twice can fail only for being a duplicate.
    OrderedMap<int, Paths> paths;
    paths.insert(1, Paths{});
    paths.insert(2, Paths{});
    // The valid fields every case shares, without the outer braces so that each case can add its
    // own version and points. The missing MapRange case cannot use it and spells out its Picture
    // itself.
    const std::string good = R"("Picture": "M", "MapRange": {"MinX": 0, "MinY": 0, "MaxX": 0, "MaxY": 0})";
    struct Case {
        std::string text, message;
    } cases[] = {
        {R"({"version": 1, )" + good + "}", "/Paths: missing"},
        {R"({"version": 1, )" + good + R"(, "Paths": []})", "/Paths: needs at least one point"},
        {R"({"version": 2, )" + good + R"(, "Paths": [{"Num": 1, "Position": [0, 0], "Images": ["P"]}]})", "/version: format version 2"},
        {R"({"version": 1, )" + good +
             R"(, "Paths": [{"Num": 1, "Position": [0, 0], "Images": ["P"]}, {"Num": 1, "Position": [1, 0], "Images": ["P"]}]})",
         "/Paths/1/Num: duplicate point Num 1"},
        {R"({"version": 1, )" + good + R"(, "Paths": [{"Num": 7, "Position": [0, 0], "Images": ["P"]}]})",
         "/Paths/0/Num: point 7 has no path"},
        {R"({"version": 1, "Picture": "M", "Paths": [{"Num": 1, "Position": [0, 0], "Images": ["P"]}]})", "/MapRange: missing"},
        {R"({"version": 1, )" + good + R"(, "Paths": [{"Num": 1, "Position": [0], "Images": ["P"]}]})",
         "/Paths/0/Position: must be [x, y]"},
        {R"({"version": 1, )", "invalid JSON"},
    };
    for (const Case& c : cases) {
        Log log;
        EXPECT_FALSE(maps::ParseChapterMap(c.text, "chapters.json", &paths, log).has_value()) << c.text;
        // Only a part of the message is compared, and it may stand in any entry, so a parse that
        // reports more than one thing still passes.
        bool found = false;
        for (const auto& e : log.Entries()) found = found || e.message.find(c.message) != std::string::npos;
        EXPECT_TRUE(found) << c.message << "\nin: " << c.text;
        EXPECT_EQ(log.Entries().front().file, "chapters.json");
    }
}

// With LastPath at 0 the record stands on no chapter, so the map falls back to the first point.
// Nothing is hovered: Apply takes the point that was white on opening and moves LastPath from 0 to
// 1.
TEST_F(ChapterMapTest, ANewProfileShowsOnlyTheFirstChapterWhiteAndApplyStartsIt) {
    nodes.LastPath = 0;
    Open();
    EXPECT_EQ(panel->ReachedPaths(), (std::vector<int>{1}));
    EXPECT_TRUE(PointShown(1));
    EXPECT_FALSE(PointShown(2));
    EXPECT_FALSE(PointShown(3));
    EXPECT_EQ(panel->WhitePath(), 1);
    EXPECT_EQ(map.Paths[0].IsShown(), true);
    EXPECT_EQ(gm.GameState, States::Map);
    Click(panel->ApplyBtn);
    EXPECT_EQ(nodes.LastPath, 1);
    EXPECT_TRUE(Shown(screen.panel));
    EXPECT_FALSE(Shown(chapters.panel));
    EXPECT_EQ(gm.CurrentEventNum, 1);
    EXPECT_EQ(gm.GameState, States::Game);
    EXPECT_TRUE(nodes.PathData.contains(1)) << "the first chapter keeps its snapshot";
}

// The snapshots are what makes points 2 and 3 reached; the first point is reached without one.
// LastPath decides only which of them is white.
TEST_F(ChapterMapTest, ReachedPointsAreGreyAndTheOneTheRecordStandsOnIsWhite) {
    Snapshot(2);
    Snapshot(3);
    nodes.LastPath = 3;
    Open();
    EXPECT_EQ(panel->ReachedPaths(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(panel->WhitePath(), 3);
    // One channel is enough to tell the tints apart: red is 1 on the white point and
    // kInactiveChannel on a grey one.
    auto tint = [&](int num) {
        return panel->PathNodes[static_cast<std::size_t>(num - 1)]->Find("Image_0")->GetComponent<Image>()->color.r;
    };
    EXPECT_FLOAT_EQ(tint(3), 1);
    EXPECT_FLOAT_EQ(tint(1), maps::MapPoint::kInactiveChannel);
    EXPECT_FLOAT_EQ(tint(2), maps::MapPoint::kInactiveChannel);
    // The camera opens on the white point, within its bounds.
    EXPECT_FLOAT_EQ(camera().position.x, panel->NewCamPosX(3));
}

// The record starts on chapter 1, so ending on 3 shows that Apply follows the hover and not
// LastPath. Event 20 is where chapter 3 starts.
TEST_F(ChapterMapTest, HoveringASecondPointMovesTheMarkAndApplyStartsFromTheLastHovered) {
    Snapshot(2);
    Snapshot(3);
    nodes.LastPath = 1;
    Open();
    Hover(2);
    EXPECT_EQ(panel->WhitePath(), 2);
    EXPECT_EQ(panel->NewPath(), 2);
    Hover(3);
    EXPECT_EQ(panel->WhitePath(), 3);
    // The pointer leaves the points for the apply button: the choice stays.
    Click(panel->ApplyBtn);
    EXPECT_EQ(nodes.LastPath, 3);
    EXPECT_EQ(gm.CurrentEventNum, 20);
}

TEST_F(ChapterMapTest, ApplyingAPointBringsBackTheProgressSavedThere) {
    // Chapter 2 was reached with item 1 and 5 gold; chapter 3 later with item 2 and 15.
    nodes.OpenedPaths = {2, 3};
    // A snapshot copies the nodes record, not the manager, so the parameters are copied over
    // before each one is taken. Without that, the snapshot would miss the new gold.
    nodes.Items = {1};
    gm.Parameters = {3, 5};
    nodes.Parameters = gm.Parameters;
    Snapshot(2);
    nodes.Items = {1, 2};
    gm.Parameters = {2, 15};
    nodes.Parameters = gm.Parameters;
    Snapshot(3);
    nodes.LastPath = 3;
    // The checkpoint lies at event 20, in chapter 3. Going back to chapter 2 has to drop it, so
    // that play starts at event 10.
    gm.IsCheckpoint = true;
    gm.CheckpointEventNum = 20;
    Open();
    Hover(2);
    Click(panel->ApplyBtn);
    // The live record held items 1 and 2 and 15 gold. Applying chapter 2 puts back its snapshot:
    // item 1 alone, and 5 as the second parameter.
    EXPECT_EQ(nodes.Items, (std::vector<int>{1}));
    EXPECT_EQ(Param(2), 5);
    EXPECT_EQ(nodes.LastPath, 2);
    EXPECT_FALSE(gm.IsCheckpoint);
    EXPECT_EQ(gm.CurrentEventNum, 10);
    // The map keeps what was reached: the opened paths and every snapshot come from the live record.
    EXPECT_EQ(nodes.OpenedPaths, (std::vector<int>{2, 3}));
    EXPECT_TRUE(nodes.PathData.contains(3));
}

// With this map type a snapshot marks a point as reached but is not loaded by Apply.
TEST_F(ChapterMapTest, WithoutSavesOnTheMapApplyKeepsTheRecord) {
    gm.MapType = MapTypes::ChapterMap;
    nodes.OpenedPaths = {2};
    nodes.Items = {1, 2};
    Snapshot(2);
    // The snapshot's items are emptied so that it differs from the live record. If Apply loaded
    // it, items 1 and 2 would be gone.
    nodes.PathData.find(2)->Items = {};
    nodes.LastPath = 2;
    Open();
    EXPECT_EQ(panel->WhitePath(), 2);
    Click(panel->ApplyBtn);
    EXPECT_EQ(nodes.Items, (std::vector<int>{1, 2}));
    EXPECT_EQ(gm.CurrentEventNum, 10);
}

// Both conditions are needed to get back to the game. Coming from the menu with the button shown,
// or from the game with it hidden, leads to the main menu.
TEST_F(ChapterMapTest, ReturnGoesBackToTheGameScreenOnlyWhenItCameFromThereWithTheButtonShown) {
    struct Case {
        States from;
        bool returnShown;
        bool toGame;
    } cases[] = {{States::Game, true, true}, {States::MainMenu, true, false}, {States::Game, false, false}, {States::Final, false, false}};
    for (const Case& c : cases) {
        // The round before left either the menu or the game screen open. Both are closed, so that
        // what is shown at the end was opened by this round.
        canvas().uiManager.CloseInterface(canvas().MainMenuPanel);
        canvas().uiManager.CloseInterface(screen.panel);
        panel->SetReturnBtn(c.returnShown);
        Open(c.from);
        EXPECT_EQ(panel->OldGameState(), c.from);
        // A hidden button cannot be clicked, so in those rounds the screen's own handler is called
        // directly.
        if (c.returnShown) {
            Click(panel->ReturnBtn);
        } else {
            EXPECT_FALSE(Shown(panel->ReturnBtn));
            canvas().screens.chapterMap->ReturnButton();  // Cancel or the map button
            Frame();
        }
        EXPECT_FALSE(Shown(chapters.panel));
        EXPECT_EQ(Shown(screen.panel), c.toGame) << static_cast<int>(c.from) << c.returnShown;
        EXPECT_EQ(Shown(canvas().MainMenuPanel), !c.toGame) << static_cast<int>(c.from) << c.returnShown;
    }
}

TEST_F(ChapterMapTest, TheGameScreensMapButtonLeadsHereAndBackToTheSameCards) {
    nodes.OpenedPaths = {2};
    Snapshot(2);
    nodes.LastPath = 1;
    // The way back starts out hidden, so finding it shown later proves that the map button turned
    // it on.
    panel->SetReturnBtn(false);
    canvas().uiManager.CloseInterface(screen.panel);
    Show(1);
    const auto dealt = DealtAnswers();
    Wait(2);  // the map button takes clicks once the cards are dealt
    ASSERT_TRUE(ui->MapButtonUsable());
    ui->MapButton();
    Step();
    EXPECT_TRUE(Shown(chapters.panel));
    EXPECT_TRUE(Shown(panel->ReturnBtn)) << "the map button's way in has a way back";
    EXPECT_FALSE(Shown(ui->MapBtn));
    Click(panel->ReturnBtn);
    Wait(0.5);
    EXPECT_TRUE(Shown(screen.panel));
    EXPECT_EQ(gm.GameState, States::Game);
    // The answers are compared with those noted before leaving: coming back must not deal the
    // cards again.
    EXPECT_EQ(DealtAnswers(), dealt);
}

// A whole chapter through the screens: the map the first chapter leaves for has a snapshot of how
// it ended, and the chapter end of the second hides the way back.
TEST_F(ChapterMapTest, PlayingOnTakesSnapshotsAndAChapterEndLeavesNoWayBack) {
    // Starts as a new profile, so chapter 2 becomes reached only by playing to it.
    nodes.LastPath = 0;
    Open(States::MainMenu);
    Click(panel->ApplyBtn);
    Wait(1);
    Choose(1);
    Wait(1.5);
    Next();
    Wait(3);
    ASSERT_TRUE(Shown(chapters.panel));
    EXPECT_FALSE(Shown(panel->ReturnBtn));
    EXPECT_EQ(panel->ReachedPaths(), (std::vector<int>{1, 2}));
    EXPECT_EQ(panel->WhitePath(), 2);
    ASSERT_TRUE(nodes.PathData.contains(2));
    // The snapshot belongs to the chapter being entered, number 2, and is taken after the last
    // answer's effects, so it already holds that answer's item and gold. Index 1 is the second
    // parameter.
    EXPECT_EQ(nodes.PathData.find(2)->Items, (std::vector<int>{1}));
    EXPECT_EQ(nodes.PathData.find(2)->Parameters.at(1), 5) << "the snapshot holds the chapter's last answer";
    Click(panel->ApplyBtn);
    Wait(1);
    EXPECT_EQ(ui->ShownEventNum(), 10);
    Choose(1);
    Wait(1.5);
    Next();
    // The chapter end's page, then the map.
    for (int i = 0; i < 300 && !Shown(chapters.panel); ++i) {
        // The final panel may not exist yet or may have its button hidden, so both are tested on
        // each frame. The loop gives up after 300 frames of 0.05 s, 15 seconds of game time, and
        // the assertion after it reports that.
        if (Node* next = endings.finalPanel ? endings.finalPanel->NextBtn : nullptr; next && next->activeInHierarchy()) Click(next);
        Frame(0.05);
    }
    ASSERT_TRUE(Shown(chapters.panel));
    EXPECT_FALSE(Shown(panel->ReturnBtn));
    EXPECT_EQ(panel->ReachedPaths(), (std::vector<int>{1, 2, 3}));
    // With no way back, leaving goes to the main menu.
    canvas().screens.chapterMap->ReturnButton();
    EXPECT_TRUE(Shown(canvas().MainMenuPanel));
}

TEST_F(ChapterMapTest, ADragOfAHundredPixelsMovesTheCameraSevenTenthsWithinTheBounds) {
    Open();
    // From the origin, the camera's position equals the distance it moved.
    camera().position = {0, 0};
    Touch(qm::Vec2{900, 500});
    Frame();
    Touch(qm::Vec2{800, 500});
    Frame();
    // The finger went 100 pixels left and the camera 0.7 right, 0.007 units per pixel, as if the
    // map were pulled along.
    EXPECT_NEAR(camera().position.x, 0.7f, 1e-4f);
    EXPECT_NEAR(camera().position.y, 0, 1e-4f);
    // Far past the edge, the camera stops at its bound.
    Touch(qm::Vec2{-2000, 2000});
    // This move is 2800 pixels left and 1500 in y, worth 19.6 and 10.5 units, far more than the 2
    // and 1 the bounds allow.
    Frame();
    EXPECT_NEAR(camera().position.x, panel->MapMaxPosX(), 1e-4f);
    EXPECT_NEAR(camera().position.y, panel->MapMaxPosY(), 1e-4f);
    Touch(std::nullopt);
    Frame();
    Step();
}

// The finger goes down and up on the same place, so nothing is dragged.
TEST_F(ChapterMapTest, ATapOnAPointChoosesIt) {
    Snapshot(2);
    nodes.LastPath = 1;
    Open();
    const qm::Vec2 at = panel->ScreenPointOf(2);
    Touch(at);
    Frame();
    Touch(std::nullopt);
    Frame();
    Step();
    EXPECT_EQ(panel->WhitePath(), 2);
    EXPECT_TRUE(Shown(chapters.panel)) << "a tap chooses; only Apply starts the chapter";
}

TEST_F(ChapterMapTest, TheBoundsFollowTheRangeAndTheScreensShape) {
    Open();
    // A 16:9 view 9 units high stops at the range the file gives.
    EXPECT_NEAR(panel->MapMinPosX(), -2, 1e-4f);
    EXPECT_NEAR(panel->MapMaxPosX(), 2, 1e-4f);
    EXPECT_NEAR(panel->MapMinPosY(), -1, 1e-4f);
    EXPECT_NEAR(panel->MapMaxPosY(), 1, 1e-4f);
    // Each axis is clamped on its own: 10 becomes 2 and -10 becomes -1.
    panel->SetCameraPos(10, -10);
    EXPECT_NEAR(camera().position.x, 2, 1e-4f);
    EXPECT_NEAR(camera().position.y, -1, 1e-4f);
}

TEST_F(ChapterMapTest, KeysStepTheChoiceAndEnterApplies) {
    Snapshot(2);
    Snapshot(3);
    nodes.LastPath = 1;
    Open();
    auto& keys = game.scene.input().devices.keyboard;
    // The key is down for one frame and up for the next, so that two calls with the same key count
    // as two presses.
    auto press = [&](Key k) {
        keys.down[static_cast<int>(k)] = true;
        Frame();
        keys.down[static_cast<int>(k)] = false;
        Frame();
    };
    press(Key::Right);
    EXPECT_EQ(panel->WhitePath(), 2);
    press(Key::Right);
    EXPECT_EQ(panel->WhitePath(), 3);
    press(Key::Left);
    EXPECT_EQ(panel->WhitePath(), 2);
    // The keys went from 1 to 2, to 3 and back to 2, and Enter takes that choice without any
    // pointer on a point.
    press(Key::Enter);
    EXPECT_EQ(nodes.LastPath, 2);
    EXPECT_TRUE(Shown(screen.panel));
}

TEST_F(ChapterMapTest, APadsCursorChoosesWhatItPointsAtAndYApplies) {
    Snapshot(2);
    nodes.LastPath = 1;
    Open();
    auto& devices = game.scene.input().devices;
    Gamepad& pad = devices.AddGamepad(1, "XInput", "Xbox One Controller");
    pad.family = GamepadFamily::Xbox;
    // A press of any kind must reach the canvas first, since the cursor belongs to the gamepad
    // interface asserted below.
    pad.buttons[static_cast<int>(GamepadButton::South)] = true;
    Frame();
    pad.buttons[static_cast<int>(GamepadButton::South)] = false;
    Frame();
    ASSERT_TRUE(canvas().IsGamepadInterface);
    EXPECT_TRUE(Shown(panel->GamepadCursor));
    // Point 2 lies up and to the right of the camera's start on point 1.
    for (int i = 0; i < 200 && panel->WhitePath() != 2; ++i) {
        // The point's place is read anew each frame, because the camera may move while the cursor
        // travels.
        const qm::Vec2 target = panel->ScreenPointOf(2);
        const qm::Vec2 cursor = panel->CameraControl->GamepadCursorScreenPoint();
        // Screen y grows downwards while the stick's y grows upwards, so the y difference is taken
        // the other way round.
        const qm::Vec2 d{target.x - cursor.x, cursor.y - target.y};
        const float len = std::sqrt(d.SqrMagnitude());
        // The stick gets the direction at a fixed length of 0.3: an offset of 30 and 40 has length
        // 50 and gives 0.18 and 0.24. Within one pixel it is centred, which also avoids dividing
        // by zero.
        pad.leftStick = len > 1 ? qm::Vec2{d.x / len * 0.3f, d.y / len * 0.3f} : qm::Vec2{};
        Frame();
    }
    pad.leftStick = {};
    EXPECT_EQ(panel->WhitePath(), 2);
    // North is the Y button on an Xbox pad.
    pad.buttons[static_cast<int>(GamepadButton::North)] = true;
    Frame();
    pad.buttons[static_cast<int>(GamepadButton::North)] = false;
    Frame();
    EXPECT_EQ(nodes.LastPath, 2);
    EXPECT_TRUE(Shown(screen.panel));
}

}  // namespace
}  // namespace qm::test
