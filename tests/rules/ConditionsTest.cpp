#include <chrono>
#include <functional>

#include <gmock/gmock.h>

#include "tests/rules/RulesFixture.h"

namespace qm::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class ConditionsTest : public RulesTest {};

TEST_F(ConditionsTest, EveryOpcodeAgainstItsState) {
    struct Case {
        const char* conditions;
        std::function<void(Game&)> setup;
        bool holds;
    };
    auto items = [](const std::vector<int>& v) { return [v](Game& g) { g.storage.Nodes.Items = v; }; };
    auto none = [](Game&) {};
    auto param3 = [](int v) { return [v](Game& g) { g.gm.Parameters[2] = v; }; };
    auto counter = [](int key, int v) { return [key, v](Game& g) { g.storage.Nodes.StatsProgress.set(key, v); }; };
    auto heroKnown = [](int hero, int v) { return [hero, v](Game& g) { g.storage.Nodes.HeroKnown.set(hero, v); }; };
    const Case cases[] = {
        // Lists: groups are joined by "and", steps within a group by "or".
        {"", none, true},
        {"3;15#3;16", items({16}), true},
        {"3;15#3;16", items({}), false},
        {"3;15$3;16", items({15, 16}), true},
        {"3;15$3;16", items({16}), false},
        // Items, skills, results.
        {"3;15", items({15}), true},
        {"4;15", items({15}), false},
        {"4;15", none, true},
        {"7;4", [](Game& g) { g.storage.Nodes.Skills = {4}; }, true},
        {"7;4", none, false},
        {"8;4", none, true},
        {"15;33", [](Game& g) { g.storage.Nodes.OpenedResults = {33}; }, true},
        {"16;33", [](Game& g) { g.storage.Nodes.OpenedResults = {33}; }, false},
        {"16;33", none, true},
        // Characteristic 3 is Parameters[2].
        {"18;3*5", param3(5), true},
        {"18;3*4", param3(5), false},
        {"41;3*4", param3(5), true},
        {"41;3*5", param3(5), false},
        {"42;3*6", param3(5), true},
        {"42;3*5", param3(5), false},
        // Status 12 has the table threshold 5, so the packed 3 of 1203 is not used.
        {"22;1203", counter(12, 5), true},
        {"22;1203", counter(12, 4), false},
        {"23;1203", counter(12, 4), true},
        // Status 13 is not in the table: the packed threshold 3 applies.
        {"22;1303", counter(13, 3), true},
        {"22;1303", counter(13, 2), false},
        // Never counted: 22 fails, 23 holds.
        {"22;1200", none, false},
        {"23;1203", none, true},
        // Answer tests: event 1's answers need item 15 or 16; answer 11 needs item 15.
        {"30;1", items({16}), true},
        {"30;1", items({}), false},
        {"30;2", none, true},
        {"51;11", items({15}), false},
        {"51;11", items({}), true},
        // Game21: the player has not won before any duel.
        {"59;0", none, true},
        {"58;0", none, false},
        {"58;0", [](Game& g) { g.gm.Game21Win = true; }, true},
        // Counters: 63 holds for one never counted, 60 and 62 fail for it.
        {"60;25*3", counter(25, 3), true},
        {"62;25*2", counter(25, 3), true},
        {"62;25*3", counter(25, 3), false},
        {"63;25*4", counter(25, 3), true},
        {"63;25*3", counter(25, 3), false},
        {"60;26*0", none, false},
        {"62;26*-1", none, false},
        {"63;26*-100", none, true},
        // Hero 7 never marked counts as unknown.
        {"65;700", none, true},
        {"65;701", none, false},
        {"65;701", heroKnown(7, 1), true},
        {"65;700", heroKnown(7, 1), false},
        {"65;702", heroKnown(7, 2), false},
    };
    for (const auto& c : cases) {
        Game fresh;
        fresh.gm.CharacteristicsText = gm.CharacteristicsText;
        fresh.gm.StatusesText = gm.StatusesText;
        fresh.gm.GameEventsText = gm.GameEventsText;
        GameController::Start(fresh.gm);
        c.setup(fresh);
        EXPECT_EQ(GameController::CheckStat(fresh, ParseConditions(c.conditions)), c.holds) << c.conditions;
        EXPECT_THAT(Messages(fresh.log), IsEmpty()) << c.conditions;
    }
}

TEST_F(ConditionsTest, UnknownOpcodeIsReportedAndTheGroupGoesOn) {
    nodes.Items = {15};
    EXPECT_TRUE(Check("99;1#3;15"));
    EXPECT_THAT(Messages(game.log), ElementsAre("Кондишен '99' не забит"));
}

TEST_F(ConditionsTest, EffectOpcodeIsNotACondition) {
    EXPECT_FALSE(GameController::CheckStat(game, NewStatScript(GameManager::STAT_CHARACTERISTICS_ADD, {2, 3})));
    EXPECT_EQ(game.log.ErrorCount(), 1);
}

