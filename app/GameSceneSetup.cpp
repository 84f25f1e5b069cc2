/*
 * Assembles a playable scene from a pack and starts it, and separately predicts which picture the
 * main menu will open on. BuildGameScene fills one GameScene in a fixed order: the Game and its
 * random sources, the pack and preferences, the language tables, the screens, the services the
 * canvas borrows, then the start-up steps. Later stages use or point into what earlier ones made,
 * so a step can't be moved freely. PlanFirstScreen opens the pack by itself and repeats the
 * build's early random draws, so a change to those draws has to be made in both.
 */
#include "app/GameSceneSetup.h"

#include <climits>
#include <cstdlib>
#include <filesystem>

#include <fmt/format.h>

#include "engine/services/MemoryPrefsStore.h"
#include "game/content/LangSystem.h"
#include "game/events/AddParameterPanel.h"
#include "game/events/AdminPanel.h"
#include "game/events/BackgroundAnimations.h"
#include "game/events/GameScreenPrompts.h"
#include "game/events/UIScript.h"
#include "game/maps/TravelMapFile.h"
#include "game/persistence/PersistencePanels.h"
#include "game/shell/WeatherEffects.h"

namespace qm::app {

namespace {

// A missing key or a value that is not an array gives an empty list, and entries that are not
// strings are skipped, so callers loop over the result without checks: ["a", 3, "b"] gives a and
// b.
std::vector<std::string> StringList(const nlohmann::json& section, const char* key) {
    std::vector<std::string> out;
    auto it = section.find(key);
    if (it == section.end() || !it->is_array()) return out;
    for (auto& v : *it)
        if (v.is_string()) out.push_back(v.get<std::string>());
    return out;
}

// The numbers of the main menu's background sets ("Fons": [1, 9, 10] gives Fon_1, Fon_9, Fon_10).
std::vector<int> MenuBackgroundNumbers(const nlohmann::json& menuSection) {
    std::vector<int> out;
    // Only whole numbers count: of [1, 9.5, "10"] just the 1 is kept. The build and the plan both
    // read the list through here, so a drawn index means the same set in both.
    if (auto it = menuSection.find("Fons"); it != menuSection.end() && it->is_array())
        for (auto& n : *it)
            if (n.is_number_integer()) out.push_back(n.get<int>());
    return out;
}

// Takes exactly "#RRGGBB"; a string of another length or without the # gives the fallback. The
// pairs start at offsets 1, 3 and 5, so "#FF8000" is read as FF, 80 and 00, which makes 255, 128,
// 0.
Color ParseColor(const std::string& hex, Color fallback) {
    if (hex.size() != 7 || hex[0] != '#') return fallback;
    auto part = [&](int i) { return static_cast<int>(std::strtol(hex.substr(1 + 2 * i, 2).c_str(), nullptr, 16)); };
    return Color::RGBA8(part(0), part(1), part(2));
}

}  // namespace

// The caller must supply images and audio, as the pack's sprites and clips are loaded through them
// here; platform and videoDecoder may be null. A requested language the pack lacks doesn't stop
// the build: it is left in langError for the caller to act on.
std::unique_ptr<GameScene> BuildGameScene(const GameSceneOptions& o, const GameSceneServices& services) {
    // On the heap, so the GameScene keeps its address when the pointer is returned: callbacks and
    // screens set up below hold references and pointers into it.
    auto out = std::make_unique<GameScene>();
    GameScene& s = *out;
    s.game = std::make_unique<Game>();
    Game& g = *s.game;
    // Hooked up before the pack is opened, so that messages from reading it reach the caller too.
    if (o.onLog) g.log.OnEntry = o.onLog;
    g.random = o.seed ? Random(*o.seed) : Random::FromClock();
    // Effects draw from a source of their own, so the number of draws they make doesn't shift the
    // game's sequence. With seed 7 the game uses 7 and the effects use 8.
    g.effectsRandom = o.seed ? Random(*o.seed + 1) : Random::FromClock();
    g.gm.AdminPanel = o.admin;
    if (o.prepare) o.prepare(g);

    // [SECTION] Pack and services
    s.pack = GamePack::Open(o.pack, g.log);
    const GamePack& pack = s.pack;
    const auto& canvasSection = pack.Section("GameCanvas");
    const auto& menuSection = pack.Section("MainScreenScript");
    g.Fonts = StringList(canvasSection, "Fonts");
    g.RichTextFonts = StringList(canvasSection, "RichTextFonts");

    // The settings are read before the store is opened because openPrefs is handed g.storage,
    // whose GameShortName may name the file.
    g.storage.ReadSettings(pack, g.log);
    if (o.openPrefs) s.prefs = o.openPrefs(g.storage);
    if (!s.prefs) s.prefs = std::make_unique<MemoryPrefsStore>();

    // The content loader's creation step comes first: the scene's texts need the tables.
    g.lang.ReadAssets(pack, g.log);
    // Fills the tables that the GAME_NAME lookup just below depends on.
    g.lang.Load(g.gm, g.log);

    ShellSceneOptions so;
    // With a GAME_NAME text the title gets a key to be looked up by; the plain title set next is
    // the pack's short name, or a fixed one when that is empty.
    if (containsLocalizationKey(g.gm.LocalizeText, "GAME_NAME")) so.titleKey = "GAME_NAME";
    so.title = g.storage.GameShortName.empty() ? "Quillmark" : g.storage.GameShortName;
    // The main menu draws its own backgrounds and label colours.
    so.backgrounds.clear();
    s.shell = BuildShellScene(g, so);
    ShellScene& shell = s.shell;
    s.gameScreen = BuildGameScreen(g, shell);
    // [SECTION] HUD, game screen controls and main menu
    s.hud = BuildGameScreenHud(g, shell, s.gameScreen);
    // Comes after the HUD because the prompts are attached to the input object the HUD has just
    // made.
    AttachGameScreenPrompts(*shell.canvas, *s.gameScreen.ui, *s.hud.input);
    BuildAdminPanel(g, shell, s.gameScreen);
    BuildAddParameterPanel(g, shell);
    s.gameScreen.ui->Pack = &s.pack;
    BuildWeatherEffects(g, *shell.canvas, s.gameScreen.weather, canvasSection);
    // Read before the map branches below, which choose the map screen by MapType. Either map stays
    // empty when its file can't be loaded, and its screen is then not built.
    s.controller.Settings = GameControllerSettings::FromPack(pack, g.log);
    if (s.controller.Settings.MapType == MapTypes::MovingPointsMap) {
        s.travelMap = maps::LoadTravelMap(pack, &g.gm.PathsText, g.log);
        if (s.travelMap) {
            s.travel = maps::BuildTravelMapScreen(g, shell, *s.travelMap);
            // Points at the value inside s.travelMap, so that optional must not be reset or
            // assigned again while the game screen can still call MapGates. The gate list is made
            // afresh at each call.
            const maps::TravelMap* map = &*s.travelMap;
            s.gameScreen.ui->MapGates = [map] {
                std::vector<int> gates;
                for (const auto& gate : map->Gates) gates.push_back(gate.GateNum);
                return gates;
            };
        }
    }
    if (s.controller.Settings.MapType == MapTypes::ChapterMap || s.controller.Settings.MapType == MapTypes::ChapterMapWithSaves) {
        s.chapterMap = maps::LoadChapterMap(pack, &g.gm.PathsText, g.log);
        if (s.chapterMap) s.chapters = maps::BuildChapterMapScreen(g, shell, *s.chapterMap);
    }
    if (s.gameScreen.ui->Background)
        BuildBackgroundAnimations(g, *shell.canvas, *s.gameScreen.ui->Background,
                                  ReadBackgroundAnimations(pack.Section("UIScript"), g.log));
    // The builders run before the menu's options are filled in further down; the menu picks its
    // background only at its Start, by which time Fons is set.
    MainScreenScript* menuScript = BuildMainMenu(g, shell, o.version);
    s.endings = BuildEndings(g, shell, ReadPackCredits(pack, g.log));
    s.book = BuildBook(g, shell, ReadBookSettings(pack, g.log));
    s.menu = menuScript;
    BuildPersistencePanels(g, shell);
    s.settings = BuildSettingsScreen(g, shell);
    s.settings->AdminSwitchShown = o.admin;
    bool hasAssetBundle = false;
    ReadSetting(canvasSection, "GameCanvas", "HasAssetBundle", hasAssetBundle, g.log);
    if (hasAssetBundle) {
        s.bundlePanel = BuildLoadingAssetBundlePanel(g, shell, BundleSettings::FromPack(pack, g.log));
        s.bundlePanel->web = services.web;
        s.bundlePanel->images = services.images;
        // A pack without a short name shares the cache folder name "demo".
        if (services.bundleCacheFolder)
            s.bundlePanel->cache =
                BundleCache(services.bundleCacheFolder(g.storage.GameShortName.empty() ? "demo" : g.storage.GameShortName));
    }
    s.settings->Kiosk = o.kiosk;
    s.settings->ApplyStoredDisplay = !o.windowed;
    menuScript->Fons = MenuBackgroundNumbers(menuSection);
    // A malformed colour string becomes white instead of being dropped, so the colours after it
    // keep their positions.
    for (auto& c : StringList(menuSection, "FonTextColor")) menuScript->FonTextColor.push_back(ParseColor(c, Color::White()));
    if (auto it = menuSection.find("MainMenuTrackNum"); it != menuSection.end() && it->is_number_integer())
        menuScript->SetMainMenuTrackNum(it->get<int>());
    if (auto it = menuSection.find("VkAddress"); it != menuSection.end() && it->is_string()) menuScript->VkAddress = it->get<std::string>();
    if (auto it = menuSection.find("TelegramAddress"); it != menuSection.end() && it->is_string())
        menuScript->TelegramAddress = it->get<std::string>();
    if (o.openAddress) menuScript->openAddress = o.openAddress;

    // [SECTION] The main menu's attract video ("ShowcaseVideoPlayer": "Video", "waitDelay" seconds).
    if (const auto& video = pack.Section("ShowcaseVideoPlayer"); video.contains("Video") && services.videoDecoder) {
        auto file = video["Video"].is_string() ? pack.ResolveSetting(video["Video"].get<std::string>(), "ShowcaseVideoPlayer.Video", g.log)
                                               : std::nullopt;
        float waitDelay = video.contains("waitDelay") && video["waitDelay"].is_number() ? video["waitDelay"].get<float>() : 60.f;
        // Written as a negation so that NaN is caught along with zero and negative delays. A
        // missing or non-numeric waitDelay has already become 60 and passes without a message.
        if (!(waitDelay > 0)) {
            g.log.Error("ShowcaseVideoPlayer.waitDelay must be a number of seconds above 0; it is 60", GamePack::FileName);
            waitDelay = 60;
        }
        // Opened at its first play: until then the decoder has loaded nothing.
        if (file) s.video = services.videoDecoder();
        // The video screen borrows the decoder, which GameScene owns. With no usable file, or a
        // factory that returns null, showcaseVideo stays null.
        if (s.video) s.showcaseVideo = BuildShowcaseVideo(g, *shell.mainMenu, s.video.get(), waitDelay, *file);
    }

    GameCanvas& canvas = *shell.canvas;
    s.packSprites = std::make_unique<FolderSprites>(pack.Resolve("sprites"), *services.images);
    FolderSprites& packSprites = *s.packSprites;
    canvas.builtInSprites = &packSprites;
    canvas.audio = services.audio;
    canvas.prefs = s.prefs.get();
    // Assigned only when given, so that a null service doesn't overwrite what the canvas already
    // has.
    if (services.platform) canvas.screens.platform = services.platform;
    // A track or sound the pack lacks, or one whose path leaves the pack, stays silent and is named
    // in the log; the lists keep their numbering, which the tables refer to.
    auto clip = [&](const std::string& relative, const char* key) -> AudioClipPtr {
        // A null clip is still pushed into the list by the loops below, which is how a missing
        // file keeps its place.
        auto file = pack.ResolveSetting(relative, std::string("GameCanvas.") + key, g.log);
        if (!file) return nullptr;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(*file, ec)) {
            g.log.Error(fmt::format("GameCanvas.{} names {}, which is not in the pack; it stays silent", key, relative), GamePack::FileName);
            return nullptr;
        }
        return services.audio->LoadClip(*file);
    };
    // The card tints: a card whose result the player has seen before, and the death mark's card.
    for (auto [key, color] : {std::pair{"CardNormalColor", &canvas.CardNormalColor}, std::pair{"CardOpenedColor", &canvas.CardOpenedColor},
                              std::pair{"CardDeathColor", &canvas.CardDeathColor}})
        if (auto it = canvasSection.find(key); it != canvasSection.end() && it->is_string())
            *color = ParseColor(it->get<std::string>(), *color);
    for (auto& m : StringList(canvasSection, "Music")) canvas.Music.push_back(clip(m, "Music"));
    for (auto& snd : StringList(canvasSection, "Sounds")) canvas.Sounds.push_back(clip(snd, "Sounds"));
    // The shift by 20 turns megabytes into bytes: 64 becomes 67108864. Zero is accepted, while a
    // fraction, a negative number or a string is logged and leaves the budget alone.
    if (auto it = canvasSection.find("SpriteCacheMegabytes"); it != canvasSection.end()) {
        if (it->is_number_integer() && it->get<long long>() >= 0 && it->get<long long>() <= 65536)
            canvas.spriteCache().SetBudget(static_cast<std::size_t>(it->get<long long>()) << 20);
        else
            g.log.Error("GameCanvas.SpriteCacheMegabytes must be a whole number of megabytes from 0 to 65536; the default is used",
                        GamePack::FileName);
    }
    // Looked up through packSprites, so this has to follow its creation above.
    for (auto& name : StringList(canvasSection, "IconsCharacteristicsAdd")) canvas.IconsCharacteristicsAdd.push_back(packSprites.Find(name));
    for (auto& name : StringList(canvasSection, "IconsCharacteristicsRemove"))
        canvas.IconsCharacteristicsRemove.push_back(packSprites.Find(name));

