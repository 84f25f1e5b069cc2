// The pack's achievements: what each is called, what picture it shows and which condition on the
// player's profile unlocks it. A pack lists them in game.json under "Achievements", in the order
// the check reports them:
//
//     "Achievements": [
//       {"Id": "first_title", "Name": "ACH_FIRST_TITLE", "Description": "ACH_FIRST_TITLE_DESC",
//        "Picture": "TITLE_1", "Condition": {"Titles": 1}}, ...]
//
// A condition is one of four kinds, each read from the profile (NodesDataV1): "Titles": N (at
// least N titles held), "Finals": N (at least N finals reached), "Final": F (final F reached) and
// "Result": R (answer result R opened). The kinds are the pack's rather than a fixed list of
// numbers, because every pack numbers its finals and results its own way.
//
// An entry that does not read (no identifier, a repeated one, no name key, not exactly one known
// condition, a number below 1) is logged as an error naming game.json and the entry, and left
// out; the others still count.
#pragma once

#include <string>
#include <vector>

#include "base/Log.h"
#include "game/content/GamePack.h"
#include "game/persistence/SaveRecords.h"

namespace qm {

enum class AchievementCondition { Titles, Finals, Final, Result };

struct Achievement {
    std::string Id;              // the identifier reported to the game services
    std::string NameKey;         // localization key of its name
    std::string DescriptionKey;  // localization key of what earns it; may be empty
    std::string Picture;         // sprite name shown with its notice; may be empty
    AchievementCondition Condition = AchievementCondition::Titles;
    int Value = 1;

    // Whether the profile meets the condition.
    bool Holds(const NodesDataV1& profile) const;
};

// Reads the pack's "Achievements" list; a pack without one has none.
std::vector<Achievement> ReadAchievements(const GamePack& pack, Log& log);

}  // namespace qm
