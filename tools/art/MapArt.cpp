/*
 * Draws the map's creatures, scenery, gates, fog and path name plates. The public functions hand
 * make a picture name, a pixel size and a callback that paints the picture, mostly through the
 * file's local helpers. Most shapes follow one pattern: build a path, fill it with fill_preserve
 * so the path survives, then stroke the same path in ink. Later shapes cover earlier ones, so the
 * order of the drawing steps decides what is in front. Animation frames are numbered from 1 in the
 * names but from 0 in the helpers.
 */
#include "MapArt.h"

#include <cmath>

namespace art {

namespace {

// Adds the ellipse to the path and leaves painting to the caller. cairo_restore undoes the scaling
// but keeps the path, so a later stroke has an even width instead of a stretched one. Callers
// start with an empty path, since otherwise cairo would draw a line from the current point to the
// ellipse. Neither radius may be zero, because a zero scale puts the context into an error state.
// With y pointing down, a positive angle turns clockwise.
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
    // The gull faces right. Only the resting pose gets a shadow and a tilted body, where the
    // negative angle lifts the head end; both flying poses keep the body level.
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
    // The head sits 0.12 of the height above the body's centre at rest, but only 0.05 in flight,
    // so the flying bird looks stretched forward.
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
        // The resting bird is complete here; the spread wings below belong to the other poses.
        return;
    }
    // spread wings: two curved blades
    const double tipY = pose == 1 ? cy - h * 0.42 : cy + h * 0.22;
    // The wings mirror each other through side and share one root on the back. At 96 by 72 the
    // body's centre is at y 41.76, so the tips aim at about y 11.5 when up and 57.6 when down, and
    // reach x 7.7 and 88.3, inside the picture.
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
    // The factor 1.6 spreads the feet wider than the hips: at w = 120 the left leg runs from 3.6
    // to 5.76 left of centre. Both legs go into one path and share the stroke after the loop.
    for (double dx : {-0.03, 0.04}) {
        cairo_move_to(cr, cx + w * dx, cy + h * 0.1);
        cairo_line_to(cr, cx + w * dx * 1.6, h * 0.92);
    }
    cairo_stroke(cr);
    // wings behind the body
    if (pose > 0) {
        // Lift raises the curve's control points and, at 0.4 of its value, the wing tips. At h =
        // 150 the tips lie 10.8 above the body's centre in pose 1 and 20.4 in pose 2. The wings
        // are painted before the body, so it hides where they join.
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
    // The eye has no colour of its own: it is filled with the ink set for the crest, so a colour
    // change between the two would show here.
    cairo_arc(cr, hx + 3, hy - 2, 2.2, 0, 2 * kPi);
    cairo_fill(cr);
}

// A frog: moss green on a lily pad; sitting (0) or with its legs thrown back in a jump (1).
void Frog(cairo_t* cr, double w, double h, int pose) {
    const double cx = w / 2, cy = h * 0.62;
    // The pad goes in first so that the frog covers it, and it is left out of the jump, where the
    // frog is off the ground.
    if (pose == 0) {
        // the lily pad it sits on
        Ellipse(cr, cx, h * 0.82, w * 0.44, h * 0.13);
        Set(cr, pal::Moss.Mix(pal::SeaLight, 0.25));
        cairo_fill_preserve(cr);
        Set(cr, pal::Ink.Alpha(0.7));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    // One skin colour serves legs, body and eyelids, so the overlapping parts read as one animal.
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
            // The leg is an open line, not an outline: the wide stroke gives it flesh, and the
            // thin ink stroke then follows its centre.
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
    // In the jump the body rises by 0.06 of the height, and the eyes below rise by the same amount
    // (0.14 to 0.2), so they keep their place on it.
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
    // The edge wavers by up to wobble around this inset, so wobble must stay below 6 to keep the
    // paper inside the picture; the callers pass 2 to 4. At w = 480 the top edge gets a jittered
    // point every 40 from x 20 to 460, and the bottom edge the same on the way back.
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
    // The context holds its own reference to the source pattern, so this only gives up the one
    // taken at creation.
    cairo_pattern_destroy(p);
    Set(cr, pal::Rust.Alpha(0.07));  // paper fibres
    cairo_set_line_width(cr, 1.2);
    for (int i = 0; i < 24; ++i) {
        double x = rng.Range(20, w - 20), y = rng.Range(12, h - 12);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + rng.Range(-24, 24), y + rng.Range(-2, 2));
    }
    // The 24 fibres are stroked as one path, so places where they cross do not get darker despite
    // the alpha.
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
        // At w = 480 the cross is centred on 434 and reaches 14 to either side, so it ends at 448,
        // before the outline starts to narrow at 458.
        const double x = w - 46;
        InkLine(cr, rng, x - 14, h * 0.24, x + 14, h * 0.76, 3);
        InkLine(cr, rng, x + 14, h * 0.24, x - 14, h * 0.76, 3);
        cairo_stroke(cr);
    }
}

}  // namespace

