/*
 * Builds one progress record out of another, in the mode the two flags select. Most fields come
 * from the source in every mode; the modes differ only in where the opened paths, new opened paths
 * and snapshots come from. The result is a new object, so a restore leaves the live record as it
 * was.
 */
#include "game/persistence/SaveRecords.h"

namespace qm {

NodesV2::NodesV2(const NodesV2& source, bool addPathData, bool isPathData, const NodesV2* live) {
    // A copy never carries a summary.
    SavesData.reset();

    Parameters = source.Parameters;
    // Closed paths follow the source even in a restore, unlike the new opened paths.
    NewClosedPaths = source.NewClosedPaths;
    Characters = source.Characters;
    Items = source.Items;
    Skills = source.Skills;
    OpenedResults = source.OpenedResults;
    FinishedRandomEvents = source.FinishedRandomEvents;
    StatsProgress = source.StatsProgress;
    HeroChange = source.HeroChange;
    HeroKnown = source.HeroKnown;
    MapRandomEventTypeNum = source.MapRandomEventTypeNum;

    // Value copies: every list, map and step argument list is the copy's own.
    MapActiveBuildings = source.MapActiveBuildings;
    VisibleParameters = source.VisibleParameters;
    OpenedGates = source.OpenedGates;
    FlagProgressData = source.FlagProgressData;
    Music = source.Music;
    PathStartEventChange = source.PathStartEventChange;
    for (const auto& [key, pair] : source.DeathTextNums) DeathTextNums.insert(key, StatScript(pair.Key, pair.Value));
    for (const auto& [key, step] : source.NewDeathTextNums) NewDeathTextNums.insert(key, NewStatScript(step.Key, step.Value));
    EventNumChangeWhenCharacteristicX = source.EventNumChangeWhenCharacteristicX;
    HeroNewDescription = source.HeroNewDescription;

    DieCount = source.DieCount;
    LastPath = source.LastPath;
    CurrentMapNum = source.CurrentMapNum;
    CurrentFonNum = source.CurrentFonNum;
    Immortal = source.Immortal;
    RoadEventsActive = source.RoadEventsActive;
    HeroMapFigure = source.HeroMapFigure;
    HeroMapFigureOld = source.HeroMapFigureOld;
    NewMapPath = source.NewMapPath;

    // Each nested snapshot goes through this constructor in snapshot mode, which never calls
    // copyPaths, so the recursion stops after one level.
    auto copyPaths = [this](const NodesV2& from) {
        OpenedPaths = from.OpenedPaths;
        NewOpenedPaths = from.NewOpenedPaths;
        for (const auto& [path, snapshot] : from.PathData) PathData.insert(path, NodesV2(snapshot, false, true));
    };
    // addPathData is tested first and wins when both flags are set.
    if (addPathData) {
        copyPaths(source);
    } else if (isPathData) {
        // A snapshot: no opened paths, no new opened paths, no snapshots of its own.
    } else if (live) {
        copyPaths(*live);
    }
}

}  // namespace qm
