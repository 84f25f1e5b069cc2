/*
 * Tests the window that lists opened and closed paths, working on a two-map travel map with fake
 * sprites and sounds. The fixture builds the panel, starts the scene and puts the map screen on
 * top, so a test begins in the map state. A test fills either the pending lists in the game
 * manager or the stored list of opened paths, calls the matching Set method, and reads the result
 * back from the node tree. What is compared is localization keys, sprite names and active flags
 * rather than drawn text. Most showings are followed by a frame before anything is measured, and
 * the panel is closed before it is shown again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/content/Localize.h"
#include "game/maps/OpenedPathsPanel.h"
#include "game/maps/TravelMap.h"
#include "tests/shell/ShellFixture.h"

namespace qm::test {
namespace {

using maps::OpenedPathsGroupScript;
using maps::OpenedPathsPanel;
using maps::PathNameScript;

// Points 1, 2 and 4 lie on map 1, points 5 and 6 on map 2; there is no point 3.
maps::TravelMap TwoMaps() {
    maps::TravelMap map;
    map.Maps.resize(2);
    // The gap at 3 is deliberate: a test lists path 3 as opened to see what happens to a number
    // without a point.
    for (auto [num, mapNum] : std::vector<std::pair<int, int>>{{1, 1}, {2, 1}, {4, 1}, {5, 2}, {6, 2}}) {
        maps::MapPoint p;
        p.Num = num;
        p.MapNum = mapNum;
        map.Points.push_back(p);
    }
    // Indexing comes after the last point is added, so the index covers the full list.
    map.Index();
    return map;
}

// A node's rect on the canvas (no rotation on the way).
RectF CanvasRect(const Node& n) {
    const RectF r = n.LocalRect();
    const Mat2D m = n.WorldMatrix();
    // Two opposite corners are enough without rotation. The min and abs below keep the size
    // positive even if the matrix flips an axis and the corners swap sides.
    const Vec2 a = m.Apply({r.x, r.y}), b = m.Apply({r.x + r.w, r.y + r.h});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// One visible group in comparable form. The defaulted equality compares entries in order, so a
// right set of paths in the wrong order still fails.
struct Shown {
    std::string title;
    std::vector<std::string> entries;
    bool operator==(const Shown&) const = default;
};

// GoogleTest finds this operator through the argument's type and prints readable groups when a
// comparison fails.
std::ostream& operator<<(std::ostream& out, const Shown& s) {
    out << s.title << " [";
    for (const auto& e : s.entries) out << e << " ";
    return out << "]";
}

struct OpenedPaths : ShellFixture {
    maps::TravelMap map = TwoMaps();
    Node* mapScreen = nullptr;
    OpenedPathsPanel* panel = nullptr;

    void SetUp() override {
        // A frame is named after its background plus "_Border"; the looks test relies on that
        // pairing. There are three opened looks and two closed ones, all registered before the
        // panel is created.
        for (const char* look : {"PathEntry_Opened_1", "PathEntry_Opened_1_Border", "PathEntry_Opened_2", "PathEntry_Opened_2_Border",
                                 "PathEntry_Opened_3", "PathEntry_Opened_3_Border", "PathEntry_Closed_1", "PathEntry_Closed_1_Border",
                                 "PathEntry_Closed_2", "PathEntry_Closed_2_Border"})
            sprites.Add(look);
        canvas.Sounds = {FakeAudioDevice::MakeClip("flip", 0.3f), FakeAudioDevice::MakeClip("click", 0.2f)};
        mapScreen = Panel("MapMovingPointsPanel");
        panel = OpenedPathsPanel::Create(game, *shell.panels, &map);
        // Built before the scene starts, as the game builds it: the shell finds it at once.
        EXPECT_EQ(canvas.screens.openedPaths, panel);
        EXPECT_EQ(canvas.OpenedPathsPanel, &panel->node());
        StartScene();
        game.storage.NodesData.SoundVolume = 1;
        canvas.screens.openedPaths = panel;
        // The map screen is opened and the state set to Map because closing the panel is expected
        // to lead back to exactly this.
        game.gm.MapType = MapTypes::MovingPointsMap;
        canvas.uiManager.OpenInterface(mapScreen);
        game.gm.GameState = States::Map;
        Frame();
    }

    // The shown groups, top to bottom, each with its title key and its entries' name keys.
    std::vector<Shown> Groups() const {
        std::vector<Shown> out;
        for (OpenedPathsGroupScript* g : panel->groups()) {
            // Hidden groups are spares from an earlier, longer showing, so they are left out here
            // just as hidden entries are below.
            if (!g->node().activeSelf()) continue;
            Shown s{g->PathName->LocalizeKey, {}};
            for (const auto& e : g->PathsParent->children())
                if (e->activeSelf()) s.entries.push_back(e->GetComponent<PathNameScript>()->PathName->LocalizeKey);
            out.push_back(s);
        }
        return out;
    }
    // The index counts hidden groups too and is not checked against the size. It matches the
    // position in Groups() as long as the shown groups come first.
    std::vector<PathNameScript*> Entries(int group) const {
        std::vector<PathNameScript*> out;
        for (const auto& e : panel->groups()[static_cast<std::size_t>(group)]->PathsParent->children())
            if (e->activeSelf()) out.push_back(e->GetComponent<PathNameScript>());
        return out;
    }
    bool Looks(PathNameScript* e, const std::string& kind) const {
        // rfind with start position 0 can match only at the beginning, which makes it a prefix
        // test. An entry without a sprite gives false rather than a crash.
        return e->Background->sprite && e->Background->sprite->name.rfind("PathEntry_" + kind, 0) == 0;
    }
    // Counts the node itself and its whole subtree, inactive nodes included, so hiding a node
    // leaves the number unchanged while creating one raises it.
    std::size_t NodeCount(const Node& n) const {
        std::size_t count = 1;
        for (const auto& c : n.children()) count += NodeCount(*c);
        return count;
    }
};

TEST_F(OpenedPaths, PopUpListsTheNewlyOpenedThenTheNewlyClosedPathsOnce) {
    struct Case {
        std::vector<int> opened, closed;
        std::vector<Shown> shown;
    };
    const std::vector<Case> cases = {
        {{}, {4}, {{"CLOSED_PATHS", {"PATH_4"}}}},
        {{2, 5}, {}, {{"OPENED_PATHS", {"PATH_2", "PATH_5"}}}},
        {{2, 5}, {1}, {{"OPENED_PATHS", {"PATH_2", "PATH_5"}}, {"CLOSED_PATHS", {"PATH_1"}}}},
    };
    // The cases share one panel, so leftovers of one showing must not leak into the next: the
    // first group is titled closed in case one and opened in case two.
    for (const auto& c : cases) {
        game.gm.OpenedPaths = c.opened;
        game.gm.ClosedPaths = c.closed;
        panel->SetNewOpenedPaths();
        Frame();
        EXPECT_EQ(Groups(), c.shown);
        EXPECT_TRUE(canvas.uiManager.CheckIsHighInterface(&panel->node()));
        EXPECT_EQ(game.gm.GameState, States::OpenedPaths);
        EXPECT_FALSE(panel->Header->node().activeSelf());
        // Shown once: nothing is pending for the next opening of the map.
        EXPECT_TRUE(game.gm.OpenedPaths.empty());
        EXPECT_TRUE(game.gm.ClosedPaths.empty());
        // The group of closed paths wears the closed look, the other the opened one.
        for (std::size_t g = 0; g < c.shown.size(); ++g)
            for (PathNameScript* e : Entries(static_cast<int>(g)))
                EXPECT_TRUE(Looks(e, c.shown[g].title == "CLOSED_PATHS" ? "Closed" : "Opened")) << c.shown[g];
        panel->CloseButton();
        Frame();
        EXPECT_EQ(game.gm.GameState, States::Map);
    }
}

// Trace of {5, 1, 3, 6, 2}: 5 starts the group of map 2, 1 starts that of map 1, 3 is skipped, 6
// joins the first group and 2 the second. Neither groups nor entries are sorted by number.
TEST_F(OpenedPaths, FullListGroupsOpenedPathsByMapInTheOrderMapsFirstAppear) {
    // Path 3 has no point on the travel map, so it has no map to be listed under.
    game.storage.Nodes.OpenedPaths = {5, 1, 3, 6, 2};
    panel->SetAllOpenedPaths();
    Frame();
    EXPECT_EQ(Groups(), (std::vector<Shown>{{"OPENED_PATHS_MAP_2", {"PATH_5", "PATH_6"}}, {"OPENED_PATHS_MAP_1", {"PATH_1", "PATH_2"}}}));
    EXPECT_TRUE(panel->Header->node().activeSelf());
    EXPECT_EQ(panel->Header->LocalizeKey, "ALL_OPENED_PATHS");
    for (int g = 0; g < 2; ++g)
        for (PathNameScript* e : Entries(g)) EXPECT_TRUE(Looks(e, "Opened"));
    // The stored list is permanent progress, so showing it must not empty or reorder it, unlike
    // the pending lists.
    EXPECT_EQ(game.storage.Nodes.OpenedPaths, (std::vector<int>{5, 1, 3, 6, 2}));
}

TEST_F(OpenedPaths, GroupsAndEntriesAreReusedAndTheSpareOnesHidden) {
    game.storage.Nodes.OpenedPaths = {1, 2, 4, 5, 6};
    panel->SetAllOpenedPaths();
    Frame();
    panel->CloseButton();
    Frame();
    // The baseline is taken after the full list has built two groups with five entries. The next
    // showing needs one group with one entry, so any growth means nodes were created instead of
    // reused.
    const std::size_t nodes = NodeCount(panel->node());
    game.gm.ClosedPaths = {6};
    panel->SetNewOpenedPaths();
    Frame();
    EXPECT_EQ(Groups(), (std::vector<Shown>{{"CLOSED_PATHS", {"PATH_6"}}}));
    EXPECT_EQ(NodeCount(panel->node()), nodes);
    // Two groups still exist although one is visible, since the size includes the hidden spare.
    EXPECT_EQ(panel->groups().size(), 2u);
}

TEST_F(OpenedPaths, TheWindowFitsItsListAndALongListIsScaledToTheScreen) {
    struct Case {
        std::vector<int> opened;
        bool all;
    };
    float last = 0;
    // One entry first, then five entries in two groups, so the second window has to come out
    // taller than the first.
    for (const Case& c : std::vector<Case>{{{1}, false}, {{1, 2, 4, 5, 6}, true}}) {
        if (c.all) {
            game.storage.Nodes.OpenedPaths = c.opened;
            panel->SetAllOpenedPaths();
        } else {
            game.gm.OpenedPaths = c.opened;
            panel->SetNewOpenedPaths();
        }
        Frame();
        const float height = panel->Window->sizeDelta.y;
        EXPECT_GT(height, last) << "a longer list makes a taller window";
        last = height;
        // The button sits inside the window, below the list.
        const RectF window = CanvasRect(*panel->Window), close = CanvasRect(*panel->CloseBtn), list = CanvasRect(*panel->PathsParent);
        // Canvas y grows downwards here, so the list's lower edge is y + h. One unit of overlap is
        // tolerated for rounding.
        EXPECT_GE(close.y, list.y + list.h - 1);
        EXPECT_LE(close.y + close.h, window.y + window.h);
        panel->CloseButton();
    }
    // Forty roads on one map do not fit at full size: the list shrinks so that the window stays
    // on the screen.
    for (int num = 10; num < 50; ++num) {
        // Numbers 10 to 49 do not clash with points 1 to 6. The panel was given a pointer to this
        // map, so it can see points added after its creation.
        maps::MapPoint p;
        p.Num = num;
        p.MapNum = 1;
        map.Points.push_back(p);
        game.storage.Nodes.OpenedPaths.push_back(num);
    }
    map.Index();
    panel->SetAllOpenedPaths();
    Frame();
    EXPECT_LE(panel->Window->sizeDelta.y, 1080);
    // The height limit alone could be met by cutting the list off; a scale below 1 shows that it
    // was really shrunk.
    EXPECT_LT(panel->PathsParent->localScale.x, 1);
}

// The look is drawn at random, so the test asks for at least two different ones in twelve
// showings. If the three opened looks are equally likely, twelve equal draws happen about once in
// 177,000 runs.
TEST_F(OpenedPaths, EachShowingDrawsTheLooksAnewWithTheirMatchingFrames) {
    std::set<int> looks;
    for (int i = 0; i < 12; ++i) {
        game.gm.OpenedPaths = {1};
        panel->SetNewOpenedPaths();
        PathNameScript* e = Entries(0)[0];
        looks.insert(e->lookIndex());
        // Frame i goes with background i.
        ASSERT_TRUE(e->Border->node().activeSelf());
        EXPECT_EQ(e->Border->sprite->name, e->Background->sprite->name + "_Border");
        panel->CloseButton();
    }
    EXPECT_GT(looks.size(), 1u);
}

TEST_F(OpenedPaths, AnEntryFallsBackToTheOpenedLookAndToTheFirstOrNoFrame) {
    auto sprite = [](const std::string& n) { return MemoryImageLoader::Make(n, 4, 4); };
    // The entry is assembled by hand, outside the panel, so that its sprite lists can be given
    // uneven lengths.
    Node* n = shell.panels->AddChild("Entry");
    auto* e = n->AddComponent<PathNameScript>(game);
    e->Background = n->AddComponent<Image>();
    e->Border = n->AddChild("Border")->AddComponent<Image>();
    e->PathName = n->AddChild("Name")->AddComponent<Localize>(game);
    e->OpenedPathSprites = {sprite("open_a"), sprite("open_b")};
    e->OpenedPathBorderSprites = {sprite("frame_a")};

    // Closed, with no closed looks at all: the opened look, and frame 0 for background 1.
    for (int i = 0; i < 10; ++i) {
        // Which background comes up varies, so the checks accept either one; repeating the call
        // makes it likely that background 1, which has no frame of its own, is drawn too.
        e->SetPathName(7, false);
        EXPECT_EQ(e->PathName->LocalizeKey, "PATH_7");
        EXPECT_EQ(e->Background->sprite->name.substr(0, 5), "open_");
        EXPECT_EQ(e->Border->sprite->name, "frame_a");
        EXPECT_TRUE(e->Border->node().activeSelf());
    }
    // Closed looks without frames hide the frame.
    e->ClosedPathSprites = {sprite("closed_a")};
    // With a single closed look the draw has one possible result, so the exact name can be
    // checked.
    e->SetPathName(7, false);
    EXPECT_EQ(e->Background->sprite->name, "closed_a");
    EXPECT_FALSE(e->Border->node().activeSelf());
    EXPECT_TRUE(n->activeSelf());
}

TEST_F(OpenedPaths, CloseButtonClicksAndLeavesThePointerAtRestOverTheMap) {
    game.storage.Nodes.OpenedPaths = {1};
    panel->SetAllOpenedPaths();
    Frame();
    auto& mouse = game.scene.input().devices.mouse;
    mouse.present = true;
    mouse.position = {900, 900};
    Frame();
    // Guards the later check: the reading must be non-zero before closing, or the zero afterwards
    // would prove nothing.
    ASSERT_EQ(canvas.GetNewInput().Point.ReadVector2(), (Vec2{900, 900}));
    const std::size_t sounds = canvas.soundPlayerCount();
    panel->CloseButton();
    EXPECT_EQ(canvas.soundPlayerCount(), sounds + 1);
    EXPECT_FALSE(panel->node().activeSelf());
    EXPECT_TRUE(canvas.uiManager.CheckIsHighInterface(mapScreen));
    EXPECT_EQ(game.gm.GameState, States::Map);
    // The pointer stays where the closing click was: the map does not take it as a new position.
    Frame();
    EXPECT_EQ(canvas.GetNewInput().Point.ReadVector2(), (Vec2{0, 0}));
    // Moving by a single unit is enough to make the pointer count again, and the full position is
    // reported, not the difference.
    mouse.position = {901, 900};
    Frame();
    EXPECT_EQ(canvas.GetNewInput().Point.ReadVector2(), (Vec2{901, 900}));
}

TEST_F(OpenedPaths, KeyboardAndBothGamepadFamiliesOpenAndCloseTheListWithTheirHints) {
    game.storage.Nodes.OpenedPaths = {1, 5};
    // The order is keyboard, Xbox pad, PlayStation pad; the expected vectors below depend on it.
    auto hints = [&] {
        return std::vector<bool>{panel->MapTrainingKeyboard->activeSelf(), panel->MapTrainingGamepad->activeSelf(),
                                 panel->MapTrainingGamepadPS->activeSelf()};
    };
    // Keyboard: E opens the full list, and E or Escape closes it.
    for (qm::Key close : {qm::Key::E, qm::Key::Escape}) {
        Tap(qm::Key::E);
        ASSERT_TRUE(panel->node().activeSelf());
        EXPECT_EQ(hints(), (std::vector<bool>{true, false, false}));
        Tap(close);
        EXPECT_FALSE(panel->node().activeSelf());
    }
    // A pad: the right shoulder opens and closes it; the hint follows the pad's family.
    for (auto [product, family] : std::vector<std::pair<std::string, GamepadType>>{{"Xbox Controller", GamepadType::Xbox},
                                                                                   {"PS4 Controller", GamepadType::PlayStation}}) {
        auto& pad =
            game.scene.input().devices.AddGamepad(static_cast<int>(family) + 10, family == GamepadType::Xbox ? "XInput" : "HID", product);
        // Holds the button for one frame and releases it for another, so that the next call is a
        // fresh press and not a continued hold.
        auto press = [&](GamepadButton b) {
            pad.buttons[static_cast<int>(b)] = true;
            Frame();
            pad.buttons[static_cast<int>(b)] = false;
            Frame();
        };
        press(GamepadButton::RightShoulder);
        // Checked before the hints, because they are expected to follow the pad only once the
        // interface has switched to it.
        ASSERT_TRUE(canvas.IsGamepadInterface);
        ASSERT_TRUE(panel->node().activeSelf()) << product;
        EXPECT_EQ(hints(), (std::vector<bool>{false, family == GamepadType::Xbox, family == GamepadType::PlayStation})) << product;
        // E (the north face button's action) does not close it on a pad: that button is the
        // map's enter button there.
        press(GamepadButton::North);
        EXPECT_TRUE(panel->node().activeSelf());
        press(GamepadButton::RightShoulder);
        EXPECT_FALSE(panel->node().activeSelf()) << product;
        // Removes this pad so that the next family is tested alone. The reference to it is dead
        // from here on, so this has to stay the last step of the loop.
        game.scene.input().devices.gamepads.clear();
    }
}

}  // namespace
}  // namespace qm::test
