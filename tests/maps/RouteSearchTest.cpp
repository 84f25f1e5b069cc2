#include "game/maps/RouteSearch.h"

#include <random>

#include <gtest/gtest.h>

#include "LiteralRouteSearch.h"
#include "MapTestNetworks.h"

namespace qm::maps {
namespace {

using testing::AimAtGate;
using testing::AimAtPoint;
using testing::Net;

std::string Warnings(const Log& log) {
    std::string out;
    for (const auto& e : log.Entries())
        if (e.level == LogLevel::Warning) out += e.message + "\n";
    return out;
}

struct Walk {
    RouteSearch search;
    NodesV2 nodes;
    Log log;
    bool found = false;
    std::string route;  // node ids, "" when none
};

// The hero stands at point `from` (0: at no point of the map) and walks to point `to`.
Walk ToPoint(const Net& net, int from, int to) {
    Walk w;
    w.nodes.LastPath = from;
    AimAtPoint(w.search, w.nodes, to);
    w.found = w.search.StartSearch(net.map, w.nodes, w.log);
    if (w.found) w.route = net.Ids(*w.search.Route());
    return w;
}

// The hero's last point is `lastPath`; it walks to gate `gate`.
Walk ToGate(const Net& net, int lastPath, int gate, int standingAtGate = 0) {
    Walk w;
    w.nodes.LastPath = lastPath;
    w.search._oldGatePathNum = standingAtGate;
    AimAtGate(w.search, w.nodes, gate);
    w.found = w.search.StartSearch(net.map, w.nodes, w.log);
    if (w.found) w.route = net.Ids(*w.search.Route());
    return w;
}

// [SECTION] Order, branches and results.

TEST(RouteSearch, DestinationOnTheStartNodeIsThatNodeThenTheMarker) {
    Net net;
    net.Node("s", 0, 0).Node("a", 3, 0).Road("s", "a");
    net.Point(1, "s").PointAt(2, "s", {0.5f, 0.75f, 0}).Point(3, "a", 2);  // point 3 lies on map 2
    for (int from : {1, 3, 0}) {  // at a point on the node, at a point of another map, at no point
        Walk w = ToPoint(net, from, 2);
        ASSERT_TRUE(w.found) << from;
        EXPECT_EQ(w.route, "s @") << from;
        EXPECT_EQ(w.search.Route()->back(), (Vec2{0.5f, 0.75f})) << "the marker, not the node";
        EXPECT_FLOAT_EQ(w.search._searchedDistance, Distance({0, 0}, {0.5f, 0.75f}));
    }
}

TEST(RouteSearch, EqualDistanceCandidatesFollowTheAuthoredOrder) {
    // s's two neighbours are equally far from t and lead to routes of equal length: the one listed
    // first is explored first and its route stays.
    struct Case {
        std::vector<std::string> order;
        const char* route;
    } cases[] = {{{"a", "b"}, "s a t @"}, {{"b", "a"}, "s b t @"}};
    for (const auto& c : cases) {
        Net net;
        net.Node("s", 0, 0).Node("a", 1, 1).Node("b", 1, -1).Node("t", 2, 0);
        for (const auto& n : c.order) net.OneWay("s", n);
        net.OneWay("a", "t").OneWay("b", "t").Point(1, "s").PointAt(2, "t", {2, 0, 0});
        Walk w = ToPoint(net, 1, 2);
        EXPECT_EQ(w.route, c.route) << c.order[0];
    }
}

TEST(RouteSearch, CandidatesNearestToTheDestinationGoFirstButTheShortestRouteWins) {
    // The near candidate c leads round a long detour; the route through the far candidate f is
    // shorter and replaces it. Branch 1 is the detour, so the result is the second branch.
    Net net;
    net.Node("s", 0, 0).Node("c", 4, 1).Node("x", 4, 6).Node("f", -1, 0).Node("t", 5, 0);
    net.OneWay("s", "f").OneWay("s", "c").OneWay("c", "x").OneWay("x", "t").OneWay("f", "t");
    net.Point(1, "s").PointAt(2, "t", {5, 0, 0});
    Walk w = ToPoint(net, 1, 2);
    EXPECT_EQ(w.route, "s f t @");
    EXPECT_EQ(w.search._findingPathNum, 2);
    EXPECT_EQ(w.search._searchingPathNum, 2);
    EXPECT_EQ(w.search._findingPaths.size(), 1u) << "dead branches leave nothing behind";
}

TEST(RouteSearch, LaterBranchesStartFromTheSnapshotNotFromTheFirstBranchsRoute) {
    // The first candidate b (nearest to t) is a dead end that grows branch 1 by two nodes before
    // it dies; branch 2 must still start from "s", not from what branch 1 became.
    Net net;
    net.Node("s", 0, 0).Node("b", 4, -1).Node("b2", 4, -3).Node("a", 0, 3).Node("t", 5, 0);
    net.OneWay("s", "b").OneWay("b", "b2").OneWay("s", "a").OneWay("a", "t");
    net.Point(1, "s").Point(2, "t");
    Walk w = ToPoint(net, 1, 2);
    EXPECT_EQ(w.route, "s a t @");
    EXPECT_EQ(w.search._findingPathNum, 2);
    EXPECT_NEAR(w.search._findingPathsDistance[2], 3 + std::hypot(5.0, 3.0), 1e-5)
        << "the stored length leaves out the segment to the marker";
}

TEST(RouteSearch, ALoopIsNeverWalkedTwice) {
    // A one-way ring a -> b -> c -> a with the exit at c. Walking on past c back into the ring
    // would never end; the search must stop, with the exit route or with no route at all.
    Net net;
    net.Node("s", 0, 0).Node("a", 1, 0).Node("b", 2, 1).Node("c", 2, -1).Node("t", 4, -1).Node("u", 9, 9);
    net.OneWay("s", "a").OneWay("a", "b").OneWay("b", "c").OneWay("c", "a").OneWay("c", "t");
    net.Point(1, "s").Point(2, "t").Point(3, "u");
    EXPECT_EQ(ToPoint(net, 1, 2).route, "s a b c t @");
    Walk none = ToPoint(net, 1, 3);
    EXPECT_FALSE(none.found);
    EXPECT_EQ(none.search._searchingPathNum, 1) << "the ring has no branching and is walked once";
}

TEST(RouteSearch, AOneWayRoadIsWalkedOnlyFromTheNodeThatListsIt) {
    Net net;
    net.Node("s", 0, 0).Node("t", 1, 0).Node("u", 1, 3);
    net.OneWay("s", "t").Road("t", "u").Point(1, "s").Point(2, "t").Point(3, "u");
    EXPECT_EQ(ToPoint(net, 1, 2).route, "s t @");
    EXPECT_FALSE(ToPoint(net, 2, 1).found) << "t does not list s";
    net.OneWay("u", "s");
    EXPECT_EQ(ToPoint(net, 2, 1).route, "t u s @") << "the way back has to go round";
}

TEST(RouteSearch, OnRouteTestIsExactButTheDestinationTestHasATolerance) {
    // a2 is 1e-7 from a: not the same x/y, so walking a -> a2 is allowed. t2 is 1e-6 from t, which
    // is the same place (squared distance 1e-12 < 1e-10): reaching t2 reaches the destination.
    Net net;
    net.Node("s", 0, 0).Node("a", 1, 0).Node("a2", 1.0000001f, 0).Node("t", 3, 0).Node("t2", 3.000001f, 0);
    net.OneWay("s", "a").OneWay("a", "a2").OneWay("a2", "t2").Point(1, "s").Point(2, "t");
    EXPECT_EQ(ToPoint(net, 1, 2).route, "s a a2 t2 @");
}

// [SECTION] Gates.

// The hero stands at point 1 on s; gate 1 is on g. Towards a point on g, candidates go by their
// distance to g and the direct road s-b-e-g (length 10) is found first. Towards the gate they go
// by their distance to point 1's own node s, so the detour through a and c is found first
// (about 14.5), and then the bound (length + distance back to s) cuts the direct road at e
// (9 + 9 > 14.5). Maps are walked this way, so the test pins it.
Net GateNet() {
    Net net;
    net.Node("s", 0, 0).Node("a", 1, 0).Node("c", 5, 5).Node("b", 3, 0).Node("e", 9, 0).Node("g", 10, 0);
    net.Road("s", "a").Road("a", "c").Road("c", "g").Road("s", "b").Road("b", "e").Road("e", "g");
    net.Point(1, "s").Point(2, "g").Gate(1, 1, "g").Gate(2, 1, "s", 2);
    return net;
}

TEST(RouteSearch, TowardsAGateTheReferenceIsTheLastPointsNode) {
    Net net = GateNet();
    EXPECT_EQ(ToPoint(net, 1, 2).route, "s b e g @");
    Walk w = ToGate(net, 1, 1);
    ASSERT_TRUE(w.found);
    EXPECT_EQ(w.route, "s a c g @") << "the first complete route is accepted, the bound cuts the shorter one";
    EXPECT_EQ(w.search.Route()->back(), net.map.FindGate(1)->Position.xy());
    EXPECT_EQ(w.nodes.LastPath, 1) << "walking to a gate keeps the last point";
}

TEST(RouteSearch, TowardsAGateWithNoLastPointTheGateItselfIsTheReference) {
    // LastPath names no point of the map (a new game, or content that never set it). Without a
    // reference node the search could not order anything; the gate's node stands in, and with it
    // the bound is exact again.
    Net net = GateNet();
    Walk w = ToGate(net, 99, 1);
    EXPECT_EQ(w.route, "s b e g @");
}

TEST(RouteSearch, AfterASearchTheHistoryIsEmptyAndTheHeroStandsAtTheChosenGate) {
    Net net = GateNet();
    Walk toGate = ToGate(net, 1, 1);
    EXPECT_TRUE(toGate.search._pathHistory.empty());
    EXPECT_EQ(toGate.search._oldGatePathNum, 1);

    // From the gate to a point: the start is the gate's node, and afterwards the hero is at no gate.
    Walk fromGate;
    fromGate.nodes.LastPath = 1;
    fromGate.search._oldGatePathNum = 1;
    fromGate.search._gatePathNum = 1;
    AimAtPoint(fromGate.search, fromGate.nodes, 1);
    ASSERT_TRUE(fromGate.search.StartSearch(net.map, fromGate.nodes, fromGate.log));
    EXPECT_EQ(net.Ids(*fromGate.search.Route()), "g e b s @");
    EXPECT_TRUE(fromGate.search._pathHistory.empty());
    EXPECT_EQ(fromGate.search._oldGatePathNum, 0);
}

// [SECTION] No route.

TEST(RouteSearch, WithNoRouteTheHeroStaysAndTheWarningNamesBothEnds) {
    Net net;
    net.Node("s", 0, 0).Node("t", 5, 0).Node("island", 9, 9).OneWay("s", "t");
    net.Point(1, "s").Point(2, "island").Gate(1, 1, "island").Gate(2, 1, "t", 2);

    Walk toPoint = ToPoint(net, 1, 2);
    EXPECT_FALSE(toPoint.found);
    EXPECT_EQ(toPoint.search.Route(), nullptr);
    EXPECT_EQ(toPoint.nodes.LastPath, 1) << "the hero is still at point 1";
    EXPECT_EQ(Warnings(toPoint.log),
              "no road leads from point 1 (node 's') to point 2 (node 'island'); the hero stays where it is\n");

    Walk toGate = ToGate(net, 1, 1);
    EXPECT_FALSE(toGate.found);
    EXPECT_EQ(toGate.search._oldGatePathNum, 0) << "the hero did not reach the gate";
    EXPECT_EQ(toGate.search._gatePathNum, 0);
    EXPECT_EQ(Warnings(toGate.log),
              "no road leads from point 1 (node 's') to gate 1 (node 'island'); the hero stays where it is\n");

    Walk unknown = ToGate(net, 1, 7);
    EXPECT_FALSE(unknown.found);
    EXPECT_EQ(Warnings(unknown.log), "no road leads from point 1 (node 's') to gate 7; the hero stays where it is\n");
}

// [SECTION] Start node.

TEST(RouteSearch, TheWalkStartsAtTheGateThenThePointThenTheMapStart) {
    Net net;
    net.Node("start", 0, 0).Node("p", 2, 0).Node("gn", 4, 0).Node("t", 6, 0);
    net.Road("start", "p").Road("p", "gn").Road("gn", "t");
    net.Point(1, "p").Point(2, "t").Point(3, "p", 2).Gate(1, 1, "gn").Gate(2, 1, "t", 2);
    struct Case {
        int lastPath, standingAtGate, currentMap;
        const char* route;
    } cases[] = {
        {1, 1, 0, "gn t @"},           // at a gate: its node, whatever the last point
        {1, 0, 0, "p gn t @"},         // at a point of the current map
        {3, 0, 0, "start p gn t @"},   // the last point is on another map: the map's start node
        {1, 0, 1, ""},                 // map 2 has no start node: nowhere to start from
    };
    for (const auto& c : cases) {
        RouteSearch s;
        NodesV2 nodes;
        nodes.LastPath = c.lastPath;
        nodes.CurrentMapNum = c.currentMap;
        s._oldGatePathNum = c.standingAtGate;
        AimAtPoint(s, nodes, 2);
        Log log;
        bool found = s.StartSearch(net.map, nodes, log);
        EXPECT_EQ(found ? net.Ids(*s.Route()) : "", c.route) << c.lastPath << " " << c.standingAtGate;
    }
}

// [SECTION] Budget.

// A grid with diagonals, every road two-way: the kind of network on which the depth-first search
// explodes.
Net Grid(int side) {
    Net net;
    auto id = [](int x, int y) { return std::to_string(x) + "," + std::to_string(y); };
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) net.Node(id(x, y), static_cast<float>(x), static_cast<float>(y));
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            if (x + 1 < side) net.Road(id(x, y), id(x + 1, y));
            if (y + 1 < side) net.Road(id(x, y), id(x, y + 1));
            if (x + 1 < side && y + 1 < side) net.Road(id(x, y), id(x + 1, y + 1));
            if (x > 0 && y + 1 < side) net.Road(id(x, y), id(x - 1, y + 1));
        }
    net.Point(1, id(0, side - 1)).Point(2, id(side - 1, 0));
    return net;
}

