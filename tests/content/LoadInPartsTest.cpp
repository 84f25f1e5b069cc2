// A big pack's tables are cut into parts that several threads read at once, and each table is
// built from its parts in file order. Whatever the cuts and the threads, the tables and the log
// must be exactly those of reading each file whole, one row after another: the same rows, row
// numbers, messages and message order.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "LoaderTestHelpers.h"
#include "game/content/LangSystem.h"
#include "game/content/StatGrammar.h"

namespace qm {
namespace {

using testing::Asset;

// Joins rows with CR LF, except where `ends` gives a row another line end.
std::string Rows(const std::vector<std::string>& rows, const std::function<const char*(std::size_t)>& ends = {}) {
    std::string out;
    for (std::size_t i = 0; i < rows.size(); ++i) out += rows[i] + (ends && ends(i) ? ends(i) : "\r\n");
    return out;
}

// Every table of the story and the localization with every kind of problem the loader reports,
// spread over several files and, with small parts, over many parts of each.
void AddPack(LangSystem& l) {
    std::vector<std::string> loc{"BEFORE\tдо\tbefore", "LocalizeString\tru_RU\ten_US"};
    for (int i = 0; i < 600; ++i) {
        std::string row = fmt::format("KEY_{}\tтекст {}\ttext {}", i, i, i);
        switch (i % 37) {
            case 3:
                row = fmt::format("KEY_{}\tповтор\tagain", i / 2);
                break;  // repeated key
            case 5:
                row = fmt::format("key_{}_ß\tстрочные\tlower", i);
                break;  // key to upper-case
            case 8:
                row = fmt::format("ключ_{}\tкириллица\tcyrillic", i);
                break;  // Cyrillic key
            case 11:
                row = fmt::format("\tпусто\tempty key");
                break;  // empty key
            case 13:
                row = fmt::format("KEY_{}\tодин$два\tone$two", i);
                break;  // line breaks
            case 17:
                row = fmt::format("KEY_{}\tтри\tthree\textra", i);
                break;  // no column for it
            case 19:
                row = "   ";
                break;  // only spaces
            case 23:
                row = fmt::format("KEY_{}\t\xC3\x28\tbad", i);
                break;  // not UTF-8
            case 29:
                row = fmt::format("KEY_{}\t\tonly english", i);
                break;  // one text missing
            case 31:
                row = fmt::format("$KEY_{}\tлишний\tleading break", i);
                break;  // break before the key
        }
        loc.push_back(row);
    }
    l.LocalizationFiles.push_back(Asset("loc.tsv", "\xEF\xBB\xBF" + Rows(loc, [](std::size_t i) { return i % 41 == 7 ? "\n" : nullptr; })));
    // A second file with its languages in another order, a new one, and rows before its header.
    std::vector<std::string> loc2{"EARLY\tрано\tearly", "LocalizeString\ten_US\tru_RU\tde_DE"};
    for (int i = 0; i < 200; ++i) loc2.push_back(fmt::format("SECOND_{}\tsecond {}\tвторой {}\tzweite {}", i, i, i, i));
    loc2.push_back("KEY_1\tagain\tснова\tnochmal");
    l.LocalizationFiles.push_back(Asset("loc2.tsv", Rows(loc2, [](std::size_t i) { return i % 53 == 9 ? "\r\r\n" : nullptr; })));

    std::vector<std::string> events;
    for (int e = 1; e <= 300; ++e) {
        std::string row = fmt::format("{}\t{}\t1$x$3\t0\t{}\t0\t3;1#4;x$5\t1;1*-1$q;2", e, e % 7, e % 5);
        switch (e % 29) {
            case 4:
                row = fmt::format("{}\t1\t\t0\t0\t0", e);
                break;  // trailing cells left out
            case 6:
                row = fmt::format("{}\t1\t\t0", e);
                break;  // too few cells
            case 9:
                row = fmt::format("{}\tx\t\t0\t0\t0\t\t", e);
                break;  // bad location
            case 12:
                row = fmt::format("{}\t1\t\t0\t0\t0\t\t", e - 5);
                break;  // repeated key
            case 15:
                row = fmt::format("e{}\t1\t\t0\t0\t0\t\t", e);
                break;  // bad key
        }
        events.push_back(row);
    }
    l.EventsFiles.push_back(Asset("events.tsv", Rows(events, [](std::size_t i) { return i % 67 == 20 ? "\r" : nullptr; })));
    l.EventsFiles.push_back(Asset("events2.tsv", Rows({"301\t1\t\t0\t0\t0\t\t", "7\t1\t\t0\t0\t0\t\t", "302\t1\t\t0\t0\t0\t\t"})));

    std::vector<std::string> answers;
    for (int e = 1; e <= 320; ++e)
        for (int a = 1; a <= 3; ++a) {
            std::string row = fmt::format("{}\t{}\tCard_{}\t{}\t7;{}\t25;3", e, a, a, a == 2, e % 4);
            switch ((e * 3 + a) % 31) {
                case 5:
                    row = fmt::format("{}\t{}\tCard", e, a);
                    break;  // trailing cells left out
                case 7:
                    row = fmt::format("{}\t{}", e, a);
                    break;  // too few cells
                case 10:
                    row = fmt::format("x{}\t{}\tCard\t0\t\t", e, a);
                    break;  // bad event number
                case 13:
                    row = fmt::format("{}\ty\tCard\t0\t1;x\t", e);
                    break;  // bad answer number
                case 16:
                    row = fmt::format("{}\t1\tCard\t0\t\t", e);
                    break;  // repeated in its run
                case 20:
                    row = fmt::format("{}\t{}\tCard\t0\t2;x\t\xFF", e, a);
                    break;  // not UTF-8
            }
            answers.push_back(row);
        }
    // Answers of earlier events again, away from their runs: new ones and repeated ones.
    for (int e = 1; e <= 40; ++e) answers.push_back(fmt::format("{}\t{}\tLate\t0\t\t9;1", e, e % 2 ? 4 : 2));
    l.EventsAnswerFiles.push_back(Asset("answers.tsv", Rows(answers)));

    std::vector<std::string> results, results2;
    for (int i = 0; i < 4000; ++i) {
        int e = i / 12 + 1;     // events past 300 (but 301 and 302) do not exist
        int a = i / 4 % 4 + 1;  // nor does answer 4 of most events
        std::string row = fmt::format("{}\t{}\t{}\t{}\t3;1#4;x$5\t1;1*-1$q;2$7;+3* 4", e, a, i, e % 300 + 1);
        switch (i % 47) {
            case 7:
                row = fmt::format("{}\t{}\t{}", e, a, i);
                break;  // too few cells
            case 11:
                row = fmt::format("{}\t{}\t{}\t1", e, a, i);
                break;  // trailing cells left out
            case 13:
                row = fmt::format("x{}\t{}\t{}\t1\t\t", e, a, i);
                break;  // bad event number
            case 17:
                row = fmt::format("{}\ty\t{}\t1\t1;1\t", e, i);
                break;  // bad answer number
            case 19:
                row = fmt::format("{}\t{}\tz\t1\t2;x\t", e, a);
                break;  // bad result number
            case 23:
                row = "   ";
                break;  // only spaces
            case 29:
                row = fmt::format("{}\t{}\t{}\t1\t\t\xFF", e, a, i);
                break;  // not UTF-8
            case 31:
                row = fmt::format(" {}\t{}\t+{}\t1\t\t9;", e, a, i);
                break;  // spaces and signs
        }
        (i < 2500 ? results : results2).push_back(row);
    }
    // Results of an answer away from its run, which its list gets after the earlier ones.
    results2.push_back("1\t1\t9999\t2\t\t");
    l.EventsAnswerResultsFiles.push_back(Asset("results.tsv", Rows(results)));
    // Bare CRs early in the file and a last row that ends in one CR: an odd line end only because
    // of the earlier ones, which a part of the file's end alone does not see.
    std::string second = Rows(results2, [](std::size_t i) { return i == 3 || i == 40 ? "\r" : i % 97 == 50 ? "\n" : nullptr; });
    second.resize(second.size() - 1);  // "\r\n" -> "\r"
    l.EventsAnswerResultsFiles.push_back(Asset("results2.tsv", second));
    l.ItemsFile = Asset("items.tsv", "1\r\n2\r\n1\r\n");
}

// The tables and the log as text, every field and every message in order.
std::string Everything(const LangSystem& l, const ContentTables& t, const Log& log) {
    std::string out;
    for (const auto& e : log.Entries()) out += fmt::format("{} {}\n", LogLevelName(e.level), e.Formatted());
    out += fmt::format("languages {}\n", fmt::join(l._langArray, " "));
    for (const auto& [key, row] : t.LocalizeText) {
        out += fmt::format("text {}:", key);
        for (const auto& [language, text] : row) out += fmt::format(" {}='{}'", language, text);
        out += '\n';
    }
    for (const auto& [num, e] : t.GameEventsText) {
        out += fmt::format("event {} {} [{}] {} {} {} [{}] [{}] {}:{}\n", num, e.Location, fmt::join(e.LocationEffects, ","),
                           e.LocationAnimations, e.Hero, e.EventType, FormatConditions(e.Conditions), FormatEffects(e.Stats), e.Source.file,
                           e.Source.row);
        for (const auto& [answerNum, a] : e.GameEventsAnswersText) {
            out += fmt::format("  answer {} {} {} [{}] [{}] {}:{}\n", answerNum, a.AnswerImage, a.Mirror, FormatConditions(a.Conditions),
                               FormatEffects(a.Stats), a.Source.file, a.Source.row);
            for (const auto& r : a.GameEventsAnswerResultsText)
                out += fmt::format("    result {} -> {} [{}] [{}] {}:{}\n", r.ResultNum, r.NextEventNum, FormatConditions(r.Conditions),
                                   FormatEffects(r.Stats), r.Source.file, r.Source.row);
        }
    }
    out += fmt::format("items {}\n", fmt::join(t.ItemsText, " "));
    return out;
}

// The first line where `a` and `b` differ, with its number; "" when they are the same.
std::string FirstDifference(const std::string& a, const std::string& b) {
    std::size_t line = 1, i = 0;
    while (true) {
        std::size_t ea = a.find('\n', i), eb = b.find('\n', i);
        std::string_view la = std::string_view(a).substr(i, ea == std::string::npos ? std::string::npos : ea - i);
        std::string_view lb = std::string_view(b).substr(i, eb == std::string::npos ? std::string::npos : eb - i);
        if (la != lb) return fmt::format("line {}: '{}' instead of '{}'", line, la, lb);
        if (ea == std::string::npos || eb == std::string::npos) return ea == eb ? "" : fmt::format("line {}: one of them ends", line);
        i = ea + 1;
        ++line;
    }
}

std::string Load(LangSystem::ParallelLoad parallel) {
    LangSystem l;
    l.parallel = parallel;
    AddPack(l);
    ContentTables t;
    Log log;
    l.Load(t, log);
    return Everything(l, t, log);
}

TEST(LoadInParts, TablesAndMessagesAreThoseOfReadingEachFileWhole) {
    const std::string whole = Load({.fromBytes = SIZE_MAX});
    // The comparison means something only if the pack holds every kind of row and message.
    for (const char* part : {"Ключ локализации 'KEY_1' уже существует",
                             "text KEY_13: ru_RU='один\r\nдва'",
                             "text KEY_5_",
                             "text КЛЮЧ_8",
                             "language 'de_DE' is not in the first",
                             "in another column",
                             "before the \"LocalizeString\" header",
                             "no language column in the header",
                             "the text key (first cell) is empty",
                             "Ключ события '7' уже существует",
                             "Location must be a whole number, not 'x'",
                             "LocationEffects: 'x' is not a number",
                             "Ключ события для ответа '303' отсутствует",
                             "answer 1 of event",
                             "already exists",
                             " Late ",
                             "Ключ события для результата '303' отсутствует",
                             "Ключ ответа для результата '4' отсутствует",
                             "ResultNum must be a whole number, not 'z'",
                             "the row holds only spaces",
                             "invalid UTF-8",
                             "bare line feeds",
                             "bare carriage returns (CR) instead of CR LF (3 of them, first at row 4)",
                             "doubled carriage return",
                             "result 9999 -> 2",
                             "Ключ предмета '1' уже существует",
                             "results2.tsv:",
                             "step '4;x'"})
        EXPECT_NE(whole.find(part), std::string::npos) << part;

    struct Case {
        const char* name;
        std::size_t partBytes;
        unsigned threads;
    };
    for (const Case& c :
         {Case{"one-row parts, no threads", 1, 0}, Case{"one-row parts, 4 threads", 1, 4}, Case{"small parts, 2 threads", 200, 2},
          Case{"small parts, 7 threads", 3000, 7}, Case{"parts bigger than the files", 1 << 20, 3}}) {
        std::string split = Load({.fromBytes = 0, .partBytes = c.partBytes, .threads = c.threads});
        EXPECT_EQ(FirstDifference(split, whole), "") << c.name;
    }
}

}  // namespace
}  // namespace qm
