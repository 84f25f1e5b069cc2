// Opcodes: the packed arguments of condition and effect steps, read apart into named numbers.
//
// Content authors write some steps with one argument that holds two or three numbers side by
// side in decimal (hero 12, picture 3 as 12003). The rules engine and the story checker must read
// every such argument the same way, or the checker would judge content by rules the game does not
// play; so each packed argument has one decoder here, and nothing else does the arithmetic.
//
// Decoding is plain integer division and remainder, truncating toward zero, so a negative
// argument gives negative parts (-12003 is hero -12, picture -3). Where the game ignores a part's
// sign, the decoder drops it; every other part keeps it. The decoders do not check the numbers
// against the content tables, nor tell whether a step has its argument: that is the caller's job.
#pragma once

#include <cstdlib>

namespace qm::opcodes {

// 11 STAT_ADD_RANDOM_EVENT and 21 STAT_ADD_BATTLE_EVENT: event type * 100 + how many events of
// that type to draw.
struct EventDraw {
    int eventType;
    int count;

    static EventDraw Decode(int packed) { return {packed / 100, packed % 100}; }
    friend bool operator==(const EventDraw&, const EventDraw&) = default;
};

// 22 STAT_STATUS_PROGRESS_HAS_X and 23 STAT_STATUS_PROGRESS_NO_X: status * 100 + the threshold
// to use when the statuses table does not define the status. A threshold is never negative.
struct StatusThreshold {
    int status;
    int fallbackThreshold;

    static StatusThreshold Decode(int packed) { return {packed / 100, std::abs(packed % 100)}; }
    friend bool operator==(const StatusThreshold&, const StatusThreshold&) = default;
};

// 32 STAT_DARKNESS_BEFORE_EVENT: fade time * 100 + delay, both in whole seconds.
struct DarknessFade {
    int fadeSeconds;
    int delaySeconds;

    static DarknessFade Decode(int packed) { return {packed / 100, packed % 100}; }
    friend bool operator==(const DarknessFade&, const DarknessFade&) = default;
};

// 38 STAT_HERO_CHANGE: hero * 1000 + the picture shown for that hero from now on.
struct HeroPicture {
    int hero;
    int picture;

    static HeroPicture Decode(int packed) { return {packed / 1000, packed % 1000}; }
    friend bool operator==(const HeroPicture&, const HeroPicture&) = default;
};

// 40 STAT_MAP_RANDOM_EVENT_TYPE: event type * 100 + the map, counted from 0, whose road events
// are drawn from that type.
struct MapRoadEvents {
    int eventType;
    int mapIndex;

    static MapRoadEvents Decode(int packed) { return {packed / 100, packed % 100}; }
    friend bool operator==(const MapRoadEvents&, const MapRoadEvents&) = default;
};

// 47 STAT_PATH_START_EVENT_CHANGE: event * 1000 + the path that starts at that event from now on.
struct PathStartEvent {
    int event;
    int path;

    static PathStartEvent Decode(int packed) { return {packed / 1000, packed % 1000}; }
    friend bool operator==(const PathStartEvent&, const PathStartEvent&) = default;
};

// 49 STAT_DEATH_TEXT_NUMS: characteristic * 10000 + first death text * 100 + last death text.
// The characteristic's sign is dropped; the text numbers keep theirs (the death panel reads a
// backwards range as written forwards).
struct DeathTextRange {
    int characteristic;
    int firstText;
    int lastText;

    static DeathTextRange Decode(int packed) { return {std::abs(packed / 10000), (packed % 10000) / 100, packed % 100}; }
    friend bool operator==(const DeathTextRange&, const DeathTextRange&) = default;
};

// 50 STAT_EVENT_NUM_CHANGE_WHEN_CHARACTERISTIC_X: event * 10000 + value * 10 + characteristic:
// when the characteristic (one digit) reaches the value (three digits), the story jumps to the
// event. The characteristic and the event lose their sign; the value keeps it.
struct CharacteristicJump {
    int characteristic;
    int value;
    int event;

    static CharacteristicJump Decode(int packed) { return {std::abs(packed % 10), (packed / 10) % 1000, std::abs((packed / 10) / 1000)}; }
    friend bool operator==(const CharacteristicJump&, const CharacteristicJump&) = default;
};

// 52 STAT_HERO_DESCRIPTION_ADD and 53 STAT_HERO_DESCRIPTION_REMOVE: hero * 1000 + the part of
// the hero's book description.
struct HeroDescriptionPart {
    int hero;
    int part;

    static HeroDescriptionPart Decode(int packed) { return {packed / 1000, packed % 1000}; }
    friend bool operator==(const HeroDescriptionPart&, const HeroDescriptionPart&) = default;
};

// 57 STAT_GAME_21_ADD_CARD with a positive argument: lowest card * 100 + highest card, both
// dealt (211 deals 2 to 11). An argument of 0 or less lets the dealer play and is not decoded.
struct Game21Cards {
    int lowestCard;
    int highestCard;

    static Game21Cards Decode(int packed) { return {packed / 100, packed % 100}; }
    friend bool operator==(const Game21Cards&, const Game21Cards&) = default;
};

// 64 STAT_HERO_IS_KNOWN and 65 STAT_IS_HERO_KNOWN: hero * 100 + known state (1 known, 0 unknown;
// a condition asking for any other state never holds).
struct HeroKnownState {
    int hero;
    int state;

    static HeroKnownState Decode(int packed) { return {packed / 100, packed % 100}; }
    friend bool operator==(const HeroKnownState&, const HeroKnownState&) = default;
};

}  // namespace qm::opcodes