TEST(RouteSearch, PastItsBudgetTheSearchTakesTheShortestRoadAndSaysSo) {
    Net net = Grid(12);
    Walk w;
    w.nodes.LastPath = 1;
    AimAtPoint(w.search, w.nodes, 2);
    w.search.StepBudget = 50;
    ASSERT_TRUE(w.search.StartSearch(net.map, w.nodes, w.log));
    EXPECT_TRUE(w.search.LastFellBack());
    EXPECT_EQ(net.Ids(*w.search.Route()), "0,11 1,10 2,9 3,8 4,7 5,6 6,5 7,4 8,3 9,2 10,1 11,0 @");
    EXPECT_NEAR(w.search._searchedDistance, 11 * std::sqrt(2.0) + 0.25, 1e-4);
    EXPECT_TRUE(w.search._pathHistory.empty());
    EXPECT_NE(Warnings(w.log).find("gave up after 50 steps"), std::string::npos) << Warnings(w.log);
}

// [SECTION] Cross-check: for a point destination the bound never cuts a shorter route, so the
// search finds the shortest length there is.

void ExpectShortest(const Net& net, const std::string& name, bool unlimited) {
    for (const auto& from : net.map.Points)
        for (const auto& to : net.map.Points) {
            if (from.Num == to.Num) continue;
            Walk w;
            w.nodes.LastPath = from.Num;
            w.nodes.CurrentMapNum = from.MapNum - 1;
            AimAtPoint(w.search, w.nodes, to.Num);
            if (unlimited) w.search.StepBudget = 0;
            bool found = w.search.StartSearch(net.map, w.nodes, w.log);
            double shortest = testing::ShortestLength(net.map, from.RoadPoint, to.RoadPoint);
            std::string at = name + ": point " + std::to_string(from.Num) + " -> " + std::to_string(to.Num);
            ASSERT_EQ(found, !std::isinf(shortest)) << at;
            if (!found) continue;
            EXPECT_FALSE(w.search.LastFellBack()) << at;
            const auto& route = *w.search.Route();
            double marker = Distance(net.map.Nodes[static_cast<std::size_t>(to.RoadPoint)].Position.xy(), to.Position.xy());
            EXPECT_NEAR(testing::RouteLength(route), shortest + marker, 1e-4 * (1 + shortest)) << at;
            // Every step of the route is a road of the network.
            for (std::size_t i = 0; i + 2 < route.size(); ++i) {
                bool road = false;
                for (const auto& n : net.map.Nodes)
                    if (n.Position.xy() == route[i])
                        for (int v : n.RoadPoints)
                            road = road || net.map.Nodes[static_cast<std::size_t>(v)].Position.xy() == route[i + 1];
                EXPECT_TRUE(road) << at << " step " << i;
            }
        }
}

