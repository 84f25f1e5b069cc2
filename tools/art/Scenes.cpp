/*
 * Paints the scenes with cairo from a small kit of silhouettes such as houses, towers, boats and
 * figures, placed by the scene functions over gradients, ridges, water and fog. Painting runs from
 * far to near, because a later fill covers an earlier one. Positions are mostly fractions of w and
 * h, and many sizes are multiplied by h / 1080, so they are given as for a picture 1080 high. The
 * source colour, line width and path on cr carry over from one step to the next, and rng is one
 * running sequence, so adding, removing or reordering a random draw changes what is painted after
 * it.
 */
#include "Scenes.h"

#include <algorithm>

namespace art {

// x is the left wall and baseY the ground line. The roof peak adds 0.35 to 0.6 of h on top of the
// walls, so a house of h = 200 stands between 270 and 320 high. The number of random values taken
// varies: one for the roof, one for the chimney, one per window column and one more for each lit
// window.
void House(cairo_t* cr, Rng& rng, double x, double baseY, double w, double h, const Color& c, double litChance) {
    double roof = h * rng.Range(0.35, 0.6);
    Set(cr, c);
    cairo_move_to(cr, x, baseY);
    cairo_line_to(cr, x, baseY - h);
    cairo_line_to(cr, x + w / 2, baseY - h - roof);
    cairo_line_to(cr, x + w, baseY - h);
    cairo_line_to(cr, x + w, baseY);
    cairo_close_path(cr);
    cairo_fill(cr);
    // Filled with the wall colour that is still set. The chimney spans 0.3 to 0.9 of the roof
    // height above the eaves, while the roof slope beneath it falls from 0.6 to 0.4, so its foot
    // is sunk in the roof and no gap shows.
    if (rng.Next() < 0.5) {  // chimney
        cairo_rectangle(cr, x + w * 0.7, baseY - h - roof * 0.9, w * 0.1, roof * 0.6);
        cairo_fill(cr);
    }
    // One window column per 40 units of width, and at least one for a narrow house: w = 170 gives
    // 4, w = 90 gives 2, w = 30 gives 1. The windows keep a fixed 14 by 18 size, so a wider house
    // gets more windows, not larger ones.
    int cols = std::max(1, static_cast<int>(w / 40));
    for (int i = 0; i < cols; ++i) {
        // A dark window is not drawn at all; the wall simply stays plain there. With litChance
        // 0.45 a little under half of the columns light up, and a skipped column does not use the
        // random value for the window's height.
        if (rng.Next() > litChance) continue;
        // The 7 is half the window's width, which centres it in its column: w = 120 has 3 columns
        // with centres at 20, 60 and 100. The glow's offsets of 7 and 9 put it on the middle of
        // the same rectangle.
        double wx = x + w * (i + 0.5) / cols - 7, wy = baseY - h * rng.Range(0.45, 0.75);
        Glow(cr, wx + 7, wy + 9, 40, pal::Ember.Alpha(0.35));
        Set(cr, pal::EmberHot);
        cairo_rectangle(cr, wx, wy, 14, 18);
        cairo_fill(cr);
    }
}

// x is the middle of the foot and baseY the ground; at s = 1 the tower is 290 high and 56 wide at
// the base. The lamp room spans 222 to 262 above the ground, so its middle is 242, the height from
// which the light and the beam start.
void Lighthouse(cairo_t* cr, double x, double baseY, double s, const Color& c, bool lit) {
    Set(cr, c);
    cairo_move_to(cr, x - 28 * s, baseY);
    cairo_line_to(cr, x - 16 * s, baseY - 210 * s);
    cairo_line_to(cr, x + 16 * s, baseY - 210 * s);
    cairo_line_to(cr, x + 28 * s, baseY);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_rectangle(cr, x - 24 * s, baseY - 222 * s, 48 * s, 12 * s);
    cairo_fill(cr);
    cairo_rectangle(cr, x - 14 * s, baseY - 262 * s, 28 * s, 40 * s);  // lamp room
    cairo_fill(cr);
    cairo_move_to(cr, x - 20 * s, baseY - 262 * s);
    cairo_line_to(cr, x, baseY - 290 * s);
    // 290 less 28 is 262, so the right eave is level with the left one and with the top of the
    // lamp room.
    cairo_line_to(cr, x + 20 * s, baseY - 290 * s + 28 * s);
    cairo_close_path(cr);
    cairo_fill(cr);
    if (lit) {
        // The order matters when lit: the halo, then the beam, then the bright pane. The pane
        // comes last so that neither translucent layer tints it.
        Glow(cr, x, baseY - 242 * s, 260 * s, pal::EmberHot.Alpha(0.9));
        // The beam is a triangle with its point in the lamp, opening to the left only. At 1400
        // units out its edges lie 78 above and 102 below the lamp, so it dips slightly as it
        // widens.
        cairo_move_to(cr, x, baseY - 242 * s);
        cairo_line_to(cr, x - 1400 * s, baseY - 320 * s);
        cairo_line_to(cr, x - 1400 * s, baseY - 140 * s);
        cairo_close_path(cr);
        // The gradient runs sideways along the beam, from 0.55 opacity at the lamp to 0 at the far
        // edge, so the triangle's outer side never shows as a hard line. Both ends follow s and
        // must stay in step with the 1400 of the path.
        cairo_pattern_t* p = cairo_pattern_create_linear(x, 0, x - 1400 * s, 0);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.85, 0.5, 0.55);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.85, 0.5, 0);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        Set(cr, pal::EmberHot);
        cairo_rectangle(cr, x - 9 * s, baseY - 256 * s, 18 * s, 28 * s);
        cairo_fill(cr);
    } else {
        Set(cr, pal::Deep.Mix(pal::Night, 0.5));
        cairo_rectangle(cr, x - 9 * s, baseY - 256 * s, 18 * s, 28 * s);
        cairo_fill(cr);
    }
}

// angle is in radians and turns the sails clockwise on the screen from upright. The hub sits 180
// units above the ground and the farthest sail corner is about 152 from it, so the sails clear the
// ground by roughly 28 units at any angle.
void Windmill(cairo_t* cr, double x, double baseY, double s, double angle, const Color& c, bool tornSail) {
    Set(cr, c);
    cairo_move_to(cr, x - 45 * s, baseY);
    cairo_line_to(cr, x - 28 * s, baseY - 170 * s);
    cairo_line_to(cr, x + 28 * s, baseY - 170 * s);
    cairo_line_to(cr, x + 45 * s, baseY);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_move_to(cr, x - 36 * s, baseY - 168 * s);
    cairo_line_to(cr, x, baseY - 215 * s);
    cairo_line_to(cr, x + 36 * s, baseY - 168 * s);
    cairo_close_path(cr);
    cairo_fill(cr);
    double hx = x, hy = baseY - 180 * s;
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        cairo_translate(cr, hx, hy);
        // Each blade is drawn pointing straight up and turned into place, a quarter turn after the
        // one before. tornSail affects blade 1: with angle 0.35 it is turned about 110 degrees, so
        // the ragged sail points right and slightly down. The save and restore around the blade
        // keep the turns from adding up.
        cairo_rotate(cr, angle + i * kPi / 2);
        cairo_set_line_width(cr, 5 * s);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 0, -150 * s);
        cairo_stroke(cr);
        if (!(tornSail && i == 1)) {
            cairo_rectangle(cr, 3 * s, -148 * s, 30 * s, 118 * s);
            cairo_set_line_width(cr, 2 * s);
            // The path is kept after the stroke, so the same rectangle becomes a solid frame and
            // then a translucent cloth that lets the sky through. The full colour is set again
            // afterwards for whatever is drawn next in this blade.
            cairo_stroke_preserve(cr);
            Set(cr, c.Alpha(0.55));
            cairo_fill(cr);
            Set(cr, c);
        } else {
            cairo_move_to(cr, 3 * s, -148 * s);
            cairo_line_to(cr, 30 * s, -130 * s);
            cairo_line_to(cr, 12 * s, -90 * s);
            cairo_close_path(cr);
            cairo_fill(cr);
        }
        cairo_restore(cr);
    }
    Set(cr, pal::EmberHot);
    cairo_rectangle(cr, x - 7 * s, baseY - 80 * s, 14 * s, 18 * s);
    cairo_fill(cr);
    Glow(cr, x, baseY - 71 * s, 60 * s, pal::Ember.Alpha(0.4));
}

