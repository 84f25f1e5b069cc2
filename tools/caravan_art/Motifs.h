// The motifs of the caravan's cards and icons, drawn around the origin inside a circle of radius
// about 150 in umber with glass, sun and terracotta; callers translate and scale them.
#pragma once

#include <string>
#include <vector>

#include "Desert.h"

namespace caravan {

// Draws the motif called `name` ("compass", "bead", ...); false for an unknown name.
bool Motif(cairo_t* cr, const std::string& name);
// The water drop of the HUD: full (glass) or spent (a dashed outline).
void WaterDrop(cairo_t* cr, double x, double y, double s, bool full);

}  // namespace caravan
