// Frame cost of the travel map while the hero walks and the camera glides: the demo's whole game
// scene (shell, game screen, HUD) with the demo's map drawn in the world under the map camera,
// headless at 1920x1080 with the SDL software renderer, as CI draws screenshots.
//
// The hero walks the demo's road network from node to node at the map's speed; the camera follows
// it, and every two seconds it is thrown off to a corner so that a glide back to the hero runs
// (a third of the frames glide). Prints the CPU time per frame (this thread's CPU clock, update
// plus render) as median and 99th percentile, for the SDL software renderer and for the scene
// walk alone. Usage: bench_travel_map [frames [pack [screenshot.png]]]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "app/GameSceneSetup.h"
#include "engine/Headless.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "game/maps/TravelMapCamera.h"
#include "game/maps/TravelMapFile.h"
#include "platform/SdlPlatform.h"

using namespace qm;

namespace {

double ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec * 1e-9;
}

// The demo's map pictures are drawn at 100 pixels a world unit.
constexpr float kPixelsPerUnit = 100;

// A picture at its own size in pixels, scaled into world units (y up, as the map screen draws).
Node& Picture(Node& parent, const std::string& name, GameCanvas& canvas, maps::Vec3 at) {
    Node& n = *parent.AddChild(name);
    n.pivot = {0.5f, 0.5f};
    n.localPosition = {at.x, at.y};
    n.localScale = {1 / kPixelsPerUnit, -1 / kPixelsPerUnit};
    auto* image = n.AddComponent<Image>();
    image->sprite = canvas.GetSprite(name);
    if (image->sprite) n.sizeDelta = {static_cast<float>(image->sprite->width), static_cast<float>(image->sprite->height)};
    return n;
}

// Walks the hero along the road network, one node after another, and keeps the camera on it
// unless a glide runs; throws the camera off every `glideEvery` seconds to start a glide.
struct Walker : Component {
    const maps::TravelMap* map = nullptr;
    maps::TravelMapCamera* camera = nullptr;
    Node* hero = nullptr;
    float glideEvery = 2;
    int from = 0, to = 0;
    float t = 0, sinceGlide = 0;

    void FixedUpdate() override {
        const float dt = static_cast<float>(Clock::FixedDeltaTime);
        const auto& nodes = map->Nodes;
        const float speed = map->Maps[0].MapHeroSpeed;
        Vec2 a{nodes[from].Position.x, nodes[from].Position.y}, b{nodes[to].Position.x, nodes[to].Position.y};
        const float length = std::max((b - a).Length(), 1e-3f);
        t += dt * speed / length;
        if (t >= 1) {
            from = to;
            const auto& next = nodes[from].RoadPoints;
            to = next.empty() ? from : next[static_cast<std::size_t>(rng++ % next.size())];
            t = 0;
        }
        hero->localPosition = a + (b - a) * std::min(t, 1.f);
        sinceGlide += dt;
        if (sinceGlide >= glideEvery) {
            sinceGlide = 0;
            scene().mainCamera->position = {camera->MapMinPosX(), camera->MapMaxPosY()};
            camera->StartCamReturn();
        }
        if (!camera->CamReturnRunning()) camera->CenterOnHero(hero->localPosition);
    }
    unsigned rng = 7;
};

struct Figures {
    double median, p99;
    int glideFrames;
};

Figures Run(Scene& scene, Renderer& r, maps::TravelMapCamera& camera, int frames) {
    std::vector<double> t;
    t.reserve(static_cast<std::size_t>(frames));
    for (int i = 0; i < 30; ++i) {  // warm the picture and text caches
        scene.Tick(Clock::HeadlessFrameTime);
        scene.Render(r);
    }
    int gliding = 0;
    for (int i = 0; i < frames; ++i) {
        double a = ThreadCpuSeconds();
        scene.Tick(Clock::HeadlessFrameTime);
        scene.Render(r);
        t.push_back(ThreadCpuSeconds() - a);
        gliding += camera.CamReturnRunning();
    }
    std::sort(t.begin(), t.end());
    return {t[t.size() / 2] * 1000, t[std::min(t.size() - 1, static_cast<std::size_t>(static_cast<double>(t.size()) * 0.99))] * 1000,
            gliding};
}

struct MapScene {
    std::unique_ptr<app::GameScene> game;
    maps::TravelMap map;
    maps::TravelMapCamera* camera = nullptr;
};

