#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>

#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "platform/SdlPlatform.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

fs::path TempDir(const char* name) {
    auto dir = fs::temp_directory_path() / ("qm_images_" + std::to_string(::getpid())) / name;
    fs::create_directories(dir);
    return dir;
}

SDL_Color ColorAt(int x, int y) { return {static_cast<Uint8>(x * 7), static_cast<Uint8>(y * 3), static_cast<Uint8>(x + y * 5), 255}; }

enum class Kind { Rgb, OpaqueRgba, ClearLeftRgba };

// A w x h PNG in which neighbouring pixels differ in every row and column; without an alpha
// channel (Rgb), with one that is opaque everywhere, or with a clear left half.
fs::path WritePicture(const char* name, int w, int h, Kind kind) {
    Uint32 format = kind == Kind::Rgb ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, SDL_BITSPERPIXEL(format), format);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
            SDL_Color c = ColorAt(x, y);
            p[0] = c.r, p[1] = c.g, p[2] = c.b;
            if (kind != Kind::Rgb) p[3] = kind == Kind::ClearLeftRgba && x < w / 2 ? 0 : 255;
        }
    fs::path file = TempDir("pictures") / name;
    IMG_SavePNG(s, file.string().c_str());
    SDL_FreeSurface(s);
    return file;
}

struct HeadlessImages : ::testing::Test {
    std::unique_ptr<SdlPlatform> platform;
    void SetUp() override {
        std::string error;
        PlatformOptions o;
        o.headless = true;
        platform = SdlPlatform::Create(o, error);
        ASSERT_NE(platform, nullptr) << error;
    }
    // Draws the sprite 1:1 at the top-left corner over a grey screen and reads the screen back.
    SDL_Surface* Drawn(const SpritePtr& sprite, Color tint) {
        Renderer& r = platform->renderer();
        r.BeginFrame(Color::RGBA8(90, 90, 90));
        r.DrawSprite(sprite.get(), {0, 0, static_cast<float>(sprite->width), static_cast<float>(sprite->height)}, Mat2D::Identity(), tint);
        r.EndFrame();
        fs::path shot = TempDir("shots") / "shot.png";
        std::string error;
        EXPECT_TRUE(platform->SaveScreenshot(shot, error)) << error;
        SDL_Surface* read = IMG_Load(shot.string().c_str());
        SDL_Surface* rgba = read ? SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        SDL_FreeSurface(read);
        return rgba;
    }
};

TEST_F(HeadlessImages, OpaquePicturesTakeThePointerEverywhereAndClearPixelsDoNot) {
    struct Case {
        const char* file;
        Kind kind;
        bool leftHits;
    } cases[] = {
        {"rgb.png", Kind::Rgb, true},
        {"opaque_rgba.png", Kind::OpaqueRgba, true},
        {"clear_left.png", Kind::ClearLeftRgba, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.file);
        fs::path file = WritePicture(c.file, 40, 20, c.kind);
        if (c.kind == Kind::Rgb) {
            // The case only means something if the file really decodes without an alpha channel.
            SDL_Surface* raw = IMG_Load(file.string().c_str());
            ASSERT_NE(raw, nullptr);
            EXPECT_EQ(raw->format->Amask, 0u);
            SDL_FreeSurface(raw);
        }
        SpritePtr sprite = platform->images().Load(file);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->width, 40);
        EXPECT_EQ(sprite->height, 20);
        EXPECT_NE(sprite->texture, 0u);
        EXPECT_EQ(sprite->alpha.empty(), c.leftHits);  // opaque pictures keep no mask

        Scene scene;
        Node* n = scene.root().AddChild("picture");
        n->anchorMin = n->anchorMax = {0, 0};
        n->pivot = {0, 0};
        n->sizeDelta = {400, 200};
        auto* img = n->AddComponent<Image>();
        img->sprite = sprite;
        img->alphaHitTestMinimumThreshold = 0.5f;
        EXPECT_EQ(scene.events().Raycast({5, 100}) == n, c.leftHits);  // the left edge
        EXPECT_EQ(scene.events().Raycast({150, 10}) == n, c.leftHits);
        EXPECT_EQ(scene.events().Raycast({395, 195}), n);  // the right half is opaque in every case
        EXPECT_EQ(scene.events().Raycast({450, 100}), nullptr);
    }
}

TEST_F(HeadlessImages, PicturesWithoutAlphaDrawExactlyLikeTheirOpaqueRgbaTwins) {
    // Tall enough to reach the texture in several strips, the last one short.
    const int w = 300, h = 517;
    SpritePtr rgb = platform->images().Load(WritePicture("tall_rgb.png", w, h, Kind::Rgb));
    SpritePtr rgba = platform->images().Load(WritePicture("tall_rgba.png", w, h, Kind::OpaqueRgba));
    ASSERT_TRUE(rgb && rgba);
    for (Color tint : {Color::White(), Color{1, 0.5f, 0.25f, 0.5f}, Color{0.2f, 1, 1, 0.1f}}) {
        SCOPED_TRACE(testing::Message() << tint.r << " " << tint.g << " " << tint.b << " " << tint.a);
        SDL_Surface* a = Drawn(rgb, tint);
        SDL_Surface* b = Drawn(rgba, tint);
        ASSERT_TRUE(a && b);
        int differing = -1;
        for (int y = 0; y < h && differing < 0; ++y)
            if (std::memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch, static_cast<Uint8*>(b->pixels) + y * b->pitch, w * 4) != 0)
                differing = y;
        EXPECT_EQ(differing, -1) << "first row that differs";
        if (tint == Color::White()) {
            for (int y : {0, 217, 218, 436, h - 1}) {
                auto* p = static_cast<Uint8*>(a->pixels) + y * a->pitch + 123 * 4;
                SDL_Color want = ColorAt(123, y);
                EXPECT_EQ(p[0], want.r) << "row " << y;
                EXPECT_EQ(p[1], want.g) << "row " << y;
                EXPECT_EQ(p[2], want.b) << "row " << y;
            }
        }
        SDL_FreeSurface(a);
        SDL_FreeSurface(b);
    }
}

}  // namespace
}  // namespace qm
