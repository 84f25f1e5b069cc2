#include "Animations.h"

#include <cmath>

namespace art {

namespace {

void StormCloud(cairo_t* cr, Rng& rng, double w, double h) {
    // Heavy puffs, darker at the bottom, thinning out toward every edge so a drifting cloud never
    // shows where its picture ends.
    for (int i = 0; i < 22; ++i) {
        double x = rng.Range(0.18, 0.82) * w, y = rng.Range(0.35, 0.65) * h;
        double r = h * rng.Range(0.18, 0.34);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 1.9, 1);
        Glow(cr, 0, 0, r, pal::Dusk.Mix(pal::FogDim, rng.Range(0.15, 0.45)).Alpha(0.6));
        cairo_restore(cr);
    }
    for (int i = 0; i < 8; ++i) {  // a pale rim where the moon catches the top
        double x = rng.Range(0.25, 0.75) * w, y = rng.Range(0.3, 0.42) * h;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 2.4, 1);
        Glow(cr, 0, 0, h * rng.Range(0.08, 0.14), pal::Fog.Alpha(0.35));
        cairo_restore(cr);
    }
}

}  // namespace

void BackgroundAnimationParts(const MakePicture& make) {
    // Animation 1, the ferry landing (Fon_3): a lantern hung from the end of the signpost's arm,
    // swaying on its cord, the glow around it flickering, and wisps of mist crossing the water.
    make("FonAnim_Ferry_Lantern", 120, 220, [](cairo_t* cr, double w, double, Rng&) {
        double cx = w / 2;
        Set(cr, pal::Ink);
        cairo_set_line_width(cr, 3);
        cairo_move_to(cr, cx, 0);
        cairo_line_to(cr, cx, 92);
        cairo_stroke(cr);
        cairo_arc(cr, cx, 100, 9, kPi, 2 * kPi);  // the ring
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        Glow(cr, cx, 140, 44, pal::Ember.Alpha(0.7));
        cairo_move_to(cr, cx - 22, 112);  // the cap
        cairo_line_to(cr, cx + 22, 112);
        cairo_line_to(cr, cx + 14, 102);
        cairo_line_to(cr, cx - 14, 102);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_rectangle(cr, cx - 16, 112, 32, 44);  // the glass
        Set(cr, pal::EmberHot.Alpha(0.95));
        cairo_fill(cr);
        Set(cr, pal::Ink);
        cairo_set_line_width(cr, 4);
        cairo_rectangle(cr, cx - 16, 112, 32, 44);
        cairo_move_to(cr, cx, 112);
        cairo_line_to(cr, cx, 156);
        cairo_stroke(cr);
        cairo_rectangle(cr, cx - 22, 156, 44, 9);  // the base
        cairo_fill(cr);
    });
    make("FonAnim_Ferry_Glow", 320, 320, [](cairo_t* cr, double w, double h, Rng&) {
        Glow(cr, w / 2, h / 2, w / 2, pal::Ember.Alpha(0.45));
        Glow(cr, w / 2, h / 2, w / 5, pal::EmberHot.Alpha(0.35));
    });
    // The harbour (Fon_1): the catch hung on the pier's post, a different fish at each visit
    // (FishScript). Each is drawn nose down, as a fish hangs from its line.
    struct Catch {
        const char* name;
        Color body, belly;
        double length, girth;
    };
    for (const Catch& c : {Catch{"FonAnim_Harbour_Fish_1", pal::SeaLight, pal::Fog, 150, 44},
                           Catch{"FonAnim_Harbour_Fish_2", pal::Copper, pal::EmberHot, 130, 52},
                           Catch{"FonAnim_Harbour_Fish_3", pal::Stone, pal::Bone, 170, 36}}) {
        make(c.name, 90, 220, [c](cairo_t* cr, double w, double h, Rng&) {
            const double cx = w / 2, top = 26;
            Set(cr, pal::Ink);  // the line it hangs from
            cairo_set_line_width(cr, 2);
            cairo_move_to(cr, cx, 0);
            cairo_line_to(cr, cx, top + 6);
            cairo_stroke(cr);
            cairo_save(cr);  // the tail, up by the line
            cairo_move_to(cr, cx, top + 14);
            cairo_line_to(cr, cx - c.girth * 0.55, top);
            cairo_line_to(cr, cx + c.girth * 0.55, top);
            cairo_close_path(cr);
            Set(cr, c.body);
            cairo_fill(cr);
            cairo_restore(cr);
            cairo_save(cr);  // the body
            cairo_translate(cr, cx, top + 14 + c.length / 2);
            cairo_scale(cr, c.girth / 2, c.length / 2);
            cairo_arc(cr, 0, 0, 1, 0, 2 * 3.14159265);
            cairo_restore(cr);
            Set(cr, c.body);
            cairo_fill_preserve(cr);
            Set(cr, pal::Ink);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            cairo_save(cr);  // the belly's light side
            cairo_translate(cr, cx + c.girth * 0.12, top + 14 + c.length / 2);
            cairo_scale(cr, c.girth / 5, c.length / 2.6);
            cairo_arc(cr, 0, 0, 1, 0, 2 * 3.14159265);
            cairo_restore(cr);
            Set(cr, c.belly.Alpha(0.55));
            cairo_fill(cr);
            Set(cr, pal::Ink);  // the eye, by the nose at the bottom
            cairo_arc(cr, cx - c.girth * 0.14, top + 14 + c.length * 0.86, 3.5, 0, 2 * 3.14159265);
            cairo_fill(cr);
        });
    }
    // The lamplighter's house (Fon_2): the shade that falls over the room when its lamp flickers out
    // (drawn black at full strength by LightFlashing; the picture gives only its soft shape).
    make("FonAnim_Workshop_Shade", 320, 320, [](cairo_t* cr, double w, double h, Rng&) {
        Glow(cr, w / 2, h / 2, w / 2, pal::Ink.Alpha(0.8));
        Glow(cr, w / 2, h / 2, w / 4, pal::Ink.Alpha(0.5));
    });
    make("FonAnim_Ferry_Mist", 720, 200, [](cairo_t* cr, double w, double h, Rng& rng) {
        for (int i = 0; i < 16; ++i) {
            double x = rng.Range(0.2, 0.8) * w, y = rng.Range(0.4, 0.6) * h;
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_scale(cr, 3.2, 1);
            Glow(cr, 0, 0, h * rng.Range(0.16, 0.3), pal::Fog.Alpha(0.32));
            cairo_restore(cr);
        }
    });

    // Animation 2, the cape in the storm (Fon_10): storm clouds driven across the sky behind the
    // lighthouse, and lightning that lights the whole sky behind the cliff for a moment.
    for (int i = 1; i <= 3; ++i)
        make("FonAnim_Cape_Cloud_" + std::to_string(i), 900, 300,
             [](cairo_t* cr, double w, double h, Rng& rng) { StormCloud(cr, rng, w, h); });
    // As wide for its height as the sky it lights (the top three quarters of the screen), and fading
    // out toward the bottom, so no edge shows over the sea.
    make("FonAnim_Cape_Flash", 474, 200, [](cairo_t* cr, double w, double h, Rng&) {
        cairo_pattern_t* p = cairo_pattern_create_radial(w * 0.3, h * 0.25, 0, w * 0.3, h * 0.25, w * 0.8);
        cairo_pattern_add_color_stop_rgba(p, 0, 0.86, 0.9, 1, 0.95);
        cairo_pattern_add_color_stop_rgba(p, 0.5, 0.6, 0.68, 0.82, 0.55);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.3, 0.38, 0.5, 0.2);
        cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 0, h);
        cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 1);
        cairo_pattern_add_color_stop_rgba(fade, 0.6, 0, 0, 0, 0.8);
        cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0);
        cairo_set_source(cr, p);
        cairo_mask(cr, fade);
        cairo_pattern_destroy(fade);
        cairo_pattern_destroy(p);
    });
}

