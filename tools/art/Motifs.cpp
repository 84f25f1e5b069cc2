/*
 * Draws small pictures with cairo from hand-set coordinates, each chosen by a string key. Motif
 * looks the key up in a table of lambdas, and the lambda calls a drawing function that builds
 * paths and hands them to Fill or Stroke. The only state these functions share is the cairo
 * context: its current path, transform and paint settings. Y grows downward and later paint covers
 * earlier paint, so the order of calls inside a function decides what lies in front. Motif saves
 * and restores the context around each drawing, which lets some functions change the transform
 * without undoing it.
 */
#include "Motifs.h"

#include <functional>
#include <map>

namespace art {

namespace {

// cairo_fill clears the current path. A shape that needs both a body and an outline must therefore
// be built twice, once before Fill and once before Stroke, and the two copies of its coordinates
// must be kept the same.
void Fill(cairo_t* cr, const Color& c) {
    Set(cr, c);
    cairo_fill(cr);
}
// Also clears the path. The width is measured in the transform in force at this call, so a motif
// drawn at half scale gets lines half as thick.
void Stroke(cairo_t* cr, const Color& c, double width) {
    Set(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}
// Only adds to the path; the caller paints it. The scale is undone before returning, but the
// points keep their place, so a later Stroke has an even width instead of one stretched by rx and
// ry. Both radii must be nonzero, because cairo cannot use a scale of 0. Start with an empty path,
// or cairo joins the last point to the ellipse with a line.
void Ellipse(cairo_t* cr, double x, double y, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
}

// Draws two nested tongues, the hot one over the darker one, standing on a base centred at (x, y),
// with s as the size. The same frame always gives the same shape, as nothing here is random.
void Flame(cairo_t* cr, double x, double y, double s, int frame, bool glow = true) {
    // Frame 0 is upright, its tip 120 * s above the base. Frame 1 gives a sway of about 9.9 * s
    // and a tall of about 1.09, so the tip moves about 15 * s to the right and rises to about 131
    // * s. Frame 2 leans slightly left and shrinks to about 106 * s.
    double sway = std::sin(frame * 1.7) * 10 * s, tall = 1 + 0.12 * std::sin(frame * 2.3);
    if (glow) Glow(cr, x, y - 30 * s, 120 * s, pal::Ember.Alpha(0.55));
    cairo_move_to(cr, x - 34 * s, y);
    cairo_curve_to(cr, x - 44 * s, y - 50 * s, x + sway, y - 80 * s * tall, x + sway * 1.5, y - 120 * s * tall);
    cairo_curve_to(cr, x + 30 * s, y - 70 * s, x + 44 * s, y - 40 * s, x + 34 * s, y);
    cairo_close_path(cr);
    Fill(cr, pal::Ember);
    cairo_move_to(cr, x - 16 * s, y);
    cairo_curve_to(cr, x - 22 * s, y - 30 * s, x + sway * 0.5, y - 50 * s, x + sway, y - 70 * s * tall);
    cairo_curve_to(cr, x + 14 * s, y - 40 * s, x + 22 * s, y - 20 * s, x + 16 * s, y);
    cairo_close_path(cr);
    Fill(cr, pal::EmberHot);
}

void Lantern(cairo_t* cr) {
    // Angles from kPi to 2 * kPi run over the top of the circle, since y points down, so this is
    // the upper half only.
    cairo_arc(cr, 0, -120, 22, kPi, 2 * kPi);
    Stroke(cr, pal::Ink, 8);
    cairo_rectangle(cr, -60, -100, 120, 20);
    Fill(cr, pal::Ink);
    // The glow goes down before the pane and the flame so that it stays behind them.
    Glow(cr, 0, 5, 110, pal::Ember.Alpha(0.8));
    cairo_rectangle(cr, -50, -80, 100, 150);
    Fill(cr, pal::EmberHot.Alpha(0.9));
    Flame(cr, 0, 50, 0.8, 0);
    // The frame and its middle bar share one path and one stroke. They come after the flame so
    // that the bar crosses in front of it; the flame, 96 tall from y 50, ends at -46, well under
    // the top at -80.
    cairo_rectangle(cr, -50, -80, 100, 150);
    cairo_move_to(cr, 0, -80);
    cairo_line_to(cr, 0, 70);
    Stroke(cr, pal::Ink, 8);
    cairo_rectangle(cr, -66, 70, 132, 24);
    Fill(cr, pal::Ink);
}

// One drawing serves two table entries: "coin" passes false for copper, "token" passes true for
// bone.
void Coin(cairo_t* cr, bool bone) {
    Color face = bone ? pal::Bone : pal::Copper;
    cairo_arc(cr, 0, 0, 110, 0, 2 * kPi);
    Fill(cr, face);
    cairo_arc(cr, 0, 0, 110, 0, 2 * kPi);
    Stroke(cr, pal::Ink, 8);
    cairo_arc(cr, 0, 0, 88, 0, 2 * kPi);
    Stroke(cr, pal::Ink.Alpha(0.6), 3);
    for (int i = 0; i < 3; ++i) {  // the three waves of Saltgrave
        double y = -30 + i * 30;
        cairo_move_to(cr, -60, y);
        cairo_curve_to(cr, -30, y - 20, -10, y + 20, 20, y);
        cairo_curve_to(cr, 40, y - 14, 50, y - 6, 60, y);
    }
    Stroke(cr, pal::Ink, 6);
}

void Knife(cairo_t* cr) {
    cairo_save(cr);
    // A negative angle turns counterclockwise on screen, here by about 40 degrees. Everything up
    // to the restore is laid out as if the knife stood upright with its point at y -150.
    cairo_rotate(cr, -0.7);
    cairo_move_to(cr, -14, -20);
    cairo_line_to(cr, 6, -150);
    cairo_line_to(cr, 16, -20);
    cairo_close_path(cr);
    Fill(cr, pal::Bone);
    cairo_move_to(cr, -14, -20);
    cairo_line_to(cr, 6, -150);
    cairo_line_to(cr, 16, -20);
    cairo_close_path(cr);
    Stroke(cr, pal::Ink, 5);
    cairo_rectangle(cr, -40, -24, 80, 14);
    Fill(cr, pal::Ink);
    RoundRect(cr, -14, -10, 28, 120, 10);
    Fill(cr, pal::Rust);
    // Still inside the rotation, so the row of grains turns with the blade. It runs from (-30,
    // -60) to (26, -132) in the knife's own coordinates.
    for (int i = 0; i < 5; ++i) {  // salt grains
        cairo_arc(cr, -30 + i * 14, -60 - i * 18, 4, 0, 2 * kPi);
        Fill(cr, pal::Bone.Alpha(0.9));
    }
    cairo_restore(cr);
}

void Bread(cairo_t* cr) {
    Ellipse(cr, 0, 20, 130, 75);
    Fill(cr, Hex(0xc48a4a));
    Ellipse(cr, 0, 20, 130, 75);
    Stroke(cr, pal::Ink, 7);
    // The cuts cover x from -75 to -25, -25 to 25 and 25 to 75, so each one begins at the x where
    // the one before it ends.
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, i * 50 - 25, -20);
        cairo_line_to(cr, i * 50 + 25, 30);
    }
    Stroke(cr, pal::Ink, 6);
    for (int i = 0; i < 12; ++i) {
        cairo_arc(cr, -90 + i * 16, -20 + (i % 3) * 10, 3, 0, 2 * kPi);
        Fill(cr, pal::Bone);
    }
}

void BoatMotif(cairo_t* cr) {
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, -150, 60 + i * 22);
        // Each relative curve ends 50 further right at the height where it began, so six of them
        // carry the line from -150 to 150. Changing the count or the step changes the width of the
        // water. Other motifs draw their waves the same way.
        for (int k = 0; k < 6; ++k) cairo_rel_curve_to(cr, 15, -10, 35, -10, 50, 0);
    }
    Stroke(cr, pal::Sea, 5);
    cairo_move_to(cr, -130, 30);
    cairo_curve_to(cr, -80, 80, 80, 80, 140, 20);
    cairo_line_to(cr, 110, 50);
    cairo_line_to(cr, -100, 52);
    cairo_close_path(cr);
    Fill(cr, pal::Ink);
    cairo_move_to(cr, -20, 40);
    cairo_line_to(cr, -6, -70);
    cairo_line_to(cr, 6, -96);
    cairo_line_to(cr, 20, -70);
    cairo_line_to(cr, 32, 40);
    cairo_close_path(cr);
    Fill(cr, pal::Ink);
    Glow(cr, 70, -30, 50, pal::Ember.Alpha(0.8));
    cairo_move_to(cr, 70, -60);
    cairo_line_to(cr, 70, -10);
    Stroke(cr, pal::Ink, 5);
}

