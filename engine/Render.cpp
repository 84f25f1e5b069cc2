/*
 * Clips the drawn part of a picture to the part its texture holds, then expresses the overlap
 * twice: in the target rect's space and in the texture's own 0..1 space.
 */
#include "engine/Render.h"

#include <algorithm>

namespace qm {

bool VisiblePart(const Sprite* sprite, const RectF& rect, const RectF& source, RectF& drawn, RectF& textureSource) {
    drawn = rect;
    textureSource = source;
    if (!sprite || sprite->visible == WholePicture) return true;
    const RectF& v = sprite->visible;
    if (v.w <= 0 || v.h <= 0 || source.w <= 0 || source.h <= 0) return false;
    const float x0 = std::max(source.x, v.x), x1 = std::min(source.x + source.w, v.x + v.w);
    const float y0 = std::max(source.y, v.y), y1 = std::min(source.y + source.h, v.y + v.h);
    if (x1 <= x0 || y1 <= y0) return false;
    // Source 0..0.5 and visible 0.25..0.75 overlap at 0.25..0.5: a rect 100 wide is drawn from 50
    // to 100, with the texture's 0..0.5.
    drawn = {rect.x + (x0 - source.x) / source.w * rect.w, rect.y + (y0 - source.y) / source.h * rect.h, (x1 - x0) / source.w * rect.w,
             (y1 - y0) / source.h * rect.h};
    textureSource = {(x0 - v.x) / v.w, (y0 - v.y) / v.h, (x1 - x0) / v.w, (y1 - y0) / v.h};
    return true;
}

}  // namespace qm
