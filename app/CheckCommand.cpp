// quillmark check: everything a studio should fix before players meet it. First the load log
// (bad rows, duplicates, missing parents), then the story checker (app/check/StoryCheck.h):
// broken references, unreachable events, answers that are never shown, dead ends, missing texts
// and pictures, unused rows and the travel map; then the pack's fonts, pictures and sounds, each
// opened or decoded as the game would (app/check/AssetCheck.h); then every text against the box it
// is shown in; then the settings only the built scene reads (the location effects of game.json).
#include <iostream>

#include <fmt/format.h>

#include "app/Commands.h"
#include "app/GameSceneSetup.h"
#include "app/PackLoad.h"
#include "app/check/AssetCheck.h"
#include "app/check/StoryCheck.h"
#include "app/check/TextFit.h"
#include "app/check/TrapCheck.h"
#include "base/Interrupt.h"
#include "base/Text.h"
#include "game/content/EnglishWording.h"
#include "game/shell/SpriteBundle.h"
#include "platform/SdlPlatform.h"

namespace qm::app {

int Check(const std::string& pack, std::ostream& out) { return Check(pack, CheckOptions{}, out); }

int Check(const std::string& pack, const CheckOptions& options, std::ostream& out) {
    // Ctrl-C or SIGTERM stops the check between its passes (the text fit also within its own).
    auto interrupted = [] { return InterruptRequested() ? LeaveInterrupted(std::cerr, "check") : 0; };
    auto loaded = LoadPack(pack);
    Game& game = *loaded.game;
    if (int status = interrupted()) return status;
    // A pack that downloads its pictures is checked with its bundle's pictures counted in.
    std::vector<std::string> bundlePictures;
    if (!options.bundle.empty()) {
        std::string error;
        if (auto bundle = SpriteBundle::Open(options.bundle, ~0ull, nullptr, error))
            bundlePictures = bundle->Names();
        else
            game.log.Error("the picture bundle is refused: " + error, options.bundle);
    } else {
        bool hasBundle = false;
        Log ignored;
        ReadSetting(loaded.pack.Section("GameCanvas"), "GameCanvas", "HasAssetBundle", hasBundle, ignored);
        if (hasBundle)
            game.log.Warning("the pack downloads its pictures (GameCanvas.HasAssetBundle); give --bundle FILE so that they count",
                             GamePack::FileName);
    }
    check::CheckStory(loaded, game.log, bundlePictures);
    ReadBookSettings(loaded.pack, game.log);  // a page size below 1 is named here
    if (int status = interrupted()) return status;
    check::CheckTraps(pack, loaded, game.log);
    if (int status = interrupted()) return status;
    // Texts are measured with the pack's own fonts, through the same headless renderer the game
    // uses, so "fits" means what the player will see.
    std::string fontError;
    PlatformOptions po;
    po.headless = true;
    po.fontFolders = {pack, std::filesystem::path(pack) / "fonts"};
    // The asset check below names each font and picture that fails; the measuring and the scene
    // built for the location effects would only say it again.
    po.onAssetError = [](const std::string&, const std::string&) {};
    auto platform = SdlPlatform::Create(po, fontError);
    if (platform) check::CheckAssets(loaded, *platform, game.log);
    if (platform) check::CheckTextFit(loaded, platform->textMeasure(), game.log);
    if (int status = interrupted()) return status;
    // The location effects are read, and their pictures looked up, only when the game builds its
    // screens: the scene is built once, headless, and what it says about them is kept.
    if (platform && loaded.pack.Section("GameCanvas").contains("WeatherEffects")) {
        GameSceneOptions so;
        so.pack = pack;
        so.seed = 1;
        std::vector<LogEntry> said;
        so.onLog = [&said](const LogEntry& e) {
            if (e.message.rfind("GameCanvas.WeatherEffects", 0) == 0) said.push_back(e);
        };
        GameSceneServices services;
        services.textMeasure = &platform->textMeasure();
        services.images = &platform->images();
        services.audio = &platform->audio();
        services.platform = platform.get();
        auto scene = BuildGameScene(so, services);
        for (auto& e : said) game.log.Add(e);
        if (int status = interrupted()) return status;
    }
    // Cells reach the author's terminal here: their control characters are printed as escapes.
    for (const auto& e : game.log.Entries()) {
        if (e.level == LogLevel::Info) continue;
        std::string place = text::EscapeControl(e.Place());
        out << (place.empty() ? "" : place + ": ") << LogLevelName(e.level) << ": " << text::EscapeControl(WithEnglishWording(e.message))
            << '\n';
    }
    if (!platform) out << "note: texts were not measured against their boxes: " << text::EscapeControl(fontError) << '\n';
    if (options.coverage) check::PrintCoverage(loaded, out);
    int errors = game.log.ErrorCount(), warnings = game.log.WarningCount();
    out << fmt::format("{}: {} error{}, {} warning{}; {} events, {} texts in {} languages\n", text::EscapeControl(pack), errors,
                       errors == 1 ? "" : "s", warnings, warnings == 1 ? "" : "s", game.gm.GameEventsText.size(),
                       game.gm.LocalizeText.size(), game.lang._langArray.size());
    return errors > 0 || (options.strict && warnings > 0) ? 1 : 0;
}

}  // namespace qm::app
