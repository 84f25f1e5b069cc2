// Landscapes and interiors. Every painter fills a w x h area and adapts to its aspect, so the
// same painter draws a 1920x1080 background and a small "vista" card picture.
#pragma once

#include "Paint.h"

namespace art {

// Pieces of scenery, drawn at (x, baseY) standing on the base line, in the given colour.
void House(cairo_t* cr, Rng& rng, double x, double baseY, double w, double h, const Color& c, double litChance);
void Lighthouse(cairo_t* cr, double x, double baseY, double s, const Color& c, bool lit);
void Windmill(cairo_t* cr, double x, double baseY, double s, double angle, const Color& c, bool tornSail);
void Chapel(cairo_t* cr, double x, double baseY, double s, double tilt, const Color& c, bool lit);
void Boat(cairo_t* cr, double x, double y, double s, const Color& c, bool ferryman);
void Dome(cairo_t* cr, double x, double baseY, double s, const Color& c, bool lit);
void Crags(cairo_t* cr, Rng& rng, double w, double baseY, double amp, int peaks, const Color& c, double bottom);
void WaterLines(cairo_t* cr, Rng& rng, double w, double y0, double y1, const Color& c, int count);
void Figure(cairo_t* cr, double x, double baseY, double s, const Color& c);

// Whole scenes. `layer` < 0 draws the whole scene; 3, 2, 1 draw only the back, middle or front
// layer of a layered background (the middle and front ones on transparency).
void SceneSaltgrave(cairo_t* cr, double w, double h, Rng& rng, int layer);
void SceneWorkshop(cairo_t* cr, double w, double h, Rng& rng);
void SceneFerry(cairo_t* cr, double w, double h, Rng& rng, const char* sign);
void SceneMill(cairo_t* cr, double w, double h, Rng& rng);
void SceneChapel(cairo_t* cr, double w, double h, Rng& rng, int layer);
void SceneSluice(cairo_t* cr, double w, double h, Rng& rng, bool open);
void SceneInn(cairo_t* cr, double w, double h, Rng& rng);
void SceneQuarry(cairo_t* cr, double w, double h, Rng& rng);
void SceneObservatory(cairo_t* cr, double w, double h, Rng& rng, int layer);
void SceneCape(cairo_t* cr, double w, double h, Rng& rng, int layer, bool lit);
void SceneMarshRoad(cairo_t* cr, double w, double h, Rng& rng);
void SceneMountainRoad(cairo_t* cr, double w, double h, Rng& rng);
void SceneLampRoom(cairo_t* cr, double w, double h, Rng& rng, int variant);
void SceneNave(cairo_t* cr, double w, double h, Rng& rng);
void SceneDeathFog(cairo_t* cr, double w, double h, Rng& rng);
void SceneDeathEmber(cairo_t* cr, double w, double h, Rng& rng);
void SceneDawnSea(cairo_t* cr, double w, double h, Rng& rng);

}  // namespace art