TEST(RouteSearchCrossCheck, HandMadeNetworksGiveTheShortestRouteWithinTheBudget) {
    Net gate = GateNet();
    ExpectShortest(gate, "gate network", false);
    Net grid = Grid(4);
    ExpectShortest(grid, "4x4 grid", false);
    Net ring;
    ring.Node("s", 0, 0).Node("a", 1, 0).Node("b", 2, 1).Node("c", 2, -1).Node("t", 4, -1);
    ring.Road("s", "a").OneWay("a", "b").OneWay("b", "c").OneWay("c", "a").Road("c", "t").Road("a", "c");
    ring.Point(1, "s").Point(2, "t").Point(3, "b");
    ExpectShortest(ring, "ring", false);
}

TEST(RouteSearchCrossCheck, RandomSmallNetworksGiveTheShortestRoute) {
    std::mt19937 rng(20261230);
    std::uniform_real_distribution<float> coord(0, 10);
    for (int trial = 0; trial < 300; ++trial) {
        Net net;
        int count = 3 + static_cast<int>(rng() % 8);
        for (int i = 0; i < count; ++i) net.Node("n" + std::to_string(i), coord(rng), coord(rng));
        std::bernoulli_distribution road(0.2 + 0.5 * (trial % 3) / 2.0);
        for (int i = 0; i < count; ++i)
            for (int j = 0; j < count; ++j)
                if (i != j && road(rng)) net.OneWay("n" + std::to_string(i), "n" + std::to_string(j));
        for (int p = 1; p <= 4; ++p) net.Point(p, "n" + std::to_string(rng() % count));
        ExpectShortest(net, "random network " + std::to_string(trial), true);
        if (::testing::Test::HasFailure()) return;
    }
}

