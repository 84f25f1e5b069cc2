#include "game/content/StatGrammar.h"

#include <algorithm>

#include "base/Text.h"

namespace qm {

bool ParseStatStep(std::string_view text, NewStatScript& out, std::string* error) {
    // Split on ";" dropping empty parts; only the first two parts mean anything.
    std::string_view parts[2];
    int count = 0;
    text::ForEachPiece(text, ';', [&](std::string_view piece) {
        if (piece.empty()) return;
        if (count < 2) parts[count] = piece;
        ++count;
    });
    if (count == 0) {
        if (error) *error = "empty step";
        return false;
    }
    auto key = text::ParseInt(parts[0]);
    if (!key) {
        if (error) *error = "step '" + std::string(text) + "': opcode '" + std::string(parts[0]) + "' is not a number";
        return false;
    }
    out.Key = *key;
    out.Value.clear();
    if (count == 1) {
        out.Value.push_back(0);
        return true;
    }
    bool ok = true;
    text::ForEachPiece(parts[1], '*', [&](std::string_view piece) {
        if (piece.empty() || !ok) return;
        auto v = text::ParseInt(piece);
        if (!v) {
            if (error) *error = "step '" + std::string(text) + "': argument '" + std::string(piece) + "' is not a number";
            ok = false;
            return;
        }
        out.Value.push_back(*v);
    });
    if (ok && out.Value.empty()) {
        // "5;" or "5;*": the argument part is all separators; read it as the one-part form.
        out.Value.push_back(0);
    }
    return ok;
}

namespace {

void ParseStepsInto(std::string_view piece, std::vector<NewStatScript>& steps, std::vector<GrammarError>* errors) {
    NewStatScript step;
    std::string error;
    if (ParseStatStep(piece, step, errors ? &error : nullptr)) {
        steps.push_back(std::move(step));
    } else if (errors) {
        errors->push_back({std::move(error)});
    }
}

}  // namespace

ConditionList ParseConditions(std::string_view cell, std::vector<GrammarError>* errors) {
    ConditionList list;
    if (cell.empty()) return list;
    // Sized up front: a big story holds millions of these lists, and growing them step by step
    // leaves the heap full of small holes.
    list.reserve(static_cast<std::size_t>(std::count(cell.begin(), cell.end(), '$')) + 1);
    text::ForEachPiece(cell, '$', [&](std::string_view group) {
        if (group.empty()) return;
        ConditionGroup steps;
        steps.reserve(static_cast<std::size_t>(std::count(group.begin(), group.end(), '#')) + 1);
        text::ForEachPiece(group, '#', [&](std::string_view piece) {
            if (!piece.empty()) ParseStepsInto(piece, steps, errors);
        });
        list.push_back(std::move(steps));
    });
    return list;
}

EffectList ParseEffects(std::string_view cell, std::vector<GrammarError>* errors) {
    EffectList list;
    if (cell.empty()) return list;
    list.reserve(static_cast<std::size_t>(std::count(cell.begin(), cell.end(), '$')) + 1);
    text::ForEachPiece(cell, '$', [&](std::string_view piece) {
        if (!piece.empty()) ParseStepsInto(piece, list, errors);
    });
    return list;
}

std::string FormatStep(const NewStatScript& step) {
    std::string out = std::to_string(step.Key) + ';';
    out += text::Join(step.Value, "*");
    return out;
}

std::string FormatConditions(const ConditionList& list) {
    std::string out;
    for (std::size_t g = 0; g < list.size(); ++g) {
        if (g) out += '$';
        for (std::size_t s = 0; s < list[g].size(); ++s) {
            if (s) out += '#';
            out += FormatStep(list[g][s]);
        }
    }
    return out;
}

std::string FormatEffects(const EffectList& list) {
    std::string out;
    for (std::size_t s = 0; s < list.size(); ++s) {
        if (s) out += '$';
        out += FormatStep(list[s]);
    }
    return out;
}

}  // namespace qm
