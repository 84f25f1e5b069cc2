#include <functional>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/sim/EventFlowSim.h"

namespace qm::app::sim {
namespace {

const std::string kPacks = std::string(QM_FIXTURES_DIR) + "/packs/";

struct SimRun {
    int status = 0;
    std::string out, err;
    std::vector<nlohmann::json> lines;  // every line but the summary
    nlohmann::json summary;
};

SimRun Simulate(const std::string& pack, SimOptions options) {
    SimRun r;
    std::ostringstream out, err;
    r.status = Sim(pack, options, out, err);
    r.out = out.str();
    r.err = err.str();
    std::istringstream in(r.out);
    std::string line;
    while (std::getline(in, line)) {
        auto j = nlohmann::json::parse(line);
        if (j.contains("summary")) {
            r.summary = j["summary"];
        } else {
            r.lines.push_back(j);
        }
    }
    return r;
}

SimOptions Script(std::vector<int> choices) {
    SimOptions o;
    o.choose = std::move(choices);
    return o;
}

SimOptions Random(int steps, std::uint64_t seed) {
    SimOptions o;
    o.randomSteps = steps;
    o.seed = seed;
    o.checkInvariants = true;
    return o;
}

// The fixture story: event 1 sends the hero to the map (opening path 2) or kills him; walking to
// point 2 always meets road event 20, which returns to the map; path 2 ends chapter 1, after which
// the path restarts at event 11 and reaches the final.
TEST(Sim, ScriptedRunFollowsTheMapTheRoadEventTheChapterEndAndTheFinal) {
    SimRun r = Simulate(kPacks + "sim_story", Script({1, 1, 1, 1, 1}));
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    struct Expected {
        const char* kind;
        int event;           // 0 for map steps
        const char* marker;  // a key that this step must carry
    };
    std::vector<Expected> expected = {
        {"event", 1, "map"},         // answer 1: 12;2 and 14
        {"map", 0, "roadEvent"},     // point 2 is a walk: the road event is drawn
        {"event", 20, "map"},        // the road event returns to the map
        {"map", 0, "arrive"},        // the interrupted walk ends at point 2, which is entered
        {"event", 10, "chapterEnd"}, // path 2 starts at its event
        {"event", 11, "final"},      // the chapter end restarts path 2, now at event 11 (47;11002)
    };
    ASSERT_EQ(r.lines.size(), expected.size()) << r.out;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& line = r.lines[i];
        EXPECT_EQ(line["kind"], expected[i].kind) << line.dump();
        if (expected[i].event) {
            EXPECT_EQ(line["event"], expected[i].event) << line.dump();
        }
        EXPECT_TRUE(line.contains(expected[i].marker)) << expected[i].marker << " in " << line.dump();
    }
    EXPECT_EQ(r.lines[2]["eventKind"], "random");
    EXPECT_EQ(r.lines[3]["enter"], 2);
    EXPECT_EQ(r.lines[3]["items"], nlohmann::json::array({1}));  // given by the road event
    EXPECT_EQ(r.summary["chapterEnds"], nlohmann::json({{"1", 1}}));
    EXPECT_EQ(r.summary["finals"], nlohmann::json({{"1", 1}}));
}

TEST(Sim, DeathRestartsThePathWithItsStartValues) {
    SimRun r = Simulate(kPacks + "sim_story", Script({2, 1}));
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    ASSERT_EQ(r.lines.size(), 2u) << r.out;
    EXPECT_EQ(r.lines[0]["death"], 1);
    EXPECT_EQ(r.lines[1]["event"], 1);
    EXPECT_EQ(r.lines[1]["characteristics"], nlohmann::json({{"1", 2}}));
    EXPECT_EQ(r.summary["deaths"], 1);
}

TEST(Sim, ScriptChoiceOutsideTheDealtCardsStopsWithAnError) {
    SimRun r = Simulate(kPacks + "sim_story", Script({3}));
    EXPECT_EQ(r.status, 1);
    ASSERT_EQ(r.lines.size(), 1u) << r.out;
    EXPECT_EQ(r.lines[0]["error"], "script");
    EXPECT_EQ(r.lines[0]["message"], "choice 1 of the script is 3, but there are 2 to choose from");
}

TEST(Sim, SameSeedGivesTheSameTranscriptByteForByte) {
    for (const std::string& pack : {kPacks + "sim_story", std::string(QM_SOURCE_DIR) + "/games/demo"}) {
        SimRun a = Simulate(pack, Random(2000, 11));
        SimRun b = Simulate(pack, Random(2000, 11));
        ASSERT_FALSE(a.lines.empty()) << pack << a.err;
        EXPECT_EQ(std::hash<std::string>{}(a.out), std::hash<std::string>{}(b.out)) << pack;
        EXPECT_EQ(a.out, b.out) << pack;
    }
}

TEST(Sim, RandomRunStopsAtTheFirstBrokenInvariant) {
    // Event 1's only result leads to event 5, which does not exist.
    SimRun r = Simulate(kPacks + "sim_broken", Random(50, 1));
    EXPECT_EQ(r.status, 1);
    ASSERT_EQ(r.lines.size(), 1u) << r.out;
    EXPECT_EQ(r.lines[0]["error"], "invariant");
    EXPECT_EQ(r.lines[0]["message"], "the next event shown is 5, which does not exist");
    EXPECT_EQ(r.summary["failed"], true);
    EXPECT_NE(r.err.find("stopped at step 1"), std::string::npos) << r.err;
}

TEST(Sim, RandomRunKeepsPlayingAfterAFinal) {
    SimRun r = Simulate(kPacks + "sim_story", Random(300, 3));
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.summary["steps"], 300);
    EXPECT_GT(r.summary["games"].get<int>(), 1) << r.summary.dump();
}

}  // namespace
}  // namespace qm::app::sim
