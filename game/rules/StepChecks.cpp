/*
 * Turns a faulty step into one log line and a result the caller can test. HasArgs measures the
 * argument list against ArgsNeeded, and FindCharacteristic finds a numbered entry in Parameters;
 * both pass their message to ReportStep, or stay silent when the log is null.
 */
#include "game/rules/StepChecks.h"

#include <fmt/format.h>

namespace qm::rules {

void ReportStep(Log& log, StepKind kind, int opcode, std::string_view what) {
    const bool condition = kind == StepKind::Condition;
    log.Error(fmt::format("{} {} ({}): {}; {}", condition ? "Condition" : "Effect", opcode, GameManager::StatName(opcode), what,
                          condition ? "the step does not hold" : "the step does nothing"));
}

std::size_t ArgsNeeded(int opcode) {
    switch (opcode) {
        case GameManager::STAT_CHARACTERISTICS_ADD:
        case GameManager::STAT_CHARACTERISTIC_RESTORED_TO_X:
        case GameManager::STAT_CHARACTERISTICS_EQUALS_X:
        case GameManager::STAT_CHARACTERISTICS_MORE_X:
        case GameManager::STAT_CHARACTERISTICS_LESS_X:
        case GameManager::STAT_STATUS_PROGRESS_IS_X:
        case GameManager::STAT_STATUS_PROGRESS_MORE_X:
        case GameManager::STAT_STATUS_PROGRESS_LESS_X:
            return 2;
        case GameManager::STAT_TO_MAP:
        case GameManager::STAT_NO_EFFECT:
        case GameManager::STAT_REMOVE_ALL_MUSIC:
        case GameManager::STAT_AUTOSAVE:
        case GameManager::STAT_GAME_21_IS_WIN:
        case GameManager::STAT_GAME_21_IS_LOSE:
            return 0;
        // An opcode not listed above counts as reading one argument, so a new one that reads two
        // or none needs its own case.
        default:
            return 1;
    }
}

bool HasArgs(Log* log, StepKind kind, int opcode, const std::vector<int>& value) {
    const std::size_t needed = ArgsNeeded(opcode);
    if (value.size() >= needed) return true;
    if (log)
        ReportStep(*log, kind, opcode,
                   fmt::format("argument {} is missing (the step has {} of {})", value.size() + 1, value.size(), needed));
    return false;
}

int* FindCharacteristic(GameManager& gm, Log* log, StepKind kind, int opcode, int k) {
    // Testing k >= 1 first keeps a negative k from wrapping to a huge size_t. With 5
    // characteristics, 5 gives Parameters[4], while 0 and 6 give nullptr. The pointer goes into
    // the table itself, so do not hold it across a resize such as ReloadTables makes.
    if (k >= 1 && static_cast<std::size_t>(k) <= gm.Parameters.size()) return &gm.Parameters[static_cast<std::size_t>(k - 1)];
    if (log)
        ReportStep(*log, kind, opcode,
                   gm.Parameters.empty() ? fmt::format("characteristic {} is outside the table (the game has none)", k)
                                         : fmt::format("characteristic {} is outside the table (1..{})", k, gm.Parameters.size()));
    return nullptr;
}

}  // namespace qm::rules
