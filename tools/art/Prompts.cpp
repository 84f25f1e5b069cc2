// The button prompts: small pictures of the key or pad button that does what a control does,
// drawn beside the control. One set per input family, named as the game looks them up:
//
//     Prompt_Key_<key>                  keyboard keys ("Enter", "Escape", "E", "Up", ...)
//     Prompt_Xbox_<button>              Xbox-style pads
//     Prompt_PlayStation_<button>       PlayStation pads
//     Prompt_Gamepad_<button>           any other pad
//
// where <button> names the position ("South", "East", "West", "North", "LeftShoulder",
// "RightShoulder", "LeftTrigger", "RightTrigger", "Start", "Select", "Dpad").
//
// The keys are parchment caps with ink lettering, as everything the player handles is. The pad
// buttons are dark discs with a light rim, their marks in palette tints that recall the real
// pads' colours (a sea-green A, an ember B, ...), so a player knows them at a glance without the
// art leaving the palette. The generic pad cannot name its buttons (a pad of unknown make may
// print A where an Xbox pad has B), so its face buttons are a diamond of four with the meant
// one lit: the position is what every pad agrees on.
#include "Prompts.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "Paint.h"

namespace art {

namespace {

constexpr int kH = 96;  // every prompt is this high; wide keys are wider

class PromptWriter {
public:
    explicit PromptWriter(std::string out) : _out(std::move(out)) {}
    void Make(const std::string& name, int w, const std::function<void(cairo_t*, double, double)>& draw) {
        Picture p(w, kH);
        draw(p.cr, w, kH);
        std::string file = _out + "/" + name + ".png";
        if (!p.Save(file)) {
            std::fprintf(stderr, "quillmark-art: cannot write %s\n", file.c_str());
            std::exit(1);
        }
        ++written;
    }
    int written = 0;

private:
    std::string _out;
};

// The soft ink shadow under every prompt, so it reads on the dark HUD and a bright scene alike.
void Shadow(cairo_t* cr, const std::function<void()>& path) {
    cairo_save(cr);
    cairo_translate(cr, 2, 4);
    path();
    Set(cr, pal::Night.Alpha(0.55));
    cairo_fill(cr);
    cairo_restore(cr);
}

// [SECTION] Keyboard keys
// A key cap seen slightly from above: the darker body, the lighter top face, an ink outline, the
// label on the top face and a small ember mark in the corner like the cards' corner dots.
void KeyCap(cairo_t* cr, double w, double h, const std::function<void(cairo_t*, double cx, double cy)>& label) {
    const double x = 6, y = 6, cw = w - 12, ch = h - 14, r = 14;
    Shadow(cr, [&] { RoundRect(cr, x, y, cw, ch + 4, r); });
    RoundRect(cr, x, y, cw, ch + 4, r);  // the body
    Set(cr, pal::ParchmentDark.Mix(pal::Rust, 0.25));
    cairo_fill_preserve(cr);
    Set(cr, pal::Ink);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    const double tx = x + 6, ty = y + 4, tw = cw - 12, th = ch - 10;
    cairo_pattern_t* p = cairo_pattern_create_linear(0, ty, 0, ty + th);
    cairo_pattern_add_color_stop_rgb(p, 0, pal::Bone.r, pal::Bone.g, pal::Bone.b);
    cairo_pattern_add_color_stop_rgb(p, 1, pal::Parchment.r, pal::Parchment.g, pal::Parchment.b);
    RoundRect(cr, tx, ty, tw, th, r - 4);  // the top face
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    Set(cr, pal::Ink.Alpha(0.35));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    Set(cr, pal::Ember);
    cairo_arc(cr, tx + tw - 9, ty + 9, 3.5, 0, 2 * kPi);
    cairo_fill(cr);
    label(cr, tx + tw / 2, ty + th / 2);
}

void KeyText(PromptWriter& out, const std::string& key, const std::string& text, int w, double size) {
    out.Make("Prompt_Key_" + key, w, [&](cairo_t* cr, double pw, double ph) {
        KeyCap(cr, pw, ph, [&](cairo_t* c, double cx, double cy) { CenteredText(c, text, "EB Garamond", size, cx, cy, pal::Ink, true); });
    });
}

// An arrow on a key cap, pointing at `angle` (0 = right, counter-clockwise in degrees).
void KeyArrow(PromptWriter& out, const std::string& key, double angle) {
    out.Make("Prompt_Key_" + key, kH, [&](cairo_t* cr, double w, double h) {
        KeyCap(cr, w, h, [&](cairo_t* c, double cx, double cy) {
            cairo_save(c);
            cairo_translate(c, cx, cy);
            cairo_rotate(c, -angle * kPi / 180);
            cairo_move_to(c, -16, 0);
            cairo_line_to(c, 12, 0);
            cairo_move_to(c, 2, -11);
            cairo_line_to(c, 15, 0);
            cairo_line_to(c, 2, 11);
            cairo_restore(c);
            Set(c, pal::Ink);
            cairo_set_line_width(c, 5);
            cairo_stroke(c);
        });
    });
}

void Keys(PromptWriter& out) {
    for (const char* letter : {"E", "M", "Q", "W", "A", "S", "D", "Z"}) KeyText(out, letter, letter, kH, 44);
    KeyText(out, "Escape", "Esc", 132, 40);
    // Space and Enter carry marks, not words, as most keyboards print them: the prompts read the
    // same in every language the pack has.
    out.Make("Prompt_Key_Space", 176, [](cairo_t* cr, double w, double h) {
        KeyCap(cr, w, h, [](cairo_t* c, double cx, double cy) {
            cairo_move_to(c, cx - 36, cy - 10);
            cairo_line_to(c, cx - 36, cy + 8);
            cairo_line_to(c, cx + 36, cy + 8);
            cairo_line_to(c, cx + 36, cy - 10);
            Set(c, pal::Ink);
            cairo_set_line_width(c, 5);
            cairo_stroke(c);
        });
    });
    out.Make("Prompt_Key_Enter", 132, [](cairo_t* cr, double w, double h) {
        KeyCap(cr, w, h, [](cairo_t* c, double cx, double cy) {
            cairo_move_to(c, cx + 22, cy - 18);
            cairo_line_to(c, cx + 22, cy + 6);
            cairo_line_to(c, cx - 20, cy + 6);
            cairo_move_to(c, cx - 8, cy - 6);
            cairo_line_to(c, cx - 21, cy + 6);
            cairo_line_to(c, cx - 8, cy + 18);
            Set(c, pal::Ink);
            cairo_set_line_width(c, 5);
            cairo_stroke(c);
        });
    });
    // Tab: an arrow to a bar.
    out.Make("Prompt_Key_Tab", 132, [](cairo_t* cr, double w, double h) {
        KeyCap(cr, w, h, [](cairo_t* c, double cx, double cy) {
            cairo_move_to(c, cx - 26, cy);
            cairo_line_to(c, cx + 14, cy);
            cairo_move_to(c, cx + 2, cy - 12);
            cairo_line_to(c, cx + 15, cy);
            cairo_line_to(c, cx + 2, cy + 12);
            cairo_move_to(c, cx + 24, cy - 16);
            cairo_line_to(c, cx + 24, cy + 16);
            Set(c, pal::Ink);
            cairo_set_line_width(c, 5);
            cairo_stroke(c);
        });
    });
    KeyArrow(out, "Right", 0);
    KeyArrow(out, "Up", 90);
    KeyArrow(out, "Left", 180);
    KeyArrow(out, "Down", 270);
}

// [SECTION] Pad buttons
// A round face button: a dark disc with a light rim and a faint top light, its mark drawn by
// `mark` around the centre.
void FaceDisc(cairo_t* cr, double w, double h, const std::function<void(cairo_t*, double cx, double cy)>& mark) {
    const double cx = w / 2, cy = h / 2 - 2, r = h / 2 - 8;
    Shadow(cr, [&] { cairo_arc(cr, cx, cy, r, 0, 2 * kPi); });
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.4, r * 0.1, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(p, 0, pal::Dusk.r, pal::Dusk.g, pal::Dusk.b);
    cairo_pattern_add_color_stop_rgb(p, 1, pal::Ink.r, pal::Ink.g, pal::Ink.b);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    Set(cr, pal::FogDim);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    mark(cr, cx, cy);
}

// A shoulder button (a wide rounded bar) or a trigger (taller, rounded on top), with its label.
void Bumper(cairo_t* cr, double w, double h, bool trigger, bool left, const std::string& label) {
    auto shape = [&] {
        if (trigger) {
            const double x = 10, y = 6, bw = w - 20, bh = h - 16;
            cairo_new_sub_path(cr);
            cairo_move_to(cr, x, y + bh);
            cairo_line_to(cr, x, y + bh * 0.45);
            cairo_curve_to(cr, x, y, x + bw, y, x + bw, y + bh * 0.45);
            cairo_line_to(cr, x + bw, y + bh);
            cairo_close_path(cr);
        } else {
            // Higher towards the pad's outer edge, as a shoulder button is seen from the front.
            const double x = 6, bw = w - 12, top = 22, bottom = h - 20, lift = 8;
            cairo_new_sub_path(cr);
            cairo_move_to(cr, x + 14, left ? top : top + lift);
            cairo_line_to(cr, x + bw - 14, left ? top + lift : top);
            cairo_curve_to(cr, x + bw + 2, left ? top + lift : top, x + bw + 2, bottom, x + bw - 14, bottom);
            cairo_line_to(cr, x + 14, bottom);
            cairo_curve_to(cr, x - 2, bottom, x - 2, left ? top : top + lift, x + 14, left ? top : top + lift);
            cairo_close_path(cr);
        }
    };
    Shadow(cr, shape);
    shape();
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 6, 0, h - 10);
    cairo_pattern_add_color_stop_rgb(p, 0, pal::Dusk.r, pal::Dusk.g, pal::Dusk.b);
    cairo_pattern_add_color_stop_rgb(p, 1, pal::Ink.r, pal::Ink.g, pal::Ink.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    Set(cr, pal::FogDim);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    CenteredText(cr, label, "DejaVu Sans", trigger ? 28 : 26, w / 2, trigger ? h * 0.58 : (22 + h - 20) / 2.0 + 2, pal::Bone, true);
}

// A small menu button (Start, Select): a capsule with a mark inside.
void Capsule(cairo_t* cr, double w, double h, const std::function<void(cairo_t*, double cx, double cy)>& mark) {
    const double x = 8, y = 22, cw = w - 16, ch = h - 44;
    Shadow(cr, [&] { RoundRect(cr, x, y, cw, ch, ch / 2); });
    RoundRect(cr, x, y, cw, ch, ch / 2);
    Set(cr, pal::Ink);
    cairo_fill_preserve(cr);
    Set(cr, pal::FogDim);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    mark(cr, w / 2, y + ch / 2);
}

void Bars(cairo_t* cr, double cx, double cy, double half, const Color& c) {
    for (double dy : {-8.0, 0.0, 8.0}) {
        cairo_move_to(cr, cx - half, cy + dy);
        cairo_line_to(cr, cx + half, cy + dy);
    }
    Set(cr, c);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
}

// The d-pad: a cross of four arms, the whole pad meant (it moves the focus).
void Dpad(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h / 2 - 2, arm = 13, len = 38;
    auto cross = [&] {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, cx - arm, cy - len);
        cairo_line_to(cr, cx + arm, cy - len);
        cairo_line_to(cr, cx + arm, cy - arm);
        cairo_line_to(cr, cx + len, cy - arm);
        cairo_line_to(cr, cx + len, cy + arm);
        cairo_line_to(cr, cx + arm, cy + arm);
        cairo_line_to(cr, cx + arm, cy + len);
        cairo_line_to(cr, cx - arm, cy + len);
        cairo_line_to(cr, cx - arm, cy + arm);
        cairo_line_to(cr, cx - len, cy + arm);
        cairo_line_to(cr, cx - len, cy - arm);
        cairo_line_to(cr, cx - arm, cy - arm);
        cairo_close_path(cr);
    };
    Shadow(cr, cross);
    cross();
    Set(cr, pal::Ink);
    cairo_fill_preserve(cr);
    Set(cr, pal::FogDim);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {  // a small arrow head on each arm
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, i * kPi / 2);
        cairo_move_to(cr, -6, -len + 16);
        cairo_line_to(cr, 0, -len + 9);
        cairo_line_to(cr, 6, -len + 16);
        cairo_close_path(cr);
        cairo_restore(cr);
    }
    Set(cr, pal::Bone);
    cairo_fill(cr);
}

