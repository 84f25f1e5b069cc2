#include "game/maps/RouteSearch.h"

#include <algorithm>
#include <limits>
#include <queue>
#include <utility>

#include <fmt/format.h>

namespace qm::maps {

namespace {

bool IsNode(const TravelMap& map, int node) { return node >= 0 && node < static_cast<int>(map.Nodes.size()); }

std::string NodeName(const TravelMap& map, int node) {
    return IsNode(map, node) ? fmt::format("node '{}'", map.Nodes[static_cast<std::size_t>(node)].Id) : "no node";
}

float RouteLength(const std::vector<Vec2>& route) {
    float total = 0;
    for (std::size_t i = 1; i < route.size(); ++i) total += Distance(route[i - 1], route[i]);
    return total;
}

}  // namespace

// [SECTION] Search start.

bool RouteSearch::StartSearch(const TravelMap& map, NodesV2& nodes, Log& log) {
    _searchedDistance = 0;
    _findingPathNum = 0;
    _searchingPathNum = 1;
    _findingPaths.clear();
    _findingPathsDistance.clear();
    _pathHistory.clear();
    _pathHistoryIndex.Clear();
    _steps = 0;
    _outOfBudget = false;
    _fellBack = false;

    // Where the hero stands. A gate or point number that the map does not have is passed over, as
    // if the hero stood nowhere in particular, rather than failing the walk.
    int start = -1;
    std::string startName;
    const MapPoint* oldPoint = map.FindPoint(_oldPath);
    if (const MapGate* g = _oldGatePathNum > 0 ? map.FindGate(_oldGatePathNum) : nullptr) {
        start = g->RoadPoint;
        startName = fmt::format("gate {} ({})", g->Num, NodeName(map, start));
    } else if (oldPoint && oldPoint->MapNum == nodes.CurrentMapNum + 1) {
        start = oldPoint->RoadPoint;
        startName = fmt::format("point {} ({})", oldPoint->Num, NodeName(map, start));
    } else {
        start = map.StartNode(nodes.CurrentMapNum);
        startName = fmt::format("the start of map {} ({})", nodes.CurrentMapNum + 1, NodeName(map, start));
    }

    const MapPoint* lastPoint = map.FindPoint(nodes.LastPath);
    const MapGate* destGate = _isGate ? map.FindGate(_gatePathNum) : nullptr;
    std::string destName = _isGate ? fmt::format("gate {}", _gatePathNum) : fmt::format("point {}", nodes.LastPath);
    _destNode = -1;
    if (_isGate && destGate) {
        _destNode = destGate->RoadPoint;
        _destMarker = destGate->Position.xy();
    } else if (!_isGate && lastPoint) {
        _destNode = lastPoint->RoadPoint;
        _destMarker = lastPoint->Position.xy();
    }
    if (_destNode >= 0) destName += fmt::format(" ({})", NodeName(map, _destNode));

    if (!IsNode(map, start)) start = -1;
    if (!IsNode(map, _destNode)) _destNode = -1;
    if (lastPoint && !IsNode(map, lastPoint->RoadPoint)) lastPoint = nullptr;

    bool found = false;
    if (start >= 0 && _destNode >= 0) {
        _map = &map;
        _destPosition = map.Nodes[static_cast<std::size_t>(_destNode)].Position;
        // The reference node orders and bounds the search. It is point LastPath's node even when
        // the destination is a gate. When LastPath names no point of this map (only possible on
        // the way to a gate) the gate's own node takes its place, so the search still runs.
        _reference = map.Nodes[static_cast<std::size_t>(lastPoint ? lastPoint->RoadPoint : _destNode)].Position.xy();
        FindPath(_searchingPathNum, start, {}, 0);
        found = _findingPathNum != 0 && !_outOfBudget;
        if (_outOfBudget) found = UseShortestRoad(start, startName, destName, log);
        _map = nullptr;
    }
    _pathHistory.clear();
    _pathHistoryIndex.Clear();

    if (!found) {
        log.Warning(fmt::format("no road leads from {} to {}; the hero stays where it is", startName, destName));
        if (!_isGate) nodes.LastPath = _oldPath;
        _gatePathNum = _oldGatePathNum;
        return false;
    }
    _oldGatePathNum = _gatePathNum;
    return true;
}

bool RouteSearch::UseShortestRoad(int start, const std::string& startName, const std::string& destName, Log& log) {
    _findingPaths.clear();
    _findingPathsDistance.clear();
    _findingPathNum = 0;
    _searchedDistance = 0;
    std::vector<int> road = ShortestRoad(*_map, start, _destNode);
    if (road.empty()) return false;
    std::vector<Vec2> route;
    route.reserve(road.size() + 1);
    for (int node : road) route.push_back(_map->Nodes[static_cast<std::size_t>(node)].Position.xy());
    float length = RouteLength(route);
    route.push_back(_destMarker);
    _findingPathNum = 1;
    _findingPathsDistance[1] = length;
    _searchedDistance = RouteLength(route);
    _findingPaths[1] = std::move(route);
    _fellBack = true;
    log.Warning(fmt::format("the route search from {} to {} gave up after {} steps; the shortest road is taken instead",
                            startName, destName, _steps));
    return true;
}

const std::vector<Vec2>* RouteSearch::Route() const {
    if (_findingPathNum == 0) return nullptr;
    auto it = _findingPaths.find(_findingPathNum);
    return it == _findingPaths.end() ? nullptr : &it->second;
}

std::vector<Vec2>* RouteSearch::Route() { return const_cast<std::vector<Vec2>*>(std::as_const(*this).Route()); }

// [SECTION] FindPath.

void RouteSearch::FindPath(int findingPathNum, int firstPoint, const std::vector<Vec2>& paths, float distancePaths) {
    if (!_map || !IsNode(*_map, firstPoint)) return;
    _route.clear();
    _onRoute.assign(_map->Nodes.size(), 0);
    // A route can be at most this deep (no node twice), so the pool never grows mid-search.
    if (_candidates.size() < paths.size() + _map->Nodes.size() + 2) _candidates.resize(paths.size() + _map->Nodes.size() + 2);
    for (Vec2 w : paths) PushWaypoint(w);
    // The node the route last entered. Inside the recursion it is the caller's node; for the
    // route handed in here, it is the node at its last waypoint, if there is one.
    int prev = -1;
    if (!paths.empty()) {
        for (std::size_t i = 0; i < _map->Nodes.size() && prev < 0; ++i)
            if (Coincide(_map->Nodes[i].Position.xy(), paths.back())) prev = static_cast<int>(i);
    }
    Explore(findingPathNum, firstPoint, prev, distancePaths);
    _route.clear();
}

void RouteSearch::PushWaypoint(Vec2 p) {
    _route.push_back(p);
    if (int place = _map->FindExactPlace(p); place >= 0) ++_onRoute[static_cast<std::size_t>(place)];
}

void RouteSearch::PopWaypoint() {
    if (int place = _map->FindExactPlace(_route.back()); place >= 0) --_onRoute[static_cast<std::size_t>(place)];
    _route.pop_back();
}

// One step of branch b: it has walked _route (length d) and now enters node n from node prev.
void RouteSearch::Explore(int b, int n, int prev, float d) {
    if (_outOfBudget) return;
    if (StepBudget > 0 && _steps >= StepBudget) {
        _outOfBudget = true;
        return;
    }
    ++_steps;

    if (b == _findingPathNum) return;
    const RoadPoint& node = _map->Nodes[static_cast<std::size_t>(n)];

    // An edge already taken with a shorter route to its start cannot lead anywhere better.
    if (!_route.empty()) {
        Vec2 last = _route.back();
        if (PathsHistory* edge = FindEdgeRecord(prev, n, last)) {
            if (edge->Distance < d) return;  // branch b dies
            edge->Distance = d;
        } else {
            AddEdgeRecord(prev, n, last, d);
        }
    }

    PushWaypoint(node.Position.xy());
    float length = d;
    if (_route.size() >= 2) length += Distance(_route[_route.size() - 2], _route.back());
    struct Pop {
        RouteSearch& s;
        ~Pop() { s.PopWaypoint(); }
    } pop{*this};

    if (Coincide(node.Position, _destPosition)) {
        Complete(b, length);
        return;
    }

    // Bound: the straight-line distance to the reference node is a lower bound on what is left
    // when the reference node is the destination's own, so then nothing shorter than the best
    // route is ever cut.
    if (_searchedDistance > 0 && _searchedDistance < length + Distance(_route.back(), _reference)) return;

    // Candidates: neighbours not yet on this route (exact x/y: a route never walks a loop twice),
    // nearest to the reference node first; the stable sort keeps the authored order on ties.
    std::size_t depth = _route.size();
    std::vector<Candidate>& candidates = _candidates[depth];
    candidates.clear();
    for (int c : node.RoadPoints) {
        if (!IsNode(*_map, c)) continue;
        if (_onRoute[static_cast<std::size_t>(_map->ExactPlace(c))] > 0) continue;
        Vec2 p = _map->Nodes[static_cast<std::size_t>(c)].Position.xy();
        candidates.push_back({Distance(p, _reference), c});
    }
    if (candidates.empty()) return;  // a dead end: branch b dies
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& c) { return a.distance < c.distance; });

    // Every candidate starts from the route as it is now (the snapshot), with length `length`.
    // The first one carries branch b on; each later one is a new branch.
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        int c = candidates[i].node;  // deeper levels use their own lists, so this one stays put
        if (i == 0) {
            Explore(b, c, n, length);
        } else {
            ++_searchingPathNum;
            Explore(_searchingPathNum, c, n, length);
        }
        if (_outOfBudget) return;
    }
}