// Gulls and herons have three frames and frogs two. The callbacks copy f, because the loop
// variable changes with the next picture.
void MapCreatures(const MakeFn& make) {
    for (int f = 1; f <= 3; ++f) {
        make("MapCreature_Gull_" + std::to_string(f), 96, 72, [f](cairo_t* cr, double w, double h, Rng&) { Gull(cr, w, h, f - 1); });
        make("MapCreature_Heron_" + std::to_string(f), 120, 150, [f](cairo_t* cr, double w, double h, Rng&) { Heron(cr, w, h, f - 1); });
    }
    for (int f = 1; f <= 2; ++f)
        make("MapCreature_Frog_" + std::to_string(f), 80, 72, [f](cairo_t* cr, double w, double h, Rng&) { Frog(cr, w, h, f - 1); });
}

namespace {

// Ripples on open water: three crests drifting right by a third of a wavelength per frame, so the
// frames in turn read as water moving.
void Wave(cairo_t* cr, double w, double h, int frame) {
    // The picture holds three wavelengths, and a frame moves the sine by a third of one. At w =
    // 120 the length is 40 and the shifts are 0, 13.3 and 26.7; a fourth frame would shift by 40
    // and equal the first, so the three repeat without a jump. Another frame count needs another
    // divisor.
    const double length = w / 3, shift = length * frame / 3.0;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int row = 0; row < 2; ++row) {
        const double y = h * (0.38 + 0.3 * row), amp = h * 0.1;
        cairo_move_to(cr, 4, y);
        // The second row is offset by half a wavelength, which puts its crests under the first
        // row's troughs.
        for (double x = 4; x <= w - 4; x += 2) cairo_line_to(cr, x, y - amp * std::sin((x + shift + row * length / 2) / length * 2 * kPi));
        Set(cr, (row == 0 ? pal::Fog : pal::SeaLight).Alpha(row == 0 ? 0.75 : 0.6));
        cairo_set_line_width(cr, row == 0 ? 3.5 : 2.5);
        cairo_stroke(cr);
    }
}

// A clump of reeds bending with the wind: upright (0), leaning a little (1) and more (2).
void Reeds(cairo_t* cr, double w, double h, int frame) {
    const double lean = 0.07 * frame;
    const double base = h * 0.96;
    // A row holds the stem's position across the width, its height as a share of h, and its own
    // tilt, which is added to the wind's lean.
    const double stems[][3] = {{0.3, 0.62, -0.04}, {0.45, 0.9, 0.02}, {0.58, 0.74, 0.0}, {0.7, 0.55, 0.05}};
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (const auto& stem : stems) {
        // The sideways bend grows with the stem's height, while the foot stays at x in all frames.
        // At h = 96 in frame 2 the first stem is 59.5 tall and bends (0.14 - 0.04) * 59.5, about 6
        // to the right.
        const double x = w * stem[0], top = base - h * stem[1], bend = (lean + stem[2]) * h * stem[1];
        cairo_move_to(cr, x, base);
        cairo_curve_to(cr, x, base - h * stem[1] * 0.5, x + bend * 0.4, top + h * 0.1, x + bend, top);
        Set(cr, pal::Moss);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        // the seed head
        Ellipse(cr, x + bend, top + h * 0.06, w * 0.035, h * 0.07, lean + stem[2]);
        Set(cr, pal::Rust.Alpha(0.9));
        cairo_fill(cr);
    }
}

}  // namespace

void MapDecorations(const MakeFn& make) {
    for (int f = 1; f <= 3; ++f) {
        make("MapDecor_Wave_" + std::to_string(f), 120, 40, [f](cairo_t* cr, double w, double h, Rng&) { Wave(cr, w, h, f - 1); });
        make("MapDecor_Reeds_" + std::to_string(f), 64, 96, [f](cairo_t* cr, double w, double h, Rng&) { Reeds(cr, w, h, f - 1); });
    }
}

