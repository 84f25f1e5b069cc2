// In a real window (the GPU renderer), a picture is drawn in parts: a card's inside copied without
// blending and its rim blended, a layer's clear tiles left out. Drawn so, it must look as the same
// picture drawn whole, wherever it lands: at whole and fractional positions, scaled up and down,
// mirrored, turned, a part of it. The pictures are noise, so a piece sampled a texel off shows.
//
// Needs an X display: scripts/test.sh runs this under Xvfb. Without one the test is skipped.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "TestWindow.h"
#include "engine/DrawStats.h"
#include "engine/OpaqueArea.h"
#include "platform/SdlPlatform.h"

namespace qm::test {
namespace {

namespace fs = std::filesystem;

// A w x h picture of coloured noise, its opacity at each pixel given by `alpha`.
template <class Alpha>
fs::path WriteNoise(const fs::path& file, int w, int h, Alpha alpha) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    std::mt19937 random(7);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = static_cast<Uint8>(random());
            p[1] = static_cast<Uint8>(random());
            p[2] = static_cast<Uint8>(random());
            p[3] = alpha(x, y);
        }
    IMG_SavePNG(s, file.string().c_str());
    SDL_FreeSurface(s);
    return file;
}

// A 160x120 card: opaque inside, fading out over a rim 6 pixels wide, its corners cut.
Uint8 Rimmed(int x, int y) {
    constexpr int w = 160, h = 120, rim = 6;
    const int edge = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
    const bool corner = std::min(x, w - 1 - x) + std::min(y, h - 1 - y) < 2 * rim;
    return corner ? 0 : edge >= rim ? 255 : static_cast<Uint8>(40 * edge);
}

// A 640x512 layer: clear, but for soft rings and an opaque block.
Uint8 Layer(int x, int y) {
    if (x >= 400 && x < 560 && y >= 300 && y < 480) return 255;
    const int dx = (x % 150) - 75, dy = (y % 130) - 65, r2 = dx * dx + dy * dy;
    return r2 > 300 && r2 < 700 ? static_cast<Uint8>(r2 / 3) : 0;
}

// Whether the two screenshots differ by at most `tolerance` in every colour channel of every pixel.
bool SamePixels(const fs::path& a, const fs::path& b, int tolerance, std::string& where) {
    SDL_Surface* sa = IMG_Load(a.string().c_str());
    SDL_Surface* sb = IMG_Load(b.string().c_str());
    bool same = sa && sb && sa->w == sb->w && sa->h == sb->h;
    if (same) {
        SDL_Surface* ca = SDL_ConvertSurfaceFormat(sa, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_Surface* cb = SDL_ConvertSurfaceFormat(sb, SDL_PIXELFORMAT_RGBA32, 0);
        for (int y = 0; y < ca->h && same; ++y)
            for (int x = 0; x < ca->w && same; ++x) {
                const auto* pa = static_cast<const Uint8*>(ca->pixels) + y * ca->pitch + x * 4;
                const auto* pb = static_cast<const Uint8*>(cb->pixels) + y * cb->pitch + x * 4;
                if (std::abs(pa[0] - pb[0]) > tolerance || std::abs(pa[1] - pb[1]) > tolerance || std::abs(pa[2] - pb[2]) > tolerance) {
                    same = false;
                    where = "pixel " + std::to_string(x) + "," + std::to_string(y);
                }
            }
        SDL_FreeSurface(ca);
        SDL_FreeSurface(cb);
    }
    if (sa) SDL_FreeSurface(sa);
    if (sb) SDL_FreeSurface(sb);
    return same;
}

TEST(PicturePartsWindow, APictureDrawnInPartsLooksAsDrawnWhole) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    std::string error;
    auto platform = OpenTestWindow({800, 600}, {800, 600}, error);
    ASSERT_TRUE(platform) << error;
    const fs::path dir = fs::temp_directory_path() / ("qm-picture-parts-" + std::to_string(::getpid()));
    fs::create_directories(dir);

    SpritePtr card = platform->images().Load(WriteNoise(dir / "card.png", 160, 120, Rimmed));
    SpritePtr layer = platform->images().Load(WriteNoise(dir / "layer.png", 640, 512, Layer));
    ASSERT_TRUE(card && layer);
    ASSERT_EQ(card->parts.size(), 5u);
    ASSERT_GT(layer->parts.size(), 5u);
    auto whole = [](const SpritePtr& s) {  // the same texture, never split
        auto w = std::make_shared<Sprite>(*s);
        w->parts.clear();
        return SpritePtr(w);
    };
    const SpritePtr wholeCard = whole(card), wholeLayer = whole(layer);

    struct Place {
        RectF rect;
        Mat2D m;
        RectF source = WholePicture;
    };
    const Place places[] = {
        {{10, 10, 160, 120}, Mat2D::Identity()},                                       // one texel a pixel
        {{200.5f, 10.25f, 160, 120}, Mat2D::Identity()},                               // between pixels
        {{400.3f, 12.7f, 117.3f, 88.1f}, Mat2D::Identity()},                           // shrunk
        {{10.6f, 150.2f, 371.7f, 263.9f}, Mat2D::Identity()},                          // enlarged
        {{0, 0, 160, 120}, Mat2D{-1.37f, 0, 0, 1.21f, 620.4f, 160.6f}},                // mirrored and enlarged
        {{420.4f, 330.3f, 300, 240}, Mat2D::Identity(), {0.25f, 0.25f, 0.5f, 0.5f}},   // a part of it
        {{-80, -60, 160, 120}, Mat2D::Translate({712.3f, 85.6f}) * Mat2D::Rotate(7)},  // turned
    };
    auto shoot = [&](const Sprite* sprite, const Sprite* layerSprite, const char* file) {
        Renderer& r = platform->renderer();
        r.BeginFrame(Color{0.2f, 0.5f, 0.3f, 1});
        r.DrawSprite(layerSprite, {0.4f, 0.3f, 799.1f, 599.3f}, Mat2D::Identity(), Color::White());  // under the cards
        for (const Place& p : places) r.DrawSprite(sprite, p.rect, p.m, Color::White(), p.source);
        r.EndFrame();
        std::string failure;
        EXPECT_TRUE(platform->SaveScreenshot(dir / file, failure)) << failure;
        platform->Present();
    };
    shoot(card.get(), layer.get(), "split.png");
    shoot(wholeCard.get(), wholeLayer.get(), "whole.png");
    // A texture coordinate interpolated across a piece instead of the whole quad may round a step
    // apart (a filtered colour 1 or 2 in 255 off); a gap, an overlap or a texel shifted shows as
    // the background or the noise's own differences, far more.
    std::string where;
    EXPECT_TRUE(SamePixels(dir / "split.png", dir / "whole.png", 2, where)) << "first differs at " << where;

    // Counted, the split drawing blends its rim only.
    DrawStatsRenderer stats(nullptr, nullptr);
    stats.SetCanvas({800, 600});
    stats.BeginFrame(Color::Black());
    stats.DrawSprite(card.get(), places[0].rect, places[0].m, Color::White());
    stats.EndFrame();
    EXPECT_NEAR(stats.lastFrame().blendedScreens * 800 * 600, 160 * 120 - 146 * 106, 1);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace qm::test