// The origin is moved to the ground point before turning, so the whole building leans about its
// foot and the coordinates below are upright local ones. Walls and tower reach 40 units below
// baseY: at tilt 0.09 the left wall's edge rises by about 11 units, and the buried part keeps it
// from lifting clear.
void Chapel(cairo_t* cr, double x, double baseY, double s, double tilt, const Color& c, bool lit) {
    cairo_save(cr);
    cairo_translate(cr, x, baseY);
    cairo_rotate(cr, tilt);
    Set(cr, c);
    cairo_move_to(cr, -120 * s, 40 * s);
    cairo_line_to(cr, -120 * s, -90 * s);
    cairo_line_to(cr, -40 * s, -150 * s);
    cairo_line_to(cr, 40 * s, -90 * s);
    cairo_line_to(cr, 40 * s, 40 * s);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_rectangle(cr, 40 * s, -210 * s, 60 * s, 250 * s);  // bell tower
    cairo_fill(cr);
    cairo_move_to(cr, 34 * s, -210 * s);
    cairo_line_to(cr, 70 * s, -280 * s);
    cairo_line_to(cr, 106 * s, -210 * s);
    cairo_close_path(cr);
    cairo_fill(cr);
    // This colour serves the three windows and the round opening in the tower. An unlit chapel
    // still draws them, in night blue, so they read as dark holes in the silhouette.
    Set(cr, lit ? pal::EmberHot : pal::Night);
    for (int i = 0; i < 3; ++i) {
        double wx = -100 * s + i * 42 * s;
        cairo_move_to(cr, wx, -20 * s);
        cairo_line_to(cr, wx, -60 * s);
        // cairo draws towards increasing angles, so going from pi to 0 is taken as pi to 2 pi,
        // which is the upper half with y pointing down. That gives the window its round head and
        // joins the left side to the right one.
        cairo_arc(cr, wx + 10 * s, -60 * s, 10 * s, kPi, 0);
        cairo_line_to(cr, wx + 20 * s, -20 * s);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    cairo_arc(cr, 70 * s, -170 * s, 14 * s, 0, 2 * kPi);
    cairo_fill(cr);
    // This has to come before the restore, since its position is in the leaning frame and the
    // light must follow the building.
    if (lit) Glow(cr, -60 * s, -40 * s, 160 * s, pal::Ember.Alpha(0.35));
    cairo_restore(cr);
}

// At s = 1 the hull is 250 long, from 120 left of x to 130 right of it, with the ends rising above
// y and the belly below it. The rower's shape and the pole use the hull's colour, so boat and man
// merge into one silhouette.
void Boat(cairo_t* cr, double x, double y, double s, const Color& c, bool ferryman) {
    Set(cr, c);
    cairo_move_to(cr, x - 120 * s, y - 20 * s);
    cairo_curve_to(cr, x - 80 * s, y + 18 * s, x + 80 * s, y + 18 * s, x + 130 * s, y - 26 * s);
    cairo_line_to(cr, x + 110 * s, y - 8 * s);
    cairo_line_to(cr, x - 104 * s, y - 6 * s);
    cairo_close_path(cr);
    cairo_fill(cr);
    if (ferryman) {
        cairo_move_to(cr, x - 20 * s, y - 10 * s);
        cairo_line_to(cr, x - 8 * s, y - 90 * s);
        cairo_line_to(cr, x + 4 * s, y - 112 * s);
        cairo_line_to(cr, x + 18 * s, y - 88 * s);
        cairo_line_to(cr, x + 28 * s, y - 10 * s);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_set_line_width(cr, 4 * s);
        cairo_move_to(cr, x + 60 * s, y - 120 * s);
        cairo_line_to(cr, x - 40 * s, y + 30 * s);
        cairo_stroke(cr);
    }
}

void Dome(cairo_t* cr, double x, double baseY, double s, const Color& c, bool lit) {
    Set(cr, c);
    cairo_rectangle(cr, x - 90 * s, baseY - 70 * s, 180 * s, 70 * s);
    cairo_fill(cr);
    // Only the upper half circle is traced; the fill closes it along the top of the wall, which
    // has the same centre line and the same width of 180 units.
    cairo_arc(cr, x, baseY - 70 * s, 90 * s, kPi, 2 * kPi);
    cairo_fill(cr);
    cairo_set_line_width(cr, 14 * s);
    cairo_move_to(cr, x + 10 * s, baseY - 120 * s);
    cairo_line_to(cr, x + 120 * s, baseY - 210 * s);
    cairo_stroke(cr);
    Set(cr, pal::Copper.Alpha(0.6));
    cairo_set_line_width(cr, 3 * s);
    for (int i = 1; i < 4; ++i) {
        // The tiny arc of 0.02 radians only serves to put a point on the rim, from which a line
        // runs to the centre. The three ribs fall at 225, 270 and 315 degrees, that is left,
        // straight up and right on the dome.
        cairo_arc(cr, x, baseY - 70 * s, 90 * s, kPi + i * kPi / 4 - 0.01, kPi + i * kPi / 4 + 0.01);
        cairo_line_to(cr, x, baseY - 70 * s);
        cairo_stroke(cr);
    }
    if (lit) {
        Set(cr, pal::EmberHot);
        cairo_rectangle(cr, x - 50 * s, baseY - 50 * s, 24 * s, 30 * s);
        cairo_rectangle(cr, x + 26 * s, baseY - 50 * s, 24 * s, 30 * s);
        cairo_fill(cr);
        Glow(cr, x, baseY - 35 * s, 150 * s, pal::Ember.Alpha(0.3));
    }
}

// The width is cut into equal slots with one peak in the middle 40 percent of each. With w = 1000
// and 5 peaks a slot is 200 wide, the first peak lies between 60 and 140, and its shoulders are 16
// to the left and 20 to the right, so the outline always moves rightwards and never crosses
// itself. Peaks rise 0.4 to 1 of amp, valleys at most a quarter of it.
void Crags(cairo_t* cr, Rng& rng, double w, double baseY, double amp, int peaks, const Color& c, double bottom) {
    cairo_move_to(cr, -20, bottom);
    cairo_line_to(cr, -20, baseY);
    for (int i = 0; i < peaks; ++i) {
        double x0 = w * i / peaks, x1 = w * (i + 1) / peaks;
        double px = rng.Range(x0 + (x1 - x0) * 0.3, x1 - (x1 - x0) * 0.3);
        double py = baseY - amp * rng.Range(0.4, 1);
        cairo_line_to(cr, px - (x1 - x0) * 0.08, py + amp * 0.12);
        cairo_line_to(cr, px, py);
        cairo_line_to(cr, px + (x1 - x0) * 0.1, py + amp * 0.2);
        cairo_line_to(cr, x1, baseY - amp * rng.Range(0, 0.25));
    }
    cairo_line_to(cr, w + 20, bottom);
    cairo_close_path(cr);
    Set(cr, c);
    cairo_fill(cr);
}

void WaterLines(cairo_t* cr, Rng& rng, double w, double y0, double y1, const Color& c, int count) {
    Set(cr, c);
    for (int i = 0; i < count; ++i) {
        // Lines lower in the band are longer, which makes the water recede: the factor goes from
        // 0.4 at y0 to nearly 1.4 at y1. The 1 in the divisor keeps the division valid when y0 and
        // y1 are equal. w limits only where a line starts, so it may run past w.
        double y = rng.Range(y0, y1), x = rng.Next() * w, len = rng.Range(30, 160) * (0.4 + (y - y0) / (y1 - y0 + 1));
        // The width differs per line and cairo applies one width to a whole stroke, so the lines
        // cannot be gathered into a single path.
        cairo_set_line_width(cr, rng.Range(1.2, 3));
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + len, y);
        cairo_stroke(cr);
    }
}

// x and baseY mark the middle of the feet. The figure is 94 units high at s = 1, the head being a
// circle of radius 12 centred at 82, so a scale of 1.8 gives about 169.
void Figure(cairo_t* cr, double x, double baseY, double s, const Color& c) {
    Set(cr, c);
    cairo_move_to(cr, x - 18 * s, baseY);
    cairo_line_to(cr, x - 10 * s, baseY - 70 * s);
    cairo_line_to(cr, x + 10 * s, baseY - 70 * s);
    cairo_line_to(cr, x + 18 * s, baseY);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_arc(cr, x, baseY - 82 * s, 12 * s, 0, 2 * kPi);
    cairo_fill(cr);
}

