#include "app/PlayCommand.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <future>
#include <iostream>
#include <memory>
#include <optional>
#include <thread>

#include <CLI/CLI.hpp>

#include "app/DebugCommands.h"
#include "app/FrameSkip.h"
#include "app/FrameStatsReport.h"
#include "app/GameSceneSetup.h"
#include "app/PackLoad.h"
#include "app/PageHooks.h"
#include "base/Interrupt.h"
#include "base/Text.h"
#include "engine/Headless.h"
#include "engine/InputScript.h"
#include "game/content/EnglishWording.h"
#include "platform/OpenAddress.h"
#include "platform/PlatformServices.h"
#include "platform/SdlPlatform.h"
#include "platform/prefs/BrowserStorage.h"
#include "platform/prefs/SqlitePrefsStore.h"

#ifndef QUILLMARK_VERSION
#define QUILLMARK_VERSION "dev"
#endif

namespace qm::app {

CLI::Validator PackFolderCheck() {
    return CLI::Validator([](std::string& folder) { return PackProblem(folder); }, "PACK");
}

CLI::Validator SeedCheck() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            std::uint64_t value = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (text.empty() || ec == std::errc::invalid_argument || end != text.data() + text.size())
                return "the seed must be a whole number from 0 to 18446744073709551615, not '" + text + "'";
            if (ec == std::errc::result_out_of_range) return "the seed " + text + " is larger than 18446744073709551615";
            return {};
        },
        "0..2^64-1");
}

CLI::Validator FrameCountCheck() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            int value = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < 1)
                return "must be a whole number from 1 to 2147483647, not '" + text + "'";
            return {};
        },
        "1..2147483647");
}

std::optional<Vec2> ParseScreenSize(const std::string& text) {
    auto x = text.find_first_of("xX");
    if (x == std::string::npos) return std::nullopt;
    auto number = [](std::string_view part) -> std::optional<int> {
        int value = 0;
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || ec != std::errc() || end != part.data() + part.size() || value < 64 || value > 16384) return std::nullopt;
        return value;
    };
    auto w = number(std::string_view(text).substr(0, x)), h = number(std::string_view(text).substr(x + 1));
    if (!w || !h) return std::nullopt;
    return Vec2{static_cast<float>(*w), static_cast<float>(*h)};
}

CLI::Validator ScreenSizeCheck() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            if (ParseScreenSize(text)) return {};
            return "the size must be WIDTHxHEIGHT in pixels, each from 64 to 16384 (e.g. 1680x1050), not '" + text + "'";
        },
        "WxH");
}

void AddPlayOptions(CLI::App& cli, PlayOptions& o) {
    cli.add_option("pack", o.pack, "Game pack folder")->capture_default_str()->check(PackFolderCheck());
    cli.add_flag("--windowed", o.windowed, "Play in a window instead of full screen");
    cli.add_option_function<std::string>(
           "--size", [&o](const std::string& text) { o.size = ParseScreenSize(text); },
           "Screen size WIDTHxHEIGHT of a headless run, or of the window with --windowed (e.g. 1680x1050)")
        ->check(ScreenSizeCheck());
    cli.add_option("--prefs", o.prefs, "Preference database file (profile and saves)");
    // The code itself is checked against the pack's languages once its tables are read.
    cli.add_option("--lang", o.lang, "Language code to play in, e.g. en_US")
        ->check(CLI::Validator(
            [](std::string& code) {
                return code.empty() ? std::string("the language code is empty (give one such as en_US)") : std::string();
            },
            "CODE"));
    cli.add_option("--seed", o.seed, "Seed of the random source")->check(SeedCheck());
    cli.add_flag("--admin", o.admin, "Administrator mode for testing content");
    cli.add_flag("--kiosk", o.kiosk, "An unattended machine: the main menu plays the attract video when idle");
    cli.add_flag("--headless", o.headless, "Render without a display (software renderer, dummy audio)");
    cli.add_option("--script", o.script, "Input script to play (headless; in a window it plays first, then the player takes over)");
    cli.add_option("--screenshots", o.screenshots, "Folder for the script's screenshots");
    cli.add_flag("--draw-every-frame", o.drawEveryFrame,
                 "Headless: draw every frame with the software renderer, not only the ones a screenshot saves");
    cli.add_flag("--no-composition", o.noComposition,
                 "Draw every layer on every frame, without caching still backgrounds and the screen under a panel");
    cli.add_option("--quit-after-frames", o.quitAfterFrames, "Quit after this many frames were shown (start-up measurements)")
        ->check(FrameCountCheck());
    cli.add_flag("--stats", o.stats,
                 "Print frame times, draw calls, quads and the blended area every 5 s (headless: for each screenshot's frame)");
}

