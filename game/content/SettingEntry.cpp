/*
 * Turns the keys of one game.json object into checked values, one key per call. Each typed reader
 * looks up its key, tests type and range, and returns either the converted value or, after
 * reporting through Fail, a usable fallback. Reading therefore goes on after a bad key, and the
 * caller tests ok once at the end. Pair and Area both go through Numbers, whose empty result
 * stands for a missing key as well as a bad one; only the bad one has called Fail.
 */
#include "game/content/SettingEntry.h"

#include <cstdlib>

#include <fmt/format.h>

#include "game/content/GamePack.h"

namespace qm {

using nlohmann::json;

std::string ShownSetting(const json& v) {
    std::string s = v.dump();
    // 37 characters plus the three dots make 40, so a cut text is as long as the longest uncut
    // one.
    return s.size() > 40 ? s.substr(0, 37) + "..." : s;
}

std::optional<Color> ParseHexColor(const std::string& hex) {
    if ((hex.size() != 7 && hex.size() != 9) || hex[0] != '#') return std::nullopt;
    // Alpha starts at 255, so the six-digit form, which fills only three parts, comes out opaque.
    int parts[4] = {0, 0, 0, 255};
    // Length 7 gives i = 0 to 2, length 9 gives i = 0 to 3.
    for (std::size_t i = 0; i * 2 + 1 < hex.size(); ++i) {
        std::string two = hex.substr(1 + 2 * i, 2);
        char* end = nullptr;
        long v = std::strtol(two.c_str(), &end, 16);
        // strtol stops at the first character that is not a hex digit, so "1g" ends one short and
        // is refused.
        if (end != two.c_str() + 2) return std::nullopt;
        parts[i] = static_cast<int>(v);
    }
    return Color::RGBA8(parts[0], parts[1], parts[2], parts[3]);
}

void SettingEntry::Fail(const std::string& what) {
    _log.Error(fmt::format("{}{}; {}", _where, what, _leftOut), GamePack::FileName);
    ok = false;
}

void SettingEntry::WarnUnknownKeys(const std::set<std::string>& known) {
    for (auto& [key, value] : _entry.items())
        if (!known.count(key)) _log.Warning(fmt::format("{} has an unknown key \"{}\" (ignored)", _where, key), GamePack::FileName);
}

std::string SettingEntry::Name(const char* key) {
    auto it = _entry.find(key);
    if (it == _entry.end()) {
        Fail(fmt::format(".{} is missing", key));
        return {};
    }
    if (!it->is_string() || it->get<std::string>().empty()) {
        Fail(fmt::format(".{} must be a picture name, not {}", key, ShownSetting(*it)));
        return {};
    }
    return it->get<std::string>();
}

int SettingEntry::Integer(const char* key, int fallback, int min, int max, bool required) {
    auto it = _entry.find(key);
    if (it == _entry.end()) {
        if (required) Fail(fmt::format(".{} is missing", key));
        return fallback;
    }
    // The range is tested as long long, so 5000000000 is refused before the narrowing to int. A
    // number written 3.0 is stored as a float and fails too.
    if (!it->is_number_integer() || it->get<long long>() < min || it->get<long long>() > max) {
        Fail(fmt::format(".{} must be a whole number from {} to {}, not {}", key, min, max, ShownSetting(*it)));
        return fallback;
    }
    return it->get<int>();
}

float SettingEntry::Number(const char* key, float fallback, float min, bool above) {
    auto it = _entry.find(key);
    if (it == _entry.end()) return fallback;
    // With min 0, a value of 0 passes when above is false and fails when it is true.
    if (!it->is_number() || (above ? it->get<double>() <= min : it->get<double>() < min)) {
        Fail(fmt::format(".{} must be a number {} {}, not {}", key, above ? "above" : "of at least", min, ShownSetting(*it)));
        return fallback;
    }
    return it->get<float>();
}

Vec2 SettingEntry::Pair(const char* key, Vec2 fallback) {
    auto v = Numbers(key, 2);
    return v.empty() ? fallback : Vec2{v[0], v[1]};
}

RectF SettingEntry::Area(bool needsArea) {
    auto v = Numbers("Area", 4);
    if (v.empty()) return {0, 0, 1, 1};
    if (v[2] < v[0] || v[3] < v[1] || (needsArea && (v[2] == v[0] || v[3] == v[1]))) {
        // Four values came back, so the key exists here; operator[] on a const json must not be
        // given a missing one.
        Fail(fmt::format(".Area must run left to right and top to bottom, not {}", ShownSetting(_entry["Area"])));
        return {0, 0, 1, 1};
    }
    // Edges become position and size: [0.25, 0, 0.75, 1] gives x 0.25, y 0, width 0.5, height 1.
    return {v[0], v[1], v[2] - v[0], v[3] - v[1]};
}

Color SettingEntry::Tint() {
    auto it = _entry.find("Color");
    if (it == _entry.end()) return Color::White();
    auto c = it->is_string() ? ParseHexColor(it->get<std::string>()) : std::nullopt;
    if (!c) {
        Fail(fmt::format(".Color must be \"#rrggbb\" or \"#rrggbbaa\", not {}", ShownSetting(*it)));
        return Color::White();
    }
    return *c;
}

std::vector<float> SettingEntry::Numbers(const char* key, std::size_t count) {
    auto it = _entry.find(key);
    if (it == _entry.end()) return {};
    bool good = it->is_array() && it->size() == count;
    if (good)
        for (auto& n : *it) good = good && n.is_number();
    if (!good) {
        Fail(fmt::format(".{} must be a list of {} numbers, not {}", key, count, ShownSetting(*it)));
        return {};
    }
    std::vector<float> out;
    for (auto& n : *it) out.push_back(n.get<float>());
    return out;
}

}  // namespace qm
