/*
 * Paints two night scenes and a band for page text as layers of cairo drawing, back to front: sky
 * first, then land and water, then fog or rain over them, so moving a call changes what covers
 * what. Positions are mostly fractions of w and h. The scenes pass one Rng by reference through
 * their calls, so adding or reordering random draws can change the shapes painted afterwards.
 */
#include "Endings.h"

#include <cmath>

#include "Scenes.h"

namespace art {

namespace {

// A drowned sailor seen through fog: a hooded, faintly glowing figure, taller than wide.
void Drowned(cairo_t* cr, double x, double baseY, double height, double alpha) {
    // The neck lies two head radii below the full height, and the head's centre 0.8 of a radius
    // above the neck. For a height of 100 the radius is 9, the neck is 82 above baseY and the
    // crown 98.2, just under the height asked for.
    const double wHalf = height * 0.16, head = height * 0.09, neck = baseY - height + head * 2;
    cairo_move_to(cr, x - wHalf, baseY);
    cairo_curve_to(cr, x - wHalf * 0.9, baseY - height * 0.4, x - wHalf * 0.8, neck + head, x - wHalf * 0.45, neck);
    cairo_line_to(cr, x + wHalf * 0.45, neck);
    cairo_curve_to(cr, x + wHalf * 0.8, neck + head, x + wHalf * 0.9, baseY - height * 0.4, x + wHalf, baseY);
    cairo_close_path(cr);
    // Without a new sub-path cairo would join the head's arc to the body with a line. Both
    // outlines run clockwise, so their overlap stays filled under cairo's default winding rule,
    // and the single fill keeps that overlap from showing denser through the alpha.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, neck - head * 0.8, head, 0, 2 * kPi);
    Set(cr, pal::Fog.Alpha(alpha));
    cairo_fill(cr);
    Glow(cr, x, baseY - height * 0.6, height * 0.7, pal::SeaLight.Alpha(alpha * 0.5));
}

}  // namespace

void SceneGreyTide(cairo_t* cr, double w, double h, Rng& rng) {
    VerticalGradient(cr, 0, 0, w, h, {{0, pal::Night}, {0.45, pal::Deep}, {0.62, pal::Dusk}, {1, pal::Night}});
    Stars(cr, rng, w, h * 0.35, 90, 0.6);
    // The cape on the right, its beacon dark.
    Crags(cr, rng, w, h * 0.6, h * 0.12, 3, pal::Ink.Mix(pal::Deep, 0.3), h);
    // Heights follow h, but the tower's widths are fixed: 44 at the foot, 24 at the top and 36 for
    // the lamp room. A canvas of another size changes its proportions.
    const double tx = w * 0.8, ty = h * 0.42;
    Set(cr, pal::Ink);
    cairo_move_to(cr, tx - 22, h * 0.56);
    cairo_line_to(cr, tx - 12, ty);
    cairo_line_to(cr, tx + 12, ty);
    cairo_line_to(cr, tx + 22, h * 0.56);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_rectangle(cr, tx - 18, ty - 28, 36, 28);
    cairo_fill(cr);
    Set(cr, pal::Stone.Alpha(0.5));  // the cold lens
    cairo_rectangle(cr, tx - 10, ty - 22, 20, 16);
    cairo_fill(cr);
    // The sea, with long low swells.
    VerticalGradient(cr, 0, h * 0.6, w, h * 0.4, {{0, pal::Sea.Mix(pal::Night, 0.5)}, {1, pal::Night}});
    Set(cr, pal::SeaLight.Alpha(0.25));
    cairo_set_line_width(cr, 2);
    for (int i = 0; i < 40; ++i) {
        const double y = h * rng.Range(0.62, 0.98), x = w * rng.Range(-0.1, 1), len = w * rng.Range(0.05, 0.18);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + len * 0.3, y - 4, x + len * 0.7, y + 4, x + len, y);
        cairo_stroke(cr);
    }
    // The tide of fog rolls in from the left, thickest at the waterline.
    FogBand(cr, rng, w, h * 0.62, h * 0.22, pal::Fog.Alpha(0.35), 30);
    FogBand(cr, rng, w * 0.7, h * 0.5, h * 0.3, pal::FogDim.Alpha(0.45), 24);
    for (int i = 0; i < 7; ++i) {
        // The seven figures step from 0.08 to 0.62 of the width, give or take 0.02, which keeps
        // them left of the tower at 0.8. Their alpha cycles through 0.18, 0.23 and 0.28.
        const double x = w * (0.08 + 0.09 * i + rng.Range(-0.02, 0.02));
        const double base = h * (0.74 + rng.Range(-0.03, 0.03));
        Drowned(cr, x, base, h * (0.14 + 0.02 * std::sin(i * 1.7)), 0.18 + 0.05 * (i % 3));
    }
    // Painted after the figures, so this fog lies over them.
    FogBand(cr, rng, w * 0.85, h * 0.8, h * 0.25, pal::Fog.Alpha(0.3), 26);
}