// The marks' tints: the palette's nearest to each real pad's colours.
const Color kGreen = pal::SeaLight.Mix(pal::Bone, 0.35);
const Color kRed = pal::EmberDeep.Mix(pal::Ember, 0.55);
const Color kBlue = pal::Dusk.Mix(pal::Fog, 0.75);
const Color kYellow = pal::EmberHot;
const Color kPink = pal::Copper.Mix(pal::Bone, 0.35);

void Shared(PromptWriter& out, const std::string& family, const std::string& lb, const std::string& rb, const std::string& lt,
            const std::string& rt) {
    out.Make("Prompt_" + family + "_LeftShoulder", 128, [&](cairo_t* cr, double w, double h) { Bumper(cr, w, h, false, true, lb); });
    out.Make("Prompt_" + family + "_RightShoulder", 128, [&](cairo_t* cr, double w, double h) { Bumper(cr, w, h, false, false, rb); });
    out.Make("Prompt_" + family + "_LeftTrigger", kH, [&](cairo_t* cr, double w, double h) { Bumper(cr, w, h, true, true, lt); });
    out.Make("Prompt_" + family + "_RightTrigger", kH, [&](cairo_t* cr, double w, double h) { Bumper(cr, w, h, true, false, rt); });
    out.Make("Prompt_" + family + "_Dpad", kH, [](cairo_t* cr, double w, double h) { Dpad(cr, w, h); });
}

