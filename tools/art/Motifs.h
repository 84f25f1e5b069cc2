// The engraved motifs of cards and icons. Each motif is drawn around the origin inside a
// circle of radius about 150, in ink with ember highlights; callers translate and scale it.
#pragma once

#include <string>

#include "Paint.h"

namespace art {

// Draws the motif called `name` ("lantern", "coin", ...). `frame` varies animated motifs.
// Returns false for an unknown name.
bool Motif(cairo_t* cr, Rng& rng, const std::string& name, int frame = 0);

}  // namespace art
