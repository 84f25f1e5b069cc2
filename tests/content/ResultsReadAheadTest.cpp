// With a big localization table the pack is big enough for the loader to read its tables on
// several threads and link the results rows to the answers afterwards. What it loads and logs must
// be exactly what the one-thread load of a small pack gives, row for row and message for message.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "game/content/LangSystem.h"
#include "game/content/StatGrammar.h"
#include "LoaderTestHelpers.h"

namespace qm {
namespace {

using testing::Asset;

// A story with every kind of results problem, spread over two files and over more rows than the
// reader hands over at a time.
void AddStory(LangSystem& l) {
    std::string events, answers, results, results2 = "\xEF\xBB\xBF";
    for (int e = 1; e <= 300; ++e) events += fmt::format("{}\t1\t\t0\t0\t0\t\t\r\n", e);
    for (int e = 1; e <= 300; ++e)
        for (int a = 1; a <= 2; ++a) answers += fmt::format("{}\t{}\tCard\t0\t\t\r\n", e, a);
    for (int i = 0; i < 12000; ++i) {
        int e = i % 320 + 1;  // events past 300 do not exist
        int a = i % 3 + 1;    // nor does answer 3
        std::string row = fmt::format("{}\t{}\t{}\t{}\t3;1#4;x$5\t1;1*-1$q;2$7;+3* 4", e, a, i, e % 300 + 1);
        switch (i % 50) {
            case 7: row = fmt::format("{}\t{}\t{}", e, a, i); break;                // too few cells
            case 11: row = fmt::format("{}\t{}\t{}\t1", e, a, i); break;            // trailing cells left out
            case 13: row = fmt::format("x{}\t{}\t{}\t1\t\t", e, a, i); break;       // bad event number
            case 17: row = fmt::format("{}\ty\t{}\t1\t1;1\t", e, i); break;         // bad answer number
            case 19: row = fmt::format("{}\t{}\tz\t1\t2;x\t", e, a); break;         // bad result number
            case 23: row = "   "; break;                                            // only spaces
            case 29: row = fmt::format("{}\t{}\t{}\t1\t\t\xFF", e, a, i); break;    // not UTF-8
            case 31: row = fmt::format(" {}\t{}\t+{}\t1\t\t9;", e, a, i); break;    // spaces and signs
        }
        bool second = i >= 7000;
        (second ? results2 : results) += row + (second && i % 97 == 0 ? "\n" : "\r\n");
    }
    l.EventsFiles.push_back(Asset("events.tsv", events));
    l.EventsAnswerFiles.push_back(Asset("answers.tsv", answers));
    l.EventsAnswerResultsFiles.push_back(Asset("results.tsv", results));
    l.EventsAnswerResultsFiles.push_back(Asset("results2.tsv", results2));
}

// The story's messages and every result, in order, as text.
std::string Story(const ContentTables& t, const Log& log) {
    std::string out;
    for (const auto& e : log.Entries())
        if (e.file != "loc.tsv") out += fmt::format("{} {}\n", LogLevelName(e.level), e.Formatted());
    for (const auto& [num, event] : t.GameEventsText)
        for (const auto& [answerNum, answer] : event.GameEventsAnswersText)
            for (const auto& r : answer.GameEventsAnswerResultsText)
                out += fmt::format("{} {}: {} -> {} [{}] [{}] {}:{}\n", num, answerNum, r.ResultNum, r.NextEventNum,
                                   FormatConditions(r.Conditions), FormatEffects(r.Stats), r.Source.file, r.Source.row);
    return out;
}

TEST(ResultsReadAhead, LoadsAndLogsExactlyAsAOneThreadLoad) {
    ContentTables oneTables, aheadTables;
    Log oneLog, aheadLog;
    LangSystem one, ahead;
    one.LocalizationFiles.push_back(testing::Localization({"KEY\tтекст\ttext"}));
    std::string big = "LocalizeString\tru_RU\ten_US\r\n";
    while (big.size() <= LangSystem::kParallelLoadBytes) big += fmt::format("KEY_{}\tтекст\ttext\r\n", big.size());
    ahead.LocalizationFiles.push_back(Asset("loc.tsv", big));
    AddStory(one);
    AddStory(ahead);
    one.Load(oneTables, oneLog);
    ahead.Load(aheadTables, aheadLog);

    std::string expected = Story(oneTables, oneLog);
    EXPECT_EQ(Story(aheadTables, aheadLog), expected);
    EXPECT_EQ(aheadLog.ErrorCount(), oneLog.ErrorCount());

    // The comparison means something only if the story holds both results and every kind of message.
    for (const char* part : {"error results.tsv:8:", "warning results.tsv:12:", "Ключ события для результата '301' отсутствует",
                             "Ключ ответа для результата '3' отсутствует", "answer number must be a whole number, not 'y'",
                             "ResultNum must be a whole number, not 'z'", "the row holds only spaces", "invalid UTF-8",
                             "bare line feeds", "results2.tsv:", "step '4;x': argument 'x' is not a number"})
        EXPECT_NE(expected.find(part), std::string::npos) << part;
    const auto& first = aheadTables.GameEventsText.find(1)->GameEventsAnswersText.find(1)->GameEventsAnswerResultsText;
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first[0].ResultNum, 0);
    EXPECT_EQ(FormatConditions(first[0].Conditions), "3;1$5;0");
    EXPECT_EQ(FormatEffects(first[0].Stats), "1;1*-1$7;3*4");
}

}  // namespace
}  // namespace qm
