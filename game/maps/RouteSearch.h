// The travel map's route search: from where the hero stands to the chosen point or gate, over the
// road network as authored, giving the list of waypoints the hero walks.
//
// RouteSearch holds the search state of the travel map screen, with the screen's field names, and
// runs the search that the hero's walk starts. It does not move the hero, choose destinations or
// decide availability: hidden points, closed gates and other maps' nodes never block a route.
// The state owns its routes; the TravelMap and the progress record are borrowed for the length of
// one StartSearch call only.
//
// The search is a depth-first walk that keeps one branch per partial route (see FindPath). Its
// order and pruning decide which of several routes the hero takes, so they are kept exactly:
// candidate order, branch numbering, ties going to the route found first, and for a gate the
// bound that may keep a longer route. It has no natural limit on the number of branches: on
// hand-made maps it takes a few dozen to a few hundred steps, but on a large, densely connected
// network it grows exponentially and would freeze the frame. So it runs under a step budget
// (StepBudget); a search that runs out of it is abandoned, the shortest road (ShortestRoad) is
// taken instead and a warning is logged.
//
// Budget: a search, fallback included, stays under 1.6 ms (a tenth of a frame) on a 10,000-node
// network, and costs O(1) per step plus O(route length) per complete route found. See
// bench/route_search.cpp for the figures.
//
// Rejected alternative: replacing the search by a shortest-route search outright. It gives the
// same length for point destinations but not the same route among equal-length ones, and for a
// gate destination not the same route at all; a walk's waypoints decide where the hero turns,
// which figure-change nodes it crosses and when a road event interrupts it, so the authored
// behaviour is kept wherever it is affordable.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Log.h"
#include "game/maps/MapGeometry.h"
#include "game/maps/TravelMap.h"
#include "game/persistence/SaveRecords.h"

namespace qm::maps {

// An edge taken by the search: from waypoint OldPoint to the road node at NewPoint, with the
// smallest branch length at OldPoint that it has been taken with.
struct PathsHistory {
    Vec2 OldPoint;
    Vec3 NewPoint;
    float Distance = 0;
};

namespace detail {
// Open-addressing map from an edge's key to its record's index. Clearing is O(1) (a new
// generation), so a search on a large network does not pay for the previous one, and steps do not
// allocate once the table has grown to the search's size.
class EdgeIndex {
public:
    void Clear();
    const std::uint32_t* Find(std::uint64_t key) const;
    void Insert(std::uint64_t key, std::uint32_t value);

private:
    struct Slot {
        std::uint64_t key = 0;
        std::uint32_t generation = 0;
        std::uint32_t value = 0;
    };
    std::size_t SlotOf(std::uint64_t key) const;
    void Grow();
    std::vector<Slot> _slots;
    std::uint32_t _generation = 1;
    std::size_t _count = 0;
};
}  // namespace detail

class RouteSearch {
public:
    // Large enough that hand-made maps stay far inside it (the demo and the test maps need at
    // most a few hundred steps; a dense 100-node grid needs under a thousand), small enough that
    // an abandoned search plus the fallback costs well under a tenth of a frame.
    static constexpr std::int64_t kDefaultStepBudget = 5000;

    // [SECTION] Search state.
    // Branch -> its route and its length. Only complete routes are stored (see _route); after a
    // search just the best one is left.
    std::unordered_map<int, std::vector<Vec2>> _findingPaths;  // branch -> its route
    std::unordered_map<int, float> _findingPathsDistance;      // branch -> its length
    std::vector<PathsHistory> _pathHistory;
    int _findingPathNum = 0;      // best complete branch so far, 0 = none
    int _searchingPathNum = 1;    // last branch number handed out
    float _searchedDistance = 0;  // total length of the best complete route, 0 = none yet
    bool _isGate = false;         // the destination is gate _gatePathNum, else point LastPath
    int _gatePathNum = 0;
    int _oldPath = 0;         // the point the hero stood at before the current move
    int _oldGatePathNum = 0;  // the gate the hero stands at, 0 when none

