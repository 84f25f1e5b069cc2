/*
 * Draws a video's current picture centred in the node's rect over a black backing, at the largest
 * uniform scale that fits: 1920x1080 in a 1000x1000 box becomes 1000x562.5.
 */
#include "engine/Video.h"

namespace qm {

void VideoSurface::Draw(Renderer& r, const Mat2D& m, float alpha) {
    RectF box = node().LocalRect();
    Color back = color.WithAlpha(color.a * alpha);
    r.DrawSprite(nullptr, box, m, Color{0, 0, 0, back.a});
    if (picture.width <= 0 || picture.height <= 0 || box.w <= 0 || box.h <= 0) return;
    float scale = std::min(box.w / static_cast<float>(picture.width), box.h / static_cast<float>(picture.height));
    float w = picture.width * scale, h = picture.height * scale;
    r.DrawStreaming(picture, {box.x + (box.w - w) / 2, box.y + (box.h - h) / 2, w, h}, m, back);
}

}  // namespace qm
