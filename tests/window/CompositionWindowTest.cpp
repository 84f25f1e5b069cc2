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
#include <cstdlib>
#include <filesystem>
#include <string>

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

TEST(CompositionWindow, AComposedScreenDrawsAsItsLayersDo) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    PlatformOptions options;
    options.windowed = true;
    options.windowSize = {960, 540};
    std::string error;
    auto platform = SdlPlatform::Create(options, error);
    ASSERT_TRUE(platform) << error;
    platform->SetLogicalSize({1920, 1080});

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

}  // namespace
}  // namespace qm::test
