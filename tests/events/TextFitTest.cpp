// Texts that overflow their box on the game screen, measured with a fixed-advance font so that
// line counts are exact: 0.5 x size per character, 1.2 x size per line.
#include "engine/Headless.h"
#include "game/events/TextFit.h"
#include "tests/events/EventsFixture.h"

namespace qm::test {
namespace {

using ::testing::ElementsAre;

std::vector<std::string> Findings(const std::vector<TextOverflow>& found) {
    std::vector<std::string> out;
    for (const auto& o : found) out.push_back(o.key + " " + o.language + " " + o.box);
    return out;
}

// The result face shrinks its text down to its floor: eleven lines fit there (the Russian
// result 11) where thirteen do not (the English).
TEST(TextFit, ReportsEveryTextThatOverflowsItsBoxByKeyAndLanguage) {
    Game game;
    GamePack pack = GamePack::Open(FixturePack("events_textfit"), game.log);
    game.lang.ReadAssets(pack, game.log);
    game.lang.Load(game.gm, game.log);
    FixedTextMeasure measure;
    auto found = FindTextOverflows(game.gm, {}, {}, measure);
    EXPECT_THAT(Findings(found), ElementsAre("EVENT_1 en_US the scroll", "EVENT_1_ANSWER_1 en_US the answer face",
                                             "EVENT_1_RESULT_11 en_US the result face", "EVENT_1_ANSWER_2 en_US the answer face"));
    EXPECT_NEAR(found[0].textSize.y, 7 * 1.2 * 32, 0.01);
}

// Pages are read up to the first missing key, as the final panel shows them: page 4 after a gap
// is never shown, so it is not measured.
TEST(TextFit, ChecksTheFinalPanelsPagesAndTheEpilogue) {
    Game game;
    GamePack pack = GamePack::Open(FixturePack("endings_textfit"), game.log);
    game.lang.ReadAssets(pack, game.log);
    game.lang.Load(game.gm, game.log);
    FixedTextMeasure measure;
    EXPECT_THAT(Findings(FindTextOverflows(game.gm, {}, {}, measure)),
                ElementsAre("CHAPTER_END_1_2 en_US the final panel's page", "INFO_TEXT_1_1 en_US the final panel's page",
                            "GAME_FINAL_INFO_1 en_US the epilogue page"));
}

// An icon's name shrinks to fit from its largest size; only a name too long at the floor is a
// finding. Forty letters are 320 px at 16: too wide beside another icon (206 px), not alone (430).
TEST(TextFit, ChecksTheIconNamesOfAResultFaceAtTheirSmallestSize) {
    Game game;
    GamePack pack = GamePack::Open(FixturePack("icons_textfit"), game.log);
    game.lang.ReadAssets(pack, game.log);
    game.lang.Load(game.gm, game.log);
    FixedTextMeasure measure;
    EXPECT_THAT(Findings(FindTextOverflows(game.gm, {}, {}, measure)),
                ElementsAre("ITEM_5 en_US an icon's name beside another on the result face"));
}

TEST(TextFit, EveryFontOfTheListIsTried) {
    Game game;
    GamePack pack = GamePack::Open(FixturePack("events_textfit"), game.log);
    game.lang.ReadAssets(pack, game.log);
    game.lang.Load(game.gm, game.log);
    struct WideFont : FixedTextMeasure {
        float Width(std::string_view font, float size, std::string_view utf8) override {
            return FixedTextMeasure::Width(font, size, utf8) * (font == "wide" ? 3.f : 1.f);
        }
    } measure;
    auto found = FindTextOverflows(game.gm, {"narrow", "wide"}, {"narrow", "wide"}, measure);
    // Sixty words fill twelve lines in the narrow font and sixty in the wide one.
    std::vector<std::string> paragraph;
    for (const auto& o : found)
        if (o.key == "EVENT_1_RESULT_12" && o.language == "ru_RU") paragraph.push_back(o.font);
    EXPECT_THAT(paragraph, ElementsAre("wide"));
}

}  // namespace
}  // namespace qm::test