    Scene& scene = g.scene;
    scene.textMeasure = services.textMeasure;
    // Pictures inside rich text go through the canvas's own sprite lookup. The lambda holds the
    // canvas by reference and is kept by the scene.
    scene.inlineSprites = [&canvas](std::string_view name) { return canvas.GetSprite(std::string(name)); };
    scene.screenSize = services.screenSize;
    canvas.currentResolution = services.displayResolution;

    // [SECTION] Achievements: the local provider, its check and its notice over every screen.
    s.services = std::make_unique<LocalGameServices>(s.prefs.get(), g.log);
    s.gameServices = BuildGameServices(g, scene.root(), *s.services, ReadAchievements(pack, g.log));
    s.achievementNotice = BuildAchievementNotice(g, scene.root());
    // Set before the start steps, so an unlock during them is seen. The id is recorded even when
    // the pack describes no such achievement; only the notice needs the description.
    s.services->onUnlocked = [&s](const std::string& id) {
        s.achievementsUnlocked.push_back(id);
        if (const Achievement* a = s.gameServices->Find(id)) s.achievementNotice->Show(*a);
    };

    // [SECTION] Start-up: every creation step, then every start step.
    GameController& controller = s.controller;
    controller.Awake(g.gm);
    // Connect hands the storage its tables, log and preference store, so it must come before the
    // storage's Awake and Start.
    g.storage.Connect(g.gm, g.lang, g.log, s.prefs.get());
    g.storage.Awake();
    scene.Start();
    g.storage.Start();
    // Applied after the storage has started, so that the asked language replaces the profile's,
    // and before the controller's start step. Both the stored value and the language system are
    // changed, to keep them in agreement.
    if (!o.lang.empty()) {
        if (g.lang.CheckLang(o.lang)) {
            g.storage.NodesData.Language = o.lang;
            g.lang.SetLanguage(o.lang);
        } else {
            s.langError = "the pack has no language " + o.lang;
        }
    }
    GameController::Start(g.gm);
    s.settings->StartDisplay();
    // An author's run starts in administrator mode, with its panel on the game screen.
    s.gameScreen.ui->SetAdminPanel();
    // The title follows the profile's font like every other text of the menu.
    int fontNum = g.storage.NodesData.FontNum;
    // The font number comes from the profile and may not fit this pack's list: with two fonts only
    // 0 and 1 are used, and with another number the title keeps its font.
    if (fontNum >= 0 && fontNum < static_cast<int>(g.Fonts.size())) shell.title->font = g.Fonts[fontNum];
    return out;
}

