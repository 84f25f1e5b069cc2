/*
 * Reads the achievement list from the game pack and tests achievements against a player's profile.
 * ReadAchievements checks the entries one by one, logs the first problem it finds in an entry and
 * leaves that entry out, so one bad entry does not cost the others. Each accepted entry carries
 * exactly one condition, stored as a kind and a number. Achievement::Holds later reads that pair,
 * and the kind decides whether the number is a count to reach or an identifier to look for.
 */
#include "game/endings/Achievements.h"

#include <algorithm>
#include <array>
#include <set>

#include <fmt/format.h>

namespace qm {

namespace {

struct ConditionName {
    const char* key;
    AchievementCondition kind;
};
// Keys are compared whole and with case, so "Final" and "Finals" stay apart. A new kind needs a
// row here, a case in Holds and a mention in the error text of ReadAchievements.
constexpr std::array<ConditionName, 4> kConditions{{{"Titles", AchievementCondition::Titles},
                                                    {"Finals", AchievementCondition::Finals},
                                                    {"Final", AchievementCondition::Final},
                                                    {"Result", AchievementCondition::Result}}};

bool Contains(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }

// A value of another type reads as empty, so an "Id" of 5 is reported like a missing one.
// Description and Picture are not checked afterwards and may stay empty.
std::string StringField(const nlohmann::json& entry, const char* key) {
    auto it = entry.find(key);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

bool Achievement::Holds(const NodesDataV1& profile) const {
    switch (Condition) {
        case AchievementCondition::Titles:
            // A Value of 3 holds from the third title on and keeps holding with more.
            return static_cast<int>(profile.Titles.size()) >= Value;
        case AchievementCondition::Finals:
            return static_cast<int>(profile.OpenedFinals.size()) >= Value;
        case AchievementCondition::Final:
            return Contains(profile.OpenedFinals, Value);
        case AchievementCondition::Result:
            return Contains(profile.OpenedResults, Value);
    }
    return false;
}

std::vector<Achievement> ReadAchievements(const GamePack& pack, Log& log) {
    std::vector<Achievement> out;
    auto list = pack.Json.find("Achievements");
    // A pack without the key simply has no achievements; that is not an error.
    if (list == pack.Json.end()) return out;
    if (!list->is_array()) {
        log.Error("Achievements must be a list of achievements", GamePack::FileName);
        return out;
    }
    std::set<std::string> ids;
    int index = 0;
    for (const auto& entry : *list) {
        // Counted before any check, so messages number entries from 1 and left-out entries keep
        // their place in the count.
        ++index;
        auto fail = [&](const std::string& why) {
            log.Error(fmt::format("Achievements, entry {}: {}; the achievement is left out", index, why), GamePack::FileName);
        };
        if (!entry.is_object()) {
            fail("not an object");
            continue;
        }
        Achievement a;
        a.Id = StringField(entry, "Id");
        a.NameKey = StringField(entry, "Name");
        a.DescriptionKey = StringField(entry, "Description");
        a.Picture = StringField(entry, "Picture");
        if (a.Id.empty()) {
            fail("no \"Id\"");
            continue;
        }
        // The identifier is taken here, before the remaining checks, so a later entry with the
        // same one is refused even if this one is then left out.
        if (!ids.insert(a.Id).second) {
            fail(fmt::format("the identifier \"{}\" is used twice", a.Id));
            continue;
        }
        if (a.NameKey.empty()) {
            fail(fmt::format("\"{}\" has no \"Name\" key", a.Id));
            continue;
        }
        auto cond = entry.find("Condition");
        int found = 0;
        bool bad = false;
        if (cond != entry.end() && cond->is_object()) {
            for (auto it = cond->begin(); it != cond->end(); ++it) {
                auto known = std::find_if(kConditions.begin(), kConditions.end(), [&](auto& c) { return it.key() == c.key; });
                // The range is tested as long long, which makes the cast to int below lossless.
                if (known == kConditions.end() || !it->is_number_integer() || it->get<long long>() < 1 || it->get<long long>() > 1000000) {
                    bad = true;
                    break;
                }
                a.Condition = known->kind;
                a.Value = static_cast<int>(it->get<long long>());
                ++found;
            }
        }
        // A missing or empty condition leaves found at 0, and {"Titles": 3, "Finals": 2} brings it
        // to 2; both are refused, as conditions are not combined.
        if (bad || found != 1) {
            fail(fmt::format("\"{}\" needs a \"Condition\" with one of Titles, Finals, Final or Result and a number from 1", a.Id));
            continue;
        }
        out.push_back(std::move(a));
    }
    return out;
}

}  // namespace qm