void Gates(const MakeFn& make) {
    // Both states use the same measurements, so the pillars and lintel stay in place when one
    // picture replaces the other.
    for (int open = 0; open <= 1; ++open) {
        make(open ? "Gate_Opened" : "Gate_Closed", 160, 160, [open](cairo_t* cr, double w, double h, Rng& rng) {
            // At 160 by 160 the pillars stand at 22.4 and 110.4 and are 27.2 wide, which leaves a
            // passage of 60.8 between them. The later parts are worked out from these values, so
            // the doors follow when the pillars change.
            const double left = w * 0.14, right = w * 0.86, top = h * 0.24, base = h * 0.9, pillar = w * 0.17;
            // the passage behind the doors: lamplight when open, black water when shut
            cairo_rectangle(cr, left + pillar, top + h * 0.1, right - left - 2 * pillar, base - top - h * 0.1);
            Set(cr, open ? pal::Deep : pal::Night);
            cairo_fill(cr);
            if (open) {
                Glow(cr, w / 2, h * 0.62, w * 0.3, pal::EmberHot.Alpha(0.85));
                cairo_arc(cr, w / 2, h * 0.6, 5, 0, 2 * kPi);
                Set(cr, pal::EmberHot);
                cairo_fill(cr);
            }
            // stone pillars with pointed caps, and the lintel
            for (double x : {left, right - pillar}) {
                cairo_rectangle(cr, x, top, pillar, base - top);
                Set(cr, pal::Stone.Mix(pal::Ink, 0.45));
                cairo_fill_preserve(cr);
                Set(cr, pal::Ink);
                cairo_set_line_width(cr, 3);
                cairo_stroke(cr);
                // The courses are 16 apart and stop more than 6 above the base, so none falls on
                // the pillar's foot. Only their right ends are jittered, by up to 1, for an uneven
                // look.
                for (double y = top + 16; y < base - 6; y += 16) {  // courses of stone
                    cairo_move_to(cr, x + 3, y);
                    cairo_line_to(cr, x + pillar - 3, y + rng.Range(-1, 1));
                }
                Set(cr, pal::Ink.Alpha(0.55));
                cairo_set_line_width(cr, 1.5);
                cairo_stroke(cr);
                cairo_move_to(cr, x - 3, top);
                cairo_line_to(cr, x + pillar / 2, top - h * 0.14);
                cairo_line_to(cr, x + pillar + 3, top);
                cairo_close_path(cr);
                Set(cr, pal::Ink);
                cairo_fill(cr);
            }
            // The lintel ends at top + 0.1 of the height, exactly where the passage and the doors
            // begin; its height and doorTop must change together.
            cairo_rectangle(cr, left, top + h * 0.03, right - left, h * 0.07);
            Set(cr, pal::Ink);
            cairo_fill(cr);
            const double doorW = (right - left - 2 * pillar) / 2, doorTop = top + h * 0.1;
            if (open) {
                // the two leaves swung back against the pillars, seen edge-on
                for (double x : {left + pillar, right - pillar - doorW * 0.35}) {
                    cairo_rectangle(cr, x, doorTop, doorW * 0.35, base - doorTop);
                    Set(cr, pal::Rust.Mix(pal::Ink, 0.3));
                    cairo_fill_preserve(cr);
                    Set(cr, pal::Ink);
                    cairo_set_line_width(cr, 2);
                    cairo_stroke(cr);
                }
            } else {
                // two shut wooden leaves with iron bands
                for (int k = 0; k < 2; ++k) {
                    const double x = left + pillar + k * doorW;
                    cairo_rectangle(cr, x, doorTop, doorW, base - doorTop);
                    Set(cr, pal::Rust);
                    cairo_fill_preserve(cr);
                    Set(cr, pal::Ink);
                    cairo_set_line_width(cr, 2.5);
                    cairo_stroke(cr);
                    for (double y : {doorTop + (base - doorTop) * 0.25, doorTop + (base - doorTop) * 0.7}) {
                        cairo_rectangle(cr, x + 2, y, doorW - 4, 5);
                        Set(cr, pal::Ink.Mix(pal::Copper, 0.3));
                        cairo_fill(cr);
                    }
                }
                // the chain across them
                Set(cr, pal::Copper);
                cairo_set_line_width(cr, 2.5);
                for (int k = 0; k < 5; ++k) {
                    // Dividing by 4 spreads five links from one end of the chain to the other, 6
                    // in from the pillars. At w = 160 they are 12.2 apart and 12.5 wide with their
                    // outline, so neighbours just touch. The sine lowers the middle link by about
                    // 3, which makes the chain sag.
                    Ellipse(cr, left + pillar + 6 + k * (2 * doorW - 12) / 4.0, h * 0.55 + std::sin(k * 0.8) * 3, 5, 3.5);
                    cairo_stroke(cr);
                }
            }
        });
    }
}