namespace {

// A fire of overlapping tongues over glowing coals, wider at the base than at the top.
void HearthFire(cairo_t* cr, Rng& rng, double cx, double baseY, double width, double height) {
    // Laid down first so that the tongues and coals stand in front of their own light.
    Glow(cr, cx, baseY - height * 0.3, width * 1.2, pal::Ember.Alpha(0.5));
    for (int layer = 0; layer < 3; ++layer) {
        Color c = layer == 0 ? pal::EmberDeep : layer == 1 ? pal::Ember : pal::EmberHot;
        // Three fires are stacked, each hotter in colour and smaller: widths of 1, 0.72 and 0.44
        // and heights of 1, 0.7 and 0.4, with 5, 4 and 3 tongues. All stand on baseY, so the
        // brightest ends up low in the middle.
        double lw = width * (1 - layer * 0.28), lh = height * (1 - layer * 0.3);
        int tongues = 5 - layer;
        for (int i = 0; i < tongues; ++i) {
            // Tongues are 1.6 times as wide as their spacing, so neighbours overlap and the fire
            // has no gaps at its foot. A layer 100 wide with 5 tongues spaces them 20 apart and
            // makes each 32 wide.
            double t = (i + 0.5) / tongues, x = cx - lw / 2 + lw * t, tw = lw / tongues * 1.6;
            // Besides the random part, the height falls off towards the sides: the middle tongue
            // keeps its full height at t = 0.5, while the outermost of five, at t = 0.1, keeps
            // 0.64 of it.
            double th = lh * rng.Range(0.55, 1) * (1 - std::abs(t - 0.5) * 0.9);
            double lean = rng.Range(-0.25, 0.25) * tw;
            cairo_move_to(cr, x - tw / 2, baseY);
            cairo_curve_to(cr, x - tw * 0.6, baseY - th * 0.45, x + lean - tw * 0.2, baseY - th * 0.75, x + lean, baseY - th);
            cairo_curve_to(cr, x + lean + tw * 0.25, baseY - th * 0.7, x + tw * 0.6, baseY - th * 0.4, x + tw / 2, baseY);
            cairo_close_path(cr);
            Set(cr, c.Alpha(0.92));
            cairo_fill(cr);
        }
    }
    for (int i = 0; i < 7; ++i) {  // coals
        Set(cr, (i % 2 ? pal::EmberDeep : pal::Rust).Alpha(0.95));
        cairo_save(cr);
        cairo_translate(cr, cx + rng.Range(-0.45, 0.45) * width, baseY + rng.Range(-2, 6));
        cairo_scale(cr, 2, 1);
        cairo_arc(cr, 0, 0, width * rng.Range(0.03, 0.06), 0, 2 * kPi);
        // cairo stores path points already transformed, so the circle stays a flat ellipse after
        // the restore and the fill happens back in the normal frame.
        cairo_restore(cr);
        cairo_fill(cr);
    }
}

// A negative layer means the whole picture. Otherwise one layer is painted: 3 is the farthest, 2
// the middle, 1 the nearest, and another value such as 0 matches none of them and leaves the
// canvas as it was.
bool Draw(int layer, int which) { return layer < 0 || layer == which; }

void NightSky(cairo_t* cr, double w, double h, Rng& rng, const Color& top, const Color& low, int stars) {
    // The lower colour is reached at 0.7 of the height and then held. Stars are kept to the top 55
    // percent, clear of the haze near the horizon.
    VerticalGradient(cr, 0, 0, w, h, {{0, top}, {0.7, low}, {1, low}});
    Stars(cr, rng, w, h * 0.55, stars);
}

}  // namespace

// Sky and harbour are layer 3, the town layer 2, the pier and reeds layer 1. The two nearer layers
// paint no background, so they can be laid over the farther one. A skipped layer takes no random
// values, so the same seed gives a layer other shapes when it is drawn alone than when it follows
// the layers behind it.
void SceneSaltgrave(cairo_t* cr, double w, double h, Rng& rng, int layer) {
    double horizon = h * 0.58;
    if (Draw(layer, 3)) {
        // The star count follows the area so the density stays the same at any size: 1920 by 1080
        // gives 230.
        NightSky(cr, w, h, rng, pal::Night, pal::Dusk, static_cast<int>(w * h / 9000));
        Glow(cr, w * 0.8, h * 0.18, h * 0.09, pal::Bone.Alpha(0.9));
        Set(cr, pal::Bone.Alpha(0.92));
        cairo_arc(cr, w * 0.8, h * 0.18, h * 0.035, 0, 2 * kPi);
        cairo_fill(cr);
        Ridge(cr, rng, w, horizon - h * 0.02, h * 0.03, 12, pal::Deep, h);
        Lighthouse(cr, w * 0.86, horizon - h * 0.02, h / 1080 * 0.7, pal::Ink.Mix(pal::Deep, 0.4), false);
        // The ridge before this was filled right down to the bottom; the opaque sea now covers
        // everything below the horizon and leaves just the strip of land above it.
        VerticalGradient(cr, 0, horizon, w, h - horizon, {{0, pal::Sea.Mix(pal::Night, 0.4)}, {1, pal::Night}});
        WaterLines(cr, rng, w, horizon + 6, h, pal::SeaLight.Alpha(0.35), 90);
        FogBand(cr, rng, w, horizon, h * 0.05, pal::Fog.Alpha(0.25));
        for (int i = 0; i < 26; ++i) {  // the town's lit windows, trembling in the harbour
            // The reflections start at 0.84 of the height because the quay in the next layer ends
            // just above that, at about 0.835, so the town does not hide them.
            double x = rng.Range(0.02, 0.7) * w, y = h * rng.Range(0.84, 0.97);
            Set(cr, pal::EmberHot.Alpha(rng.Range(0.25, 0.6)));
            cairo_rectangle(cr, x, y, rng.Range(10, 40), 3);
            cairo_fill(cr);
        }
    }
    if (Draw(layer, 2)) {
        double base = h * 0.8;
        for (double x = -20; x < w * 0.72;) {
            double hw = rng.Range(90, 170) * h / 1080, hh = rng.Range(110, 220) * h / 1080;
            House(cr, rng, x, base, hw, hh, pal::Ink, 0.45);
            // The step is 0.85 to 1.05 of the house just drawn, so most houses overlap and a few
            // leave a narrow gap. The loop ends on x, not on a count, and the last house may stick
            // out past 0.72 of the width.
            x += hw * rng.Range(0.85, 1.05);
        }
        Set(cr, pal::Ink);
        // Starting 2 units above the house feet hides any seam between the houses and the quay.
        cairo_rectangle(cr, 0, base - 2, w * 0.75, h * 0.035);  // the quay
        cairo_fill(cr);
        // harbour wall
        cairo_move_to(cr, w * 0.7, base);
        cairo_line_to(cr, w * 0.74, h * 0.72);
        cairo_line_to(cr, w, h * 0.74);
        cairo_line_to(cr, w, h * 0.8);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    if (Draw(layer, 1)) {
        Set(cr, pal::Ink);
        for (int i = 0; i < 7; ++i) {  // pilings of the old pier
            double x = w * (0.05 + i * 0.13) + rng.Range(-20, 20);
            // The tops step through three heights, 0.83, 0.84 and 0.85 of h, and the posts run
            // past the bottom edge, so no lower end is seen.
            cairo_rectangle(cr, x, h * (0.83 + 0.01 * (i % 3)), 18 * h / 1080, h * 0.2);
            cairo_fill(cr);
        }
        Boat(cr, w * 0.55, h * 0.95, h / 1080 * 1.4, pal::Ink, false);
        Reeds(cr, rng, 0, w * 0.22, h * 1.01, h * 0.2, pal::Ink, static_cast<int>(w / 30));
        Reeds(cr, rng, w * 0.82, w, h * 1.01, h * 0.2, pal::Ink, static_cast<int>(w / 40));
        FogBand(cr, rng, w, h * 0.9, h * 0.06, pal::Fog.Alpha(0.3));
        // a lamp post on the quay with the town's last lit lamp
        double lx = w * 0.12, lw = 10 * h / 1080;
        Set(cr, pal::Ink);
        cairo_rectangle(cr, lx, h * 0.6, lw, h * 0.2);
        cairo_fill(cr);
        // The lamp comes after the fog band so that the mist does not dull it. The glow replaces
        // the source colour with its own gradient, which is why a colour is set again before the
        // lamp itself.
        Glow(cr, lx + lw / 2, h * 0.6, h * 0.08, pal::Ember.Alpha(0.7));
        Set(cr, pal::EmberHot);
        cairo_arc(cr, lx + lw / 2, h * 0.6, 9 * h / 1080, 0, 2 * kPi);
        cairo_fill(cr);
    }
}

void SceneWorkshop(cairo_t* cr, double w, double h, Rng& rng) {
    VerticalGradient(cr, 0, 0, w, h, {{0, pal::Rust.Mix(pal::Night, 0.55)}, {1, pal::Night}});
    Set(cr, pal::Ink.Alpha(0.5));
    cairo_set_line_width(cr, 3);
    for (double x = 0; x < w; x += w / 16) {
        cairo_move_to(cr, x + rng.Range(-4, 4), 0);
        cairo_line_to(cr, x + rng.Range(-4, 4), h * 0.7);
    }
    // The plank seams are gathered into one path and stroked once. Each seam leans a little,
    // because its two ends are shifted separately by up to 4.
    cairo_stroke(cr);
    // window onto the night and the far, dark cape
    double wx = w * 0.62, wy = h * 0.16, ww = w * 0.2, wh = h * 0.32;
    VerticalGradient(cr, wx, wy, ww, wh, {{0, pal::Night}, {1, pal::Dusk}});
    cairo_save(cr);
    cairo_rectangle(cr, wx, wy, ww, wh);
    cairo_clip(cr);
    // Stars are scattered over the full width and the upper half of the picture, and the clip lets
    // through the ones behind the pane. The pane is about an eighth of that area, so roughly 8 of
    // the 60 are seen. The restore lifts the clip before the frame is drawn, as the frame's line
    // lies half outside the pane.
    Stars(cr, rng, w, h * 0.5, 60);
    Lighthouse(cr, wx + ww * 0.7, wy + wh, h / 1080 * 0.4, pal::Ink, false);
    cairo_restore(cr);
    Set(cr, pal::Ink);
    cairo_set_line_width(cr, 14 * h / 1080);
    cairo_rectangle(cr, wx, wy, ww, wh);
    cairo_move_to(cr, wx + ww / 2, wy);
    cairo_line_to(cr, wx + ww / 2, wy + wh);
    cairo_move_to(cr, wx, wy + wh / 2);
    cairo_line_to(cr, wx + ww, wy + wh / 2);
    cairo_stroke(cr);
    // hearth
    Glow(cr, w * 0.18, h * 0.78, h * 0.5, pal::Ember.Alpha(0.55));
    Set(cr, pal::Ink);
    cairo_rectangle(cr, w * 0.05, h * 0.45, w * 0.26, h * 0.08);
    cairo_fill(cr);
    cairo_rectangle(cr, w * 0.06, h * 0.53, w * 0.03, h * 0.3);
    cairo_rectangle(cr, w * 0.27, h * 0.53, w * 0.03, h * 0.3);
    cairo_fill(cr);
    // The fire fits between the two hearth posts, which leave 0.09 to 0.27 of the width free:
    // centred at 0.18 and 0.14 wide, it covers about 0.11 to 0.25.
    HearthFire(cr, rng, w * 0.18, h * 0.82, w * 0.14, h * 0.24);
    // bench with tools and hanging lanterns
    Set(cr, pal::Ink);
    cairo_rectangle(cr, w * 0.4, h * 0.66, w * 0.55, h * 0.05);
    cairo_fill(cr);
    cairo_rectangle(cr, w * 0.42, h * 0.71, w * 0.02, h * 0.29);
    cairo_rectangle(cr, w * 0.9, h * 0.71, w * 0.02, h * 0.29);
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i) {
        double lx = w * (0.45 + i * 0.12), ly = h * (0.1 + 0.04 * (i % 2));
        cairo_set_line_width(cr, 2);
        Set(cr, pal::Ink);
        cairo_move_to(cr, lx, 0);
        cairo_line_to(cr, lx, ly);
        cairo_stroke(cr);
        cairo_rectangle(cr, lx - 16, ly, 32, 46);
        cairo_fill(cr);
        // The third lantern is the one that burns; the others get grey panes and no glow. The
        // lanterns have a fixed size in units and do not grow with the picture, though their
        // places do.
        Set(cr, (i == 2 ? pal::EmberHot : pal::Stone).Alpha(0.8));
        cairo_rectangle(cr, lx - 10, ly + 8, 20, 30);
        cairo_fill(cr);
        if (i == 2) Glow(cr, lx, ly + 23, 120, pal::Ember.Alpha(0.45));
    }
    // Painted last, so the darkness at the foot of the room also falls over the bench legs.
    VerticalGradient(cr, 0, h * 0.85, w, h * 0.15, {{0, pal::Night.Alpha(0)}, {1, pal::Night.Alpha(0.8)}});
}

