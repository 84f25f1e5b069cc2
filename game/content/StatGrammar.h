// The text grammar of condition and effect cells.
//
//   condition cell:  group "$" group ...   group: step "#" step ...   (empty pieces dropped)
//   effect cell:     step "$" step ...                                 ("#" means nothing here)
//   step:            key [";" args [";" ignored...]]   args: int "*" int ...  (empty pieces dropped)
//
// A step with only a key gets the argument list [0]. A step whose key or an argument is not a
// number is dropped and reported; the rest of the cell still loads. What the opcodes mean is the
// rules engine's business, not this parser's.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/content/Records.h"

namespace qm {

struct GrammarError {
    std::string message;
};

// Parses one step ("1;2*-3"). Returns false and sets `error` when it is not a step.
bool ParseStatStep(std::string_view text, NewStatScript& out, std::string* error);
ConditionList ParseConditions(std::string_view cell, std::vector<GrammarError>* errors = nullptr);
EffectList ParseEffects(std::string_view cell, std::vector<GrammarError>* errors = nullptr);

// The written forms, for tools and dumps: "3;15#3;16$42;2*5", "1;2*-3$2;15$14;0".
std::string FormatStep(const NewStatScript& step);
std::string FormatConditions(const ConditionList& list);
std::string FormatEffects(const EffectList& list);

}  // namespace qm