void Oar(cairo_t* cr) {
    cairo_save(cr);
    cairo_rotate(cr, 0.6);
    cairo_rectangle(cr, -9, -150, 18, 220);
    Fill(cr, pal::Rust);
    cairo_move_to(cr, -9, 60);
    cairo_curve_to(cr, -50, 90, -40, 150, 0, 160);
    cairo_curve_to(cr, 40, 150, 50, 90, 9, 60);
    cairo_close_path(cr);
    Fill(cr, pal::Rust.Mix(pal::Ink, 0.3));
    // The shaft is outlined after the blade is filled, so its lines stay visible where the two
    // overlap.
    cairo_rectangle(cr, -9, -150, 18, 220);
    Stroke(cr, pal::Ink, 5);
    // The tilt ends here so that the waves below are drawn level.
    cairo_restore(cr);
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, -150, 100 + i * 18);
        for (int k = 0; k < 6; ++k) cairo_rel_curve_to(cr, 15, -8, 35, -8, 50, 0);
    }
    Stroke(cr, pal::Sea, 4);
}

void Key(cairo_t* cr) {
    cairo_arc(cr, -70, 0, 48, 0, 2 * kPi);
    Stroke(cr, pal::Ink, 18);
    // The ring's stroke covers radii 39 to 57, so its right side lies between x -31 and -13.
    // Starting the shank at -24 puts its end inside that band and leaves no gap.
    cairo_rectangle(cr, -24, -10, 170, 20);
    Fill(cr, pal::Ink);
    cairo_rectangle(cr, 100, 10, 16, 44);
    cairo_rectangle(cr, 128, 10, 16, 30);
    Fill(cr, pal::Ink);
    cairo_arc(cr, -70, 0, 20, 0, 2 * kPi);
    Fill(cr, pal::Ember.Alpha(0.7));
}