void SceneFerry(cairo_t* cr, double w, double h, Rng& rng, const char* sign) {
    double horizon = h * 0.5;
    NightSky(cr, w, h, rng, pal::Night, pal::FogDim.Mix(pal::Dusk, 0.5), 40);
    VerticalGradient(cr, 0, horizon, w, h - horizon, {{0, pal::Sea.Mix(pal::FogDim, 0.3)}, {1, pal::Night}});
    WaterLines(cr, rng, w, horizon + 4, h, pal::Fog.Alpha(0.2), 80);
    FogBand(cr, rng, w, horizon, h * 0.12, pal::Fog.Alpha(0.45));
    Reeds(cr, rng, w * 0.7, w, horizon + h * 0.1, h * 0.2, pal::Ink.Alpha(0.8), 60);
    // boardwalk running out into the water
    Set(cr, pal::Ink);
    cairo_move_to(cr, 0, h * 0.78);
    cairo_line_to(cr, w * 0.48, h * 0.66);
    cairo_line_to(cr, w * 0.5, h * 0.68);
    cairo_line_to(cr, 0, h * 0.86);
    cairo_close_path(cr);
    cairo_fill(cr);
    for (int i = 0; i < 8; ++i) {
        // The posts follow the upper edge of the boardwalk, which climbs from 0.78 to 0.66 of h,
        // and shrink with distance: the first is 11.2 wide and 0.18 of h long, the last, at t =
        // 0.875, 4.2 wide and about 0.05 of h long.
        double t = i / 8.0, x = w * 0.48 * t, y = h * (0.78 - 0.12 * t);
        cairo_rectangle(cr, x, y, 8 * (1.4 - t), h * 0.15 * (1.2 - t));
        cairo_fill(cr);
    }
    Boat(cr, w * 0.6, h * 0.68, h / 1080 * 1.3, pal::Ink, true);
    Glow(cr, w * 0.63, h * 0.58, h * 0.05, pal::Ember.Alpha(0.4));
    // signpost
    double sx = w * 0.22, sy = h * 0.75;
    cairo_rectangle(cr, sx, sy - h * 0.28, 12 * h / 1080, h * 0.3);
    cairo_fill(cr);
    double bw = w * 0.16, bh = h * 0.075;
    Set(cr, pal::ParchmentDark);
    cairo_move_to(cr, sx - bw * 0.2, sy - h * 0.27);
    cairo_line_to(cr, sx + bw, sy - h * 0.27);
    cairo_line_to(cr, sx + bw + bh * 0.5, sy - h * 0.27 + bh / 2);
    cairo_line_to(cr, sx + bw, sy - h * 0.27 + bh);
    cairo_line_to(cr, sx - bw * 0.2, sy - h * 0.27 + bh);
    cairo_close_path(cr);
    cairo_fill_preserve(cr);
    Set(cr, pal::Ink);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The board's straight part has its middle at 0.4 of bw; the extra 0.02 shifts the lettering a
    // little towards the pointed end.
    double cx = sx + bw * 0.42, cy = sy - h * 0.27 + bh / 2;
    // The pointer is tested before the first character is read, so both null and an empty string
    // lead to the pictogram. The lettering is sized by the board's height alone and is not shrunk
    // to fit, so the word has to be short enough for the board.
    if (sign && *sign) {
        CenteredText(cr, sign, "EB Garamond", bh * 0.62, cx, cy, pal::Ink, true);
    } else {  // no language: a little boat pictogram
        cairo_save(cr);
        Boat(cr, cx, cy + bh * 0.22, bh / 140, pal::Ink, false);
        cairo_restore(cr);
    }
    FogBand(cr, rng, w, h * 0.9, h * 0.08, pal::Fog.Alpha(0.3));
}

