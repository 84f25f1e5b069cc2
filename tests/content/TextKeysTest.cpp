/*
 * Pins the exact spelling of the localization keys composed from numbers, and the rule that
 * decides whether a hero's name is known. The keys are plain strings, so a changed spelling would
 * show up only as a text that is not found.
 */
#include <gtest/gtest.h>

#include "game/content/TextKeys.h"

namespace qm {
namespace {

TEST(TextKeys, EveryComposedKey) {
    struct Case {
        std::string key;
        const char* expected;
    };
    // A result's key carries the event and the result number but no answer number: Result(12, 5)
    // gives "EVENT_12_RESULT_5". HeroName's flag picks between the real name and the "unknown"
    // one.
    const Case cases[] = {
        {keys::Event(12), "EVENT_12"},
        {keys::Answer(12, 3), "EVENT_12_ANSWER_3"},
        {keys::Result(12, 5), "EVENT_12_RESULT_5"},
        {keys::HeroName(7, true), "HERO_7"},
        {keys::HeroName(7, false), "HERO_UNKNOWN_7"},
        {keys::Hero(7), "HERO_7"},
        {keys::HeroDescription(7, 2), "HERO_7_DESCRIPTION_2"},
        {keys::Item(3), "ITEM_3"},
        {keys::ItemDescription(3), "ITEM_3_DESCRIPTION"},
        {keys::Skill(4), "SKILL_4"},
        {keys::SkillDescription(4), "SKILL_4_DESCRIPTION"},
        {keys::Title(8), "TITLE_8"},
        {keys::TitleDescription(8), "TITLE_8_DESCRIPTION"},
        {keys::TitleHint(8), "TITLE_8_HINT"},
        {keys::Ending(2), "ENDING_2"},
        {keys::EndingDescription(2), "ENDING_2_DESCRIPTION"},
        {keys::Path(5), "PATH_5"},
        {keys::Gate(6), "GATE_6"},
        {keys::ChapterEnd(1, 2), "CHAPTER_END_1_2"},
        {keys::GameFinal(3, 1), "GAME_FINAL_3_1"},
        {keys::GameFinalInfo(4), "GAME_FINAL_INFO_4"},
        {keys::InfoText(2, 3), "INFO_TEXT_2_3"},
        {keys::DeathText(1, 4), "DEATH_TEXT_1_4"},
        {keys::FontType(0), "FONT_TYPE_0"},
        {keys::BugType(2), "BUG_TYPE_2"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.key, c.expected);
}

// A value of 1 means known and 0 unknown; a hero in neither table, such as 3, counts as unknown.
// The two tables disagree on heroes 1 and 2, so the answer shows which one was used.
TEST(TextKeys, HeroNameKnownFromTheGameElseFromTheTable) {
    const OrderedMap<int, int> table{{1, 1}, {2, 0}};
    const OrderedMap<int, int> game{{2, 1}, {1, 0}};
    EXPECT_TRUE(keys::IsHeroNameKnown({}, table, 1));
    EXPECT_FALSE(keys::IsHeroNameKnown({}, table, 2));
    EXPECT_FALSE(keys::IsHeroNameKnown({}, table, 3));
    EXPECT_FALSE(keys::IsHeroNameKnown(game, table, 1));  // the game's record wins
    EXPECT_TRUE(keys::IsHeroNameKnown(game, table, 2));
}

}  // namespace
}  // namespace qm
