#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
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

long long Area(const std::vector<Sprite::Part>& parts, bool blended) {
    long long area = 0;
    for (const Sprite::Part& p : parts)
        if (p.blends == blended) area += static_cast<long long>(p.area.w) * p.area.h;
    return area;
}

// No two parts overlap, and every pixel that is not clear lies in one.
void ExpectPartsHoldEveryPixel(const std::vector<Sprite::Part>& parts, const std::vector<std::uint8_t>& alpha, int w, int h) {
    std::vector<int> owners(alpha.size(), 0);
    for (const Sprite::Part& p : parts)
        for (int y = p.area.y; y < p.area.y + p.area.h; ++y)
            for (int x = p.area.x; x < p.area.x + p.area.w; ++x) {
                const std::size_t at = static_cast<std::size_t>(y) * w + x;
                ++owners[at];
                if (!p.blends) {
                    ASSERT_EQ(alpha[at], 255) << x << "," << y;
                }
            }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * w + x;
            ASSERT_LE(owners[at], 1) << x << "," << y;
            if (alpha[at] != 0) {
                ASSERT_EQ(owners[at], 1) << x << "," << y;
            }
        }
}

// [SECTION] Parts of a picture
TEST(PictureParts, APanelIsItsInsideAPixelInAndTheRimAroundIt) {
    const auto alpha = Framed(96, 64, 4);
    const auto parts = PictureParts(alpha, 96, 64);
    ASSERT_EQ(parts.size(), 5u);
    EXPECT_EQ(parts.back(), (Sprite::Part{{5, 5, 86, 54}, false}));
    EXPECT_EQ(Area(parts, true), 96 * 64 - 86 * 54);
    ExpectPartsHoldEveryPixel(parts, alpha, 96, 64);
}

TEST(PictureParts, ALargeLayerLeavesOutItsClearTilesAndKeepsItsOpaqueOnesUnblended) {
    // A 640x512 layer: clear but for a hill along the bottom (opaque, its top edge soft) and a few
    // specks; the specks' tiles blend, the clear ones around them are left out.
    constexpr int w = 640, h = 512;
    std::vector<std::uint8_t> alpha(static_cast<std::size_t>(w) * h, 0);
    for (int y = 400; y < h; ++y)
        for (int x = 0; x < w; ++x) alpha[static_cast<std::size_t>(y) * w + x] = y < 404 ? 100 : 255;
    for (auto [x, y] : {std::pair{40, 40}, {300, 200}, {63, 100}}) alpha[static_cast<std::size_t>(y) * w + x] = 200;
    const auto parts = PictureParts(alpha, w, h);
    ASSERT_FALSE(parts.empty());
    ExpectPartsHoldEveryPixel(parts, alpha, w, h);
    // The hill's rows below its soft edge (from 416, a tile and its border in) are opaque.
    EXPECT_EQ(Area(parts, false), static_cast<long long>(w) * (h - 416));
    // A speck blends its tile; the one on a tile's last column the tile beside it too, whose
    // filtered samples reach it. The row of tiles over the soft edge blends whole.
    EXPECT_EQ(Area(parts, true), 32LL * 32 * 4 + static_cast<long long>(w) * 32);
    // The blended ones go first, so a renderer draws them in one run.
    EXPECT_TRUE(std::is_partitioned(parts.begin(), parts.end(), [](const Sprite::Part& p) { return p.blends; }));

    // A mask of only the box around what is not clear gives the same parts: what lies outside
    // it is clear, also to the tiles at its edge.
    const PixelRect box{0, 40, w, h - 40};
    const std::vector<std::uint8_t> boxed(alpha.begin() + 40 * w, alpha.end());
    EXPECT_EQ(PictureParts(boxed, w, h, box), parts);
}

TEST(PictureParts, AMaskOfABoxFindsTheInsideWhereThePictureHasIt) {
    // A 96x64 panel whose mask holds only the box from (2, 2): clear outside it.
    const auto alpha = Framed(96, 64, 4);
    std::vector<std::uint8_t> boxed;
    for (int y = 2; y < 64; ++y) boxed.insert(boxed.end(), alpha.begin() + y * 96 + 2, alpha.begin() + (y + 1) * 96);
    EXPECT_EQ(PictureParts(boxed, 96, 64, {2, 2, 94, 62}), PictureParts(alpha, 96, 64));
}

