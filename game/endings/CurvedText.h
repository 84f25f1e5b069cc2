// CurvedText: a line of text bent along a circle, for titles drawn on an arc (the travel map's
// title). The text is laid out as a plain Text in its box; then every glyph is moved so that the
// baseline lies on a circle of radius R = `radius` x `scaleFactor` whose centre is R below the
// node's pivot, horizontal distance from the pivot becoming arc length (a glyph at x turns by
// x / C x 360 degrees, clockwise for positive x, C the circumference 2 pi R), and its height above
// the baseline becoming distance outward from the circle.
//
// Every frame a `radius` or `scaleFactor` at or below 0 becomes 0.001, and the box's width becomes
// C x `wrapAngle` / 360 (its height is kept), so the text wraps where the arc reaches
// `wrapAngle` degrees; 360 gives exactly one circumference. C is recomputed only when `radius` or
// `scaleFactor` changed.
//
// Glyphs are drawn one by one as rigid pieces turned about their baseline's middle (the design
// bends every vertex; a glyph is small beside the circle, so the two look alike).
#pragma once

#include "engine/Widgets.h"

namespace qm {

class CurvedText : public Text {
public:
    float radius = 0.5f;
    float wrapAngle = 360;
    float scaleFactor = 100;

    void Update() override;
    void Draw(Renderer& r, const Mat2D& m, float alpha) override;

    float circumference() const { return _circumference; }
    // Where a point of the flat text (node space, y down) goes on the circle, and by how many
    // degrees a glyph there turns (clockwise on the screen).
    Vec2 Bend(Vec2 flat) const;
    float TurnDegrees(float x) const;

private:
    void Refresh();

    float _radius = -1, _scaleFactor = -1, _circumference = -1;
};

}  // namespace qm
