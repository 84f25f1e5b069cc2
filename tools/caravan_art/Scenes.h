// The caravan pack's backgrounds, each a painter of a w x h area (1920x1080 for the game).
#pragma once

#include <utility>
#include <vector>

#include "Desert.h"

namespace caravan {

// The shade every background gets towards its edges, where the HUD's names and drops sit, so they
// read on a noon sky as on a night one.
void EdgeShade(cairo_t* cr, double w, double h);

void SceneTent(cairo_t* cr, double w, double h, Rng& rng);          // 1 Haddad's tent at night
void SceneCampDawn(cairo_t* cr, double w, double h, Rng& rng);      // 2 the caravan at dawn
void SceneMarket(cairo_t* cr, double w, double h, Rng& rng);        // 3 the well market of Tamr
void SceneDunes(cairo_t* cr, double w, double h, Rng& rng);         // 4 the singing dunes at noon
void SceneStorm(cairo_t* cr, double w, double h, Rng& rng);         // 5 the sandstorm
void SceneRidersCamp(cairo_t* cr, double w, double h, Rng& rng);    // 6 the riders' fires at dusk
void SceneSaltFlat(cairo_t* cr, double w, double h, Rng& rng);      // 7 the Salt Well
void SceneHut(cairo_t* cr, double w, double h, Rng& rng);           // 8 the keeper's card table
void SceneGlassRuins(cairo_t* cr, double w, double h, Rng& rng);    // 9 the buried glass city
void SceneKeshGate(cairo_t* cr, double w, double h, Rng& rng);      // 10 the gates of Kesh
void SceneTowerTop(cairo_t* cr, double w, double h, Rng& rng);      // 11 the wind-tower's top
void SceneDeathSun(cairo_t* cr, double w, double h, Rng& rng);      // 20 death on the sand
void SceneRainOverKesh(cairo_t* cr, double w, double h, Rng& rng);  // final 1
void SceneOpenSand(cairo_t* cr, double w, double h, Rng& rng);      // final 2
// The road from Tamr to Kesh as a painted chart, 100 pixels per world unit and centred on the
// world's origin; `road` holds the chapter points' world positions in the order the road visits.
void SceneChapterMap(cairo_t* cr, double w, double h, Rng& rng, const std::vector<std::pair<double, double>>& road);

}  // namespace caravan
