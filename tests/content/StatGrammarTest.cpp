/*
 * Checks the parsers that turn a table cell into steps, and the formatters that write the steps
 * back as text. A step is a number with arguments, as in "42;2*5"; "$" separates effects or
 * condition groups, and "#" the conditions within one group. A step that does not parse is left
 * out and described in the caller's error list.
 */
#include "game/content/StatGrammar.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

// A step without an argument gets a single 0, and a second ";" ends the arguments, so "1;2;9"
// keeps 2 and ignores 9.
TEST(StatGrammar, EffectSteps) {
    struct Case {
        const char* cell;
        EffectList steps;
    } cases[] = {
        {"14", {{14, {0}}}},
        {"14;", {{14, {0}}}},
        {"1;2;9", {{1, {2}}}},
        {"1;2**3", {{1, {2, 3}}}},
        {"1;2*-3$2;15$14", {{1, {2, -3}}, {2, {15}}, {14, {0}}}},
        {"$$2;15$$", {{2, {15}}}},
        {"", {}},
        {" 1 ; 2 * 3 ", {{1, {2, 3}}}},
        {"3;1#3;2", {}},  // "#" has no meaning in effects: "1#3" is not a number
    };
    for (const auto& c : cases) {
        std::vector<GrammarError> errors;
        EXPECT_EQ(ParseEffects(c.cell, &errors), c.steps) << c.cell;
    }
}

TEST(StatGrammar, ConditionGroups) {
    ConditionList expected = {{{3, {15}}, {3, {16}}}, {{42, {2, 5}}}};
    EXPECT_EQ(ParseConditions("3;15#3;16$42;2*5"), expected);
    EXPECT_TRUE(ParseConditions("").empty());
    EXPECT_TRUE(ParseConditions("$$$").empty());
    // Empty steps inside a group are dropped, the group stays.
    ConditionList one = {{{7, {1}}}};
    EXPECT_EQ(ParseConditions("##7;1##"), one);
}

// One bad argument discards its whole step: "1;2*x" does not survive as {1, {2}}.
TEST(StatGrammar, BadStepsAreDroppedAndReported) {
    std::vector<GrammarError> errors;
    auto list = ParseEffects("1;2*x$abc$2;5", &errors);
    EffectList expected = {{2, {5}}};
    EXPECT_EQ(list, expected);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].message.find("'x'"), std::string::npos);
    EXPECT_NE(errors[1].message.find("'abc'"), std::string::npos);
}

// The default argument is written out, so "14" comes back as "14;0".
TEST(StatGrammar, FormatsBack) {
    EXPECT_EQ(FormatConditions(ParseConditions("3;15#3;16$42;2*5")), "3;15#3;16$42;2*5");
    EXPECT_EQ(FormatEffects(ParseEffects("1;2*-3$14")), "1;2*-3$14;0");
}

}  // namespace
}  // namespace qm
