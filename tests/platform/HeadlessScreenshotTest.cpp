#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/services/MemoryPrefsStore.h"
#include "game/Game.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/ShellScene.h"
#include "platform/SdlPlatform.h"
#include "tests/platform/HeadlessPlatform.h"

namespace qm {
namespace {

std::filesystem::path TempDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / ("qm_platform_" + std::to_string(::getpid())) / name;
    std::filesystem::create_directories(dir);
    return dir;
}

// Writes a w x h picture of one colour; the left half is transparent when `halfClear`.
void WritePng(const std::filesystem::path& file, int w, int h, SDL_Color c, bool halfClear = false) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = (halfClear && x < w / 2) ? 0 : 255;
        }
    IMG_SavePNG(s, file.string().c_str());
    SDL_FreeSurface(s);
}

SDL_Color PixelAt(SDL_Surface* s, int x, int y) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    auto* p = static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
    SDL_Color c{p[0], p[1], p[2], p[3]};
    SDL_FreeSurface(rgba);
    return c;
}

using Headless = HeadlessPlatformTest;

TEST_F(Headless, MainMenuScreenshotShowsThePackBackgroundAndTitle) {
    auto pack = TempDir("pack");
    std::filesystem::create_directories(pack / "sprites");
    WritePng(pack / "sprites" / "Fon_1.png", 64, 36, {200, 40, 30, 255});
    MemoryPrefsStore prefs;
    auto game = std::make_unique<Game>();
    ShellScene shell = BuildShellScene(*game, {});
    FolderSprites sprites(pack / "sprites", platform->images());
    shell.canvas->builtInSprites = &sprites;
    shell.canvas->audio = &platform->audio();
    shell.canvas->prefs = &prefs;
    game->scene.textMeasure = &platform->textMeasure();
    game->scene.screenSize = platform->outputSize();
    game->scene.Start();
    for (int i = 0; i < 3; ++i) game->scene.Tick(1.0 / 60);
    game->scene.Render(platform->renderer());
    auto file = TempDir("shots") / "menu.png";
    std::string error;
    ASSERT_TRUE(platform->SaveScreenshot(file, error)) << error;

    SDL_Surface* shot = IMG_Load(file.string().c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 1920);
    EXPECT_EQ(shot->h, 1080);
    SDL_Color bg = PixelAt(shot, 100, 900);  // the picture, stretched over the screen
    EXPECT_EQ(bg.r, 200);
    EXPECT_EQ(bg.g, 40);
    SDL_Color band = PixelAt(shot, 20, 260);  // the darker band behind the title
    EXPECT_LT(band.r, 150);
    // Some pixel in the band's middle is part of a letter: brighter than the band.
    bool letter = false;
    for (int x = 700; x < 1220 && !letter; ++x) letter = PixelAt(shot, x, 260).g > 150;
    EXPECT_TRUE(letter);
    SDL_FreeSurface(shot);
    game.reset();
}

TEST_F(Headless, FontsMeasureByTheirGlyphsAndPicturesKeepTheirOpacity) {
    TextMeasure& m = platform->textMeasure();
    float w1 = m.Width("", 40, "iii");
    float w2 = m.Width("", 40, "WWW");
    EXPECT_GT(w1, 0);
    EXPECT_GT(w2, w1);
    EXPECT_NEAR(m.Width("", 80, "WWW"), 2 * w2, 0.03f * 2 * w2);  // hinting differs a little by size
    EXPECT_GT(m.Metrics("", 40).lineHeight, 40);

    auto file = TempDir("img") / "half.png";
    WritePng(file, 10, 4, {0, 0, 255, 255}, true);
    SpritePtr s = platform->images().Load(file);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->width, 10);
    EXPECT_NE(s->texture, 0u);
    EXPECT_EQ(s->AlphaAt(0.1f, 0.5f), 0);
    EXPECT_EQ(s->AlphaAt(0.9f, 0.5f), 1);
    EXPECT_EQ(platform->images().Load(TempDir("img") / "missing.png"), nullptr);
}

// Texts no longer drawn are let go once many megabytes of them pile up, as the lines of event
// after event do; a text drawn again after that is drawn anew, exactly as it was the first time.
TEST_F(Headless, ATextLetGoAmongManyOthersDrawsTheSameWhenShownAgain) {
    Renderer& r = platform->renderer();
    auto draw = [&](const std::string& text) {
        r.BeginFrame(Color::RGBA8(20, 30, 40));
        r.DrawText({"", 120, text, {40, 400}, Color::RGBA8(250, 240, 200)}, Mat2D::Identity());
        r.EndFrame();
    };
    auto shot = [&](const std::string& text) {
        draw(text);
        auto file = TempDir("texts") / "text.png";
        std::string error;
        EXPECT_TRUE(platform->SaveScreenshot(file, error)) << error;
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string first = shot("The harbour gate, at dusk");
    // Lines of a large font, about a megabyte each, one a frame: far more than are ever kept.
    for (int i = 0; i < 60; ++i) draw("Another line of the story, number " + std::to_string(i));
    EXPECT_EQ(shot("The harbour gate, at dusk"), first);
}

}  // namespace
}  // namespace qm
