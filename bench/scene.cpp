// Frame cost of the engine: a scene of 1,000 nodes (500 pictures, 500 texts) updated and drawn
// headless at 1920x1080 with the software renderer, as a CI machine draws screenshots.
//
// Prints the CPU time per frame (this thread's CPU clock, update plus render) as median and 99th
// percentile, for the SDL software renderer and for the scene walk alone (a renderer that only
// counts draw calls). Usage: bench_scene [frames]
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/FrameTimes.h"
#include "engine/Headless.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "platform/SdlPlatform.h"

using namespace qm;
using bench::ThreadCpuSeconds;

namespace {

// Moves its node a little every frame, so every frame has real transform work.
struct Drift : Component {
    float phase = 0;
    Vec2 base;
    void Start() override { base = node().localPosition; }
    void Update() override {
        phase += static_cast<float>(scene().clock().DeltaTime());
        node().localPosition = base + Vec2{std::sin(phase) * 8, std::cos(phase) * 8};
        node().localRotation.y = std::fmod(phase * 30, 360.f);  // cards turning edge-on and back
    }
};

SpritePtr MakePicture(ImageLoader& loader) {
    auto file = std::filesystem::temp_directory_path() / "qm_bench_card.png";
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 128, 128, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = static_cast<Uint8>(x * 2), p[1] = static_cast<Uint8>(y * 2), p[2] = 120, p[3] = (x + y) % 16 ? 255 : 100;
        }
    IMG_SavePNG(s, file.string().c_str());
    SDL_FreeSurface(s);
    return loader.Load(file);
}

void Build(Scene& scene, SpritePtr picture) {
    Node& root = scene.root();
    for (int i = 0; i < 1000; ++i) {
        Node* n = root.AddChild("n" + std::to_string(i));
        n->anchorMin = n->anchorMax = {0, 0};
        n->localPosition = {40.f + (i % 40) * 46.f, 30.f + (i / 40) * 42.f};
        if (i % 2 == 0) {
            n->sizeDelta = {44, 40};
            n->AddComponent<Image>()->sprite = picture;
        } else {
            n->sizeDelta = {120, 40};
            auto* t = n->AddComponent<Text>();
            t->text = "Card " + std::to_string(i);
            t->fontSize = 18;
        }
        if (i % 4 < 2) n->AddComponent<Drift>();
    }
}

using Figures = bench::FrameFigures;

Figures Run(Scene& scene, Renderer& r, int frames) {
    std::vector<double> t;
    t.reserve(frames);
    for (int i = 0; i < 30; ++i) {  // warm the text and transform caches
        scene.Tick(Clock::HeadlessFrameTime);
        scene.Render(r);
    }
    for (int i = 0; i < frames; ++i) {
        double a = ThreadCpuSeconds();
        scene.Tick(Clock::HeadlessFrameTime);
        scene.Render(r);
        t.push_back(ThreadCpuSeconds() - a);
    }
    return bench::Percentiles(t);
}

}  // namespace

int main(int argc, char** argv) {
    int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 600;
    std::string error;
    PlatformOptions o;
    o.headless = true;
    auto platform = SdlPlatform::Create(o, error);
    if (!platform) {
        std::fprintf(stderr, "bench_scene: %s\n", error.c_str());
        return 1;
    }
    SpritePtr picture = MakePicture(platform->images());

    Scene sdlScene;
    sdlScene.textMeasure = &platform->textMeasure();
    Build(sdlScene, picture);
    Figures sdl = Run(sdlScene, platform->renderer(), frames);

    Scene walkScene;
    walkScene.textMeasure = &platform->textMeasure();
    Build(walkScene, picture);
    RecordingRenderer counter;
    counter.record = false;
    Figures walk = Run(walkScene, counter, frames);

    std::printf("scene: 1000 nodes (500 images, 500 texts, 500 moving), 1920x1080, %d frames\n", frames);
    std::printf("update+render, SDL software renderer: median %.3f ms, p99 %.3f ms CPU per frame\n", sdl.median, sdl.p99);
    std::printf("update+scene walk, counting renderer: median %.3f ms, p99 %.3f ms CPU per frame\n", walk.median, walk.p99);
    std::printf("budget of one 60 Hz frame: 16.667 ms\n");
    return 0;
}