void FogWall(const MakeFn& make) {
    // Soft puffs that fade out well inside the picture, so no edge of it ever shows on the map.
    make("MapBuilding_3", 360, 300, [](cairo_t* cr, double w, double h, Rng& rng) {
        for (int i = 0; i < 46; ++i) {
            // The square root spreads the puffs evenly over the oval when Next() is uniform
            // between 0 and 1; without it they would crowd the centre.
            const double a = rng.Range(0, 2 * kPi), d = std::sqrt(rng.Next());
            const double x = w / 2 + std::cos(a) * d * w * 0.3, y = h / 2 + std::sin(a) * d * h * 0.26;
            // Puffs shrink and fade with distance d: the size factor falls from 1.2 to 0.7 and the
            // alpha from 0.55 to 0.05. With d at most 1, the farthest reach sideways is 108 + 42 =
            // 150 of the 180 available, and 78 + 42 = 120 of 150 up or down. That leaves a clear
            // margin of 30, which larger factors would eat into.
            const double r = rng.Range(0.12, 0.2) * std::min(w, h) * (1.2 - 0.5 * d);
            Glow(cr, x, y, r, pal::Fog.Alpha(0.5 * (1.1 - d)));
        }
        // a few denser wisps drifting along the middle
        for (int i = 0; i < 5; ++i) {
            // The wisps are filled one at a time, so overlapping ones build up to a denser streak.
            Ellipse(cr, w * rng.Range(0.3, 0.7), h * rng.Range(0.4, 0.6), w * rng.Range(0.08, 0.14), h * 0.04, rng.Range(-0.1, 0.1));
            Set(cr, pal::Bone.Alpha(0.35));
            cairo_fill(cr);
        }
    });
}

void PathEntries(const MakeFn& make) {
    // A plate and its border share one size, because the border's outline is measured to lie over
    // the plate's edge.
    constexpr int kW = 480, kH = 84;
    const Color opened[] = {pal::Parchment, pal::Parchment.Mix(pal::EmberHot, 0.18), pal::Parchment.Mix(pal::Copper, 0.14)};
    for (int i = 0; i < 3; ++i) {
        const std::string name = "PathEntry_Opened_" + std::to_string(i + 1);
        // The callback refers to the local array opened, so make has to run it before this
        // function returns; i is copied because the loop changes it. The edge gets rougher from
        // look to look, with a wobble of 2, 3 and 4.
        make(name, kW, kH, [&, i](cairo_t* cr, double w, double h, Rng& rng) { Plate(cr, w, h, rng, opened[i], 2 + i); });
        // PlateFrame draws random numbers only for a crossed frame, so the three opened borders
        // look alike.
        make(name + "_Border", kW, kH,
             [](cairo_t* cr, double w, double h, Rng& rng) { PlateFrame(cr, w, h, rng, pal::Ink.Alpha(0.85), pal::Ember, false); });
    }
    const Color closed[] = {pal::ParchmentDark.Mix(pal::FogDim, 0.35), pal::ParchmentDark.Mix(pal::Stone, 0.3)};
    for (int i = 0; i < 2; ++i) {
        const std::string name = "PathEntry_Closed_" + std::to_string(i + 1);
        // As with the opened plates, the array is captured by reference and must outlive the call
        // to the callback. The wobble here is 3 and 4.
        make(name, kW, kH, [&, i](cairo_t* cr, double w, double h, Rng& rng) { Plate(cr, w, h, rng, closed[i], 3 + i); });
        // A closed road differs from an opened one in its fainter ink, its rust dots and the cross
        // at the right end.
        make(name + "_Border", kW, kH,
             [](cairo_t* cr, double w, double h, Rng& rng) { PlateFrame(cr, w, h, rng, pal::Ink.Alpha(0.6), pal::Rust, true); });
    }
}

}  // namespace art
