// Small road networks written in code for the route search tests, and a plain shortest-route
// oracle to check the search against.
#pragma once

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/maps/RouteSearch.h"
#include "game/maps/TravelMap.h"

namespace qm::maps::testing {

// Builds a one-map network: nodes by id and position, two-way or one-way roads, points and gates.
// The map's start node is the first node.
class Net {
public:
    Net() { map.Maps.resize(2); }

    Net& Node(const std::string& id, float x, float y, float z = 0) {
        map.Nodes.push_back({id, {x, y, z}, {}, 0});
        Reindex();
        return *this;
    }
    Net& OneWay(const std::string& from, const std::string& to) {
        map.Nodes[Id(from)].RoadPoints.push_back(static_cast<int>(Id(to)));
        return *this;
    }
    Net& Road(const std::string& a, const std::string& b) { return OneWay(a, b).OneWay(b, a); }
    // The marker sits 0.25 above its node unless given.
    Net& Point(int num, const std::string& node, int mapNum = 1) {
        const auto& p = map.Nodes[Id(node)].Position;
        return PointAt(num, node, {p.x, p.y + 0.25f, p.z}, mapNum);
    }
    Net& PointAt(int num, const std::string& node, Vec3 marker, int mapNum = 1) {
        MapPoint p;
        p.Num = num;
        p.MapNum = mapNum;
        p.RoadPoint = static_cast<int>(Id(node));
        p.Position = marker;
        map.Points.push_back(p);
        Reindex();
        return *this;
    }
    Net& Gate(int num, int gateNum, const std::string& node, int mapNum = 1) {
        MapGate g;
        g.Num = num;
        g.GateNum = gateNum;
        g.MapNum = mapNum;
        g.RoadPoint = static_cast<int>(Id(node));
        const auto& p = map.Nodes[Id(node)].Position;
        g.Position = {p.x + 0.25f, p.y, p.z};
        map.Gates.push_back(g);
        Reindex();
        return *this;
    }

    std::size_t Id(const std::string& id) const { return static_cast<std::size_t>(map.FindNode(id)); }

    // The route as node ids, with "@" for the destination's marker: "s a t @".
    std::string Ids(const std::vector<Vec2>& route) const {
        std::string out;
        for (std::size_t i = 0; i < route.size(); ++i) {
            std::string name = "?";
            if (i + 1 == route.size()) name = "@";
            else
                for (const auto& n : map.Nodes)
                    if (n.Position.x == route[i].x && n.Position.y == route[i].y) {
                        name = n.Id;
                        break;
                    }
            out += (out.empty() ? "" : " ") + name;
        }
        return out;
    }

    TravelMap map;

private:
    void Reindex() {
        map.Maps[0].MapStartPoint = 0;
        map.Index();
    }
};

// What the travel map screen does before a walk: remember where the hero was and aim at the
// destination (a point sets LastPath, a gate does not).
inline void AimAtPoint(RouteSearch& s, NodesV2& nodes, int num) {
    s._oldPath = nodes.LastPath;
    nodes.LastPath = num;
    s._isGate = false;
    s._gatePathNum = 0;
}
inline void AimAtGate(RouteSearch& s, NodesV2& nodes, int num) {
    s._oldPath = nodes.LastPath;
    s._isGate = true;
    s._gatePathNum = num;
}

// Dijkstra by the book, O(V^2) in double, independent of the engine's own: the length of the
// shortest road between two nodes, or infinity.
inline double ShortestLength(const TravelMap& map, int from, int to) {
    const std::size_t n = map.Nodes.size();
    std::vector<double> dist(n, std::numeric_limits<double>::infinity());
    std::vector<bool> done(n, false);
    dist[static_cast<std::size_t>(from)] = 0;
    for (std::size_t round = 0; round < n; ++round) {
        std::size_t u = n;
        for (std::size_t i = 0; i < n; ++i)
            if (!done[i] && (u == n || dist[i] < dist[u])) u = i;
        if (u == n || std::isinf(dist[u])) break;
        done[u] = true;
        for (int v : map.Nodes[u].RoadPoints) {
            const auto& a = map.Nodes[u].Position;
            const auto& b = map.Nodes[static_cast<std::size_t>(v)].Position;
            double len = std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y);
            dist[static_cast<std::size_t>(v)] = std::min(dist[static_cast<std::size_t>(v)], dist[u] + len);
        }
    }
    return dist[static_cast<std::size_t>(to)];
}

inline double RouteLength(const std::vector<Vec2>& route) {
    double total = 0;
    for (std::size_t i = 1; i < route.size(); ++i)
        total += std::hypot(static_cast<double>(route[i].x) - route[i - 1].x, static_cast<double>(route[i].y) - route[i - 1].y);
    return total;
}

}  // namespace qm::maps::testing
