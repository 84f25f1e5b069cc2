/*
 * Paints full backdrops, back to front: sky first, then sun or stars, far ground, figures, near
 * ground and weather. Positions are mostly fractions of w and h measured from the top left corner,
 * while many sizes are plain units, so a very different canvas size changes the proportions. The
 * order of calls is the depth order, and several shapes rely on a later one to hide their lower
 * edges. Random details come from the Rng passed in, which is shared with helpers such as
 * NightStars, MudWall and Haze, so an extra draw early in a scene shifts everything random after
 * it.
 */
#include "Scenes.h"

#include <cmath>

namespace caravan {

using art::Glow;
using art::RoundRect;
using art::VerticalGradient;

namespace {

// Fills only the height it is given. Scenes pass a part of the canvas so that the bottom colour is
// reached near the horizon, and the ground painted later has to cover the rest.
void Sky(cairo_t* cr, double w, double h, const Color& top, const Color& bottom) {
    VerticalGradient(cr, 0, 0, w, h, {{0, top}, {1, bottom}});
}

void NightStars(cairo_t* cr, Rng& rng, double w, double h, int count) {
    for (int i = 0; i < count; ++i) {
        double x = rng.Next() * w, y = rng.Next() * h, r = rng.Range(0.8, 2.6);
        Set(cr, pal::Bone.Alpha(rng.Range(0.4, 1)));
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        cairo_fill(cr);
        // Only the largest stars, above 2.2 in a range of 0.8 to 2.6, get a halo; a radius of 2.5
        // gives one of 17.5.
        if (r > 2.2) Glow(cr, x, y, r * 7, pal::GlassLight.Alpha(0.3));
    }
}

// A rug of stripes and diamonds along the bottom of an interior.
void Rug(cairo_t* cr, double w, double y, double h) {
    cairo_rectangle(cr, 0, y, w, h);
    Set(cr, pal::Terracotta);
    cairo_fill(cr);
    // Diamonds are 90 wide and touch at their side corners; the last may run past the right edge.
    // They stop 14 short of the rug's top and bottom, leaving 4 clear of the 10 high borders, so h
    // must be more than 28 or they turn inside out.
    for (double x = 0; x < w; x += 90) {
        cairo_move_to(cr, x, y + h / 2);
        cairo_line_to(cr, x + 45, y + 14);
        cairo_line_to(cr, x + 90, y + h / 2);
        cairo_line_to(cr, x + 45, y + h - 14);
        cairo_close_path(cr);
        Set(cr, pal::Sun.Alpha(0.55));
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 0, y, w, 10);
    cairo_rectangle(cr, 0, y + h - 10, w, 10);
    Set(cr, pal::Indigo);
    cairo_fill(cr);
}

void HangingLamp(cairo_t* cr, double x, double y, double s) {
    Glow(cr, x, y, 380 * s, pal::Sun.Alpha(0.55));
    Set(cr, pal::UmberDark);
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, x, 0);
    // The cord starts at y = 0, so the lamp hangs from the top of the canvas and y also sets the
    // cord's length.
    cairo_line_to(cr, x, y - 30 * s);
    cairo_stroke(cr);
    cairo_move_to(cr, x - 30 * s, y - 30 * s);
    cairo_line_to(cr, x + 30 * s, y - 30 * s);
    cairo_line_to(cr, x + 20 * s, y + 30 * s);
    cairo_line_to(cr, x - 20 * s, y + 30 * s);
    cairo_close_path(cr);
    Set(cr, pal::Terracotta.Mix(pal::Umber, 0.3));
    cairo_fill(cr);
    Glow(cr, x, y + 4 * s, 40 * s, pal::SunHot);
}

}  // namespace

void EdgeShade(cairo_t* cr, double w, double h) {
    // Clear up to 0.35 * h from a point slightly right of and below the middle, then darker out to
    // 0.75 * w. On a 1600 by 900 canvas the top left corner is about 1010 away, between radii 315
    // and 1200, so it gets about 0.43 and not the full 0.55.
    cairo_pattern_t* p = cairo_pattern_create_radial(w * 0.55, h * 0.55, h * 0.35, w * 0.55, h * 0.55, w * 0.75);
    // Both stops use the same colour and differ only in opacity, so the fade adds no other tint on
    // the way.
    cairo_pattern_add_color_stop_rgba(p, 0, pal::UmberDark.r, pal::UmberDark.g, pal::UmberDark.b, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, pal::UmberDark.r, pal::UmberDark.g, pal::UmberDark.b, 0.55);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the pattern after cairo_set_source; this releases the
    // one from the create call.
    cairo_pattern_destroy(p);
}

