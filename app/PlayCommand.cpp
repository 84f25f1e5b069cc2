#include "app/PlayCommand.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

#include <CLI/CLI.hpp>

#include "engine/InputScript.h"
#include "engine/services/MemoryPrefsStore.h"
#include "game/Game.h"
#include "game/content/GamePack.h"
#include "game/events/GameScreenBuilder.h"
#include "game/events/GameScreenInput.h"
#include "game/shell/MainScreenScript.h"
#include "game/rules/GameController.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/ShellScene.h"
#include "platform/SdlPlatform.h"
#include "platform/prefs/SqlitePrefsStore.h"

#ifndef QUILLMARK_VERSION
#define QUILLMARK_VERSION "dev"
#endif

namespace qm::app {

void AddPlayOptions(CLI::App& cli, PlayOptions& o) {
    cli.add_option("pack", o.pack, "Game pack folder")->capture_default_str();
    cli.add_flag("--windowed", o.windowed, "Play in a window instead of full screen");
    cli.add_option("--prefs", o.prefs, "Preference database file (profile and saves)");
    cli.add_option("--lang", o.lang, "Language code to play in, e.g. en_US");
    cli.add_option("--seed", o.seed, "Seed of the random source");
    cli.add_flag("--admin", o.admin, "Administrator mode for testing content");
    cli.add_flag("--headless", o.headless, "Render without a display (software renderer, dummy audio)");
    cli.add_option("--script", o.script, "Input script to play (headless)");
    cli.add_option("--screenshots", o.screenshots, "Folder for the script's screenshots");
    cli.add_option("--quit-after-frames", o.quitAfterFrames, "Quit after this many frames were shown (start-up measurements)")
        ->check(CLI::PositiveNumber);
}

namespace {

std::vector<std::string> StringList(const nlohmann::json& section, const char* key) {
    std::vector<std::string> out;
    auto it = section.find(key);
    if (it == section.end() || !it->is_array()) return out;
    for (auto& v : *it)
        if (v.is_string()) out.push_back(v.get<std::string>());
    return out;
}

Color ParseColor(const std::string& hex, Color fallback) {
    if (hex.size() != 7 || hex[0] != '#') return fallback;
    auto part = [&](int i) { return static_cast<int>(std::strtol(hex.substr(1 + 2 * i, 2).c_str(), nullptr, 16)); };
    return Color::RGBA8(part(0), part(1), part(2));
}

// Starts the system's browser on `address` without a shell. The launcher is not waited for (it may
// stay with the browser); finished ones are reaped on the next call.
void OpenInBrowser(const std::string& address) {
    static std::vector<pid_t> launched;
    std::erase_if(launched, [](pid_t p) { int st = 0; return waitpid(p, &st, WNOHANG) != 0; });
    std::string program = "xdg-open";
    std::vector<char*> argv{program.data(), const_cast<char*>(address.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        std::cerr << "quillmark: cannot start " << program << "\n";
        return;
    }
    launched.push_back(pid);
}

}  // namespace

int Play(const PlayOptions& o) {
    // [SECTION] Platform first: it must outlive the game that uses its renderer and audio.
    std::string error;
    PlatformOptions po;
    po.headless = o.headless;
    po.windowed = o.windowed;
    po.fontFolders = {o.pack, std::filesystem::path(o.pack) / "fonts"};
    auto platform = SdlPlatform::Create(po, error);
    if (!platform) {
        std::cerr << "quillmark: " << error << "\n";
        return 1;
    }

    auto game = std::make_unique<Game>();
    Game& g = *game;
    g.log.OnEntry = [](const LogEntry& e) {
        if (e.level != LogLevel::Info) std::cerr << LogLevelName(e.level) << ": " << e.Formatted() << "\n";
    };
    g.random = o.seed ? Random(*o.seed) : Random::FromClock();
    g.gm.AdminPanel = o.admin;

    // [SECTION] Pack and services
    GamePack pack = GamePack::Open(o.pack, g.log);
    const auto& canvasSection = pack.Section("GameCanvas");
    const auto& menuSection = pack.Section("MainScreenScript");
    g.Fonts = StringList(canvasSection, "Fonts");
    g.RichTextFonts = StringList(canvasSection, "RichTextFonts");

    std::unique_ptr<PrefsStore> prefs;
    g.storage.ReadSettings(pack, g.log);
    if (!o.prefs.empty() || !o.headless) {
        auto file = o.prefs.empty() ? SqlitePrefsStore::DefaultPath(g.storage.GameShortName.empty() ? "demo" : g.storage.GameShortName)
                                    : std::filesystem::path(o.prefs);
        prefs = SqlitePrefsStore::Open(file, error);
        if (!prefs) std::cerr << "quillmark: " << error << " (playing without saves)\n";
    }
    if (!prefs) prefs = std::make_unique<MemoryPrefsStore>();  // a headless run leaves no trace

    // The content loader's creation step comes first: the scene's texts need the tables.
    g.lang.ReadAssets(pack, g.log);
    g.lang.Load(g.gm, g.log);

    ShellSceneOptions so;
    if (containsLocalizationKey(g.gm.LocalizeText, "GAME_NAME")) so.titleKey = "GAME_NAME";
    so.title = g.storage.GameShortName.empty() ? "Quillmark" : g.storage.GameShortName;
    // The main menu draws its own backgrounds and label colours.
    so.backgrounds.clear();
    ShellScene shell = BuildShellScene(g, so);
    GameScreenNodes gameScreen = BuildGameScreen(g, shell);
    // [SECTION] HUD, game screen controls and main menu
    BuildGameScreenHud(g, shell, gameScreen);
    MainScreenScript* menuScript = BuildMainMenu(g, shell, std::string("v") + QUILLMARK_VERSION);
    if (auto it = menuSection.find("Fons"); it != menuSection.end() && it->is_array())
        for (auto& n : *it)
            if (n.is_number_integer()) menuScript->Fons.push_back(n.get<int>());
    for (auto& c : StringList(menuSection, "FonTextColor")) menuScript->FonTextColor.push_back(ParseColor(c, Color::White()));
    if (auto it = menuSection.find("MainMenuTrackNum"); it != menuSection.end() && it->is_number_integer())
        menuScript->_mainMenuTrackNum = it->get<int>();
    if (auto it = menuSection.find("VkAddress"); it != menuSection.end() && it->is_string()) menuScript->VkAddress = it->get<std::string>();
    if (auto it = menuSection.find("TelegramAddress"); it != menuSection.end() && it->is_string())
        menuScript->TelegramAddress = it->get<std::string>();
    // The browser is started directly, so an address can never be read as shell commands. A
    // headless run opens nothing.
    if (!o.headless) menuScript->openAddress = [](const std::string& address) { OpenInBrowser(address); };
    GameCanvas& canvas = *shell.canvas;
    FolderSprites packSprites(pack.Resolve("sprites"), platform->images());
    canvas.builtInSprites = &packSprites;
    canvas.audio = &platform->audio();
    canvas.prefs = prefs.get();
    canvas.screens.platform = platform.get();
    std::error_code ec;
    for (auto& m : StringList(canvasSection, "Music"))
        canvas.Music.push_back(std::filesystem::exists(pack.Resolve(m), ec) ? platform->audio().LoadClip(pack.Resolve(m)) : nullptr);
    for (auto& s : StringList(canvasSection, "Sounds"))
        canvas.Sounds.push_back(std::filesystem::exists(pack.Resolve(s), ec) ? platform->audio().LoadClip(pack.Resolve(s)) : nullptr);
    for (auto& s : StringList(canvasSection, "IconsCharacteristicsAdd")) canvas.IconsCharacteristicsAdd.push_back(packSprites.Find(s));
    for (auto& s : StringList(canvasSection, "IconsCharacteristicsRemove")) canvas.IconsCharacteristicsRemove.push_back(packSprites.Find(s));

    Scene& scene = g.scene;
    scene.textMeasure = &platform->textMeasure();
    scene.inlineSprites = [&canvas](std::string_view name) { return canvas.GetSprite(std::string(name)); };
    scene.screenSize = platform->outputSize();
    canvas.currentResolution = platform->displayResolution();

    // [SECTION] Start-up: every creation step, then every start step.
    GameController controller;
    controller.Settings = GameControllerSettings::FromPack(pack, g.log);
    controller.Awake(g.gm);
    g.storage.Connect(g.gm, g.lang, g.log, prefs.get());
    g.storage.Awake();
    scene.Start();
    g.storage.Start();
    if (!o.lang.empty()) {
        if (g.lang.CheckLang(o.lang)) {
            g.storage.NodesData.Language = o.lang;
            g.lang.SetLanguage(o.lang);
        } else {
            std::cerr << "quillmark: the pack has no language " << o.lang << "\n";
        }
    }
    GameController::Start(g.gm);
    // The title follows the profile's font like every other text of the menu.
    int fontNum = g.storage.NodesData.FontNum;
    if (fontNum >= 0 && fontNum < static_cast<int>(g.Fonts.size())) shell.title->font = g.Fonts[fontNum];
    platform->SetLogicalSize(scene.canvasSize());

    // [SECTION] Headless loop: fixed 1/60 s frames, scripted input.
    if (o.headless) {
        std::unique_ptr<ScriptPlayer> player;
        if (!o.script.empty()) {
            auto text = ReadTextFile(o.script, o.script, g.log);
            if (!text) return 1;
            auto parsed = ParseInputScript(*text);
            for (auto& e : parsed.errors) std::cerr << o.script << ": " << e << "\n";
            if (!parsed.ok()) return 1;
            player = std::make_unique<ScriptPlayer>(
                parsed.steps, scene, [&canvas](std::string_view n) { return canvas.GetNewInput().FindAction(n); }, Clock::HeadlessFrameTime);
        }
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
            scene.Render(platform->renderer());
            if (player) {
                if (auto shot = player->TakeScreenshot(); !shot.empty()) {
                    std::filesystem::path dir = o.screenshots.empty() ? "." : o.screenshots;
                    auto file = dir / (shot + ".png");
                    if (platform->SaveScreenshot(file, error)) std::cout << "screenshot " << file.string() << "\n";
                    else {
                        std::cerr << "quillmark: " << error << "\n";
                        status = 1;
                    }
                }
            }
            platform->Present();
        }
        if (player)
            for (auto& e : player->errors()) {
                std::cerr << o.script << ": " << e << "\n";
                status = 1;
            }
        return status;
    }

