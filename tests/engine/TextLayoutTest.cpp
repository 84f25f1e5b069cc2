#include <gtest/gtest.h>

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

TEST(RichText, InlineSpriteTakesTheFontSizeAndWrapsLikeAWord) {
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
    EXPECT_EQ(r.sprites[0].rect.w, 40);  // twice as wide as high
    EXPECT_EQ(r.sprites[0].rect.h, 20);
    EXPECT_EQ(r.sprites[0].rect.x, 50);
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

}  // namespace
}  // namespace qm