FirstScreenPlan PlanFirstScreen(const std::filesystem::path& packFolder, std::uint64_t seed) {
    FirstScreenPlan plan;
    Log quiet;  // the build reads the pack again and tells what is wrong with it
    GamePack pack = GamePack::Open(packFolder, quiet);
    ReadSetting(pack.Section("SaveLoadScript"), "SaveLoadScript", "GameShortName", plan.gameShortName, quiet);
    const std::vector<int> fons = MenuBackgroundNumbers(pack.Section("MainScreenScript"));
    // Without sets there is nothing to draw, but the plan still carries the short name read above.
    if (fons.empty()) return plan;
    // Every draw BuildGameScene makes before the menu's Start picks its background, in order.
    Random random(seed);
    // The value is thrown away: this draw only moves the source on, as the weather's draw does in
    // the build. Without it the pick below would come from the wrong place in the sequence.
    if (WeatherDrawsSeed(pack.Section("GameCanvas"))) random.Range(1, INT_MAX);
    // The upper bound is exclusive, so the pick is a valid index: with Fons [1, 9, 10] a pick of 1
    // selects number 9 and the name Fon_9.
    const int pick = random.Range(0, static_cast<int>(fons.size()));
    plan.menuBackground = pick;
    // The pictures the menu places for the set: one picture, or its three layers.
    const auto folder = pack.Resolve("sprites");
    const std::string name = "Fon_" + std::to_string(fons[static_cast<std::size_t>(pick)]);
    if (auto single = FolderSprites::FileOf(folder, name); !single.empty()) {
        plan.pictures.push_back(single);
        return plan;
    }
    // Reached only when no single picture exists. For Fon_9 it tries Fon_9_3, Fon_9_2 and Fon_9_1,
    // leaving out a layer that has no file.
    for (const char* layer : {"_3", "_2", "_1"})
        if (auto file = FolderSprites::FileOf(folder, name + layer); !file.empty()) plan.pictures.push_back(file);
    return plan;
}

}  // namespace qm::app
