// GameController: the rules engine. It carries the build's rules settings (from the pack's
// "GameController" section) and copies them into the game state when the scene is created; the
// rules operations (conditions, effects, effect texts, new game and load) work on that shared
// state.
//
// The rules operations are static and take the Game they act on, since there is no process-wide
// state: conditions read it, effects change its game state and progress record and ask the
// screens to show the change through Game::screenCalls, and nothing here draws or plays anything
// itself. Content mistakes (a characteristic outside the table, a missing argument, a cycle of
// answer tests) never stop the game: each is logged with the opcode and the offending argument,
// a condition step then does not hold and an effect step does nothing, and no step reads or
// writes outside a list.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/Log.h"
#include "game/content/GamePack.h"
#include "game/rules/GameManager.h"

namespace qm {

struct Game;

struct GameControllerSettings {
    bool HealthRecoveryOnReset = false;
    bool ItemsAndSkillsOnInterface = false;
    MapTypes MapType = MapTypes::ChapterMap;
    bool MapOpenOnStart = false;
    float RoadRandomEventChance = 0;
    int SavesCount = 1;  // 1..MaxSavesCount
    bool HasTitleHint = true;
    bool HasUIBookBtn = true;
    bool HasUIMapBtn = true;

    // The most game slots a pack may ask for. The main menu looks at every slot when it starts,
    // and a slot list longer than this is no list a player could use.
    static constexpr int MaxSavesCount = 100;

    // Reads the "GameController" section; `MapType` is written by name ("MovingPointsMap") or
    // number. Bad values are reported and keep the default; a SavesCount outside
    // 1..MaxSavesCount is reported and held to that range.
    static GameControllerSettings FromPack(const GamePack& pack, Log& log);
};

class GameController {
public:
    GameControllerSettings Settings;

    // Creation step: copies the settings into the game state and gives it fresh flow lists.
    void Awake(GameManager& gm) const;
    // Start step (after the content is loaded): one Parameters entry, 0, per characteristic.
    static void Start(GameManager& gm);

    // [SECTION] Conditions (Conditions.cpp). Reading only: nothing in the game changes.

    // Whether a whole condition list holds: every group must, and within a group the first step
    // that holds is enough. An empty list holds.
    static bool CheckStat(Game& game, const ConditionList& conditions);
    // Whether one step holds. A step that is not a condition is reported and does not hold.
    static bool CheckStat(Game& game, const NewStatScript& condition);

    // Answer tests (opcodes 30 and 51) evaluate other answers' conditions, which may hold answer
    // tests again. Content is meant to be acyclic, but a cycle must not hang the game, so a test
    // that comes back to an event or answer already being tested, or that nests deeper than this,
    // is reported and does not hold, and neither does any answer test enclosing it (so that the
    // negation of opcode 51 cannot turn a broken chain into a shown answer).
    static constexpr int MaxAnswerTestDepth = 32;

    // [SECTION] Effects (Effects.cpp).

    // Applies one step at once: `parameter` is the opcode, `parameterValue` its arguments.
    static void SetStat(Game& game, int parameter, const std::vector<int>& parameterValue);
    // Applies a list in order. Returns whether the list queued or dropped music (opcodes 54 and
    // 55): the caller must then rebuild the play queue (MusicSort) once.
    [[nodiscard]] static bool SetStats(Game& game, const EffectList& stats);
    // Whether a list holds a music step, so its caller owes a MusicSort.
    static bool HasMusicStat(const EffectList& stats);

    // The longest pause before an event (20), and the longest fade and delay of the darkness
    // before one (32), in seconds; a longer or negative time is reported and held to 0..this.
    static constexpr int MaxPauseSeconds = 30;

    // A card in a Game21 hand never appears more than this many times (four suits).
    static constexpr int Game21CardCopies = 4;

    // [SECTION] Effect text (EffectText.cpp).

    // What one effect step shows on the result card, judged against the state before the step is
    // applied: a row of characteristic icons (rich-text sprite tags), two localized lines, the
    // empty text, or nothing (std::nullopt: the card gets no line at all). A title step also puts
    // the title on the title bar. A step the effect itself would refuse (bad arguments) shows
    // nothing; applying it reports the fault, so it is not reported twice.
    static std::optional<std::string> GetStatText(Game& game, int stat, const std::vector<int>& bonusValue);
    // The size of a characteristic icon in those rows, in percent of the text's size. An icon's
    // picture leaves a margin round its drawing, so at this size the drawing itself stands about
    // half again as high as the letters beside it.
    static constexpr int EffectIconPercent = 190;

    // [SECTION] New game, chapter start and progress restore (NewGame.cpp).

    // Starts the story of the current path (firstEvent: a new game, a chapter or map choice, a
    // load without map progress) or returns to the checkpoint after a death or a forced restart
    // (slot saveNum is reloaded when the checkpoint or the travel map asks for it). A slot that
    // is due to be reloaded but holds no game (missing or damaged) cannot bring the hero back: the
    // path then starts afresh from a new record, with a warning in the log.
    static void ResetSettings(Game& game, bool firstEvent, int saveNum);
    // The live record becomes a copy of path `path`'s snapshot, its opened paths and snapshots
    // kept from the live record and its LastPath unchanged; the characteristics the snapshot holds
    // come back into the game state. False (nothing changes) when the path has no snapshot.
    static bool RestorePathSnapshot(Game& game, int path);
    // Applies path `path`'s start effects and returns the event it begins with; a path the
    // table lacks begins at event 1 with no effects.
    static int GetChapterStartEvent(Game& game, int path);
    // Merges the queued tracks into the play queue, shuffles it (with the game's random source,
    // so a seeded run repeats) and hands it to the music player.
    static void MusicSort(Game& game);
    // Continues a game just read from a slot: its map, its interrupted event, or its path start.
    static void LoadGame(Game& game, bool gameProcess);
    // Resumes the interrupted event from the in-progress state saved with the game.
    static void LoadProgress(Game& game);
    // Whether the hero is dead: a shown characteristic that kills at 0 is at or below 0, and
    // the hero is not immortal.
    static bool IsDead(const Game& game);
    // The characteristic that killed the hero (the lowest such number), or 0.
    static int DeathCharacteristic(const Game& game);
};

}  // namespace qm
