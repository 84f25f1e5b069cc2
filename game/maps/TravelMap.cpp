/*
 * Builds and answers the travel map's lookups. Index() turns the lists into hash maps from number,
 * id or exact position to a list index, and into per-node tables naming the node that stands for
 * each place. The Find methods read those maps, so they are only right while the lists stay as
 * they were at the last Index() call. A failed lookup gives nullptr or -1.
 */
#include "game/maps/TravelMap.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace qm::maps {

namespace {
// Exact x and y as one key; -0 and +0 compare equal, so they must give one key too.
std::uint64_t PositionKey(Vec2 p) {
    float x = p.x == 0 ? 0.0f : p.x, y = p.y == 0 ? 0.0f : p.y;
    std::uint32_t bx, by;
    // Copies the raw bits, so the key tells apart coordinates that differ only in the last bit; no
    // tolerance applies here.
    std::memcpy(&bx, &x, sizeof bx);
    std::memcpy(&by, &y, sizeof by);
    return (static_cast<std::uint64_t>(bx) << 32) | by;
}
}  // namespace

void TravelMap::Index() {
    _pointByNum.clear();
    _gateByNum.clear();
    _nodeById.clear();
    // try_emplace keeps the entry already there, so with duplicate numbers or ids the lowest index
    // wins.
    for (std::size_t i = 0; i < Points.size(); ++i) _pointByNum.try_emplace(Points[i].Num, static_cast<int>(i));
    for (std::size_t i = 0; i < Gates.size(); ++i) _gateByNum.try_emplace(Gates[i].Num, static_cast<int>(i));
    for (std::size_t i = 0; i < Nodes.size(); ++i) _nodeById.try_emplace(Nodes[i].Id, static_cast<int>(i));

    _exactPlace.assign(Nodes.size(), 0);
    _exactPlaceByPosition.clear();
    // On a repeated position the insert fails and first->second is the earlier node's index, so
    // both nodes share it.
    for (std::size_t i = 0; i < Nodes.size(); ++i)
        _exactPlace[i] = _exactPlaceByPosition.try_emplace(PositionKey(Nodes[i].Position.xy()), static_cast<int>(i)).first->second;

    // Places: sweep the nodes in x order; only nodes within the tolerance in x can coincide, so
    // each node looks at a handful of neighbours and the whole pass is O(n log n).
    std::size_t n = Nodes.size();
    _samePlace2D.assign(n, 0);
    _samePlace3D.assign(n, 0);
    std::vector<int> byX(n);
    for (std::size_t i = 0; i < n; ++i) {
        byX[i] = static_cast<int>(i);
        // Each node starts as its own place; the sweep can only lower that.
        _samePlace2D[i] = _samePlace3D[i] = static_cast<int>(i);
    }
    auto x = [&](int i) { return Nodes[static_cast<std::size_t>(i)].Position.x; };
    std::sort(byX.begin(), byX.end(), [&](int a, int b) { return x(a) < x(b) || (x(a) == x(b) && a < b); });
    const double window = std::sqrt(kCoincidenceSqr);
    for (std::size_t k = 0; k < n; ++k) {
        int i = byX[k];
        const auto& pi = Nodes[static_cast<std::size_t>(i)].Position;
        // Stopping at the first node outside the window relies on the sort: every later one is at
        // least as far away in x.
        for (std::size_t m = k + 1; m < n && static_cast<double>(x(byX[m])) - pi.x < window; ++m) {
            int j = byX[m];
            const auto& pj = Nodes[static_cast<std::size_t>(j)].Position;
            // The link is stored at the higher index, so an entry never exceeds its own index.
            int lo = std::min(i, j), hi = std::max(i, j);
            if (Coincide(pi.xy(), pj.xy()))
                _samePlace2D[static_cast<std::size_t>(hi)] = std::min(_samePlace2D[static_cast<std::size_t>(hi)], lo);
            if (Coincide(pi, pj))
                _samePlace3D[static_cast<std::size_t>(hi)] = std::min(_samePlace3D[static_cast<std::size_t>(hi)], lo);
        }
    }
    // Chains of three or more nodes all point at the first of them.
    for (std::size_t i = 0; i < n; ++i) {
        // Ascending order matters: the entry pointed at has a lower index and is already final.
        // With links 0-1 and 1-2, entries 0, 0, 1 become 0, 0, 0.
        _samePlace2D[i] = _samePlace2D[static_cast<std::size_t>(_samePlace2D[i])];
        _samePlace3D[i] = _samePlace3D[static_cast<std::size_t>(_samePlace3D[i])];
    }
}

const MapPoint* TravelMap::FindPoint(int num) const {
    auto it = _pointByNum.find(num);
    return it == _pointByNum.end() ? nullptr : &Points[static_cast<std::size_t>(it->second)];
}
// as_const picks the const overload; without it this would call itself forever.
MapPoint* TravelMap::FindPoint(int num) { return const_cast<MapPoint*>(std::as_const(*this).FindPoint(num)); }

const MapGate* TravelMap::FindGate(int num) const {
    auto it = _gateByNum.find(num);
    return it == _gateByNum.end() ? nullptr : &Gates[static_cast<std::size_t>(it->second)];
}
MapGate* TravelMap::FindGate(int num) { return const_cast<MapGate*>(std::as_const(*this).FindGate(num)); }

const MapGate* TravelMap::FindPartnerGate(const MapGate& gate) const {
    // Scans the list directly, so it works without Index().
    for (const auto& g : Gates)
        if (g.Num != gate.Num && g.GateNum == gate.GateNum) return &g;
    return nullptr;
}

int TravelMap::FindNode(std::string_view id) const {
    // The map is keyed by std::string, so the view is copied for the search.
    auto it = _nodeById.find(std::string(id));
    return it == _nodeById.end() ? -1 : it->second;
}

int TravelMap::FindExactPlace(Vec2 position) const {
    auto it = _exactPlaceByPosition.find(PositionKey(position));
    return it == _exactPlaceByPosition.end() ? -1 : it->second;
}

int TravelMap::StartNode(int mapIndex) const {
    if (mapIndex < 0 || mapIndex >= GetMapsCount()) return -1;
    int node = Maps[static_cast<std::size_t>(mapIndex)].MapStartPoint;
    // A start point outside Nodes also gives -1, so any other result can index Nodes directly.
    return node >= 0 && node < static_cast<int>(Nodes.size()) ? node : -1;
}

}  // namespace qm::maps