void SceneTent(cairo_t* cr, double w, double h, Rng& rng) {
    Sky(cr, w, h, pal::UmberDark, pal::Umber);
    // Draped cloth: broad folds falling from the centre pole.
    for (int i = 0; i < 9; ++i) {
        // Folds start an eighth of the width apart, so the ninth starts at the right edge, where
        // its random shift to the left may bring it into view.
        double x0 = w * (i / 8.0);
        cairo_move_to(cr, w / 2, -20);
        cairo_curve_to(cr, x0 * 0.8 + w * 0.1, h * 0.2, x0, h * 0.45, x0 + rng.Range(-30, 30), h * 0.75);
        // The far edge goes 10 past the next fold's nominal start to narrow any gap left by the
        // random shift. The rug begins at the same height, 0.75 * h, and meets the cut ends of the
        // cloth.
        cairo_line_to(cr, x0 + w / 8 + 10, h * 0.75);
        cairo_curve_to(cr, x0 + w / 8, h * 0.45, x0 * 0.8 + w * 0.15, h * 0.2, w / 2, -20);
        Set(cr, (i % 2 ? pal::Terracotta : pal::Umber).Alpha(0.8));
        cairo_fill(cr);
    }
    HangingLamp(cr, w * 0.5, h * 0.3, 1.0);
    Rug(cr, w, h * 0.75, h * 0.25);
    // The old guide's rugs and cushions.
    RoundRect(cr, w * 0.2, h * 0.68, w * 0.6, h * 0.12, 30);
    Set(cr, pal::Indigo.Mix(pal::Umber, 0.3));
    cairo_fill(cr);
    for (double cx : {0.26, 0.72}) {
        cairo_save(cr);
        cairo_translate(cr, w * cx, h * 0.68);
        // The stretch is undone before the fill and shapes only the path, giving a cushion 96 by
        // 60 in half-widths.
        cairo_scale(cr, 1.6, 1);
        cairo_arc(cr, 0, 0, 60, 0, 2 * kPi);
        cairo_restore(cr);
        Set(cr, pal::Sun.Mix(pal::Terracotta, 0.5));
        cairo_fill(cr);
    }
}

void SceneCampDawn(cairo_t* cr, double w, double h, Rng& rng) {
    Sky(cr, w, h * 0.7, pal::Dusk.Mix(pal::Rose, 0.4), pal::Dawn);
    SunDisk(cr, w * 0.68, h * 0.6, h * 0.1, pal::Sun);
    // The sun spans 0.5 to 0.7 of h, so this dune must come after it to hide its lower part. It
    // also covers the end of the sky: its lowest possible line, 0.62 * h + 30, stays above 0.7 * h
    // once h is at least 375.
    Dune(cr, w, h * 0.62, 30, 0.4, 1.3, pal::Rose.Mix(pal::SandDeep, 0.5), h, nullptr);
    Dune(cr, w, h * 0.72, 40, 2.0, 1.1, pal::SandDeep, h, &pal::Dawn);
    // The line of kneeling, loaded camels.
    for (int i = 0; i < 6; ++i) Camel(cr, w * (0.22 + i * 0.1), h * 0.8 - i * 4, 0.95 - i * 0.06, pal::UmberDark, true);
    Palm(cr, w * 0.07, h * 0.86, 1.5, pal::UmberDark);
    Palm(cr, w * 0.13, h * 0.84, 1.1, pal::Umber);
    Dune(cr, w, h * 0.88, 22, 1.2, 0.8, pal::Umber, h, &pal::SandDeep);
    Haze(cr, rng, w, h * 0.55, h * 0.7, pal::Bone.Alpha(0.35), 20);
}

