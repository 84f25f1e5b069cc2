/*
 * Measures draws through a DrawStatsRenderer and checks the screens it counts, then checks how
 * VisiblePart fits a partly held picture into a rectangle. Areas are counted in canvases, so each
 * test sets the canvas before drawing and reads lastFrame() after EndFrame. VisiblePart is called
 * directly, with no renderer.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/DrawStats.h"
#include "engine/Headless.h"

namespace qm::test {
namespace {

struct DrawCase {
    const char* what;
    bool transparentPicture;  // false: opaque; the fill case draws no picture at all
    bool fill;
    RectF rect;
    Mat2D m;
    float alpha;
    // Expected areas as fractions of the canvas, after clipping: {50, 0, 100, 50} on the 100 x 50
    // canvas keeps 50 x 50 pixels, 2500 / 5000 = 0.5.
    double covered, blended;
};

void PrintTo(const DrawCase& c, std::ostream* out) { *out << c.what; }

class DrawArea : public ::testing::TestWithParam<DrawCase> {};

TEST_P(DrawArea, CountsTheScreensCoveredAndBlended) {
    const DrawCase& c = GetParam();
    SpritePtr opaque = MemoryImageLoader::Make("opaque", 4, 4);
    // The second pixel's alpha of 0 makes this sprite blend even at full colour alpha; the opaque
    // one blends only when the colour's alpha is below 1.
    SpritePtr clear = MemoryImageLoader::Make("clear", 2, 1, {255, 0});
    RecordingRenderer inner;
    DrawStatsRenderer stats(&inner, nullptr);
    stats.SetCanvas({100, 50});
    stats.BeginFrame({});
    const Sprite* sprite = c.fill ? nullptr : c.transparentPicture ? clear.get() : opaque.get();
    stats.DrawSprite(sprite, c.rect, c.m, Color{1, 1, 1, c.alpha});
    stats.EndFrame();
    EXPECT_NEAR(stats.lastFrame().coveredScreens, c.covered, 1e-6) << c.what;
    EXPECT_NEAR(stats.lastFrame().blendedScreens, c.blended, 1e-6) << c.what;
    // At alpha 0 the draw adds neither quad nor area, yet it must still reach the inner renderer.
    EXPECT_EQ(stats.lastFrame().quads, c.alpha > 0 ? 1 : 0) << c.what;
    EXPECT_EQ(inner.drawCount, 1) << c.what;  // counted and still drawn
}

INSTANTIATE_TEST_SUITE_P(
    Draws, DrawArea,
    ::testing::Values(DrawCase{"opaque picture over the screen", false, false, {0, 0, 100, 50}, Mat2D::Identity(), 1, 1, 0},
                      DrawCase{"picture with transparent pixels", true, false, {0, 0, 100, 50}, Mat2D::Identity(), 1, 1, 1},
                      DrawCase{"opaque picture fading", false, false, {0, 0, 100, 50}, Mat2D::Identity(), 0.5f, 1, 1},
                      DrawCase{"opaque fill", false, true, {0, 0, 50, 50}, Mat2D::Identity(), 1, 0.5, 0},
                      DrawCase{"translucent fill", false, true, {0, 0, 50, 50}, Mat2D::Identity(), 0.4f, 0.5, 0.5},
                      DrawCase{"half off the screen", true, false, {50, 0, 100, 50}, Mat2D::Identity(), 1, 0.5, 0.5},
                      DrawCase{"scaled by two", false, false, {0, 0, 25, 25}, Mat2D::ScaleBy({2, 2}), 1, 0.5, 0},
                      DrawCase{"invisible", true, false, {0, 0, 100, 50}, Mat2D::Identity(), 0, 0, 0}));

// One fill and an outline of four quads make 5; counts kept from earlier frames would give 15
// after the third. The outline's strips lie outside its 4 x 4 rectangle, 36 - 16 = 20 pixels or
// 0.2 screens, and being opaque they add nothing to blended.
TEST(DrawStats, AFrameStartsFromNothing) {
    DrawStatsRenderer stats(nullptr, nullptr);
    stats.SetCanvas({10, 10});
    for (int frame = 0; frame < 3; ++frame) {
        stats.BeginFrame({});
        stats.DrawSprite(nullptr, {0, 0, 10, 10}, Mat2D::Identity(), Color{0, 0, 0, 0.5f});
        stats.DrawOutline({2, 2, 4, 4}, Mat2D::Identity(), Color{1, 1, 1, 1}, 1);
        stats.EndFrame();
    }
    EXPECT_EQ(stats.lastFrame().quads, 5);
    EXPECT_NEAR(stats.lastFrame().blendedScreens, 1, 1e-6);
    EXPECT_NEAR(stats.lastFrame().coveredScreens, 1 + (6 + 6 + 4 + 4) / 100.0, 1e-6);
}

// A sprite whose texture holds only part of its picture draws that part where it lies in the
// picture, for any part of the picture asked for.
TEST(VisiblePart, MapsTheAskedPartOntoWhatTheTextureHolds) {
    Sprite s;
    s.width = 200, s.height = 100;
    s.visible = {0.5f, 0.5f, 0.5f, 0.5f};  // the bottom-right quarter
    RectF drawn, texture;
    ASSERT_TRUE(VisiblePart(&s, {0, 0, 200, 100}, WholePicture, drawn, texture));
    EXPECT_EQ(drawn, (RectF{100, 50, 100, 50}));
    EXPECT_EQ(texture, WholePicture);
    // The right half of the picture, drawn 100 x 100: its lower half is the texture's left half.
    ASSERT_TRUE(VisiblePart(&s, {0, 0, 100, 100}, {0.5f, 0, 0.5f, 1}, drawn, texture));
    EXPECT_EQ(drawn, (RectF{0, 50, 100, 50}));
    EXPECT_EQ(texture, WholePicture);
    // Across, the asked 0.25 to 0.75 and the held 0.5 to 1 share 0.5 to 0.75: the right half of
    // the target, the left half of the texture. Down, both run 0.5 to 1, so the height is whole.
    ASSERT_TRUE(VisiblePart(&s, {0, 0, 100, 100}, {0.25f, 0.5f, 0.5f, 0.5f}, drawn, texture));
    EXPECT_EQ(drawn, (RectF{50, 0, 50, 100}));
    EXPECT_EQ(texture, (RectF{0, 0, 0.5f, 1}));
    EXPECT_FALSE(VisiblePart(&s, {0, 0, 100, 100}, {0, 0, 0.5f, 0.5f}, drawn, texture));  // all clear there
    s.visible = {0, 0, 0, 0};
    EXPECT_FALSE(VisiblePart(&s, {0, 0, 100, 100}, WholePicture, drawn, texture));
    EXPECT_TRUE(VisiblePart(nullptr, {1, 2, 3, 4}, WholePicture, drawn, texture));  // a fill
    EXPECT_EQ(drawn, (RectF{1, 2, 3, 4}));
}

}  // namespace
}  // namespace qm::test
