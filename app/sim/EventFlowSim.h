// EventFlowSim: plays a game pack's story headless through the game's own scene: the same shell,
// game screen, HUD and main menu that `quillmark` plays (app/GameSceneSetup), with a fixed-advance
// text measure, pictures that are only looked up (never decoded) and a silent audio device, so it
// needs no display and no SDL.
//
// It plays the way a player does: Play on the main menu, then at each step it lets the scene's
// time run in fixed frames until the screen waits for input, and answers it. At an event it
// presses the button of the card in the chosen place (or, for a big card, the next button that
// resolves it); then it presses the next button as often as the screen asks (the result, the
// death screen and its restart), and reads the screens the next button leads to: a chapter end,
// an info text or a final is noted and continued the way that screen's close does, and the main
// menu after a final starts the next game. Every routine, transition and animation in between is
// the game's own, so a simulated game takes the path a played one would.
//
// On the travel map it plays the map screen: it chooses a shown point or open gate, points at it
// and presses go (the screen's Select and PointButton), lets the hero walk in scene time, and
// presses the enter button where the walk ends (a point's path starts, a gate leads to the other
// map); a road event that stops the walk is played on the game screen, and the walk resumes when
// the map comes back. On a chapter map it points at a reached chapter and presses apply.
// The pop-up of new paths over the map is read and closed.
//
// The sim writes one JSON object per step to its output. With `checkInvariants` it checks, after
// every step, that no characteristic is below 0, that the story did not move to an event the
// tables lack, that the live record survives a save and a load unchanged, and that a game saved
// at that step and loaded back through the game's load transition shows the same event, or on the
// travel map the same map, hero place and shown points (play then goes on from the loaded game);
// that a walk ends with the hero on the roads, and that a walk to a gate leaves LastPath alone.
// Now and then it opens the book through the game screen and closes it again, checking that only
// the title worn may change. The first broken one stops the run.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameSceneSetup.h"
#include "app/sim/BookSim.h"
#include "app/sim/SaveLoadSim.h"
#include "base/Random.h"
#include "engine/Headless.h"
#include "game/maps/MapChaptersPanel.h"
#include "game/maps/MapMovingPointsPanel.h"
#include "game/maps/TravelMap.h"

namespace qm::app::sim {

struct SimOptions {
    // Scripted choices, 1-based: at an event the card dealt in that place, on the map the
    // destination in the order the step lists them. The run ends when the script does.
    std::vector<int> choose;
    // Random play: this many steps, choices drawn from a generator seeded with `seed` (the game's
    // own random source is seeded with it too).
    std::optional<int> randomSteps;
    std::uint64_t seed = 1;
    // A final ends the run; otherwise (random play only) the final's screen returns to the main
    // menu and Play starts the next game, keeping the profile.
    bool stopAtFinal = false;
    bool checkInvariants = false;
};

// Pictures found by file, never decoded: a sprite with the picture's size (read from a PNG's
// header) stands for each, so the screens take the same branches as with the real pictures.
class LookupImageLoader : public ImageLoader {
public:
    SpritePtr Load(const std::filesystem::path& file) override;
};

class EventFlowSim {
public:
    EventFlowSim(const std::string& pack, const SimOptions& options, std::ostream& out);
    ~EventFlowSim();

    // Plays until the script or the step budget is used up, a final ends the run, or something
    // breaks. Returns 0, or 1 after an error (which was written as the last line). Ctrl-C or
    // SIGTERM (base/Interrupt.h) ends it after the frame being played, the step cut short left out
    // of the transcript and the summary marked "interrupted"; it then returns 128 + the signal.
    int Run();

    Game& game() { return *_scene->game; }
    GameScene& scene() { return *_scene; }

