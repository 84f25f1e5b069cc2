/*
 * Answers lookups on the rules vocabulary: an opcode's printable name, whether it tests or changes
 * the game, and the name of a map type. The opcode questions all read one constant table indexed
 * by the opcode itself, after a shared range check, so nothing here holds changing state and calls
 * may come in any order.
 */
#include "game/rules/GameManager.h"

namespace qm {

namespace {

struct StatInfo {
    const char* name;
    // True for a step that tests the game, false for one that changes it; the effect test is
    // derived from this same flag, so an opcode in range is one or the other.
    bool condition;
};

// A row's position is its opcode, so rows must keep the order of the STAT_ constants: opcode 3
// reads the fourth row, STAT_ITEM_NEED, a condition. Row 0 only fills the unused number. If
// STAT_LAST grows without a new row, the last entry is zero-filled and its name is a null pointer.
constexpr StatInfo kStats[GameManager::STAT_LAST + 1] = {
    {"", false},
    {"STAT_CHARACTERISTICS_ADD", false},
    {"STAT_ITEM_ADD", false},
    {"STAT_ITEM_NEED", true},
    {"STAT_ITEM_NO", true},
    {"STAT_ITEM_REMOVE", false},
    {"STAT_SKILL_ADD", false},
    {"STAT_SKILL_NEED", true},
    {"STAT_SKILL_NO", true},
    {"STAT_TITLE_ADD", false},
    {"STAT_SOUND_PLAY", false},
    {"STAT_ADD_RANDOM_EVENT", false},
    {"STAT_OPENED_PATH", false},
    {"STAT_SKILL_REMOVE", false},
    {"STAT_TO_MAP", false},
    {"STAT_RESULT_KNOWN", true},
    {"STAT_RESULT_UNKNOWN", true},
    {"STAT_CLOSED_PATH", false},
    {"STAT_CHARACTERISTICS_EQUALS_X", true},
    {"STAT_STATUS_DECREASE", false},
    {"STAT_PAUSE_BEFORE_EVENT", false},
    {"STAT_ADD_BATTLE_EVENT", false},
    {"STAT_STATUS_PROGRESS_HAS_X", true},
    {"STAT_STATUS_PROGRESS_NO_X", true},
    {"STAT_CURRENT_MAP", false},
    {"STAT_STATUS_ADD", false},
    {"STAT_STATUS_REMOVE", false},
    {"STAT_IMMORTAL", false},
    {"STAT_ROAD_EVENTS_ACTIVE", false},
    {"STAT_CHECKPOINT", false},
    {"STAT_EVENT_HAS_ANSWERS", true},
    {"STAT_CHAPTER_NUM", false},
    {"STAT_DARKNESS_BEFORE_EVENT", false},
    {"STAT_MAP_BULDING_SHOW", false},
    {"STAT_MAP_BULDING_HIDE", false},
    {"STAT_CHAPTER_END", false},
    {"STAT_CURRENT_PATH", false},
    {"STAT_PARAMETER_SHOW", false},
    {"STAT_HERO_CHANGE", false},
    {"STAT_HERO_MAP_FIGURE", false},
    {"STAT_MAP_RANDOM_EVENT_TYPE", false},
    {"STAT_CHARACTERISTICS_MORE_X", true},
    {"STAT_CHARACTERISTICS_LESS_X", true},
    {"STAT_MAP_GATE_OPEN", false},
    {"STAT_MAP_GATE_CLOSE", false},
    {"STAT_GAME_FINAL", false},
    {"STAT_46", false},
    {"STAT_PATH_START_EVENT_CHANGE", false},
    {"STAT_CHARACTERISTIC_RESTORED_TO_X", false},
    {"STAT_DEATH_TEXT_NUMS", false},
    {"STAT_EVENT_NUM_CHANGE_WHEN_CHARACTERISTIC_X", false},
    {"STAT_ANSWER_NOT_SHOW", true},
    {"STAT_HERO_DESCRIPTION_ADD", false},
    {"STAT_HERO_DESCRIPTION_REMOVE", false},
    {"STAT_REMOVE_ALL_MUSIC", false},
    {"STAT_ADD_MUSIC", false},
    {"STAT_GAME_21", false},
    {"STAT_GAME_21_ADD_CARD", false},
    {"STAT_GAME_21_IS_WIN", true},
    {"STAT_GAME_21_IS_LOSE", true},
    {"STAT_STATUS_PROGRESS_IS_X", true},
    {"STAT_AUTOSAVE", false},
    {"STAT_STATUS_PROGRESS_MORE_X", true},
    {"STAT_STATUS_PROGRESS_LESS_X", true},
    {"STAT_HERO_IS_KNOWN", false},
    {"STAT_IS_HERO_KNOWN", true},
    {"STAT_INFO_TEXT", false},
};

// Guards each table access; 0, negative numbers and 67 fail here before they can become an index.
bool InRange(int opcode) { return opcode >= GameManager::STAT_FIRST && opcode <= GameManager::STAT_LAST; }

}  // namespace

const char* GameManager::StatName(int opcode) { return InRange(opcode) ? kStats[opcode].name : ""; }
bool GameManager::IsConditionStat(int opcode) { return InRange(opcode) && kStats[opcode].condition; }
// Not the plain negation of IsConditionStat: for 0 or 67 both return false, so an unknown opcode
// is neither kind.
bool GameManager::IsEffectStat(int opcode) { return InRange(opcode) && !kStats[opcode].condition; }

const char* MapTypeName(MapTypes type) {
    switch (type) {
        case MapTypes::ChapterMap: return "ChapterMap";
        case MapTypes::MovingPointsMap: return "MovingPointsMap";
        case MapTypes::ChapterMapWithSaves: return "ChapterMapWithSaves";
    }
    // Reached only by a value outside the enumerators, such as a cast integer; it gets the name of
    // the default map type, never null.
    return "ChapterMap";
}

}  // namespace qm
