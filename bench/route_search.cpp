// Route search timings on generated road networks of growing size.
//
// For each network the same random walks (point to point) are timed three ways:
//   - the depth-first search as authored, with a huge step budget, to show how it grows;
//   - the search as the game runs it, with its default step budget and the shortest-road fallback;
//   - a plain Dijkstra over the same network, and the game's fallback (ShortestRoad, the same
//     search ordered by the straight-line distance still to go).
// Networks: square grids with both diagonals in every cell (8 roads per node), and random planar
// networks (jittered points, a triangulation with one random diagonal per cell). Every road is
// two-way. Prints one table; build with -DCMAKE_BUILD_TYPE=Release for meaningful figures.
//
// Usage: bench_route_search [walks per network, default 20] [seed, default 1]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <limits>
#include <queue>

#include "game/maps/RouteSearch.h"

using namespace qm::maps;

namespace {

constexpr std::int64_t kAuthoredBudget = 2'000'000;  // "unbounded", but the bench must end

struct Network {
    std::string kind;
    TravelMap map;
    int roads = 0;
};

void Road(Network& net, int a, int b) {
    net.map.Nodes[static_cast<std::size_t>(a)].RoadPoints.push_back(b);
    net.map.Nodes[static_cast<std::size_t>(b)].RoadPoints.push_back(a);
    net.roads += 2;
}

Network Lattice(int side, bool jitter, std::mt19937& rng) {
    Network net;
    net.kind = jitter ? "random planar" : "grid+diagonals";
    std::uniform_real_distribution<float> shake(-0.35f, 0.35f);
    auto id = [side](int x, int y) { return y * side + x; };
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            float fx = static_cast<float>(x) + (jitter ? shake(rng) : 0.0f);
            float fy = static_cast<float>(y) + (jitter ? shake(rng) : 0.0f);
            net.map.Nodes.push_back({"n" + std::to_string(id(x, y)), {fx, fy, 0}, {}, 0});
        }
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            if (x + 1 < side) Road(net, id(x, y), id(x + 1, y));
            if (y + 1 < side) Road(net, id(x, y), id(x, y + 1));
            if (x + 1 < side && y + 1 < side) {
                if (!jitter) {
                    Road(net, id(x, y), id(x + 1, y + 1));
                    Road(net, id(x + 1, y), id(x, y + 1));
                } else if (rng() % 2) {
                    Road(net, id(x, y), id(x + 1, y + 1));
                } else {
                    Road(net, id(x + 1, y), id(x, y + 1));
                }
            }
        }
    net.map.Maps.resize(1);
    net.map.Maps[0].MapStartPoint = 0;
    return net;
}

// Textbook Dijkstra with a binary heap, stopping when the destination is settled.
double PlainDijkstra(const TravelMap& map, int from, int to) {
    std::vector<double> dist(map.Nodes.size(), std::numeric_limits<double>::infinity());
    using Entry = std::pair<double, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    dist[static_cast<std::size_t>(from)] = 0;
    open.push({0, from});
    while (!open.empty()) {
        auto [d, u] = open.top();
        open.pop();
        if (d > dist[static_cast<std::size_t>(u)]) continue;
        if (u == to) return d;
        const auto& node = map.Nodes[static_cast<std::size_t>(u)];
        for (int v : node.RoadPoints) {
            double nd = d + Distance(node.Position.xy(), map.Nodes[static_cast<std::size_t>(v)].Position.xy());
            if (nd < dist[static_cast<std::size_t>(v)]) {
                dist[static_cast<std::size_t>(v)] = nd;
                open.push({nd, v});
            }
        }
    }
    return dist[static_cast<std::size_t>(to)];
}

