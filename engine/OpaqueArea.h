// The opaque inside of a picture with transparent parts, and drawing it apart. A panel, card or
// scroll with soft or rounded edges is opaque nearly all over: drawn as its inside without
// blending and only the rim around it blended, it costs a renderer a fraction of a blend over the
// whole picture.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/Render.h"

namespace qm {

// The largest rectangle (by area) of `alpha` (one byte per pixel, `width` a row, rows from the
// top) whose every byte is 255; empty when no pixel is opaque. One pass over the pixels.
PixelRect LargestOpaqueRect(const std::vector<std::uint8_t>& alpha, int width, int height);

// What a sprite's `opaqueInside` is set to: the largest opaque rectangle of its mask when drawing
// it apart pays (it is a good part of the picture and not a sliver); empty otherwise. A mask with
// few opaque pixels is not searched.
PixelRect OpaqueInsideWorthSplitting(const std::vector<std::uint8_t>& alpha, int width, int height);

// One part of a sprite's drawing, in the terms of Renderer::DrawSprite (`rect` in local space,
// `source` 0..1 of the picture), and whether it must blend.
struct SpritePiece {
    RectF rect, source;
    bool blends = true;
};
using SpritePieces = std::array<SpritePiece, 5>;

// Splits drawing `source` of `sprite` over `rect` with `tint` into its opaque inside, drawn
// without blending, and the strips of rim around it, blended; returns how many pieces `out`
// holds, 0 when it is drawn whole (no inside, a translucent tint, a source not at whole pixels).
// The inside is taken one pixel in from the opaque rectangle's edge, so a filtered sample at its
// border reads opaque pixels only; the pieces meet on whole pixels of the picture, so a renderer
// that maps the quad's texture across them (every GPU renderer) draws what the whole quad would.
int SplitAtOpaqueInside(const Sprite* sprite, const RectF& rect, const RectF& source, Color tint, SpritePieces& out);

}  // namespace qm
