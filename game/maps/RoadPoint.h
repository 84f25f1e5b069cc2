// A road node of the travel map: one junction or bend of a road.
//
// Pure data, owned by the TravelMap that holds it (its `Nodes` list). Neighbours are kept as
// indices into that same list rather than pointers, so a TravelMap can be copied or moved without
// fixing anything up. A road node has nothing to draw; the hero's contact with a figure-change
// node is handled by the travel map screen.
#pragma once

#include <string>
#include <vector>

#include "game/maps/MapGeometry.h"

namespace qm::maps {

struct RoadPoint {
    std::string Id;  // the author's name for the node in the map file; used in messages
    Vec3 Position;   // world position; routes use x and y only
    // Directed and ordered: the search goes from this node to B only when B is listed here, and
    // the order breaks ties between candidates at the same distance. Indices into TravelMap::Nodes.
    std::vector<int> RoadPoints;
    // 0: an ordinary node. N > 0: crossing it gives the hero map figure N - 1 (or gives back the
    // earlier figure when the hero already has that one).
    int NewFigureNum = 0;
};

}  // namespace qm::maps
