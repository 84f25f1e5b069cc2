/*
 * Checks the table that maps a key to a row of texts, one per language. Lookups go in two steps,
 * the table's find for the row and the row's find for the text, and each gives null when there is
 * nothing, so a missing text differs from an empty one. The tests also cover what callers rely on
 * while the table changes: a repeated insert is refused, views of texts outlive growth, and copies
 * are independent. The last test fills a table through LangSystem::Load to check how keys are
 * upper-cased on the way in.
 */
#include "game/content/LocalizeTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LoaderTestHelpers.h"
#include "game/content/LangSystem.h"

namespace qm {
namespace {

// Copies a row's pairs in the order the row gives them, so one comparison also catches an extra,
// missing or reordered text.
std::vector<std::pair<std::string, std::string>> Texts(const LocalizeRow& row) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& [language, text] : row) out.emplace_back(language, std::string(text));
    return out;
}

TEST(LocalizeTable, LooksUpExactlyTheKeysItHolds) {
    LocalizeTable table{{"EVENT_1", {{"en_US", "one"}}}, {"EVENT_12", {{"en_US", "twelve"}}}};
    // Enough keys that the index has grown several times since the first two.
    for (int k = 0; k < 5000; ++k) table.insert("KEY_" + std::to_string(k), {{"en_US", std::to_string(k)}});
    struct Case {
        // A string_view and not a C string, because the last case holds a zero byte, where a C
        // string would end and equal "EVENT_1".
        std::string_view key;
        const char* text;  // null: not in the table
    };
    const Case cases[] = {
        {"EVENT_1", "one"},
        {"EVENT_12", "twelve"},
        {"KEY_4999", "4999"},
        {"KEY_0", "0"},
        {"EVENT_", nullptr},  // a start of a key
        {"EVENT_123", nullptr},
        {"event_1", nullptr},
        {"", nullptr},
        {"KEY_5000", nullptr},
        {std::string_view("EVENT_1\0", 8), nullptr},  // a key with a byte more
    };
    for (const Case& c : cases) {
        const LocalizeRow* row = table.find(c.key);
        EXPECT_EQ(table.contains(c.key), c.text != nullptr) << c.key;
        if (!c.text) {
            EXPECT_EQ(row, nullptr) << c.key;
            continue;
        }
        ASSERT_NE(row, nullptr) << c.key;
        EXPECT_EQ(*row->find("en_US"), c.text) << c.key;
    }
    // Two rows from the initializer list and 5000 from the loop.
    EXPECT_EQ(table.size(), 5002u);
    EXPECT_FALSE(table.insert("KEY_7", {{"en_US", "again"}})) << "the first row of a key stays";
    EXPECT_EQ(*table.find("KEY_7")->find("en_US"), "7");
}

TEST(LocalizeTable, AMissingTextIsAbsentAndAnEmptyOneIsPresent) {
    LocalizeTable table;
    table["GAME_NAME"] = {{"ru_RU", "Дорога"}, {"fr_FR", ""}};
    table.insert("LATER", {{"de_DE", "Später"}});  // a language the first row has no text in
    const LocalizeRow& name = *table.find("GAME_NAME");
    EXPECT_EQ(*name.find("ru_RU"), "Дорога");
    ASSERT_NE(name.find("fr_FR"), nullptr);
    EXPECT_TRUE(name.find("fr_FR")->empty());
    // The table knows de_DE from the LATER row, so the null here is about this row's own text;
    // en_US below is in no row at all.
    EXPECT_EQ(name.find("de_DE"), nullptr);
    EXPECT_EQ(name.find("en_US"), nullptr);
    // Counts the empty French text but not de_DE, which only the other row has.
    EXPECT_EQ(name.size(), 2u);
    EXPECT_EQ(Texts(name), (std::vector<std::pair<std::string, std::string>>{{"ru_RU", "Дорога"}, {"fr_FR", ""}}));
    // Languages are listed in the order the table first met them: two from GAME_NAME, then one
    // from LATER.
    EXPECT_EQ(table.Languages(), (std::vector<std::string>{"ru_RU", "fr_FR", "de_DE"}));
    // Assigning a row replaces all of its texts.
    table["GAME_NAME"] = {{"de_DE", "Weg"}};
    EXPECT_EQ(Texts(*table.find("GAME_NAME")), (std::vector<std::pair<std::string, std::string>>{{"de_DE", "Weg"}}));
}