TEST_F(ConditionsTest, StopsAtTheFirstStepThatDecides) {
    // A step never evaluated cannot report itself, so the log shows what was evaluated.
    EXPECT_FALSE(Check("3;15$99;1"));  // the first group fails: the second is not evaluated
    nodes.Items = {15};
    EXPECT_TRUE(Check("3;15#99;1"));  // the first step holds: the rest of the group is skipped
    EXPECT_THAT(Messages(game.log), IsEmpty());
}

TEST_F(ConditionsTest, ContentFaultsDoNotHoldAndNameOpcodeAndArgument) {
    struct Case {
        NewStatScript step;
        const char* opcode;
        const char* argument;
    };
    const Case cases[] = {
        {{18, {9, 0}}, "Condition 18 (STAT_CHARACTERISTICS_EQUALS_X)", "characteristic 9 is outside the table (1..4)"},
        {{42, {0, 100}}, "Condition 42 (STAT_CHARACTERISTICS_LESS_X)", "characteristic 0 is outside the table"},
        {{41, {-1, -100}}, "Condition 41 (STAT_CHARACTERISTICS_MORE_X)", "characteristic -1 is outside the table"},
        {{18, {3}}, "Condition 18", "argument 2 is missing"},
        {{63, {25}}, "Condition 63 (STAT_STATUS_PROGRESS_LESS_X)", "argument 2 is missing"},
        {{3, {}}, "Condition 3 (STAT_ITEM_NEED)", "argument 1 is missing"},
        {{30, {99}}, "Condition 30 (STAT_EVENT_HAS_ANSWERS)", "event 99 is not in the events table"},
        {{51, {99}}, "Condition 51 (STAT_ANSWER_NOT_SHOW)", "answer 99 is in no event"},
    };
    for (const auto& c : cases) {
        game.log.Clear();
        EXPECT_FALSE(GameController::CheckStat(game, c.step)) << c.opcode;
        ASSERT_EQ(game.log.ErrorCount(), 1) << c.opcode;
        EXPECT_THAT(game.log.Entries()[0].message, HasSubstr(c.opcode));
        EXPECT_THAT(game.log.Entries()[0].message, HasSubstr(c.argument));
        EXPECT_THAT(game.log.Entries()[0].message, HasSubstr("the step does not hold"));
    }
}

TEST_F(ConditionsTest, AnswerTestCyclesEndAndDoNotHold) {
    // Event 3's answer can be shown when event 3 has an answer that can be shown, and answer 41
    // when answer 41 is not shown: both loop back on themselves.
    AddEvent(gm, 3, {{31, "30;3"}});
    AddEvent(gm, 4, {{41, "51;41"}});
    // Event 5 branches twice at every level: without cycle detection, a depth limit alone would
    // take 3^32 evaluations.
    AddEvent(gm, 5, {{51, "30;5#30;5"}, {52, "30;5"}, {53, "30;5#3;15"}});

    EXPECT_FALSE(Check("30;3"));
    EXPECT_THAT(Messages(game.log), ElementsAre(HasSubstr("Condition 30 (STAT_EVENT_HAS_ANSWERS): event 3 is already being tested")));

    game.log.Clear();
    // The negation must not turn the broken inner test into a holding outer one.
    EXPECT_FALSE(Check("51;41"));
    EXPECT_THAT(Messages(game.log), ElementsAre(HasSubstr("Condition 51 (STAT_ANSWER_NOT_SHOW): answer 41 is already")));

    game.log.Clear();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(Check("30;5"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_GE(game.log.ErrorCount(), 1);
}

TEST_F(ConditionsTest, AnswerTestsNestOnlySoDeep) {
    // Event 100 + i's only answer needs event 101 + i to have one; the last event's answer holds.
    auto chain = [&](int length) {
        for (int i = 0; i < length; ++i) {
            const std::string next = fmt::format("30;{}", 101 + i);
            AddEvent(gm, 100 + i, {{1000 + i, i + 1 < length ? next.c_str() : ""}});
        }
    };
    chain(10);
    EXPECT_TRUE(Check("30;100"));
    EXPECT_THAT(Messages(game.log), IsEmpty());

    gm.GameEventsText.clear();
    chain(GameController::MaxAnswerTestDepth + 8);
    EXPECT_FALSE(Check("30;100"));
    EXPECT_THAT(Messages(game.log),
                ElementsAre(fmt::format("Condition 30 (STAT_EVENT_HAS_ANSWERS): answer tests nest deeper than {} at event {}; "
                                        "the step does not hold",
                                        GameController::MaxAnswerTestDepth, 100 + GameController::MaxAnswerTestDepth)));
}

TEST_F(ConditionsTest, EvaluationChangesNothing) {
    nodes.Items = {15};
    const NodesV2 before = nodes;
    const std::vector<int> parameters = gm.Parameters;
    EXPECT_TRUE(Check("3;15$30;1$23;1203$63;26*1$65;700"));
    EXPECT_EQ(nodes, before);
    EXPECT_EQ(gm.Parameters, parameters);
}

}  // namespace
}  // namespace qm::testing