void Book(cairo_t* cr) {
    cairo_move_to(cr, 0, -70);
    cairo_curve_to(cr, -50, -100, -110, -90, -140, -70);
    cairo_line_to(cr, -140, 90);
    cairo_curve_to(cr, -100, 70, -50, 70, 0, 100);
    cairo_curve_to(cr, 50, 70, 100, 70, 140, 90);
    cairo_line_to(cr, 140, -70);
    cairo_curve_to(cr, 110, -90, 50, -100, 0, -70);
    cairo_close_path(cr);
    Fill(cr, pal::Bone);
    cairo_move_to(cr, 0, -70);
    cairo_line_to(cr, 0, 100);
    Stroke(cr, pal::Ink, 5);
    cairo_move_to(cr, 0, -70);
    cairo_curve_to(cr, -50, -100, -110, -90, -140, -70);
    cairo_line_to(cr, -140, 90);
    cairo_curve_to(cr, -100, 70, -50, 70, 0, 100);
    cairo_curve_to(cr, 50, 70, 100, 70, 140, 90);
    cairo_line_to(cr, 140, -70);
    cairo_curve_to(cr, 110, -90, 50, -100, 0, -70);
    Stroke(cr, pal::Ink, 7);
    // side mirrors the marks onto both pages. Their x runs from 30 out to 119, short of the page
    // edge at 140, and all forty marks gather in one path for a single stroke.
    for (int side = -1; side <= 1; side += 2)  // runes of the Old Tongue
        for (int r = 0; r < 5; ++r) {
            double y = -45 + r * 26;
            for (int k = 0; k < 4; ++k) {
                double x = side * (30 + k * 25);
                cairo_move_to(cr, x, y);
                cairo_line_to(cr, x + side * 8, y + 12);
                cairo_line_to(cr, x + side * 14, y);
            }
        }
    Stroke(cr, pal::Moss.Mix(pal::Sea, 0.4), 3);
}

void HandFromWater(cairo_t* cr) {
    cairo_move_to(cr, -40, 90);
    cairo_line_to(cr, -36, -10);
    cairo_line_to(cr, 36, -10);
    cairo_line_to(cr, 40, 90);
    cairo_close_path(cr);
    Fill(cr, pal::Fog);
    for (int i = 0; i < 4; ++i) {
        // The distance from 1.5 is 1.5, 0.5, 0.5, 1.5, which lowers the fingers by 24, 8, 8 and
        // 24. The middle two therefore reach y -92 and the outer two -76. All are 100 long, so
        // their lower ends overlap the palm, which begins at -10.
        RoundRect(cr, -36 + i * 19, -100 + std::abs(1.5 - i) * 16, 16, 100, 8);
        Fill(cr, pal::Fog);
    }
    RoundRect(cr, 34, -40, 16, 60, 8);
    Fill(cr, pal::Fog);
    cairo_move_to(cr, -40, 90);
    cairo_line_to(cr, -36, -10);
    Stroke(cr, pal::Ink.Alpha(0.6), 3);
    // Painted after the arm so that the water covers its lower end, which runs down to y 90.
    VerticalGradient(cr, -160, 60, 320, 100, {{0, pal::Sea}, {1, pal::Deep}});
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, -150, 70 + i * 20);
        for (int k = 0; k < 6; ++k) cairo_rel_curve_to(cr, 15, -8, 35, -8, 50, 0);
    }
    Stroke(cr, pal::SeaLight, 4);
}

void Road(cairo_t* cr) {
    cairo_move_to(cr, -120, 150);
    cairo_line_to(cr, -8, -80);
    cairo_line_to(cr, 8, -80);
    cairo_line_to(cr, 120, 150);
    cairo_close_path(cr);
    Fill(cr, pal::Ink.Alpha(0.85));
    for (int i = 0; i < 6; ++i) {
        // Squaring t crowds the lines near the horizon and spreads them toward the viewer. For i =
        // 3, t is 0.5, y is -22.5 and the half width is 31.5, where the road itself is 36 wide on
        // each side. The same t * t sets height and width, which keeps every line inside the
        // edges.
        double t = i / 6.0, y = -80 + 230 * t * t;
        cairo_move_to(cr, -110 * t * t - 4, y);
        cairo_line_to(cr, 110 * t * t + 4, y);
    }
    Stroke(cr, pal::ParchmentDark, 3);
    Glow(cr, 0, -100, 60, pal::Ember.Alpha(0.7));
    cairo_move_to(cr, -160, -80);
    cairo_line_to(cr, 160, -80);
    Stroke(cr, pal::Ink, 3);
}

