// The opaque and the clear parts of a picture with transparent parts, and drawing it in parts. A
// panel, card or scroll with soft or rounded edges is opaque nearly all over; a layer over a
// background is mostly clear. Drawn as its parts, the opaque ones without blending and the clear
// ones not at all, a picture costs a renderer a fraction of a blend over the whole of it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Render.h"

namespace qm {

// The largest rectangle (by area) of `alpha` (one byte per pixel, `width` a row, rows from the
// top) whose every byte is 255; empty when no pixel is opaque. One pass over the pixels.
PixelRect LargestOpaqueRect(const std::vector<std::uint8_t>& alpha, int width, int height);

// What a sprite's `parts` are set to, from its mask: `alpha` holds the opacity of `box` of the
// picture (empty: all of it), which is clear outside it. Empty when drawing it in parts does not
// pay.
// - A picture opaque inside (its largest opaque rectangle a quarter of it or more, 32 pixels a
//   side): that inside and the four strips of rim around it, the rim blended.
// - A large picture with clear or opaque stretches: its tiles of 32 pixels, clear ones left out,
//   the rest joined into rows and those into blocks.
// An opaque part ends a pixel short of any pixel that is not opaque, and a part is left out only
// a pixel away from any that is not clear: a filtered sample at a part's border reads its own
// kind of pixels only, so the parts draw what the whole picture would.
std::vector<Sprite::Part> PictureParts(const std::vector<std::uint8_t>& alpha, int width, int height, PixelRect box = {});

// One part of a sprite's drawing, in the terms of Renderer::DrawSprite (`rect` in local space,
// `source` 0..1 of the picture), and whether it must blend.
struct SpritePiece {
    RectF rect, source;
    bool blends = true;
};

// Splits drawing `source` of `sprite` over `rect` with `tint` into its parts (`out`, cleared
// first; a translucent tint blends them all); false when it is drawn whole (no parts, or a
// source not at whole pixels). The pieces meet on whole pixels of the picture, so a renderer that
// maps the quad's texture across them (every GPU renderer) draws what the whole quad would.
bool SplitIntoParts(const Sprite* sprite, const RectF& rect, const RectF& source, Color tint, std::vector<SpritePiece>& out);

}  // namespace qm