void SceneMill(cairo_t* cr, double w, double h, Rng& rng) {
    double horizon = h * 0.68;
    NightSky(cr, w, h, rng, pal::Deep, pal::FogDim, 30);
    FogBand(cr, rng, w, h * 0.5, h * 0.2, pal::Fog.Alpha(0.35));
    Ridge(cr, rng, w, horizon, h * 0.02, 10, pal::Moss.Mix(pal::Ink, 0.6), h);
    Windmill(cr, w * 0.55, horizon + h * 0.02, h / 1080 * 1.6, 0.35, pal::Ink, true);
    House(cr, rng, w * 0.7, horizon + h * 0.03, w * 0.08, h * 0.1, pal::Ink, 0.8);
    // The band is given the full height h and so runs off the bottom. The part in view, from 0.73
    // of h down, covers the first 0.27 of the gradient, which brings it almost to the night colour
    // at 0.3.
    VerticalGradient(cr, 0, horizon + h * 0.05, w, h, {{0, pal::Sea.Alpha(0.5)}, {0.3, pal::Night}});
    WaterLines(cr, rng, w, horizon + h * 0.06, h, pal::FogDim.Alpha(0.3), 50);
    Reeds(cr, rng, 0, w, h, h * 0.22, pal::Ink, static_cast<int>(w / 10));
    FogBand(cr, rng, w, h * 0.82, h * 0.1, pal::Fog.Alpha(0.35));
}

void SceneChapel(cairo_t* cr, double w, double h, Rng& rng, int layer) {
    double horizon = h * 0.62;
    if (Draw(layer, 3)) {
        NightSky(cr, w, h, rng, pal::Night, pal::SeaLight.Mix(pal::Dusk, 0.6), static_cast<int>(w * h / 12000));
        VerticalGradient(cr, 0, horizon, w, h - horizon, {{0, pal::Sea}, {1, pal::Night}});
        WaterLines(cr, rng, w, horizon + 4, h, pal::SeaLight.Alpha(0.3), 70);
        FogBand(cr, rng, w, horizon - h * 0.02, h * 0.1, pal::Fog.Alpha(0.3));
    }
    if (Draw(layer, 2)) {
        Set(cr, pal::Ink);
        cairo_move_to(cr, w * 0.25, h);
        cairo_curve_to(cr, w * 0.3, h * 0.7, w * 0.5, h * 0.66, w * 0.75, h * 0.7);
        cairo_line_to(cr, w * 0.85, h);
        cairo_close_path(cr);
        cairo_fill(cr);
        // The chapel leans by 0.09 radians, about 5 degrees, and its foundation sinks into the
        // island, which is painted first in the same ink so the two join without a line.
        Chapel(cr, w * 0.52, h * 0.7, h / 1080 * 1.5, 0.09, pal::Ink, true);
        WaterLines(cr, rng, w * 0.9, h * 0.76, h * 0.8, pal::SeaLight.Alpha(0.5), 12);
    }
    if (Draw(layer, 1)) {
        Set(cr, pal::Ink);
        for (int i = 0; i < 5; ++i) {  // rocks
            double x = rng.Range(0, w), r = rng.Range(60, 160) * h / 1080;
            cairo_save(cr);
            cairo_translate(cr, x, h * 0.98);
            cairo_scale(cr, 1.6, 1);
            // The half circle is stretched sideways before it enters the path: r = 100 gives a
            // rock 320 wide and 100 high, with its flat side near the bottom edge.
            cairo_arc(cr, 0, 0, r, kPi, 2 * kPi);
            cairo_restore(cr);
            cairo_fill(cr);
        }
        FogBand(cr, rng, w, h * 0.9, h * 0.1, pal::Fog.Alpha(0.45));
    }
}

void SceneSluice(cairo_t* cr, double w, double h, Rng& rng, bool open) {
    double horizon = h * 0.6;
    NightSky(cr, w, h, rng, pal::Night, pal::Dusk, 70);
    Crags(cr, rng, w, horizon - h * 0.05, h * 0.2, 5, pal::Deep, h);
    VerticalGradient(cr, 0, horizon, w, h - horizon, {{0, pal::Sea.Mix(pal::Night, 0.5)}, {1, pal::Night}});
    WaterLines(cr, rng, w, horizon + 4, h, pal::SeaLight.Alpha(0.3), 60);
    Set(cr, pal::Ink);
    for (double tx : {w * 0.3, w * 0.62}) {
        cairo_rectangle(cr, tx, h * 0.25, w * 0.08, h * 0.5);
        cairo_fill(cr);
        cairo_move_to(cr, tx - w * 0.01, h * 0.25);
        cairo_line_to(cr, tx + w * 0.04, h * 0.16);
        cairo_line_to(cr, tx + w * 0.09, h * 0.25);
        cairo_close_path(cr);
        cairo_fill(cr);
        Set(cr, pal::EmberHot.Alpha(0.9));
        cairo_rectangle(cr, tx + w * 0.03, h * 0.32, w * 0.02, h * 0.04);
        cairo_fill(cr);
        // The window left its bright colour behind, and the second tower needs ink again. The same
        // ink also carries on after the loop.
        Set(cr, pal::Ink);
    }
    // The gate fills exactly the space between the towers: the left one ends at 0.3 + 0.08 = 0.38
    // of the width and the right one starts at 0.62. Moving a tower means changing both numbers.
    double gx = w * 0.38, gw = w * 0.24;
    if (open) {
        // An open gate shows as a raised beam with faint warm light below it; a closed one is a
        // rust panel down to the towers' feet, divided into six by five upright bars.
        VerticalGradient(cr, gx, h * 0.35, gw, h * 0.4, {{0, pal::EmberHot.Alpha(0.25)}, {1, pal::Ember.Alpha(0.05)}});
        Set(cr, pal::Ink);
        cairo_rectangle(cr, gx, h * 0.3, gw, h * 0.06);
        cairo_fill(cr);
    } else {
        Set(cr, pal::Rust.Mix(pal::Ink, 0.6));
        cairo_rectangle(cr, gx, h * 0.32, gw, h * 0.43);
        cairo_fill(cr);
        Set(cr, pal::Ink);
        cairo_set_line_width(cr, 6);
        for (int i = 1; i < 6; ++i) {
            cairo_move_to(cr, gx + gw * i / 6, h * 0.32);
            cairo_line_to(cr, gx + gw * i / 6, h * 0.75);
        }
        cairo_stroke(cr);
    }
    FogBand(cr, rng, w, h * 0.78, h * 0.14, pal::Fog.Alpha(0.45));
}