void Door(cairo_t* cr) {
    cairo_move_to(cr, -80, 140);
    cairo_line_to(cr, -80, -40);
    // The arc starts at (-80, -40), where the side line ended, and finishes at (80, -40), so sides
    // and arch join without an extra segment.
    cairo_arc(cr, 0, -40, 80, kPi, 2 * kPi);
    cairo_line_to(cr, 80, 140);
    cairo_close_path(cr);
    Fill(cr, pal::Rust);
    for (int i = -2; i <= 2; ++i) {
        cairo_move_to(cr, i * 30, 140);
        // Outer planks stop lower to follow the arch: the tops are at -110, -92 and -74 going
        // outward, all below the curve.
        cairo_line_to(cr, i * 30, -110 + std::abs(i) * 18);
    }
    Stroke(cr, pal::Ink, 4);
    // This copy of the outline is not closed, so no line is drawn along the bottom of the door.
    cairo_move_to(cr, -80, 140);
    cairo_line_to(cr, -80, -40);
    cairo_arc(cr, 0, -40, 80, kPi, 2 * kPi);
    cairo_line_to(cr, 80, 140);
    Stroke(cr, pal::Ink, 9);
    cairo_arc(cr, 40, 30, 14, 0, 2 * kPi);
    Stroke(cr, pal::Ink, 5);
}

void Talk(cairo_t* cr) {
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, side * 70, 20);
        // Both heads share one profile. The scale is 1 for side -1 and -1 for side 1, which
        // mirrors the second head about its own centre, already moved to x 70.
        cairo_scale(cr, -side, 1);
        cairo_move_to(cr, 40, 110);
        cairo_line_to(cr, 30, 30);
        cairo_curve_to(cr, 60, 20, 60, -40, 40, -60);
        cairo_curve_to(cr, 20, -110, -50, -100, -50, -40);
        cairo_line_to(cr, -62, -20);
        cairo_line_to(cr, -48, -10);
        cairo_curve_to(cr, -50, 20, -30, 30, -10, 30);
        cairo_line_to(cr, -20, 110);
        cairo_close_path(cr);
        Fill(cr, side < 0 ? pal::Ink : pal::Dusk);
        cairo_restore(cr);
    }
    for (int i = 0; i < 3; ++i) {
        cairo_arc(cr, -10 + i * 12, -70 - i * 22, 8 + i * 4, 0, 2 * kPi);
        // Each ring is stroked by itself. Gathered in one path, the arcs would be joined by
        // straight lines.
        Stroke(cr, pal::Ember, 4);
    }
}

void Footsteps(cairo_t* cr) {
    for (int i = 0; i < 5; ++i) {
        // Prints alternate sides while drifting right and climbing: (-30, 120), (36, 60), (-18, 0)
        // and so on up to (-6, -120).
        double x = (i % 2 ? 30 : -30) + i * 6, y = 120 - i * 60;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, 0.15);
        Ellipse(cr, 0, 0, 18, 30);
        Fill(cr, pal::Ink);
        Ellipse(cr, 0, 38, 13, 14);
        Fill(cr, pal::Ink);
        cairo_restore(cr);
    }
}

// The two logs are one bar turned both ways about the motif's origin, each turn undone before the
// next. The flame comes last to stand in front, and it is the only part that frame changes.
void Fire(cairo_t* cr, int frame) {
    cairo_save(cr);
    cairo_rotate(cr, 0.3);
    RoundRect(cr, -110, 70, 220, 26, 12);
    Fill(cr, pal::Rust.Mix(pal::Ink, 0.4));
    cairo_restore(cr);
    cairo_save(cr);
    cairo_rotate(cr, -0.3);
    RoundRect(cr, -110, 70, 220, 26, 12);
    Fill(cr, pal::Rust.Mix(pal::Ink, 0.2));
    cairo_restore(cr);
    Flame(cr, 0, 80, 1.4, frame);
}

void Candle(cairo_t* cr) {
    RoundRect(cr, -28, -20, 56, 150, 8);
    Fill(cr, pal::Bone);
    RoundRect(cr, -28, -20, 56, 150, 8);
    Stroke(cr, pal::Ink, 5);
    cairo_move_to(cr, 0, -20);
    cairo_line_to(cr, 0, -34);
    Stroke(cr, pal::Ink, 4);
    // Frame 1 is fixed, so the candle always has the same leaning flame. Its base at -30 covers
    // the top of the wick.
    Flame(cr, 0, -30, 0.7, 1);
    Ellipse(cr, 0, 140, 80, 16);
    Fill(cr, pal::Ink);
}

