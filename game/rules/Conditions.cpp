// Condition evaluation: whether a condition list holds against the current game. Reads the game
// state, the live progress record and the Game21 outcome; changes nothing but the log.
#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/Game.h"
#include "game/rules/GameController.h"
#include "game/rules/Opcodes.h"
#include "game/rules/StepChecks.h"

namespace qm {

namespace {

using GM = GameManager;
using rules::StepKind;

bool Contains(const std::vector<int>& list, int x) { return std::find(list.begin(), list.end(), x) != list.end(); }

// One answer test in progress: opcode 30 with its event, or opcode 51 with its answer.
struct AnswerTest {
    int opcode;
    int number;
};

// One top-level evaluation. The chain of answer tests in progress is what lets a cycle in the
// content be noticed instead of recursing until the stack runs out (or, with a mere depth limit,
// branching into exponentially many paths). `faults` counts the cycles and over-deep nestings met
// so far: every answer test whose evaluation met one does not hold, so that the negation of
// opcode 51 cannot turn a broken chain into a shown answer.
struct Evaluation {
    Game& game;
    std::vector<AnswerTest> chain;
    int faults = 0;
};

bool CheckList(Evaluation& ev, const ConditionList& conditions);

// Starts an answer test, or reports why it may not start (a cycle, or nesting too deep).
bool EnterAnswerTest(Evaluation& ev, int opcode, int number) {
    const char* thing = opcode == GM::STAT_EVENT_HAS_ANSWERS ? "event" : "answer";
    for (const auto& test : ev.chain) {
        if (test.opcode == opcode && test.number == number) {
            rules::ReportStep(ev.game.log, StepKind::Condition, opcode,
                              fmt::format("{} {} is already being tested further up this chain of answer tests (a cycle)", thing, number));
            ++ev.faults;
            return false;
        }
    }
    if (ev.chain.size() >= static_cast<std::size_t>(GameController::MaxAnswerTestDepth)) {
        rules::ReportStep(ev.game.log, StepKind::Condition, opcode,
                          fmt::format("answer tests nest deeper than {} at {} {}", GameController::MaxAnswerTestDepth, thing, number));
        ++ev.faults;
        return false;
    }
    ev.chain.push_back({opcode, number});
    return true;
}

// Opcodes 22 and 23: the status has reached its threshold, which the statuses table gives; the
// packed fallback threshold is only for statuses the table does not define.
bool StatusReached(const Game& game, int x) {
    const auto [status, fallbackThreshold] = opcodes::StatusThreshold::Decode(x);
    const int* counter = game.storage.Nodes.StatsProgress.find(status);
    if (!counter) return false;
    const StatusScript* row = game.gm.StatusesText.find(status);
    const int threshold = row ? row->Point : fallbackThreshold;
    return *counter >= threshold;
}

// Opcode 65: the hero has the known state asked for (1 known, 0 unknown or never marked).
bool HeroKnownIs(const Game& game, int x) {
    const auto [hero, wanted] = opcodes::HeroKnownState::Decode(x);
    const int* state = game.storage.Nodes.HeroKnown.find(hero);
    if (wanted == 1) return state && *state == 1;
    if (wanted == 0) return !state || *state == 0;
    return false;
}

// Opcode 30: some answer of event x may be shown.
bool EventHasAnswers(Evaluation& ev, int event) {
    const GameEvents* found = ev.game.gm.GameEventsText.find(event);
    if (!found) {
        rules::ReportStep(ev.game.log, StepKind::Condition, GM::STAT_EVENT_HAS_ANSWERS,
                          fmt::format("event {} is not in the events table", event));
        return false;
    }
    if (!EnterAnswerTest(ev, GM::STAT_EVENT_HAS_ANSWERS, event)) return false;
    const int faultsBefore = ev.faults;
    bool holds = false;
    for (const auto& [number, answer] : found->GameEventsAnswersText) {
        if (CheckList(ev, answer.Conditions)) {
            holds = true;
            break;
        }
    }
    ev.chain.pop_back();
    return holds && ev.faults == faultsBefore;
}

// Opcode 51: the answer numbered x (numbers are unique across events; the first event that has
// it is used) may not be shown.
bool AnswerNotShown(Evaluation& ev, int answerNum) {
    const GameEventsAnswers* answer = nullptr;
    for (const auto& [eventNum, event] : ev.game.gm.GameEventsText) {
        if ((answer = event.GameEventsAnswersText.find(answerNum))) break;
    }
    if (!answer) {
        rules::ReportStep(ev.game.log, StepKind::Condition, GM::STAT_ANSWER_NOT_SHOW, fmt::format("answer {} is in no event", answerNum));
        return false;
    }
    if (!EnterAnswerTest(ev, GM::STAT_ANSWER_NOT_SHOW, answerNum)) return false;
    const int faultsBefore = ev.faults;
    const bool shown = CheckList(ev, answer->Conditions);
    ev.chain.pop_back();
    return !shown && ev.faults == faultsBefore;
}

bool CheckStep(Evaluation& ev, const NewStatScript& step) {
    Game& game = ev.game;
    const NodesV2& nodes = game.storage.Nodes;
    const int key = step.Key;

    if (!GM::IsConditionStat(key)) {
        game.log.Error("Кондишен '" + std::to_string(key) + "' не забит");
        return false;
    }
    if (!rules::HasArgs(&game.log, StepKind::Condition, key, step.Value)) return false;
    const int x = step.Arg(0);
    const int y = step.Arg(1);

    auto characteristic = [&]() -> const int* { return rules::FindCharacteristic(game.gm, &game.log, StepKind::Condition, key, x); };
    auto counter = [&]() -> const int* { return nodes.StatsProgress.find(x); };

    switch (key) {
        case GM::STAT_ITEM_NEED:
            return Contains(nodes.Items, x);
        case GM::STAT_ITEM_NO:
            return !Contains(nodes.Items, x);
        case GM::STAT_SKILL_NEED:
            return Contains(nodes.Skills, x);
        case GM::STAT_SKILL_NO:
            return !Contains(nodes.Skills, x);
        case GM::STAT_RESULT_KNOWN:
            return Contains(nodes.OpenedResults, x);
        case GM::STAT_RESULT_UNKNOWN:
            return !Contains(nodes.OpenedResults, x);
        case GM::STAT_CHARACTERISTICS_EQUALS_X: {
            const int* value = characteristic();
            return value && *value == y;
        }
        case GM::STAT_CHARACTERISTICS_MORE_X: {
            const int* value = characteristic();
            return value && *value > y;
        }
        case GM::STAT_CHARACTERISTICS_LESS_X: {
            const int* value = characteristic();
            return value && *value < y;
        }
        case GM::STAT_STATUS_PROGRESS_HAS_X:
            return StatusReached(game, x);
        case GM::STAT_STATUS_PROGRESS_NO_X:
            return !StatusReached(game, x);
        case GM::STAT_EVENT_HAS_ANSWERS:
            return EventHasAnswers(ev, x);
        case GM::STAT_ANSWER_NOT_SHOW:
            return AnswerNotShown(ev, x);
        case GM::STAT_GAME_21_IS_WIN:
            return game.gm.Game21Win;
        case GM::STAT_GAME_21_IS_LOSE:
            return !game.gm.Game21Win;
        case GM::STAT_STATUS_PROGRESS_IS_X: {
            const int* c = counter();
            return c && *c == y;
        }
        case GM::STAT_STATUS_PROGRESS_MORE_X: {
            const int* c = counter();
            return c && *c > y;
        }
        case GM::STAT_STATUS_PROGRESS_LESS_X: {
            const int* c = counter();
            return !c || *c < y;
        }
        case GM::STAT_IS_HERO_KNOWN:
            return HeroKnownIs(game, x);
        default:
            break;
    }
    // Every condition opcode is handled above; this keeps a newly listed one from holding by
    // accident.
    game.log.Error("Кондишен '" + std::to_string(key) + "' не забит");
    return false;
}

bool CheckList(Evaluation& ev, const ConditionList& conditions) {
    for (const auto& group : conditions) {
        bool groupHolds = false;
        for (const auto& step : group) {
            if (CheckStep(ev, step)) {
                groupHolds = true;
                break;
            }
        }
        if (!groupHolds) return false;
    }
    return true;
}

}  // namespace

bool GameController::CheckStat(Game& game, const ConditionList& conditions) {
    Evaluation ev{game, {}};
    return CheckList(ev, conditions);
}

bool GameController::CheckStat(Game& game, const NewStatScript& condition) {
    Evaluation ev{game, {}};
    return CheckStep(ev, condition);
}

}  // namespace qm