void SceneInn(cairo_t* cr, double w, double h, Rng& rng) {
    VerticalGradient(cr, 0, 0, w, h, {{0, pal::Rust.Mix(pal::Night, 0.4)}, {1, pal::Night}});
    Set(cr, pal::Ink.Alpha(0.4));  // stone courses
    for (double y = h * 0.05; y < h * 0.75; y += h * 0.06) {
        // A course starts at 0 or 40 depending on whether its whole-number y is even or odd. At h
        // = 1080 the first rows are at 54, 118, 183 and 248, so only the third of these is
        // shifted. Stone width and step are drawn separately, which gives the wall its uneven
        // joints.
        for (double x = (static_cast<int>(y) % 2) * 40; x < w; x += rng.Range(80, 150)) {
            RoundRect(cr, x, y, rng.Range(70, 140), h * 0.05, 8);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
    }
    // great hearth on the left
    Glow(cr, w * 0.2, h * 0.7, h * 0.7, pal::Ember.Alpha(0.6));
    Set(cr, pal::Ink);
    cairo_rectangle(cr, w * 0.04, h * 0.35, w * 0.34, h * 0.08);
    cairo_fill(cr);
    HearthFire(cr, rng, w * 0.2, h * 0.78, w * 0.22, h * 0.3);
    // storm window
    double wx = w * 0.7, wy = h * 0.14, ww = w * 0.16, wh = h * 0.3;
    VerticalGradient(cr, wx, wy, ww, wh, {{0, pal::Night}, {1, pal::Deep}});
    cairo_save(cr);
    cairo_rectangle(cr, wx, wy, ww, wh);
    cairo_clip(cr);
    // The rain is spread over the full width and upper half, and the clip keeps it inside the
    // window.
    Rain(cr, rng, w, h * 0.5, 120, 0.4, pal::FogDim.Alpha(0.6));
    cairo_restore(cr);
    Set(cr, pal::Ink);
    cairo_set_line_width(cr, 12);
    cairo_rectangle(cr, wx, wy, ww, wh);
    cairo_stroke(cr);
    // tables, benches and sitting shepherds
    for (int i = 0; i < 3; ++i) {
        double tx = w * (0.45 + i * 0.18), ty = h * (0.78 + 0.04 * (i % 2));
        Set(cr, pal::Ink);
        cairo_rectangle(cr, tx - w * 0.07, ty, w * 0.14, h * 0.03);
        cairo_fill(cr);
        cairo_rectangle(cr, tx - w * 0.06, ty + h * 0.03, w * 0.01, h * 0.2);
        cairo_rectangle(cr, tx + w * 0.05, ty + h * 0.03, w * 0.01, h * 0.2);
        cairo_fill(cr);
        // The two guests are drawn after the table and so sit in front of it, at slightly
        // different sizes. The candle follows them, so its light falls over them too.
        Figure(cr, tx - w * 0.05, ty + h * 0.02, h / 1080 * 1.8, pal::Ink);
        Figure(cr, tx + w * 0.05, ty + h * 0.02, h / 1080 * 1.7, pal::Ink);
        Glow(cr, tx, ty - 14, 80, pal::Ember.Alpha(0.5));
        Set(cr, pal::EmberHot);
        cairo_arc(cr, tx, ty - 12, 8, 0, 2 * kPi);
        cairo_fill(cr);
    }
    // stair to the upper room
    Set(cr, pal::Ink);
    // Eight treads, each 0.07 of h higher and 0.012 of w further right than the last. They are
    // filled as one path, and from the second on they run past the right edge.
    for (int i = 0; i < 8; ++i) cairo_rectangle(cr, w * (0.9 + i * 0.012), h * (0.75 - i * 0.07), w * 0.1, h * 0.025);
    cairo_fill(cr);
}

void SceneQuarry(cairo_t* cr, double w, double h, Rng& rng) {
    VerticalGradient(cr, 0, 0, w, h, {{0, pal::Deep}, {0.3, pal::FogDim}, {1, pal::Deep}});
    Crags(cr, rng, w, h * 0.22, h * 0.08, 6, pal::Stone.Mix(pal::Deep, 0.5), h);
    for (int i = 0; i < 7; ++i) {  // the far wall: pale benches cut into the rock, stepping down
        // A pale face of 0.05 and a darker wall of 0.04 make 0.09 of h, a little more than the
        // 0.085 to the next bench, so each bench covers the lower edge of the one above and no gap
        // opens. The inset grows to 0.3 of the width on each side at the seventh, leaving 0.4 in
        // the middle.
        double top = h * (0.2 + i * 0.085), face = h * 0.05;
        Color bench = pal::Bone.Mix(pal::Stone, 0.25 + i * 0.08), wall = pal::Stone.Mix(pal::Deep, 0.2 + i * 0.06);
        double inset = w * 0.05 * i;
        cairo_move_to(cr, inset - 40, top);
        // The top edge gets a small random rise or fall every 60 to 140 units so that the cut rock
        // is not ruler-straight.
        for (double x = inset; x < w - inset; x += rng.Range(60, 140)) cairo_line_to(cr, x, top + rng.Range(-4, 4));
        cairo_line_to(cr, w - inset + 40, top);
        cairo_line_to(cr, w - inset + 40, top + face);
        cairo_line_to(cr, inset - 40, top + face);
        cairo_close_path(cr);
        Set(cr, bench);
        cairo_fill(cr);
        cairo_rectangle(cr, inset - 40, top + face, w - 2 * inset + 80, h * 0.04);
        Set(cr, wall);
        cairo_fill(cr);
        Set(cr, pal::Ink.Alpha(0.25));  // chisel marks
        cairo_set_line_width(cr, 2);
        for (int k = 0; k < 30; ++k) {
            double x = rng.Range(inset, w - inset), y = top + face + rng.Range(4, h * 0.035);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + 6, y + 8);
        }
        cairo_stroke(cr);
    }
    for (double side : {0.0, 1.0}) {  // the near walls, dark, framing the pit
        // side is both a coordinate and a switch: 0 puts the wall on the left edge, 1 on the
        // right, with the inner corners chosen to mirror each other.
        cairo_move_to(cr, side * w, h * 0.1);
        cairo_line_to(cr, side ? w * 0.78 : w * 0.22, h * 0.55);
        cairo_line_to(cr, side ? w * 0.7 : w * 0.3, h);
        cairo_line_to(cr, side * w, h);
        cairo_close_path(cr);
        Set(cr, pal::Ink.Mix(pal::Stone, 0.15));
        cairo_fill(cr);
    }
    Set(cr, pal::Ink.Alpha(0.6));  // chains and a crane
    cairo_set_line_width(cr, 10);
    cairo_move_to(cr, w * 0.15, h * 0.1);
    cairo_line_to(cr, w * 0.15, h * 0.45);
    cairo_move_to(cr, w * 0.1, h * 0.12);
    cairo_line_to(cr, w * 0.35, h * 0.12);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, w * 0.33, h * 0.12);
    cairo_line_to(cr, w * 0.33, h * 0.5);
    cairo_stroke(cr);
    for (int i = 0; i < 5; ++i) Figure(cr, w * rng.Range(0.45, 0.75), h * rng.Range(0.82, 0.9), h / 1080 * rng.Range(1.2, 1.8), pal::Fog.Alpha(0.35));
    FogBand(cr, rng, w, h * 0.75, h * 0.25, pal::Fog.Alpha(0.6), 40);
}

void SceneObservatory(cairo_t* cr, double w, double h, Rng& rng, int layer) {
    if (Draw(layer, 3)) {
        NightSky(cr, w, h, rng, pal::Night, pal::Dusk, static_cast<int>(w * h / 5000));
        cairo_save(cr);  // a wheel of storm cloud around a clear eye
        cairo_translate(cr, w * 0.7, h * 0.25);
        for (int i = 0; i < 9; ++i) {
            cairo_set_line_width(cr, h * 0.03);
            Set(cr, pal::FogDim.Alpha(0.18));
            // Each arc is 2.5 radians long and starts 0.7 further round than the last, which makes
            // the rings read as a spiral. Radii grow by 0.04 of h while the stroke is 0.03 wide,
            // so sky shows between them, and the centre stays open up to about 0.065 of h.
            cairo_arc(cr, 0, 0, h * (0.08 + i * 0.04), i * 0.7, i * 0.7 + 2.5);
            cairo_stroke(cr);
        }
        cairo_restore(cr);
    }
    if (Draw(layer, 2)) {
        Crags(cr, rng, w, h * 0.78, h * 0.35, 4, pal::Deep.Mix(pal::Ink, 0.5), h);
        Set(cr, pal::Ink);
        cairo_move_to(cr, w * 0.3, h);
        cairo_line_to(cr, w * 0.36, h * 0.6);
        cairo_line_to(cr, w * 0.5, h * 0.56);
        cairo_line_to(cr, w * 0.58, h);
        cairo_close_path(cr);
        cairo_fill(cr);
        Dome(cr, w * 0.43, h * 0.57, h / 1080 * 1.4, pal::Copper.Mix(pal::Ink, 0.55), true);
    }
    if (Draw(layer, 1)) {
        Crags(cr, rng, w, h * 0.95, h * 0.12, 7, pal::Ink, h);
        Set(cr, pal::Bone.Alpha(0.7));
        for (int i = 0; i < 200; ++i) {
            cairo_arc(cr, rng.Next() * w, rng.Next() * h, rng.Range(1, 3), 0, 2 * kPi);
            cairo_fill(cr);
        }
    }
}