void Rope(cairo_t* cr) {
    for (int i = 0; i < 5; ++i) {
        // Radii shrink from 120 by 80 to 40 by 24. With bands 14 thick, the coils touch at top and
        // bottom and leave gaps of 6 at the sides. A seventh coil would bring the radius to 0,
        // which Ellipse cannot take.
        Ellipse(cr, 0, 10, 120 - i * 20, 80 - i * 14);
        Stroke(cr, Hex(0xb89a5a), 14);
        Ellipse(cr, 0, 10, 120 - i * 20, 80 - i * 14);
        Stroke(cr, pal::Ink.Alpha(0.4), 2);
    }
    cairo_move_to(cr, 110, 20);
    cairo_curve_to(cr, 150, 80, 120, 130, 60, 140);
    Stroke(cr, Hex(0xb89a5a), 14);
}

void Cards(cairo_t* cr) {
    for (int i = -2; i <= 2; ++i) {
        cairo_save(cr);
        // The cards turn about the origin, just below their lower edge at -10, so they spread as a
        // fan from -0.44 to 0.44 radians.
        cairo_rotate(cr, i * 0.22);
        RoundRect(cr, -48, -150, 96, 140, 10);
        Fill(cr, pal::Bone);
        RoundRect(cr, -48, -150, 96, 140, 10);
        Stroke(cr, pal::Ink, 4);
        cairo_arc(cr, 0, -80, 16, 0, 2 * kPi);
        // In C++ -1 % 2 is -1, which still counts as true, so the cards on both sides of the
        // middle one get the ember pip.
        Fill(cr, i % 2 ? pal::EmberDeep : pal::Ink);
        cairo_restore(cr);
    }
    cairo_translate(cr, 0, 80);
}

void Horn(cairo_t* cr) {
    // Not undone here; Motif's restore does it. A direct caller would have to save the context
    // first.
    cairo_rotate(cr, -0.35);
    cairo_move_to(cr, -130, -40);
    cairo_curve_to(cr, -40, 80, 80, 80, 130, -80);
    cairo_line_to(cr, 150, -50);
    cairo_curve_to(cr, 100, 130, -60, 110, -140, -20);
    cairo_close_path(cr);
    Fill(cr, pal::Bone);
    cairo_move_to(cr, -130, -40);
    cairo_curve_to(cr, -40, 80, 80, 80, 130, -80);
    cairo_line_to(cr, 150, -50);
    cairo_curve_to(cr, 100, 130, -60, 110, -140, -20);
    cairo_close_path(cr);
    Stroke(cr, pal::Ink, 6);
    for (int i = 0; i < 4; ++i) {  // carved waves
        // The sine makes the marks follow the sag of the horn: the first is at about (-76, 9) and
        // the third, near the middle, at about (21, 42).
        double t = 0.2 + i * 0.18, x = -130 + 270 * t, y = -40 + 120 * std::sin(t * kPi) * 0.7;
        cairo_move_to(cr, x - 10, y - 20);
        cairo_curve_to(cr, x, y - 10, x, y + 10, x + 10, y + 20);
    }
    Stroke(cr, pal::Ink, 4);
}

// Leaves a closed eight-pointed path for the caller to paint. inner is a fraction of r, not a
// length: 120 with 0.35 puts the notches at radius 42.
void StarShape(cairo_t* cr, double r, double inner) {
    for (int i = 0; i < 16; ++i) {
        // Sixteen corners, a sixteenth of a turn apart, alternate between point and notch.
        // Subtracting a quarter turn makes the first point face up.
        double a = i * kPi / 8 - kPi / 2, rr = i % 2 ? r * inner : r;
        if (i == 0) cairo_move_to(cr, rr * std::cos(a), rr * std::sin(a));
        else cairo_line_to(cr, rr * std::cos(a), rr * std::sin(a));
    }
    cairo_close_path(cr);
}

void Star(cairo_t* cr) {
    Glow(cr, 0, 0, 150, pal::EmberHot.Alpha(0.6));
    StarShape(cr, 120, 0.35);
    Fill(cr, pal::EmberHot);
    StarShape(cr, 120, 0.35);
    Stroke(cr, pal::Ink, 5);
}

void Lens(cairo_t* cr) {
    Glow(cr, 0, 0, 160, pal::EmberHot.Alpha(0.7));
    cairo_arc(cr, 0, 0, 110, 0, 2 * kPi);
    Fill(cr, pal::Bone.Alpha(0.85));
    for (int r = 1; r <= 5; ++r) {
        cairo_arc(cr, 0, 0, r * 22, 0, 2 * kPi);
        Stroke(cr, pal::SeaLight, 4);
    }
    // The rim covers radii 109 to 123. It is stroked last and hides most of the outermost ring,
    // which lies at 110.
    cairo_arc(cr, 0, 0, 116, 0, 2 * kPi);
    Stroke(cr, pal::Copper, 14);
}

