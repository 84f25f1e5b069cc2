#include <csignal>
#include <random>

#include <gtest/gtest.h>

#include "base/Interrupt.h"
#include "engine/Headless.h"
#include "engine/TextLayout.h"

namespace qm {
namespace {

// With the fixed measure every code point is 0.5 x size wide: at size 20, 10 px a letter.
struct Case {
    const char* name;
    const char* text;
    float width;
    bool rich;
    std::vector<std::string> lines;  // the runs' texts joined per line
    int lineCount;
};

std::vector<std::string> LinesOf(const TextLayoutResult& r) {
    std::vector<std::string> lines(r.lineCount);
    for (auto& run : r.runs) lines[run.line] += run.text;
    return lines;
}

class LayoutCases : public ::testing::TestWithParam<Case> {};

TEST_P(LayoutCases, BreaksAndWraps) {
    const Case& c = GetParam();
    FixedTextMeasure m;
    TextLayoutInput in;
    in.text = c.text;
    in.fontSize = 20;
    in.width = c.width;
    in.richText = c.rich;
    auto r = LayoutText(in, m);
    EXPECT_EQ(r.lineCount, c.lineCount);
    EXPECT_EQ(LinesOf(r), c.lines);
}

INSTANTIATE_TEST_SUITE_P(Text, LayoutCases, ::testing::Values(
    Case{"crlf", "one\r\ntwo", 0, false, {"one", "two"}, 2},
    Case{"crlfBlankLine", "a\r\n\r\nb", 0, false, {"a", "", "b"}, 3},
    Case{"loneCrDropped", "a\rb", 0, false, {"ab"}, 1},
    Case{"wrapAtSpace", "aaa bbb ccc", 75, false, {"aaa bbb", "ccc"}, 2},
    Case{"exactFit", "aaa bbb", 70, false, {"aaa bbb"}, 1},
    Case{"longWordIsCut", "abcdefghij", 40, false, {"abcd", "efgh", "ij"}, 3},
    Case{"longWordAfterAWordStartsItsOwnLine", "ab cdefghijkl", 40, false, {"ab", "cdef", "ghij", "kl"}, 4},
    Case{"longWordCutAtCodePoints", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 20, false, {"\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9", "\xC3\xA9"}, 3},
    Case{"lineNarrowerThanALetterTakesOneEach", "abc", 5, false, {"a", "b", "c"}, 3},
    Case{"longWordThenMore", "abcdefghij kl", 40, false, {"abcd", "efgh", "ij", "kl"}, 4},
    Case{"noWrapWithoutWidth", "aaa bbb ccc", 0, false, {"aaa bbb ccc"}, 1},
    Case{"plainKeepsTags", "<size=10>x</size>", 0, false, {"<size=10>x</size>"}, 1},
    Case{"unknownTagIsText", "a <q> b", 0, true, {"a <q> b"}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RichText, SizeTagChangesRunSizeAndLineHeight) {
    FixedTextMeasure m;
    TextLayoutInput in;
    in.text = "ab <size=40>CD</size> ef\r\ng";
    in.fontSize = 20;
    in.richText = true;
    auto r = LayoutText(in, m);
    ASSERT_EQ(r.runs.size(), 4u);
    EXPECT_EQ(r.runs[0].text, "ab ");
    EXPECT_EQ(r.runs[1].text, "CD");
    EXPECT_EQ(r.runs[1].size, 40);
    EXPECT_EQ(r.runs[1].origin.x, 30);  // after "ab " at 10 px a letter
    EXPECT_EQ(r.runs[2].text, " ef");
    EXPECT_EQ(r.runs[2].origin.x, 70);  // "CD" is 2 x 20 px
    // The first line is as high as its biggest text; all runs of a line share its baseline.
    EXPECT_EQ(r.runs[0].origin.y, 32);  // ascent 0.8 x 40
    EXPECT_EQ(r.runs[1].origin.y, 32);
    EXPECT_FLOAT_EQ(r.runs[3].origin.y, 48 + 16);  // line height 1.2 x 40, then ascent 0.8 x 20
}

TEST(RichText, PercentSizeAndColor) {
    FixedTextMeasure m;
    TextLayoutInput in;
    in.text = "<size=50%>a</size><color=#FF0000>b</color>";
    in.fontSize = 40;
    in.richText = true;
    auto r = LayoutText(in, m);
    ASSERT_EQ(r.runs.size(), 2u);
    EXPECT_EQ(r.runs[0].size, 20);
    EXPECT_EQ(r.runs[1].color, Color::RGBA8(255, 0, 0));
}

// The fixed measure's line is 1.2 x the size high: at size 20 the picture is 24 px, its top on the
// line's ascent, so it fills its line and no more.
TEST(RichText, InlineSpriteTakesTheLineHeightAndWrapsLikeAWord) {
    FixedTextMeasure m;
    TextLayoutInput in;
    in.text = "gain <sprite name=\"ICON_1\"> now";
    in.fontSize = 20;
    in.richText = true;
    in.width = 100;
    auto aspect = [](void*, std::string_view name) { return name == "ICON_1" ? 2.f : 1.f; };
    auto r = LayoutText(in, m, aspect, nullptr);
    ASSERT_EQ(r.sprites.size(), 1u);
    EXPECT_EQ(r.sprites[0].name, "ICON_1");
    EXPECT_EQ(r.sprites[0].rect.w, 48);  // twice as wide as high
    EXPECT_EQ(r.sprites[0].rect.h, 24);
    EXPECT_EQ(r.sprites[0].rect.x, 50);
    EXPECT_EQ(r.sprites[0].rect.y, 0);
    EXPECT_EQ(r.sprites[0].line, 0);
    EXPECT_EQ(LinesOf(r), (std::vector<std::string>{"gain ", "now"}));
}

TEST(TextLayout, AlignmentCentresEachLine) {
    FixedTextMeasure m;
    TextLayoutInput in;
    in.text = "ab\r\nabcd";
    in.fontSize = 20;
    in.width = 100;
    in.height = 100;
    in.align = TextAlign::MiddleCenter;
    auto r = LayoutText(in, m);
    EXPECT_EQ(r.runs[0].origin.x, 40);
    EXPECT_EQ(r.runs[1].origin.x, 30);
    EXPECT_FLOAT_EQ(r.runs[0].origin.y, (100 - 48) / 2.f + 16);
}

// Letters of different widths with kerning between some pairs, so a prefix's width is not the sum
// of its letters' widths alone; counts what it is asked to measure.
class KernedMeasure : public TextMeasure {
public:
    float Width(std::string_view, float, std::string_view utf8) override {
        ++calls;
        bytes += utf8.size();
        float w = 0;
        for (std::size_t i = 0; i < utf8.size(); ++i) {
            char c = utf8[i];
            w += c == 'i' ? 3.f : c == 'm' ? 11.f : c == 'w' ? 12.5f : 7.f;
            if (i > 0 && utf8[i - 1] == 'a' && c == 'v') w -= 1.5f;  // "av" sits closer
        }
        return w;
    }
    FontMetrics Metrics(std::string_view, float size) override { return {0.8f * size, 1.2f * size}; }
    long long calls = 0, bytes = 0;
};

// The longest prefix that fits, found the plain way: every growing prefix measured in turn.
std::vector<std::string> CutByEveryPrefix(const std::string& word, float width, TextMeasure& m) {
    std::vector<std::string> lines;
    std::string rest = word;
    while (m.Width("", 20, rest) > width + 0.01f && rest.size() > 1) {
        std::size_t n = 1;
        while (n < rest.size() && m.Width("", 20, rest.substr(0, n + 1)) <= width) ++n;
        lines.push_back(rest.substr(0, n));
        rest = rest.substr(n);
    }
    lines.push_back(rest);
    return lines;
}

TEST(TextLayout, LongWordsAreCutWhereEveryPrefixMeasuredInTurnWouldCutThem) {
    std::mt19937 rng(7);
    const std::string letters = "aaavvvimwxyz";
    for (float width : {6.f, 30.f, 77.f, 400.f, 1040.f}) {
        for (int trial = 0; trial < 20; ++trial) {
            std::string word(50 + rng() % 2000, 'a');
            for (auto& c : word) c = letters[rng() % letters.size()];
            KernedMeasure m;
            TextLayoutInput in;
            in.text = word;
            in.fontSize = 20;
            in.width = width;
            auto r = LayoutText(in, m);
            EXPECT_EQ(LinesOf(r), CutByEveryPrefix(word, width, m)) << "width " << width << ", word " << word;
        }
    }
}

// Cutting a word measured every growing prefix: a 25 KB cell took 7 s in the checker, 400 KB
// minutes. Each line's piece now costs a few measures of about its own length.
TEST(TextLayout, CuttingALongWordMeasuresEachByteAFewTimes) {
    for (std::size_t n : {10000u, 100000u}) {
        std::string word(n, 'a');
        std::mt19937 rng(3);
        for (auto& c : word) c = "aimvw"[rng() % 5];
        KernedMeasure m;
        TextLayoutInput in;
        in.text = word;
        in.fontSize = 20;
        in.width = 390;
        auto r = LayoutText(in, m);
        EXPECT_GT(r.lineCount, static_cast<int>(n / 60));
        EXPECT_LT(m.bytes, static_cast<long long>(8 * n)) << n << " letters";
    }
}

TEST(TextLayout, AnInterruptionStopsTheLayoutWhereItIs) {
    std::string word(100000, 'a');
    FixedTextMeasure m;
    TextLayoutInput in;
    in.text = word;
    in.fontSize = 20;
    in.width = 40;
    EXPECT_EQ(LayoutText(in, m).lineCount, 25000);
    RequestInterrupt(SIGINT);
    auto r = LayoutText(in, m);
    RequestInterrupt(0);
    EXPECT_LT(r.lineCount, 2);
}

// Best fit: the largest whole size that fits, down to a floor. With the fixed measure a line of n
// code points is 0.5 x n x size wide.
struct FitCase {
    const char* text;
    float width, height;
    bool wrap;
    float top, floor;
    float expected;  // 0: only the properties below are checked
};

TEST(TextLayout, BestFitTakesTheLargestSizeThatFitsDownToItsFloor) {
    FixedTextMeasure measure;
    const FitCase cases[] = {
        {"Next", 240, 50, false, 32, 20, 32},                                       // fits at its largest
        {"Noch einmal versuchen", 240, 50, false, 32, 20, 22},                      // 21 x 0.5 x 22 = 231 <= 240 < 241.5
        {"Noch einmal versuchen, bitte, noch einmal", 240, 50, false, 32, 20, 20},  // overflows even at the floor
        {"Gegenstand erhalten\r\nSehr langer Schilfseilknoten", 206, 90, true, 24, 16, 0},
        {"Ausgesprochen", 120, 90, true, 36, 10, 18},  // one word never cut: 13 x 0.5 x 18 = 117
    };
    for (const FitCase& c : cases) {
        TextLayoutInput in;
        in.text = c.text;
        in.width = c.width;
        in.height = c.height;
        in.wrap = c.wrap;
        in.fontSize = c.top;
        float size = BestFitSize(in, c.floor, measure);
        if (c.expected > 0) {
            EXPECT_EQ(size, c.expected) << c.text;
        }
        ASSERT_GE(size, c.floor) << c.text;
        ASSERT_LE(size, c.top) << c.text;
        in.fontSize = size;
        if (size > c.floor) {
            EXPECT_TRUE(TextFits(in, measure)) << c.text;
        }
        in.fontSize = size + 1;
        if (size < c.top) {
            EXPECT_FALSE(TextFits(in, measure)) << c.text;
        }
    }
}

}  // namespace
}  // namespace qm
