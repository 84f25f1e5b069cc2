#include "MapArt.h"

#include <cmath>

namespace art {

namespace {

void Ellipse(cairo_t* cr, double x, double y, double rx, double ry, double angle = 0) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
}

// A soft ink shadow on the ground, so a creature stands on the map rather than floats over it.
void GroundShadow(cairo_t* cr, double x, double y, double rx) {
    Ellipse(cr, x, y, rx, rx * 0.28);
    Set(cr, pal::Ink.Alpha(0.22));
    cairo_fill(cr);
}

// A gull: white body with an ink outline, grey back, wings at rest (0), up (1) or down (2).
void Gull(cairo_t* cr, double w, double h, int pose) {
    const double cx = w / 2, cy = h * 0.58;
    if (pose == 0) GroundShadow(cr, cx, h * 0.86, w * 0.22);
    // body
    Ellipse(cr, cx, cy, w * 0.2, h * 0.11, pose == 0 ? -0.15 : 0);
    Set(cr, pal::Bone);
    cairo_fill_preserve(cr);
    Set(cr, pal::Ink);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // head and beak
    const double hx = cx + w * 0.19, hy = cy - h * (pose == 0 ? 0.12 : 0.05);
    cairo_arc(cr, hx, hy, w * 0.075, 0, 2 * kPi);
    Set(cr, pal::Bone);
    cairo_fill_preserve(cr);
    Set(cr, pal::Ink);
    cairo_stroke(cr);
    cairo_move_to(cr, hx + w * 0.06, hy - 2);
    cairo_line_to(cr, hx + w * 0.15, hy + 3);
    cairo_line_to(cr, hx + w * 0.06, hy + 6);
    cairo_close_path(cr);
    Set(cr, pal::Ember);
    cairo_fill(cr);
    cairo_arc(cr, hx + 3, hy - 3, 2.4, 0, 2 * kPi);
    Set(cr, pal::Ink);
    cairo_fill(cr);
    // tail
    cairo_move_to(cr, cx - w * 0.18, cy - 4);
    cairo_line_to(cr, cx - w * 0.32, cy - 10);
    cairo_line_to(cr, cx - w * 0.3, cy + 6);
    cairo_close_path(cr);
    Set(cr, pal::Ink);
    cairo_fill(cr);
    if (pose == 0) {
        // folded wing and legs
        Ellipse(cr, cx - w * 0.03, cy - h * 0.02, w * 0.15, h * 0.06, -0.2);
        Set(cr, pal::FogDim);
        cairo_fill_preserve(cr);
        Set(cr, pal::Ink);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 3);
        for (double dx : {-0.04, 0.05}) {
            cairo_move_to(cr, cx + w * dx, cy + h * 0.1);
            cairo_line_to(cr, cx + w * dx, h * 0.85);
        }
        Set(cr, pal::Ember.Mix(pal::Ink, 0.3));
        cairo_stroke(cr);
        return;
    }
    // spread wings: two curved blades
    const double tipY = pose == 1 ? cy - h * 0.42 : cy + h * 0.22;
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, cx - w * 0.06, cy - 3);
        cairo_curve_to(cr, cx - w * 0.04 + side * w * 0.12, cy - h * 0.2, cx + side * w * 0.3, tipY, cx + side * w * 0.42, tipY + 4);
        cairo_curve_to(cr, cx + side * w * 0.26, tipY + h * 0.12, cx + side * w * 0.1, cy, cx + w * 0.06, cy + 2);
        cairo_close_path(cr);
        Set(cr, pal::FogDim);
        cairo_fill_preserve(cr);
        Set(cr, pal::Ink);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
}