void Xbox(PromptWriter& out) {
    const struct {
        const char* button;
        const char* letter;
        Color tint;
    } face[] = {{"South", "A", kGreen}, {"East", "B", kRed}, {"West", "X", kBlue}, {"North", "Y", kYellow}};
    for (const auto& f : face)
        out.Make(std::string("Prompt_Xbox_") + f.button, kH, [&](cairo_t* cr, double w, double h) {
            FaceDisc(cr, w, h,
                     [&](cairo_t* c, double cx, double cy) { CenteredText(c, f.letter, "DejaVu Sans", 46, cx, cy, f.tint, true); });
        });
    Shared(out, "Xbox", "LB", "RB", "LT", "RT");
    // Menu (Start) shows three bars, View (Select) two overlapping windows.
    out.Make("Prompt_Xbox_Start", kH, [](cairo_t* cr, double w, double h) {
        FaceDisc(cr, w, h, [](cairo_t* c, double cx, double cy) { Bars(c, cx, cy, 16, pal::Bone); });
    });
    out.Make("Prompt_Xbox_Select", kH, [](cairo_t* cr, double w, double h) {
        FaceDisc(cr, w, h, [](cairo_t* c, double cx, double cy) {
            cairo_rectangle(c, cx - 16, cy - 13, 22, 17);
            cairo_rectangle(c, cx - 6, cy - 4, 22, 17);
            Set(c, pal::Bone);
            cairo_set_line_width(c, 3.5);
            cairo_stroke(c);
        });
    });
}