void RouteSearch::Complete(int b, float length) {
    std::vector<Vec2> route = _route;
    route.push_back(_destMarker);
    float total = RouteLength(route);
    if (total < _searchedDistance || _searchedDistance == 0) {
        if (_findingPathNum != 0) {
            _findingPaths.erase(_findingPathNum);
            _findingPathsDistance.erase(_findingPathNum);
        }
        _searchedDistance = total;
        _findingPathNum = b;
        _findingPaths[b] = std::move(route);
        _findingPathsDistance[b] = length;
    }
    // Otherwise branch b dies here and leaves no record.
}

// [SECTION] Edge records.

namespace {
std::uint64_t EdgeKey(int from, int to) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(from)) << 32) | static_cast<std::uint32_t>(to);
}
}  // namespace

PathsHistory* RouteSearch::FindEdgeRecord(int prev, int n, Vec2 oldPoint) {
    if (prev >= 0) {
        const std::uint32_t* at = _pathHistoryIndex.Find(EdgeKey(_map->SamePlace2D(prev), _map->SamePlace3D(n)));
        return at ? &_pathHistory[*at] : nullptr;
    }
    // A route handed in from outside that does not end at a node: look the slow way.
    Vec3 to = _map->Nodes[static_cast<std::size_t>(n)].Position;
    for (auto& e : _pathHistory)
        if (Coincide(e.OldPoint, oldPoint) && Coincide(e.NewPoint, to)) return &e;
    return nullptr;
}

