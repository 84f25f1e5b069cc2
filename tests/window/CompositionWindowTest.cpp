// In a real window (the GPU renderer, or SDL's fallback when the display has none), a still screen
// drawn from its cached pictures looks as it does with every layer drawn: a layered background,
// a panel over its black dimmer. The window is a quarter of the canvas, so the pictures are
// composed at the output's scale.
//
// Needs an X display: scripts/test.sh runs this under Xvfb. Without one the test is skipped.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "TestWindow.h"
#include "engine/Composition.h"
#include "engine/DrawStats.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "platform/SdlPlatform.h"

namespace qm::test {
namespace {

namespace fs = std::filesystem;

// The largest difference of one colour channel between two pictures of one size.
int LargestDifference(const fs::path& a, const fs::path& b) {
    SDL_Surface* sa = IMG_Load(a.string().c_str());
    SDL_Surface* sb = IMG_Load(b.string().c_str());
    int largest = 256;
    if (sa && sb && sa->w == sb->w && sa->h == sb->h) {
        SDL_Surface* ca = SDL_ConvertSurfaceFormat(sa, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_Surface* cb = SDL_ConvertSurfaceFormat(sb, SDL_PIXELFORMAT_RGBA32, 0);
        largest = 0;
        for (int y = 0; y < ca->h; ++y) {
            const auto* ra = static_cast<const Uint8*>(ca->pixels) + y * ca->pitch;
            const auto* rb = static_cast<const Uint8*>(cb->pixels) + y * cb->pitch;
            for (int x = 0; x < ca->w * 4; ++x)
                if (x % 4 != 3) largest = std::max(largest, std::abs(ra[x] - rb[x]));
        }
        SDL_FreeSurface(ca);
        SDL_FreeSurface(cb);
    }
    if (sa) SDL_FreeSurface(sa);
    if (sb) SDL_FreeSurface(sb);
    return largest;
}

// The largest difference of one colour channel between `mix` and the even mix of `a` and `b`.
int LargestDifferenceFromMix(const fs::path& mix, const fs::path& a, const fs::path& b) {
    SDL_Surface* loaded[3] = {IMG_Load(mix.string().c_str()), IMG_Load(a.string().c_str()), IMG_Load(b.string().c_str())};
    int largest = 256;
    if (loaded[0] && loaded[1] && loaded[2] && loaded[0]->w == loaded[1]->w && loaded[0]->w == loaded[2]->w &&
        loaded[0]->h == loaded[1]->h && loaded[0]->h == loaded[2]->h) {
        SDL_Surface* c[3];
        for (int i = 0; i < 3; ++i) c[i] = SDL_ConvertSurfaceFormat(loaded[i], SDL_PIXELFORMAT_RGBA32, 0);
        largest = 0;
        for (int y = 0; y < c[0]->h; ++y) {
            const Uint8* r[3];
            for (int i = 0; i < 3; ++i) r[i] = static_cast<const Uint8*>(c[i]->pixels) + y * c[i]->pitch;
            for (int x = 0; x < c[0]->w * 4; ++x)
                if (x % 4 != 3) largest = std::max(largest, static_cast<int>(std::lround(std::abs(r[0][x] - (r[1][x] + r[2][x]) / 2.0))));
        }
        for (SDL_Surface* s : c) SDL_FreeSurface(s);
    }
    for (SDL_Surface* s : loaded)
        if (s) SDL_FreeSurface(s);
    return largest;
}

TEST(CompositionWindow, AComposedScreenDrawsAsItsLayersDo) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    std::string error;
    auto platform = OpenTestWindow({960, 540}, {1920, 1080}, error);
    ASSERT_TRUE(platform) << error;

    const fs::path sprites = fs::path(QM_SOURCE_DIR) / "games/demo/sprites";
    Scene scene;
    Node* background = scene.root().AddChild("Background");
    background->Stretch();
    background->AddComponent<ComposedLayers>();
    for (const char* name : {"Fon_1_3", "Fon_1_2", "Fon_1_1"}) {
        Node* layer = background->AddChild(name);
        layer->Stretch();
        auto* image = layer->AddComponent<Image>();
        image->sprite = platform->images().Load(sprites / (std::string(name) + ".png"));
        image->cover = true;
        ASSERT_TRUE(image->sprite) << name;
    }
    Node* dimmer = scene.root().AddChild("Dimmer");
    dimmer->Stretch();
    dimmer->AddComponent<Image>()->color = Color{0, 0, 0, 0.6f};
    dimmer->AddComponent<ComposedBackdrop>();
    Node* panel = scene.root().AddChild("Panel");
    panel->sizeDelta = {900, 500};
    auto* scroll = panel->AddComponent<Image>();
    scroll->sprite = platform->images().Load(sprites / "UI_Scroll.png");
    ASSERT_TRUE(scroll->sprite);

    DrawStatsRenderer stats(&platform->renderer(), nullptr);
    stats.SetCanvas(scene.canvasSize());
    const fs::path dir = fs::temp_directory_path() / ("qm-composition-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    auto shoot = [&](bool compose, const char* file) {
        scene.composeStillParts = compose;
        for (int i = 0; i < 30; ++i) {
            platform->PumpEvents(scene);
            scene.Tick(1.0 / 60);
            scene.Render(stats);
            if (i + 1 < 30) platform->Present();
        }
        std::string failure;
        EXPECT_TRUE(platform->SaveScreenshot(dir / file, failure)) << failure;
        platform->Present();
    };
    shoot(true, "composed.png");
    const DrawFigures composed = stats.lastFrame();
    shoot(false, "layers.png");
    const DrawFigures layers = stats.lastFrame();
    // The still screen is one copied picture; every renderer SDL has on X (OpenGL, OpenGL ES and
    // its software one) has render targets.
    EXPECT_EQ(composed.quads, 1);
    EXPECT_EQ(composed.blendedScreens, 0);
    EXPECT_GT(layers.blendedScreens, 1);  // the layers blend over each other, though only where they are not clear
    // A darkened colour rounds once where the dimmer's blend rounds twice.
    EXPECT_LE(LargestDifference(dir / "composed.png", dir / "layers.png"), 2);
    fs::remove_all(dir);
}

// Embers drifting over a layered background, under a page: each frame is redrawn only around
// them, into a picture of the frame before. At a window of two thirds of the canvas, whose
// clips round to the output's pixels, the picture after many frames is the one drawn whole.
TEST(CompositionWindow, AFrameRedrawnInPlacesDrawsAsItsLayersDo) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    std::string error;
    auto platform = OpenTestWindow({1280, 720}, {1920, 1080}, error);
    ASSERT_TRUE(platform) << error;
    if (!platform->renderer().RedrawsInPlaces()) GTEST_SKIP() << "SDL's software renderer draws every frame whole";