void SceneMarket(cairo_t* cr, double w, double h, Rng& rng) {
    Sky(cr, w, h * 0.6, pal::SkyHigh, pal::Sky.Mix(pal::SkyPale, 0.5));
    SunDisk(cr, w * 0.85, h * 0.14, 70, pal::SunHot);
    // Starts and ends 20 outside the picture to keep the wall's ends out of view. The ground
    // rectangle below begins at the same 0.62 * h and hides the part that reaches under the base
    // line.
    MudWall(cr, rng, -20, w + 20, h * 0.62, h * 0.38, pal::SandDeep, true);
    Palm(cr, w * 0.9, h * 0.62, 1.3, pal::Umber.Mix(pal::Glass, 0.3));
    cairo_rectangle(cr, 0, h * 0.62, w, h * 0.38);
    Set(cr, pal::SandLight);
    cairo_fill(cr);
    // Striped awnings with water skins hanging under them.
    for (int i = 0; i < 4; ++i) {
        // Four awnings at steps of 0.24 * w, each 0.2 * w wide, leave gaps of 0.04 * w; the last
        // ends at 0.97 * w.
        double x = w * (0.05 + i * 0.24), y = h * 0.5, aw = w * 0.2;
        for (int k = 0; k < 8; ++k) {
            cairo_move_to(cr, x + k * aw / 8, y);
            cairo_line_to(cr, x + (k + 1) * aw / 8, y);
            cairo_line_to(cr, x + (k + 1) * aw / 8 + 6, y + 70);
            // Both control points coincide, giving the strip a rounded hem. It hangs to y + 82 in
            // the middle, three quarters of the way from 70 to 86.
            cairo_curve_to(cr, x + (k + 0.5) * aw / 8, y + 86, x + (k + 0.5) * aw / 8, y + 86, x + k * aw / 8 + 6, y + 70);
            cairo_close_path(cr);
            // Odd strips are bone in every awning; the even ones switch between terracotta and
            // blue from one awning to the next.
            Set(cr, k % 2 ? pal::Bone : (i % 2 ? pal::Blue : pal::Terracotta));
            cairo_fill(cr);
        }
        Set(cr, pal::Umber);
        cairo_set_line_width(cr, 8);
        cairo_move_to(cr, x + 4, y);
        cairo_line_to(cr, x + 4, h * 0.74);
        cairo_move_to(cr, x + aw - 4, y);
        cairo_line_to(cr, x + aw - 4, h * 0.74);
        cairo_stroke(cr);
        for (int k = 0; k < 3; ++k) {
            double sx = x + aw * (0.25 + k * 0.25), sy = y + 130;
            cairo_save(cr);
            cairo_translate(cr, sx, sy);
            cairo_scale(cr, 0.75, 1);
            cairo_arc(cr, 0, 0, 34, 0, 2 * kPi);
            cairo_restore(cr);
            Set(cr, pal::Umber.Mix(pal::SandDeep, 0.4));
            cairo_fill(cr);
        }
    }
}

void SceneDunes(cairo_t* cr, double w, double h, Rng& rng) {
    Sky(cr, w, h * 0.55, pal::SkyHigh, pal::SkyPale);
    SunDisk(cr, w * 0.3, h * 0.16, 80, pal::SunHot);
    const Color layers[] = {pal::SandLight.Mix(pal::SkyPale, 0.4), pal::SandLight, pal::Sand, pal::SandDeep,
                            pal::Terracotta.Mix(pal::SandDeep, 0.5)};
    // From far to near the dunes move down by 0.1 * h, grow from 50 to 122 in amplitude and get
    // more waves. The different phases stop the crests from repeating one another.
    for (int i = 0; i < 5; ++i) Dune(cr, w, h * (0.5 + i * 0.1), 50 + i * 18, i * 1.3 + 0.2, 1.2 + i * 0.25, layers[i], h, &pal::SunHot);
    Haze(cr, rng, w, h * 0.46, h * 0.6, pal::Bone.Alpha(0.5), 30);
    // Drawn after the haze, so the distant caravan stays crisp against it.
    for (int i = 0; i < 5; ++i) Camel(cr, w * (0.52 + i * 0.05), h * 0.66 + i * 2, 0.35, pal::Umber, true);
}

void SceneStorm(cairo_t* cr, double w, double h, Rng& rng) {
    Sky(cr, w, h, pal::Umber.Mix(pal::SandDeep, 0.4), pal::SandDeep);
    Glow(cr, w * 0.6, h * 0.3, h * 0.5, pal::Sun.Alpha(0.25));
    Dune(cr, w, h * 0.68, 40, 0.7, 1.0, pal::Umber.Mix(pal::SandDeep, 0.6), h, nullptr);
    // The camels stand between the two dunes in paint order, and the sand bands below are laid
    // over them.
    for (int i = 0; i < 4; ++i) Camel(cr, w * (0.3 + i * 0.13), h * 0.8, 0.8, pal::UmberDark.Alpha(0.7), true);
    Dune(cr, w, h * 0.85, 30, 2.4, 0.9, pal::Umber, h, nullptr);
    // Curtains of blown sand and streaks, thick enough to hide the far dunes.
    for (int band = 0; band < 6; ++band) art::FogBand(cr, rng, w, h * (0.2 + band * 0.13), h * 0.16, pal::Sand.Alpha(0.5), 22);
    cairo_set_line_width(cr, 2.5);
    for (int i = 0; i < 260; ++i) {
        // Streaks run leftward from their start, so starts are allowed up to 0.1 * w beyond the
        // right edge to fill that side as well. One of length 100 ends 100 to the left and 12
        // lower.
        double x = rng.Range(-0.1, 1.1) * w, y = rng.Next() * h, len = rng.Range(60, 180);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x - len, y + len * 0.12);
        Set(cr, pal::SandLight.Alpha(rng.Range(0.2, 0.6)));
        // Stroked one by one because each streak has its own opacity.
        cairo_stroke(cr);
    }
}

