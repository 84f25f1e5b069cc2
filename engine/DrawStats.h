// What a frame draws, counted on the way to the real renderer: draw calls, quads, and the area
// they cover in screens (1 = the whole canvas once), with the part of it that blends. The figures
// say how much a screen costs a GPU (or the software renderer) whatever the machine: a screen that
// covers 1.7 screens of blended area draws each pixel almost twice.
#pragma once

#include <vector>

#include "engine/OpaqueArea.h"
#include "engine/Render.h"

namespace qm {

struct DrawFigures {
    long long drawCalls = 0;
    long long quads = 0;
    double coveredScreens = 0;
    double blendedScreens = 0;
    // Offscreen pictures composed anew this frame; their drawing is counted in the figures above.
    long long composed = 0;
};

class DrawStatsRenderer : public Renderer {
public:
    // `inner` draws (nullptr: only counted); `measure` sizes the text runs (nullptr: texts count
    // as drawn but cover nothing).
    DrawStatsRenderer(Renderer* inner, TextMeasure* measure) : _inner(inner), _measure(measure) {}
    void SetInner(Renderer* inner) { _inner = inner; }
    // The canvas the frame is drawn on; areas are clipped to it.
    void SetCanvas(Vec2 size) { _canvas = size; }
    // The last finished frame's figures.
    const DrawFigures& lastFrame() const { return _last; }

    void BeginFrame(Color clear) override;
    void DrawSprite(const Sprite* sprite, const RectF& rect, const Mat2D& m, Color tint, const RectF& source = WholePicture) override;
    void DrawText(const TextRun& run, const Mat2D& m) override;
    void DrawOutline(const RectF& rect, const Mat2D& m, Color color, float width) override;
    void DrawStreaming(const StreamingPicture& picture, const RectF& rect, const Mat2D& m, Color tint) override;
    void EndFrame() override;
    // A composition's drawing counts on the frames it is drawn; the picture itself is one quad over
    // the canvas, blended or copied.
    bool BeginTarget(std::uint64_t key, Color clear) override;
    void EndTarget() override;
    bool RedrawsInPlaces() const override { return _inner && _inner->RedrawsInPlaces(); }
    bool ResumeTarget(std::uint64_t key) override;
    void SetClip(const RectF& rect) override;
    void ClearClip() override;
    bool HasTarget(std::uint64_t key) const override { return _inner && _inner->HasTarget(key); }
    void DrawTarget(std::uint64_t key, Color tint, std::uint64_t version) override;

private:
    void Count(const RectF& rect, const Mat2D& m, bool blends);

    Renderer* _inner;
    TextMeasure* _measure;
    std::vector<SpritePiece> _pieces;  // kept for the next picture drawn in parts
    Vec2 _canvas{1920, 1080};
    RectF _clip{0, 0, -1, -1};  // what SetClip limits drawing to; negative: nothing
    DrawFigures _frame, _last;
};

}  // namespace qm