    const fs::path sprites = fs::path(QM_SOURCE_DIR) / "games/demo/sprites";
    Scene scene;
    auto picture = [&](Node* parent, const char* name, const char* file) {
        Node* n = parent->AddChild(name);
        auto* image = n->AddComponent<Image>();
        image->sprite = platform->images().Load(sprites / (std::string(file) + ".png"));
        EXPECT_TRUE(image->sprite) << file;
        return n;
    };
    for (const char* name : {"Fon_1_3", "Fon_1_2", "Fon_1_1"}) {
        Node* layer = picture(&scene.root(), name, name);
        layer->Stretch();
        layer->GetComponent<Image>()->cover = true;
    }
    std::vector<Node*> embers;
    for (int i = 0; i < 12; ++i) {
        Node* e = picture(&scene.root(), "Ember", "Fx_Ember");
        e->sizeDelta = {17.5f, 17.5f};
        embers.push_back(e);
    }
    picture(&scene.root(), "Page", "UI_Panel")->sizeDelta = {1500, 980};

    DrawStatsRenderer stats(&platform->renderer(), nullptr);
    stats.SetCanvas(scene.canvasSize());
    const fs::path dir = fs::temp_directory_path() / ("qm-redrawn-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    auto place = [&](int frame) {
        for (std::size_t i = 0; i < embers.size(); ++i)
            embers[i]->localPosition = {-800.f + 140.3f * i + 2.7f * frame, -400.f + 61.9f * i + 1.9f * frame};
    };
    auto draw = [&](int frame) {
        place(frame);
        platform->PumpEvents(scene);
        scene.Tick(1.0 / 60);
        scene.Render(stats);
    };
    for (int i = 0; i < 40; ++i) {
        draw(i);
        platform->Present();
    }
    draw(40);
    const DrawFigures redrawn = stats.lastFrame();
    std::string failure;
    EXPECT_TRUE(platform->SaveScreenshot(dir / "redrawn.png", failure)) << failure;
    platform->Present();
    scene.composeStillParts = false;
    draw(40);
    const DrawFigures whole = stats.lastFrame();
    EXPECT_TRUE(platform->SaveScreenshot(dir / "whole.png", failure)) << failure;
    platform->Present();

    // The frame copied its picture and redrew little more than the embers' places.
    EXPECT_GT(whole.coveredScreens, 2);  // the overlays drawn without their clear tiles
    EXPECT_LT(redrawn.coveredScreens, 1.6);
    EXPECT_LE(LargestDifference(dir / "redrawn.png", dir / "whole.png"), 2);
    fs::remove_all(dir);
}

// A layered background fading out over another (the main menu's change of background) is the
// even mix of the two pictures halfway, as a cross-fade is: not its layers each half seen.
TEST(CompositionWindow, AFadingBackgroundIsTheMixOfTheTwoPictures) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    std::string error;
    auto platform = OpenTestWindow({960, 540}, {1920, 1080}, error);
    ASSERT_TRUE(platform) << error;

    const fs::path sprites = fs::path(QM_SOURCE_DIR) / "games/demo/sprites";
    Scene scene;
    Node* under = scene.root().AddChild("Under");
    under->Stretch();
    auto* underImage = under->AddComponent<Image>();
    underImage->sprite = platform->images().Load(sprites / "Fon_2.png");
    underImage->cover = true;
    ASSERT_TRUE(underImage->sprite);
    Node* background = scene.root().AddChild("Background");
    background->Stretch();
    auto* fade = background->AddComponent<CanvasGroup>();
    background->AddComponent<ComposedLayers>();
    for (const char* name : {"Fon_1_3", "Fon_1_2", "Fon_1_1"}) {
        Node* layer = background->AddChild(name);
        layer->Stretch();
        auto* image = layer->AddComponent<Image>();
        image->sprite = platform->images().Load(sprites / (std::string(name) + ".png"));
        image->cover = true;
        ASSERT_TRUE(image->sprite) << name;
    }
    const fs::path dir = fs::temp_directory_path() / ("qm-fade-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    auto shoot = [&](float opacity, const char* file) {
        fade->alpha = opacity;
        for (int i = 0; i < 3; ++i) {
            platform->PumpEvents(scene);
            scene.Tick(1.0 / 60);
            scene.Render(platform->renderer());
            if (i + 1 < 3) platform->Present();
        }
        std::string failure;
        EXPECT_TRUE(platform->SaveScreenshot(dir / file, failure)) << failure;
        platform->Present();
    };
    shoot(1, "over.png");
    shoot(0, "under.png");
    shoot(0.5f, "half.png");
    EXPECT_LE(LargestDifferenceFromMix(dir / "half.png", dir / "over.png", dir / "under.png"), 2);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace qm::test
