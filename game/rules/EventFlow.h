// EventFlow: the story's moves, as plain operations on one game's state.
//
// It decides what is shown next (a pending battle event, the top of the random-event stack, or
// the story event; battle and random events drawn from their pools with the game's random
// source), records the in-progress state for saving and the map checkpoint copy, applies an
// event's start effects once, and deals the qualifying answers with the result each will lead to
// fixed in advance. It resolves a chosen answer (seen results, the used item, the next event,
// the result's effects with the death stop, the death count, the saves asked for) and says where
// the next button leads (death, a restart, a chapter end, an info text, a final, the map, the
// next event), and it makes the moves those destinations start with.
//
// What it does not do: draw, animate, play sounds or open panels. The game screen calls it and
// animates what it returns; the rules reach the screens only through Game::screenCalls, as the
// effects it applies do.
//
// Content mistakes never stop play. Each becomes a ContentError record (kind, number, the text
// the player reads) that the operation returns and the flow keeps until someone takes it; the
// log gets its line as well. Surplus answers are dropped, and an event number the tables lack
// leaves the flow on the last event that could be shown.
//
// Lifetimes: one per Game, owned by it. The records it hands out point into the content tables,
// which never change after loading.
#pragma once

#include <functional>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "game/content/Records.h"

namespace qm {

struct Game;

// A mistake in the content met while playing, numbered as the report texts "BUG_TYPE_n" are.
enum class ContentErrorKind {
    TooManyAnswers = 1,     // more answers qualify than there are cards (number: the event)
    NoAnswer = 2,           // no answer qualifies (the event)
    NoResult = 3,           // no result of a dealt answer qualifies (the answer)
    SeveralResults = 4,     // more than one result of a dealt answer qualifies (the answer)
    MissingEvent = 5,       // the event to show is not in the events table (the event)
    MissingChapterEnd = 6,  // the chapter end to show is not in the chapter ends table (its number)
    MissingInfoText = 7,    // the info text to show is not in the info texts table (its number)
};

struct ContentError {
    ContentErrorKind kind{};
    int number = 0;
    std::string text;  // as the content-error panel shows it, in the player's language
};

enum class ShownKind { Story, Random, Battle };

// What starting the shown event decided (EventFlow::Begin).
struct EventStart {
    enum class Then {
        Deal,      // lay it out now
        Pause,     // after the pause the event asked for (PauseSeconds)
        Darkness,  // behind the darkness the event asked for
        Nothing,   // nothing can be shown: the screen is new and the event is missing
    };
    Then then = Then::Deal;
    std::optional<ContentError> missing;  // the event that could not be shown, reported
};

// What dealing the shown event decided (EventFlow::Deal).
struct DealtEvent {
    bool found = false;  // the shown event exists (a missing one deals nothing)
    ShownKind kind = ShownKind::Story;
    int eventNum = 0;  // the number the cards are dealt for
    bool bigCard = false;
    // The dealt answers in card order; a big-card event has at most one.
    std::vector<const GameEventsAnswers*> answers;
    // The event's location values (a battle event keeps the previous event's background: 0).
    int location = 0;
    std::vector<int> locationEffects;
    int locationAnimation = 0;
    std::vector<ContentError> errors;
};

// One icon of a result face: an item, skill or title gained or lost.
struct ResultIcon {
    std::string picture;
    bool crossed = false;  // lost
    std::string label;
};

// What choosing a dealt answer did (EventFlow::Choose).
struct Outcome {
    const GameEventsAnswerResults* result = nullptr;
    // The result's own text key, when the localization table has it; empty otherwise.
    std::string resultKey;
    // Whether the card has something to show: the result text, an icon or the death mark. With
    // nothing, the card turns away and the story moves on at once.
    bool hasResult = false;
    // A result with nothing to show that goes to the map: no face is built and the card does not
    // turn; leftForMap tells whether the map was asked for.
    bool straightToMap = false;
    bool leftForMap = false;
    std::vector<ResultIcon> icons;
    std::string lines;  // the effect lines that follow the result text
    bool deathShown = false;
    // The item (3) or skill (7) that made the answer possible, 0 when none.
    int usedItemType = 0;
    int usedItemNum = 0;
};

// What resolving the big card's answer did (EventFlow::ResolveBigCard).
struct ResolvedBigCard {
    const GameEventsAnswerResults* result = nullptr;  // never null
    std::optional<ContentError> error;                // no result, or more than one, qualified
};

// The result a resolved answer lands on when its content lists none (reported as error 3).
const GameEventsAnswerResults& EmptyResult();

// Where the next button leads (EventFlow::WhereNext).
enum class Destination {
    DeathScreen,  // the hero died: the death screen comes up
    Restart,      // the death screen was shown: back to the checkpoint
    ChapterEnd,
    InfoText,
    GameFinal,
    Map,
    NextEvent,
};

class EventFlow {
public:
    explicit EventFlow(Game& game) : _game(&game) {}

    // [SECTION] The shown event: a battle event, else the top of the random stack, else the story.
    int ShownEventNum() const;
    const GameEvents* ShownEvent() const;
    ShownKind Shown() const;
    // Whether the shown event differs from the one answered last (so its scroll rolls anew).
    bool ShownEventIsNew() const;