    // Steps allowed per search, a step being one branch entering one node (one level of
    // FindPath's recursion); 0 = unlimited (only for measuring the search itself).
    std::int64_t StepBudget = kDefaultStepBudget;

    // The search start: picks the start node (the gate the hero stands at, else point _oldPath
    // when it lies on the current map, else the map's start node), searches to the destination,
    // then clears _pathHistory and sets _oldGatePathNum = _gatePathNum.
    //
    // Returns false when there is no route. The hero then stays where it is: a warning naming the
    // start and the destination is logged, LastPath goes back to _oldPath (for a point
    // destination), _gatePathNum goes back to the gate the hero stands at, and _oldGatePathNum
    // is left alone.
    bool StartSearch(const TravelMap& map, NodesV2& nodes, Log& log);

    // Explores onward from road node `firstPoint` (an index into the map's Nodes) as branch
    // `findingPathNum`, whose route up to here is `paths` with length `distancePaths`, and
    // recursively everything beyond. Leaves its result in the state above. This is the root call
    // of a search: StartSearch makes it after setting the map, the destination and the reference
    // node; outside a search it does nothing.
    void FindPath(int findingPathNum, int firstPoint, const std::vector<Vec2>& paths, float distancePaths);

    // The route to walk: _findingPaths[_findingPathNum], or null when there is none. In walking
    // order: start node, the nodes on the way, the destination's node, the destination's marker.
    const std::vector<Vec2>* Route() const;
    std::vector<Vec2>* Route();

    // Figures of the last search, for logs and benchmarks.
    std::int64_t LastSteps() const { return _steps; }
    bool LastFellBack() const { return _fellBack; }

private:
    struct Candidate {
        float distance;
        int node;
    };

    void Explore(int b, int n, int prev, float d);
    void Complete(int b, float length);
    PathsHistory* FindEdgeRecord(int prev, int n, Vec2 oldPoint);
    void AddEdgeRecord(int prev, int n, Vec2 oldPoint, float d);
    void PushWaypoint(Vec2 p);
    void PopWaypoint();
    bool UseShortestRoad(int start, const std::string& startName, const std::string& destName, Log& log);

    // Borrowed for one StartSearch call.
    const TravelMap* _map = nullptr;
    int _destNode = -1;
    Vec3 _destPosition;  // of the destination's road node
    Vec2 _destMarker;
    Vec2 _reference;  // 2D position of the reference node R

    // The route of the branch being explored. A depth-first search only ever has one branch
    // alive besides the best complete one: every other branch has either died or not started.
    // So the live branch's route is kept once, as the recursion's own stack of waypoints, instead
    // of as a copy per branch; the snapshot a new branch starts from is exactly that stack at the
    // branching node. A route is copied into _findingPaths only when it completes. Results, branch
    // numbers and lengths are those of keeping a copy per branch; the cost per step is O(1)
    // instead of O(route length).
    std::vector<Vec2> _route;
    // How many waypoints of _route stand at each exact position (indexed by
    // TravelMap::ExactPlace), for the O(1) "already on this route" test.
    std::vector<int> _onRoute;
    // Candidate lists, one per depth, reused from search to search so that steps do not allocate.
    std::vector<std::vector<Candidate>> _candidates;

    // Edge records by (place of the node left, place of the node entered); a place is the first
    // node at that position (TravelMap::SamePlace2D/3D), so positions that coincide share records
    // exactly as a scan of _pathHistory would find them, at O(1) per step.
    detail::EdgeIndex _pathHistoryIndex;

    std::int64_t _steps = 0;
    bool _outOfBudget = false;
    bool _fellBack = false;
};

// The shortest road from node `from` to node `to` over the directed network (2D lengths), as
// node indices from `from` to `to`; empty when none exists. Dijkstra's search, ordered by the
// length so far plus the straight-line distance still to go: that keeps it exact (no road is
// shorter than the straight line) while it looks mostly towards the destination instead of all
// round, which is what keeps the fallback cheap on large networks. O((V + E) log V) at worst.
std::vector<int> ShortestRoad(const TravelMap& map, int from, int to);

}  // namespace qm::maps