void PlayStation(PromptWriter& out) {
    auto face = [&](const char* button, const Color& tint, const std::function<void(cairo_t*, double, double)>& symbol) {
        out.Make(std::string("Prompt_PlayStation_") + button, kH, [&](cairo_t* cr, double w, double h) {
            FaceDisc(cr, w, h, [&](cairo_t* c, double cx, double cy) {
                symbol(c, cx, cy);
                Set(c, tint);
                cairo_set_line_width(c, 5.5);
                cairo_stroke(c);
            });
        });
    };
    face("South", kBlue, [](cairo_t* c, double cx, double cy) {  // cross
        cairo_move_to(c, cx - 15, cy - 15);
        cairo_line_to(c, cx + 15, cy + 15);
        cairo_move_to(c, cx + 15, cy - 15);
        cairo_line_to(c, cx - 15, cy + 15);
    });
    face("East", kRed, [](cairo_t* c, double cx, double cy) { cairo_arc(c, cx, cy, 17, 0, 2 * kPi); });           // circle
    face("West", kPink, [](cairo_t* c, double cx, double cy) { cairo_rectangle(c, cx - 15, cy - 15, 30, 30); });  // square
    face("North", kGreen, [](cairo_t* c, double cx, double cy) {                                                  // triangle
        cairo_move_to(c, cx, cy - 18);
        cairo_line_to(c, cx + 18, cy + 13);
        cairo_line_to(c, cx - 18, cy + 13);
        cairo_close_path(c);
    });
    Shared(out, "PlayStation", "L1", "R1", "L2", "R2");
    // Options (Start) and Share (Select): small capsules, with three bars and an arrow-up mark.
    out.Make("Prompt_PlayStation_Start", 128, [](cairo_t* cr, double w, double h) {
        Capsule(cr, w, h, [](cairo_t* c, double cx, double cy) { Bars(c, cx, cy, 14, pal::Bone); });
    });
    out.Make("Prompt_PlayStation_Select", 128, [](cairo_t* cr, double w, double h) {
        Capsule(cr, w, h, [](cairo_t* c, double cx, double cy) {
            cairo_move_to(c, cx, cy + 10);
            cairo_line_to(c, cx, cy - 10);
            cairo_move_to(c, cx - 8, cy - 3);
            cairo_line_to(c, cx, cy - 11);
            cairo_line_to(c, cx + 8, cy - 3);
            Set(c, pal::Bone);
            cairo_set_line_width(c, 3.5);
            cairo_stroke(c);
        });
    });
}