void SceneRidersCamp(cairo_t* cr, double w, double h, Rng& rng) {
    Sky(cr, w, h * 0.65, pal::Indigo, pal::Dusk.Mix(pal::Rose, 0.5));
    NightStars(cr, rng, w, h * 0.35, 80);
    Dune(cr, w, h * 0.6, 40, 1.0, 1.2, pal::Dusk.Mix(pal::Umber, 0.5), h, nullptr);
    Dune(cr, w, h * 0.72, 30, 2.2, 0.9, pal::Umber.Mix(pal::Dusk, 0.3), h, &pal::Rose);
    for (int i = 0; i < 4; ++i) {
        double x = w * (0.15 + i * 0.22);
        // The wide glow is behind the tent and shows around its right side. The small bright one
        // is painted after the tent, near its right foot, and reads as a fire in front.
        Glow(cr, x + 90, h * 0.8, 200, pal::Sun.Alpha(0.5));
        Tent(cr, x, h * 0.8, 260, 190, pal::Indigo.Mix(pal::Blue, 0.5), pal::Blue.Mix(pal::Bone, 0.15));
        Glow(cr, x + 110, h * 0.82, 40, pal::SunHot);
    }
    // The blue banner on its spear.
    Set(cr, pal::UmberDark);
    cairo_set_line_width(cr, 7);
    cairo_move_to(cr, w * 0.88, h * 0.82);
    cairo_line_to(cr, w * 0.88, h * 0.4);
    cairo_stroke(cr);
    cairo_move_to(cr, w * 0.88, h * 0.41);
    cairo_curve_to(cr, w * 0.92, h * 0.39, w * 0.95, h * 0.45, w * 0.99, h * 0.43);
    cairo_line_to(cr, w * 0.98, h * 0.5);
    cairo_curve_to(cr, w * 0.95, h * 0.52, w * 0.92, h * 0.46, w * 0.88, h * 0.49);
    cairo_close_path(cr);
    Set(cr, pal::Blue);
    cairo_fill(cr);
    // This strip goes in last to give the camp a dark foreground over the dunes.
    cairo_rectangle(cr, 0, h * 0.9, w, h * 0.1);
    Set(cr, pal::UmberDark);
    cairo_fill(cr);
}

void SceneSaltFlat(cairo_t* cr, double w, double h, Rng& rng) {
    Sky(cr, w, h * 0.55, pal::Sky, pal::Salt);
    SunDisk(cr, w * 0.5, h * 0.12, 70, pal::SunHot);
    cairo_rectangle(cr, 0, h * 0.55, w, h * 0.45);
    Set(cr, pal::Salt);
    cairo_fill(cr);
    // Cracks in the salt crust.
    Set(cr, pal::TileDark.Alpha(0.5));
    cairo_set_line_width(cr, 2);
    for (int i = 0; i < 70; ++i) {
        double x = rng.Next() * w, y = h * rng.Range(0.58, 1);
        cairo_move_to(cr, x, y);
        // Moves are relative to the previous point: up to 60 sideways but only 8 up or down, which
        // makes the cracks look flat on the ground.
        for (int k = 0; k < 3; ++k) cairo_rel_line_to(cr, rng.Range(-60, 60), rng.Range(-8, 8));
    }
    // The cracks share one stroke, so where they cross the half transparent colour does not build
    // up.
    cairo_stroke(cr);
    // The well, the hut and the thorn tree.
    double wx = w * 0.5, wy = h * 0.7;
    cairo_save(cr);
    cairo_translate(cr, wx, wy);
    // The squashed circle is 90 by 31.5 in half-sizes and centred on the foot of the well. The
    // wall rectangle then covers its upper half, leaving the lower half as a curved front edge.
    cairo_scale(cr, 1, 0.35);
    cairo_arc(cr, 0, 0, 90, 0, 2 * kPi);
    cairo_restore(cr);
    Set(cr, pal::Umber);
    cairo_fill(cr);
    cairo_rectangle(cr, wx - 90, wy - 70, 180, 70);
    Set(cr, pal::SandDeep);
    cairo_fill(cr);
    Set(cr, pal::UmberDark);
    cairo_set_line_width(cr, 9);
    cairo_move_to(cr, wx - 70, wy - 70);
    cairo_line_to(cr, wx - 70, wy - 190);
    cairo_line_to(cr, wx + 70, wy - 190);
    cairo_line_to(cr, wx + 70, wy - 70);
    cairo_stroke(cr);
    RoundRect(cr, w * 0.66, h * 0.5, 260, 170, 24);
    Set(cr, pal::SandDeep.Mix(pal::Terracotta, 0.3));
    cairo_fill(cr);
    // The door is centred, with 100 on both sides of its 60 in a hut 260 wide, and its foot meets
    // the hut's at 170.
    cairo_rectangle(cr, w * 0.66 + 100, h * 0.5 + 70, 60, 100);
    Set(cr, pal::UmberDark);
    cairo_fill(cr);
    Set(cr, pal::Umber);
    cairo_set_line_width(cr, 12);
    double tx = w * 0.25, ty = h * 0.72;
    cairo_move_to(cr, tx, ty);
    cairo_curve_to(cr, tx + 10, ty - 80, tx - 20, ty - 140, tx + 30, ty - 200);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 5);
    for (int i = 0; i < 9; ++i) {
        // The angle lies between 9 and 171 degrees above the horizontal, so the sine is negative
        // and the twigs rise from the trunk's tip. Sideways reach is larger than the rise, which
        // gives a flat crown.
        double a = -kPi * rng.Range(0.05, 0.95);
        cairo_move_to(cr, tx + 30, ty - 200);
        cairo_rel_line_to(cr, std::cos(a) * rng.Range(90, 170), std::sin(a) * rng.Range(30, 70));
    }
    cairo_stroke(cr);
    Haze(cr, rng, w, h * 0.54, h * 0.6, pal::Bone.Alpha(0.6), 24);
}