struct Figures {
    std::vector<double> ms;
    std::vector<double> steps;
    std::vector<double> branches;
    int unfinished = 0;
};

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
double Max(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

template <class F>
double TimeMs(F&& f) {
    auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main(int argc, char** argv) {
    int walks = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    std::mt19937 rng(argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 1u);

    std::printf("Route search, %d walks (point to point, random nodes) per network. Times in ms.\n"
                "authored: the depth-first search, capped at %lld steps so the run ends (capped = walks that hit it)\n"
                "game:     the same search with the game's budget of %lld steps, then the shortest-road fallback\n"
                "dijkstra: plain Dijkstra; fallback: the game's ShortestRoad alone\n\n",
                walks, static_cast<long long>(kAuthoredBudget), static_cast<long long>(RouteSearch::kDefaultStepBudget));
    std::printf("%-14s %6s %6s | %-51s | %-24s | %-15s | %-15s\n", "network", "nodes", "roads",
                "authored: med / max ms, med / max steps, med branches, capped", "game: med / max ms, fallbacks",
                "dijkstra", "fallback");
    for (bool jitter : {false, true}) {
        for (int side : {10, 32, 100}) {
            Network net = Lattice(side, jitter, rng);
            const int n = static_cast<int>(net.map.Nodes.size());
            // Two points per walk, at random nodes, markers just above their nodes.
            std::uniform_int_distribution<int> pick(0, n - 1);
            for (int w = 0; w < walks; ++w)
                for (int k = 0; k < 2; ++k) {
                    MapPoint p;
                    p.Num = 2 * w + k + 1;
                    p.MapNum = 1;
                    p.RoadPoint = pick(rng);
                    const auto& pos = net.map.Nodes[static_cast<std::size_t>(p.RoadPoint)].Position;
                    p.Position = {pos.x, pos.y + 0.2f, 0};
                    net.map.Points.push_back(p);
                }
            net.map.Index();

            Figures authored, game, dijkstra, fallback;
            int fallbacks = 0;
            for (int w = 0; w < walks; ++w) {
                int from = 2 * w + 1, to = 2 * w + 2;
                for (bool budgeted : {false, true}) {
                    RouteSearch s;
                    s.StepBudget = budgeted ? RouteSearch::kDefaultStepBudget : kAuthoredBudget;
                    qm::NodesV2 nodes;
                    nodes.LastPath = to;
                    s._oldPath = from;
                    qm::Log log;
                    double ms = TimeMs([&] { s.StartSearch(net.map, nodes, log); });
                    Figures& f = budgeted ? game : authored;
                    f.ms.push_back(ms);
                    f.steps.push_back(static_cast<double>(s.LastSteps()));
                    f.branches.push_back(s._searchingPathNum);
                    if (s.LastFellBack()) (budgeted ? fallbacks : f.unfinished) += 1;
                }
                int a = net.map.FindPoint(from)->RoadPoint, b = net.map.FindPoint(to)->RoadPoint;
                dijkstra.ms.push_back(TimeMs([&] { PlainDijkstra(net.map, a, b); }));
                fallback.ms.push_back(TimeMs([&] { ShortestRoad(net.map, a, b); }));
            }
            char authoredCol[96], gameCol[64], dijkstraCol[32], fallbackCol[32];
            std::snprintf(authoredCol, sizeof authoredCol, "%8.3f / %8.3f  %7.0f / %7.0f  %7.0f  %2d/%d", Median(authored.ms),
                          Max(authored.ms), Median(authored.steps), Max(authored.steps), Median(authored.branches),
                          authored.unfinished, walks);
            std::snprintf(gameCol, sizeof gameCol, "%6.3f / %6.3f  %2d/%d", Median(game.ms), Max(game.ms), fallbacks, walks);
            std::snprintf(dijkstraCol, sizeof dijkstraCol, "%6.3f / %6.3f", Median(dijkstra.ms), Max(dijkstra.ms));
            std::snprintf(fallbackCol, sizeof fallbackCol, "%6.3f / %6.3f", Median(fallback.ms), Max(fallback.ms));
            std::printf("%-14s %6d %6d | %-51s | %-24s | %-15s | %-15s\n", net.kind.c_str(), n, net.roads, authoredCol, gameCol,
                        dijkstraCol, fallbackCol);
            std::fflush(stdout);
        }
    }
    return 0;
}
