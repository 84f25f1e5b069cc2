// The three save records: NodesV2 (progress of one game), NodesDataV1 (the player's profile) and
// NodesSaveDataV1 (the summary the slot list shows). Plain data with field names as the rest of
// the engine uses them; the storage controller owns the live instances and writes them in the
// compact text form.
//
// Every collection of a record belongs to that record alone: copies are deep, so changing a copy
// never changes its source. (Older stored forms may lack later collections; in memory a
// collection always exists, and a missing one simply reads as empty.)
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/OrderedMap.h"
#include "game/content/Records.h"

namespace qm {

struct NodesSaveDataV1 {
    int ChapterNum = -1;  // below 0: no chapter recorded
    int LastPath = 0;
    DateTime SaveTime = DateTime::Now();
    bool FlagEnd = false;      // the saved path was no longer among the opened paths
    bool FlagProcess = false;  // saved inside an event chain

    NodesSaveDataV1() = default;
    NodesSaveDataV1(int chapterNum, int lastPath, DateTime saveTime, bool flagEnd, bool flagProcess)
        : ChapterNum(chapterNum), LastPath(lastPath), SaveTime(saveTime), FlagEnd(flagEnd), FlagProcess(flagProcess) {}
    bool operator==(const NodesSaveDataV1&) const = default;
};

struct NodesV2 {
    static constexpr int MaxDieCount = 100;  // a death adds 1 while the count is below this

    std::vector<int> Parameters;
    std::vector<int> OpenedPaths;
    std::vector<int> Characters;
    std::vector<int> Items;
    std::vector<int> Skills;
    std::vector<int> OpenedResults;
    std::vector<int> FinishedRandomEvents;
    std::vector<int> MapActiveBuildings;
    std::vector<int> VisibleParameters;
    OrderedMap<int, int> StatsProgress;  // status, skill and title counters
    int DieCount = 0;
    int LastPath = 1;
    int CurrentMapNum = 0;
    bool Immortal = false;
    bool RoadEventsActive = false;
    OrderedMap<int, int> HeroChange;
    int HeroMapFigure = 0;
    int HeroMapFigureOld = 0;
    OrderedMap<int, int> MapRandomEventTypeNum;
    std::vector<int> OpenedGates;
    OrderedMap<int, int> PathStartEventChange;
    OrderedMap<int, StatScript> DeathTextNums;  // older form: copied along, never stored
    OrderedMap<int, NewStatScript> NewDeathTextNums;
    OrderedMap<int, OrderedMap<int, int>> EventNumChangeWhenCharacteristicX;
    int NewMapPath = 0;
    OrderedMap<int, std::vector<int>> HeroNewDescription;
    std::optional<NodesSaveDataV1> SavesData = NodesSaveDataV1{};
    OrderedMap<int, int> HeroKnown;
    std::vector<std::string> FlagProgressData;  // the in-progress event state: 8 texts or none
    std::vector<int> Music;
    int CurrentFonNum = 0;
    std::vector<int> NewOpenedPaths;
    std::vector<int> NewClosedPaths;
    OrderedMap<int, NodesV2> PathData;  // path -> snapshot; snapshots hold no snapshots

    NodesV2() = default;
    NodesV2(const NodesV2&) = default;
    NodesV2(NodesV2&&) noexcept = default;
    NodesV2& operator=(const NodesV2&) = default;
    NodesV2& operator=(NodesV2&&) noexcept = default;

    // The game's copying constructor, in its three uses:
    //  - addPathData: full copy (the map checkpoint copy), snapshots copied as snapshots;
    //  - isPathData: a path snapshot, without opened paths, new opened paths or snapshots;
    //  - neither: restore from a snapshot; opened paths, new opened paths and snapshots come from
    //    `live` (the live record), everything else from `source`.
    // No copy carries a summary. `live` is only read in the restore case; when it is null there,
    // the copy gets empty path fields.
    NodesV2(const NodesV2& source, bool addPathData, bool isPathData, const NodesV2* live = nullptr);

    // A death: adds 1 while below the cap.
    void AddDeath() {
        if (DieCount < MaxDieCount) ++DieCount;
    }

    bool operator==(const NodesV2&) const = default;
};

struct NodesDataV1 {
    static constexpr int MaxDieCount = 1000;  // a death adds 1 while the count is at most 999

    std::vector<int> Titles;
    std::vector<int> OpenedResults;
    std::vector<int> OpenedFinals;
    std::vector<NodesSaveDataV1> SavesData;  // kept for the record's shape; nothing fills it
    OrderedMap<int, std::vector<int>> RandomDataProgress;
    bool ShowResults = false;
    bool WeatherEffects = false;
    int LastTitle = 0;
    float MusicVolume = 0;
    float SoundVolume = 0;
    std::string Language;
    int DieCount = 0;
    bool FonAnimations = false;
    int FontNum = 0;

    void AddDeath() {
        if (DieCount < MaxDieCount) ++DieCount;
    }

    bool operator==(const NodesDataV1&) const = default;
};

}  // namespace qm