void Shawl(cairo_t* cr) {
    cairo_move_to(cr, -150, -80);
    cairo_curve_to(cr, -50, -40, 50, -40, 150, -80);
    cairo_line_to(cr, 0, 120);
    cairo_close_path(cr);
    Fill(cr, pal::FogDim);
    for (int i = 0; i < 6; ++i) {
        // Each row is 30 lower and 20 shorter at both ends, so the weave narrows with the cloth
        // and stays inside its slanted edges.
        cairo_move_to(cr, -120 + i * 20, -60 + i * 30);
        cairo_line_to(cr, 120 - i * 20, -60 + i * 30);
    }
    Stroke(cr, pal::Stone, 4);
    for (int i = 0; i < 14; ++i) {  // fringe
        // t walks down the left edge from (-150, -80) to (0, 120), and negating x gives the right
        // edge. Dividing by 13 makes the last of the 14 threads land exactly on the tip, where
        // both sides meet.
        double t = i / 13.0, x = -150 + 150 * t, y = -80 + 200 * t;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x - 10, y + 24);
        cairo_move_to(cr, -x, y);
        cairo_line_to(cr, -x + 10, y + 24);
    }
    Stroke(cr, pal::Ink, 3);
}

void Fight(cairo_t* cr) {
    cairo_save(cr);
    cairo_rotate(cr, 0.7);
    cairo_rectangle(cr, -8, -150, 16, 210);
    Fill(cr, pal::Bone);
    cairo_rectangle(cr, -36, 60, 72, 14);
    Fill(cr, pal::Ink);
    cairo_rectangle(cr, -8, 74, 16, 60);
    Fill(cr, pal::Rust);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_rotate(cr, -0.7);
    // The lantern is shrunk first, then shifted 30 along the tilted axis, then turned, because
    // cairo applies the latest transform call first. Its outlines shrink with it, from 8 to 4.4.
    cairo_translate(cr, 0, -30);
    cairo_scale(cr, 0.55, 0.55);
    Lantern(cr);
    cairo_restore(cr);
}

void Give(cairo_t* cr) {
    cairo_move_to(cr, -120, 90);
    cairo_curve_to(cr, -80, 40, -40, 30, 0, 40);
    cairo_curve_to(cr, 40, 30, 80, 40, 120, 90);
    cairo_line_to(cr, 130, 140);
    cairo_line_to(cr, -130, 140);
    cairo_close_path(cr);
    Fill(cr, pal::Ink);
    Flame(cr, 0, 30, 0.9, 2);
}

// A hand closing on a thin wrist: the thief's arm comes in from the right, the hero's hand grips
// it from above, fingers wrapped round.
void Grab(cairo_t* cr) {
    // The thin arm, sleeve and hand.
    cairo_move_to(cr, 160, -20);
    cairo_line_to(cr, -60, -6);
    cairo_line_to(cr, -60, 26);
    cairo_line_to(cr, 160, 40);
    cairo_close_path(cr);
    Fill(cr, pal::Dusk);
    RoundRect(cr, -130, -14, 80, 46, 20);
    Fill(cr, pal::ParchmentDark);
    for (int i = 0; i < 3; ++i) {
        RoundRect(cr, -170, -10 + i * 14, 50, 12, 6);
        Fill(cr, pal::ParchmentDark);
    }
    // The gripping hand: palm over the wrist, four fingers curled under it, the thumb across.
    RoundRect(cr, -30, -70, 90, 80, 26);
    Fill(cr, pal::Bone);
    for (int i = 0; i < 4; ++i) {
        // Four fingers 20 wide at steps of 22 end at x 60, level with the palm's right edge. They
        // reach y 52, past the underside of the arm, so they seem to wrap it.
        RoundRect(cr, -26 + i * 22, 10, 20, 42, 10);
        Fill(cr, pal::Bone);
        RoundRect(cr, -26 + i * 22, 10, 20, 42, 10);
        Stroke(cr, pal::Ink.Alpha(0.7), 3);
    }
    // The palm is outlined only now so that the fingers do not paint over its lower edge.
    RoundRect(cr, -30, -70, 90, 80, 26);
    Stroke(cr, pal::Ink.Alpha(0.7), 3);
    cairo_move_to(cr, -24, -30);
    cairo_curve_to(cr, -60, -20, -70, 0, -56, 20);
    // The thumb is a single thick line, not a filled shape, and it crosses over the outlines
    // already drawn.
    Stroke(cr, pal::Bone, 22);
    // A sleeve cuff above the hand.
    cairo_move_to(cr, 0, -70);
    cairo_line_to(cr, 40, -150);
    cairo_line_to(cr, 110, -130);
    cairo_line_to(cr, 60, -60);
    cairo_close_path(cr);
    Fill(cr, pal::Rust);
}

