// Drawing helpers shared by every picture of the demo pack: a seeded random source, the palette
// and the few shapes the whole art direction is built from (gradient skies, silhouette ridges,
// soft fog, glows, ink strokes).
//
// Everything here is deterministic: a picture's randomness is seeded from its own name, so
// redrawing one picture never changes another, and two runs give the same bytes.
#pragma once

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace art {

constexpr double kPi = 3.14159265358979323846;

// xorshift64*: small, fast and the same on every machine, unlike std::default_random_engine.
class Rng {
public:
    explicit Rng(std::string_view seed) {
        std::uint64_t h = 1469598103934665603ull;  // FNV-1a
        for (unsigned char c : seed) h = (h ^ c) * 1099511628211ull;
        _s = h ? h : 0x9E3779B97F4A7C15ull;
    }
    double Next() {  // [0, 1)
        _s ^= _s >> 12;
        _s ^= _s << 25;
        _s ^= _s >> 27;
        return static_cast<double>((_s * 2685821657736338717ull) >> 11) / 9007199254740992.0;
    }
    double Range(double a, double b) { return a + (b - a) * Next(); }
    int Int(int a, int b) { return a + static_cast<int>(Next() * (b - a + 1)); }  // [a, b]

private:
    std::uint64_t _s;
};

struct Color {
    double r, g, b, a = 1;
    Color Alpha(double na) const { return {r, g, b, na}; }
    Color Mix(const Color& o, double t) const { return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t}; }
};
inline Color Hex(std::uint32_t v, double a = 1) {
    return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0, a};
}

// The palette: night inks and sea teals for the world, parchment for anything the player
// handles, ember orange for every light that matters.
namespace pal {
inline const Color Ink = Hex(0x141c26);
inline const Color Night = Hex(0x0c1522);
inline const Color Deep = Hex(0x182a3d);
inline const Color Dusk = Hex(0x2b4460);
inline const Color Sea = Hex(0x2d5a66);
inline const Color SeaLight = Hex(0x4f8791);
inline const Color Fog = Hex(0xd6e0e3);
inline const Color FogDim = Hex(0x8fa4ad);
inline const Color Parchment = Hex(0xeadfc4);
inline const Color ParchmentDark = Hex(0xcdb98f);
inline const Color Ember = Hex(0xf28c28);
inline const Color EmberHot = Hex(0xffd27a);
inline const Color EmberDeep = Hex(0xb8441a);
inline const Color Rust = Hex(0x7a3b22);
inline const Color Bone = Hex(0xf4efe2);
inline const Color Moss = Hex(0x3f5a3a);
inline const Color Stone = Hex(0x6c7378);
inline const Color Copper = Hex(0xb87333);
}  // namespace pal