namespace {

// The screenshots of a headless run being written in the background, reported in the order they
// were taken. At most `limit` are written at once (each holds a copy of the picture).
class ScreenshotQueue {
public:
    explicit ScreenshotQueue(SdlPlatform& platform)
        : _platform(&platform), _limit(std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8)) {}
    ~ScreenshotQueue() { Report(true); }

    void Save(const std::filesystem::path& file) {
        if (_pending.size() >= _limit) _pending.front().second.wait();
        _pending.emplace_back(file, _platform->SaveScreenshotInBackground(file));
        Report(false);
    }

    // Reports the finished saves from the oldest on, up to the first one still being written; with
    // `wait`, all of them. False once any save failed.
    bool Report(bool wait) {
        while (!_pending.empty()) {
            auto& [file, result] = _pending.front();
            if (!wait && result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) break;
            std::string error = result.get();
            if (error.empty()) {
                std::cout << "screenshot " << file.string() << "\n";
            } else {
                std::cerr << "quillmark: " << error << "\n";
                _failed = true;
            }
            _pending.pop_front();
        }
        return !_failed;
    }

private:
    SdlPlatform* _platform;
    std::size_t _limit;
    std::deque<std::pair<std::filesystem::path, std::future<std::string>>> _pending;
    bool _failed = false;
};

// Ends a played game without the teardown a player would wait for. Every save and profile change
// was committed, and synced, as it was made; closing the preference store folds its log into the
// database file, and after that nothing of the process holds anything the system does not free
// itself. What is skipped is the scene's destruction and SDL's shutdown, whose audio backend alone
// waits 20-50 ms on its thread.
[[noreturn]] void LeaveAtOnce(GameScene& scene, int status) {
    scene.prefs.reset();
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(status);
}

SavingOffReason SavingOffReasonOf(SqlitePrefsStore::Problem problem) {
    switch (problem) {
        case SqlitePrefsStore::Problem::InUse:
            return SavingOffReason::InUse;
        case SqlitePrefsStore::Problem::Damaged:
            return SavingOffReason::Damaged;
        case SqlitePrefsStore::Problem::NoAccess:
            return SavingOffReason::NoAccess;
        default:
            return SavingOffReason::Unusable;
    }
}

}  // namespace

std::string GameTitle(const Game& g) {
    if (const auto* names = g.gm.LocalizeText.find("GAME_NAME")) {
        for (const std::string& lang : {g.storage.NodesData.Language, std::string("en_US"), std::string("ru_RU")})
            if (const std::string_view* name = names->find(lang); name && !name->empty()) return text::EscapeControl(*name);
    }
    return g.storage.GameShortName.empty() ? "Quillmark" : g.storage.GameShortName;
}

bool FollowWindowSize(SdlPlatform& platform, GameCanvas& canvas) {
    if (!platform.sizeChanged()) return false;
    canvas.ScreenResized(platform.outputSize());
    platform.SetLogicalSize(canvas.scene().canvasSize());
    return true;
}

