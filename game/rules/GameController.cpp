/*
 * Reads the game controller's settings from the content pack and puts a GameManager into its
 * starting state. FromPack builds the settings, correcting a save count out of range and logging a
 * map type it does not recognise. Awake copies them into the manager and empties its per-game
 * lists, and Start then sizes Parameters, so Awake must run before Start.
 */
#include "game/rules/GameController.h"

#include <cstdint>

#include <fmt/format.h>

namespace qm {

GameControllerSettings GameControllerSettings::FromPack(const GamePack& pack, Log& log) {
    GameControllerSettings s;
    const auto& j = pack.Section("GameController");
    const char* c = "GameController";
    ReadSetting(j, c, "HealthRecoveryOnReset", s.HealthRecoveryOnReset, log);
    ReadSetting(j, c, "ItemsAndSkillsOnInterface", s.ItemsAndSkillsOnInterface, log);
    ReadSetting(j, c, "MapOpenOnStart", s.MapOpenOnStart, log);
    ReadSetting(j, c, "RoadRandomEventChance", s.RoadRandomEventChance, log);
    ReadSetting(j, c, "SavesCount", s.SavesCount, log);
    ReadSetting(j, c, "HasTitleHint", s.HasTitleHint, log);
    ReadSetting(j, c, "HasUIBookBtn", s.HasUIBookBtn, log);
    ReadSetting(j, c, "HasUIMapBtn", s.HasUIMapBtn, log);
    // Judged on the number as written: read into an int, a number past its range has wrapped.
    if (auto it = j.find("SavesCount"); it != j.end() && it->is_number_integer()) {
        // The sign picks the 64-bit type to compare in, so neither test wraps: -5 is read as
        // signed and becomes 1, while 4294967297, which would wrap to 1 in a 32-bit int, is seen
        // as too many and becomes MaxSavesCount.
        const bool positive = it->is_number_unsigned();  // a number written without a sign, 0 included
        const bool tooFew = positive ? it->get<std::uint64_t>() < 1 : it->get<std::int64_t>() < 1;
        const bool tooMany = positive && it->get<std::uint64_t>() > static_cast<std::uint64_t>(MaxSavesCount);
        if (tooFew || tooMany) {
            s.SavesCount = tooFew ? 1 : MaxSavesCount;
            log.Error(fmt::format("GameController.SavesCount must be {} {}, not {}; {} is used", tooFew ? "at least" : "at most",
                                  s.SavesCount, it->dump(), s.SavesCount),
                      GamePack::FileName);
        }
    }
    // Accepts either the type's name or its number. An absent key or an unmatched value leaves the
    // default MapType in place; only the unmatched value is logged.
    if (auto it = j.find("MapType"); it != j.end()) {
        bool ok = false;
        for (auto type : {MapTypes::ChapterMap, MapTypes::MovingPointsMap, MapTypes::ChapterMapWithSaves}) {
            if ((it->is_string() && it->get<std::string>() == MapTypeName(type)) ||
                (it->is_number_integer() && it->get<int>() == static_cast<int>(type))) {
                s.MapType = type;
                ok = true;
            }
        }
        if (!ok)
            log.Error(fmt::format("GameController.MapType must be ChapterMap, MovingPointsMap or ChapterMapWithSaves, not {}", it->dump()),
                      GamePack::FileName);
    }
    return s;
}

void GameController::Awake(GameManager& gm) const {
    gm.HealthRecoveryOnReset = Settings.HealthRecoveryOnReset;
    gm.ItemsAndSkillsOnInterface = Settings.ItemsAndSkillsOnInterface;
    gm.MapType = Settings.MapType;
    gm.MapOpenOnStart = Settings.MapOpenOnStart;
    gm.RoadRandomEventChance = Settings.RoadRandomEventChance;
    gm.SavesCount = Settings.SavesCount;
    gm.HasTitleHint = Settings.HasTitleHint;
    gm.HasUIBookBtn = Settings.HasUIBookBtn;
    gm.HasUIMapBtn = Settings.HasUIMapBtn;
    // Clearing Parameters matters most here, because Start appends to it.
    gm.FinishedBattleEvents.clear();
    gm.TestPreviousEvents.clear();
    gm.Parameters.clear();
    gm.OpenedPaths.clear();
    gm.ClosedPaths.clear();
    gm.RandomEventNums.clear();
    gm.ActiveResults.clear();
    gm.ActiveResultsNums.clear();
    gm.Game21PlayerCards.clear();
    gm.Game21EnemyCards.clear();
}

void GameController::Start(GameManager& gm) {
    // One zero per characteristic text, so CharacteristicsText must be filled by now; with none,
    // Parameters stays empty. A second Start without Awake would double the list.
    for (std::size_t i = 0; i < gm.CharacteristicsText.size(); ++i) gm.Parameters.push_back(0);
}

}  // namespace qm
