#include "engine/OpaqueArea.h"

#include <algorithm>
#include <cmath>

namespace qm {

// Row by row, each column's height is how many opaque pixels end at this row; the largest
// rectangle ending at a row is the largest under that skyline, found with a stack of rising
// columns (each pushed and popped once, so a row costs its width).
PixelRect LargestOpaqueRect(const std::vector<std::uint8_t>& alpha, int width, int height) {
    PixelRect best;
    if (width <= 0 || height <= 0 || alpha.size() < static_cast<std::size_t>(width) * height) return best;
    long long bestArea = 0;
    std::vector<int> heights(static_cast<std::size_t>(width) + 1, 0);  // a zero column ends each row
    std::vector<int> rising;
    rising.reserve(static_cast<std::size_t>(width) + 1);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = alpha.data() + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) heights[x] = row[x] == 255 ? heights[x] + 1 : 0;
        rising.clear();
        for (int x = 0; x <= width; ++x) {
            while (!rising.empty() && heights[rising.back()] >= heights[x]) {
                const int h = heights[rising.back()];
                rising.pop_back();
                const int left = rising.empty() ? 0 : rising.back() + 1;
                const long long area = static_cast<long long>(h) * (x - left);
                if (area > bestArea) {
                    bestArea = area;
                    best = {left, y - h + 1, x - left, h};
                }
            }
            rising.push_back(x);
        }
    }
    return best;
}

PixelRect OpaqueInsideWorthSplitting(const std::vector<std::uint8_t>& alpha, int width, int height) {
    // Below a quarter of the picture the rim is most of it; below 32 pixels a side the pieces
    // cost a renderer more in draw calls than the blend they spare.
    constexpr int kSmallestSide = 32;
    const long long whole = static_cast<long long>(width) * height;
    if (width < kSmallestSide || height < kSmallestSide || alpha.size() < static_cast<std::size_t>(whole)) return {};
    if (std::count(alpha.begin(), alpha.begin() + whole, std::uint8_t{255}) * 4 < whole) return {};
    const PixelRect r = LargestOpaqueRect(alpha, width, height);
    if (r.w < kSmallestSide || r.h < kSmallestSide || static_cast<long long>(r.w) * r.h * 4 < whole) return {};
    return r;
}

int SplitAtOpaqueInside(const Sprite* sprite, const RectF& rect, const RectF& source, Color tint, SpritePieces& out) {
    if (!sprite || sprite->opaqueInside.empty() || tint.a < 1 || sprite->width <= 0 || sprite->height <= 0) return 0;
    const float W = static_cast<float>(sprite->width), H = static_cast<float>(sprite->height);
    // The source in whole pixels of the picture; a source between pixels is drawn whole.
    const float sx = source.x * W, sy = source.y * H, sw = source.w * W, sh = source.h * H;
    auto whole = [](float v) { return std::fabs(v - std::round(v)) < 1e-3f; };
    if (!whole(sx) || !whole(sy) || !whole(sw) || !whole(sh) || sw < 1 || sh < 1) return 0;
    const int s0x = static_cast<int>(std::lround(sx)), s0y = static_cast<int>(std::lround(sy));
    const int s1x = s0x + static_cast<int>(std::lround(sw)), s1y = s0y + static_cast<int>(std::lround(sh));
    const PixelRect& in = sprite->opaqueInside;
    const int i0x = std::max(in.x + 1, s0x), i0y = std::max(in.y + 1, s0y);
    const int i1x = std::min(in.x + in.w - 1, s1x), i1y = std::min(in.y + in.h - 1, s1y);
    if (i1x <= i0x || i1y <= i0y) return 0;
    // The four edges along each axis, on the canvas side; the outer ones are the quad's own.
    auto along = [](int p, int s0, int s1, float at, float size) {
        return p == s0 ? at : p == s1 ? at + size : at + static_cast<float>(p - s0) / static_cast<float>(s1 - s0) * size;
    };
    const int px[4] = {s0x, i0x, i1x, s1x}, py[4] = {s0y, i0y, i1y, s1y};
    float lx[4], ly[4];
    for (int k = 0; k < 4; ++k) {
        lx[k] = along(px[k], s0x, s1x, rect.x, rect.w);
        ly[k] = along(py[k], s0y, s1y, rect.y, rect.h);
    }
    int n = 0;
    auto piece = [&](int x0, int x1, int y0, int y1, bool blends) {
        if (px[x1] <= px[x0] || py[y1] <= py[y0]) return;
        out[n++] = {{lx[x0], ly[y0], lx[x1] - lx[x0], ly[y1] - ly[y0]},
                    {px[x0] / W, py[y0] / H, (px[x1] - px[x0]) / W, (py[y1] - py[y0]) / H},
                    blends};
    };
    piece(0, 3, 0, 1, true);   // the rim above the inside, the whole width
    piece(0, 1, 1, 2, true);   // left of it
    piece(1, 2, 1, 2, false);  // the inside
    piece(2, 3, 1, 2, true);   // right of it
    piece(0, 3, 2, 3, true);   // below it, the whole width
    return n;
}

}  // namespace qm
