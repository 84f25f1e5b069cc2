// Frame cost of the travel map while the hero walks and the camera glides: the demo's whole game
// scene (shell, game screen, HUD) on its travel map screen, headless at 1920x1080 with the SDL
// software renderer, as CI draws screenshots.
//
// The hero walks from point to point of the demo's first map along the searched roads; before
// each walk the camera is thrown off to a corner of its range, so every walk starts with a glide
// back to the hero. Prints the CPU time per frame (this thread's CPU clock, update
// plus render) as median and 99th percentile, for the SDL software renderer and for the scene
// walk alone. Usage: [BENCH_WINDOW=1] bench_travel_map [frames [pack [screenshot.png]]]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "app/GameSceneSetup.h"
#include "bench/FrameTimes.h"
#include "engine/Headless.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "game/maps/MapMovingPointsPanel.h"
#include "game/maps/TravelMapCamera.h"
#include "platform/SdlPlatform.h"

using namespace qm;
using bench::ThreadCpuSeconds;

namespace {

// Keeps the hero walking on the map screen: whenever it stands, the camera is thrown off to a
// corner of its range and the next shown point is chosen, so the walk starts with a glide back to
// the hero.
struct Traveller : Component {
    maps::MapMovingPointsPanel* screen = nullptr;
    maps::TravelMapCamera* camera = nullptr;
    std::size_t next = 0;
    int walks = 0;

    void Update() override {
        if (!screen->Idle()) return;
        const std::vector<int> points = screen->ShownPoints();
        if (points.empty()) return;
        const int num = points[next++ % points.size()];
        if (num == screen->CurrentPathNum()) return;
        scene().mainCamera->position = {walks % 2 ? camera->MapMaxPosX() : camera->MapMinPosX(), camera->MapMaxPosY()};
        screen->Select(num, false);
        screen->PointButton(-1);
        ++walks;
    }
};

struct Figures {
    double median, p99;
    int glideFrames, walkFrames;
};

double WallSeconds() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// With `window`, each frame is also presented and timed on the wall clock: an OpenGL driver draws
// on its own threads, which this thread's CPU clock does not see.
Figures Run(Scene& scene, Renderer& r, const maps::MapMovingPointsPanel& screen, const maps::TravelMapCamera& camera, int frames,
            SdlPlatform* window = nullptr) {
    std::vector<double> t;
    t.reserve(static_cast<std::size_t>(frames));
    for (int i = 0; i < 30; ++i) {  // warm the picture and text caches
        scene.Tick(Clock::HeadlessFrameTime);
        scene.Render(r);
        if (window) window->Present();
    }
    int gliding = 0, walking = 0;
    for (int i = 0; i < frames; ++i) {
        double a = window ? WallSeconds() : ThreadCpuSeconds();
        scene.Tick(Clock::HeadlessFrameTime);
        scene.Render(r);
        if (window) window->Present();
        t.push_back((window ? WallSeconds() : ThreadCpuSeconds()) - a);
        gliding += camera.CamReturnRunning();
        walking += screen.Walking();
    }
    const bench::FrameFigures f = bench::Percentiles(t);
    return {f.median, f.p99, gliding, walking};
}

struct MapScene {
    std::unique_ptr<app::GameScene> game;
    maps::TravelMapCamera* camera = nullptr;
};

// The game scene on the travel map screen, every point of the first map opened and road events
// off, as a new game leaves the map when the story first hands over to it.
bool BuildMapScene(MapScene& out, SdlPlatform& platform, const std::string& pack) {
    app::GameSceneOptions so;
    so.pack = pack;
    so.seed = 1;
    app::GameSceneServices services;
    services.textMeasure = &platform.textMeasure();
    services.images = &platform.images();
    services.audio = &platform.audio();
    out.game = app::BuildGameScene(so, services);
    auto* screen = out.game->travel.screen;
    if (!screen || !screen->CameraControl) return false;
    Game& game = *out.game->game;
    GameCanvas& canvas = out.game->canvas();
    out.game->scene().Tick(Clock::HeadlessFrameTime);  // the first frame opens the main menu

    game.storage.Nodes.CurrentMapNum = 0;
    game.storage.Nodes.RoadEventsActive = false;
    for (const auto& p : screen->GetPoints())
        if (p.MapNum == 1) game.storage.Nodes.OpenedPaths.push_back(p.Num);
    canvas.uiManager.CloseInterface(canvas.MainMenuPanel);
    canvas.uiManager.OpenInterface(canvas.MapMovingPointsPanel);
    auto* traveller = out.game->travel.panel->AddComponent<Traveller>();
    traveller->screen = screen;
    traveller->camera = screen->CameraControl;
    out.camera = screen->CameraControl;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 600;
    const std::string pack = argc > 2 ? argv[2] : "games/demo";
    std::string error;
    // BENCH_WINDOW=1: a 1920x1080 window with the accelerated renderer (under Xvfb, Mesa's
    // software OpenGL) instead of the headless software renderer.
    const bool window = std::getenv("BENCH_WINDOW") != nullptr;
    PlatformOptions o;
    o.headless = !window;
    o.windowed = window;
    o.windowSize = {1920, 1080};
    o.fontFolders = {pack, pack + "/fonts"};
    auto platform = SdlPlatform::Create(o, error);
    if (!platform) {
        std::fprintf(stderr, "bench_travel_map: %s\n", error.c_str());
        return 1;
    }

    MapScene sdl;
    if (!BuildMapScene(sdl, *platform, pack)) {
        std::fprintf(stderr, "bench_travel_map: no travel map screen in %s\n", pack.c_str());
        return 1;
    }
    Figures drawn =
        Run(sdl.game->scene(), platform->renderer(), *sdl.game->travel.screen, *sdl.camera, frames, window ? platform.get() : nullptr);
    if (argc > 3) {  // the last frame drawn, to see what was measured
        std::string shotError;
        if (!platform->SaveScreenshot(argv[3], shotError)) std::fprintf(stderr, "bench_travel_map: %s\n", shotError.c_str());
    }

    MapScene walk;
    BuildMapScene(walk, *platform, pack);
    RecordingRenderer counter;
    counter.record = false;
    Figures walked = Run(walk.game->scene(), counter, *walk.game->travel.screen, *walk.camera, frames);

    std::printf("travel map: the demo's first map, hero walking in %d and camera gliding in %d of %d frames, 1920x1080\n", drawn.walkFrames,
                drawn.glideFrames, frames);
    if (window)
        std::printf("update+render+present, OpenGL window: median %.3f ms, p99 %.3f ms wall time per frame\n", drawn.median, drawn.p99);
    else
        std::printf("update+render, SDL software renderer: median %.3f ms, p99 %.3f ms CPU per frame\n", drawn.median, drawn.p99);
    std::printf("update+scene walk, counting renderer: median %.3f ms, p99 %.3f ms CPU per frame\n", walked.median, walked.p99);
    std::printf("budget of one 60 Hz frame: 16.667 ms\n");
    return 0;
}
