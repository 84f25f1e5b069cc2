/*
 * Paints one small emblem, picked by name, in fixed coordinates around the origin, so size and
 * place come from the caller's transform. Motif compares the name against a chain of branches. A
 * branch builds a path and hands it to Fill or Stroke, or calls one of the larger Desert shapes.
 * Drop and StarShape build a path without painting it, which lets the caller choose fill, outline
 * or both. Colour and line width are left as the last paint set them, while branches that move or
 * scale the context restore it.
 */
#include "Motifs.h"

#include <cmath>

namespace caravan {

namespace {

const Color& InkC() { return pal::Umber; }

// Consumes the current path, as Fill does. To fill and outline one shape, call cairo_fill_preserve
// first and Stroke second.
void Stroke(cairo_t* cr, double width, const Color& c) {
    cairo_set_line_width(cr, width);
    Set(cr, c);
    cairo_stroke(cr);
}

void Fill(cairo_t* cr, const Color& c) {
    Set(cr, c);
    cairo_fill(cr);
}

// Leaves a closed path from the tip at y - 80 * s to the bottom at y + 85 * s. The arc runs from 0
// to kPi, which passes through the bottom because y grows downward, and its ends meet the side
// curves at 55 * s on either side.
void Drop(cairo_t* cr, double x, double y, double s) {
    cairo_move_to(cr, x, y - 80 * s);
    cairo_curve_to(cr, x + 20 * s, y - 40 * s, x + 55 * s, y - 5 * s, x + 55 * s, y + 30 * s);
    cairo_arc(cr, x, y + 30 * s, 55 * s, 0, kPi);
    cairo_curve_to(cr, x - 55 * s, y - 5 * s, x - 20 * s, y - 40 * s, x, y - 80 * s);
    cairo_close_path(cr);
}

void StarShape(cairo_t* cr, double x, double y, double r, int points) {
    for (int i = 0; i < points * 2; ++i) {
        // Vertices alternate between the full radius and 0.42 of it, starting with an outer one
        // straight up. Four points give eight vertices 45 degrees apart.
        double a = -kPi / 2 + i * kPi / points, rr = i % 2 ? r * 0.42 : r;
        if (i == 0)
            cairo_move_to(cr, x + std::cos(a) * rr, y + std::sin(a) * rr);
        else
            cairo_line_to(cr, x + std::cos(a) * rr, y + std::sin(a) * rr);
    }
    cairo_close_path(cr);
}

}  // namespace

void WaterDrop(cairo_t* cr, double x, double y, double s, bool full) {
    Drop(cr, x, y, s);
    if (full) {
        Set(cr, pal::Glass);
        // The path must survive the fill, because the outline below uses the same drop.
        cairo_fill_preserve(cr);
        Stroke(cr, 8 * s, pal::Night);
        cairo_move_to(cr, x - 26 * s, y + 10 * s);
        cairo_curve_to(cr, x - 30 * s, y + 34 * s, x - 16 * s, y + 52 * s, x + 2 * s, y + 58 * s);
        Stroke(cr, 10 * s, pal::GlassLight);
    } else {
        Set(cr, pal::Night.Alpha(0.35));
        cairo_fill_preserve(cr);
        // The temporary vector lives until the end of this statement, which is enough since cairo
        // copies the dash lengths. s has to be above zero here: cairo rejects a dash list of zeros
        // and puts the context into an error state.
        cairo_set_dash(cr, std::vector<double>{14 * s, 10 * s}.data(), 2, 0);
        Stroke(cr, 7 * s, pal::Sand);
        // The dash pattern is context state, so without this reset later strokes would come out
        // dashed too.
        cairo_set_dash(cr, nullptr, 0, 0);
    }
}

bool Motif(cairo_t* cr, const std::string& name) {
    const Color& ink = InkC();
    if (name == "compass") {
        cairo_arc(cr, 0, 0, 110, 0, 2 * kPi);
        Set(cr, pal::Sun.Mix(pal::SandDeep, 0.4));
        cairo_fill_preserve(cr);
        Stroke(cr, 10, ink);
        cairo_arc(cr, 0, 0, 86, 0, 2 * kPi);
        Stroke(cr, 3, ink);
        for (int i = 0; i < 16; ++i) {
            // Sixteen ticks sit 22.5 degrees apart. Every fourth one starts at 64 instead of 76,
            // which makes the four main directions 22 long and the others 10.
            double a = i * kPi / 8, r0 = i % 4 ? 76 : 64;
            cairo_move_to(cr, std::cos(a) * r0, std::sin(a) * r0);
            cairo_line_to(cr, std::cos(a) * 86, std::sin(a) * 86);
        }
        Stroke(cr, 3, ink);
        cairo_move_to(cr, -14, 0);
        cairo_line_to(cr, 0, -70);
        cairo_line_to(cr, 14, 0);
        cairo_close_path(cr);
        Fill(cr, pal::Glass);
        cairo_move_to(cr, -14, 0);
        cairo_line_to(cr, 0, 70);
        cairo_line_to(cr, 14, 0);
        cairo_close_path(cr);
        Fill(cr, pal::Terracotta);
        StarShape(cr, 0, -128, 18, 4);
        Fill(cr, pal::Glass);
    } else if (name == "bead") {
        const Color cs[] = {pal::Glass, pal::Blue, pal::Sun, pal::Terracotta, pal::GlassLight};
        cairo_move_to(cr, -120, -40);
        cairo_curve_to(cr, -60, 80, 60, 80, 120, -40);
        Stroke(cr, 4, ink);
        for (int i = 0; i < 7; ++i) {
            // The beads follow a parabola that sags with the cord: the end beads sit at y = -40
            // and the middle one, at t = 0.5, at -40 + 77 = 37.
            double t = i / 6.0, x = -110 + 220 * t, y = -40 + 4 * 70 * t * (1 - t) * 1.1;
            cairo_arc(cr, x, y, 24, 0, 2 * kPi);
            // Seven beads share five colours, so the last two repeat the first two.
            Set(cr, cs[i % 5]);
            cairo_fill_preserve(cr);
            Stroke(cr, 4, ink);
            cairo_arc(cr, x - 8, y - 8, 6, 0, 2 * kPi);
            Fill(cr, pal::Bone.Alpha(0.8));
        }
    } else if (name == "rope") {
        for (int i = 0; i < 4; ++i) {
            cairo_save(cr);
            // The squash applies to the path alone. Restoring before the stroke keeps the path but
            // brings back an even pen; otherwise the rope would look thinner at the front and back
            // of the coil.
            cairo_scale(cr, 1, 0.55);
            cairo_arc(cr, 0, 40 - i * 44, 90 - i * 6, 0, 2 * kPi);
            cairo_restore(cr);
            Stroke(cr, 22, ink);
            cairo_save(cr);
            cairo_scale(cr, 1, 0.55);
            cairo_arc(cr, 0, 40 - i * 44, 90 - i * 6, 0, 2 * kPi);
            cairo_restore(cr);
            // The 12 wide stroke over the 22 wide one leaves a dark edge of 5 on both sides of the
            // rope.
            Stroke(cr, 12, pal::SandDeep);
        }
        cairo_move_to(cr, 80, 20);
        cairo_curve_to(cr, 120, 60, 100, 110, 130, 130);
        Stroke(cr, 16, pal::SandDeep);
    } else if (name == "sling") {
        cairo_move_to(cr, -120, -110);
        cairo_curve_to(cr, -60, 0, -40, 60, 0, 80);
        cairo_curve_to(cr, 40, 60, 60, 0, 120, -110);
        Stroke(cr, 8, ink);
        cairo_save(cr);
        cairo_translate(cr, 0, 74);
        cairo_scale(cr, 1.5, 0.8);
        cairo_arc(cr, 0, 0, 32, 0, 2 * kPi);
        cairo_restore(cr);
        Set(cr, pal::Terracotta);
        cairo_fill(cr);
        cairo_arc(cr, 0, 66, 18, 0, 2 * kPi);
        Fill(cr, pal::Salt);
        for (int i = 0; i < 3; ++i) {
            cairo_arc(cr, -80 + i * 80, -120 + (i % 2) * 20, 4, 0, 2 * kPi);
            Fill(cr, pal::Sun);
        }
    } else if (name == "water") {
        // A full water skin with its stopper.
        cairo_move_to(cr, -20, -110);
        cairo_curve_to(cr, -110, -80, -120, 60, -60, 110);
        cairo_curve_to(cr, -20, 130, 60, 130, 90, 90);
        cairo_curve_to(cr, 130, 30, 80, -80, 20, -110);
        cairo_close_path(cr);
        Set(cr, pal::SandDeep.Mix(pal::Umber, 0.3));
        cairo_fill_preserve(cr);
        Stroke(cr, 8, ink);
        cairo_rectangle(cr, -18, -138, 36, 32);
        Fill(cr, pal::Umber);
        WaterDrop(cr, 10, 20, 0.55, true);
    } else if (name == "talk") {
        for (int s = -1; s <= 1; s += 2) {
            cairo_save(cr);
            cairo_translate(cr, s * 40, s * 30);
            art::RoundRect(cr, -80, -55, 160, 100, 40);
            Set(cr, s < 0 ? pal::Glass : pal::Sun.Mix(pal::SandDeep, 0.3));
            cairo_fill_preserve(cr);
            Stroke(cr, 7, ink);
            cairo_restore(cr);
        }
        // The dots belong to the first bubble, whose centre is x = -40, but are drawn after both
        // so the second bubble cannot cover them.
        for (int i = 0; i < 3; ++i) {
            cairo_arc(cr, -70 + i * 30, -30, 7, 0, 2 * kPi);
            Fill(cr, pal::Bone);
        }
    } else if (name == "road") {
        for (int i = 0; i < 6; ++i) {
            // Prints alternate sides, drift to the right and shrink as they climb: the first is at
            // (-50, 110) in full size, the last at (50, -110) at 0.55.
            double x = (i % 2 ? 30 : -30) + (i - 2.5) * 8, y = 110 - i * 44, s = 1 - i * 0.09;
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_scale(cr, 0.6 * s, 1 * s);
            cairo_arc(cr, 0, 0, 22, 0, 2 * kPi);
            cairo_restore(cr);
            Fill(cr, ink.Alpha(0.85));
        }
        cairo_move_to(cr, -140, 130);
        cairo_curve_to(cr, -60, 100, 60, 100, 140, 130);
        Stroke(cr, 5, pal::SandDeep);
    } else if (name == "sun") {
        for (int i = 0; i < 12; ++i) {
            double a = i * kPi / 6;
            cairo_move_to(cr, std::cos(a) * 80, std::sin(a) * 80);
            // A ray is 0.26 radians wide at its base and its tip sits halfway, at 0.13. Rays start
            // about 0.52 radians apart, so the gaps are about as wide as the rays.
            cairo_line_to(cr, std::cos(a + 0.13) * 130, std::sin(a + 0.13) * 130);
            cairo_line_to(cr, std::cos(a + 0.26) * 80, std::sin(a + 0.26) * 80);
        }
        Fill(cr, pal::Terracotta);
        cairo_arc(cr, 0, 0, 74, 0, 2 * kPi);
        Set(cr, pal::Sun);
        cairo_fill_preserve(cr);
        Stroke(cr, 6, ink);
    } else if (name == "bell") {
        RainBell(cr, 0, 0, 1.05);
    } else if (name == "eye") {
        cairo_move_to(cr, -130, 0);
        cairo_curve_to(cr, -60, -80, 60, -80, 130, 0);
        cairo_curve_to(cr, 60, 80, -60, 80, -130, 0);
        cairo_close_path(cr);
        Set(cr, pal::Bone);
        cairo_fill_preserve(cr);
        Stroke(cr, 8, ink);
        cairo_arc(cr, 0, 0, 46, 0, 2 * kPi);
        Fill(cr, pal::Glass);
        cairo_arc(cr, 0, 0, 20, 0, 2 * kPi);
        Fill(cr, pal::Night);
        cairo_arc(cr, -14, -14, 9, 0, 2 * kPi);
        Fill(cr, pal::Bone);
    } else if (name == "tent") {
        Tent(cr, 0, 110, 280, 230, pal::Terracotta, pal::Sun.Mix(pal::Terracotta, 0.4));
    } else if (name == "camel") {
        // The head reaches further from x than the tail does, so x is moved left: the body and
        // head then span about -105 to 121.
        Camel(cr, -30, 110, 1.45, ink, true);
    } else if (name == "fight") {
        for (int s = -1; s <= 1; s += 2) {
            cairo_save(cr);
            // Mirroring with -1 draws the crossed blade from the same numbers. The scale has size
            // 1, so line widths are unchanged.
            cairo_scale(cr, s, 1);
            cairo_move_to(cr, -110, 110);
            cairo_curve_to(cr, -30, 40, 60, -30, 110, -120);
            cairo_curve_to(cr, 60, -50, -10, 30, -90, 120);
            cairo_close_path(cr);
            Set(cr, pal::Salt);
            cairo_fill_preserve(cr);
            Stroke(cr, 6, ink);
            cairo_move_to(cr, -120, 80);
            cairo_line_to(cr, -70, 130);
            Stroke(cr, 14, pal::Terracotta);
            cairo_restore(cr);
        }
    } else if (name == "give") {
        // An open hand from below, palm up, with a bead in it.
        cairo_move_to(cr, -110, 40);
        cairo_curve_to(cr, -100, 100, 100, 100, 110, 40);
        cairo_line_to(cr, 130, -20);
        cairo_curve_to(cr, 120, -40, 100, -30, 90, -10);
        cairo_line_to(cr, 70, 20);
        cairo_line_to(cr, -70, 20);
        cairo_close_path(cr);
        Set(cr, pal::SandDeep);
        cairo_fill_preserve(cr);
        Stroke(cr, 7, ink);
        cairo_arc(cr, 0, -10, 30, 0, 2 * kPi);
        Set(cr, pal::Glass);
        cairo_fill_preserve(cr);
        Stroke(cr, 5, ink);
    } else if (name == "run") {
        for (int i = 0; i < 5; ++i) {
            cairo_move_to(cr, -130 + i * 10, -80 + i * 40);
            cairo_curve_to(cr, -50, -100 + i * 40, 40, -60 + i * 40, 120 - i * 20, -80 + i * 40);
            Stroke(cr, 12 - i, i % 2 ? pal::SandDeep : ink);
        }
    } else if (name == "cards") {
        for (int i = -1; i <= 1; ++i) {
            cairo_save(cr);
            cairo_rotate(cr, i * 0.3);
            // Coming after the rotation, this shift runs along the card's own tilted axis, which
            // spreads the fan outward.
            cairo_translate(cr, i * 20, 0);
            art::RoundRect(cr, -60, -95, 120, 180, 12);
            Set(cr, pal::Bone);
            cairo_fill_preserve(cr);
            Stroke(cr, 6, ink);
            cairo_arc(cr, 0, -5, 22, 0, 2 * kPi);
            Fill(cr, i == 0 ? pal::Terracotta : pal::Glass);
            cairo_restore(cr);
        }
    } else if (name == "hand") {
        // A raised flat hand: stop, enough.
        art::RoundRect(cr, -70, -20, 140, 130, 40);
        Fill(cr, pal::SandDeep);
        for (int i = 0; i < 4; ++i) {
            // Fingers are 30 wide with gaps of 6, and the last one ends at the palm's right edge,
            // x = 70. The outer two start 20 lower and still overlap the palm.
            art::RoundRect(cr, -68 + i * 36, -120 + (i == 0 || i == 3 ? 20 : 0), 30, 120, 15);
            Fill(cr, pal::SandDeep);
        }
        art::RoundRect(cr, 70, 0, 60, 28, 14);
        Fill(cr, pal::SandDeep);
        cairo_arc(cr, 0, 40, 22, 0, 2 * kPi);
        Fill(cr, pal::Terracotta);
    } else if (name == "star") {
        StarShape(cr, 0, 0, 120, 8);
        Set(cr, pal::GlassLight);
        cairo_fill_preserve(cr);
        Stroke(cr, 6, pal::Night);
        art::Glow(cr, 0, 0, 60, pal::Bone);
    } else if (name == "question") {
        // The arc runs from the left over the top to 36 degrees past the right side. The curve
        // after it continues from that end point, so hook and stem are one line.
        cairo_arc(cr, 0, -30, 60, kPi, 2.2 * kPi);
        cairo_curve_to(cr, 50, 20, 0, 20, 0, 50);
        Stroke(cr, 24, ink);
        cairo_arc(cr, 0, 100, 14, 0, 2 * kPi);
        Fill(cr, ink);
    } else if (name == "drop") {
        WaterDrop(cr, 0, 0, 1.3, true);
    } else if (name == "rain") {
        for (int i = 0; i < 3; ++i) WaterDrop(cr, -80 + i * 80, (i % 2) * 40, 0.6, true);
    } else if (name == "dunes") {
        cairo_save(cr);
        cairo_arc(cr, 0, 0, 150, 0, 2 * kPi);
        cairo_clip(cr);
        // The clip is set before this move, so the circle stays centred on the origin while Dune,
        // which draws from x = 0 to its width, is shifted to span -140 to 140.
        cairo_translate(cr, -140, -60);
        Dune(cr, 280, 80, 30, 0.5, 1.2, pal::Sand, 200);
        Dune(cr, 280, 130, 30, 1.6, 1.0, pal::SandDeep, 200);
        cairo_restore(cr);
        StarShape(cr, 60, -80, 24, 4);
        Fill(cr, pal::GlassLight);
    } else {
        // Nothing has been drawn at this point, so a caller can substitute something else for an
        // unknown name.
        return false;
    }
    return true;
}

}  // namespace caravan
