/*
 * Adds up what passing draw calls cost and hands them on to `_inner`, if there is one. Figures
 * gather in `_frame` from BeginFrame on and are copied to `_last` by EndFrame, so readers see a
 * finished frame and not a half-counted one. The draw methods turn a call into rectangles for
 * Count, which relates their area to `_canvas` or the current `_clip`. Fully transparent calls are
 * not counted but are still forwarded, so that counting does not alter what the inner renderer
 * receives.
 */
#include "engine/DrawStats.h"

#include <algorithm>
#include <cmath>

#include "engine/OpaqueArea.h"

namespace qm {

void DrawStatsRenderer::BeginFrame(Color clear) {
    _frame = {};
    if (_inner) _inner->BeginFrame(clear);
}

void DrawStatsRenderer::EndFrame() {
    _last = _frame;
    if (_inner) _inner->EndFrame();
}

bool DrawStatsRenderer::BeginTarget(std::uint64_t key, Color clear) {
    // Nothing is counted unless the inner renderer takes the target on, so without one the answer
    // is false.
    if (!_inner || !_inner->BeginTarget(key, clear)) return false;
    ++_frame.composed;
    ++_frame.drawCalls;  // the clear
    return true;
}

void DrawStatsRenderer::EndTarget() {
    if (_inner) _inner->EndTarget();
}

// Not counted as composed, since the target is continued and not made anew.
bool DrawStatsRenderer::ResumeTarget(std::uint64_t key) { return _inner && _inner->ResumeTarget(key); }

// Drawing is counted as far as it lies inside the clip: a part drawn anew costs its own pixels.
void DrawStatsRenderer::SetClip(const RectF& rect) {
    _clip = rect;
    if (_inner) _inner->SetClip(rect);
}

void DrawStatsRenderer::ClearClip() {
    // The negative width is the mark for no clip that Count tests. A clip of width 0 is still a
    // clip, and quads then cover nothing.
    _clip = {0, 0, -1, -1};
    if (_inner) _inner->ClearClip();
}

void DrawStatsRenderer::DrawTarget(std::uint64_t key, Color tint, std::uint64_t version) {
    if (tint.a > 0) Count({0, 0, _canvas.x, _canvas.y}, Mat2D::Identity(), tint.a < 1);
    if (_inner) _inner->DrawTarget(key, tint, version);
}

// The quad's area on the canvas: the transformed rectangle's, scaled by how much of its bounding
// box lies on the canvas (exact for the axis-aligned quads nearly everything is).
void DrawStatsRenderer::Count(const RectF& r, const Mat2D& m, bool blends) {
    // Counted before the area is looked at, so a quad off the canvas still adds a call and a quad.
    ++_frame.drawCalls;
    ++_frame.quads;
    const double screen = static_cast<double>(_canvas.x) * _canvas.y;
    if (screen <= 0) return;
    const Vec2 p[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x, r.y + r.h}), m.Apply({r.x + r.w, r.y + r.h})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
    const double box = static_cast<double>(x1 - x0) * (y1 - y0);
    // A quad without area would otherwise lead to a division by zero below.
    if (box <= 0) return;
    const RectF shown = _clip.w >= 0 ? _clip : RectF{0, 0, _canvas.x, _canvas.y};
    const double onCanvas = std::max(0.f, std::min(x1, shown.x + shown.w) - std::max(x0, shown.x)) *
                            std::max(0.f, std::min(y1, shown.y + shown.h) - std::max(y0, shown.y));
    // The determinant is the factor by which the matrix scales areas. On a 1920 by 1080 canvas, an
    // unscaled quad of 960 by 540 adds 0.25 screens; with half of it past the left edge, onCanvas
    // / box is 0.5 and it adds 0.125.
    const double area =
        std::fabs(static_cast<double>(m.a) * m.d - static_cast<double>(m.b) * m.c) * std::fabs(r.w * r.h) * (onCanvas / box);
    _frame.coveredScreens += area / screen;
    if (blends) _frame.blendedScreens += area / screen;
}

// A picture with opaque or clear parts is drawn in parts (engine/OpaqueArea.h).
void DrawStatsRenderer::DrawSprite(const Sprite* sprite, const RectF& rect, const Mat2D& m, Color tint, const RectF& source) {
    RectF drawn, part;
    if (tint.a > 0 && SplitIntoParts(sprite, rect, source, tint, _pieces)) {
        // Parts count as separate quads, each blended or not on its own, so an opaque middle does
        // not add to the blended area. The inner renderer still gets the sprite as one call.
        for (const SpritePiece& p : _pieces)
            if (VisiblePart(sprite, p.rect, p.source, drawn, part)) Count(drawn, m, p.blends);
    } else if (tint.a > 0 && VisiblePart(sprite, rect, source, drawn, part)) {
        Count(drawn, m, DrawBlends(sprite, tint));
    }
    if (_inner) _inner->DrawSprite(sprite, rect, m, tint, source);
}

void DrawStatsRenderer::DrawText(const TextRun& run, const Mat2D& m) {
    if (!run.text.empty() && run.color.a > 0) {
        const float width = _measure ? _measure->Width(run.font, run.size, run.text) : 0;
        // A rough line box, from one size above the baseline to a quarter below: size 40 on a
        // baseline at 100 spans 60 to 110.
        Count({run.origin.x, run.origin.y - run.size, width, run.size * 1.25f}, m, true);
    }
    if (_inner) _inner->DrawText(run, m);
}

void DrawStatsRenderer::DrawOutline(const RectF& r, const Mat2D& m, Color color, float w) {
    // Four strips, the top and bottom ones taking the corners so that none is counted twice. A 100
    // by 50 rectangle with width 2 gives 2 * 208 + 2 * 100 = 616 pixels.
    if (color.a > 0)
        for (const RectF& side : {RectF{r.x - w, r.y - w, r.w + 2 * w, w}, RectF{r.x - w, r.y + r.h, r.w + 2 * w, w},
                                  RectF{r.x - w, r.y, w, r.h}, RectF{r.x + r.w, r.y, w, r.h}})
            Count(side, m, color.a < 1);
    if (_inner) _inner->DrawOutline(r, m, color, w);
}

// A video's frames may carry transparency, so they are drawn blended.
void DrawStatsRenderer::DrawStreaming(const StreamingPicture& picture, const RectF& rect, const Mat2D& m, Color tint) {
    if (tint.a > 0) Count(rect, m, true);
    if (_inner) _inner->DrawStreaming(picture, rect, m, tint);
}

}  // namespace qm
