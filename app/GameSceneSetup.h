// The whole game scene of a run, built one way for every command that plays: a Game with the
// pack's tables, the shell (canvas, panels, transitions), the game screen with its HUD and
// controls, the main menu, the canvas services from the pack's GameCanvas section, and the
// start-up steps in their order (creation steps, then start steps). `quillmark` plays it with the
// SDL platform; `quillmark sim` plays it headless with the engine's stand-in services, so a
// simulated game runs the same routines a played one does.
//
// What the caller gives is only what differs between the two: where text is measured, pictures
// are loaded and sounds are played, the screen's size, the platform hooks, and the preference
// store. Those services are borrowed and must outlive the returned scene.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Render.h"
#include "engine/services/PrefsStore.h"
#include "engine/services/WebClient.h"
#include "game/Game.h"
#include "game/book/BookBuilder.h"
#include "game/content/GamePack.h"
#include "game/endings/AchievementNotice.h"
#include "game/endings/EndingsBuilder.h"
#include "game/endings/GameServicesScript.h"
#include "game/endings/LocalGameServices.h"
#include "game/endings/ShowcaseVideoPlayer.h"
#include "game/events/GameScreenBuilder.h"
#include "game/events/GameScreenInput.h"
#include "game/maps/ChapterMap.h"
#include "game/maps/ChapterMapScreenBuilder.h"
#include "game/maps/TravelMap.h"
#include "game/maps/TravelMapScreenBuilder.h"
#include "game/rules/GameController.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/LoadingAssetBundlePanelScript.h"
#include "game/shell/MainScreenScript.h"
#include "game/shell/SettingsScript.h"
#include "game/shell/ShellScene.h"

namespace qm::app {

struct GameSceneServices {
    TextMeasure* textMeasure = nullptr;
    ImageLoader* images = nullptr;
    AudioDevice* audio = nullptr;
    ShellPlatform* platform = nullptr;  // cursor, never-sleep, quit; none: those calls do nothing
    Vec2 screenSize{1920, 1080};        // pixels the scene is shown on
    Vec2 displayResolution{1920, 1080};
    // The picture bundle's downloads and the folder they are cached in, for a game of this short
    // name. No client: a pack with a bundle only finds the cached copy.
    WebClient* web = nullptr;
    std::function<std::filesystem::path(std::string_view gameShortName)> bundleCacheFolder;
    // Makes the decoder of the main menu's attract video; none: no video is ever played.
    std::function<std::unique_ptr<VideoDecoder>()> videoDecoder;
};

struct GameSceneOptions {
    std::string pack = "games/demo";
    std::string lang;  // language code to play in; empty: the profile's
    std::optional<std::uint64_t> seed;  // none: seeded from the clock
    bool admin = false;
    // A kiosk: the attract video is on for the run.
    bool kiosk = false;
    // A window was asked for on the command line: the stored full-screen switch is not applied.
    bool windowed = false;
    std::string version = "dev";  // shown on the main menu
    // Called with the log's warnings and errors as they happen.
    std::function<void(const LogEntry&)> onLog;
    // Opens the preference store once the pack's settings are read (the store may be named after
    // the game). No function, or a null store: an in-memory one, so nothing is left behind.
    std::function<std::unique_ptr<PrefsStore>(const SaveLoadScript&)> openPrefs;
    // How the main menu's links are opened; none: they open nothing.
    std::function<void(const std::string&)> openAddress;
    // Called on the new Game before anything is read into it (a headless run fixes its clock and
    // locale here).
    std::function<void(Game&)> prepare;
};

// Declared in the order things must be destroyed in reverse: the services the scene borrows
// (sprites, preferences) before the game that owns the scene.
struct GameScene {
    std::unique_ptr<PrefsStore> prefs;
    std::unique_ptr<FolderSprites> packSprites;
    // The achievements' provider: the local one (no store service on a desktop game).
    std::unique_ptr<LocalGameServices> services;
    // The attract video's decoder, when the pack has a video that opens.
    std::unique_ptr<VideoDecoder> video;
    // The travel map the map screen walks on (a travel-map pack whose map file reads).
    std::optional<maps::TravelMap> travelMap;
    // The chapter map (a chapter-map pack whose map file reads).
    std::optional<maps::ChapterMap> chapterMap;
    std::unique_ptr<Game> game;
    GamePack pack;
    ShellScene shell;
    GameScreenNodes gameScreen;
    GameScreenHud hud;
    MainScreenScript* menu = nullptr;
    LoadingAssetBundlePanelScript* bundlePanel = nullptr;  // a pack with a picture bundle
    SettingsScript* settings = nullptr;
    maps::TravelMapScreenNodes travel;
    maps::ChapterMapScreenNodes chapters;
    EndingsNodes endings;
    BookNodes book;
    GameController controller;
    GameServicesScript* gameServices = nullptr;
    AchievementNotice* achievementNotice = nullptr;
    ShowcaseVideoPlayer* showcaseVideo = nullptr;
    // The achievements unlocked for the first time in this run, in order.
    std::vector<std::string> achievementsUnlocked;
    // Set when the asked language is not in the pack (the profile's language is kept).
    std::string langError;

    GameCanvas& canvas() { return *shell.canvas; }
    Scene& scene() { return game->scene; }
};

// Builds and starts the scene; the scene has run its start steps but no frame yet.
std::unique_ptr<GameScene> BuildGameScene(const GameSceneOptions& options, const GameSceneServices& services);

// The main menu's first picture, known before the scene is built so that it can be decoded while
// the window opens: the background set the menu of a scene built with this seed opens on (found
// by making, on a copy of the game's random source, the draws the build makes before the menu
// picks) and the files of its pictures. Only a guess for start-up to act on: the scene draws its
// own pick as always, so a plan that missed costs a wasted decode and nothing else.
struct FirstScreenPlan {
    std::optional<int> menuBackground;  // index into the menu's Fons; none when it has none
    std::vector<std::filesystem::path> pictures;
    // SaveLoadScript.GameShortName as the pack gives it, which names the profile's default file:
    // the profile can open meanwhile too.
    std::string gameShortName;
};
FirstScreenPlan PlanFirstScreen(const std::filesystem::path& pack, std::uint64_t seed);

}  // namespace qm::app
