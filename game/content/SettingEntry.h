// Reading one object of a list in game.json (a location effect, a background animation's moving
// part), with an error for every bad key that names where it is ("GameCanvas.WeatherEffects[2]
// .Rate must be ...") and says what the game does instead ("; effect 3 is left out").
//
// The reader only reads: `ok` tells the caller whether the entry can be built. Unknown keys are
// warned about (most likely misspelt) but do not spoil the entry. Messages go to the log under
// game.json.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "engine/Math.h"

namespace qm {

// A JSON value short enough for a log line: a whole object pasted back would hide the message.
std::string ShownSetting(const nlohmann::json& v);

// "#rrggbb" or "#rrggbbaa".
std::optional<Color> ParseHexColor(const std::string& hex);

class SettingEntry {
public:
    // `where` names the entry ("GameCanvas.WeatherEffects[2]"), `leftOut` what a bad key costs
    // ("effect 3 is left out").
    SettingEntry(Log& log, const nlohmann::json& entry, std::string where, std::string leftOut)
        : _log(log), _entry(entry), _where(std::move(where)), _leftOut(std::move(leftOut)) {}
    bool ok = true;

    const std::string& Where() const { return _where; }
    const nlohmann::json& Json() const { return _entry; }
    bool Has(const char* key) const { return _entry.contains(key); }

    // Logs "<where><what>; <left out>" and marks the entry as not buildable.
    void Fail(const std::string& what);
    void WarnUnknownKeys(const std::set<std::string>& known);

    // A picture name (a string that is not empty); missing or bad fails.
    std::string Name(const char* key);
    // A whole number; a missing key fails unless `required` is false (then `fallback`).
    int Integer(const char* key, int fallback, int min, int max, bool required);
    // A number at least `min` (above it when `above`); a missing key keeps `fallback`.
    float Number(const char* key, float fallback, float min, bool above);
    // [x, y]; a missing key keeps `fallback`.
    Vec2 Pair(const char* key, Vec2 fallback);
    // [left, top, right, bottom] in fractions of the parent, given as a rect (x, y, w, h); a missing
    // key covers the whole parent. With `needsArea` the rect must have a width and a height.
    RectF Area(bool needsArea);
    // "Color" as "#rrggbb" or "#rrggbbaa"; white when missing.
    Color Tint();

private:
    std::vector<float> Numbers(const char* key, std::size_t count);

    Log& _log;
    const nlohmann::json& _entry;
    std::string _where, _leftOut;
};

}  // namespace qm
