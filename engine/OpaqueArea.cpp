#include "engine/OpaqueArea.h"

#include <algorithm>
#include <cmath>
#include <utility>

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

namespace {

using Part = Sprite::Part;

// Below 32 pixels a side a part costs a renderer more in draw calls than the blend it spares.
constexpr int kSmallestSide = 32;

// The inside taken a pixel in from the opaque rectangle, and the strips of rim around it.
std::vector<Part> InsideAndRim(PixelRect in, int width, int height) {
    const int x[4] = {0, in.x + 1, in.x + in.w - 1, width}, y[4] = {0, in.y + 1, in.y + in.h - 1, height};
    std::vector<Part> parts;
    auto part = [&](int x0, int x1, int y0, int y1, bool blends) {
        if (x[x1] > x[x0] && y[y1] > y[y0]) parts.push_back({{x[x0], y[y0], x[x1] - x[x0], y[y1] - y[y0]}, blends});
    };
    part(0, 3, 0, 1, true);   // above the inside, the whole width
    part(0, 1, 1, 2, true);   // left of it
    part(2, 3, 1, 2, true);   // right of it
    part(0, 3, 2, 3, true);   // below it, the whole width
    part(1, 2, 1, 2, false);  // the inside, last: the blended parts go to the renderer together
    return parts;
}

// Tiles of a large picture: clear, blended or opaque, each judged with the pixels around it.
std::vector<Part> Tiles(const std::vector<std::uint8_t>& alpha, PixelRect box, int width, int height) {
    constexpr int kTile = 32;
    constexpr std::size_t kMostParts = 512;  // beyond, the draw calls cost more than they spare
    enum Kind { Clear, Blended, Opaque };
    const int cols = (width + kTile - 1) / kTile, rows = (height + kTile - 1) / kTile;
    std::vector<Kind> kinds(static_cast<std::size_t>(cols) * rows);
    long long kept = 0;
    for (int ty = 0; ty < rows; ++ty)
        for (int tx = 0; tx < cols; ++tx) {
            const int x0 = std::max(0, tx * kTile - 1), x1 = std::min(width, tx * kTile + kTile + 1);
            const int y0 = std::max(0, ty * kTile - 1), y1 = std::min(height, ty * kTile + kTile + 1);
            bool opaque = true, clear = true;
            for (int y = y0; y < y1 && (opaque || clear); ++y)
                for (int x = x0; x < x1; ++x) {
                    const bool held = x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h;
                    const std::uint8_t a = held ? alpha[static_cast<std::size_t>(y - box.y) * box.w + (x - box.x)] : 0;
                    opaque = opaque && a == 255;
                    clear = clear && a == 0;
                }
            const Kind k = clear ? Clear : opaque ? Opaque : Blended;
            kinds[static_cast<std::size_t>(ty) * cols + tx] = k;
            if (k == Blended)
                kept += static_cast<long long>(std::min(width, tx * kTile + kTile) - tx * kTile) *
                        (std::min(height, ty * kTile + kTile) - ty * kTile);
        }
    // Worth it only when it spares a quarter of the picture's blend.
    if (kept * 4 > static_cast<long long>(width) * height * 3) return {};
    // Runs of one kind along each row of tiles; a run just like the one under it in the row
    // above grows that part downwards.
    std::vector<Part> parts;
    std::vector<std::size_t> above, here;  // the parts of the last row's runs
    for (int ty = 0; ty < rows; ++ty) {
        here.clear();
        const int y = ty * kTile, h = std::min(height, y + kTile) - y;
        for (int tx = 0; tx < cols;) {
            const Kind k = kinds[static_cast<std::size_t>(ty) * cols + tx];
            int end = tx + 1;
            while (end < cols && kinds[static_cast<std::size_t>(ty) * cols + end] == k) ++end;
            if (k != Clear) {
                const PixelRect run{tx * kTile, y, std::min(width, end * kTile) - tx * kTile, h};
                auto same = std::find_if(above.begin(), above.end(), [&](std::size_t i) {
                    const PixelRect& a = parts[i].area;
                    return a.x == run.x && a.w == run.w && a.y + a.h == run.y && parts[i].blends == (k == Blended);
                });
                if (same != above.end()) {
                    parts[*same].area.h += h;
                    here.push_back(*same);
                } else {
                    here.push_back(parts.size());
                    parts.push_back({run, k == Blended});
                }
            }
            tx = end;
        }
        std::swap(above, here);
        if (parts.size() > kMostParts) return {};
    }
    std::stable_partition(parts.begin(), parts.end(), [](const Part& p) { return p.blends; });
    return parts;
}

}  // namespace

