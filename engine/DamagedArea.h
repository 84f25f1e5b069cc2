// Where two frames' pictures can differ, told from their draw calls, and drawing one frame again
// only there. A screen where a few small things move over still layers (embers drifting over a
// background, under cards and a page) then redraws those few places and not every layer of the
// whole screen.
//
// Calls that two frames share at their start and at their end are drawn alike; only the pixels of
// the calls between can differ. Those are marked on a grid of tiles, and the marked tiles merged
// into bands: few rectangles to redraw, each one drawn again from the bottom of the frame up.
#pragma once

#include <vector>

#include "engine/DrawList.h"

namespace qm {

// The canvas box `call` draws in (the bounds of its transformed rectangle; for a text, a box sure
// to hold it); false for a composed picture, which covers the whole canvas. An empty box: it draws
// nothing.
bool CallBounds(const DrawList::Call& call, RectF& box);

// The rectangles of a canvas of `size` (whole canvas pixels) outside which `after` draws the same
// picture as `before`; empty when the two draw the same.
std::vector<RectF> DamagedArea(const DrawList& before, const DrawList& after, Vec2 size);

// The canvas share the rectangles cover (0..1).
float AreaShare(const std::vector<RectF>& rects, Vec2 size);

// How many canvases of `size` the calls of `list` cover together: about what drawing it whole
// costs (texts, whose boxes are loose, are left out).
float CoveredShare(const DrawList& list, Vec2 size);

// Draws `list` inside `rect` only: clipped to it, over its fill of `clear` (what the frame starts
// from; `opaque`: the list covers the canvas with an opaque call, and needs none), leaving out the
// calls that lie wholly outside it.
void RedrawInside(const DrawList& list, Renderer& to, const RectF& rect, Color clear, bool opaque);

}  // namespace qm
