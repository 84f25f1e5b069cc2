#include "engine/DamagedArea.h"

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

// Tiles of the grid the changed places are marked on: small enough that a drifting ember redraws
// little around it, large enough that a screenful of them stays a few dozen rectangles.
constexpr float kTile = 64;
// Added around each changed box: edges at a fraction of a pixel, and filtering when scaled.
constexpr float kMargin = 2;

RectF Bounds(const RectF& r, const Mat2D& m) {
    const Vec2 p[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x, r.y + r.h}), m.Apply({r.x + r.w, r.y + r.h})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool SpriteBounds(const Sprite* sprite, const RectF& rect, const RectF& source, const Mat2D& m, Color tint, RectF& box) {
    RectF drawn, part;
    box = tint.a > 0 && VisiblePart(sprite, rect, source, drawn, part) ? Bounds(drawn, m) : RectF{};
    return true;
}

// The text's picture starts at its origin's left, its ascent above the baseline: a box of one
// and a half times the size for each byte of it (no glyph is that wide), and twice the size above
// the baseline and once below, holds it whatever the font.
bool TextBounds(Vec2 origin, float size, std::size_t bytes, const Mat2D& m, Color color, RectF& box) {
    const RectF local{origin.x - size, origin.y - 2 * size, (static_cast<float>(bytes) + 1) * 1.5f * size + size, 3 * size};
    box = color.a > 0 && bytes > 0 ? Bounds(local, m) : RectF{};
    return true;
}

bool Overlap(const RectF& a, const RectF& b) {
    return a.w > 0 && a.h > 0 && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Passes on the calls that reach into `rect`; a composed picture covers the canvas and always does.
class InsideRect : public Renderer {
public:
    InsideRect(Renderer& to, const RectF& rect) : _to(&to), _rect(rect) {}
    void BeginFrame(Color) override {}
    void EndFrame() override {}
    void DrawSprite(const Sprite* sprite, const RectF& rect, const Mat2D& m, Color tint, const RectF& source) override {
        if (RectF box; SpriteBounds(sprite, rect, source, m, tint, box) && Overlap(box, _rect))
            _to->DrawSprite(sprite, rect, m, tint, source);
    }
    void DrawText(const TextRun& run, const Mat2D& m) override {
        if (RectF box; TextBounds(run.origin, run.size, run.text.size(), m, run.color, box) && Overlap(box, _rect)) _to->DrawText(run, m);
    }
    void DrawOutline(const RectF& rect, const Mat2D& m, Color color, float width) override {
        if (Overlap(Bounds({rect.x - width, rect.y - width, rect.w + 2 * width, rect.h + 2 * width}, m), _rect))
            _to->DrawOutline(rect, m, color, width);
    }
    void DrawStreaming(const StreamingPicture& picture, const RectF& rect, const Mat2D& m, Color tint) override {
        if (Overlap(Bounds(rect, m), _rect)) _to->DrawStreaming(picture, rect, m, tint);
    }
    void DrawTarget(std::uint64_t key, Color tint, std::uint64_t version) override { _to->DrawTarget(key, tint, version); }

private:
    Renderer* _to;
    RectF _rect;
};

}  // namespace

bool CallBounds(const DrawList::Call& c, RectF& box) {
    switch (c.kind) {
        case DrawList::Call::Sprite:
            return SpriteBounds(c.sprite, c.rect, c.source, c.m, c.color, box);
        case DrawList::Call::Text:
            return TextBounds(c.origin, c.size, c.text.size(), c.m, c.color, box);
        case DrawList::Call::Outline:
            box = Bounds({c.rect.x - c.size, c.rect.y - c.size, c.rect.w + 2 * c.size, c.rect.h + 2 * c.size}, c.m);
            return true;
        case DrawList::Call::Streaming:
            box = Bounds(c.rect, c.m);
            return true;
        case DrawList::Call::Target:
            return false;
    }
    return false;
}

