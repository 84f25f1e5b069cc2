#include "game/rules/TableReload.h"

#include <string>

#include "game/Game.h"
#include "game/content/GamePack.h"
#include "game/content/LangSystem.h"

namespace qm {

namespace {

// A load error with a file but no row is about the file as a whole: it could not be read.
bool FileFailed(const LogEntry& e) { return e.level == LogLevel::Error && e.row == 0; }

}  // namespace

TableReloadResult ReloadTables(Game& game, const GamePack& pack) {
    TableReloadResult out;
    Log log;
    LangSystem fresh;
    fresh.ReadAssets(pack, log);
    auto names = [](const std::vector<TextAsset>& files) {
        std::string joined;
        for (const TextAsset& f : files) joined += (joined.empty() ? "" : ", ") + f.name;
        return joined;
    };
    const std::string eventsFiles = names(fresh.EventsFiles), localizationFiles = names(fresh.LocalizationFiles);
    const std::string characteristicsFile = fresh.CharacteristicsFile ? fresh.CharacteristicsFile->name : std::string();
    auto tables = std::make_unique<ContentTables>();
    fresh.Load(*tables, log);
    for (const LogEntry& e : log.Entries())
        if (e.level != LogLevel::Info) out.errors.push_back(e);

    const ContentTables& old = game.gm;
    bool failed = false;
    for (const LogEntry& e : log.Entries()) failed = failed || FileFailed(e);
    // A table that had rows and has none now was emptied or lost its rows to a broken file; the
    // errors it causes elsewhere (answers without their event) would hide the cause, so it comes
    // first.
    std::vector<LogEntry> emptied;
    const std::string noRows = getLocalization(old.LocalizeText, game.storage.NodesData.Language, "ADMIN_RELOAD_EMPTY", game.log);
    auto lost = [&](bool nowEmpty, bool wasEmpty, const std::string& file) {
        if (nowEmpty && !wasEmpty) emptied.push_back({LogLevel::Error, noRows, file, 0, 0});
    };
    lost(tables->GameEventsText.empty(), old.GameEventsText.empty(), eventsFiles);
    lost(tables->LocalizeText.empty(), old.LocalizeText.empty(), localizationFiles);
    lost(tables->CharacteristicsText.empty(), old.CharacteristicsText.empty(), characteristicsFile);
    if (failed || !emptied.empty()) {
        out.errors.insert(out.errors.begin(), emptied.begin(), emptied.end());
        return out;
    }

    // The old tables move out whole: their records stay where they are, so pointers into them
    // remain good while the caller keeps them.
    out.replaced = std::make_unique<ContentTables>(std::move(static_cast<ContentTables&>(game.gm)));
    static_cast<ContentTables&>(game.gm) = std::move(*tables);
    game.lang._langArray = fresh._langArray;
    game.lang.SourceFiles = fresh.SourceFiles;
    game.lang.SetLanguage(game.storage.NodesData.Language);
    // A characteristic added to the table starts at zero, as at start-up; the ones kept keep
    // their values.
    game.gm.Parameters.resize(game.gm.CharacteristicsText.size(), 0);
    out.applied = true;
    return out;
}

}  // namespace qm
