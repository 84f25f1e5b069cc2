// New game, chapter start, death restart, load and the music queue rebuild.
#include <algorithm>

#include "base/Text.h"
#include "game/Game.h"
#include "game/rules/GameController.h"

namespace qm {

namespace {

bool Has(const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }

// "12#3##4" -> 12, 3, 4. A piece that is not a number is dropped, like an empty one: a damaged
// in-progress text must not bring a made-up event onto the screen.
std::vector<int> SplitNumbers(const std::string& text) {
    std::vector<int> out;
    for (std::string_view piece : text::SplitNonEmpty(text, "#")) {
        if (auto n = text::ParseInt(piece)) out.push_back(*n);
    }
    return out;
}

int NumberOr(const std::vector<std::string>& texts, std::size_t i, int fallback) {
    if (i >= texts.size()) return fallback;
    auto n = text::ParseInt(texts[i]);
    return n ? *n : fallback;
}

// The flow of events that a restart or a load on the travel map starts without.
void ClearPendingEvents(GameManager& gm) {
    gm.RandomEventNums.clear();
    gm.RandomEventsType = gm.RandomEventsCount = 0;
    gm.BattleEventNum = gm.BattleEventType = gm.BattleEventCount = 0;
    gm.ChapterEndNum = gm.GameFinalNum = gm.InfoTextNum = 0;
    gm.PauseBeforeEvent = gm.DarknessBeforeEvent = gm.BattleEvent = false;
}

void RebuildItemsAndSkills(Game& game) {
    GameScreenCalls& screens = *game.screenCalls;
    const NodesV2& nodes = game.storage.Nodes;
    screens.RemoveAllItems();
    screens.RemoveAllSkills();
    for (int n : nodes.Items) screens.AddItem(n);
    for (int n : nodes.Skills) screens.AddSkill(n);
}

}  // namespace

void GameController::ResetSettings(Game& game, bool firstEvent, int saveNum) {
    GameScreenCalls& screens = *game.screenCalls;
    GameManager& gm = game.gm;
    SaveLoadScript& storage = game.storage;
    const bool travel = gm.MapType == MapTypes::MovingPointsMap;
    bool freshRecord = false;

    // 1. The record the story goes on from.
    if (gm.IsCheckpoint || (travel && !storage.Nodes.OpenedPaths.empty() && !firstEvent)) {
        const int lastPath = storage.Nodes.LastPath;
        SaveState state = storage.Load(storage.Nodes, SaveKind::Game, saveNum);
        if (state != SaveState::Stored) {
            // With a checkpoint the storage has laid it over the empty record, which is all a
            // return to it needs. Without one nothing is left to return to: the hero would come
            // back with an empty record, so the path starts over instead.
            if (!gm.IsCheckpoint) {
                storage.SaveGameCreate(false);
                storage.Nodes.LastPath = lastPath;
                gm.Parameters = storage.Nodes.Parameters;
                freshRecord = true;
            }
            game.log.Warning("The restart could not reload the saved game \"" + SaveLoadScript::GameKey(saveNum) + "\" (" +
                             (state == SaveState::Missing ? "there is none" : "it did not read") + "); " +
                             (gm.IsCheckpoint ? "the checkpoint is restored over a new record." : "path " + std::to_string(lastPath) +
                                                                                                   " starts afresh from a new record."));
        }
    } else if (storage.Nodes.LastPath == 1 && (travel || storage.Nodes.OpenedPaths.empty())) {
        storage.SaveGameCreate(false);
    } else if (gm.MapType == MapTypes::ChapterMapWithSaves && !firstEvent) {
        // The hero comes back as the chapter found them, characteristics included: keeping the
        // dead hero's would kill them again at once.
        RestorePathSnapshot(game, storage.Nodes.LastPath);
    }
    NodesV2& nodes = storage.Nodes;

    // 2.
    gm.ControlBlocked = false;
    gm.OpenMap = false;

    // 3. Health recovery.
    if ((gm.HealthRecoveryOnReset || nodes.LastPath == 1 || freshRecord) && !gm.IsCheckpoint) {
        if (gm.Parameters.size() < gm.CharacteristicsText.size()) gm.Parameters.resize(gm.CharacteristicsText.size(), 0);
        for (const auto& [k, characteristic] : gm.CharacteristicsText) {
            if (k < 1 || static_cast<std::size_t>(k) > gm.Parameters.size()) continue;
            if (k == 1 || Has(nodes.VisibleParameters, k)) gm.Parameters[static_cast<std::size_t>(k - 1)] = characteristic.StartValue;
        }
    }
    // A restart without a checkpoint that nothing above gave values to (a chapter map without
    // saves keeps its record, a path without a snapshot has none to give) would bring the hero
    // back with the characteristic that killed them at 0, dead before the path's first answer.
    // That one comes back at its start value (at least 1); the others keep theirs, so what the
    // hero spent elsewhere still counts.
    if (!firstEvent && !gm.IsCheckpoint) {
        while (const int c = DeathCharacteristic(game))
            gm.Parameters[static_cast<std::size_t>(c - 1)] = std::max(1, gm.CharacteristicsText.find(c)->StartValue);
    }

    // 4. The flow starts empty.
    ClearPendingEvents(gm);
    gm.PreviousEventNum = gm.PreviousRandomEventNum = 0;
    gm.IsDeath = gm.Game21 = false;
    gm.OpenedPaths.clear();
    gm.ClosedPaths.clear();

    // The first path's snapshot is the record that path starts from, as every other path's is
    // the record it was reached with: its characteristics as just recovered (the record still
    // holds the previous ones, zeros in a new record), and taken before the path's start effects,
    // which every start of the path applies again.
    if (gm.MapType == MapTypes::ChapterMapWithSaves && !nodes.PathData.contains(1)) {
        nodes.Parameters = gm.Parameters;
        nodes.PathData.insert(1, NodesV2(nodes, false, true));
    }

    // 5. A checkpoint returns to its event; a path start applies the path's effects every time.
    gm.CurrentEventNum = gm.IsCheckpoint ? gm.CheckpointEventNum : GetChapterStartEvent(game, nodes.LastPath);

    // 6-8. The HUD shows the record it now runs on.
    RebuildItemsAndSkills(game);
    if (firstEvent) {
        gm.TestPreviousEvents.clear();
        screens.SetTitle(0);
    }
    screens.UpdateParameters();

    // 9.
    if (travel && !gm.IsCheckpoint) screens.ClearRoadEvent();

    // 10. A travel-map death with paths open goes back to the map; everything else to the event.
    if (travel && !storage.Nodes.OpenedPaths.empty() && !firstEvent && !gm.IsCheckpoint) {
        screens.ShowMapScreen();
        return;
    }
    screens.SetEvent(firstEvent, false);
}

bool GameController::RestorePathSnapshot(Game& game, int path) {
    GameManager& gm = game.gm;
    NodesV2& nodes = game.storage.Nodes;
    const NodesV2* snapshot = nodes.PathData.find(path);
    if (!snapshot) return false;
    const int lastPath = nodes.LastPath;
    NodesV2 restored(*snapshot, false, false, &nodes);
    restored.LastPath = lastPath;
    nodes = std::move(restored);
    // While a game runs its characteristics live in the game state, not in the record.
    gm.Parameters = nodes.Parameters;
    if (gm.Parameters.size() < gm.CharacteristicsText.size()) gm.Parameters.resize(gm.CharacteristicsText.size(), 0);
    return true;
}

int GameController::GetChapterStartEvent(Game& game, int path) {
    const Paths* record = game.gm.PathsText.find(path);
    if (!record) return 1;
    if (SetStats(game, record->Stats)) MusicSort(game);
    if (const int* changed = game.storage.Nodes.PathStartEventChange.find(path)) return *changed;
    return record->EventNum;
}

void GameController::MusicSort(Game& game) {
    GameScreenCalls& screens = *game.screenCalls;
    GameManager& gm = game.gm;
    auto& tracks = gm.MusicTracks;
    tracks.insert(tracks.end(), gm.NewMusicTracks.begin(), gm.NewMusicTracks.end());
    gm.NewMusicTracks.clear();
    if (tracks.empty()) {
        screens.SetMusicLoop(false);
        screens.RemoveMusic(2);
        return;
    }
    for (std::size_t i = tracks.size(); i >= 2; --i)
        std::swap(tracks[i - 1], tracks[static_cast<std::size_t>(game.random.Range(0, static_cast<int>(i)))]);
    const bool listed = Has(tracks, screens.PlayingTrack());
    if (listed && screens.MusicFadeOutStarted()) screens.ReplayMusicTrack();
    if (!listed || !screens.MusicPlaying()) screens.NewMusicTrack(tracks[0], 1, false);
    if (tracks.size() == 1) {
        if (!screens.MusicLooping()) screens.SetMusicLoop(true);
        return;
    }
    if (!screens.MusicLooping()) return;
    // The current track finishes, then the queue takes over.
    screens.SetMusicLoop(false);
    screens.RemoveMusic(0);
}

void GameController::LoadGame(Game& game, bool gameProcess) {
    GameScreenCalls& screens = *game.screenCalls;
    GameManager& gm = game.gm;
    NodesV2& nodes = game.storage.Nodes;
    const bool chapterMap = gm.MapType == MapTypes::ChapterMap || gm.MapType == MapTypes::ChapterMapWithSaves;
    gm.OpenedPaths.clear();
    gm.ClosedPaths.clear();

    if (nodes.OpenedPaths.empty()) {
        // A game saved inside an event goes back to that event. The map that opens a new game
        // comes only for a game that has not begun its path: asking for it first would drop the
        // event the player left and put a path already under way back at its start.
        if (gameProcess && !nodes.FlagProgressData.empty()) {
            LoadProgress(game);
        } else if (gm.MapOpenOnStart) {
            if (chapterMap) screens.SetMapReturnButton(true);
            screens.ShowMapScreen();
        } else {
            screens.ShowGameScreen();
            ResetSettings(game, true, 0);
            if (gm.InfoTextNum > 0) screens.ShowInfoText();
        }
        return;
    }

    screens.CloseGameAndMapScreens();
    if (gm.MapType == MapTypes::MovingPointsMap) {
        ClearPendingEvents(gm);
        RebuildItemsAndSkills(game);
        screens.SetTitle(0);
        screens.UpdateParameters();
        screens.ClearRoadEvent();
    } else {
        screens.SetMapReturnButton(true);
    }
    if (gameProcess && !nodes.FlagProgressData.empty()) {
        LoadProgress(game);
        return;
    }
    if (!nodes.Music.empty() && gm.MapType == MapTypes::MovingPointsMap) {
        gm.MusicTracks = nodes.Music;
        MusicSort(game);
    }
    screens.ShowMapScreen();
}

void GameController::LoadProgress(Game& game) {
    GameScreenCalls& screens = *game.screenCalls;
    GameManager& gm = game.gm;
    const auto& texts = game.storage.Nodes.FlagProgressData;
    gm.IsDeath = false;
    // A text that does not read keeps what the game state holds, and the event shown is checked
    // by the event flow, which reports a number the tables lack.
    gm.CurrentEventNum = NumberOr(texts, 0, gm.CurrentEventNum);
    gm.BattleEventCount = NumberOr(texts, 1, 0);
    gm.BattleEventType = NumberOr(texts, 2, 0);
    gm.BattleEventNum = NumberOr(texts, 3, 0);
    gm.RandomEventsCount = NumberOr(texts, 4, 0);
    gm.RandomEventsType = NumberOr(texts, 5, 0);
    gm.RandomEventNums = texts.size() > 6 ? SplitNumbers(texts[6]) : std::vector<int>{};
    gm.MusicTracks = texts.size() > 7 ? SplitNumbers(texts[7]) : std::vector<int>{};
    MusicSort(game);
    screens.ShowGameScreen();
    screens.SetTitle(0);
    screens.SetEvent(true, false);
}

bool GameController::IsDead(const Game& game) { return DeathCharacteristic(game) > 0; }

int GameController::DeathCharacteristic(const Game& game) {
    const GameManager& gm = game.gm;
    const NodesV2& nodes = game.storage.Nodes;
    if (nodes.Immortal) return 0;
    for (int c = 1; c <= static_cast<int>(gm.Parameters.size()); ++c) {
        if (gm.Parameters[static_cast<std::size_t>(c - 1)] > 0 || !Has(nodes.VisibleParameters, c)) continue;
        const Characteristics* record = gm.CharacteristicsText.find(c);
        if (record && record->IsDeath == 1) return c;
    }
    return 0;
}

}  // namespace qm