// lit changes all three layers: a warmer sky without moonlight, the lighthouse burning, and no
// rain.
void SceneCape(cairo_t* cr, double w, double h, Rng& rng, int layer, bool lit) {
    if (Draw(layer, 3)) {
        VerticalGradient(cr, 0, 0, w, h, {{0, pal::Night}, {0.6, lit ? pal::Dusk.Mix(pal::Ember, 0.2) : pal::Deep}, {1, pal::Night}});
        for (int i = 0; i < 14; ++i) {
            double cx = rng.Next() * w, cy = rng.Range(0.05, 0.4) * h;
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            // Stretching the frame threefold turns the round glow into a long, low cloud.
            cairo_scale(cr, 3, 1);
            Glow(cr, 0, 0, h * rng.Range(0.05, 0.1), pal::FogDim.Alpha(0.3));
            cairo_restore(cr);
        }
        Glow(cr, w * 0.62, h * 0.3, h * 0.35, pal::FogDim.Alpha(lit ? 0 : 0.35));  // moonlight behind the clouds
        VerticalGradient(cr, 0, h * 0.72, w, h * 0.28, {{0, pal::Sea.Mix(pal::Night, 0.6)}, {1, pal::Night}});
        WaterLines(cr, rng, w, h * 0.73, h, pal::Fog.Alpha(0.25), 60);
    }
    if (Draw(layer, 2)) {
        Set(cr, pal::Ink);
        cairo_move_to(cr, w * 0.35, h);
        cairo_line_to(cr, w * 0.45, h * 0.62);
        cairo_line_to(cr, w * 0.62, h * 0.55);
        cairo_line_to(cr, w * 0.78, h * 0.6);
        cairo_line_to(cr, w * 0.9, h);
        cairo_close_path(cr);
        cairo_fill(cr);
        // The foot is set at 0.57 of h while the cliff top under it lies at 0.55, so the tower is
        // rooted in the rock.
        Lighthouse(cr, w * 0.62, h * 0.57, h / 1080 * 1.45, pal::Ink, lit);
        Set(cr, pal::Stone.Alpha(0.55));  // the cliff stair: short steps climbing back and forth
        double x = w * 0.5, y = h * 0.96;
        for (int i = 0; i < 64; ++i) {
            // Eight steps go right, the next eight left, and so on for eight flights, so x ends
            // where it began. Each flight is 0.056 of w wide, and the whole stair climbs from 0.96
            // to about 0.61 of h.
            int run = (i / 8) % 2 ? -1 : 1;
            x += run * w * 0.007;
            y -= h * 0.0055;
            cairo_rectangle(cr, x, y, w * 0.006, h * 0.003);
        }
        cairo_fill(cr);
    }
    if (Draw(layer, 1)) {
        // A count of 0 draws nothing and takes no random values. The crags that follow read the
        // same sequence, so their outline also differs between the lit and the dark cape.
        Rain(cr, rng, w, h, lit ? 0 : 420, 0.35, pal::FogDim.Alpha(0.45));
        Crags(cr, rng, w, h * 0.97, h * 0.1, 6, pal::Ink, h);
    }
}

void SceneMarshRoad(cairo_t* cr, double w, double h, Rng& rng) {
    VerticalGradient(cr, 0, 0, w, h, {{0, pal::FogDim.Mix(pal::Deep, 0.5)}, {0.55, pal::Fog.Mix(pal::FogDim, 0.4)}, {1, pal::Deep}});
    Set(cr, pal::Ink.Alpha(0.85));  // boardwalk to the vanishing point
    cairo_move_to(cr, w * 0.38, h);
    cairo_line_to(cr, w * 0.49, h * 0.56);
    cairo_line_to(cr, w * 0.51, h * 0.56);
    cairo_line_to(cr, w * 0.62, h);
    cairo_close_path(cr);
    cairo_fill(cr);
    Set(cr, pal::FogDim.Alpha(0.5));
    cairo_set_line_width(cr, 2);
    for (int i = 1; i < 20; ++i) {
        // The power crowds the planks near the vanishing point: the tenth, halfway by count, has t
        // of about 0.29 and lies at 0.69 of h. half grows from 0.01 to 0.12 of w in step with y,
        // so the plank ends stay on the edges of the boardwalk.
        double t = std::pow(i / 20.0, 1.8), y = h * 0.56 + (h * 0.44) * t, half = w * 0.01 + w * 0.11 * t;
        cairo_move_to(cr, w * 0.5 - half, y);
        cairo_line_to(cr, w * 0.5 + half, y);
    }
    cairo_stroke(cr);
    Reeds(cr, rng, 0, w * 0.38, h, h * 0.35, pal::Ink.Alpha(0.8), 80);
    Reeds(cr, rng, w * 0.62, w, h, h * 0.35, pal::Ink.Alpha(0.8), 80);
    Glow(cr, w * 0.58, h * 0.5, h * 0.05, Hex(0x9fe8a8, 0.6));  // a wisp
    for (int i = 0; i < 3; ++i) FogBand(cr, rng, w, h * (0.5 + i * 0.15), h * 0.12, pal::Fog.Alpha(0.45));
}

void SceneMountainRoad(cairo_t* cr, double w, double h, Rng& rng) {
    VerticalGradient(cr, 0, 0, w, h, {{0, pal::Night}, {0.5, pal::Deep}, {1, pal::Night}});
    Crags(cr, rng, w, h * 0.5, h * 0.3, 5, pal::Dusk.Mix(pal::Deep, 0.5), h);
    Crags(cr, rng, w, h * 0.7, h * 0.25, 4, pal::Deep.Mix(pal::Ink, 0.4), h);
    Set(cr, pal::Stone.Alpha(0.7));  // the road zig-zagging up
    cairo_set_line_width(cr, h * 0.025);
    cairo_move_to(cr, w * 0.2, h);
    cairo_line_to(cr, w * 0.6, h * 0.82);
    cairo_line_to(cr, w * 0.35, h * 0.7);
    cairo_line_to(cr, w * 0.55, h * 0.6);
    cairo_stroke(cr);
    // The nearest crags come after the road and hide where it starts at the bottom.
    Crags(cr, rng, w, h * 0.95, h * 0.12, 6, pal::Ink, h);
    Set(cr, pal::Bone.Alpha(0.9));  // lightning
    cairo_set_line_width(cr, 4);
    double x = w * 0.72, y = 0;
    cairo_move_to(cr, x, y);
    // Each step goes down by 30 to 60, so the loop must end; at h = 1080 the bolt has 9 to 17
    // pieces and overshoots 0.45 of h by less than 60.
    while (y < h * 0.45) {
        x += rng.Range(-40, 40);
        y += rng.Range(30, 60);
        cairo_line_to(cr, x, y);
    }
    cairo_stroke(cr);
    Glow(cr, w * 0.72, h * 0.2, h * 0.3, pal::Bone.Alpha(0.15));
    Rain(cr, rng, w, h, 500, 0.45, pal::FogDim.Alpha(0.4));
}

// Variants 0 and 3 pass through the same steps and differ only by what rng yields. Variants 1 and
// 2 share the warm light, while the beams and lens belong to 1 and the figure to 2.
void SceneLampRoom(cairo_t* cr, double w, double h, Rng& rng, int variant) {
    // variant 0: the cold lamp room; 1: lit with the lens; 2: the keeper in the fire; 3: the chapter's end
    bool lit = variant == 1 || variant == 2;
    VerticalGradient(cr, 0, 0, w, h, {{0, pal::Night}, {1, lit ? pal::Rust.Mix(pal::Night, 0.3) : pal::Deep}});
    Set(cr, pal::Ink);  // window frames of the lamp room
    cairo_set_line_width(cr, h * 0.02);
    for (int i = 0; i <= 6; ++i) {
        cairo_move_to(cr, w * i / 6, 0);
        cairo_line_to(cr, w * i / 6, h * 0.75);
    }
    cairo_move_to(cr, 0, h * 0.12);
    cairo_line_to(cr, w, h * 0.12);
    cairo_stroke(cr);
    Stars(cr, rng, w, h * 0.6, lit ? 40 : 160, 0.8);
    double cx = w * 0.5, cy = h * 0.58;
    if (variant == 1) {
        for (int i = 0; i < 2; ++i) {
            double dir = i ? 1 : -1;
            cairo_move_to(cr, cx, cy);
            // The beams reach a full width from the centre, twice as far as the picture's edge, so
            // their opacity is still 0.35 where they leave the canvas and they seem to go on
            // beyond it.
            cairo_line_to(cr, cx + dir * w, cy - h * 0.35);
            cairo_line_to(cr, cx + dir * w, cy + h * 0.1);
            cairo_close_path(cr);
            cairo_pattern_t* p = cairo_pattern_create_linear(cx, 0, cx + dir * w, 0);
            cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.88, 0.55, 0.7);
            cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.88, 0.55, 0);
            cairo_set_source(cr, p);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
        }
    }
    if (lit) Glow(cr, cx, cy, h * 0.55, pal::EmberHot.Alpha(0.9));
    // the great iron basket on its stand, and the brass ring for the lens
    Set(cr, pal::Ink);
    cairo_rectangle(cr, cx - w * 0.02, cy + h * 0.05, w * 0.04, h * 0.4);
    cairo_fill(cr);
    cairo_move_to(cr, cx - w * 0.12, cy - h * 0.02);
    cairo_curve_to(cr, cx - w * 0.1, cy + h * 0.1, cx + w * 0.1, cy + h * 0.1, cx + w * 0.12, cy - h * 0.02);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_set_line_width(cr, 8);
    Set(cr, pal::Copper);
    cairo_arc(cr, cx, cy - h * 0.14, h * 0.1, 0, 2 * kPi);
    cairo_stroke(cr);
    if (variant == 1) {
        Set(cr, pal::Bone.Alpha(0.8));
        for (int r = 1; r < 5; ++r) {
            cairo_set_line_width(cr, 3);
            // Four rings with radii of 0.02 to 0.08 of h share the centre of the brass ring, whose
            // radius is 0.1, so the lens sits inside it.
            cairo_arc(cr, cx, cy - h * 0.14, h * 0.02 * r, 0, 2 * kPi);
            cairo_stroke(cr);
        }
    }
    if (variant == 2) {
        Figure(cr, cx, cy + h * 0.02, h / 1080 * 3.2, pal::EmberHot.Alpha(0.8));
        Glow(cr, cx, cy - h * 0.1, h * 0.2, pal::Bone.Alpha(0.6));
    }
    if (variant == 0 || variant == 3) {
        Glow(cr, cx + w * 0.15, cy + h * 0.2, h * 0.1, pal::Ember.Alpha(0.8));  // the ember in its lantern
        Set(cr, pal::Ink);
        cairo_rectangle(cr, cx + w * 0.14, cy + h * 0.17, w * 0.02, h * 0.06);
        cairo_fill(cr);
    }
    // The floor is painted last and covers the lower end of the stand, which reaches past the
    // bottom edge.
    Set(cr, pal::Ink);
    cairo_rectangle(cr, 0, h * 0.8, w, h * 0.2);
    cairo_fill(cr);
}

