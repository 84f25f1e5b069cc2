#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "app/Commands.h"
#include "app/PackLoad.h"
#include "app/check/StoryCheck.h"
#include "game/rules/GameController.h"
#include "tests/shell/BundleZip.h"

namespace qm::app {
namespace {

const std::string kPacks = std::string(QM_FIXTURES_DIR) + "/packs/";

std::string CheckOutput(const std::string& pack, CheckOptions options = {}, int* status = nullptr) {
    std::ostringstream out;
    int rc = Check(kPacks + pack, options, out);
    if (status) *status = rc;
    return out.str();
}

// Each fixture pack holds one kind of fault, next to look-alike rows that are fine: `found` must
// be reported (with its place), `silent` must not appear anywhere in the output.
struct Case {
    const char* pack;
    std::vector<const char*> found;
    std::vector<const char*> silent;
};

class StoryFindings : public ::testing::TestWithParam<Case> {};

TEST_P(StoryFindings, ReportsTheFaultWithItsPlaceAndNothingElseOfItsKind) {
    const Case& c = GetParam();
    std::string text = CheckOutput(c.pack);
    for (const char* line : c.found) EXPECT_NE(text.find(line), std::string::npos) << "missing: " << line << "\n" << text;
    for (const char* line : c.silent) EXPECT_EQ(text.find(line), std::string::npos) << "unexpected: " << line << "\n" << text;
}

INSTANTIATE_TEST_SUITE_P(
    Packs, StoryFindings,
    ::testing::Values(
        Case{
            "check_next_event",
            {"tables/results.tsv:1:4: error: result 1 of event 1, answer 1 leads to event 5, which does not exist",
             "tables/results.tsv:2:4: warning: result 2 of event 1, answer 2 leads to event 0 and opens no map, chapter end, final or info "
             "text"},
            // Result 3 goes on to event 2; result 4 ends on a final.
            {"result 3 of event 1", "result 4 of event 2"}},
        Case{"check_unreachable",
             {"tables/events.tsv:3: warning: event 3 is never shown: no path starts at it",
              // Only an answer that can never be shown leads to event 4.
              "tables/events.tsv:4: warning: event 4 is never shown",
              // Path 3 is never opened, so its start event is never shown either.
              "tables/paths.tsv:3: warning: path 3 is never opened", "tables/events.tsv:8: warning: event 8 is never shown"},
             // 2: a next event; 5: a characteristic jump (50); 6: a random-event pool (11); 7: a path opened by 12.
             {"warning: event 2 is never shown", "warning: event 5 is never shown", "warning: event 6 is never shown",
              "warning: event 7 is never shown", "path 2 is never"}},
        Case{"check_never_holds",
             {"tables/answers.tsv:1:5: warning: answer 1 of event 1 is never shown: its conditions can never hold (item 5 is never given",
              "answer 3 of event 1 is never shown: its conditions can never hold (status 21 is never counted",
              "answer 4 of event 1 is never shown: its conditions can never hold (skill 3 is never learned",
              "answer 5 of event 1 is never shown: its conditions can never hold (hero 2 is never made known",
              "answer 6 of event 1 is never shown: its conditions can never hold (no effect starts the card duel",
              "answer 7 of event 1 is never shown: its conditions can never hold (characteristic 1 never drops below 0",
              "answer 10 of event 1 is never shown: its conditions can never hold (characteristic 1 never rises above 3",
              "answer 12 of event 1 is never shown: its conditions can never hold (no result 999 exists)",
              // Groups are joined by "and": one impossible group is enough.
              "answer 13 of event 1 is never shown",
              "tables/results.tsv:10:5: warning: result 90 (event 1, answer 9) is never taken: result 9 before it has no conditions"},
             // 2: item 6 is given elsewhere; 8: "or" with a step that holds; 9: no conditions; 11: status 22 is counted.
             {"answer 2 of event 1", "answer 8 of event 1", "answer 9 of event 1", "answer 11 of event 1", "result 9 (event 1"}},
        Case{"check_dead_end",
             {"tables/events.tsv:1: error: event 1 is a dead end: every answer is always gated off (item 7 is never given",
              "tables/events.tsv:2: error: event 2 has no answers"},
             {}},
        Case{"check_texts",
             {"tables/loc.tsv:6: warning: text EVENT_1_ANSWER_1 (answer 1 of event 1) has no de_DE text",
              "tables/answers.tsv:2: error: text EVENT_1_ANSWER_2 (answer 2 of event 1) is missing from the localization table",
              "tables/items.tsv:1: error: text ITEM_1_DESCRIPTION (book text of item 1) is missing",
              "tables/loc.tsv:7:1: warning: text EVENT_9_ANSWER_1 is never shown: event 9 does not exist",
              "tables/loc.tsv:8:1: warning: text EVENT_1_RESULT_7 is never shown: event 1 has no result 7",
              // A screen's own label is held to every language as well.
              "tables/loc.tsv:9: warning: text DEATH_RESTART (a text of the screens) has no de_DE text"},
             // A result without text is allowed (it shows no card face); so is an event without one (a big card).
             {"EVENT_1_RESULT_2", "text EVENT_1 ", "text ITEM_1 "}},
        Case{"check_pictures",
             {"tables/events.tsv:1:2: warning: picture Fon_1 (background of event 1) is missing for ru_RU: sprites/ has language variants",
              "tables/events.tsv:1:5: warning: picture HERO_1 (portrait of hero 1) is missing",
              "tables/answers.tsv:2:3: warning: picture Card_b (card picture of answer 2 of event 1) is missing",
              "tables/answers.tsv:4:3: warning: card picture Card_d has animation type 2 but no frame or layer Card_d_1"},
             // Fon_2 is layered (Fon_2_3 ...); Card_c cycles frames Card_c_1, Card_c_2 and has no plain picture.
             {"Fon_2", "Card_c", "Card_a"}},
        Case{"check_background_animations",
             {"tables/events.tsv:2:4: error: event 2 asks for background animation 5, which no background has "
              "(UIScript.BackgroundAnimations "
              "of game.json); its background stays still",
              "tables/events.tsv:3:4: warning: event 3 asks for background animation 1, which is drawn for background 2, not for its own "
              "background 4",
              "game.json: warning: UIScript.BackgroundAnimations[1]: background animation 2 is never shown: no event asks for it",
              "game.json: warning: picture Anim_Gone (part 2 of background animation 2) is missing",
              "game.json: error: UIScript.BackgroundAnimations[2].Parts[0].Motion must be"},
             // Event 1 has animation 1 on its own background 2 (a layered one); Anim_Lamp is there.
             {"event 1 asks", "Anim_Lamp", "Fon_2 "}},
        Case{"check_unused",
             {"tables/items.tsv:2: warning: item 2 is never given", "tables/skills.tsv:1: warning: skill 1 is never learned",
              "tables/titles.tsv:1: warning: title 1 is never earned", "tables/statuses.tsv:1: warning: status 1 is never counted",
              "tables/characters.tsv:1: warning: hero 1 never appears", "tables/cards.tsv:2:1: warning: card picture Card_z is never used",
              "tables/chapter_ends.tsv:1: warning: chapter end 1 is never reached",
              "tables/game_finals.tsv:2: warning: final 2 is never reached", "tables/info_texts.tsv:1: warning: info text 1 is never shown",
              "tables/characteristics.tsv:1: warning: characteristic 1 is never shown, changed or tested"},
             {"item 1 is never", "final 1 is never", "Card_a is never"}},
        Case{"check_map",
             {"maps/travel.json:68: warning: map point 2 is never shown: no effect opens path 2",
              "tables/results.tsv:1:6: warning: path 4 is opened here but no travel-map point has Num 4",
              "tables/results.tsv:1:6: error: STAT_MAP_RANDOM_EVENT_TYPE (40;900) of result 1 of event 1, answer 1 gives map 1 road events "
              "of "
              "type 9, but no event has EventType 9: the road-event pool is empty",
              "error: STAT_MAP_RANDOM_EVENT_TYPE (40;105) of result 1 of event 1, answer 1 sets road events for map 6 (index 5), but the "
              "travel map has 1 map",
              "error: STAT_CURRENT_MAP (24;3) of result 1 of event 1, answer 1 moves the hero to map 3",
              "tables/paths.tsv:4: error: text PATH_3 (name of path 3) is missing from the localization table",
              "maps/travel.json:106: warning: map building 2 (Building_B) is never shown: no effect shows it (33;2)",
              "maps/travel.json:115: warning: map creature 1 plays sound 5, but GameCanvas.Sounds has 0: it stays silent"},
             // Building 1 is shown by an effect (33;1).
             {"map point 1", "map building 1"}},
        Case{"check_chapter_map",
             {"maps/chapters.json:8: error: text PATH_3 (name of chapter point 3) is missing from the localization table",
              "maps/chapters.json:8: warning: chapter point 3 is never reached: no effect opens path 3 (12;3)",
              "warning: text MAP_CHAPTER_START (interface text of the chapter map) is missing"},
             // Point 1 is the first chapter, point 2 is opened by 12;2; the return button's BACK is there.
             {"chapter point 1", "chapter point 2", "text BACK"}},
        Case{"check_map_point_without_path",
             {"maps/travel.json: error: /points/1/Num: point 3 has no path: the paths table has no row 3"},
             {}},
        // The chapel's trap: the checkpoint at the door keeps an ember of 1, and without the rope
        // the steps' only card costs it. The checkpoint at 70 has a free way on; path 1 leads to a
        // checkpoint before any cost.
        Case{"check_trap",
             {"tables/events.tsv:2: error: the checkpoint at event 17 is a death trap: from characteristics 1 = 3, 2 = 1, no items, "
              "no skills, every way ends in a death",
              "for example event 17, answer 17 -> event 53, answer 532 -> death (characteristic 2 runs out)",
              // A chapter map restarts a path after a death without a checkpoint.
              "tables/paths.tsv:2: error: the start of path 2 is a death trap",
              "for example event 80, answer 81 -> death (characteristic 2 runs out)"},
             {"event 70", "path 1 is a death trap", "searched for death traps only in part"}},
        // Battles dealt from a pool: the checkpoint at 17 faces one battle of pool 3, and battle
        // 14 deals only a card that costs the last point. Battle 15 beside it is free, but the
        // draw can deal 14 again after every death. At 70 every battle of pool 4 deals a free
        // card beside its costly ones, so the player always has a way through. At 90 the only way
        // on is a card duel whose loss costs the last point.
        Case{"check_battle_trap",
             {"tables/events.tsv:2: error: the checkpoint at event 17 is a death trap: from characteristics 1 = 1, no items, "
              "no skills, every way ends in a death",
              "for example event 17, answer 17 -> battle event 14, answer 141 -> death (characteristic 1 runs out)",
              "tables/events.tsv:9: error: the checkpoint at event 90 is a death trap",
              "for example event 90, answer 90 (the duel lost) -> event 91, answer 912 -> death"},
             {"checkpoint at event 70", "path 1 is a death trap", "searched for death traps only in part"}},
        Case{
            "bounds",
            {"game.json: error: GameController.SavesCount must be at most 100, not 2000000000; 100 is used",
             "tables/results.tsv:1:6: error: STAT_CHARACTERISTICS_ADD (1;1*2147483647) of result 1 of event 1, answer 1 changes "
             "characteristic 1 by 2147483647, but its row shows at most 40 icons: the HUD never shows it in full",
             "tables/results.tsv:1:6: error: STAT_PAUSE_BEFORE_EVENT (20;2147483647) of result 1 of event 1, answer 1 asks for a pause of "
             "2147483647 s; a time is 0 to 30 s, so 30 s is used",
             "tables/results.tsv:2:6: error: STAT_DARKNESS_BEFORE_EVENT (32;-2147483647) of result 2 of event 2, answer 2 asks for a fade "
             "of -21474836 s; a time is 0 to 30 s, so 0 s is used",
             "(32;-2147483647) of result 2 of event 2, answer 2 asks for a delay of -47 s",
             "(32;2147483607) of result 2 of event 2, answer 2 asks for a fade of 21474836 s; a time is 0 to 30 s, so 30 s is used",
             "tables/results.tsv:2:6: error: STAT_CHARACTERISTIC_RESTORED_TO_X (48;2*-41) of result 2 of event 2, answer 2 takes "
             "characteristic 2 to 41, but its row shows at most 40 icons",
             "tables/results.tsv:3:6: error: STAT_DARKNESS_BEFORE_EVENT (32;3100) of result 3 of event 3, answer 3 asks for a fade of 31 s",
             "(1;2*-41) of result 3 of event 3, answer 3 changes characteristic 2 by -41, but",
             "tables/characteristics.tsv:2:3: error: characteristic 2 starts at 41; its row shows at most 40 icons"},
            // Each at its bound: a change of 40, a pause of 30 s, a fade and a delay of 30 s, a start value of 40.
            {"(1;2*40)", "(20;30)", "(32;3030)", "(48;2*40)", "(32;2147483607) of result 2 of event 2, answer 2 asks for a delay",
             "characteristic 3 starts"}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.pack); });

// A pack that downloads its pictures names them only in its bundle: given the bundle, the check
// counts them; a bundle the game would refuse is an error.
TEST(StoryCheck, ABundlesPicturesCountAsThePacks) {
    const auto dir = std::filesystem::path(::testing::TempDir());
    const auto good = dir / "check_bundle.zip", bad = dir / "check_bundle_bad.zip";
    test::WriteFile(good, test::MakeZip({{"HERO_1.png", "x"}, {"Card_b.png", "y"}}));
    test::WriteFile(bad, test::MakeZip({{"../Card_b.png", "y"}}));
    std::string out = CheckOutput("check_pictures", {.bundle = good.string()});
    EXPECT_EQ(out.find("picture HERO_1"), std::string::npos) << out;
    EXPECT_EQ(out.find("picture Card_b"), std::string::npos) << out;
    EXPECT_NE(out.find("picture Card_d"), std::string::npos) << out;  // what neither has is still named
    int status = 0;
    out = CheckOutput("check_pictures", {.bundle = bad.string()}, &status);
    EXPECT_NE(out.find("check_bundle_bad.zip: error: the picture bundle is refused: the bundle's entry \"../Card_b.png\""),
              std::string::npos)
        << out;
    EXPECT_EQ(status, 1);
}

// No screen shows a text of 64 KiB; one that long is reported at its cell, in the localization
// table and in the statuses table (whose names are shown as they are written). The pack is
// written here, as a text past the bound would be most of a fixture file.
TEST(StoryCheck, TextsPastTheLongestAnyScreenShowsAreReportedAtTheirCell) {
    constexpr std::size_t most = 64 * 1024;
    const auto root = std::filesystem::path(::testing::TempDir()) / "check_long_texts";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    std::ofstream(root / "game.json") << R"({"LangSystem": {"LocalizationFiles": ["loc.tsv"], "StatusesFile": "statuses.tsv"}})";
    struct Text {
        const char* key;
        std::size_t en, de;  // bytes of each language's text
    };
    const Text texts[] = {{"EVENT_1", most, 1}, {"EVENT_2", 1, most + 1}, {"EVENT_3", 4 * most, most}};
    {
        std::ofstream loc(root / "loc.tsv", std::ios::binary);
        loc << "LocalizeString\ten_US\tde_DE\r\n";
        // Multi-byte letters: the bound counts bytes, as memory and the layout do.
        auto letters = [](std::size_t bytes) {
            std::string out = bytes % 2 ? "a" : "";
            for (std::size_t i = 0; i < bytes / 2; ++i) out += "\u00e4";
            return out;
        };
        for (const auto& t : texts) loc << t.key << '\t' << letters(t.en) << '\t' << letters(t.de) << "\r\n";
        std::ofstream(root / "statuses.tsv", std::ios::binary)
            << "1\t1\t" << std::string(most, 's') << "\r\n2\t1\t" << std::string(most + 1, 's') << "\r\n";
    }
    LoadedPack loaded = LoadPack(root.string());
    Log findings;
    check::CheckStory(loaded, findings);
    std::vector<std::string> reported;
    for (const auto& e : findings.Entries())
        if (e.message.find("bytes") != std::string::npos) reported.push_back(e.Formatted());
    EXPECT_EQ(reported, (std::vector<std::string>{
                            "loc.tsv:3:3: text EVENT_2 (de_DE) is 65537 bytes long; no screen shows more than 65536 bytes of one text",
                            "loc.tsv:4:2: text EVENT_3 (en_US) is 262144 bytes long; no screen shows more than 65536 bytes of one text",
                            "statuses.tsv:2:3: the name of status 2 is 65537 bytes long; no screen shows more than 65536 bytes of one text",
                        }));
    std::filesystem::remove_all(root);
}

TEST(StoryCheck, WarningsFailOnlyWhenStrict) {
    int status = -1;
    std::string text = CheckOutput("minimal", {}, &status);
    EXPECT_EQ(status, 0) << text;
    EXPECT_NE(text.find(" 0 errors, "), std::string::npos) << text;
    CheckOutput("minimal", {.strict = true}, &status);
    EXPECT_EQ(status, 1);
}

TEST(StoryCheck, CoverageListsEveryOpcodeWithItsPlaces) {
    std::string text = CheckOutput("check_map", {.coverage = true});
    EXPECT_NE(text.find("40 STAT_MAP_RANDOM_EVENT_TYPE (effect): 2 uses: tables/results.tsv:1, tables/results.tsv:1\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find(" 3 STAT_ITEM_NEED (condition): not used\n"), std::string::npos) << text;
    EXPECT_NE(text.find("coverage: 5 of 66 opcodes used\n"), std::string::npos) << text;
}

// The checker must judge a packed argument by the numbers the game acts on. Each step is applied
// to an empty game, and then shown to the checker in a pack that has none of what it names: the
// checker must name as missing exactly what the game stored. Negative arguments are where a
// checker's own reading (a dropped sign, swapped parts) would part from the game's.
TEST(StoryCheck, NamesTheNumbersTheGameReadsFromAPackedArgument) {
    using GM = GameManager;
    struct Agreement {
        int opcode;
        int packed;
        std::function<std::vector<std::string>(const Game&)> named;  // what the checker must say
    };
    const std::vector<Agreement> cases = {
        {GM::STAT_EVENT_NUM_CHANGE_WHEN_CHARACTERISTIC_X, -70053,
         [](const Game& g) {
             const auto& [k, jumps] = *g.storage.Nodes.EventNumChangeWhenCharacteristicX.begin();
             return std::vector<std::string>{fmt::format("names characteristic {}, which", k),
                                             fmt::format("names event {}, which", jumps.begin()->second)};
         }},
        {GM::STAT_PATH_START_EVENT_CHANGE, -12005,
         [](const Game& g) {
             const auto& [path, event] = *g.storage.Nodes.PathStartEventChange.begin();
             return std::vector<std::string>{fmt::format("names path {}, which", path), fmt::format("names event {}, which", event)};
         }},
        {GM::STAT_DEATH_TEXT_NUMS, -30512,
         [](const Game& g) {
             return std::vector<std::string>{
                 fmt::format("names characteristic {}, which", g.storage.Nodes.NewDeathTextNums.begin()->first)};
         }},
        {GM::STAT_HERO_DESCRIPTION_ADD, -2003,
         [](const Game& g) {
             const auto& [hero, parts] = *g.storage.Nodes.HeroNewDescription.begin();
             return std::vector<std::string>{fmt::format("(description part {} of hero {}) is missing", parts.front(), hero)};
         }},
        {GM::STAT_ADD_RANDOM_EVENT, -305,
         [](const Game& g) {
             return std::vector<std::string>{fmt::format("asks for random events of type {}, but", g.gm.RandomEventsType)};
         }},
        {GM::STAT_ADD_BATTLE_EVENT, 1207,
         [](const Game& g) {
             return std::vector<std::string>{fmt::format("asks for battle events of type {}, but", g.gm.BattleEventType)};
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("{};{}", c.opcode, c.packed));
        Game game;
        GameController::SetStat(game, c.opcode, {c.packed});
        ASSERT_TRUE(game.log.Entries().empty()) << game.log.Entries().front().message;

        LoadedPack loaded = LoadPack(kPacks + "minimal");
        GameEvents holder;
        holder.EventNum = 1;
        holder.Stats = {NewStatScript(c.opcode, {c.packed})};
        loaded.game->gm.GameEventsText.insert(1, std::move(holder));
        Log findings;
        check::CheckStory(loaded, findings);
        std::string text;
        for (const auto& entry : findings.Entries()) text += entry.message + "\n";
        for (const auto& line : c.named(game)) EXPECT_NE(text.find(line), std::string::npos) << "missing: " << line << "\n" << text;
    }
}

}  // namespace
}  // namespace qm::app

namespace qm::app {
namespace {

TEST(CheckCommand, ReportsTextsThatDoNotFitTheirBox) {
    std::ostringstream out;
    Check(std::string(QM_FIXTURES_DIR) + "/packs/events_textfit", CheckOptions{}, out);
    EXPECT_NE(out.str().find("does not fit"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace qm::app
