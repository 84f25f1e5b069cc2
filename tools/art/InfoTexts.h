// The pictures of the demo's info texts: each tells its text's subject at a glance, away from the
// places the events show, so an info text never reads as one more event.
#pragma once

#include "Paint.h"

namespace art {

// The Grey Tide: a wall of fog rolling in from the night sea over a dark, unlit cape, with the
// pale shapes of the Drowned walking in it.
void SceneGreyTide(cairo_t* cr, double w, double h, Rng& rng);
// The Harrow Heights: crags above the marsh under a storm that circles the cape, one shepherd's
// fire high on the slope.
void SceneHarrowHeights(cairo_t* cr, double w, double h, Rng& rng);

}  // namespace art