void Eye(cairo_t* cr) {
    cairo_move_to(cr, -150, 0);
    cairo_curve_to(cr, -60, -90, 60, -90, 150, 0);
    cairo_curve_to(cr, 60, 90, -60, 90, -150, 0);
    cairo_close_path(cr);
    Fill(cr, pal::Bone);
    // The lids reach 67.5 above and below the centre, so an iris of radius 52 fits without
    // clipping.
    cairo_arc(cr, 0, 0, 52, 0, 2 * kPi);
    Fill(cr, pal::Sea);
    cairo_arc(cr, 0, 0, 24, 0, 2 * kPi);
    Fill(cr, pal::Ink);
    cairo_arc(cr, 14, -14, 9, 0, 2 * kPi);
    Fill(cr, pal::Bone);
    cairo_move_to(cr, -150, 0);
    cairo_curve_to(cr, -60, -90, 60, -90, 150, 0);
    cairo_curve_to(cr, 60, 90, -60, 90, -150, 0);
    Stroke(cr, pal::Ink, 7);
}

void FogSwirl(cairo_t* cr, int frame) {
    for (int i = 0; i < 4; ++i) {
        double off = frame * 14 + i * 40;
        // The left ends slide 14 per frame and jump back after 60, each band 40 out of step with
        // the one above. At frame 0 the offsets are 0, 40, 20 and 0. The right ends only bob, by
        // up to 10.
        cairo_move_to(cr, -150 + std::fmod(off, 60), -90 + i * 60);
        cairo_curve_to(cr, -60, -130 + i * 60, 20, -50 + i * 60, 150, -100 + i * 60 + std::sin(frame + i) * 10);
        Stroke(cr, pal::FogDim.Alpha(0.8), 18);
    }
    Glow(cr, 0, 0, 80, pal::Fog.Alpha(0.6));
}

// Builds the path without painting it; the "heart" entry in the table calls it twice, for the fill
// and for the outline.
void Heart(cairo_t* cr) {
    cairo_move_to(cr, 0, 110);
    cairo_curve_to(cr, -160, 10, -110, -130, 0, -50);
    cairo_curve_to(cr, 110, -130, 160, 10, 0, 110);
    cairo_close_path(cr);
}

void Mountain(cairo_t* cr) {
    cairo_move_to(cr, -150, 120);
    cairo_line_to(cr, -40, -100);
    cairo_line_to(cr, 10, -20);
    cairo_line_to(cr, 50, -70);
    cairo_line_to(cr, 150, 120);
    cairo_close_path(cr);
    Fill(cr, pal::Ink);
    // The cap's left corner lies exactly on the slope from (-150, 120) to the peak, and the right
    // one just inside the other slope. Moving the peak means working these out again.
    cairo_move_to(cr, -70, -40);
    cairo_line_to(cr, -40, -100);
    cairo_line_to(cr, -14, -56);
    cairo_close_path(cr);
    Fill(cr, pal::Bone);
    cairo_move_to(cr, -90, 120);
    cairo_curve_to(cr, -60, 60, -30, 40, 0, -10);
    Stroke(cr, Hex(0xb89a5a), 8);
}

void Lightning(cairo_t* cr) {
    cairo_move_to(cr, 20, -150);
    cairo_line_to(cr, -60, 10);
    cairo_line_to(cr, -5, 10);
    cairo_line_to(cr, -40, 150);
    cairo_line_to(cr, 70, -30);
    cairo_line_to(cr, 15, -30);
    cairo_line_to(cr, 60, -150);
    cairo_close_path(cr);
    Fill(cr, pal::EmberHot);
    cairo_move_to(cr, 20, -150);
    cairo_line_to(cr, -60, 10);
    cairo_line_to(cr, -5, 10);
    cairo_line_to(cr, -40, 150);
    cairo_line_to(cr, 70, -30);
    cairo_line_to(cr, 15, -30);
    cairo_line_to(cr, 60, -150);
    cairo_close_path(cr);
    Stroke(cr, pal::Ink, 6);
}

void Scroll(cairo_t* cr) {
    RoundRect(cr, -120, -100, 240, 200, 10);
    Fill(cr, pal::Bone);
    RoundRect(cr, -120, -100, 240, 200, 10);
    Stroke(cr, pal::Ink, 6);
    for (int i = 0; i < 3; ++i) {
        // The angles are in radians: each arc spans 4, about 229 degrees, and starts 1 later than
        // the one inside it, so the openings turn from ring to ring.
        cairo_arc(cr, 0, 0, 30 + i * 25, i, i + 4);
        Stroke(cr, pal::Sea, 4);
    }
    cairo_save(cr);
    cairo_translate(cr, 60, -50);
    cairo_scale(cr, 0.25, 0.25);
    StarShape(cr, 120, 0.35);
    Fill(cr, pal::Ember);
    cairo_restore(cr);
}

void WavesHome(cairo_t* cr) {
    Glow(cr, 0, -20, 140, pal::EmberHot.Alpha(0.6));
    // Only the upper half of the circle is added; the fill closes it with a flat edge at y -20,
    // just above the first wave.
    cairo_arc(cr, 0, -20, 60, kPi, 2 * kPi);
    Fill(cr, pal::EmberHot);
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, -150, 0 + i * 30);
        for (int k = 0; k < 6; ++k) cairo_rel_curve_to(cr, 15, -12, 35, -12, 50, 0);
    }
    Stroke(cr, pal::Sea, 8);
}

