// Content records: what one row of a content table becomes. Plain data, filled once by the loader
// (LangSystem) and read-only afterwards. Field names are the ones content designers and the rest
// of the engine use.
#pragma once

#include <string>
#include <vector>

#include "base/IntList.h"
#include "base/OrderedMap.h"
#include "game/content/LocalizeTable.h"

namespace qm {

// One condition or effect step: opcode `Key` with its arguments `Value` in written order.
// A step parsed from text always has at least one argument.
struct NewStatScript {
    int Key = 0;
    IntList Value;  // most steps have one or two arguments, kept inline

    NewStatScript() = default;
    // Takes its own copy of the argument list, so steps never share arguments.
    NewStatScript(int key, IntList value) : Key(key), Value(std::move(value)) {}
    NewStatScript(int key, const std::vector<int>& value) : Key(key), Value(value) {}
    NewStatScript(int key, std::initializer_list<int> value) : Key(key), Value(value) {}

    // Argument i, or `fallback` when the step has fewer arguments.
    int Arg(std::size_t i, int fallback = 0) const { return i < Value.size() ? Value[i] : fallback; }

    bool operator==(const NewStatScript&) const = default;
};

// Groups must all hold; within a group one step is enough. Empty list = always holds.
using ConditionGroup = std::vector<NewStatScript>;
using ConditionList = std::vector<ConditionGroup>;
// Steps applied in order.
using EffectList = std::vector<NewStatScript>;

// Where a record was read from, so tools can point authors at the row. file indexes the
// loader's file list; row is 1-based as an editor shows it.
struct SourceRow {
    int file = -1;
    int row = 0;
};

struct GameEventsAnswerResults {
    int ResultNum = 0;
    int NextEventNum = 0;
    ConditionList Conditions;
    EffectList Stats;
    SourceRow Source;
};

struct GameEventsAnswers {
    int AnswerNum = 0;
    std::string AnswerImage;  // card picture name; also the key into CardsText
    bool Mirror = false;
    ConditionList Conditions;
    EffectList Stats;
    std::vector<GameEventsAnswerResults> GameEventsAnswerResultsText;  // first whose conditions hold wins
    SourceRow Source;
};

struct GameEvents {
    int EventNum = 0;
    int Location = 0;
    std::vector<int> LocationEffects;  // only numbers > 0
    int LocationAnimations = 0;
    int Hero = 0;
    int EventType = 0;
    ConditionList Conditions;
    EffectList Stats;
    OrderedMap<int, GameEventsAnswers> GameEventsAnswersText;  // in the order answers were added
    SourceRow Source;
};

struct Characteristics {
    int IsDeath = 0;  // 1: the hero dies when this characteristic reaches 0
    int StartValue = 0;
    int DeathFon = 0;
};

struct Cards {
    int AnimType = 0;  // 0 none, 1 numbered frames, 2 animation state machine
    float AnimSpeed = 0;
};

struct Paths {
    int EventNum = 0;
    ConditionList Conditions;
    EffectList Stats;
};

struct StatusScript {
    int Point = 0;     // threshold at which the status counts as reached
    std::string Name;  // plain label, not localized
};

struct GameFinalInfo {
    int ImageNum = 0;
    ConditionList Conditions;
};

// Older death-text pair kept in progress records; never loaded from content.
struct StatScript {
    int Key = 0;
    int Value = 0;
    StatScript() = default;
    StatScript(int key, int value) : Key(key), Value(value) {}
    bool operator==(const StatScript&) const = default;
};

// Every content table, as the game state holds them. The loader creates each table anew when it
// reads its file; nothing changes them afterwards.
struct ContentTables {
    OrderedMap<int, Characteristics> CharacteristicsText;
    LocalizeTable LocalizeText;  // KEY -> lang -> text
    OrderedMap<int, GameEvents> GameEventsText;
    OrderedMap<int, int> TitlesText;  // title -> gains needed
    std::vector<int> ItemsText;
    OrderedMap<int, int> SkillsText;  // skill -> gains needed
    OrderedMap<int, Paths> PathsText;
    OrderedMap<int, StatusScript> StatusesText;
    OrderedMap<int, GameFinalInfo> GameFinalInfoText;
    OrderedMap<int, int> CharactersText;  // hero -> 1 when the name is known from the start
    OrderedMap<int, int> ChapterEndsText;  // chapter end -> picture (<= 0: the number itself)
    OrderedMap<int, int> InfoTextsText;    // info text -> picture (<= 0: the number itself)
    std::vector<int> GameFinalsText;
    OrderedMap<std::string, Cards> CardsText;  // exact, case-sensitive picture name
};

}  // namespace qm
