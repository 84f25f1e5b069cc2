// The pictures of the final panel: the info texts' own scenes, each telling its text's subject at a
// glance away from the places the events show (so an info text never reads as one more event), and
// the band the page text sits on.
#pragma once

#include "Paint.h"

namespace art {

// The Grey Tide: a wall of fog rolling in from the night sea over a dark, unlit cape, with the
// pale shapes of the Drowned walking in it.
void SceneGreyTide(cairo_t* cr, double w, double h, Rng& rng);
// The Harrow Heights: crags above the marsh under a storm that circles the cape, one shepherd's
// fire high on the slope.
void SceneHarrowHeights(cairo_t* cr, double w, double h, Rng& rng);
// The page text's band: night ink, opaque enough to read over any picture, fading out at its ends,
// with a thin ember rule along its top and bottom edges.
void StoryBand(cairo_t* cr, double w, double h);

}  // namespace art
