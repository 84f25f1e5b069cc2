/*
 * Checks map decorations both as scene objects and as JSON entries read by the travel map parser.
 * The fixture fills a two-map travel map by hand, builds the second map's decorations under a
 * region node and only then starts the scene, so the scene tests look at running objects through
 * the pointers kept in built. The parser test puts faulty entries into a valid file and compares
 * the whole log in order.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>
#include <vector>

#include "base/ReadFile.h"
#include "engine/Animator.h"
#include "game/endings/AnimRandomFrameScript.h"
#include "game/maps/MapDecorationScript.h"
#include "game/maps/TravelMapFile.h"
#include "tests/shell/ShellFixture.h"

namespace qm::test {
namespace {

using maps::MapDecorationScript;

maps::MapDecoration Reeds(int mapNum, maps::Vec3 at, std::vector<std::string> frames = {"Reeds_1", "Reeds_2", "Reeds_3"}) {
    maps::MapDecoration d;
    d.MapNum = mapNum;
    d.Position = at;
    d.Frames = std::move(frames);
    d.Period = 2;
    return d;
}

struct MapDecorations : ShellFixture {
    maps::TravelMap map;
    std::vector<MapDecorationScript*> built;

    void SetUp() override {
        for (const char* name : {"Reeds_1", "Reeds_2", "Reeds_3", "Still"}) sprites.Add(name);
        map.Maps.resize(2);
        map.Maps[1].Position = {30, 0, 0};
        // MapNum counts from 1, but the index given to BuildMapDecorations counts from 0, so index
        // 1 picks the three entries with MapNum 2 and skips the second one here. Tests rely on
        // this order: built[2] is the decoration with a single frame.
        map.Decorations = {Reeds(2, {31, 1, 0}), Reeds(1, {1, 1, 0}), Reeds(2, {29, -1, 0}), Reeds(2, {30, 2, 0}, {"Still"})};
        Node* region = game.scene.root().AddChild("Map_2");
        built = maps::BuildMapDecorations(game, *region, map, 1);
        StartScene();
    }
    const std::string& Shown(int i) const { return built[static_cast<std::size_t>(i)]->Picture->sprite->name; }
};

TEST_F(MapDecorations, OnlyTheMapsOwnAreBuiltAndCopiesSwayOutOfStep) {
    ASSERT_EQ(built.size(), 3u);
    // The second map sits at x 30, so 31 - 30 = 1 and 1 - 0 = 1.
    EXPECT_EQ(built[0]->node().localPosition, (Vec2{1, 1})) << "placed relative to its map";
    float a = built[0]->OutOfStep->startedAt(), b = built[1]->OutOfStep->startedAt();
    EXPECT_NE(a, b) << "two reeds of one kind start at different points of the sway";
    // Over one period every frame shows, there and back.
    std::set<std::string> seen;
    // The sway may start at any point, so the loop has to span a whole period; the set ignores
    // order and repeats.
    for (int i = 0; i < 130; ++i) {
        Frame();
        seen.insert(Shown(0));
    }
    EXPECT_EQ(seen, (std::set<std::string>{"Reeds_1", "Reeds_2", "Reeds_3"}));
    // One picture has nothing to sway through: it simply stands there.
    EXPECT_EQ(Shown(2), "Still");
    EXPECT_EQ(built[2]->Anim->controller, nullptr);
}

TEST_F(MapDecorations, ShownAgainTheyStartAtANewPoint) {
    const float first = built[0]->OutOfStep->startedAt();
    built[0]->node().SetActive(false);
    built[0]->node().SetActive(true);
    EXPECT_NE(built[0]->OutOfStep->startedAt(), first);
}

TEST(MapDecorationFile, MistakesAreNamedAtTheirPlace) {
    Log read;
    auto text = ReadTextFile(std::string(QM_FIXTURES_DIR) + "/maps/valid.json", "valid.json", read);
    ASSERT_TRUE(text);
    auto json = nlohmann::json::parse(*text);
    json["decorations"] = nlohmann::json::parse(R"([
        {"MapNum": 1, "Position": [0, 0], "Frames": ["Wave_1", "Wave_2"], "Period": 1.5, "Scale": 0.8},
        {"MapNum": 1, "Position": [0, 0], "Frames": []},
        {"MapNum": 9, "Position": [0, 0], "Frames": ["Wave_1", 3], "Period": 0, "Sway": 1}
    ])");
    // A separate log keeps messages from reading the file out of the compared lines.
    Log log;
    OrderedMap<int, Paths> paths;
    for (int n : {2, 4, 7}) paths.insert(n, Paths{});
    auto map = maps::ParseTravelMap(json.dump(), "maps/travel.json", &paths, log);
    EXPECT_FALSE(map);
    std::vector<std::string> lines;
    for (const auto& e : log.Entries()) lines.push_back(std::string(LogLevelName(e.level)) + ": " + e.Formatted());
    // Path indexes count from 0, and entry 0 is valid, so it adds no line. The warning is left out
    // of the total: one error from entry 1 and three from entry 2 make 4.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "error: maps/travel.json: /decorations/1/Frames: needs at least one picture",
                         "warning: maps/travel.json: /decorations/2/Sway: unknown key, ignored",
                         "error: maps/travel.json: /decorations/2/MapNum: must be from 1 to 2, not 9",
                         "error: maps/travel.json: /decorations/2/Frames/1: must be a picture name",
                         "error: maps/travel.json: /decorations/2/Period: must be from 0.1 to 600, not 0",
                         "error: maps/travel.json: the travel map has 4 errors and is not used",
                     }));
}

}  // namespace
}  // namespace qm::test
