// libFuzzer target for the travel map file: any bytes must give either a map or error entries,
// never a crash, a hang or undefined behaviour. A map that loads is then searched, from every
// place the hero can stand to a few destinations, so that fuzzed networks also exercise the
// route search (under its step budget, as in the game).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/maps/RouteSearch.h"
#include "game/maps/TravelMapFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qm::Log log;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto map = qm::maps::ParseTravelMap(text, "maps/travel.json", nullptr, log);
    if (!map) return 0;

    constexpr std::size_t kMaxEnds = 4;  // keeps one input's work small
    std::size_t points = std::min(map->Points.size(), kMaxEnds), gates = std::min(map->Gates.size(), kMaxEnds);
    for (std::size_t from = 0; from < points; ++from) {
        for (std::size_t to = 0; to < points + gates; ++to) {
            qm::maps::RouteSearch search;
            qm::NodesV2 nodes;
            nodes.CurrentMapNum = map->Points[from].MapNum - 1;
            nodes.LastPath = map->Points[from].Num;
            search._oldPath = map->Points[from].Num;
            if (to < points) {
                nodes.LastPath = map->Points[to].Num;
            } else {
                search._isGate = true;
                search._gatePathNum = map->Gates[to - points].Num;
            }
            if (search.StartSearch(*map, nodes, log) && search.Route()->size() < 2) __builtin_trap();
        }
    }
    return 0;
}
