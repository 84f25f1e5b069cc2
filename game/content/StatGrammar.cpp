#include "game/content/StatGrammar.h"

#include <algorithm>

#include "base/Text.h"

namespace qm {

namespace {

// The general step reader: every form the grammar allows, and the wording of every error.
bool ParseStatStepGeneral(std::string_view text, NewStatScript& out, std::string* error) {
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

// A plain number at p: an optional minus and 1 to 9 digits. Returns where it ends, or null when
// there is none (or it is too long to be sure it fits). What follows is for the caller to judge.
const char* PlainNumber(const char* p, const char* end, int& out) {
    bool negative = p != end && *p == '-';
    p += negative;
    const char* first = p;
    unsigned v = 0;
    for (; p != end; ++p) {
        unsigned d = static_cast<unsigned char>(*p) - unsigned{'0'};
        if (d > 9) break;
        v = v * 10 + d;
    }
    if (p == first || p - first > 9) return nullptr;
    out = negative ? -static_cast<int>(v) : static_cast<int>(v);
    return p;
}

// The written form nearly every step has: "key" or "key;arg*arg...", each piece a plain number
// and nothing else. Read in one pass without splitting; false for anything else, which the
// general reader then handles (and words the error, if there is one).
bool ParseStatStepPlain(std::string_view text, NewStatScript& out) {
    const char* end = text.data() + text.size();
    int key = 0;
    const char* p = PlainNumber(text.data(), end, key);
    if (!p || (p != end && *p != ';')) return false;
    out.Key = key;
    out.Value.clear();
    if (p == end) {
        out.Value.push_back(0);
        return true;
    }
    while (true) {
        int v = 0;
        p = PlainNumber(p + 1, end, v);
        // Empty pieces ("5;", "5;1**2"), signs, spaces and extra ";" parts: the general reader's.
        if (!p) return false;
        out.Value.push_back(v);
        if (p == end) return true;
        if (*p != '*') return false;
    }
}

// Parses one step straight into the end of `steps` (no temporary step to move).
void ParseStepsInto(std::string_view piece, std::vector<NewStatScript>& steps, std::vector<GrammarError>* errors) {
    NewStatScript& step = steps.emplace_back();
    if (ParseStatStepPlain(piece, step)) return;
    std::string error;
    if (ParseStatStepGeneral(piece, step, errors ? &error : nullptr)) return;
    steps.pop_back();
    if (errors) errors->push_back({std::move(error)});
}

// Calls f(piece) for every piece between `sep`s, empty ones included. Cells are short, so a plain
// byte loop beats a library search per piece.
template <class F>
void ForEachShortPiece(std::string_view s, char sep, F&& f) {
    const char* p = s.data();
    const char* end = p + s.size();
    const char* start = p;
    for (; p != end; ++p) {
        if (*p == sep) {
            f(std::string_view(start, static_cast<std::size_t>(p - start)));
            start = p + 1;
        }
    }
    f(std::string_view(start, static_cast<std::size_t>(end - start)));
}

std::size_t Count(std::string_view s, char c) {
    std::size_t n = 0;
    for (char x : s) n += x == c;
    return n;
}

}  // namespace

bool ParseStatStep(std::string_view text, NewStatScript& out, std::string* error) {
    return ParseStatStepPlain(text, out) || ParseStatStepGeneral(text, out, error);
}

ConditionList ParseConditions(std::string_view cell, std::vector<GrammarError>* errors) {
    ConditionList list;
    if (cell.empty()) return list;
    // Sized up front: a big story holds millions of these lists, and growing them step by step
    // leaves the heap full of small holes.
    list.reserve(Count(cell, '$') + 1);
    ForEachShortPiece(cell, '$', [&](std::string_view group) {
        if (group.empty()) return;
        ConditionGroup& steps = list.emplace_back();
        steps.reserve(Count(group, '#') + 1);
        ForEachShortPiece(group, '#', [&](std::string_view piece) {
            if (!piece.empty()) ParseStepsInto(piece, steps, errors);
        });
    });
    return list;
}

EffectList ParseEffects(std::string_view cell, std::vector<GrammarError>* errors) {
    EffectList list;
    if (cell.empty()) return list;
    list.reserve(Count(cell, '$') + 1);
    ForEachShortPiece(cell, '$', [&](std::string_view piece) {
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