void SaveIndicator(const MakePicture& make) {
    // A quill writing a line on a slip of parchment: the slip and the line stay, the quill moves
    // and the line is revealed under it.
    make("UI_SaveSheet", 128, 96, [](cairo_t* cr, double w, double h, Rng& rng) {
        RoundRect(cr, 6, 10, w - 12, h - 20, 6);
        Set(cr, pal::Parchment);
        cairo_fill_preserve(cr);
        Set(cr, pal::Ink.Alpha(0.8));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        Set(cr, pal::Rust.Alpha(0.12));
        cairo_set_line_width(cr, 1);
        for (int i = 0; i < 12; ++i) {
            double x = rng.Range(12, w - 30), y = rng.Range(16, h - 16);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + rng.Range(6, 18), y + rng.Range(-2, 2));
        }
        cairo_stroke(cr);
    });
    make("UI_SaveInk", 88, 24, [](cairo_t* cr, double w, double h, Rng&) {
        Set(cr, pal::Ink);
        cairo_set_line_width(cr, 3.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, 3, h / 2);
        for (double x = 3; x < w - 3; x += 2) cairo_line_to(cr, x, h / 2 + std::sin(x * 0.45) * 5 * std::sin(x * 0.07 + 1));
        cairo_stroke(cr);
    });
    make("UI_SaveQuill", 96, 96, [](cairo_t* cr, double w, double h, Rng&) {
        // Drawn leaning right with its nib at the bottom-left corner, where the game turns it.
        cairo_translate(cr, 8, h - 8);
        cairo_rotate(cr, -kPi / 4);
        cairo_move_to(cr, 0, 0);  // the vane
        cairo_curve_to(cr, 22, -14, 70, -20, 112, -4);
        cairo_curve_to(cr, 74, 10, 30, 12, 0, 0);
        Set(cr, pal::Bone);
        cairo_fill_preserve(cr);
        Set(cr, pal::Ink);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cairo_move_to(cr, 0, 0);  // the shaft
        cairo_line_to(cr, 104, -3);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cairo_move_to(cr, -2, 0);  // the nib
        cairo_line_to(cr, 14, -4);
        cairo_line_to(cr, 14, 4);
        cairo_close_path(cr);
        Set(cr, pal::Ember);
        cairo_fill(cr);
    });
}

}  // namespace art