// The game scene with the demo's first map in the world, the map screen's camera and a walking
// hero, the game state on the map as the map screen leaves it.
bool BuildMapScene(MapScene& out, SdlPlatform& platform, const std::string& pack) {
    app::GameSceneOptions so;
    so.pack = pack;
    so.seed = 1;
    app::GameSceneServices services;
    services.textMeasure = &platform.textMeasure();
    services.images = &platform.images();
    services.audio = &platform.audio();
    out.game = app::BuildGameScene(so, services);
    Game& game = *out.game->game;
    auto loaded = maps::LoadTravelMap(out.game->pack, &game.gm.PathsText, game.log);
    if (!loaded) return false;
    out.map = std::move(*loaded);
    GameCanvas& canvas = out.game->canvas();
    Scene& scene = out.game->scene();
    scene.Tick(Clock::HeadlessFrameTime);  // the first frame opens the main menu

    Node& world = *scene.root().AddChild("Map");
    world.worldRoot = true;
    world.SetSiblingIndex(0);  // under every panel
    const auto& region = out.map.Maps[0];
    Picture(world, region.Picture, canvas, region.Position);
    for (const auto& p : out.map.Points)
        if (p.MapNum == 1)
            for (const auto& image : p.Images) Picture(world, image, canvas, p.Position);
    for (const auto& g : out.map.Gates)
        if (g.MapNum == 1) Picture(world, "Gate_Opened", canvas, g.Position);
    for (const auto& b : out.map.MapBuildings)
        if (b && b->MapNum == 1) Picture(world, b->Picture, canvas, b->Position);
    Node& hero = Picture(world, out.map.HeroImages.front(), canvas, out.map.Nodes[0].Position);

    Node& screen = *out.game->shell.panels->AddChild("MapMovingPointsPanel");
    screen.Stretch();
    auto* camera = screen.AddComponent<maps::TravelMapCamera>(game);
    camera->travelMap = &out.map;
    camera->IsWalking = [] { return true; };
    camera->HeroPosition = [&hero] { return hero.localPosition; };
    camera->CreateGamepadCursor(world, canvas.GetSprite("UI_Cursor"));
    auto* walker = screen.AddComponent<Walker>();
    walker->map = &out.map;
    walker->camera = camera;
    walker->hero = &hero;
    walker->to = out.map.Nodes[0].RoadPoints.empty() ? 0 : out.map.Nodes[0].RoadPoints[0];

    canvas.uiManager.CloseInterface(canvas.MainMenuPanel);
    if (canvas.TopUIPanel) canvas.TopUIPanel->SetActive(true);
    game.gm.GameState = States::Map;
    game.storage.Nodes.CurrentMapNum = 0;
    camera->OpenView();
    camera->CenterOnHero(hero.localPosition);
    out.camera = camera;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 600;
    const std::string pack = argc > 2 ? argv[2] : "games/demo";
    std::string error;
    PlatformOptions o;
    o.headless = true;
    o.fontFolders = {pack, pack + "/fonts"};
    auto platform = SdlPlatform::Create(o, error);
    if (!platform) {
        std::fprintf(stderr, "bench_travel_map: %s\n", error.c_str());
        return 1;
    }

    MapScene sdl;
    if (!BuildMapScene(sdl, *platform, pack)) {
        std::fprintf(stderr, "bench_travel_map: no travel map in %s\n", pack.c_str());
        return 1;
    }
    Figures drawn = Run(sdl.game->scene(), platform->renderer(), *sdl.camera, frames);
    if (argc > 3) {  // the last frame drawn, to see what was measured
        std::string shotError;
        if (!platform->SaveScreenshot(argv[3], shotError)) std::fprintf(stderr, "bench_travel_map: %s\n", shotError.c_str());
    }

    MapScene walk;
    BuildMapScene(walk, *platform, pack);
    RecordingRenderer counter;
    counter.record = false;
    Figures walked = Run(walk.game->scene(), counter, *walk.camera, frames);

    std::printf("travel map: the demo's first map, hero walking, camera gliding in %d of %d frames, 1920x1080\n", drawn.glideFrames,
                frames);
    std::printf("update+render, SDL software renderer: median %.3f ms, p99 %.3f ms CPU per frame\n", drawn.median, drawn.p99);
    std::printf("update+scene walk, counting renderer: median %.3f ms, p99 %.3f ms CPU per frame\n", walked.median, walked.p99);
    std::printf("budget of one 60 Hz frame: 16.667 ms\n");
    return 0;
}
