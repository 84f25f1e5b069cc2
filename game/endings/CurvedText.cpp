/*
 * Draws a laid-out text glyph by glyph along a circle. Refresh turns the public settings into the
 * cached radius and circumference and sets the box's width; Draw then takes the flat layout and
 * places each glyph with Bend and TurnDegrees, which read only the cached values.
 */
#include "game/endings/CurvedText.h"

#include <cmath>
#include <numbers>

#include "engine/Scene.h"

namespace qm {

namespace {
constexpr float kMinimum = 0.001f;

// The byte length of the UTF-8 sequence that starts with `lead`.
std::size_t SequenceLength(unsigned char lead) { return lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4; }
}  // namespace

void CurvedText::Refresh() {
    if (radius <= 0) radius = kMinimum;
    if (scaleFactor <= 0) scaleFactor = kMinimum;
    if (radius != _radius || scaleFactor != _scaleFactor) {
        _radius = radius;
        _scaleFactor = scaleFactor;
        _circumference = 2 * std::numbers::pi_v<float> * radius * scaleFactor;
    }
    node().sizeDelta.x = _circumference * wrapAngle / 360;
}

void CurvedText::Update() { Refresh(); }

float CurvedText::TurnDegrees(float x) const { return _circumference > 0 ? x / _circumference * 360 : 0; }

// A point on the baseline a quarter of the circumference to the right turns by 90 degrees and ends
// at (r, r): r to the right and r down, level with the circle's centre.
Vec2 CurvedText::Bend(Vec2 flat) const {
    const float r = _radius * _scaleFactor;
    // In the design's y-up terms: the up vector turned by -(x / C) x 360 degrees, times (y + R),
    // less R upward. Here y points down, so y-up's y is -flat.y.
    const float turn = -TurnDegrees(flat.x) * std::numbers::pi_v<float> / 180;
    const float up = -flat.y + r;
    const Vec2 bentUp{-std::sin(turn) * up, std::cos(turn) * up - r};
    return {bentUp.x, -bentUp.y};
}

void CurvedText::Draw(Renderer& r, const Mat2D& m, float alpha) {
    if (text.empty()) return;
    // The circumference is -1 until the first Refresh. This must come before Layout, since Refresh
    // sets the width of the box.
    if (_circumference < 0) Refresh();
    TextMeasure* measure = scene().textMeasure;
    if (!measure) return;
    const auto& lay = Layout();
    RectF box = node().LocalRect();
    for (const auto& run : lay.runs) {
        Color c = run.color;
        c.a *= alpha;
        float x = box.x + run.origin.x;
        const float baseline = box.y + run.origin.y;
        std::string_view rest = run.text;
        while (!rest.empty()) {
            // A sequence cut off at the end is limited to the bytes left, and a stray continuation
            // byte counts as one, so the loop moves on with every pass.
            std::size_t n = std::min(SequenceLength(static_cast<unsigned char>(rest[0])), rest.size());
            std::string_view glyph = rest.substr(0, n);
            rest.remove_prefix(n);
            const float w = measure->Width(font, run.size, glyph);
            const float middle = x + w / 2;
            x += w;
            if (glyph == " ") continue;
            Mat2D at = m * Mat2D::Translate(Bend({middle, baseline})) * Mat2D::Rotate(-TurnDegrees(middle));
            r.DrawText({font, run.size, glyph, {-w / 2, 0}, c}, at);
        }
    }
}

}  // namespace qm