TEST(LocalizeTable, TextsStayInPlaceWhileTheTableGrows) {
    LocalizeTable table;
    const std::string huge(3 << 20, 'x');  // bigger than any block the table starts with
    table.insert("FIRST", {{"en_US", "first"}});
    // This view is held across all the growth below, so the text's bytes may not be moved or freed
    // by later inserts.
    std::string_view first = *table.find("FIRST")->find("en_US");
    table.insert("HUGE", {{"en_US", huge}});
    for (int k = 0; k < 20000; ++k) table.insert("K" + std::to_string(k), {{"en_US", "a text of some length " + std::to_string(k)}});
    table.find("FIRST")->set("de_DE", "erste");  // a new column after all the rows
    EXPECT_EQ(first, "first") << "a view taken before is still the text";
    EXPECT_EQ(*table.find("HUGE")->find("en_US"), huge);
    EXPECT_EQ(*table.find("K19999")->find("en_US"), "a text of some length 19999");
    // A language added for one row must read as absent in the others, not as an empty text.
    EXPECT_EQ(table.find("K5")->find("de_DE"), nullptr);
}

TEST(LocalizeTable, ACopyIsItsOwnAndAMovedTableKeepsItsRows) {
    LocalizeTable table{{"A", {{"en_US", "a"}, {"ru_RU", "а"}}}, {"B", {{"en_US", "b"}}}};
    LocalizeTable copy = table;
    // Changing a text and adding a row in the copy must both leave the source as it was, which the
    // next checks show.
    copy.find("A")->set("en_US", "changed");
    copy.insert("C", {{"en_US", "c"}});
    EXPECT_EQ(*table.find("A")->find("en_US"), "a");
    EXPECT_FALSE(table.contains("C"));
    EXPECT_EQ(*copy.find("A")->find("ru_RU"), "а");
    EXPECT_EQ(*copy.find("A")->find("en_US"), "changed");

    LocalizeTable moved = std::move(table);
    ASSERT_TRUE(moved.contains("B"));
    EXPECT_EQ(*moved.find("B")->find("en_US"), "b");
    moved.find("B")->set("ru_RU", "б");
    EXPECT_EQ(*moved.find("B")->find("ru_RU"), "б");
    // After the move the source is not read again until this assignment gives it the copy's three
    // rows: A, B and C.
    table = copy;  // a moved-from table takes a new value
    EXPECT_EQ(table.size(), 3u);
    EXPECT_EQ(*table.find("C")->find("en_US"), "c");
}

TEST(LocalizeTable, TheLoaderUpperCasesKeysInEveryAlphabet) {
    // Keys already in ASCII capitals are taken as they are; any other is upper-cased.
    ContentTables t;
    Log log;
    LangSystem lang;
    // The keys cover ASCII capitals, ASCII small letters, Cyrillic and accented Latin; the last
    // one shows that digits and underscores pass unchanged.
    lang.LocalizationFiles.push_back(
        {"loc.tsv", "LocalizeString\tru_RU\r\nEVENT_1\tодин\r\nevent_2\tдва\r\nключ_3\tтри\r\nÉté_4\tчетыре\r\nKEY_1_TEXT\tпять\r\n"});
    lang.Load(t, log);
    EXPECT_EQ(log.ErrorCount(), 0);
    for (const char* key : {"EVENT_1", "EVENT_2", "КЛЮЧ_3", "ÉTÉ_4", "KEY_1_TEXT"}) EXPECT_TRUE(t.LocalizeText.contains(key)) << key;
    EXPECT_FALSE(t.LocalizeText.contains("event_2"));
    // Only the key is upper-cased; the text keeps its small letters.
    EXPECT_EQ(*t.LocalizeText.find("КЛЮЧ_3")->find("ru_RU"), "три");
}

}  // namespace
}  // namespace qm