    // [SECTION] Window loop
    RecordingRenderer probe;  // what a frame would draw, to skip drawing an unchanged one
    probe.record = true;
    std::vector<RecordingRenderer::Call> lastFrame;
    bool mustDraw = true;
    double last = platform->Now();
    const double frame = 1.0 / 60;
    int shownFrames = 0;
    while (platform->PumpEvents(scene)) {
        double now = platform->Now();
        double dt = std::min(now - last, 0.1);  // a stall must not fast-forward the game
        last = now;
        if (platform->sizeChanged()) {
            scene.screenSize = platform->outputSize();
            canvas.SetCanvasScaler();
            platform->SetLogicalSize(scene.canvasSize());
            mustDraw = true;
        }
        scene.Tick(dt);
        scene.Render(probe);
        bool changed = mustDraw || probe.calls.size() != lastFrame.size() ||
                       !std::equal(probe.calls.begin(), probe.calls.end(), lastFrame.begin(), [](const auto& a, const auto& b) {
                           return a.kind == b.kind && a.name == b.name && a.canvasBounds == b.canvasBounds && a.color == b.color;
                       });
        if (changed) {
            scene.Render(platform->renderer());
            platform->Present();
            lastFrame = probe.calls;
            mustDraw = false;
        }
        // An unchanged frame stays on screen without being drawn again; it still counts as shown.
        if (o.quitAfterFrames > 0 && ++shownFrames >= o.quitAfterFrames) break;
        double spent = platform->Now() - now;
        platform->WaitForInput(frame - spent);
    }
    return 0;
}

}  // namespace qm::app
