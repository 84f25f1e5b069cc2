// Effect text: what a result card shows for one effect step, before the step is applied.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/Game.h"
#include "game/content/TextKeys.h"
#include "game/rules/GameController.h"
#include "game/rules/StepChecks.h"

namespace qm {

namespace {

using GM = GameManager;
using rules::StepKind;

bool Contains(const std::vector<int>& list, int x) { return std::find(list.begin(), list.end(), x) != list.end(); }

// One inline picture "<prefix><k>", its drawing half again as high as the text so that it reads
// at a glance (GameController::EffectIconPercent), and the signed change beside it ("+3", "−2"; a minus sign, not a hyphen). The rich-text
// element's picture set holds one "AddParameter_k" and one "RemoveParameter_k" per
// characteristic. The text stays a few dozen bytes whatever number the content holds, and the
// number needs no words, so it reads the same in every language. No change, no line.
std::string IconRow(const char* prefix, int k, std::int64_t count, bool gain) {
    if (count <= 0) return {};
    return fmt::format("<size={}%><sprite name=\"{}{}\"></size> {}{}", GameController::EffectIconPercent, prefix, k, gain ? "+" : "\u2212",
                       count);
}

std::string Gains(int k, std::int64_t count) { return IconRow("AddParameter_", k, count, true); }
std::string Losses(int k, std::int64_t count) { return IconRow("RemoveParameter_", k, count, false); }

// A headline and a name, both in the profile's language; a missing key shows its visible error
// text, so the gap is seen on the card.
std::string TwoLines(Game& game, const std::string& headline, const std::string& name) {
    const auto& table = game.gm.LocalizeText;
    const std::string& language = game.storage.NodesData.Language;
    return fmt::format("{0}\r\n{1}", getLocalization(table, language, headline, game.log),
                       getLocalization(table, language, name, game.log));
}

}  // namespace

std::optional<std::string> GameController::GetStatText(Game& game, int stat, const std::vector<int>& bonusValue) {
    // Steps the effect would refuse get no line, and are reported once, when they are applied.
    if (!GM::IsEffectStat(stat) || !rules::HasArgs(nullptr, StepKind::Effect, stat, bonusValue)) return std::nullopt;
    const NodesV2& nodes = game.storage.Nodes;
    const int x = bonusValue.empty() ? 0 : bonusValue[0];
    const int y = bonusValue.size() > 1 ? bonusValue[1] : 0;

    switch (stat) {
        case GM::STAT_CHARACTERISTICS_ADD: {
            const int* value = rules::FindCharacteristic(game.gm, nullptr, StepKind::Effect, stat, x);
            if (!value || !game.gm.CharacteristicsText.contains(x)) return std::nullopt;
            if (y > 0) return Gains(x, y);
            // A loss is never shown larger than what the hero has.
            if (y < 0) return Losses(x, std::max<std::int64_t>(0, std::min(-static_cast<std::int64_t>(y), std::int64_t{*value})));
            return std::string();
        }
        case GM::STAT_CHARACTERISTIC_RESTORED_TO_X: {
            const int* value = rules::FindCharacteristic(game.gm, nullptr, StepKind::Effect, stat, x);
            if (!value) return std::nullopt;
            const std::int64_t v = y;
            const std::int64_t current = *value;
            if (v > 0 && current < v) return Gains(x, v - current);
            if (v < 0 && current > -v) return Losses(x, current + v);
            return std::string();
        }
        case GM::STAT_ITEM_ADD:
            if (Contains(nodes.Items, x)) return std::nullopt;
            return TwoLines(game, keys::ITEM_ADD, keys::Item(x));
        case GM::STAT_ITEM_REMOVE:
            if (!Contains(nodes.Items, x)) return std::nullopt;
            return TwoLines(game, keys::ITEM_REMOVE, keys::Item(x));
        case GM::STAT_SKILL_ADD:
            // Shown for every step towards the skill, not only the one that teaches it.
            if (!game.gm.SkillsText.contains(x) || Contains(nodes.Skills, x)) return std::nullopt;
            return TwoLines(game, keys::SKILL_ADD, keys::Skill(x));
        case GM::STAT_SKILL_REMOVE:
            if (!Contains(nodes.Skills, x)) return std::nullopt;
            return TwoLines(game, keys::SKILL_REMOVE, keys::Skill(x));
        case GM::STAT_TITLE_ADD:
            // Also shown when the title is already earned: the card tells what this result gives,
            // whatever the profile already holds.
            if (!game.gm.TitlesText.contains(x)) return std::nullopt;
            game.screenCalls->SetTitle(x);
            return TwoLines(game, keys::TITLE_ADD, keys::Title(x));
        default:
            return std::nullopt;
    }
}

}  // namespace qm
