/*
 * Checks how a travel map's JSON text becomes a map object and what is logged on the way. Most
 * tests run a fixture or an inline string through ParseTravelMap and compare the result with a log
 * read back as plain lines; the last two go through LoadTravelMap and a game pack. Errors are
 * collected to the end and leave no map, while warnings are logged and the map is still returned.
 * The final test also runs RouteSearch over the loaded demo map, so its nodes, points and gates
 * are tried together.
 */
#include "game/maps/TravelMapFile.h"

#include <gtest/gtest.h>

#include "game/content/LangSystem.h"
#include "game/maps/RouteSearch.h"

namespace qm::maps {
namespace {

// A fixture that can't be read fails the test here but still returns empty text, so the caller
// goes on and its own checks fail too. The log is local, which keeps reading messages out of the
// log the test compares.
std::string Fixture(const std::string& name) {
    Log log;
    auto text = ReadTextFile(std::string(QM_FIXTURES_DIR) + "/maps/" + name, name, log);
    EXPECT_TRUE(text) << name;
    return text.value_or("");
}

// The log as "level: file: message" lines.
std::vector<std::string> Lines(const Log& log) {
    std::vector<std::string> out;
    for (const auto& e : log.Entries()) out.push_back(std::string(LogLevelName(e.level)) + ": " + e.Formatted());
    return out;
}

// The rows are left empty because these tests need only the row numbers: the parser looks up
// whether a point's Num has a row.
OrderedMap<int, Paths> PathRows(std::initializer_list<int> nums) {
    OrderedMap<int, Paths> paths;
    for (int n : nums) paths.insert(n, Paths{});
    return paths;
}

TEST(TravelMapFile, ReadsEverySection) {
    Log log;
    // Each point's Num must have a row here, or the parse would log an error and return no map.
    auto paths = PathRows({2, 4, 7});
    auto map = ParseTravelMap(Fixture("valid.json"), "maps/travel.json", &paths, log);
    ASSERT_TRUE(map);
    // Stricter than a successful parse: warnings don't stop a map, so only an empty log shows that
    // the fixture raised none.
    EXPECT_TRUE(log.Entries().empty()) << ::testing::PrintToString(Lines(log));

    ASSERT_EQ(map->GetMapsCount(), 2);
    const auto& m1 = map->Maps[0];
    EXPECT_EQ(m1.Picture, "Map_1");
    EXPECT_EQ(m1.Position, (Vec3{0, 0, 5}));
    EXPECT_EQ(m1.MapRange.x, -3);
    EXPECT_EQ(m1.MapRange.height, 2);
    EXPECT_EQ(m1.MapZoom, (Vec3{2, 4.5f, 8}));
    EXPECT_EQ(m1.MapHeroSpeed, 3);
    // StartNode takes a map index from 0, while MapNum in the file counts from 1. Both calls give
    // an index into Nodes, not a pointer or an id.
    EXPECT_EQ(map->StartNode(0), map->FindNode("s"));
    EXPECT_EQ(map->StartNode(1), map->FindNode("far"));
    EXPECT_EQ(map->Maps[1].Position, (Vec3{0, 0, 0})) << "a map without a position is at the origin";

    // Roads keep their authored order; z defaults to 0.
    const auto& s = map->Nodes[static_cast<std::size_t>(map->FindNode("s"))];
    // The ids in the file are resolved to node indices, so the expected list is built with
    // FindNode. The order matters: b comes before a.
    EXPECT_EQ(s.RoadPoints, (std::vector<int>{map->FindNode("b"), map->FindNode("a")}));
    EXPECT_EQ(s.Position, (Vec3{0, 0, 0}));
    EXPECT_EQ(map->Nodes[static_cast<std::size_t>(map->FindNode("a"))].Position.z, 0.5f);
    EXPECT_EQ(map->Nodes[static_cast<std::size_t>(map->FindNode("a"))].NewFigureNum, 2);

    // Points and gates are found by number, whatever the file order and the gaps.
    ASSERT_EQ(map->Points.size(), 3u);
    EXPECT_EQ(map->Points[0].Num, 2);
    // The lookup goes by Num and not by position in Points. A number in a gap, such as 3 below,
    // gives a null pointer.
    const MapPoint* p4 = map->FindPoint(4);
    ASSERT_TRUE(p4);
    EXPECT_EQ(p4->RoadPoint, map->FindNode("a"));
    EXPECT_EQ(p4->Images, (std::vector<std::string>{"P4", "P4_Top"}));
    EXPECT_EQ(p4->Glow, "Glow");
    ASSERT_TRUE(p4->PointName);
    EXPECT_EQ(p4->PointName->Offset, (Vec2{0, -0.5f}));
    EXPECT_FALSE(map->FindPoint(2)->Glow);
    EXPECT_EQ(map->FindPoint(3), nullptr);

    const MapGate* g1 = map->FindGate(1);
    ASSERT_TRUE(g1);
    EXPECT_EQ(g1->spriteOpened, "GO");
    ASSERT_TRUE(map->FindPartnerGate(*g1));
    EXPECT_EQ(map->FindPartnerGate(*g1)->Num, 2);

    ASSERT_EQ(map->MapBuildings.size(), 2u);
    // Entries are optional, so the empty first one still takes index 0 and the tower stays at
    // index 1.
    EXPECT_FALSE(map->MapBuildings[0]) << "an empty entry keeps the numbering";
    EXPECT_EQ(map->MapBuildings[1]->Picture, "Tower");
    EXPECT_EQ(map->HeroImages, (std::vector<std::string>{"Hero_0", "Hero_1"}));
    EXPECT_EQ(map->Contacts.Hero, 0.25f);
    // Compared with a default-built ContactAreas instead of a literal, so the check still holds
    // when the default changes.
    EXPECT_EQ(map->Contacts.MapGate, ContactAreas{}.MapGate) << "sizes left out keep their defaults";

    ASSERT_EQ(map->Creatures.size(), 2u);
    const MapCreature& gull = map->Creatures[0];
    EXPECT_EQ(gull.AnimalNum, 3);
    EXPECT_EQ(gull.MapNum, 2);
    EXPECT_EQ(gull.Position, (Vec3{49, 1, 0}));
    EXPECT_EQ(gull.Frames, (std::vector<std::string>{"Gull_1", "Gull_2"}));
    EXPECT_EQ(gull.Anim, "fly");
    EXPECT_EQ(gull.Sound, 2);
    EXPECT_EQ(gull.Radius, 0.5f);
    EXPECT_EQ(gull.Scale, 0.8f);
    const MapCreature& frog = map->Creatures[1];
    EXPECT_EQ(frog.Anim, "hop") << "a creature without an animation hops";
    EXPECT_EQ(frog.Sound, 0);
    EXPECT_EQ(frog.Radius, MapCreature{}.Radius);
}

TEST(TravelMapFile, BrokenReferencesAreReportedWithTheirPathsAndTheMapIsNotUsed) {
    Log log;
    // With only row 1 in the table, point 5 has no path, while the two points numbered 1 fail only
    // as duplicates.
    auto paths = PathRows({1});
    auto map = ParseTravelMap(Fixture("bad_references.json"), "maps/travel.json", &paths, log);
    EXPECT_FALSE(map);
    // The whole list is compared, so order and wording count as well. The closing line gives the
    // total of the six errors before it.
    EXPECT_EQ(Lines(log), (std::vector<std::string>{
                              "error: maps/travel.json: /nodes/1/RoadPoints/1: unknown node id 'n9'",
                              "error: maps/travel.json: /maps/1: map 2 has no start node (MapStartPoint)",
                              "error: maps/travel.json: /points/1/Num: duplicate point Num 1 (first at /points/0)",
                              "error: maps/travel.json: /points/2/Num: point 5 has no path: the paths table has no row 5",
                              "error: maps/travel.json: /gates/0/RoadPoint: unknown node id 'gone'",
                              "error: maps/travel.json: /gates/0/GateNum: gate 1 has no partner: no other gate has GateNum 8",
                              "error: maps/travel.json: the travel map has 6 errors and is not used",
                          }));
}

TEST(TravelMapFile, BadValuesAreReportedWithTheirPaths) {
    Log log;
    // Without a paths table no point is checked for a row, so the list holds no such error.
    EXPECT_FALSE(ParseTravelMap(Fixture("bad_values.json"), "maps/travel.json", nullptr, log));
    // A wrong version doesn't end the parse; the later sections are still read. The duplicate id
    // and the non-object node are reported before node 0's position, since ids are gathered ahead
    // of the other node fields.
    EXPECT_EQ(Lines(log), (std::vector<std::string>{
                              "error: maps/travel.json: /version: format version 2 is not known; this engine reads version 1",
                              "error: maps/travel.json: /contactAreas/Hero: must be from 0.001 to 100, not -1",
                              "error: maps/travel.json: /nodes/1/Id: duplicate node id 's' (first at /nodes/0)",
                              "error: maps/travel.json: /nodes/3: must be an object, not a string",
                              "error: maps/travel.json: /nodes/0/Position: must be [x, y] or [x, y, z]",
                              "error: maps/travel.json: /nodes/0/RoadPoints: must be an array, not a string",
                              "error: maps/travel.json: /nodes/1/Position: must be [x, y] or [x, y, z]",
                              "error: maps/travel.json: /nodes/2/Position/1: must be from -100000 to 100000, not 1000000000",
                              "error: maps/travel.json: /nodes/2/NewFigureNum: figure 2 does not exist: heroImages has 2 "
                              "(NewFigureNum counts from 1)",
                              "error: maps/travel.json: /maps/0/Picture: must not be empty",
                              "error: maps/travel.json: /maps/0/MapRange/MaxY: missing",
                              "error: maps/travel.json: /maps/0/MapZoom: needs Min <= Open <= Max, not 5 / 4.5 / 6",
                              "error: maps/travel.json: /maps/0/MapHeroSpeed: must be from 0.001 to 100000, not 0",
                              "error: maps/travel.json: /points/0/Num: must be at least 1, not 0",
                              "error: maps/travel.json: /points/0/MapNum: must be from 1 to 1, not 3",
                              "error: maps/travel.json: /points/0/Images: needs at least one picture (the point's own image)",
                              "error: maps/travel.json: /points/1/RoadPoint: must be a node id (a string), not an integer",
                              "error: maps/travel.json: /points/1/Images/0: must be a picture name",
                              "error: maps/travel.json: /gates/2/spriteOpened: missing",
                              "error: maps/travel.json: /gates/2/GateNum: GateNum 1 is already used by two gates; a passage joins "
                              "exactly two",
                              "error: maps/travel.json: /buildings/0/Picture: missing",
                              "error: maps/travel.json: /creatures/0/Frames: needs at least one picture (the resting one)",
                              "error: maps/travel.json: /creatures/1/AnimalNum: duplicate AnimalNum 1 (first at /creatures/0)",
                              "error: maps/travel.json: /creatures/1/Anim: unknown animation 'swim'; use fly, hop or stretch",
                              "error: maps/travel.json: the travel map has 24 errors and is not used",
                          }));
}

TEST(TravelMapFile, WarningsDoNotStopTheMap) {
    Log log;
    auto map = ParseTravelMap(Fixture("warnings.json"), "maps/travel.json", nullptr, log);
    EXPECT_TRUE(map);
    // Checked apart from the lines below, because the error count is what separates a usable map
    // from a refused one.
    EXPECT_EQ(log.ErrorCount(), 0);
    EXPECT_EQ(Lines(log),
              (std::vector<std::string>{
                  "warning: maps/travel.json: /maps/0/Zoom: unknown key, ignored",
                  "warning: maps/travel.json: /gates/1/MapNum: both ends of passage 1 are on map 1",
                  "warning: maps/travel.json: /nodes/2/Position: node 'twin' is at the same place as node 's'; routes treat "
                  "them as one place",
                  "warning: maps/travel.json: /maps/0: no road leads from point 2 (node 'cellar') to point 1 (node 'a')",
                  "warning: maps/travel.json: /maps/0: no road leads from point 2 (node 'cellar') to gate 1 (node 's')",
                  "warning: maps/travel.json: /maps/0: no road leads from point 2 (node 'cellar') to gate 2 (node 'a')",
              }));
}

TEST(TravelMapFile, TextThatIsNotAMapFileIsReportedAtItsPlace) {
    struct Case {
        const char* text;
        // Compared as a prefix only, since the rest of a syntax message is the JSON library's own
        // wording.
        const char* first;  // the first log line
    } cases[] = {
        {"{\n  \"version\": 1,\n  \"maps\": [,]\n}", "error: maps/travel.json:3:12: invalid JSON: "},
        {"", "error: maps/travel.json:1:1: invalid JSON: "},
        {"{\"version\": 1e999}", "error: maps/travel.json: invalid JSON: [json.exception.out_of_range.406] number overflow"},
        {"[1, 2]", "error: maps/travel.json: /: must be an object, not an array"},
        {"{}", "error: maps/travel.json: /version: missing"},
        {"{\"a/b~\": 1}", "warning: maps/travel.json: /a~1b~0: unknown key, ignored"},
    };
    for (const auto& c : cases) {
        Log log;
        EXPECT_FALSE(ParseTravelMap(c.text, "maps/travel.json", nullptr, log)) << c.text;
        // Must be an ASSERT: the next line reads the first entry, which an empty log doesn't have.
        ASSERT_FALSE(log.Entries().empty()) << c.text;
        EXPECT_EQ(Lines(log)[0].substr(0, std::string(c.first).size()), c.first) << c.text;
    }
}

TEST(TravelMapFile, AMissingFileIsReportedAndTheGameGoesOn) {
    Log log;
    GamePack pack;
    pack.Root = std::string(QM_FIXTURES_DIR) + "/maps/no-such-pack";
    // A missing file gives an empty result and two log lines, the cause and then the consequence,
    // so the caller has to test the result before using it.
    EXPECT_FALSE(LoadTravelMap(pack, nullptr, log));
    EXPECT_EQ(Lines(log), (std::vector<std::string>{"error: maps/travel.json: cannot open the file: it does not exist",
                                                    "error: maps/travel.json: the travel map is not used"}));
}

// The demo pack's map loads clean against the demo's own paths, and its gate pair joins its two
// maps: from every point the hero can walk to its map's end of the passage, and back, within the
// search budget.
TEST(TravelMapFile, TheDemoMapLoadsCleanAndItsGatePairJoinsBothMaps) {
    // Content messages go to their own log, so the checks below see only what the travel map and
    // the searches report.
    Log contentLog;
    GamePack pack = GamePack::Open(std::string(QM_SOURCE_DIR) + "/games/demo", contentLog);
    LangSystem lang;
    ContentTables tables;
    lang.ReadAssets(pack, contentLog);
    // Must run before LoadTravelMap, which checks the points against the PathsText filled here.
    lang.Load(tables, contentLog);

    Log log;
    auto map = LoadTravelMap(pack, &tables.PathsText, log);
    ASSERT_TRUE(map) << ::testing::PrintToString(Lines(log));
    EXPECT_TRUE(log.Entries().empty()) << ::testing::PrintToString(Lines(log));
    ASSERT_EQ(map->GetMapsCount(), 2);
    // Stops the test before Gates[0] is read from a list that may be empty.
    ASSERT_EQ(map->Gates.size(), 2u);
    const MapGate& near = map->Gates[0];
    const MapGate* far = map->FindPartnerGate(near);
    ASSERT_TRUE(far);
    EXPECT_NE(near.MapNum, far->MapNum);

    for (const auto& point : map->Points) {
        // With two maps and the gates on different ones, a point not on the near gate's map
        // belongs to the far gate's.
        const MapGate& gate = point.MapNum == near.MapNum ? near : *far;
        // A new search for each point, so nothing carries over from the previous one; both
        // directions for the same point share it.
        RouteSearch s;
        NodesV2 nodes;
        // CurrentMapNum counts from 0 and MapNum from 1, so a point on map 2 gives 1.
        nodes.CurrentMapNum = point.MapNum - 1;
        nodes.LastPath = point.Num;
        s._oldGatePathNum = gate.Num;  // just through the gate
        s._oldPath = point.Num;
        s._gatePathNum = gate.Num;
        EXPECT_TRUE(s.StartSearch(*map, nodes, log)) << "gate " << gate.Num << " -> point " << point.Num;
        // Turns the search round: the gate becomes the goal, and clearing _oldGatePathNum means
        // the hero no longer starts from a gate but from the point still set in _oldPath.
        s._isGate = true;
        s._gatePathNum = gate.Num;
        s._oldGatePathNum = 0;
        EXPECT_TRUE(s.StartSearch(*map, nodes, log)) << "point " << point.Num << " -> gate " << gate.Num;
        EXPECT_FALSE(s.LastFellBack());
    }
    // Loading left this log empty, so a warning counted here comes from one of the searches.
    EXPECT_EQ(log.WarningCount(), 0) << ::testing::PrintToString(Lines(log));
}

}  // namespace
}  // namespace qm::maps