    // Totals over the run, by number.
    std::map<int, int> ChapterEnds, Finals, InfoTexts;
    int Deaths = 0;
    // The travel map: walks set out, road events that stopped one, gates passed, points entered.
    int Walks = 0, RoadEvents = 0, GatesCrossed = 0, PointsEntered = 0;
    int Games = 0;
    int Steps = 0;
    // How often random play saved and loaded through the slot panels.
    int SaveLoadsPlayed() const { return _saveLoad->Played(); }
    // How often random play opened and closed the book.
    int BooksPlayed() const { return _book->Played(); }

private:
    // What the screen waits for once the scene has settled.
    enum class Wait {
        Busy,         // still moving: a transition, a pause, a card turning
        MainMenu,     // the main menu
        Cards,        // answer cards to choose from
        BigCard,      // a big card, resolved by the next button
        NoCard,       // an event with nothing to choose and no next button
        Next,         // the next button (a result is shown)
        DeathNext,    // the death screen; the next button restarts
        FinalScreen,  // the final panel: a chapter end, an info text or a final
        Map,          // the map screen
        Stuck,        // the screen can never take input again (it says why)
        Unknown,      // some other screen has the input
    };
    // Deaths since the story last moved on (a new checkpoint, a chapter end, a final, a map point
    // entered, a new game), and the marks of that moving on as they stood after the last step.
    int _deathsSinceProgress = 0;
    std::vector<long long> _progressMark;
    std::vector<long long> ProgressMark() const;
    // The finals the panel was opened for: each must be in the profile once.
    std::set<int> _finalsReached;
    // Where the hero stood when the death screen's next button was pressed: the restart must land
    // on that path and chapter (or the checkpoint's chapter), whatever slot the map saved before.
    struct DeathPlace {
        int path = 0, chapter = 0;
    };
    std::optional<DeathPlace> _restartFrom;
    std::optional<std::string> _restartBroken;

    // [SECTION] The scene
    void Frame();  // one frame of the played game's length
    void Frame(double seconds);
    Wait Look();
    Wait WaitForInput();
    bool Press(Node* button, const std::string& what);
    std::string Describe(Wait w) const;

    // [SECTION] Playing
    bool NewGame();
    // Moves on through every screen that needs no choice (next button, death screen, chapter end,
    // info text, final, a new game) until one that does. Markers go to `line` when given.
    Wait Advance(nlohmann::ordered_json* line);
    void EventStep(Wait w, nlohmann::ordered_json& line);
    void MapStep(nlohmann::ordered_json& line);
    void ChapterMapStep(nlohmann::ordered_json& line);
    void TravelMapStep(nlohmann::ordered_json& line);
    bool FinishWalk(nlohmann::ordered_json& line);
    void Enter(nlohmann::ordered_json& line);
    bool FinalScreen(nlohmann::ordered_json* line);

    // [SECTION] Steps, choices and checks
    std::optional<int> Choose(int count, nlohmann::ordered_json& line);
    void State(nlohmann::ordered_json& line) const;
    std::optional<std::string> BrokenInvariant();
    std::optional<std::string> ReloadChanges();
    std::optional<std::string> MapReloadChanges();
    void LoadBack(int lastSave);
    void Fail(nlohmann::ordered_json& line, const std::string& kind, const std::string& message);
    void Emit(nlohmann::ordered_json& line);
    // Moves the content errors the story flow reported into this step's reports.
    void CollectContentErrors();
    std::vector<std::string> TakeContentErrors();

    SimOptions _options;
    std::ostream& _out;
    // The services first: the scene uses them until it is destroyed.
    FixedTextMeasure _measure;
    LookupImageLoader _images;
    FakeAudioDevice _audio;
    std::unique_ptr<GameScene> _scene;
    std::unique_ptr<SaveLoadSim> _saveLoad;  // random play: saves and loads through the panels
    std::unique_ptr<BookSim> _book;          // random play: the book opened and closed
    Random _chooser;
    std::size_t _script = 0;
    bool _failed = false;
    bool _stopped = false;
    Wait _wait = Wait::Busy;
    // Why the screen could not be played on; set where it happens, reported with the step.
    std::string _stuck;
    int _reloadSlot = 1;

    // What the story flow reported while the current step was played.
    std::vector<ContentError> _reports;
    std::vector<int> _missingEvents;
};

// `quillmark sim PACK`: loads the pack and runs the sim, printing the transcript to `out` and a
// summary line at the end. Errors about the options go to `err`.
int Sim(const std::string& pack, const SimOptions& options, std::ostream& out, std::ostream& err);

}  // namespace qm::app::sim