// A heron: tall grey-blue wader on long legs; standing (0), lifting (1) or spreading (2) its wings.
void Heron(cairo_t* cr, double w, double h, int pose) {
    const double cx = w * 0.48, cy = h * 0.48;
    GroundShadow(cr, cx, h * 0.93, w * 0.2);
    cairo_set_line_width(cr, 4);
    // legs
    Set(cr, pal::Ink);
    for (double dx : {-0.03, 0.04}) {
        cairo_move_to(cr, cx + w * dx, cy + h * 0.1);
        cairo_line_to(cr, cx + w * dx * 1.6, h * 0.92);
    }
    cairo_stroke(cr);
    // wings behind the body
    if (pose > 0) {
        const double lift = pose == 1 ? 0.18 : 0.34;
        for (double side : {-1.0, 1.0}) {
            cairo_move_to(cr, cx, cy - h * 0.04);
            cairo_curve_to(cr, cx + side * w * 0.2, cy - h * lift, cx + side * w * 0.42, cy - h * lift * 0.9, cx + side * w * 0.46,
                           cy - h * lift * 0.4);
            cairo_curve_to(cr, cx + side * w * 0.3, cy - h * 0.02, cx + side * w * 0.12, cy + h * 0.06, cx, cy + h * 0.04);
            cairo_close_path(cr);
            Set(cr, pal::Dusk.Mix(pal::FogDim, 0.35));
            cairo_fill_preserve(cr);
            Set(cr, pal::Ink);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
    }
    // body
    Ellipse(cr, cx, cy, w * 0.16, h * 0.1, -0.5);
    Set(cr, pal::Dusk.Mix(pal::FogDim, 0.45));
    cairo_fill_preserve(cr);
    Set(cr, pal::Ink);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // neck in an S, head and dagger bill
    const double hx = cx + w * 0.1, hy = cy - h * 0.36;
    cairo_move_to(cr, cx + w * 0.08, cy - h * 0.06);
    cairo_curve_to(cr, cx + w * 0.2, cy - h * 0.14, cx - w * 0.02, cy - h * 0.26, hx, hy);
    cairo_set_line_width(cr, 9);
    Set(cr, pal::Fog);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    Set(cr, pal::Ink);
    cairo_stroke(cr);
    cairo_arc(cr, hx, hy, w * 0.05, 0, 2 * kPi);
    Set(cr, pal::Fog);
    cairo_fill_preserve(cr);
    Set(cr, pal::Ink);
    cairo_stroke(cr);
    cairo_move_to(cr, hx + w * 0.04, hy - 3);
    cairo_line_to(cr, hx + w * 0.2, hy + 2);
    cairo_line_to(cr, hx + w * 0.04, hy + 4);
    cairo_close_path(cr);
    Set(cr, pal::Copper);
    cairo_fill(cr);
    // the black crest
    cairo_move_to(cr, hx - 2, hy - 4);
    cairo_line_to(cr, hx - w * 0.12, hy - h * 0.02);
    Set(cr, pal::Ink);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_arc(cr, hx + 3, hy - 2, 2.2, 0, 2 * kPi);
    cairo_fill(cr);
}

// A frog: moss green on a lily pad; sitting (0) or with its legs thrown back in a jump (1).
void Frog(cairo_t* cr, double w, double h, int pose) {
    const double cx = w / 2, cy = h * 0.62;
    if (pose == 0) {
        // the lily pad it sits on
        Ellipse(cr, cx, h * 0.82, w * 0.44, h * 0.13);
        Set(cr, pal::Moss.Mix(pal::SeaLight, 0.25));
        cairo_fill_preserve(cr);
        Set(cr, pal::Ink.Alpha(0.7));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    const Color skin = pal::Moss.Mix(pal::EmberHot, 0.18);
    cairo_set_line_width(cr, 3);
    if (pose == 1) {
        // hind legs stretched out behind
        for (double side : {-1.0, 1.0}) {
            cairo_move_to(cr, cx + side * w * 0.08, cy + h * 0.05);
            cairo_line_to(cr, cx + side * w * 0.3, cy + h * 0.3);
            cairo_line_to(cr, cx + side * w * 0.38, cy + h * 0.34);
            Set(cr, skin);
            cairo_set_line_width(cr, 9);
            cairo_stroke_preserve(cr);
            Set(cr, pal::Ink);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
    } else {
        for (double side : {-1.0, 1.0}) {  // folded hind legs
            Ellipse(cr, cx + side * w * 0.17, cy + h * 0.04, w * 0.11, h * 0.07, side * 0.4);
            Set(cr, skin);
            cairo_fill_preserve(cr);
            Set(cr, pal::Ink);
            cairo_stroke(cr);
        }
    }
    Ellipse(cr, cx, cy - h * (pose == 1 ? 0.06 : 0), w * 0.2, h * 0.15);
    Set(cr, skin);
    cairo_fill_preserve(cr);
    Set(cr, pal::Ink);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // eyes with ember glints, the one warm light on the marsh at night
    for (double side : {-1.0, 1.0}) {
        const double ex = cx + side * w * 0.1, ey = cy - h * (pose == 1 ? 0.2 : 0.14);
        cairo_arc(cr, ex, ey, w * 0.055, 0, 2 * kPi);
        Set(cr, skin);
        cairo_fill_preserve(cr);
        Set(cr, pal::Ink);
        cairo_stroke(cr);
        cairo_arc(cr, ex, ey, w * 0.025, 0, 2 * kPi);
        Set(cr, pal::EmberHot);
        cairo_fill(cr);
    }
    // the smile
    cairo_arc(cr, cx, cy - h * 0.06, w * 0.09, 0.3, kPi - 0.3);
    Set(cr, pal::Ink);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// A parchment tag for a path's name: torn-looking ends, a tint per look.
void Plate(cairo_t* cr, double w, double h, Rng& rng, const Color& paper, double wobble) {
    const double inset = 6;
    cairo_move_to(cr, inset + 14, inset);
    for (double x = inset + 14; x <= w - inset - 14; x += 40) cairo_line_to(cr, x, inset + rng.Range(-wobble, wobble));
    cairo_line_to(cr, w - inset, h / 2 + rng.Range(-wobble, wobble));  // a pointed right end, like a signpost
    cairo_line_to(cr, w - inset - 14, h - inset);
    for (double x = w - inset - 14; x >= inset + 14; x -= 40) cairo_line_to(cr, x, h - inset + rng.Range(-wobble, wobble));
    cairo_line_to(cr, inset, h / 2);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    Color top = paper.Mix(pal::Bone, 0.35), bottom = paper.Mix(pal::ParchmentDark, 0.5);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, 1);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    Set(cr, pal::Rust.Alpha(0.07));  // paper fibres
    cairo_set_line_width(cr, 1.2);
    for (int i = 0; i < 24; ++i) {
        double x = rng.Range(20, w - 20), y = rng.Range(12, h - 12);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + rng.Range(-24, 24), y + rng.Range(-2, 2));
    }
    cairo_stroke(cr);
}

// The frame that goes with a plate: an ink outline and two dots at the left end, in the colour of
// an opened (ember) or a closed (rust) road.
void PlateFrame(cairo_t* cr, double w, double h, Rng& rng, const Color& ink, const Color& dot, bool crossed) {
    const double inset = 8;
    cairo_move_to(cr, inset + 14, inset);
    cairo_line_to(cr, w - inset - 14, inset);
    cairo_line_to(cr, w - inset, h / 2);
    cairo_line_to(cr, w - inset - 14, h - inset);
    cairo_line_to(cr, inset + 14, h - inset);
    cairo_line_to(cr, inset, h / 2);
    cairo_close_path(cr);
    Set(cr, ink);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    for (double y : {h * 0.34, h * 0.66}) {
        Glow(cr, 30, y, 9, dot.Alpha(0.5));
        cairo_arc(cr, 30, y, 4.5, 0, 2 * kPi);
        Set(cr, dot);
        cairo_fill(cr);
    }
    if (crossed) {  // a barred road: two strokes over the right end
        Set(cr, pal::Rust.Alpha(0.85));
        cairo_set_line_width(cr, 5);
        const double x = w - 46;
        InkLine(cr, rng, x - 14, h * 0.24, x + 14, h * 0.76, 3);
        InkLine(cr, rng, x + 14, h * 0.24, x - 14, h * 0.76, 3);
        cairo_stroke(cr);
    }
}

}  // namespace

void MapCreatures(const MakeFn& make) {
    for (int f = 1; f <= 3; ++f) {
        make("MapCreature_Gull_" + std::to_string(f), 96, 72, [f](cairo_t* cr, double w, double h, Rng&) { Gull(cr, w, h, f - 1); });
        make("MapCreature_Heron_" + std::to_string(f), 120, 150, [f](cairo_t* cr, double w, double h, Rng&) { Heron(cr, w, h, f - 1); });
    }
    for (int f = 1; f <= 2; ++f)
        make("MapCreature_Frog_" + std::to_string(f), 80, 72, [f](cairo_t* cr, double w, double h, Rng&) { Frog(cr, w, h, f - 1); });
}

void PathEntries(const MakeFn& make) {
    constexpr int kW = 480, kH = 84;
    const Color opened[] = {pal::Parchment, pal::Parchment.Mix(pal::EmberHot, 0.18), pal::Parchment.Mix(pal::Copper, 0.14)};
    for (int i = 0; i < 3; ++i) {
        const std::string name = "PathEntry_Opened_" + std::to_string(i + 1);
        make(name, kW, kH, [&, i](cairo_t* cr, double w, double h, Rng& rng) { Plate(cr, w, h, rng, opened[i], 2 + i); });
        make(name + "_Border", kW, kH,
             [](cairo_t* cr, double w, double h, Rng& rng) { PlateFrame(cr, w, h, rng, pal::Ink.Alpha(0.85), pal::Ember, false); });
    }
    const Color closed[] = {pal::ParchmentDark.Mix(pal::FogDim, 0.35), pal::ParchmentDark.Mix(pal::Stone, 0.3)};
    for (int i = 0; i < 2; ++i) {
        const std::string name = "PathEntry_Closed_" + std::to_string(i + 1);
        make(name, kW, kH, [&, i](cairo_t* cr, double w, double h, Rng& rng) { Plate(cr, w, h, rng, closed[i], 3 + i); });
        make(name + "_Border", kW, kH,
             [](cairo_t* cr, double w, double h, Rng& rng) { PlateFrame(cr, w, h, rng, pal::Ink.Alpha(0.6), pal::Rust, true); });
    }
}

}  // namespace art
