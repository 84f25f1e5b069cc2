/*
 * Feeds tab-separated tables to LangSystem and checks the ContentTables and the Log that its Load
 * fills. The story tests go through the Load helper, which supplies a localization file first,
 * because without one the loader stops before reading the other tables; the localization tests
 * fill a Loaded or its parts by hand. Bad input is expected to be logged with its place while the
 * rest still loads, so tests look both at what was reported and at what survived. When a key is
 * repeated, the first definition stays. The last test takes its tables from files on disk, where
 * ReadAssets has to run before Load.
 */
#include <gtest/gtest.h>

#include "LoaderTestHelpers.h"
#include "game/content/LangSystem.h"
#include "game/content/StatGrammar.h"

namespace qm {
namespace {

using testing::Localization;
using testing::Messages;
using testing::Table;

// Keeps the loader, its tables and its log alive together, so pointers a test takes into the
// tables stay valid for as long as it holds this object.
struct Loaded {
    ContentTables t;
    Log log;
    LangSystem lang;
};

// A minimal loader input: one localization file, then whatever the test sets.
std::unique_ptr<Loaded> Load(const std::function<void(LangSystem&)>& setup) {
    auto out = std::make_unique<Loaded>();
    out->lang.LocalizationFiles.push_back(Localization({"KEY\tтекст\ttext"}));
    setup(out->lang);
    out->lang.Load(out->t, out->log);
    return out;
}

TEST(Loader, RowsIgnoreBlankLinesLeadingSpacesAndBom) {
    auto r = Load([](LangSystem& l) {
        // The literal is split after the byte order mark because a hex escape takes in every hex
        // digit that follows: unsplit, "\xBF1" would be read as one escape. The mark must not end
        // up in the first cell, or the event number 1 would not parse.
        l.EventsFiles.push_back({"events.tsv", "\xEF\xBB\xBF" "1\t2\t\t0\t0\t0\t\t\r\n\r\n\r\n   2\t3\t\t0\t0\t0\t\t\r\n\r\n3\t4\t\t0\t0\t0\t\t"});
    });
    EXPECT_EQ(r->log.ErrorCount(), 0) << r->log.Entries()[0].Formatted();
    ASSERT_EQ(r->t.GameEventsText.size(), 3u);
    EXPECT_EQ(r->t.GameEventsText.find(2)->Location, 3);
    EXPECT_EQ(r->t.GameEventsText.find(3)->Location, 4);  // last row without a line end
}

TEST(Loader, RowWithExtraLeadingLineBreakLoads) {
    // The run of stray CRs and LFs before event 4 holds no cells, so it counts as blank lines: it
    // neither spoils the number 4 nor logs an odd line end.
    auto r = Load([](LangSystem& l) { l.EventsFiles.push_back({"events.tsv", "1\t2\t\t0\t0\t0\t\t\r\n\r\r\n\n\n4\t5\t\t0\t0\t0\t\t\r\n"}); });
    EXPECT_EQ(r->log.ErrorCount(), 0);
    EXPECT_TRUE(r->t.GameEventsText.contains(4));
}

TEST(Loader, EventFields) {
    // In the conditions cell `$` separates the outer list and `#` the inner one, so
    // "3;15#3;16$42;2*5" is two groups, the first with two entries and the second with one. Within
    // an entry `;` ends the number and `*` separates its arguments, which makes "42;2*5" number 42
    // with {2, 5}. The effects cell "1;2*-3$2;15$14" splits at `$` into three.
    auto r = Load([](LangSystem& l) { l.EventsFiles.push_back(Table("events.tsv", {"7\t3\t0$-2$5$$4\t2\t9\t1\t3;15#3;16$42;2*5\t1;2*-3$2;15$14"})); });
    const GameEvents& e = *r->t.GameEventsText.find(7);
    EXPECT_EQ(e.Location, 3);
    EXPECT_EQ(e.LocationEffects, (std::vector<int>{5, 4}));  // 0 and negatives dropped
    EXPECT_EQ(e.LocationAnimations, 2);
    EXPECT_EQ(e.Hero, 9);
    EXPECT_EQ(e.EventType, 1);
    ASSERT_EQ(e.Conditions.size(), 2u);
    EXPECT_EQ(e.Conditions[1][0], (NewStatScript{42, {2, 5}}));
    ASSERT_EQ(e.Stats.size(), 3u);
    // A step written without arguments gets a single 0, not an empty list.
    EXPECT_EQ(e.Stats[2], (NewStatScript{14, {0}}));
    EXPECT_EQ(e.Source.row, 1);
}

TEST(Loader, LocalizationHeaderKeysAndLineBreaks) {
    Loaded r;
    // Keys are stored in upper case, so "event_1" and the later "EVENT_1" are the same key and the
    // second is a duplicate. The empty en_US cell still holds its column, which is how "Eins"
    // lands under de_DE. The rows with fewer cells than the header are accepted without a message.
    r.lang.LocalizationFiles.push_back(
        {"loc.tsv", "LocalizeString\tru_RU\ten_US\tde_DE\r\nevent_1\tодин$два\t\tEins\r\n$lead\tx\r\nEVENT_1\tповтор\r\n"});
    r.lang.Load(r.t, r.log);
    EXPECT_EQ(r.lang._langArray, (std::vector<std::string>{"ru_RU", "en_US", "de_DE"}));
    const auto* texts = r.t.LocalizeText.find("EVENT_1");
    ASSERT_TRUE(texts);
    EXPECT_EQ(*texts->find("ru_RU"), "один\r\nдва");
    EXPECT_FALSE(texts->contains("en_US"));  // empty cell: no text in that language
    EXPECT_EQ(*texts->find("de_DE"), "Eins");
    EXPECT_TRUE(r.t.LocalizeText.contains("LEAD"));  // the leading "$" became a line break and was trimmed
    EXPECT_EQ(Messages(r.log), (std::vector<std::string>{"Ключ локализации 'EVENT_1' уже существует"}));
}

TEST(Loader, MissingLocalizationFilesStopsTheLoad) {
    Loaded r;
    r.lang.EventsFiles.push_back(Table("events.tsv", {"1\t2\t\t0\t0\t0\t\t"}));
    r.lang.Load(r.t, r.log);
    EXPECT_EQ(Messages(r.log), (std::vector<std::string>{"Файлы локализаций отсутствует"}));
    // The event row is valid, so the empty table shows that the load ended before the events were
    // read.
    EXPECT_TRUE(r.t.GameEventsText.empty());
}

TEST(Loader, ListsOfFilesActAsOneTable) {
    auto r = Load([](LangSystem& l) {
        l.EventsFiles.push_back(Table("e1.tsv", {"7\t1\t\t0\t0\t0\t\t"}));
        l.EventsFiles.push_back(Table("e2.tsv", {"8\t1\t\t0\t0\t0\t\t", "7\t99\t\t0\t0\t0\t\t"}));
        l.EventsAnswerFiles.push_back(Table("a1.tsv", {"7\t1\tCard_1\t0\t\t"}));
        l.EventsAnswerFiles.push_back(Table("a2.tsv", {"7\t2\tCard_2\t1\t\t"}));
        // The results file refers to an answer of the second answers file.
        l.EventsAnswerResultsFiles.push_back(Table("r1.tsv", {"7\t2\t5\t8\t\t", "7\t2\t6\t0\t\t"}));
    });
    // The check for repeated keys spans the files of a list, but rows are counted within each
    // file: the second event 7 is row 2 of e2.tsv although it is the third event row overall.
    EXPECT_EQ(Messages(r->log), (std::vector<std::string>{"Ключ события '7' уже существует"}));
    EXPECT_EQ(r->log.Entries()[0].file, "e2.tsv");
    EXPECT_EQ(r->log.Entries()[0].row, 2);
    const GameEvents& e = *r->t.GameEventsText.find(7);
    EXPECT_EQ(e.Location, 1);  // the first definition stays
    ASSERT_EQ(e.GameEventsAnswersText.size(), 2u);
    const GameEventsAnswers& a2 = *e.GameEventsAnswersText.find(2);
    EXPECT_TRUE(a2.Mirror);
    EXPECT_EQ(a2.AnswerImage, "Card_2");
    // Both results hang on answer 2, found by the event and answer numbers in their first two
    // cells, and they keep the order of the file.
    ASSERT_EQ(a2.GameEventsAnswerResultsText.size(), 2u);
    EXPECT_EQ(a2.GameEventsAnswerResultsText[0].ResultNum, 5);
    EXPECT_EQ(a2.GameEventsAnswerResultsText[1].ResultNum, 6);
}

TEST(Loader, OrphanAnswersAndResultsAreReported) {
    auto r = Load([](LangSystem& l) {
        l.EventsFiles.push_back(Table("e.tsv", {"1\t1\t\t0\t0\t0\t\t"}));
        // Each file mixes orphans with one good row, placed last, so a bad reference must not end
        // the reading of its file. Result row "3, 1" fails on the event and "1, 4" on the answer,
        // and the messages tell the two apart.
        l.EventsAnswerFiles.push_back(Table("a.tsv", {"2\t1\tCard_1\t0\t\t", "1\t1\tCard_1\t0\t\t"}));
        l.EventsAnswerResultsFiles.push_back(Table("r.tsv", {"3\t1\t1\t0\t\t", "1\t4\t1\t0\t\t", "1\t1\t1\t0\t\t"}));
    });
    // Answers are read before results, so their message comes first.
    EXPECT_EQ(Messages(r->log), (std::vector<std::string>{"Ключ события для ответа '2' отсутствует", "Ключ события для результата '3' отсутствует",
                                                          "Ключ ответа для результата '4' отсутствует"}));
    EXPECT_EQ(r->t.GameEventsText.find(1)->GameEventsAnswersText.find(1)->GameEventsAnswerResultsText.size(), 1u);
}

TEST(Loader, SingleFileTablesAndTheirDuplicateMessages) {
    // Every table here repeats a key with the first row's values changed, where it has any, so the
    // values checked below also show which row was kept.
    auto r = Load([](LangSystem& l) {
        l.CharacteristicsFile = Table("c.tsv", {"1\t1\t5\t4", "1\t0\t0\t0", "2\t0\t3\t0"});
        l.CharactersFile = Table("h.tsv", {"1\t1", "1\t0"});
        // Both decimal marks are accepted: "0,5" is read as 0.5, and "1.25" logs nothing.
        l.CardsFile = Table("cards.tsv", {"Card_1\t1\t0,5", "Card_1\t0\t0", "card_1\t2\t1.25"});
        l.TitlesFile = Table("t.tsv", {"3\t2", "3\t1"});
        l.ItemsFile = Table("i.tsv", {"5", "6", "5"});
        l.SkillsFile = Table("s.tsv", {"4\t3", "4\t1"});
        l.PathsFile = Table("p.tsv", {"1\t10\t3;1\t2;5", "1\t11\t\t"});
        l.StatusesFile = Table("st.tsv", {"2\t3\tWounded", "2\t1\tx"});
        l.GameFinalInfoFile = Table("gfi.tsv", {"1\t7\t45;1", "1\t8\t"});
        l.ChapterEndsFile = Table("ce.tsv", {"1\t0", "1\t5"});
        l.GameFinalsFile = Table("gf.tsv", {"2", "2"});
        l.InfoTextsFile = Table("it.tsv", {"1\t9", "1\t1"});
    });
    // Setting the fields logs nothing by itself, so this sequence is the order in which Load reads
    // the tables. The comparison is exact, so one extra message from any table fails it.
    EXPECT_EQ(Messages(r->log), (std::vector<std::string>{
                                    "Ключ характеристики '1' уже существует",
                                    "Ключ персонажа '1' уже существует",
                                    "Ключ карточки 'Card_1' уже существует",
                                    "Ключ титула '3' уже существует",
                                    "Ключ предмета '5' уже существует",
                                    "Ключ навыка '4' уже существует",
                                    "Ключ пути '1' уже существует",
                                    "Ключ статуса '2' уже существует",
                                    "Ключ инфо финала '1' уже существует",
                                    "Ключ концовки главы '1' уже существует",
                                    "Ключ финала игры '2' уже существует",
                                    "Ключ инфо текста '1' уже существует",
                                }));
    const auto& t = r->t;
    EXPECT_EQ(t.CharacteristicsText.find(1)->StartValue, 5);
    EXPECT_EQ(t.CharacteristicsText.find(1)->DeathFon, 4);
    EXPECT_FLOAT_EQ(t.CardsText.find("Card_1")->AnimSpeed, 0.5f);
    EXPECT_EQ(t.CardsText.find("card_1")->AnimType, 2);  // picture names are case-sensitive
    // These tables have no values besides the key, so they are plain lists in file order with the
    // repeat left out.
    EXPECT_EQ(t.ItemsText, (std::vector<int>{5, 6}));
    EXPECT_EQ(t.PathsText.find(1)->EventNum, 10);
    EXPECT_EQ(t.PathsText.find(1)->Stats.size(), 1u);
    EXPECT_EQ(t.StatusesText.find(2)->Name, "Wounded");
    EXPECT_EQ(t.GameFinalInfoText.find(1)->ImageNum, 7);
    EXPECT_EQ(t.GameFinalsText, (std::vector<int>{2}));
    EXPECT_EQ(*t.InfoTextsText.find(1), 9);
}

// Bad rows: each is reported with file, row and column, and only the row (or step) is lost.
TEST(Loader, BadRowsAreReportedAndSkipped) {
    struct Case {
        const char* name;
        std::string eventsText;
        // Rows count from 1 and include blank or rejected ones: the line of spaces is row 2 and
        // event 3 after it is row 3.
        int row;
        // Columns count from 1; 0 means the message is about the row as a whole. The bad step is
        // in column 8, the effects cell, and costs only that step, so event 1 still loads.
        int col;
        const char* messagePart;
        LogLevel level;
        std::vector<int> loaded;  // events that still load
    } cases[] = {
        {"number cell", "1\t2\t\t0\t0\t0\t\t\r\n2\tx\t\t0\t0\t0\t\t\r\n3\t1\t\t0\t0\t0\t\t\r\n", 2, 2, "Location must be a whole number, not 'x'",
         LogLevel::Error, {1, 3}},
        {"too few cells", "1\t2\t0\r\n3\t1\t\t0\t0\t0\t\t\r\n", 1, 0, "at least 6 are needed", LogLevel::Error, {3}},
        {"dropped trailing tabs", "1\t2\t\t0\t0\t0\r\n", 1, 0, "read as empty", LogLevel::Warning, {1}},
        {"only spaces", "1\t2\t\t0\t0\t0\t\t\r\n    \r\n3\t1\t\t0\t0\t0\t\t\r\n", 2, 0, "only spaces", LogLevel::Error, {1, 3}},
        {"bad step", "1\t2\t\t0\t0\t0\t\t1;2*q$14\r\n", 1, 8, "argument 'q' is not a number", LogLevel::Error, {1}},
        {"invalid UTF-8", "1\t2\t\t0\t0\t0\t\t\r\n2\t1\t\t0\t0\t0\t\xff\t\r\n3\t1\t\t0\t0\t0\t\t\r\n", 2, 7, "invalid UTF-8", LogLevel::Error,
         {1, 3}},
        {"bare line feeds", "1\t2\t\t0\t0\t0\t\t\n2\t1\t\t0\t0\t0\t\t\n3\t1\t\t0\t0\t0\t\t\n", 1, 0, "bare line feeds", LogLevel::Error, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = Load([&](LangSystem& l) { l.EventsFiles.push_back({"events.tsv", c.eventsText}); });
        const LogEntry* found = nullptr;
        // A case may log other entries too, so the one wanted is found by part of its text; if
        // several match, the last is used.
        for (const auto& e : r->log.Entries())
            if (e.message.find(c.messagePart) != std::string::npos) found = &e;
        // A failed ASSERT leaves the whole test, so the cases after it do not run.
        ASSERT_TRUE(found) << (r->log.Entries().empty() ? "no entries" : r->log.Entries()[0].message);
        EXPECT_EQ(found->level, c.level);
        EXPECT_EQ(found->file, "events.tsv");
        EXPECT_EQ(found->row, c.row);
        EXPECT_EQ(found->col, c.col);
        std::vector<int> loaded;
        for (const auto& [num, e] : r->t.GameEventsText) loaded.push_back(num);
        EXPECT_EQ(loaded, c.loaded);
    }
}

// Line ends other than CR LF are reported once per file, at the first row that has one, and the
// rows are still read as an editor shows them; no stray CR is left at the end of a cell.
TEST(Loader, OddLineEndsAreReportedOnceAsWhatTheyAreAndTheRowsStillRead) {
    // Every row ends in a filled effects cell, the place where a CR left over from the line end
    // would show up. Event n carries the effect "1;n", so each row can be told from its text.
    const std::string row1 = "1\t2\t\t0\t0\t0\t\t1;1", row2 = "2\t1\t\t0\t0\t0\t\t1;2", row3 = "3\t1\t\t0\t0\t0\t\t1;3";
    struct Case {
        const char* name;
        std::string text;
        const char* message;  // "" for none
        int row;
    };
    // The counts are of line ends, not rows: three rows without a final line end have 2 bare CRs.
    // In the mixed case the blank line is counted, so the third event is at row 4. CRs that only
    // make up a blank line are not reported.
    const Case cases[] = {
        {"CR LF", row1 + "\r\n" + row2 + "\r\n" + row3 + "\r\n", "", 0},
        {"bare CR", row1 + "\r" + row2 + "\r" + row3 + "\r", "bare carriage returns (CR) instead of CR LF (3 of them, first at row 1)", 1},
        {"bare CR, no final line end", row1 + "\r" + row2 + "\r" + row3,
         "bare carriage returns (CR) instead of CR LF (2 of them, first at row 1)", 1},
        {"CR CR LF", row1 + "\r\r\n" + row2 + "\r\r\n" + row3 + "\r\r\n", "CR CR LF, a doubled carriage return (3 of them, first at row 1)",
         1},
        {"one CR CR LF among CR LF", row1 + "\r\n" + row2 + "\r\n\r\n" + row3 + "\r\r\n",
         "CR CR LF, a doubled carriage return (1 of them, first at row 4)", 4},
        {"a blank line of CRs", row1 + "\r\n\r\r\r\n" + row2 + "\r\n" + row3 + "\r\n", "", 0},
        {"bare LF", row1 + "\n" + row2 + "\n" + row3 + "\n", "bare line feeds (LF) instead of CR LF (3 of them, first at row 1)", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = Load([&](LangSystem& l) { l.EventsFiles.push_back({"events.tsv", c.text}); });
        std::vector<std::string> errors = Messages(r->log);
        // An empty message means the case must log no error at all; otherwise exactly one is
        // allowed, however many line ends are odd.
        if (*c.message) {
            ASSERT_EQ(errors.size(), 1u) << errors[0];
            EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
            EXPECT_EQ(r->log.Entries()[0].file, "events.tsv");
            EXPECT_EQ(r->log.Entries()[0].row, c.row);
        } else {
            EXPECT_TRUE(errors.empty()) << errors[0];
        }
        ASSERT_EQ(r->t.GameEventsText.size(), 3u);
        int n = 0;
        for (const auto& [num, e] : r->t.GameEventsText) {
            // Walking the table must give the numbers 1, 2, 3 in turn, so a lost or misread row
            // fails here.
            EXPECT_EQ(num, ++n);
            // Writing the effects back as text compares the number and its argument together: for
            // event 2 the result must be "1;2".
            EXPECT_EQ(FormatEffects(e.Stats), "1;" + std::to_string(n)) << "no CR left in the last cell";
        }
    }
}

// A localization table saved with CR line ends reads as its languages and keys, not as one header
// row of every cell in the file.
TEST(Loader, ALocalizationTableWithBareCrLineEndsKeepsItsLanguages) {
    ContentTables t;
    Log log;
    LangSystem lang;
    lang.LocalizationFiles.push_back({"loc.tsv", "LocalizeString\tru_RU\ten_US\rKEY\tтекст\ttext\rOTHER\tещё\tmore\r"});
    lang.Load(t, log);
    EXPECT_EQ(lang._langArray, (std::vector<std::string>{"ru_RU", "en_US"}));
    // The header names the languages and is not stored as a text, so three lines give two keys.
    EXPECT_EQ(t.LocalizeText.size(), 2u);
    EXPECT_EQ(*t.LocalizeText.find("OTHER")->find("en_US"), "more");
    ASSERT_EQ(log.ErrorCount(), 1);
    EXPECT_NE(log.Entries()[0].message.find("bare carriage returns"), std::string::npos);
}

TEST(Loader, RepeatedAnswerNumberKeepsTheFirst) {
    auto r = Load([](LangSystem& l) {
        l.EventsFiles.push_back(Table("e.tsv", {"1\t1\t\t0\t0\t0\t\t"}));
        l.EventsAnswerFiles.push_back(Table("a.tsv", {"1\t1\tCard_1\t0\t\t", "1\t1\tCard_9\t0\t\t"}));
    });
    ASSERT_EQ(r->log.ErrorCount(), 1);
    // The error points at the repeat, not at the row whose answer is kept.
    EXPECT_EQ(r->log.Entries()[0].row, 2);
    EXPECT_EQ(r->t.GameEventsText.find(1)->GameEventsAnswersText.find(1)->AnswerImage, "Card_1");
}

TEST(Loader, AnswersMayDropTrailingCells) {
    auto r = Load([](LangSystem& l) {
        l.EventsFiles.push_back(Table("e.tsv", {"1\t1\t\t0\t0\t0\t\t"}));
        // The row stops after the picture name. The missing cells are read as empty, which makes
        // Mirror false, and this costs one warning but no error.
        l.EventsAnswerFiles.push_back(Table("a.tsv", {"1\t1\tCard_1"}));
    });
    EXPECT_EQ(r->log.ErrorCount(), 0);
    EXPECT_EQ(r->log.WarningCount(), 1);
    EXPECT_FALSE(r->t.GameEventsText.find(1)->GameEventsAnswersText.find(1)->Mirror);
}

TEST(Loader, LocalizationRowBeforeHeaderIsReported) {
    Loaded r;
    // Languages are known only once the LocalizeString row has been read, so EARLY has no columns
    // to go into. The error does not end the file: LATE, after the header, still loads.
    r.lang.LocalizationFiles.push_back({"loc.tsv", "EARLY\tрано\r\nLocalizeString\tru_RU\r\nLATE\tпоздно\r\n"});
    r.lang.Load(r.t, r.log);
    ASSERT_EQ(r.log.ErrorCount(), 1);
    EXPECT_EQ(r.log.Entries()[0].row, 1);
    EXPECT_FALSE(r.t.LocalizeText.contains("EARLY"));
    EXPECT_TRUE(r.t.LocalizeText.contains("LATE"));
}

TEST(Loader, SecondLocalizationFileWithOtherColumnOrderKeepsLanguagesApart) {
    Loaded r;
    r.lang.LocalizationFiles.push_back({"a.tsv", "LocalizeString\tru_RU\ten_US\r\nA\tа\ta\r\n"});
    // Each file's cells are matched to languages by its own header, so the third cell of this one
    // is ru_RU although the first file has en_US there.
    r.lang.LocalizationFiles.push_back({"b.tsv", "LocalizeString\ten_US\tru_RU\r\nB\tb\tб\r\n"});
    r.lang.Load(r.t, r.log);
    EXPECT_EQ(r.lang._langArray, (std::vector<std::string>{"ru_RU", "en_US"}));  // not listed twice
    EXPECT_EQ(*r.t.LocalizeText.find("B")->find("ru_RU"), "б");
    EXPECT_EQ(r.log.ErrorCount(), 0);
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// A big localization table is read on a second thread; the log must still read in load order.
TEST(Loader, BigLocalizationLoadsAlongsideTheStoryWithTheLogInLoadOrder) {
    std::string loc = "LocalizeString\tru_RU\ten_US\r\n";
    // The loop runs on size, not on a row count, so the table stays above the loader's limit for
    // parallel reading even if that constant changes.
    for (int i = 0; loc.size() < LangSystem::kParallelLoadBytes + 1000; ++i)
        loc += "KEY_" + std::to_string(i) + "\tтекст номер " + std::to_string(i) + "\ttext number " + std::to_string(i) + "\r\n";
    loc += "KEY_7\tповтор\tagain\r\n";
    std::string events;
    for (int e = 1; e <= 2000; ++e) events += std::to_string(e) + "\t1\t\t0\t0\t0\t\t\r\n";
    // One repeat is planted in each of the three tables: KEY_7, event 5 and item 1.
    events += "5\t1\t\t0\t0\t0\t\t\r\n";
    Loaded r;
    r.lang.LocalizationFiles.push_back({"loc.tsv", loc});
    r.lang.EventsFiles.push_back({"events.tsv", events});
    r.lang.ItemsFile = Table("items.tsv", {"1", "1"});
    r.lang.Load(r.t, r.log);
    // Localization, events, items is the required order whichever thread finishes first, so the
    // messages of the two threads have to be put together in load order, not as they arrive.
    EXPECT_EQ(Messages(r.log), (std::vector<std::string>{"Ключ локализации 'KEY_7' уже существует", "Ключ события '5' уже существует",
                                                          "Ключ предмета '1' уже существует"}));
    EXPECT_EQ(r.t.GameEventsText.size(), 2000u);
    EXPECT_EQ(*r.t.LocalizeText.find("KEY_12")->find("en_US"), "text number 12");
    // The file name must stay with its message when the two logs are joined.
    EXPECT_EQ(r.log.Entries()[1].file, "events.tsv");
}

}  // namespace
}  // namespace qm

#include <filesystem>
#include <fstream>

namespace qm {
namespace {

// Big table files are mapped and read in place; rows, numbers and messages are the same as for
// a file read whole.
TEST(Loader, BigFilesFromAPackAreMappedAndReadTheSame) {
    namespace fs = std::filesystem;
    // The seed and a stack address in the name make it unlikely that two runs share a directory.
    // Taking the address of `dir` inside its own initializer is allowed, since its value is not
    // read.
    fs::path dir = fs::temp_directory_path() / ("qm-loader-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                                std::to_string(reinterpret_cast<std::uintptr_t>(&dir)));
    fs::create_directories(dir);
    {
        // The stream lives in this inner block so that it is flushed and closed before the size is
        // checked and the pack is opened. The two smaller files are written through temporaries,
        // which close at the end of their statements.
        std::ofstream loc(dir / "loc.tsv", std::ios::binary);
        loc << "\xEF\xBB\xBFLocalizeString\tru_RU\ten_US\r\n";
        int rows = 0;
        for (; rows < 40000; ++rows) loc << "KEY_" << rows << "\tтекст\tsome text that makes the file big enough\r\n";
        loc << "KEY_5\tповтор\tagain\r\n";
        std::ofstream(dir / "events.tsv", std::ios::binary) << "1\t2\t\t0\t0\t0\t\t\r\n";
        std::ofstream(dir / "game.json") << R"({"LangSystem": {"LocalizationFiles": ["loc.tsv"], "EventsFiles": ["events.tsv"]}})";
    }
    // 40000 rows of about 60 bytes come to more than 2 MB, well over the 1 MiB required here; with
    // a smaller file the test would not show what it is meant to.
    ASSERT_GT(fs::file_size(dir / "loc.tsv"), 1u << 20);
    Log log;
    LangSystem lang;
    ContentTables t;
    // Fills the loader's file lists from the names in game.json; Load then works on what this call
    // has set up.
    lang.ReadAssets(GamePack::Open(dir, log), log);
    lang.Load(t, log);
    EXPECT_EQ(t.LocalizeText.size(), 40000u);
    EXPECT_EQ(*t.LocalizeText.find("KEY_39999")->find("ru_RU"), "текст");
    ASSERT_EQ(log.ErrorCount(), 1);
    EXPECT_EQ(log.Entries()[0].message, "Ключ локализации 'KEY_5' уже существует");
    // The header is row 1 and KEY_0 to KEY_39999 take rows 2 to 40001, so the repeat is row 40002.
    // Row counting has to stay exact through the whole file.
    EXPECT_EQ(log.Entries()[0].row, 40002);
    EXPECT_TRUE(t.GameEventsText.contains(1));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace qm