// The generic pad: four small buttons in a diamond, the meant one lit with ember.
void Generic(PromptWriter& out) {
    const struct {
        const char* button;
        double dx, dy;
    } face[] = {{"South", 0, 1}, {"East", 1, 0}, {"West", -1, 0}, {"North", 0, -1}};
    for (const auto& f : face)
        out.Make(std::string("Prompt_Gamepad_") + f.button, kH, [&](cairo_t* cr, double w, double h) {
            FaceDisc(cr, w, h, [&](cairo_t* c, double cx, double cy) {
                for (const auto& o : face) {
                    const double x = cx + o.dx * 20, y = cy + o.dy * 20;
                    cairo_arc(c, x, y, 9, 0, 2 * kPi);
                    if (&o == &f) {
                        Glow(c, x, y, 20, pal::Ember.Alpha(0.6));
                        cairo_arc(c, x, y, 9, 0, 2 * kPi);
                        Set(c, pal::EmberHot);
                        cairo_fill(c);
                    } else {
                        Set(c, pal::FogDim);
                        cairo_set_line_width(c, 2.5);
                        cairo_stroke(c);
                    }
                }
            });
        });
    Shared(out, "Gamepad", "L", "R", "L", "R");
    // Start: a play mark; Select: a small square, marks no make of pad owns.
    out.Make("Prompt_Gamepad_Start", 128, [](cairo_t* cr, double w, double h) {
        Capsule(cr, w, h, [](cairo_t* c, double cx, double cy) {
            cairo_move_to(c, cx - 7, cy - 10);
            cairo_line_to(c, cx + 10, cy);
            cairo_line_to(c, cx - 7, cy + 10);
            cairo_close_path(c);
            Set(c, pal::Bone);
            cairo_fill(c);
        });
    });
    out.Make("Prompt_Gamepad_Select", 128, [](cairo_t* cr, double w, double h) {
        Capsule(cr, w, h, [](cairo_t* c, double cx, double cy) {
            cairo_rectangle(c, cx - 8, cy - 8, 16, 16);
            Set(c, pal::Bone);
            cairo_fill(c);
        });
    });
}

}  // namespace

int DrawButtonPrompts(const std::string& outFolder) {
    PromptWriter out(outFolder);
    Keys(out);
    Xbox(out);
    PlayStation(out);
    Generic(out);
    return out.written;
}

}  // namespace art