    // [SECTION] Showing an event
    // Starts the shown event: the battle or random draw, the in-progress state, the checkpoint
    // and the start effects (once per shown event). `first`: the screen starts showing events
    // anew (a new game, a load, a return from another screen).
    EventStart Begin(bool first);
    // Deals the shown event to at most `cards` cards: the qualifying answers with their results
    // fixed in advance and their own effects applied (a battle event draws its answers instead).
    DealtEvent Deal(std::size_t cards);

    // [SECTION] Choosing
    // Resolves the dealt answer and its fixed result, shown on a card with `iconSlots` icons.
    Outcome Choose(int eventNum, const GameEventsAnswerResults& result, std::size_t iconSlots);
    // Resolves the big card's answer: its first qualifying result, recorded and applied.
    ResolvedBigCard ResolveBigCard(const GameEventsAnswers* answer);

    // [SECTION] Where next leads, and the moves that start there
    // `deathScreenShown`: the death screen is already up, so the press restarts.
    Destination WhereNext(bool deathScreenShown) const;
    // The second press on the death screen: a death counted, the checkpoint restored and its
    // event started.
    void Restart();
    // The restart button: back to the path's checkpoint, reloading slot 0 when one is due.
    void RestartFromButton();
    // Leaves the event flow for the map: the in-progress state is dropped, a chapter map with
    // saves takes its path snapshots, the game is saved, and the screens fade to the map.
    void LeaveForMap();
    // The travel map's point where the hero stands is entered: the game is saved, the game screen
    // comes up and the story starts on the path of NodesV2::LastPath, with its info text over it
    // when the path has one.
    void EnterMapPoint();
    // A chapter map's point `path` is applied: with ChapterMapWithSaves the live record becomes a
    // copy of the path's snapshot (its characteristics with it), the record stands on the path
    // with no checkpoint, the game screen comes up and the path starts, with its info text over it
    // when it has one.
    void ApplyChapterPoint(int path);
    // Told right after ApplyChapterPoint laid a snapshot over the live record, before the path's
    // start changes it (the sim checks the copy here). Empty by default.
    std::function<void(int path)> onSnapshotRestored;

    // Where chance decides what the story does (which battle or random event is drawn, which
    // answers a battle deals), the flow asks this, when set, instead of the game's random source:
    // it is told how many outcomes there are and returns the one taken (0 to outcomes - 1). The
    // story checker follows every outcome through it. The order of dealt cards is left to the
    // random source: it changes what the player sees, not what the story can do.
    std::function<int(int outcomes)> chance;
    // The info text was read: the game screen goes on with the event it leads to.
    void CloseInfoText();
    // The chapter end was read: the chapter is saved as finished, then the map (when the
    // chapter opened it) or the next chapter's first event.
    void CloseChapterEnd();
    // A final was reached: recorded in the profile at once.
    void RecordFinal();
    // A jump to story event `event`, as an administrator or a test makes one: the pending random
    // and battle events are dropped. The screen then shows it afresh.
    void JumpTo(int event);

    // The game screen starts anew (shown or hidden): no background is carried over from the
    // event it showed last.
    void ForgetShownLocation() { _oldLocation = 0; }

    // [SECTION] Content errors
    // Records and logs a content error met while playing, worded for the player; the screens
    // that find one themselves (a chapter end its table lacks) report it here too.
    ContentError Report(ContentErrorKind kind, int number);
    // The content errors met since the last TakeErrors, oldest first; at most kKeptErrors, the
    // newest.
    static constexpr std::size_t kKeptErrors = 256;
    const std::vector<ContentError>& Errors() const { return _errors; }
    std::vector<ContentError> TakeErrors();

    // An effect list applied the way the event flow applies one: every step in order, then the
    // music queue rebuilt once when a step queued or dropped music.
    void ApplyStats(const EffectList& stats);

private:
    // With ChapterMapWithSaves, each path the chapter opened (and whose conditions hold) becomes
    // an opened path with a snapshot of the live record, and the record stands on the last one.
    void SnapshotNewPaths();
    // The event numbers of the last presentation that found its event, to fall back on.
    struct FlowPoint {
        int currentEventNum = 0;
        int previousEventNum = 0;
        int previousRandomEventNum = 0;
        std::vector<int> randomEventNums;
        bool valid = false;
    };
    std::vector<const GameEventsAnswers*> QualifyingAnswers(const GameEvents& event);
    void SetActiveResults(const std::vector<const GameEventsAnswers*>& answers, std::vector<ContentError>& errors);
    void DealStory(const GameEvents& event, int eventNum, bool bigCardAllowed, std::size_t cards, DealtEvent& out);
    void DealBattle(const GameEvents& event, std::size_t cards, DealtEvent& out);
    // Whether a result step is passed over because it would change nothing.
    bool Skipped(const NewStatScript& step) const;
    // Whether this gain of a skill or title completes it (so it earns an icon).
    bool CompletesGain(const OrderedMap<int, int>& needed, int num) const;
    void RecordSeen(const GameEventsAnswerResults& result);

    // One of `outcomes` chance outcomes, from `chance` when set, else from the random source.
    int Draw(int outcomes);
    template <class T>
    const T& Pick(const std::vector<T>& pool);

    Game* _game;
    FlowPoint _lastShown;
    int _oldLocation = 0;  // the location the last dealing showed
    std::vector<ContentError> _errors;
};

}  // namespace qm