void Question(cairo_t* cr) {
    CenteredText(cr, "?", "EB Garamond", 220, 0, 0, pal::Ink.Alpha(0.6), true);
}

}  // namespace

bool Motif(cairo_t* cr, Rng& rng, const std::string& name, int frame) {
    // Built on the first call and then shared. All entries take the same arguments, though only
    // "fire", "flame" and "fog" use the frame, and only "reeds" draws from the random generator. A
    // new motif must be listed here to be reachable.
    static const std::map<std::string, std::function<void(cairo_t*, Rng&, int)>> motifs = {
        {"lantern", [](cairo_t* c, Rng&, int) { Lantern(c); }},
        {"coin", [](cairo_t* c, Rng&, int) { Coin(c, false); }},
        {"token", [](cairo_t* c, Rng&, int) { Coin(c, true); }},
        {"knife", [](cairo_t* c, Rng&, int) { Knife(c); }},
        {"bread", [](cairo_t* c, Rng&, int) { Bread(c); }},
        {"boat", [](cairo_t* c, Rng&, int) { BoatMotif(c); }},
        {"oar", [](cairo_t* c, Rng&, int) { Oar(c); }},
        {"key", [](cairo_t* c, Rng&, int) { Key(c); }},
        {"book", [](cairo_t* c, Rng&, int) { Book(c); }},
        {"hand", [](cairo_t* c, Rng&, int) { HandFromWater(c); }},
        {"road", [](cairo_t* c, Rng&, int) { Road(c); }},
        {"door", [](cairo_t* c, Rng&, int) { Door(c); }},
        {"talk", [](cairo_t* c, Rng&, int) { Talk(c); }},
        {"run", [](cairo_t* c, Rng&, int) { Footsteps(c); }},
        {"fire", [](cairo_t* c, Rng&, int f) { Fire(c, f); }},
        {"candle", [](cairo_t* c, Rng&, int) { Candle(c); }},
        {"rope", [](cairo_t* c, Rng&, int) { Rope(c); }},
        {"cards", [](cairo_t* c, Rng&, int) { Cards(c); }},
        {"horn", [](cairo_t* c, Rng&, int) { Horn(c); }},
        {"star", [](cairo_t* c, Rng&, int) { Star(c); }},
        {"lens", [](cairo_t* c, Rng&, int) { Lens(c); }},
        {"shawl", [](cairo_t* c, Rng&, int) { Shawl(c); }},
        {"fight", [](cairo_t* c, Rng&, int) { Fight(c); }},
        {"give", [](cairo_t* c, Rng&, int) { Give(c); }},
        {"grab", [](cairo_t* c, Rng&, int) { Grab(c); }},
        {"eye", [](cairo_t* c, Rng&, int) { Eye(c); }},
        {"flame", [](cairo_t* c, Rng&, int f) { Flame(c, 0, 100, 2, f); }},
        {"ember", [](cairo_t* c, Rng&, int) { Flame(c, 0, 110, 1.9, 1, false); }},
        {"fog", [](cairo_t* c, Rng&, int f) { FogSwirl(c, f); }},
        {"heart",
         [](cairo_t* c, Rng&, int) {
             // Fill empties the path, so the heart is built again for its outline.
             Heart(c);
             Fill(c, pal::EmberDeep);
             Heart(c);
             Stroke(c, pal::Ink, 8);
         }},
        {"mountain", [](cairo_t* c, Rng&, int) { Mountain(c); }},
        {"lightning", [](cairo_t* c, Rng&, int) { Lightning(c); }},
        {"scroll", [](cairo_t* c, Rng&, int) { Scroll(c); }},
        {"waves", [](cairo_t* c, Rng&, int) { WavesHome(c); }},
        {"reeds", [](cairo_t* c, Rng& r, int) { Reeds(c, r, -120, 120, 140, 280, pal::Ink, 26); }},
        {"question", [](cairo_t* c, Rng&, int) { Question(c); }},
        {"renown",
         [](cairo_t* c, Rng&, int) {
             StarShape(c, 130, 0.45);
             Fill(c, pal::EmberHot);
             StarShape(c, 130, 0.45);
             Stroke(c, pal::Ink, 8);
         }},
    };
    // Names must match exactly, including case. A miss returns before the context or the generator
    // is touched.
    auto it = motifs.find(name);
    if (it == motifs.end()) return false;
    // Brings back the caller's transform, colour and line width whatever the motif did. The path
    // is not part of the saved state, so the caller should arrive without an unfinished one, or it
    // would be painted with the first shape.
    cairo_save(cr);
    it->second(cr, rng, frame);
    cairo_restore(cr);
    return true;
}

}  // namespace art
