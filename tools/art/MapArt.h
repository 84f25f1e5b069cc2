// The travel map's living things and the opened-paths panel's entries.
//
//     MapCreature_<Kind>_<frame>     the creatures the player can click on the map (gull, heron,
//                                    frog), frame 1 at rest and the others for their animation
//     Gate_Closed, Gate_Opened       the sluice gate at each end of the passage between the maps
//     MapBuilding_3                  the fog wall that stands over the sluice until it lifts
//     PathEntry_Opened_<n>[_Border]  plates of an opened path's name, and their frames
//     PathEntry_Closed_<n>[_Border]  the same for a closed path
//
// The creatures are ink silhouettes drawn at the map's 100 pixels per world unit, so they sit on
// the map picture at their natural size. The plates are parchment tags in the style of the
// interface, each look a little different so the list reads as hand-made.
#pragma once

#include <functional>
#include <string>

#include "Paint.h"

namespace art {

using MakeFn = std::function<void(const std::string& name, int w, int h, const std::function<void(cairo_t*, double, double, Rng&)>& draw)>;

void MapCreatures(const MakeFn& make);
// The map's moving decorations: waves and reeds, three frames each.
void MapDecorations(const MakeFn& make);
void Gates(const MakeFn& make);
void FogWall(const MakeFn& make);
void PathEntries(const MakeFn& make);

}  // namespace art
