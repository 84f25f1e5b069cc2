/*
 * Runs the check and dump commands in-process and judges them by the status they return and the
 * text they write to a string stream. The fixture packs are read where they lie; a test that needs
 * a bad setting copies the minimal pack to a temporary folder, changes game.json in the copy and
 * removes it at the end. Check is expected to return 1 as soon as a pack has errors, while Dump
 * returns 0 for the same faulty pack and carries the errors in its JSON.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/Commands.h"

namespace qm::app {
namespace {

const std::string kFixtures = QM_FIXTURES_DIR;

TEST(CheckCommand, DemoPackIsClean) {
    std::ostringstream out;
    // The status is what tells 0 errors from 10, since the search below would also match inside
    // "10 errors, 0 warnings".
    EXPECT_EQ(Check(std::string(QM_SOURCE_DIR) + "/games/demo", {.strict = true}, out), 0) << out.str();
    EXPECT_NE(out.str().find("0 errors, 0 warnings"), std::string::npos) << out.str();
}

TEST(CheckCommand, PrintsEveryProblemWithItsPlaceAndFails) {
    std::ostringstream out;
    EXPECT_EQ(Check(kFixtures + "/packs/bad_rows", out), 1);
    std::string text = out.str();
    // Each text is searched for on its own, so the order of the report is not tested. A place has
    // two numbers where one value is wrong, one for a whole row, and none when the file cannot be
    // opened.
    for (const char* line : {
             "tables/events.tsv:2:2: error: Location must be a whole number, not 'x'",
             // The loader's Russian messages, with an English wording before them.
             "tables/events.tsv:5:1: error: duplicate event key '1' (Ключ события '1' уже существует)",
             "tables/answers.tsv:3:1: error: the answer's event '9' does not exist (Ключ события для ответа '9' отсутствует)",
             "tables/results.tsv:2:2: error: the result's answer '2' does not exist (Ключ ответа для результата '2' отсутствует)",
             "tables/loc.tsv:4:1: error: duplicate localization key 'event_1' (Ключ локализации 'event_1' уже существует)",
             "tables/events.tsv:3: warning: the row has 6 cells of 8",
             "tables/items.tsv:1: error: rows are separated by bare line feeds",
             "tables/missing.tsv: error: cannot open the file",
             "game.json: warning: LangSystem.Typo is not a loader field",
             "leads to event 77, which does not exist",
             "opcode 99",
         })
        EXPECT_NE(text.find(line), std::string::npos) << "missing: " << line << "\n" << text;
    // The totals cover the problems not listed above, so a change to the fixture or a new kind of
    // check alters them even while every line still matches.
    EXPECT_NE(text.find("18 errors, 45 warnings"), std::string::npos) << text;
}

TEST(DumpCommand, PrintsTablesLanguagesAndTheLog) {
    std::ostringstream out;
    EXPECT_EQ(Dump(kFixtures + "/packs/bad_rows", out), 0);
    // parse throws on anything but a single JSON document, so stray text around the dump fails the
    // test.
    auto j = nlohmann::ordered_json::parse(out.str());
    EXPECT_EQ(j["_langArray"], nlohmann::json::array({"ru_RU", "en_US"}));
    // Events are looked up by text key, results by array index. Reading a missing key through this
    // const reference is undefined in the library, whereas the non-const j would add a null.
    const auto& event = j["GameEventsText"]["1"];
    EXPECT_EQ(event["Location"], 1);
    const auto& result = event["GameEventsAnswersText"]["1"]["GameEventsAnswerResultsText"][0];
    // Dump shows the value as it stands, although check reports for this pack that event 77 does
    // not exist.
    EXPECT_EQ(result["NextEventNum"], 77);
    // The braces build {"Key": 99, "Value": [1]}: pairs that start with a string become an object,
    // and {1} an array of one.
    EXPECT_EQ(result["Stats"][0], nlohmann::json({{"Key", 99}, {"Value", {1}}}));
    EXPECT_EQ(j["ItemsText"], nlohmann::json::array({1, 2}));
    EXPECT_EQ(j["LocalizeText"]["EVENT_1"]["en_US"], "one");
    bool found = false;
    // The log holds the loader's bare message, without the English wording that check puts before
    // it.
    for (const auto& e : j["log"])
        found = found || (e["level"] == "error" && e["message"] == "Ключ события '1' уже существует");
    EXPECT_TRUE(found) << j["log"].dump();
    // The table keys come in the engine's field names.
    for (const char* table : {"LocalizeText", "GameEventsText", "CharacteristicsText", "CharactersText", "CardsText", "TitlesText",
                              "ItemsText", "SkillsText", "PathsText", "StatusesText", "GameFinalInfoText", "ChapterEndsText",
                              "GameFinalsText", "InfoTextsText"})
        EXPECT_TRUE(j.contains(table)) << table;
}

TEST(CheckCommand, PackWithOnlyLangSystemLoads) {
    std::ostringstream out;
    // The tests below break copies of this pack and expect status 1, which proves something only
    // while the untouched pack gives 0.
    EXPECT_EQ(Check(kFixtures + "/packs/minimal", out), 0) << out.str();
}

}  // namespace
}  // namespace qm::app

namespace qm::app {
namespace {

TEST(CheckCommand, SettingsNumberTooLargeIsReportedNotFatal) {
    std::ostringstream out;
    // The JSON library throws out_of_range, not parse_error, for a number too large for a double,
    // so catching parse errors alone would not be enough.
    EXPECT_EQ(Check(kFixtures + "/packs/huge_number", out), 1);
    EXPECT_NE(out.str().find("game.json: error: invalid JSON"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace qm::app

namespace qm::app {
namespace {

// Location effects are read when the game builds its screens; check builds them too, so their
// mistakes are found before anyone plays.
TEST(CheckCommand, ReportsBadLocationEffects) {
    namespace fs = std::filesystem;
    fs::path root = fs::path(::testing::TempDir()) / "check_weather";
    // A run that stopped midway may have left the folder behind, and fs::copy without an overwrite
    // option throws on files that exist.
    fs::remove_all(root);
    fs::copy(kFixtures + "/packs/minimal", root, fs::copy_options::recursive);
    nlohmann::json settings;
    // The temporary stream closes at the end of the statement, before the same file is opened for
    // writing.
    std::ifstream(root / "game.json") >> settings;
    // Two bad effects in one list: both must be reported, so check may not stop at the first.
    settings["GameCanvas"]["WeatherEffects"] = nlohmann::json::parse(
        R"([{"Kind": "Snowstorm", "Sprite": "Fx"}, {"Kind": "Layer", "Sprite": "No_such_picture"}])");
    std::ofstream(root / "game.json") << settings.dump(2);
    std::ostringstream out;
    EXPECT_EQ(Check(root.string(), out), 1);
    std::string text = out.str();
    EXPECT_NE(text.find("game.json: error: GameCanvas.WeatherEffects[0]"), std::string::npos) << text;
    EXPECT_NE(text.find("game.json: error: GameCanvas.WeatherEffects[1].Sprite names \"No_such_picture\""), std::string::npos) << text;
    fs::remove_all(root);
}

}  // namespace
}  // namespace qm::app

namespace qm::app {
namespace {

// The book's page sizes are read when the game builds the book; check names a bad one.
TEST(CheckCommand, ReportsABookPageOfNoCells) {
    namespace fs = std::filesystem;
    fs::path root = fs::path(::testing::TempDir()) / "check_book";
    fs::remove_all(root);
    fs::copy(kFixtures + "/packs/minimal", root, fs::copy_options::recursive);
    nlohmann::json settings;
    std::ifstream(root / "game.json") >> settings;
    // Replaces the whole BookPanel object; 0 is just below the smallest size allowed.
    settings["BookPanel"] = {{"MaxCountOnPage", 0}};
    std::ofstream(root / "game.json") << settings.dump(2);
    std::ostringstream out;
    EXPECT_EQ(Check(root.string(), out), 1);
    // Falling back to 1 does not soften the problem: it still counts as an error and makes the
    // status 1.
    EXPECT_NE(out.str().find("game.json: error: BookPanel.MaxCountOnPage must be at least 1, not 0; 1 is used"), std::string::npos)
        << out.str();
    fs::remove_all(root);
}

}  // namespace
}  // namespace qm::app
