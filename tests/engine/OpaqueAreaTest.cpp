#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/DrawList.h"
#include "engine/DrawStats.h"
#include "engine/Headless.h"
#include "engine/OpaqueArea.h"

namespace qm::test {
namespace {

// A mask drawn in text, a row a string: '#' opaque, '+' half, '.' clear.
std::vector<std::uint8_t> Mask(const std::vector<std::string>& rows) {
    std::vector<std::uint8_t> alpha;
    for (const std::string& row : rows)
        for (char c : row) alpha.push_back(c == '#' ? 255 : c == '+' ? 128 : 0);
    return alpha;
}

// [SECTION] The largest opaque rectangle
struct RectCase {
    const char* what;
    std::vector<std::string> rows;
    PixelRect expected;
};

void PrintTo(const RectCase& c, std::ostream* out) { *out << c.what; }

class LargestOpaque : public ::testing::TestWithParam<RectCase> {};

TEST_P(LargestOpaque, IsFoundInTheMask) {
    const RectCase& c = GetParam();
    const int w = static_cast<int>(c.rows[0].size()), h = static_cast<int>(c.rows.size());
    EXPECT_EQ(LargestOpaqueRect(Mask(c.rows), w, h), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Masks, LargestOpaque,
    ::testing::Values(RectCase{"opaque all over", {"####", "####", "####"}, {0, 0, 4, 3}}, RectCase{"clear all over", {"...", "..."}, {}},
                      RectCase{"a half-opaque rim is not opaque", {"++++", "+##+", "+##+", "++++"}, {1, 1, 2, 2}},
                      // The tall middle beats the wide one: 4x5 against 6x3.
                      RectCase{"rounded corners", {".####.", "######", "######", "######", ".####."}, {1, 0, 4, 5}},
                      RectCase{"a hole off the middle", {"######", "######", "##.###", "######", "######"}, {3, 0, 3, 5}},
                      RectCase{"the larger of two islands", {"##....", "##.###", "...###", "...###"}, {3, 1, 3, 3}},
                      RectCase{"an L", {"#...", "#...", "####"}, {0, 2, 4, 1}},
                      RectCase{"one opaque pixel", {"...", ".#.", "..."}, {1, 1, 1, 1}}));

TEST(LargestOpaque, AMaskShorterThanItsSizeHasNone) { EXPECT_TRUE(LargestOpaqueRect(std::vector<std::uint8_t>(5, 255), 3, 2).empty()); }

// A w x h picture opaque inside a clear rim `rim` pixels wide.
std::vector<std::uint8_t> Framed(int w, int h, int rim) {
    std::vector<std::uint8_t> alpha(static_cast<std::size_t>(w) * h, 0);
    for (int y = rim; y < h - rim; ++y)
        for (int x = rim; x < w - rim; ++x) alpha[static_cast<std::size_t>(y) * w + x] = 255;
    return alpha;
}

TEST(OpaqueInside, IsKeptOnlyWhereDrawingItApartPays) {
    auto inside = [](int w, int h, int rim) {
        auto alpha = Framed(w, h, rim);
        return OpaqueInsideWorthSplitting(alpha, w, h);
    };
    EXPECT_EQ(inside(96, 64, 4), (PixelRect{4, 4, 88, 56}));  // a panel
    EXPECT_TRUE(inside(24, 24, 2).empty());                   // an icon
    EXPECT_TRUE(inside(200, 200, 70).empty());                // mostly rim: 60x60 of 200x200
    EXPECT_TRUE(inside(400, 60, 15).empty());                 // a sliver 30 pixels high
}

// [SECTION] Splitting a drawing
// The rim blends, the inside (one pixel in from the opaque rectangle) does not.
class Split : public ::testing::Test {
protected:
    SpritePtr panel = MemoryImageLoader::Make("panel", 100, 80, Framed(100, 80, 5));
};

TEST_F(Split, ThePiecesTileTheQuadAndMapThePictureAsTheWholeDoes) {
    ASSERT_EQ(panel->opaqueInside, (PixelRect{5, 5, 90, 70}));
    const RectF rect{10.25f, -3.5f, 150, 120};  // 1.5 canvas units a pixel, at fractions
    SpritePieces pieces;
    const int n = SplitAtOpaqueInside(panel.get(), rect, WholePicture, Color{1, 0.5f, 0.5f, 1}, pieces);
    ASSERT_EQ(n, 5);
    float area = 0;
    int inside = 0;
    for (int i = 0; i < n; ++i) {
        const SpritePiece& p = pieces[i];
        area += p.rect.w * p.rect.h;
        // Each piece shows the part of the picture under it in the whole quad.
        EXPECT_NEAR(p.rect.x, rect.x + p.source.x * rect.w, 1e-3) << i;
        EXPECT_NEAR(p.rect.y, rect.y + p.source.y * rect.h, 1e-3) << i;
        EXPECT_NEAR(p.rect.w, p.source.w * rect.w, 1e-3) << i;
        EXPECT_NEAR(p.rect.h, p.source.h * rect.h, 1e-3) << i;
        if (!p.blends) {
            ++inside;
            EXPECT_NEAR(p.source.x * 100, 6, 1e-4);
            EXPECT_NEAR(p.source.y * 80, 6, 1e-4);
            EXPECT_NEAR(p.source.w * 100, 88, 1e-4);
            EXPECT_NEAR(p.source.h * 80, 68, 1e-4);
        }
    }
    EXPECT_EQ(inside, 1);
    EXPECT_NEAR(area, rect.w * rect.h, 1e-1);
}

TEST_F(Split, APartOfThePictureSplitsAtWhatOfTheInsideItShows) {
    SpritePieces pieces;
    // The left half: no rim on its right, where it is cut.
    ASSERT_EQ(SplitAtOpaqueInside(panel.get(), {0, 0, 50, 80}, {0, 0, 0.5f, 1}, Color::White(), pieces), 4);
    for (int i = 0; i < 4; ++i)
        if (!pieces[i].blends) {
            EXPECT_NEAR(pieces[i].rect.x + pieces[i].rect.w, 50, 1e-4);
            EXPECT_NEAR(pieces[i].source.x + pieces[i].source.w, 0.5f, 1e-6);
        }
    // A corner of the rim only: nothing of the inside to draw apart.
    EXPECT_EQ(SplitAtOpaqueInside(panel.get(), {0, 0, 5, 5}, {0, 0, 0.05f, 0.0625f}, Color::White(), pieces), 0);
}

TEST_F(Split, IsNotDoneWhereTheWholeMustBlendOrCannotBeCutOnPixels) {
    SpritePieces pieces;
    const RectF rect{0, 0, 100, 80};
    EXPECT_EQ(SplitAtOpaqueInside(panel.get(), rect, WholePicture, Color{1, 1, 1, 0.99f}, pieces), 0) << "fading";
    EXPECT_EQ(SplitAtOpaqueInside(panel.get(), rect, {0.005f, 0, 0.99f, 1}, Color::White(), pieces), 0) << "between pixels";
    EXPECT_EQ(SplitAtOpaqueInside(nullptr, rect, WholePicture, Color::White(), pieces), 0) << "a fill";
    SpritePtr opaque = MemoryImageLoader::Make("opaque", 100, 80);
    EXPECT_EQ(SplitAtOpaqueInside(opaque.get(), rect, WholePicture, Color::White(), pieces), 0) << "no mask";
}

TEST_F(Split, CountsOnlyTheRimAsBlended) {
    DrawStatsRenderer stats(nullptr, nullptr);
    stats.SetCanvas({200, 160});
    stats.BeginFrame(Color::Black());
    stats.DrawSprite(panel.get(), {0, 0, 200, 160}, Mat2D::Identity(), Color::White());
    stats.EndFrame();
    EXPECT_EQ(stats.lastFrame().quads, 5);
    EXPECT_NEAR(stats.lastFrame().coveredScreens, 1, 1e-6);
    EXPECT_NEAR(stats.lastFrame().blendedScreens, 1 - (88.0 * 68) / (100 * 80), 1e-6);
}

// What lies wholly under a picture's opaque inside is not drawn; what reaches out to its rim is.
TEST_F(Split, TheInsideHidesWhatLiesUnderIt) {
    SpritePtr under = MemoryImageLoader::Make("under", 4, 4);
    RecordingRenderer out;
    auto drawn = [&](RectF at) {
        DrawList list;
        list.DrawSprite(under.get(), at, Mat2D::Identity(), Color::White());
        list.DrawSprite(panel.get(), {0, 0, 100, 80}, Mat2D::Identity(), Color::White());
        out.calls.clear();
        list.Replay(out);
        return out.Find("under") != nullptr;
    };
    EXPECT_FALSE(drawn({6, 6, 88, 68}));
    EXPECT_FALSE(drawn({40, 30, 10, 10}));
    EXPECT_TRUE(drawn({5, 6, 88, 68}));  // on the last opaque column, which a filter mixes with the rim
    EXPECT_TRUE(drawn({90, 30, 20, 10}));
}

}  // namespace
}  // namespace qm::test
