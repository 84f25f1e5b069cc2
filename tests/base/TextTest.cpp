#include "base/Text.h"

#include <algorithm>

#include "base/Log.h"

#include <gtest/gtest.h>

namespace qm::text {
namespace {

TEST(EscapeControl, NothingAContentCellHoldsCanReachATerminalRaw) {
    using namespace std::string_literals;
    struct Case {
        std::string text, printed;
    } cases[] = {
        {"plain text: 12 %s {}", "plain text: 12 %s {}"},
        {"Ключ 'событие' — ✓", "Ключ 'событие' — ✓"},
        {"\x1b]0;owned\x07\x1b[2J", R"(\x1b]0;owned\x07\x1b[2J)"},
        {"a\0b"s, R"(a\0b)"},
        {"tab\there\nnext\r", R"(tab\there\nnext\r)"},
        {"del\x7f", R"(del\x7f)"},
        {"c1 \xc2\x9b"
         "2J",
         R"(c1 \u009b2J)"},  // U+009B, a one-character command start
        {"raw \x9b"
         "2J \xff",
         R"(raw \x9b2J \xff)"},  // bytes that are not UTF-8
        {"cut \xd0", R"(cut \xd0)"},
        {"nbsp \xc2\xa0ok", "nbsp \xc2\xa0ok"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(EscapeControl(c.text), c.printed) << c.printed;
}

TEST(EscapeControl, ALogEntryPrintsItsPlaceAndMessageEscaped) {
    LogEntry e{LogLevel::Error, "step '\x1b[2J'",
               "tables/\x1b"
               "events.tsv",
               3, 2};
    EXPECT_EQ(e.Formatted(), R"(tables/\x1bevents.tsv:3:2: step '\x1b[2J')");
    EXPECT_EQ(e.message, "step '\x1b[2J'") << "the entry itself keeps the message as worded";
}

TEST(ParseInt, AcceptsSignAndSurroundingWhiteSpace) {
    struct Case {
        const char* text;
        std::optional<int> value;
    } cases[] = {
        {"42", 42}, {" -7 ", -7}, {"+3", 3}, {"\t0\r\n", 0}, {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1}, {"", std::nullopt}, {"  ", std::nullopt}, {"1 2", std::nullopt},
        {"abc", std::nullopt}, {"12a", std::nullopt}, {"2147483648", std::nullopt}, {"--1", std::nullopt},
        {"+-1", std::nullopt}, {"1.5", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseInt(c.text), c.value) << "'" << c.text << "'";
}

TEST(ParseInt, ShortFormsReadLikeLongOnes) {
    // Up to nine digits with an optional minus are read inline; everything else takes the general
    // path. Both must agree at the border between them.
    struct Case {
        const char* text;
        std::optional<int> value;
    } cases[] = {
        {"-", std::nullopt}, {"-0", 0}, {"-5", -5}, {"123456789", 123456789}, {"-123456789", -123456789},
        {"1234567890", 1234567890}, {"-1234567890", -1234567890}, {"0000000001", 1}, {"-2147483649", std::nullopt},
        {"12-", std::nullopt}, {"-1-", std::nullopt}, {"9 ", 9}, {"-+1", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseInt(c.text), c.value) << "'" << c.text << "'";
}

TEST(ParseFloat, AcceptsPointAndComma) {
    EXPECT_FLOAT_EQ(*ParseFloat("0.5"), 0.5f);
    EXPECT_FLOAT_EQ(*ParseFloat("0,5"), 0.5f);
    EXPECT_FLOAT_EQ(*ParseFloat(" 2 "), 2.0f);
    EXPECT_FALSE(ParseFloat("x"));
    EXPECT_FALSE(ParseFloat(""));
    EXPECT_FALSE(ParseFloat("1.2.3"));
}

TEST(Utf8, FindsFirstInvalidByte) {
    EXPECT_EQ(FindInvalidUtf8("plain"), std::string_view::npos);
    EXPECT_EQ(FindInvalidUtf8("Привет"), std::string_view::npos);
    EXPECT_EQ(FindInvalidUtf8("ab\xff"), 2u);
    EXPECT_EQ(FindInvalidUtf8("a\xd0"), 1u);            // truncated sequence
    EXPECT_EQ(FindInvalidUtf8("\xc0\xaf"), 0u);         // overlong
    EXPECT_EQ(FindInvalidUtf8("\xed\xa0\x80"), 0u);     // surrogate
}

TEST(Utf8, FindsInvalidBytesAmongRunsOfTwoByteLetters) {
    // Invalid bytes right after ASCII in the same eight-byte word, inside and at the end of runs
    // of two-byte letters, and mixed with three- and four-byte sequences.
    EXPECT_EQ(FindInvalidUtf8("abcde\xffgh"), 5u);
    EXPECT_EQ(FindInvalidUtf8("abcdefgh\x80"), 8u);
    EXPECT_EQ(FindInvalidUtf8("Дорога уходит в туман"), std::string_view::npos);
    EXPECT_EQ(FindInvalidUtf8("Дор\xd0"), 6u);                 // lead byte at the very end
    EXPECT_EQ(FindInvalidUtf8("До\xd0x"), 4u);                 // lead byte without its continuation
    EXPECT_EQ(FindInvalidUtf8("До\xc1\x81"), 4u);              // overlong two-byte form
    EXPECT_EQ(FindInvalidUtf8("Дорога\x80"), 12u);             // stray continuation byte
    EXPECT_EQ(FindInvalidUtf8("Ж€😀Ж ok"), std::string_view::npos);
    EXPECT_EQ(FindInvalidUtf8("Ж€\xed\xa0\x80"), 5u);          // surrogate after a three-byte letter
}

TEST(CaseMapping, CoversLatinAndCyrillic) {
    EXPECT_EQ(ToUpper("event_12"), "EVENT_12");
    EXPECT_EQ(ToUpper("привет ёж"), "ПРИВЕТ ЁЖ");
    EXPECT_EQ(ToUpper("straße über"), "STRAßE ÜBER");
    EXPECT_EQ(ToLower("ПРИВЕТ Hello"), "привет hello");
}

TEST(Split, KeepsOrDropsEmptyPieces) {
    EXPECT_EQ(Split("a\t\tb", "\t").size(), 3u);
    EXPECT_EQ(SplitNonEmpty("$$a$$b$", "$").size(), 2u);
    EXPECT_EQ(Split("", "\t").size(), 1u);
}

TEST(Utf8Prefix, NeverCutsACharacter) {
    struct Case {
        std::string_view text;
        std::size_t max;
        std::string_view expected;
    };
    // "é" is two bytes and "€" three.
    for (const Case& c : {Case{"abc", 5, "abc"}, Case{"abc", 2, "ab"}, Case{"a\xC3\xA9", 2, "a"}, Case{"a\xC3\xA9", 3, "a\xC3\xA9"},
                          Case{"\xE2\x82\xAC\xE2\x82\xAC", 5, "\xE2\x82\xAC"}, Case{"\xE2\x82\xAC", 0, ""}})
        EXPECT_EQ(Utf8Prefix(c.text, c.max), c.expected) << c.text << " / " << c.max;
}

}  // namespace
}  // namespace qm::text

TEST(CountByte, MatchesAByteByByteCount) {
    // Lengths around the eight-byte steps, the byte itself in every position, and its neighbours
    // in value (a carry between bytes would count them).
    const std::string cases[] = {
        "",
        "\n",
        "\n\n\n\n\n\n\n\n",
        "abc\ndef\nghij\n",
        std::string("\x0A\x0B\x09\x8A\x0A\xFF\x00\x0A\x8A\x8A\x0A", 11),
        std::string(17, '\n'),
        "\xD0\x94\xD0\xBE\r\n\xD1\x80\r\n",
    };
    for (const std::string& s : cases)
        for (std::size_t from = 0; from <= std::min<std::size_t>(s.size(), 8); ++from) {
            std::string_view v = std::string_view(s).substr(from);
            EXPECT_EQ(qm::text::CountByte(v, '\n'), static_cast<std::size_t>(std::count(v.begin(), v.end(), '\n')))
                << testing::PrintToString(s) << " from " << from;
        }
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    for (int b = 0; b < 256; ++b) EXPECT_EQ(qm::text::CountByte(all + all, static_cast<char>(b)), 2u) << b;
}