void RouteSearch::AddEdgeRecord(int prev, int n, Vec2 oldPoint, float d) {
    if (prev >= 0)
        _pathHistoryIndex.Insert(EdgeKey(_map->SamePlace2D(prev), _map->SamePlace3D(n)),
                                 static_cast<std::uint32_t>(_pathHistory.size()));
    _pathHistory.push_back({oldPoint, _map->Nodes[static_cast<std::size_t>(n)].Position, d});
}

namespace detail {

void EdgeIndex::Clear() {
    _count = 0;
    if (++_generation == 0) {  // after 4 billion searches: start the generations over
        for (auto& slot : _slots) slot.generation = 0;
        _generation = 1;
    }
}

std::size_t EdgeIndex::SlotOf(std::uint64_t key) const {
    // splitmix64's finaliser spreads neighbouring node numbers over the whole table.
    key ^= key >> 30;
    key *= 0xbf58476d1ce4e5b9ULL;
    key ^= key >> 27;
    key *= 0x94d049bb133111ebULL;
    key ^= key >> 31;
    return static_cast<std::size_t>(key) & (_slots.size() - 1);
}

const std::uint32_t* EdgeIndex::Find(std::uint64_t key) const {
    if (_slots.empty()) return nullptr;
    for (std::size_t i = SlotOf(key);; i = (i + 1) & (_slots.size() - 1)) {
        const Slot& slot = _slots[i];
        if (slot.generation != _generation) return nullptr;
        if (slot.key == key) return &slot.value;
    }
}

void EdgeIndex::Insert(std::uint64_t key, std::uint32_t value) {
    if ((_count + 1) * 2 > _slots.size()) Grow();
    std::size_t i = SlotOf(key);
    while (_slots[i].generation == _generation) i = (i + 1) & (_slots.size() - 1);
    _slots[i] = {key, _generation, value};
    ++_count;
}

void EdgeIndex::Grow() {
    std::vector<Slot> old;
    old.swap(_slots);
    _slots.assign(std::max<std::size_t>(64, old.size() * 2), Slot{});
    std::uint32_t live = _generation;
    _generation = 1;
    _count = 0;
    for (const Slot& slot : old)
        if (slot.generation == live) Insert(slot.key, slot.value);
}

}  // namespace detail