// The engine's search agrees with the step-by-step transcription in everything it leaves
// behind, for points and for gates (where the bound is not exact and order decides the route),
// on random networks with coinciding and exactly equal positions thrown in.
TEST(RouteSearchCrossCheck, MatchesTheStepByStepSearchExactly) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> coord(0, 8);  // a coarse grid, so equal distances are common
    for (int trial = 0; trial < 400; ++trial) {
        Net net;
        int count = 3 + static_cast<int>(rng() % 9);
        for (int i = 0; i < count; ++i) {
            float x = static_cast<float>(coord(rng)), y = static_cast<float>(coord(rng));
            if (i > 0 && rng() % 8 == 0) {  // on top of an earlier node, exactly or within the tolerance
                const auto& p = net.map.Nodes[rng() % static_cast<unsigned>(i)].Position;
                x = p.x + (rng() % 2 ? 0.0f : 1e-6f);
                y = p.y;
            }
            net.Node("n" + std::to_string(i), x, y);
        }
        std::bernoulli_distribution road(0.25 + 0.15 * (trial % 4));
        for (int i = 0; i < count; ++i)
            for (int j = 0; j < count; ++j)
                if (i != j && road(rng)) net.OneWay("n" + std::to_string(i), "n" + std::to_string(j));
        for (int p = 1; p <= 3; ++p) net.Point(p, "n" + std::to_string(rng() % count));
        net.Gate(1, 1, "n" + std::to_string(rng() % count)).Gate(2, 1, "n0", 2);

        for (int from = 1; from <= 3; ++from)
            for (int to = 1; to <= 4; ++to) {  // 4 = gate 1
                bool gate = to == 4;
                Walk w = gate ? ToGate(net, from, 1) : ToPoint(net, from, to);
                const MapPoint& last = *net.map.FindPoint(gate ? from : to);
                int dest = gate ? net.map.FindGate(1)->RoadPoint : last.RoadPoint;
                Vec2 marker = gate ? net.map.FindGate(1)->Position.xy() : last.Position.xy();
                testing::LiteralRouteSearch literal;
                literal.Run(net.map, net.map.FindPoint(from)->RoadPoint, dest, marker, last.RoadPoint);

                std::string at = "trial " + std::to_string(trial) + ": point " + std::to_string(from) + " -> " +
                                 (gate ? "gate 1" : "point " + std::to_string(to));
                ASSERT_EQ(w.search._findingPathNum, literal._findingPathNum) << at;
                ASSERT_EQ(w.search._searchingPathNum, literal._searchingPathNum) << at;
                ASSERT_EQ(w.search._searchedDistance, literal._searchedDistance) << at;
                ASSERT_EQ(w.search._findingPaths.size(), literal._findingPaths.size()) << at;
                if (literal._findingPathNum == 0) continue;
                ASSERT_EQ(*w.search.Route(), literal._findingPaths[literal._findingPathNum]) << at;
                ASSERT_EQ(w.search._findingPathsDistance[w.search._findingPathNum],
                          literal._findingPathsDistance[literal._findingPathNum])
                    << at;
            }
    }
}

}  // namespace
}  // namespace qm::maps
