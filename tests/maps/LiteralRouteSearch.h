// The route search written out step by step, the slow way: a copy of the route per branch,
// edge records found by scanning the list, the "already on the route" test by scanning the
// route. The engine's RouteSearch keeps the live route once and indexes its records; this
// transcription is what it must agree with, branch numbers included.
#pragma once

#include <algorithm>
#include <map>
#include <vector>

#include "game/maps/RouteSearch.h"

namespace qm::maps::testing {

class LiteralRouteSearch {
public:
    std::map<int, std::vector<Vec2>> _findingPaths;
    std::map<int, float> _findingPathsDistance;
    std::vector<PathsHistory> _pathHistory;
    int _findingPathNum = 0;
    int _searchingPathNum = 1;
    float _searchedDistance = 0;

    // Runs a whole search from node `start` to node `dest` (marker `marker`), ordered and bounded
    // by node `reference`.
    void Run(const TravelMap& map, int start, int dest, Vec2 marker, int reference) {
        _map = &map;
        _dest = map.Nodes[static_cast<std::size_t>(dest)].Position;
        _marker = marker;
        _r = map.Nodes[static_cast<std::size_t>(reference)].Position.xy();
        FindPath(_searchingPathNum, start, {}, 0);
        _pathHistory.clear();
    }

private:
    void Drop(int b) {
        _findingPaths.erase(b);
        _findingPathsDistance.erase(b);
    }

    void FindPath(int b, int n, std::vector<Vec2> paths, float d) {
        if (b == _findingPathNum) return;
        const RoadPoint& node = _map->Nodes[static_cast<std::size_t>(n)];
        if (!_findingPaths.count(b)) {
            _findingPaths[b] = paths;
            _findingPathsDistance[b] = d;
        }
        if (!_findingPaths[b].empty()) {
            Vec2 last = _findingPaths[b].back();
            PathsHistory* found = nullptr;
            for (auto& e : _pathHistory)
                if (Coincide(e.OldPoint, last) && Coincide(e.NewPoint, node.Position)) {
                    found = &e;
                    break;
                }
            if (found && found->Distance < d) {
                Drop(b);
                return;
            }
            if (found) found->Distance = d;
            else _pathHistory.push_back({last, node.Position, d});
        }
        auto& route = _findingPaths[b];
        route.push_back(node.Position.xy());
        if (route.size() >= 2) _findingPathsDistance[b] += Distance(route[route.size() - 2], route.back());
        if (Coincide(node.Position, _dest)) {
            route.push_back(_marker);
            float total = 0;
            for (std::size_t i = 1; i < route.size(); ++i) total += Distance(route[i - 1], route[i]);
            if (total < _searchedDistance || _searchedDistance == 0) {
                if (_findingPathNum != 0) Drop(_findingPathNum);
                _searchedDistance = total;
                _findingPathNum = b;
            } else if (b != _findingPathNum) {
                Drop(b);
            }
            return;
        }
        if (_searchedDistance > 0 && _searchedDistance < _findingPathsDistance[b] + Distance(route.back(), _r)) {
            Drop(b);
            return;
        }
        std::vector<int> candidates;
        for (int c : node.RoadPoints) {
            Vec2 p = _map->Nodes[static_cast<std::size_t>(c)].Position.xy();
            if (std::none_of(route.begin(), route.end(), [&](Vec2 w) { return w.x == p.x && w.y == p.y; }))
                candidates.push_back(c);
        }
        std::stable_sort(candidates.begin(), candidates.end(), [&](int a, int c) {
            return Distance(_map->Nodes[static_cast<std::size_t>(a)].Position.xy(), _r) <
                   Distance(_map->Nodes[static_cast<std::size_t>(c)].Position.xy(), _r);
        });
        if (candidates.empty()) {
            Drop(b);
            return;
        }
        std::vector<Vec2> snapshot = route;
        float snapshotLength = _findingPathsDistance[b];
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            if (i == 0) {
                FindPath(b, candidates[i], snapshot, snapshotLength);
            } else {
                ++_searchingPathNum;
                FindPath(_searchingPathNum, candidates[i], snapshot, snapshotLength);
            }
        }
    }

    const TravelMap* _map = nullptr;
    Vec3 _dest;
    Vec2 _marker;
    Vec2 _r;
};

}  // namespace qm::maps::testing
