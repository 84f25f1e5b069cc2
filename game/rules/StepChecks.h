// StepChecks: the argument and table checks shared by conditions, effects and effect texts.
// Internal to the rules engine; nothing outside game/rules includes it.
//
// Content is written by hand, so a step may name a characteristic that does not exist or lack an
// argument. These checks turn each such step into one log error that names the opcode and the
// offending argument, after which a condition does not hold and an effect does nothing. They
// are silent when asked to be (effect texts), so that one fault is reported once, by the effect.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "base/Log.h"
#include "game/rules/GameManager.h"

namespace qm::rules {

enum class StepKind { Condition, Effect };

// Logs "Condition 18 (STAT_CHARACTERISTICS_EQUALS_X): <what>; the step does not hold" (or
// "Effect ...; the step does nothing").
void ReportStep(Log& log, StepKind kind, int opcode, std::string_view what);

// How many arguments the opcode reads: 2 for the (characteristic or status, value) pairs, 0 for
// the flags that take none, 1 for every other.
std::size_t ArgsNeeded(int opcode);

// Whether the step has every argument its opcode reads; reports the first missing one when
// `log` is given.
bool HasArgs(Log* log, StepKind kind, int opcode, const std::vector<int>& value);

// The value of characteristic k (Parameters[k - 1]), or nullptr when k is outside the
// characteristics the game holds; reported when `log` is given.
int* FindCharacteristic(GameManager& gm, Log* log, StepKind kind, int opcode, int k);

}  // namespace qm::rules