std::vector<RectF> DamagedArea(const DrawList& before, const DrawList& after, Vec2 size) {
    const auto& a = before.calls();
    const auto& b = after.calls();
    std::size_t head = 0;
    while (head < a.size() && head < b.size() && a[head] == b[head]) ++head;
    std::size_t tail = 0;
    while (tail < a.size() - head && tail < b.size() - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail]) ++tail;

    const int cols = std::max(1, static_cast<int>(std::ceil(size.x / kTile)));
    const int rows = std::max(1, static_cast<int>(std::ceil(size.y / kTile)));
    std::vector<char> marked(static_cast<std::size_t>(cols) * rows);
    bool all = false;
    auto mark = [&](const DrawList::Call& c) {
        RectF box;
        if (!CallBounds(c, box)) {
            all = true;
            return;
        }
        if (box.w <= 0 || box.h <= 0) return;
        const float x0 = std::max(0.f, box.x - kMargin), y0 = std::max(0.f, box.y - kMargin);
        const float x1 = std::min(size.x, box.x + box.w + kMargin), y1 = std::min(size.y, box.y + box.h + kMargin);
        if (x1 <= x0 || y1 <= y0) return;
        const int c0 = static_cast<int>(x0 / kTile), c1 = std::min(cols, static_cast<int>(std::ceil(x1 / kTile)));
        const int r0 = static_cast<int>(y0 / kTile), r1 = std::min(rows, static_cast<int>(std::ceil(y1 / kTile)));
        for (int r = r0; r < r1; ++r) std::fill_n(marked.begin() + r * cols + c0, std::max(0, c1 - c0), 1);
    };
    for (std::size_t i = head; i < a.size() - tail && !all; ++i) mark(a[i]);
    for (std::size_t i = head; i < b.size() - tail && !all; ++i) mark(b[i]);
    if (all) return {{0, 0, size.x, size.y}};

    // Each row's runs of marked tiles; a run that continues one of the row above, edge to edge,
    // makes that rectangle taller.
    std::vector<RectF> out;
    std::vector<std::size_t> open, next;  // rectangles ending at the row's top
    for (int r = 0; r < rows; ++r) {
        next.clear();
        for (int c = 0; c < cols;) {
            if (!marked[static_cast<std::size_t>(r) * cols + c]) {
                ++c;
                continue;
            }
            int end = c;
            while (end < cols && marked[static_cast<std::size_t>(r) * cols + end]) ++end;
            const float x = c * kTile, w = std::min(size.x, end * kTile) - x;
            const float y = r * kTile, h = std::min(size.y, (r + 1) * kTile) - y;
            auto above = std::find_if(open.begin(), open.end(), [&](std::size_t i) { return out[i].x == x && out[i].w == w; });
            if (above != open.end()) {
                out[*above].h = y + h - out[*above].y;
                next.push_back(*above);
            } else {
                out.push_back({x, y, w, h});
                next.push_back(out.size() - 1);
            }
            c = end;
        }
        std::swap(open, next);
    }
    return out;
}

float AreaShare(const std::vector<RectF>& rects, Vec2 size) {
    double area = 0;
    for (const RectF& r : rects) area += static_cast<double>(r.w) * r.h;
    const double canvas = static_cast<double>(size.x) * size.y;
    return canvas > 0 ? static_cast<float>(area / canvas) : 1.f;
}

float CoveredShare(const DrawList& list, Vec2 size) {
    double area = 0;
    for (const DrawList::Call& c : list.calls()) {
        RectF box;
        if (c.kind == DrawList::Call::Text) continue;
        if (!CallBounds(c, box)) box = {0, 0, size.x, size.y};
        const float w = std::min(size.x, box.x + box.w) - std::max(0.f, box.x);
        const float h = std::min(size.y, box.y + box.h) - std::max(0.f, box.y);
        if (w > 0 && h > 0) area += static_cast<double>(w) * h;
    }
    const double canvas = static_cast<double>(size.x) * size.y;
    return canvas > 0 ? static_cast<float>(area / canvas) : 0.f;
}

void RedrawInside(const DrawList& list, Renderer& to, const RectF& rect, Color clear, bool opaque) {
    // A pixel past the rectangle on each side: a clip scaled to the output's pixels may round its
    // edges inwards, and the neighbouring rectangle is drawn alike.
    const RectF clip{rect.x - 1, rect.y - 1, rect.w + 2, rect.h + 2};
    to.SetClip(clip);
    if (!opaque) to.DrawSprite(nullptr, clip, Mat2D::Identity(), Color{clear.r, clear.g, clear.b, 1});
    InsideRect inside(to, clip);
    list.Replay(inside);
    to.ClearClip();
}

}  // namespace qm