std::vector<Sprite::Part> PictureParts(const std::vector<std::uint8_t>& alpha, int width, int height, PixelRect box) {
    constexpr long long kTiledFrom = 512 * 512;
    const long long whole = static_cast<long long>(width) * height;
    if (box.empty()) box = {0, 0, width, height};
    const std::size_t held = static_cast<std::size_t>(box.w) * box.h;
    if (width < kSmallestSide || height < kSmallestSide || box.x < 0 || box.y < 0 || box.x + box.w > width || box.y + box.h > height ||
        alpha.size() < held)
        return {};
    // A picture with few opaque pixels has no inside worth searching for.
    if (std::count(alpha.begin(), alpha.begin() + static_cast<std::ptrdiff_t>(held), std::uint8_t{255}) * 4 >= whole) {
        PixelRect r = LargestOpaqueRect(alpha, box.w, box.h);
        r.x += box.x;
        r.y += box.y;
        if (r.w >= kSmallestSide && r.h >= kSmallestSide && static_cast<long long>(r.w) * r.h * 4 >= whole)
            return InsideAndRim(r, width, height);
    }
    return whole >= kTiledFrom ? Tiles(alpha, box, width, height) : std::vector<Part>{};
}

bool SplitIntoParts(const Sprite* sprite, const RectF& rect, const RectF& source, Color tint, std::vector<SpritePiece>& out) {
    out.clear();
    if (!sprite || sprite->parts.empty() || sprite->width <= 0 || sprite->height <= 0) return false;
    const float W = static_cast<float>(sprite->width), H = static_cast<float>(sprite->height);
    // The source in whole pixels of the picture; a source between pixels is drawn whole.
    const float sx = source.x * W, sy = source.y * H, sw = source.w * W, sh = source.h * H;
    auto whole = [](float v) { return std::fabs(v - std::round(v)) < 1e-3f; };
    if (!whole(sx) || !whole(sy) || !whole(sw) || !whole(sh) || sw < 1 || sh < 1) return false;
    const int s0x = static_cast<int>(std::lround(sx)), s0y = static_cast<int>(std::lround(sy));
    const int s1x = s0x + static_cast<int>(std::lround(sw)), s1y = s0y + static_cast<int>(std::lround(sh));
    // A pixel of the picture on the local side; the quad's own edges stay exactly its own.
    auto along = [](int p, int s0, int s1, float at, float size) {
        return p == s0 ? at : p == s1 ? at + size : at + static_cast<float>(p - s0) / static_cast<float>(s1 - s0) * size;
    };
    for (const Sprite::Part& part : sprite->parts) {
        const int x0 = std::max(part.area.x, s0x), x1 = std::min(part.area.x + part.area.w, s1x);
        const int y0 = std::max(part.area.y, s0y), y1 = std::min(part.area.y + part.area.h, s1y);
        if (x1 <= x0 || y1 <= y0) continue;
        const float lx0 = along(x0, s0x, s1x, rect.x, rect.w), lx1 = along(x1, s0x, s1x, rect.x, rect.w);
        const float ly0 = along(y0, s0y, s1y, rect.y, rect.h), ly1 = along(y1, s0y, s1y, rect.y, rect.h);
        out.push_back({{lx0, ly0, lx1 - lx0, ly1 - ly0}, {x0 / W, y0 / H, (x1 - x0) / W, (y1 - y0) / H}, part.blends || tint.a < 1});
    }
    return true;
}

}  // namespace qm