int Play(const PlayOptions& o) {
    // [SECTION] Platform first: it must outlive the game that uses its renderer and audio.
    // The pictures of the menu's first frame are known from the pack and the seed before any of
    // it is built, and decode while SDL and the window start.
    const std::uint64_t seed = o.seed ? *o.seed : Random::ClockSeed();
    std::string error;
    PlatformOptions po;
    FirstScreenPlan plan = PlanFirstScreen(o.pack, seed);
    po.firstPictures = plan.pictures;
    po.headless = o.headless;
    po.windowed = o.windowed;
    if (o.size) po.headlessSize = po.windowSize = *o.size;
    po.fontFolders = {o.pack, std::filesystem::path(o.pack) / "fonts"};
    // The profile opens meanwhile on a thread of its own: a new profile's first writes wait for
    // the disk (tens of milliseconds), which the window's start covers. The browser's storage
    // is only ready once the page has mounted it, so there it opens when the scene asks.
    const bool usePrefs = !(o.prefs.empty() && o.headless);  // a headless run leaves no trace
    auto prefsFile = [&](std::string_view gameShortName) {
        return o.prefs.empty() ? SqlitePrefsStore::DefaultPath(gameShortName.empty() ? "demo" : gameShortName)
                               : std::filesystem::path(o.prefs);
    };
    struct OpenedPrefs {
        std::unique_ptr<SqlitePrefsStore> store;
        std::string error;
        SqlitePrefsStore::Problem problem = SqlitePrefsStore::Problem::None;
    };
    auto openPrefsFile = [](std::filesystem::path file) {
        OpenedPrefs opened;
        opened.store = SqlitePrefsStore::Open(file, opened.error, SqlitePrefsStore::Options{}, &opened.problem);
        return opened;
    };
    const std::filesystem::path earlyPrefsFile = prefsFile(plan.gameShortName);
    std::future<OpenedPrefs> earlyPrefs;
#ifndef __EMSCRIPTEN__
    if (usePrefs) earlyPrefs = std::async(std::launch::async, openPrefsFile, earlyPrefsFile);
#endif
    auto platform = SdlPlatform::Create(po, error);
    if (!platform) {
        std::cerr << "quillmark: " << error << "\n";
        return 1;
    }

    GameSceneOptions so;
    so.pack = o.pack;
    so.lang = o.lang;
    so.seed = seed;
    so.admin = o.admin;
    so.kiosk = o.kiosk;
    so.windowed = o.windowed;
    so.version = std::string("v") + QUILLMARK_VERSION;
    so.onLog = [](const LogEntry& e) {
        if (e.level == LogLevel::Info) return;
        LogEntry shown = e;
        shown.message = WithEnglishWording(e.message);
        std::cerr << LogLevelName(e.level) << ": " << shown.Formatted() << "\n";
    };
    auto prefsProblem = SqlitePrefsStore::Problem::None;
    so.openPrefs = [&](const SaveLoadScript& storage) -> std::unique_ptr<PrefsStore> {
        if (!usePrefs) return nullptr;
        const auto file = prefsFile(storage.GameShortName);
        OpenedPrefs opened;
        if (earlyPrefs.valid()) opened = earlyPrefs.get();
        // The scene reads the pack's name as the plan did; should they ever differ, the scene's
        // file is the one opened.
        if (file != earlyPrefsFile || (!opened.store && opened.error.empty())) opened = openPrefsFile(file);
        prefsProblem = opened.problem;
        if (!opened.store) std::cerr << "quillmark: " << opened.error << " (playing without saves)\n";
        return KeepInBrowserStorage(std::move(opened.store));
    };
    // The browser is started directly, so an address can never be read as shell commands. A
    // headless run opens nothing.
    if (!o.headless) so.openAddress = [](const std::string& address) { OpenAddress(address); };
    // A headless run's saves are stamped from a fixed noon plus the game's own running time, so
    // that its slot screenshots come out the same on every run and slots still differ in time.
    if (o.headless)
        so.prepare = [](Game& g) {
            g.storage.Now = [&g] {
                int seconds = 12 * 3600 + static_cast<int>(std::min(g.clock.UnscaledTime(), 12 * 3600.0 - 1));
                return DateTime{2026, 6, 1, seconds / 3600, seconds / 60 % 60, seconds % 60};
            };
        };
    // The picture bundle's downloads run on the client's own thread; it outlives the scene.
    std::unique_ptr<WebClient> web = NewWebClient();
    GameSceneServices services;
    services.web = web.get();
    services.bundleCacheFolder = [](std::string_view game) { return BundleCacheFolder(game); };
    services.textMeasure = &platform->textMeasure();
    services.images = &platform->images();
    services.audio = &platform->audio();
    services.platform = platform.get();
    services.screenSize = platform->outputSize();
    // A window is the screen the game is shaped for, whatever the display around it.
    services.displayResolution = o.windowed ? platform->outputSize() : platform->displayResolution();
    services.videoDecoder = [headless = o.headless] { return NewVideoDecoder(headless); };
    auto built = BuildGameScene(so, services);
    if (!built->langError.empty()) {
        const auto& langs = built->game->lang._langArray;
        std::string known;
        for (const auto& l : langs) known += (known.empty() ? "" : ", ") + l;
        std::cerr << "quillmark: --lang: " << built->langError << (known.empty() ? std::string() : "; it has " + known) << "\n";
        return 2;
    }
    // The player is told on the main menu too: the message above is easily never seen.
    if (prefsProblem != SqlitePrefsStore::Problem::None && built->menu) built->menu->ShowSavingOff(SavingOffReasonOf(prefsProblem));
    Game& g = *built->game;
    platform->SetTitle(GameTitle(g));
    std::string titleLanguage = g.storage.NodesData.Language;
    GameCanvas& canvas = built->canvas();
    Scene& scene = g.scene;
    scene.composeStillParts = !o.noComposition;
    platform->SetLogicalSize(scene.canvasSize());
    std::optional<FrameStatsReport> stats;
    if (o.stats) stats.emplace(platform->renderer(), platform->textMeasure());

    // [SECTION] Headless loop: fixed 1/60 s frames, scripted input.
    //
    // Every frame is ticked, but only a frame a screenshot saves is drawn by the software renderer,
    // which takes nearly all of a headless frame's time. The others still walk the tree into a
    // renderer that draws nothing: the draw pass has side effects a later frame can see (text lays
    // itself out when first drawn, rich text looks up and caches its inline pictures under the
    // language of the moment), so every frame keeps them, and a saved frame comes out the same as
    // if all had been drawn.
    // The script, headless or in a window: in a window it plays its steps first and the player
    // takes over once they are done (a way to bring a real window to a given screen).
    std::unique_ptr<ScriptPlayer> player;
    if (!o.script.empty()) {
        auto text = ReadTextFile(o.script, o.script, g.log);
        if (!text) return 1;
        auto parsed = ParseInputScript(*text);
        for (auto& e : parsed.errors) std::cerr << o.script << ": " << text::EscapeControl(e) << "\n";
        if (!parsed.ok()) return 1;
        player = std::make_unique<ScriptPlayer>(
            parsed.steps, scene, [&canvas](std::string_view n) { return canvas.GetNewInput().FindAction(n); }, Clock::HeadlessFrameTime);
        GameScene* debugged = built.get();
        player->debugRunner = [debugged](const std::string& name, const std::vector<std::string>& args) {
            return RunDebugCommand(*debugged, name, args);
        };
    }
    if (o.headless) {
        RecordingRenderer undrawn;
        undrawn.record = false;
        ScreenshotQueue screenshots(*platform);
        int frames = 0;
        int limit = o.maxFrames > 0 ? o.maxFrames : 60;
        int status = 0;
        while (true) {
            if (player) {
                player->BeforeFrame();
                if (player->finished()) break;
            } else if (frames >= limit) {
                break;
            }
            if (!platform->PumpEvents(scene)) break;
            scene.Tick(Clock::HeadlessFrameTime);
            ++frames;
            std::string shot = player ? player->TakeScreenshot() : std::string();
            if (shot.empty() && !o.drawEveryFrame) {
                scene.Render(undrawn);
                continue;
            }
            scene.Render(stats ? stats->renderer(scene.canvasSize()) : platform->renderer());
            if (stats && !shot.empty()) stats->PrintShot(shot, std::cout, [&] { scene.Render(stats->renderer(scene.canvasSize())); });
            if (!shot.empty()) screenshots.Save(std::filesystem::path(o.screenshots.empty() ? "." : o.screenshots) / (shot + ".png"));
            platform->Present();
        }
        if (!screenshots.Report(true)) status = 1;
        // Stopped between frames: every save the game started is written.
        if (InterruptRequested()) return LeaveInterrupted(std::cerr, "quillmark");
        if (player)
            for (auto& e : player->errors()) {
                std::cerr << o.script << ": " << text::EscapeControl(e) << "\n";
                status = 1;
            }
        return status;
    }

    // [SECTION] Window loop
    //
    // The loop owns the platform and the scene: in a browser it runs after Play has returned.
    // Declared so that the scene goes before the platform whose renderer and audio it uses.
    struct WindowLoop {
        std::unique_ptr<SdlPlatform> platform;
        std::unique_ptr<WebClient> web;  // the scene's bundle downloads use it
        std::unique_ptr<GameScene> built;
        std::optional<FrameStatsReport> stats;
        std::unique_ptr<ScriptPlayer> player;  // until its steps are done
        std::string script, screenshots;
        int quitAfterFrames = 0;
        std::string titleLanguage;
        RecordingRenderer probe;  // what a frame would draw, to skip drawing an unchanged one
        FrameSkip skip;
        double last = 0;
        int shownFrames = 0;

        bool Frame() {
            const double frame = 1.0 / 60;
            Game& g = *built->game;
            Scene& scene = g.scene;
            if (player) {
                player->BeforeFrame();
                if (player->finished()) {
                    for (auto& e : player->errors()) std::cerr << script << ": " << text::EscapeControl(e) << "\n";
                    player.reset();
                }
            }
            if (!platform->PumpEvents(scene)) return false;
            double now = platform->Now();
            double dt = std::min(now - last, 0.1);  // a stall must not fast-forward the game
            last = now;
            if (FollowWindowSize(*platform, built->canvas())) skip.mustDraw = true;
            scene.Tick(dt);
            // The title follows a change of language; looked up only then, so an idle frame does no work.
            if (g.storage.NodesData.Language != titleLanguage) {
                titleLanguage = g.storage.NodesData.Language;
                platform->SetTitle(GameTitle(g));
            }
            std::string shot = player ? player->TakeScreenshot() : std::string();
            scene.Render(probe);
            const bool changed = skip.Draw(probe.calls, now, !shot.empty() || platform->hadInput());
            if (changed) {
                scene.Render(stats ? stats->renderer(scene.canvasSize()) : platform->renderer());
                if (std::string shotError;
                    !shot.empty() &&
                    !platform->SaveScreenshot(std::filesystem::path(screenshots.empty() ? "." : screenshots) / (shot + ".png"), shotError))
                    std::cerr << "quillmark: " << shotError << "\n";
                platform->Present();
                platform->StartDeferred();
            }
            // An unchanged frame stays on screen without being drawn again; it still counts as shown.
            if (quitAfterFrames > 0 && ++shownFrames >= quitAfterFrames) return false;
            double spent = platform->Now() - now;
            if (stats) {
                stats->Frame(spent, changed);
                stats->MaybePrint(now, std::cerr);
            }
            platform->WaitForInput(frame - spent);
            return true;
        }
    };
    auto loop = std::make_shared<WindowLoop>();
    loop->quitAfterFrames = o.quitAfterFrames;
    loop->player = std::move(player);
    loop->script = o.script;
    loop->screenshots = o.screenshots;
    loop->titleLanguage = titleLanguage;
    loop->probe.record = true;
    loop->last = platform->Now();
    SdlPlatform& frames = *platform;
    loop->stats = std::move(stats);
    loop->platform = std::move(platform);
    loop->web = std::move(web);
    loop->built = std::move(built);
    ExposeToPage(loop->built->game->scene);
    // In a browser the frames go on after this returns; here they have ended.
    if (!frames.RunFrames([loop] { return loop->Frame(); })) return 0;
    const int status = InterruptRequested() ? LeaveInterrupted(std::cerr, "quillmark") : 0;
    LeaveAtOnce(*loop->built, status);
}

}  // namespace qm::app
