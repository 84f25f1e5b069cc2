/*
 * Draws the reusable pieces of a desert picture on a cairo context: ground, sun, plants, animals,
 * buildings, glass and haze. Standing shapes take the y of their foot and subtract to go up,
 * because y grows downward, and later paint covers earlier paint. Start with an empty current
 * path, since leftovers would be painted along with the first shape. Colours and line widths stay
 * set on the context afterwards. MudWall and Haze also advance the caller's Rng, so adding or
 * reordering a draw there changes whatever is drawn from it next.
 */
#include "Desert.h"

#include <cmath>

namespace caravan {

void Dune(cairo_t* cr, double w, double baseY, double amp, double phase, double waves, const Color& c, double bottom, const Color* crest) {
    // The two weights add up to 1, so the line stays within amp of baseY. A waves value of 2 gives
    // the main sine one full cycle across w, since t runs from 0 to 1 over 2 * kPi. The 2.3 and
    // 1.7 factors keep the smaller wave from lining up with the main one. w is a divisor and must
    // not be zero.
    auto y = [&](double x) {
        double t = x / w;
        return baseY - amp * (0.65 * std::sin(t * waves * kPi + phase) + 0.35 * std::sin(t * waves * 2.3 * kPi + phase * 1.7));
    };
    // The outline starts and ends 10 units outside the picture, so neither side of the filled
    // shape shows as an edge.
    cairo_move_to(cr, -10, bottom);
    for (double x = -10; x <= w + 10; x += 8) cairo_line_to(cr, x, y(x));
    cairo_line_to(cr, w + 10, bottom);
    cairo_close_path(cr);
    Set(cr, c);
    cairo_fill(cr);
    // cairo_fill has consumed the outline, so the crest has to trace the curve again, this time
    // without the bottom corners.
    if (!crest) return;
    // The lit side of the crest: a thin band just under the line.
    for (double x = -10; x <= w + 10; x += 8) {
        double yy = y(x);
        if (x == -10)
            cairo_move_to(cr, x, yy);
        else
            cairo_line_to(cr, x, yy);
    }
    // Thickness follows the height of the dune but has a floor: amp 50 gives 4, while amp 20 would
    // give 1.6 and is raised to 2.
    cairo_set_line_width(cr, std::max(2.0, amp * 0.08));
    Set(cr, *crest);
    cairo_stroke(cr);
}

void SunDisk(cairo_t* cr, double x, double y, double r, const Color& c) {
    // The halo goes down first so that the disk covers its middle.
    art::Glow(cr, x, y, r * 3.2, c.Alpha(0.45));
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    Set(cr, c);
    cairo_fill(cr);
    cairo_arc(cr, x, y, r * 0.72, 0, 2 * kPi);
    Set(cr, pal::SunHot.Alpha(0.5));
    cairo_fill(cr);
}

void Palm(cairo_t* cr, double x, double baseY, double s, const Color& c) {
    Set(cr, c);
    cairo_set_line_width(cr, 10 * s);
    cairo_move_to(cr, x, baseY);
    cairo_curve_to(cr, x + 10 * s, baseY - 120 * s, x - 8 * s, baseY - 220 * s, x + 18 * s, baseY - 300 * s);
    cairo_stroke(cr);
    double tx = x + 18 * s, ty = baseY - 300 * s;
    for (int i = 0; i < 7; ++i) {
        // The seven fronds fan from almost straight left (i = 0) over the top (i = 3) to just
        // below straight right (i = 6), 30 degrees apart. The 0.1 tilts the fan so the two halves
        // do not mirror each other.
        double a = -kPi + i * kPi / 6 + 0.1;
        double len = 150 * s;
        // Height is squashed to 0.55 and then dropped by 60 * s, which makes the fronds droop: the
        // middle tip ends about 22 * s above the crown and the left one about 52 * s below it.
        double ex = tx + std::cos(a) * len, ey = ty + std::sin(a) * len * 0.55 + 60 * s;
        cairo_move_to(cr, tx, ty);
        cairo_curve_to(cr, tx + std::cos(a) * len * 0.5, ty + std::sin(a) * len * 0.5 - 30 * s, ex, ey - 20 * s, ex, ey);
        cairo_curve_to(cr, ex - 4 * s, ey - 30 * s, tx + std::cos(a) * len * 0.4, ty + std::sin(a) * len * 0.4 - 6 * s, tx, ty + 6 * s);
        cairo_fill(cr);
    }
}

void Camel(cairo_t* cr, double x, double baseY, double s, const Color& c, bool loaded) {
    Set(cr, c);
    cairo_set_line_width(cr, 9 * s);
    for (double lx : {-38.0, -22.0, 26.0, 40.0}) {  // legs
        cairo_move_to(cr, x + lx * s, baseY - 60 * s);
        cairo_line_to(cr, x + lx * s + 3 * s, baseY);
    }
    cairo_stroke(cr);
    // Body and hump.
    cairo_move_to(cr, x - 50 * s, baseY - 58 * s);
    cairo_curve_to(cr, x - 52 * s, baseY - 95 * s, x - 20 * s, baseY - 130 * s, x, baseY - 118 * s);
    cairo_curve_to(cr, x + 20 * s, baseY - 130 * s, x + 50 * s, baseY - 100 * s, x + 52 * s, baseY - 70 * s);
    cairo_line_to(cr, x + 50 * s, baseY - 55 * s);
    cairo_close_path(cr);
    cairo_fill(cr);
    // Neck and head, reaching forward.
    cairo_move_to(cr, x + 44 * s, baseY - 80 * s);
    cairo_curve_to(cr, x + 70 * s, baseY - 80 * s, x + 72 * s, baseY - 130 * s, x + 82 * s, baseY - 140 * s);
    cairo_line_to(cr, x + 104 * s, baseY - 134 * s);
    cairo_line_to(cr, x + 104 * s, baseY - 124 * s);
    cairo_line_to(cr, x + 88 * s, baseY - 122 * s);
    cairo_curve_to(cr, x + 84 * s, baseY - 100 * s, x + 70 * s, baseY - 64 * s, x + 48 * s, baseY - 62 * s);
    cairo_close_path(cr);
    cairo_fill(cr);
    if (loaded) {  // a crate on each side of the hump
        cairo_rectangle(cr, x - 44 * s, baseY - 132 * s, 34 * s, 40 * s);
        cairo_rectangle(cr, x + 10 * s, baseY - 132 * s, 34 * s, 40 * s);
        Set(cr, c.Mix(pal::Sand, 0.35));
        cairo_fill(cr);
    }
}

void Tent(cairo_t* cr, double x, double baseY, double w, double h, const Color& c, const Color& stripe) {
    cairo_move_to(cr, x - w / 2, baseY);
    cairo_curve_to(cr, x - w * 0.3, baseY - h * 0.5, x - w * 0.08, baseY - h * 0.9, x, baseY - h);
    cairo_curve_to(cr, x + w * 0.08, baseY - h * 0.9, x + w * 0.3, baseY - h * 0.5, x + w / 2, baseY);
    cairo_close_path(cr);
    Set(cr, c);
    // The outline is kept after the fill because it becomes the clip that trims the stripes to the
    // cloth. The restore further down lifts that clip before the door is drawn.
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    Set(cr, stripe);
    // Stepping by 2 gives stripe centres at -3, -1, 1 and 3 eighths of w; for w = 280 that is 35
    // and 105 on either side of the pole, each stripe 17.5 wide.
    for (int i = -3; i <= 3; i += 2) {
        cairo_rectangle(cr, x + i * w / 8 - w / 32, baseY - h, w / 16, h);
    }
    cairo_fill(cr);
    cairo_restore(cr);
    // The door flap.
    cairo_move_to(cr, x - w * 0.09, baseY);
    cairo_line_to(cr, x, baseY - h * 0.42);
    cairo_line_to(cr, x + w * 0.09, baseY);
    cairo_close_path(cr);
    Set(cr, pal::UmberDark.Alpha(0.8));
    cairo_fill(cr);
}

void MudWall(cairo_t* cr, Rng& rng, double x0, double x1, double baseY, double h, const Color& c, bool windows) {
    double x = x0;
    while (x < x1) {
        double bw = rng.Range(120, 260), bh = h * rng.Range(0.6, 1.0);
        // The block reaches 20 below baseY, more than its corner radius of 18, so the rounded
        // bottom corners lie under the ground line. Ground painted afterwards from baseY hides
        // them.
        art::RoundRect(cr, x, baseY - bh, bw, bh + 20, 18);
        Set(cr, c.Mix(pal::Sand, rng.Range(0, 0.2)));
        cairo_fill(cr);
        if (windows) {
            for (int i = 0; i < 2; ++i) {
                double wx = x + bw * (0.25 + 0.4 * i), wy = baseY - bh * 0.7;
                cairo_move_to(cr, wx, wy + 30);
                cairo_line_to(cr, wx, wy + 8);
                cairo_arc(cr, wx + 11, wy + 8, 11, kPi, 2 * kPi);
                cairo_line_to(cr, wx + 22, wy + 30);
                cairo_close_path(cr);
                Set(cr, pal::UmberDark.Alpha(0.75));
                cairo_fill(cr);
            }
        }
        // Neighbours overlap by 6 so no sky shows between them. The last block may run past x1, so
        // x1 is where blocks stop starting, not where the wall ends.
        x += bw - 6;
    }
}

void GlassSpire(cairo_t* cr, double x, double baseY, double w, double h, double alpha) {
    cairo_move_to(cr, x - w / 2, baseY);
    cairo_line_to(cr, x - w * 0.12, baseY - h);
    cairo_line_to(cr, x + w * 0.12, baseY - h * 1.04);
    cairo_line_to(cr, x + w / 2, baseY);
    cairo_close_path(cr);
    // alpha scales the body, edge and highlight together, so a faint spire fades as a whole. The
    // line widths are fixed and weigh more on a narrow spire.
    Set(cr, pal::Glass.Alpha(0.55 * alpha));
    cairo_fill_preserve(cr);
    Set(cr, pal::GlassLight.Alpha(0.9 * alpha));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_move_to(cr, x - w * 0.22, baseY - h * 0.1);
    cairo_line_to(cr, x - w * 0.06, baseY - h * 0.85);
    Set(cr, art::Color{1, 1, 1, 0.55 * alpha});
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

void RainBell(cairo_t* cr, double x, double y, double s) {
    // The rain-glass: a tall bell of green glass with a glass tongue, highlighted on one side.
    cairo_move_to(cr, x - 20 * s, y - 100 * s);
    cairo_curve_to(cr, x - 60 * s, y - 90 * s, x - 50 * s, y + 20 * s, x - 95 * s, y + 80 * s);
    cairo_line_to(cr, x + 95 * s, y + 80 * s);
    cairo_curve_to(cr, x + 50 * s, y + 20 * s, x + 60 * s, y - 90 * s, x + 20 * s, y - 100 * s);
    cairo_close_path(cr);
    Set(cr, pal::Glass.Alpha(0.8));
    cairo_fill_preserve(cr);
    Set(cr, pal::GlassLight);
    cairo_set_line_width(cr, 6 * s);
    cairo_stroke(cr);
    cairo_arc(cr, x, y + 92 * s, 16 * s, 0, 2 * kPi);
    Set(cr, pal::GlassLight.Alpha(0.9));
    cairo_fill(cr);
    cairo_move_to(cr, x - 36 * s, y - 60 * s);
    cairo_curve_to(cr, x - 44 * s, y - 10 * s, x - 50 * s, y + 30 * s, x - 72 * s, y + 70 * s);
    Set(cr, art::Color{1, 1, 1, 0.6});
    cairo_set_line_width(cr, 9 * s);
    cairo_stroke(cr);
    // Painted last, it overlaps the top of the bell by 2 * s and hides the outline there.
    cairo_rectangle(cr, x - 14 * s, y - 124 * s, 28 * s, 26 * s);  // the crown
    Set(cr, pal::Umber);
    cairo_fill(cr);
}

void Haze(cairo_t* cr, Rng& rng, double w, double y0, double y1, const Color& c, int count) {
    cairo_set_line_width(cr, 3);
    for (int i = 0; i < count; ++i) {
        double y = rng.Range(y0, y1), x = rng.Range(-0.1, 1) * w, len = rng.Range(80, 260);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + len * 0.3, y - 6, x + len * 0.6, y + 6, x + len, y);
        // A streak gets between 30 and 100 percent of c.a, so c.a is the ceiling and not the
        // average.
        Set(cr, c.Alpha(c.a * rng.Range(0.3, 1)));
        cairo_stroke(cr);
    }
}

}  // namespace caravan
