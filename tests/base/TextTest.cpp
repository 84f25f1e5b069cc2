#include "base/Text.h"

#include <gtest/gtest.h>

namespace qm::text {
namespace {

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

}  // namespace
}  // namespace qm::text