void SceneNave(cairo_t* cr, double w, double h, Rng& rng) {
    VerticalGradient(cr, 0, 0, w, h, {{0, pal::Night}, {1, pal::Sea.Mix(pal::Night, 0.5)}});
    Set(cr, pal::Ink);
    for (int i = 0; i < 5; ++i) {  // arches and pillars
        double x = w * (0.1 + i * 0.2);
        cairo_rectangle(cr, x - w * 0.025, h * 0.2, w * 0.05, h * 0.8);
        cairo_fill(cr);
    }
    cairo_set_line_width(cr, h * 0.03);
    for (int i = 0; i < 4; ++i) {
        // Each arch springs from the middle of one pillar to the middle of the next: centres at
        // 0.2, 0.4 and so on, radius 0.1, pillars at 0.1, 0.3 and so on. They are stroked one by
        // one, since a second arc in the same path would be joined to the first by a straight
        // line.
        cairo_arc(cr, w * (0.2 + i * 0.2), h * 0.2, w * 0.1, kPi, 2 * kPi);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 4; ++i) {  // broken windows with the sea light behind
        double x = w * (0.2 + i * 0.2);
        VerticalGradient(cr, x - w * 0.03, h * 0.25, w * 0.06, h * 0.25, {{0, pal::SeaLight.Alpha(0.6)}, {1, pal::Sea.Alpha(0.2)}});
    }
    // The flood is half transparent at the surface and solid at the bottom, so the pillars fade
    // out as they go down.
    VerticalGradient(cr, 0, h * 0.68, w, h * 0.32, {{0, pal::SeaLight.Alpha(0.5)}, {1, pal::Sea.Mix(pal::Night, 0.6)}});
    WaterLines(cr, rng, w, h * 0.69, h, pal::Fog.Alpha(0.35), 70);
    for (int i = 0; i < 9; ++i) {  // Abeline's candles
        double x = rng.Range(0.05, 0.95) * w, y = h * rng.Range(0.55, 0.66);
        Glow(cr, x, y, 50, pal::Ember.Alpha(0.6));
        Set(cr, pal::Bone);
        cairo_rectangle(cr, x - 4, y, 8, 24);
        cairo_fill(cr);
        Set(cr, pal::EmberHot);
        cairo_arc(cr, x, y - 6, 5, 0, 2 * kPi);
        cairo_fill(cr);
    }
    // green letters under the waterline
    Set(cr, pal::Moss.Mix(pal::SeaLight, 0.5).Alpha(0.7));
    cairo_set_line_width(cr, 4);
    for (int i = 0; i < 40; ++i) {
        double x = rng.Next() * w, y = h * rng.Range(0.72, 0.95);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + rng.Range(-12, 12), y + rng.Range(10, 22));
        cairo_line_to(cr, x + rng.Range(6, 16), y + rng.Range(0, 10));
        cairo_stroke(cr);
    }
}

void SceneDeathFog(cairo_t* cr, double w, double h, Rng& rng) {
    VerticalGradient(cr, 0, 0, w, h, {{0, pal::FogDim}, {0.5, pal::Fog}, {1, pal::FogDim.Mix(pal::Deep, 0.4)}});
    for (int i = 0; i < 14; ++i) Figure(cr, rng.Next() * w, h * rng.Range(0.6, 0.95), h / 1080 * rng.Range(1.5, 3.5), pal::Deep.Alpha(rng.Range(0.1, 0.3)));
    // The fog goes over the figures, which are already faint at 0.1 to 0.3 opacity, and the four
    // bands at 0.25, 0.45, 0.65 and 0.85 of h sink them further.
    for (int i = 0; i < 4; ++i) FogBand(cr, rng, w, h * (0.25 + i * 0.2), h * 0.2, pal::Bone.Alpha(0.5), 30);
}

void SceneDeathEmber(cairo_t* cr, double w, double h, Rng& rng) {
    VerticalGradient(cr, 0, 0, w, h, {{0, pal::Night}, {1, Hex(0x05080d)}});
    Glow(cr, w * 0.5, h * 0.62, h * 0.12, pal::EmberDeep.Alpha(0.7));
    Set(cr, pal::Ember);
    cairo_arc(cr, w * 0.5, h * 0.62, 5, 0, 2 * kPi);
    cairo_fill(cr);
    double x = w * 0.5, y = h * 0.6;  // the last spark drifting up
    for (int i = 0; i < 12; ++i) {
        x += rng.Range(-30, 30);
        y -= h * 0.04;
        // The sparks grow from radius 10 to 21 as they fade from 0.5 to 0.115 opacity. The fade
        // stays above zero up to i = 14, which limits how far the loop can be lengthened without
        // changing the 0.035.
        Glow(cr, x, y, 10 + i, pal::Ember.Alpha(0.5 - i * 0.035));
    }
    Set(cr, pal::Ink.Mix(pal::Stone, 0.2));  // the cold lantern
    cairo_rectangle(cr, w * 0.5 - 40, h * 0.62, 80, 120);
    cairo_fill(cr);
    cairo_set_line_width(cr, 6);
    cairo_arc(cr, w * 0.5, h * 0.6, 30, kPi, 2 * kPi);
    cairo_stroke(cr);
}

void SceneDawnSea(cairo_t* cr, double w, double h, Rng& rng) {
    VerticalGradient(cr, 0, 0, w, h * 0.6, {{0, pal::Dusk}, {0.7, Hex(0xe9a66b)}, {1, pal::EmberHot}});
    Glow(cr, w * 0.5, h * 0.6, h * 0.35, pal::EmberHot.Alpha(0.9));
    // The sea is opaque and starts at the centre of the glow, so only its upper half remains, as a
    // sun on the horizon.
    VerticalGradient(cr, 0, h * 0.6, w, h * 0.4, {{0, pal::SeaLight.Mix(pal::EmberHot, 0.3)}, {1, pal::Deep}});
    WaterLines(cr, rng, w, h * 0.61, h, pal::EmberHot.Alpha(0.5), 90);
    for (int i = 0; i < 16; ++i) {  // the Drowned walking home over the water
        double t = i / 16.0;
        // t runs from near to far: the first figure stands at 0.89 of h with scale 2.6 and opacity
        // 0.65, the last, at t = 0.94, at about 0.66 of h with scale 0.73 and opacity 0.37. Size,
        // height and faintness change together to give the line its depth.
        Figure(cr, w * (0.3 + t * 0.4) + rng.Range(-20, 20), h * (0.64 + (1 - t) * 0.25), h / 1080 * (0.6 + (1 - t) * 2), pal::Fog.Alpha(0.35 + 0.3 * (1 - t)));
    }
    FogBand(cr, rng, w, h * 0.6, h * 0.06, pal::Bone.Alpha(0.3));
}

}  // namespace art