// [SECTION] Shortest road.

std::vector<int> ShortestRoad(const TravelMap& map, int from, int to) {
    const int count = static_cast<int>(map.Nodes.size());
    if (from < 0 || to < 0 || from >= count || to >= count) return {};
    constexpr double kUnreached = std::numeric_limits<double>::infinity();
    std::vector<double> dist(static_cast<std::size_t>(count), kUnreached);
    std::vector<int> via(static_cast<std::size_t>(count), -1);
    using Entry = std::pair<double, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;  // (length + still to go, node)
    const Vec2 goal = map.Nodes[static_cast<std::size_t>(to)].Position.xy();
    auto toGo = [&](int v) { return static_cast<double>(Distance(map.Nodes[static_cast<std::size_t>(v)].Position.xy(), goal)); };
    dist[static_cast<std::size_t>(from)] = 0;
    open.push({toGo(from), from});
    while (!open.empty()) {
        auto [key, u] = open.top();
        open.pop();
        double d = dist[static_cast<std::size_t>(u)];
        if (key > d + toGo(u)) continue;  // a stale entry: u was reached shorter since
        if (u == to) break;
        const RoadPoint& node = map.Nodes[static_cast<std::size_t>(u)];
        for (int v : node.RoadPoints) {
            if (v < 0 || v >= count) continue;
            double nd = d + Distance(node.Position.xy(), map.Nodes[static_cast<std::size_t>(v)].Position.xy());
            if (nd < dist[static_cast<std::size_t>(v)]) {
                dist[static_cast<std::size_t>(v)] = nd;
                via[static_cast<std::size_t>(v)] = u;
                open.push({nd + toGo(v), v});
            }
        }
    }
    if (dist[static_cast<std::size_t>(to)] == kUnreached) return {};
    std::vector<int> road;
    for (int v = to; v != -1; v = via[static_cast<std::size_t>(v)]) road.push_back(v);
    std::reverse(road.begin(), road.end());
    return road;
}

}  // namespace qm::maps