void SceneHut(cairo_t* cr, double w, double h, Rng& rng) {
    Sky(cr, w, h, pal::Umber, pal::UmberDark);
    // Hard white daylight from the doorway at the right, off the edge of the picture.
    Glow(cr, w * 1.02, h * 0.5, w * 0.45, pal::SunHot.Alpha(0.4));
    HangingLamp(cr, w * 0.3, h * 0.22, 0.8);
    // The card table, with a spread of bone cards.
    cairo_save(cr);
    cairo_translate(cr, w / 2, h * 0.8);
    // Squashes a circle of radius 0.36 * w into the table top. Its height therefore follows the
    // canvas width: 0.108 * w above and below the centre.
    cairo_scale(cr, 1, 0.3);
    cairo_arc(cr, 0, 0, w * 0.36, 0, 2 * kPi);
    cairo_restore(cr);
    Set(cr, pal::Terracotta.Mix(pal::Umber, 0.4));
    cairo_fill(cr);
    for (int i = 0; i < 6; ++i) {
        cairo_save(cr);
        cairo_translate(cr, w * (0.36 + i * 0.055), h * 0.78 + (i % 2) * 14);
        // The card is laid out around the origin, so it turns about its own middle, by at most
        // about 17 degrees either way.
        cairo_rotate(cr, rng.Range(-0.3, 0.3));
        RoundRect(cr, -34, -48, 68, 96, 8);
        Set(cr, pal::Bone);
        cairo_fill_preserve(cr);
        Set(cr, pal::Umber);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cairo_arc(cr, 0, 0, 12, 0, 2 * kPi);
        Set(cr, i % 2 ? pal::Terracotta : pal::Glass);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

void SceneGlassRuins(cairo_t* cr, double w, double h, Rng& rng) {
    Sky(cr, w, h * 0.7, pal::Night, pal::Indigo.Mix(pal::Dusk, 0.3));
    NightStars(cr, rng, w, h * 0.6, 220);
    Glow(cr, w * 0.78, h * 0.14, 30, pal::SunHot);  // the compass's star
    Dune(cr, w, h * 0.66, 35, 0.9, 1.0, pal::Indigo.Mix(pal::SandDeep, 0.25), h, nullptr);
    for (int i = 0; i < 14; ++i)
        GlassSpire(cr, w * rng.Range(0.02, 0.98), h * rng.Range(0.66, 0.8), rng.Range(40, 110), rng.Range(80, 300), rng.Range(0.5, 1));
    // The glass dome, and the cracked bell under it.
    double dx = w * 0.5, dy = h * 0.84;
    // Half a circle over the top, from left to right; closing the path adds the flat base, which
    // is stroked along with the curve.
    cairo_arc(cr, dx, dy, 220, kPi, 2 * kPi);
    cairo_close_path(cr);
    Set(cr, pal::Glass.Alpha(0.35));
    cairo_fill_preserve(cr);
    Set(cr, pal::GlassLight.Alpha(0.8));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // Placed to fit the dome's radius of 220: at scale 0.9 the bell reaches from about 222 above
    // dy at the crown to 13 above it at the tongue.
    RainBell(cr, dx, dy - 110, 0.9);
    Set(cr, pal::Night);
    cairo_set_line_width(cr, 4);
    // The crack uses plain offsets matched to the bell above. It starts at the top of the glass,
    // 200 above dy, and ends 8 below the rim, so moving or resizing the bell means changing these
    // points too.
    cairo_move_to(cr, dx + 10, dy - 200);
    cairo_line_to(cr, dx - 6, dy - 140);
    cairo_line_to(cr, dx + 16, dy - 90);
    cairo_line_to(cr, dx - 4, dy - 30);
    cairo_stroke(cr);
    Dune(cr, w, h * 0.9, 20, 2.0, 0.8, pal::Indigo.Mix(pal::Umber, 0.4), h, &pal::GlassLight);
}

void SceneKeshGate(cairo_t* cr, double w, double h, Rng& rng) {
    Sky(cr, w, h * 0.7, pal::Sky.Mix(pal::SandLight, 0.4), pal::SkyPale);
    // The wind-tower behind the walls.
    RoundRect(cr, w * 0.68, h * 0.08, 150, h * 0.6, 20);
    Set(cr, pal::SandDeep.Mix(pal::Terracotta, 0.2));
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        cairo_rectangle(cr, w * 0.68 + 25 + i * 40, h * 0.1, 22, 60);
        Set(cr, pal::UmberDark.Alpha(0.8));
        cairo_fill(cr);
    }
    // MudWall may run past its end, here by less than 260. The gate painted next hides that, and
    // it also closes the opening between the two walls as long as 0.12 * w is no more than 260.
    MudWall(cr, rng, -20, w * 0.38, h * 0.72, h * 0.36, pal::Sand, false);
    MudWall(cr, rng, w * 0.62, w + 20, h * 0.72, h * 0.36, pal::Sand, false);
    // The gate: a tall pointed arch, its doors open on a dusty street.
    double gx = w * 0.5, top = h * 0.2;
    cairo_rectangle(cr, gx - 260, top, 520, h * 0.55);
    Set(cr, pal::SandDeep);
    cairo_fill(cr);
    // The opening is painted in a light street colour over the gate block, not cut out of it, so
    // nothing behind the gate shows through.
    cairo_move_to(cr, gx - 160, h * 0.75);
    cairo_line_to(cr, gx - 160, top + 200);
    cairo_curve_to(cr, gx - 150, top + 90, gx - 40, top + 50, gx, top + 30);
    cairo_curve_to(cr, gx + 40, top + 50, gx + 150, top + 90, gx + 160, top + 200);
    cairo_line_to(cr, gx + 160, h * 0.75);
    cairo_close_path(cr);
    Set(cr, pal::SandLight.Mix(pal::SkyPale, 0.5));
    cairo_fill(cr);
    // s mirrors one door leaf to the other side. The outer edge ends lower than the hinge side to
    // suggest a leaf swung toward the viewer.
    for (double s : {-1.0, 1.0}) {
        cairo_move_to(cr, gx + s * 160, h * 0.75);
        cairo_line_to(cr, gx + s * 230, h * 0.78);
        cairo_line_to(cr, gx + s * 230, top + 210);
        cairo_line_to(cr, gx + s * 160, top + 200);
        cairo_close_path(cr);
        Set(cr, pal::Umber);
        cairo_fill(cr);
    }
    // Starts at 0.72 * h, above the feet of the gate, arch and doors, and trims them and the walls
    // to a single ground line.
    cairo_rectangle(cr, 0, h * 0.72, w, h * 0.28);
    Set(cr, pal::SandLight);
    cairo_fill(cr);
    Haze(cr, rng, w, h * 0.7, h * 0.95, pal::SandDeep.Alpha(0.3), 30);
}

void SceneTowerTop(cairo_t* cr, double w, double h, Rng& rng) {
    Sky(cr, w, h, pal::Indigo.Mix(pal::SkyHigh, 0.5), pal::Sky.Mix(pal::Dawn, 0.4));
    // Gathering clouds, the first in seven years, and the first thin rain.
    for (int i = 0; i < 5; ++i)
        art::FogBand(cr, rng, w, h * (0.1 + i * 0.07), h * 0.1, pal::Bone.Mix(pal::Indigo, 0.25 + 0.1 * i).Alpha(0.7), 16);
    art::Rain(cr, rng, w, h * 0.7, 60, -0.1, pal::GlassLight.Alpha(0.4));
    // The tower's top: mud-brick walls seen from inside, open to the sky through one tall pointed
    // arch, with the floor of the lantern room below it.
    cairo_rectangle(cr, 0, 0, w, h);
    // The opening runs from 0.2 to 0.8 of w. Its sides are straight from sill up to spring, and
    // the curves close it at top.
    double ax = w / 2, aw = w * 0.3, top = h * 0.06, spring = h * 0.36, sill = h * 0.74;
    cairo_move_to(cr, ax - aw, sill);
    cairo_line_to(cr, ax - aw, spring);
    cairo_curve_to(cr, ax - aw, spring - h * 0.18, ax - aw * 0.35, top + h * 0.04, ax, top);
    cairo_curve_to(cr, ax + aw * 0.35, top + h * 0.04, ax + aw, spring - h * 0.18, ax + aw, spring);
    cairo_line_to(cr, ax + aw, sill);
    cairo_close_path(cr);
    // Rectangle and arch are traced in the same direction, so the default winding rule would fill
    // the arch and hide the clouds and rain already painted. Even-odd leaves the inner outline
    // open.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    Set(cr, pal::SandDeep.Mix(pal::Umber, 0.35));
    cairo_fill(cr);
    // The fill rule is context state; put back here so later shapes fill normally.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    VerticalGradient(cr, 0, sill, w, h - sill, {{0, pal::Umber}, {1, pal::UmberDark}});
    // Only the left side up to the point is lit. These points repeat the left half of the opening
    // above and must change with it.
    Set(cr, pal::Sun.Mix(pal::SandDeep, 0.5));  // the arch's lit edge
    cairo_set_line_width(cr, 6);
    cairo_move_to(cr, ax - aw, sill);
    cairo_line_to(cr, ax - aw, spring);
    cairo_curve_to(cr, ax - aw, spring - h * 0.18, ax - aw * 0.35, top + h * 0.04, ax, top);
    cairo_stroke(cr);
    // The bell hangs from a beam across the arch.
    Set(cr, pal::UmberDark);
    // The beam is as wide as the arch at its widest, so higher up, where the arch narrows, its
    // ends lie over the brickwork.
    cairo_rectangle(cr, ax - aw, h * 0.2, 2 * aw, 18);
    cairo_fill(cr);
    cairo_set_line_width(cr, 5);
    cairo_move_to(cr, ax, h * 0.2);
    // The rope must reach the crown, which is 173.6 above the bell's centre at this scale. With h
    // = 1080 the rope ends at 324 and the crown starts at about 312, so they overlap; above about
    // h = 1157 a gap would open.
    cairo_line_to(cr, ax, h * 0.3);
    cairo_stroke(cr);
    RainBell(cr, ax, h * 0.45, 1.4);
}

void SceneDeathSun(cairo_t* cr, double w, double h, Rng& rng) {
    Sky(cr, w, h * 0.6, pal::SunHot, pal::Salt);
    SunDisk(cr, w * 0.5, h * 0.3, h * 0.2, pal::Bone);
    Dune(cr, w, h * 0.62, 40, 0.5, 1.0, pal::SandLight.Mix(pal::Salt, 0.6), h, nullptr);
    Dune(cr, w, h * 0.78, 30, 1.9, 0.8, pal::SandLight.Mix(pal::Salt, 0.3), h, nullptr);
    // An empty water skin on the sand.
    cairo_save(cr);
    cairo_translate(cr, w * 0.56, h * 0.86);
    cairo_rotate(cr, -0.3);
    // Coming after the rotation, the stretch follows the skin's own axes: an ellipse 90 by 35 in
    // half-sizes, tilted so its right end is raised. The other way round would skew it.
    cairo_scale(cr, 1.8, 0.7);
    cairo_arc(cr, 0, 0, 50, 0, 2 * kPi);
    cairo_restore(cr);
    Set(cr, pal::Umber.Alpha(0.6));
    cairo_fill(cr);
    Haze(cr, rng, w, h * 0.55, h * 0.75, pal::Bone.Alpha(0.6), 30);
}

void SceneRainOverKesh(cairo_t* cr, double w, double h, Rng& rng) {
    Sky(cr, w, h, pal::Indigo.Mix(pal::SkyHigh, 0.3), pal::Sky.Mix(pal::Salt, 0.3));
    for (int i = 0; i < 4; ++i) art::FogBand(cr, rng, w, h * (0.08 + i * 0.08), h * 0.12, pal::Indigo.Mix(pal::Bone, 0.3).Alpha(0.8), 18);
    // Roofs turning green, and the tower with its bell.
    RoundRect(cr, w * 0.45, h * 0.2, 140, h * 0.6, 18);
    Set(cr, pal::SandDeep);
    cairo_fill(cr);
    // The offset of 70 is half the tower's width of 140, which centres the bell on it.
    RainBell(cr, w * 0.45 + 70, h * 0.3, 0.35);
    for (int i = 0; i < 10; ++i) {
        // Houses start a tenth of the width apart, give or take 20, and are that wide plus 44.
        // Even if one moves left and the next moves right, they still overlap by 4.
        double x = w * (i / 10.0) + rng.Range(-20, 20), top = h * rng.Range(0.55, 0.7);
        // The house reaches the bottom of the canvas, and with its top at 0.7 * h or higher it
        // hides the tower's foot, which ends at 0.8 * h.
        cairo_rectangle(cr, x, top, w / 10 + 44, h - top);
        Set(cr, pal::Sand.Mix(pal::SandDeep, rng.Range(0, 0.6)));
        cairo_fill(cr);
        cairo_rectangle(cr, x, top - 14, w / 10 + 44, 18);
        Set(cr, pal::Glass.Mix(pal::Umber, rng.Range(0, 0.3)));
        cairo_fill(cr);
    }
    // Rain comes last so that it falls in front of tower and roofs alike.
    art::Rain(cr, rng, w, h, 500, -0.15, pal::GlassLight.Alpha(0.55));
}

void SceneOpenSand(cairo_t* cr, double w, double h, Rng& rng) {
    Sky(cr, w, h * 0.7, pal::Night, pal::Indigo.Mix(pal::Dusk, 0.5));
    NightStars(cr, rng, w, h * 0.6, 260);
    Glow(cr, w * 0.2, h * 0.2, 80, pal::GlassLight.Alpha(0.8));
    // A small bright core on the same centre as the wide glow makes this star stand out from the
    // random ones.
    Glow(cr, w * 0.2, h * 0.2, 16, pal::Bone);
    Dune(cr, w, h * 0.66, 40, 0.4, 1.1, pal::Indigo.Mix(pal::SandDeep, 0.35), h, nullptr);
    // Toward the right the camels stand higher and shrink from 0.6 to 0.36, so the line seems to
    // walk away into the distance.
    for (int i = 0; i < 7; ++i) Camel(cr, w * (0.3 + i * 0.08), h * 0.75 - i * 6, 0.6 - i * 0.04, pal::Night, true);
    Dune(cr, w, h * 0.85, 30, 2.0, 0.9, pal::Night.Mix(pal::Umber, 0.4), h, &pal::Dusk);
}

void SceneChapterMap(cairo_t* cr, double w, double h, Rng& rng, const std::vector<std::pair<double, double>>& road) {
    // A glazed-tile chart of the road: sand ground, dune hatching, the salt pan and the ruins.
    VerticalGradient(cr, 0, 0, w, h, {{0, pal::SandLight}, {1, pal::Sand}});
    Set(cr, pal::SandDeep.Alpha(0.35));
    cairo_set_line_width(cr, 4);
    for (int i = 0; i < 140; ++i) {
        double x = rng.Next() * w, y = rng.Next() * h, len = rng.Range(40, 110);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + len * 0.3, y - 14, x + len * 0.7, y - 14, x + len, y);
    }
    // One stroke for the 140 marks, so crossing marks do not darken each other.
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, w * 0.64, h * 0.6);
    cairo_scale(cr, 1.6, 0.8);
    cairo_arc(cr, 0, 0, 200, 0, 2 * kPi);
    cairo_restore(cr);
    Set(cr, pal::Salt.Alpha(0.9));
    cairo_fill(cr);
    for (int i = 0; i < 8; ++i) GlassSpire(cr, w * (0.38 + i * 0.02), h * 0.34 + (i % 3) * 10, 24, 40 + i * 6, 0.9);
    // Palms of Tamr and the walls of Kesh at the two ends of the road.
    Palm(cr, w * 0.07, h * 0.76, 0.5, pal::Glass.Mix(pal::Umber, 0.4));
    Palm(cr, w * 0.1, h * 0.79, 0.4, pal::Glass.Mix(pal::Umber, 0.5));
    RoundRect(cr, w * 0.86, h * 0.08, 50, h * 0.18, 10);  // Kesh's wind-tower over its walls
    Set(cr, pal::SandDeep.Mix(pal::Terracotta, 0.3));
    cairo_fill(cr);
    MudWall(cr, rng, w * 0.79, w * 0.93, h * 0.27, 90, pal::SandDeep, true);
    // The caravan's road between the chapter points: camel tracks in a dotted umber line.
    auto px = [&](const std::pair<double, double>& p) { return std::pair{w / 2 + p.first * 100, h / 2 - p.second * 100}; };
    // Starting at 1 handles short roads: with no points or just one the loop does not run and the
    // stroke below has nothing to draw.
    for (std::size_t i = 1; i < road.size(); ++i) {
        // px treats road points as offsets from the centre in units of 100 with y upward. On a
        // 1600 by 900 canvas (2, 1) becomes (1000, 350).
        auto [x0, y0] = px(road[i - 1]);
        auto [x1, y1] = px(road[i]);
        // Both control points sit beside the middle of the leg, at 15 percent of its length, so
        // the leg bows by about 11 percent. From (0, 0) to (100, 0) they are at (50, -15) and the
        // curve peaks at y = -11.25. Swapping the two ends bows it to the other side, so the order
        // of the points matters.
        double mx = (x0 + x1) / 2 + (y1 - y0) * 0.15, my = (y0 + y1) / 2 - (x1 - x0) * 0.15;
        cairo_move_to(cr, x0, y0);
        cairo_curve_to(cr, mx, my, mx, my, x1, y1);
    }
    const double dash[] = {18, 16};
    cairo_set_dash(cr, dash, 2, 0);
    Set(cr, pal::Umber.Alpha(0.75));
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    // Clears the dashes, or the border below would be dashed as well.
    cairo_set_dash(cr, nullptr, 0, 0);
    // The border: a band of terracotta inside an umber rule.
    cairo_rectangle(cr, 12, 12, w - 24, h - 24);
    // A stroke is centred on its path, so a width of 24 on a rectangle inset by 12 covers the
    // outer 0 to 24 exactly. The thin rule at 40 covers 38 to 42, leaving a gap of 14. Drawn last,
    // the border hides anything that strays to the edge.
    Set(cr, pal::Terracotta);
    cairo_set_line_width(cr, 24);
    cairo_stroke(cr);
    cairo_rectangle(cr, 40, 40, w - 80, h - 80);
    Set(cr, pal::Umber);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

}  // namespace caravan