void SceneHarrowHeights(cairo_t* cr, double w, double h, Rng& rng) {
    VerticalGradient(cr, 0, 0, w, h, {{0, pal::Ink}, {0.4, pal::Deep}, {1, pal::Night}});
    // The storm that circles the cape: rings of cloud around the highest peak.
    const double cx = w * 0.62, cy = h * 0.22;
    for (int ring = 6; ring >= 1; --ring) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, 2.6, 1);
        // The stroke is made before the restore, so the 2.6 stretch thickens the line sideways as
        // well as widening the ring.
        cairo_set_line_width(cr, h * 0.012);
        Set(cr, pal::Dusk.Mix(pal::Stone, 0.15 * ring).Alpha(0.3));
        const double r = h * 0.045 * ring, start = rng.Range(0, 2 * kPi);
        cairo_arc(cr, 0, 0, r, start, start + kPi * rng.Range(1.1, 1.7));
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    FogBand(cr, rng, w, cy, h * 0.2, pal::Dusk.Mix(pal::Stone, 0.3).Alpha(0.35), 18);
    Glow(cr, cx, cy, h * 0.25, pal::Bone.Alpha(0.12));
    Crags(cr, rng, w, h * 0.52, h * 0.34, 5, pal::Dusk.Mix(pal::Deep, 0.6), h);
    Crags(cr, rng, w, h * 0.7, h * 0.22, 4, pal::Deep.Mix(pal::Ink, 0.4), h);
    // A shepherd's fire on the slope, the one warm light.
    const double fx = w * 0.3, fy = h * 0.47;  // above the page text's band
    Glow(cr, fx, fy, h * 0.08, pal::Ember.Alpha(0.6));
    Set(cr, pal::EmberHot);
    cairo_arc(cr, fx, fy, 5, 0, 2 * kPi);
    cairo_fill(cr);
    // The marsh below, with its reeds.
    VerticalGradient(cr, 0, h * 0.84, w, h * 0.16, {{0, pal::Moss.Mix(pal::Night, 0.6)}, {1, pal::Night}});
    FogBand(cr, rng, w, h * 0.86, h * 0.08, pal::FogDim.Alpha(0.4), 22);
    Reeds(cr, rng, 0, w, h, h * 0.12, pal::Ink, 90);
    Rain(cr, rng, w, h, 380, 0.5, pal::FogDim.Alpha(0.35));
}

void StoryBand(cairo_t* cr, double w, double h) {
    // Alpha along the band: clear at the ends, full from a tenth in.
    auto horizontal = [&](const Color& c, double alpha) {
        // The caller owns the returned pattern and must destroy it. The end stops repeat the
        // colour at alpha 0, so only the opacity changes along the band.
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
        cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0);
        cairo_pattern_add_color_stop_rgba(p, 0.1, c.r, c.g, c.b, alpha);
        cairo_pattern_add_color_stop_rgba(p, 0.9, c.r, c.g, c.b, alpha);
        cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
        return p;
    };
    cairo_pattern_t* fill = horizontal(pal::Night.Mix(pal::Ink, 0.5), 0.82);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    cairo_pattern_t* rule = horizontal(pal::Ember, 0.55);
    cairo_set_source(cr, rule);
    // Both rules are 2 high and 6 in from their edge: with h = 100 they cover 6 to 8 and 92 to 94.
    cairo_rectangle(cr, 0, 6, w, 2);
    cairo_rectangle(cr, 0, h - 8, w, 2);
    cairo_fill(cr);
    cairo_pattern_destroy(rule);
}

}  // namespace art
