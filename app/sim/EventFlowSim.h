// EventFlowSim: plays a game pack's story headless, with no screens: a new game, then one answer
// after another, through random and battle events, the map, deaths, chapter ends, info texts and
// finals, exactly as the event flow moves the game on between its screens.
//
// It owns none of the rules. Conditions, effects, the card duel, the path start, the death restart
// and the music queue are the rules engine's own (GameController::CheckStat, SetStat,
// ResetSettings, MusicSort), every random draw goes through the Game's random source,
// and saves go through the storage controller into an in-memory store, so a simulated game takes
// the same path a played one would. What lives here is only the event flow between the screens
// (choosing the shown event, dealing answers, taking the result, moving on, opening the map, the
// death hand-over), a stand-in until the game screen's own flow exists; when it does, the sim is
// meant to drive that flow instead and this file shrinks to the chooser and the transcript.
//
// What it does not do: timing, pauses, darkness, sounds, music playback (the music queue is kept,
// not played), card animation, walking on the map (a chosen map point is reached at once, with
// the road-event draw the walk would make), or the book and title screens.
//
// The sim writes one JSON object per step to its output. With `checkInvariants` it checks, after
// every step, that no characteristic is below 0, that the shown event exists, and that the live
// record survives a save and a load unchanged; the first broken one stops the run.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/PackLoad.h"
#include "base/Random.h"
#include "engine/services/MemoryPrefsStore.h"
#include "game/maps/TravelMap.h"
#include "game/rules/GameController.h"

namespace qm::app::sim {

struct SimOptions {
    // Scripted choices, 1-based: at an event the card dealt in that place, on the map the
    // destination in the order the step lists them. The run ends when the script does.
    std::vector<int> choose;
    // Random play: this many steps, choices drawn from a generator seeded with `seed` (the game's
    // own random source is seeded with it too).
    std::optional<int> randomSteps;
    std::uint64_t seed = 1;
    // A final ends the run; otherwise (random play only) a new game starts after it, keeping the
    // profile, as a player returning to the main menu would.
    bool stopAtFinal = false;
    bool checkInvariants = false;
};

class EventFlowSim : private FlowCalls {
public:
    EventFlowSim(LoadedPack& loaded, const SimOptions& options, std::ostream& out);

    // Plays until the script or the step budget is used up, a final ends the run, or something
    // breaks. Returns 0, or 1 after an error (which was written as the last line).
    int Run();

    // Totals over the run, by number.
    std::map<int, int> ChapterEnds, Finals, InfoTexts;
    int Deaths = 0;
    int Games = 0;
    int Steps = 0;

private:
    enum class Screen { Event, Map, Stopped };

    // [SECTION] The flow between screens
    void NewGame();
    void ResetSettings(bool firstEvent, int saveNum);
    void MusicSort();
    // FlowCalls: the screens a restart moves between.
    void SetEvent(bool first, bool cardsReset) override;
    void ShowMapScreen() override;
    void ClearRoadEvent() override;
    void SetEvent(bool first);
    void SetEvent2();
    void SetActiveResults();
    void Apply(const EffectList& stats);
    void AnswerButton(std::size_t card, nlohmann::ordered_json& line);
    void NextEventButton(nlohmann::ordered_json& line);
    void LeaveForMap();
    void MapStep(nlohmann::ordered_json& line);
    void EnterPath(int path, nlohmann::ordered_json& line);
    bool IsDead() const;

    // [SECTION] Steps, choices and checks
    std::optional<int> Choose(int count, nlohmann::ordered_json& line);
    void State(nlohmann::ordered_json& line) const;
    std::optional<std::string> BrokenInvariant() const;
    void Fail(nlohmann::ordered_json& line, const std::string& kind, const std::string& message);
    void Emit(nlohmann::ordered_json& line);

    LoadedPack& _loaded;
    Game& _game;
    GameManager& _gm;
    SimOptions _options;
    std::ostream& _out;
    MemoryPrefsStore _prefs;
    Random _chooser;
    std::optional<maps::TravelMap> _map;
    std::size_t _script = 0;
    Screen _screen = Screen::Event;
    bool _failed = false;

    // The shown event and what was dealt for it.
    int _shownEvent = 0;
    const char* _shownKind = "story";
    std::vector<const GameEventsAnswers*> _dealt;
    std::vector<std::string> _bugs;
    // A road event interrupted the walk to this point; the walk ends there when the map reopens.
    int _roadDestination = 0;
};

// `quillmark sim PACK`: loads the pack and runs the sim, printing the transcript to `out` and a
// summary line at the end. Errors about the options go to `err`.
int Sim(const std::string& pack, const SimOptions& options, std::ostream& out, std::ostream& err);

}  // namespace qm::app::sim