inline void Set(cairo_t* cr, const Color& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

class Picture {
public:
    Picture(int w, int h) : W(w), H(h) {
        _s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cr = cairo_create(_s);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    }
    ~Picture() {
        cairo_destroy(cr);
        cairo_surface_destroy(_s);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    bool Save(const std::string& file) {
        cairo_surface_flush(_s);
        return cairo_surface_write_to_png(_s, file.c_str()) == CAIRO_STATUS_SUCCESS;
    }
    cairo_surface_t* Surface() { return _s; }

    const int W, H;
    cairo_t* cr;

private:
    cairo_surface_t* _s;
};

inline void VerticalGradient(cairo_t* cr, double x, double y, double w, double h, const std::vector<std::pair<double, Color>>& stops) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    for (auto& [o, c] : stops) cairo_pattern_add_color_stop_rgba(p, o, c.r, c.g, c.b, c.a);
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A soft round light: full colour at the centre fading to nothing at radius r.
inline void Glow(cairo_t* cr, double x, double y, double r, const Color& c, double strength = 1) {
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, c.a * strength);
    cairo_pattern_add_color_stop_rgba(p, 0.35, c.r, c.g, c.b, c.a * strength * 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A band of fog: many overlapping soft puffs. The band is open at both ends so layers tile.
inline void FogBand(cairo_t* cr, Rng& rng, double w, double y, double thickness, const Color& c, int puffs = 26) {
    for (int i = 0; i < puffs; ++i) {
        double x = rng.Range(-0.1, 1.1) * w;
        double yy = y + rng.Range(-0.5, 0.5) * thickness;
        double rx = rng.Range(0.08, 0.2) * w, ry = thickness * rng.Range(0.35, 0.7);
        cairo_save(cr);
        cairo_translate(cr, x, yy);
        cairo_scale(cr, rx / ry, 1);
        Glow(cr, 0, 0, ry, c, rng.Range(0.5, 0.9));
        cairo_restore(cr);
    }
}

// A silhouette ridge from left to right, filled down to `bottom`.
inline void Ridge(cairo_t* cr, Rng& rng, double w, double baseY, double amp, int steps, const Color& c, double bottom) {
    cairo_move_to(cr, -10, bottom);
    double y = baseY;
    for (int i = 0; i <= steps; ++i) {
        double x = w * i / steps;
        y = baseY + amp * (std::sin(i * 0.9 + rng.Range(0, 0.6)) * 0.5 + rng.Range(-0.5, 0.5));
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, w + 10, y);
    cairo_line_to(cr, w + 10, bottom);
    cairo_close_path(cr);
    Set(cr, c);
    cairo_fill(cr);
}

inline void Stars(cairo_t* cr, Rng& rng, double w, double h, int count, double alpha = 1) {
    for (int i = 0; i < count; ++i) {
        double x = rng.Next() * w, y = rng.Next() * h, r = rng.Range(0.6, 2.2);
        Set(cr, pal::Bone.Alpha(alpha * rng.Range(0.35, 1)));
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        cairo_fill(cr);
        if (r > 1.9) Glow(cr, x, y, r * 6, pal::Bone.Alpha(0.25 * alpha));
    }
}

inline void Rain(cairo_t* cr, Rng& rng, double w, double h, int count, double slant, const Color& c) {
    cairo_set_line_width(cr, 1.6);
    Set(cr, c);
    for (int i = 0; i < count; ++i) {
        double x = rng.Range(-0.1, 1.1) * w, y = rng.Next() * h, len = rng.Range(18, 46);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + slant * len, y + len);
    }
    cairo_stroke(cr);
}

inline void Reeds(cairo_t* cr, Rng& rng, double x0, double x1, double baseY, double height, const Color& c, int count) {
    Set(cr, c);
    for (int i = 0; i < count; ++i) {
        double x = rng.Range(x0, x1), hgt = height * rng.Range(0.5, 1), bend = rng.Range(-0.25, 0.35) * hgt;
        cairo_set_line_width(cr, rng.Range(2, 4.5));
        cairo_move_to(cr, x, baseY);
        cairo_curve_to(cr, x, baseY - hgt * 0.5, x + bend * 0.3, baseY - hgt * 0.8, x + bend, baseY - hgt);
        cairo_stroke(cr);
        if (rng.Next() < 0.35) {  // a seed head
            cairo_save(cr);
            cairo_translate(cr, x + bend * 0.85, baseY - hgt * 0.9);
            cairo_rotate(cr, std::atan2(bend, hgt));
            cairo_scale(cr, 1, 3.2);
            cairo_arc(cr, 0, 0, 4, 0, 2 * kPi);
            cairo_restore(cr);
            cairo_fill(cr);
        }
    }
}

// A line drawn the way an engraver would: slightly uneven, never ruler-straight.
inline void InkLine(cairo_t* cr, Rng& rng, double x0, double y0, double x1, double y1, double wobble) {
    double mx = (x0 + x1) / 2 + rng.Range(-wobble, wobble), my = (y0 + y1) / 2 + rng.Range(-wobble, wobble);
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, mx, my, mx, my, x1, y1);
}

inline void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

// Text in one of the pack's fonts, centred on (x, y).
inline void CenteredText(cairo_t* cr, const std::string& text, const char* family, double size, double x, double y, const Color& c,
                         bool bold = false) {
    cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_move_to(cr, x - e.width / 2 - e.x_bearing, y - e.height / 2 - e.y_bearing);
    Set(cr, c);
    cairo_show_text(cr, text.c_str());
}

}  // namespace art
