#include <functional>
#include <limits>
#include <optional>

#include <gmock/gmock.h>

#include "tests/rules/RulesFixture.h"

namespace qm::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class EffectTextTest : public RulesTest {};

// A characteristic change: one larger icon and the signed number beside it; none for no change.
std::string Icons(const char* kind, int k, long long count) {
    if (count <= 0) return {};
    return fmt::format("<size=190%><sprite name=\"{}Parameter_{}\"></size> {}{}", kind, k, kind[0] == 'A' ? "+" : "\u2212", count);
}

TEST_F(EffectTextTest, IconRowsAndTwoLineTexts) {
    struct Case {
        const char* step;
        std::function<void(Game&)> before;
        std::optional<std::string> text;  // nullopt: the card gets no line
    };
    auto param = [](int k, int v) { return [k, v](Game& g) { g.gm.Parameters[static_cast<std::size_t>(k - 1)] = v; }; };
    auto none = [](Game&) {};
    auto carrying = [](Game& g) { g.storage.Nodes.Items = {15}; };
    auto knowing = [](Game& g) { g.storage.Nodes.Skills = {4}; };
    const Case cases[] = {
        {"1;2*2", none, Icons("Add", 2, 2)},
        // A loss is never shown larger than what the hero has.
        {"1;2*-3", param(2, 1), Icons("Remove", 2, 1)},
        {"1;2*-3", param(2, 5), Icons("Remove", 2, 3)},
        {"1;2*-3", param(2, 0), std::string()},
        // No change is the empty text, not nothing.
        {"1;2*0", none, std::string()},
        {"48;3*5", param(3, 2), Icons("Add", 3, 3)},
        {"48;3*5", param(3, 7), std::string()},
        {"48;3*-5", param(3, 8), Icons("Remove", 3, 3)},
        {"48;3*-5", param(3, 3), std::string()},
        {"48;3*0", param(3, 3), std::string()},
        {"2;15", none, "New item\r\nRope"},
        {"2;15", carrying, std::nullopt},
        {"5;15", carrying, "Item lost\r\nRope"},
        {"5;15", none, std::nullopt},
        // Every step towards a skill shows, also before its count is reached.
        {"6;4", none, "New skill\r\nSwimming"},
        {"6;4", knowing, std::nullopt},
        {"13;4", knowing, "Skill lost\r\nSwimming"},
        {"13;4", none, std::nullopt},
        {"9;8", none, "New title\r\nWanderer"},
        {"9;8", [](Game& g) { g.storage.NodesData.Titles = {8}; }, "New title\r\nWanderer"},
        // Opcodes without a text.
        {"14;0", none, std::nullopt},
        {"25;12", none, std::nullopt},
        {"3;15", none, std::nullopt},
        // Steps the effect refuses get no line (the effect reports them).
        {"1;9*-3", none, std::nullopt},
        {"6;77", none, std::nullopt},
    };
    for (const auto& c : cases) {
        const NewStatScript step = ParseEffects(c.step).at(0);
        const NodesV2 nodesBefore = nodes;
        const std::vector<int> parametersBefore = gm.Parameters;
        c.before(game);
        EXPECT_EQ(GameController::GetStatText(game, step.Key, step.Value), c.text) << c.step;
        nodes = nodesBefore;
        gm.Parameters = parametersBefore;
        profile.Titles.clear();
    }
    EXPECT_THAT(Messages(game.log), IsEmpty());
}

// However large, a change is one icon and its number, so that no number in the content turns into
// a text the size of the number.
TEST_F(EffectTextTest, ALargeChangeShowsOneIconAndItsCount) {
    constexpr int most = 10;
    constexpr int big = std::numeric_limits<int>::max();
    auto counted = [](const char* kind, int k, long long count) { return Icons(kind, k, count); };
    struct Case {
        std::string step;
        int before;  // characteristic 2 before the step
        std::string text;
    };
    const Case cases[] = {
        {fmt::format("1;2*{}", most), 0, Icons("Add", 2, most)},
        {fmt::format("1;2*{}", most + 1), 0, counted("Add", 2, most + 1)},
        {fmt::format("1;2*{}", big), 0, counted("Add", 2, big)},
        // A loss is still never shown larger than what the hero has.
        {fmt::format("1;2*{}", -big), most, Icons("Remove", 2, most)},
        {fmt::format("1;2*{}", -big), big, counted("Remove", 2, big)},
        {"1;2*-2147483648", big, counted("Remove", 2, big)},
        {fmt::format("48;2*{}", big), 0, counted("Add", 2, big)},
        {fmt::format("48;2*{}", -most - 1), big, counted("Remove", 2, big - most - 1)},
        {fmt::format("48;2*{}", most + 1), 1, Icons("Add", 2, most)},
    };
    for (const auto& c : cases) {
        const NewStatScript step = ParseEffects(c.step).at(0);
        Param(2) = c.before;
        EXPECT_EQ(GameController::GetStatText(game, step.Key, step.Value), c.text) << c.step << " from " << c.before;
    }
    EXPECT_THAT(Messages(game.log), IsEmpty());
}

TEST_F(EffectTextTest, TitleStepShowsTheTitleBarEveryTime) {
    profile.Titles = {8};
    (void)GameController::GetStatText(game, GameManager::STAT_TITLE_ADD, {8});
    (void)GameController::GetStatText(game, GameManager::STAT_ITEM_ADD, {15});
    EXPECT_THAT(screen.calls, ElementsAre("SetTitle 8"));
}

TEST_F(EffectTextTest, MissingTextsShowTheirErrorTextOnTheCard) {
    // The lookup's own texts are checked with the lookup; here only that they reach the card.
    profile.Language = "de_DE";
    const auto text = GameController::GetStatText(game, GameManager::STAT_ITEM_ADD, {77});
    ASSERT_TRUE(text);
    const auto lines = text->find("\r\n");
    ASSERT_NE(lines, std::string::npos);
    EXPECT_THAT(text->substr(0, lines), ::testing::AllOf(::testing::HasSubstr("ITEM_ADD"), ::testing::HasSubstr("de_DE")));
    EXPECT_THAT(text->substr(lines + 2), ::testing::HasSubstr("ITEM_77"));
    EXPECT_EQ(game.log.ErrorCount(), 2);
}

}  // namespace
}  // namespace qm::testing