TEST(PictureParts, AreLeftOutWhereTheyDoNotPay) {
    EXPECT_TRUE(PictureParts(Framed(24, 24, 2), 24, 24).empty());       // an icon
    EXPECT_TRUE(PictureParts(Framed(200, 200, 70), 200, 200).empty());  // mostly rim, and small
    EXPECT_TRUE(PictureParts(Framed(400, 60, 15), 400, 60).empty());    // a sliver 30 pixels high
    // A large picture translucent all over (fog) has nothing to leave out.
    EXPECT_TRUE(PictureParts(std::vector<std::uint8_t>(640 * 512, 90), 640, 512).empty());
}

// [SECTION] Splitting a drawing
class Split : public ::testing::Test {
protected:
    SpritePtr panel = MemoryImageLoader::Make("panel", 100, 80, Framed(100, 80, 5));
    std::vector<SpritePiece> pieces;
};

TEST_F(Split, ThePiecesTileTheQuadAndMapThePictureAsTheWholeDoes) {
    const RectF rect{10.25f, -3.5f, 150, 120};  // 1.5 canvas units a pixel, at fractions
    ASSERT_TRUE(SplitIntoParts(panel.get(), rect, WholePicture, Color{1, 0.5f, 0.5f, 1}, pieces));
    ASSERT_EQ(pieces.size(), 5u);
    float area = 0;
    int inside = 0;
    for (const SpritePiece& p : pieces) {
        area += p.rect.w * p.rect.h;
        // Each piece shows the part of the picture under it in the whole quad.
        EXPECT_NEAR(p.rect.x, rect.x + p.source.x * rect.w, 1e-3);
        EXPECT_NEAR(p.rect.y, rect.y + p.source.y * rect.h, 1e-3);
        EXPECT_NEAR(p.rect.w, p.source.w * rect.w, 1e-3);
        EXPECT_NEAR(p.rect.h, p.source.h * rect.h, 1e-3);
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

TEST_F(Split, APartOfThePictureSplitsAtWhatOfItsPartsItShows) {
    // The left half: no rim on its right, where it is cut.
    ASSERT_TRUE(SplitIntoParts(panel.get(), {0, 0, 50, 80}, {0, 0, 0.5f, 1}, Color::White(), pieces));
    ASSERT_EQ(pieces.size(), 4u);
    const SpritePiece& inside = pieces.back();
    EXPECT_FALSE(inside.blends);
    EXPECT_NEAR(inside.rect.x + inside.rect.w, 50, 1e-4);
    EXPECT_NEAR(inside.source.x + inside.source.w, 0.5f, 1e-6);
    // A corner of the rim only.
    ASSERT_TRUE(SplitIntoParts(panel.get(), {0, 0, 5, 5}, {0, 0, 0.05f, 0.0625f}, Color::White(), pieces));
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_TRUE(pieces[0].blends);
}

TEST_F(Split, ATranslucentTintBlendsEveryPiece) {
    ASSERT_TRUE(SplitIntoParts(panel.get(), {0, 0, 100, 80}, WholePicture, Color{1, 1, 1, 0.99f}, pieces));
    EXPECT_EQ(pieces.size(), 5u);
    EXPECT_TRUE(std::all_of(pieces.begin(), pieces.end(), [](const SpritePiece& p) { return p.blends; }));
}

TEST_F(Split, IsNotDoneWhereThePictureCannotBeCutOnPixels) {
    const RectF rect{0, 0, 100, 80};
    EXPECT_FALSE(SplitIntoParts(panel.get(), rect, {0.005f, 0, 0.99f, 1}, Color::White(), pieces)) << "between pixels";
    EXPECT_FALSE(SplitIntoParts(nullptr, rect, WholePicture, Color::White(), pieces)) << "a fill";
    SpritePtr opaque = MemoryImageLoader::Make("opaque", 100, 80);
    EXPECT_FALSE(SplitIntoParts(opaque.get(), rect, WholePicture, Color::White(), pieces)) << "no mask";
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
