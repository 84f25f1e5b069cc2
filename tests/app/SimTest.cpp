#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/sim/EventFlowSim.h"
#include "game/events/DeathPanelScript.h"
#include "game/events/UIScript.h"

namespace qm::app::sim {
namespace {

const std::string kPacks = std::string(QM_FIXTURES_DIR) + "/packs/";

struct SimRun {
    int status = 0;
    std::string out, err;
    std::vector<nlohmann::json> lines;  // every line but the summary
    nlohmann::json summary;
};

void Parse(SimRun& r) {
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
}

SimRun Simulate(const std::string& pack, SimOptions options) {
    SimRun r;
    std::ostringstream out, err;
    r.status = Sim(pack, options, out, err);
    r.out = out.str();
    r.err = err.str();
    Parse(r);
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

// A copy of a fixture pack in the test's own folder, to change one thing of it.
struct PackCopy {
    std::filesystem::path root;
    explicit PackCopy(const std::string& from) {
        root = std::filesystem::path(::testing::TempDir()) /
               (std::string("sim_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::copy(kPacks + from, root, std::filesystem::copy_options::recursive);
    }
    ~PackCopy() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    void Settings(const std::string& component, const nlohmann::json& values) {
        std::ifstream in(root / "game.json");
        auto j = nlohmann::json::parse(in);
        j[component].update(values);
        std::ofstream(root / "game.json") << j.dump(2);
    }
    void AppendRows(const std::string& table, const std::string& rows) {
        std::ofstream(root / "tables" / table, std::ios::app) << rows;
    }
    void DropRow(const std::string& table, const std::string& start) {
        std::ifstream in(root / "tables" / table);
        std::string kept, line;
        while (std::getline(in, line))
            if (line.rfind(start, 0) != 0) kept += line + "\n";
        in.close();
        std::ofstream(root / "tables" / table) << kept;
    }
    std::string path() const { return root.string(); }
};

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
    EXPECT_EQ(r.lines[4]["pages"], 1) << "the chapter end's one page, read on the final panel";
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

// The death is the game screen's own: the chosen card counts it in the profile, the death screen
// shows the text of the characteristic that ran out, and its next button restarts.
TEST(Sim, DeathGoesThroughTheGameScreensDeathScreen) {
    std::ostringstream out;
    EventFlowSim sim(kPacks + "sim_story", Script({2, 1}), out);
    ASSERT_EQ(sim.Run(), 0) << out.str();
    UIScript* ui = sim.scene().gameScreen.ui;
    ASSERT_NE(ui->DeathScript, nullptr) << "no death screen was shown";
    EXPECT_EQ(ui->DeathScript->deathTextKey(), "DEATH_TEXT_1_1");
    EXPECT_FALSE(ui->DeathPanel->activeSelf());  // closed by the restart
    EXPECT_EQ(sim.game().storage.NodesData.DieCount, 1);
}

// An event without a text of its own shows its answer on the big card, which the next button
// resolves.
TEST(Sim, BigCardIsResolvedByTheNextButton) {
    PackCopy pack("sim_story");
    pack.DropRow("loc.tsv", "EVENT_10\t");
    SimRun r = Simulate(pack.path(), Script({1, 1, 1, 1}));
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    ASSERT_GE(r.lines.size(), 5u) << r.out;
    const auto& big = r.lines[4];
    EXPECT_EQ(big["event"], 10) << big.dump();
    EXPECT_EQ(big["bigCard"], true) << big.dump();
    EXPECT_EQ(big["dealt"], nlohmann::json::array({10})) << big.dump();
    EXPECT_EQ(big["answer"], 10) << big.dump();
    EXPECT_EQ(big["result"], 10) << big.dump();
}

// Numbers past the game's bounds play on at the bound: a characteristic raised by the largest
// int (its result face and HUD row would hold an icon per point), a pause and a darkness of
// years, and two billion save slots that the main menu would look at before it is shown.
TEST(Sim, NumbersPastTheBoundsPlayOnAtTheBound) {
    SimRun r = Simulate(kPacks + "bounds", Script({1, 1, 1}));
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    ASSERT_EQ(r.lines.size(), 3u) << r.out;
    EXPECT_EQ(r.lines[0]["characteristics"]["1"], 2147483647);
    EXPECT_EQ(r.lines[1]["event"], 2);
    EXPECT_EQ(r.lines[2]["event"], 3);
    EXPECT_EQ(r.lines[2]["final"], 1) << r.lines[2].dump();
}

TEST(Sim, ScriptChoiceOutsideTheDealtCardsStopsWithAnError) {
    SimRun r = Simulate(kPacks + "sim_story", Script({3}));
    EXPECT_EQ(r.status, 1);
    ASSERT_EQ(r.lines.size(), 1u) << r.out;
    EXPECT_EQ(r.lines[0]["error"], "script");
    EXPECT_EQ(r.lines[0]["message"], "choice 1 of the script is 3, but there are 2 to choose from");
}

// The screen's content-error reports keep their number whether the pack words them or not.
TEST(Sim, ContentErrorsOfTheDealingAreListedWithTheirNumber) {
    struct Case {
        const char* name;
        std::string locRow;  // the pack's wording of the report, or none
    };
    for (const Case& c : {Case{"default wording", ""}, Case{"pack wording", "BUG_TYPE_1\tр {0} р\tEvent {0} has too many answers!\n"}}) {
        PackCopy pack("sim_story");
        pack.AppendRows("answers.tsv", "1\t3\t\t0\t\t\n1\t4\t\t0\t\t\n");
        pack.AppendRows("results.tsv", "1\t3\t3\t0\t\t14\n1\t4\t4\t0\t\t14\n");
        if (!c.locRow.empty()) pack.AppendRows("loc.tsv", c.locRow);
        SimRun r = Simulate(pack.path(), Script({1}));
        ASSERT_EQ(r.status, 0) << c.name << r.out << r.err;
        ASSERT_EQ(r.lines.size(), 1u) << c.name << r.out;
        EXPECT_EQ(r.lines[0]["dealt"], nlohmann::json::array({1, 2, 3})) << c.name;
        EXPECT_EQ(r.lines[0]["contentErrors"], nlohmann::json::array({"BUG_TYPE_1 (more answers qualify than there are cards) for event 1"}))
            << c.name << r.lines[0].dump();
    }
}

TEST(Sim, SameSeedGivesTheSameTranscriptByteForByte) {
    // Steps now walk the travel map frame by frame, so fewer of them cover as much (600 of the
    // demo's reach the map, road events, a gate and a final) and stay inside the sanitizer build's
    // time limit.
    for (const auto& [pack, steps] : {std::pair{kPacks + "sim_story", 1000}, std::pair{std::string(QM_SOURCE_DIR) + "/games/demo", 600}}) {
        SimRun a = Simulate(pack, Random(steps, 11));
        SimRun b = Simulate(pack, Random(steps, 11));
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

// With the way to the map gone, event 1 offers only the answer that kills, and every restart
// lands on it again: random play reports the trap instead of dying for ever.
TEST(Sim, RandomRunReportsADeathLoop) {
    PackCopy pack("sim_story");
    pack.DropRow("answers.tsv", "1\t1\t");
    SimRun r = Simulate(pack.path(), Random(500, 1));
    EXPECT_EQ(r.status, 1) << r.out;
    ASSERT_FALSE(r.lines.empty()) << r.err;
    EXPECT_EQ(r.lines.back()["error"], "invariant");
    EXPECT_EQ(r.lines.back()["message"],
              "the hero died 50 times without reaching another checkpoint, a chapter end, a final or a map point: every way from the "
              "restart at event 1 ends in death")
        << r.lines.back().dump();
}

// The chapel's trap: the checkpoint at event 17 keeps an ember of 1 and is safe itself; the
// steps after it kill. Deaths alternate with the checkpoint's own step, never come in a row, and
// still count until the story moves on.
TEST(Sim, RandomRunReportsADeathLoopThatAlternatesWithItsCheckpoint) {
    PackCopy pack("check_trap");
    pack.DropRow("characteristics.tsv", "2\t");
    pack.AppendRows("characteristics.tsv", "2\t1\t1\t0\r\n");
    pack.DropRow("answers.tsv", "1\t2\t");
    pack.DropRow("answers.tsv", "1\t3\t");
    SimRun r = Simulate(pack.path(), Random(500, 1));
    EXPECT_EQ(r.status, 1) << r.out;
    ASSERT_FALSE(r.lines.empty()) << r.err;
    EXPECT_EQ(r.lines.back()["error"], "invariant");
    EXPECT_NE(r.lines.back()["message"].get<std::string>().find("every way from the restart at event 17 ends in death"), std::string::npos)
        << r.lines.back().dump();
    int deathsInARow = 0, most = 0;
    for (const auto& line : r.lines) {
        deathsInARow = line.contains("death") ? deathsInARow + 1 : 0;
        most = std::max(most, deathsInARow);
    }
    EXPECT_EQ(most, 1);
}

TEST(Sim, RandomRunKeepsPlayingAfterAFinal) {
    SimRun r = Simulate(kPacks + "sim_story", Random(300, 3));
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.summary["steps"], 300);
    EXPECT_GT(r.summary["games"].get<int>(), 1) << r.summary.dump();
    // The final's page and the credits page, then the main menu and a new game.
    for (const auto& line : r.lines) {
        if (line.contains("final")) {
            EXPECT_EQ(line["pages"], 2) << line.dump();
        }
    }
}

// The achievements a random run earns are counted by identifier in the summary, each once.
TEST(Sim, RandomRunCountsTheAchievementsItUnlocks) {
    PackCopy pack("sim_story");
    std::ifstream in(pack.root / "game.json");
    auto j = nlohmann::json::parse(in);
    in.close();
    j["Achievements"] = nlohmann::json::parse(R"([
        {"Id": "first_final", "Name": "A", "Condition": {"Final": 1}},
        {"Id": "never", "Name": "B", "Condition": {"Titles": 99}}])");
    std::ofstream(pack.root / "game.json") << j.dump(2);
    SimRun r = Simulate(pack.path(), Random(300, 3));
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.summary["achievements"], nlohmann::json({{"first_final", 1}})) << r.summary.dump();
}

// A final the profile holds twice (a profile from an older game that recorded it again) is named
// as soon as the sim reaches it.
TEST(Sim, AFinalReachedMustBeInTheProfileOnce) {
    std::ostringstream out;
    EventFlowSim sim(kPacks + "sim_story", Random(300, 3), out);
    sim.game().storage.NodesData.OpenedFinals = {1, 1};
    EXPECT_EQ(sim.Run(), 1);
    EXPECT_NE(out.str().find("final 1 was reached, but the profile's OpenedFinals holds it 2 times"), std::string::npos) << out.str();
}

// The reload check saves into a slot of its own and gives back the slot a death returns to: the
// same script, through a death and its restart, plays the same with the check and without it.
TEST(Sim, ReloadCheckChangesNothingThePlayShows) {
    SimOptions checked = Script({2, 1, 1});
    checked.checkInvariants = true;
    SimRun plain = Simulate(kPacks + "sim_story", Script({2, 1, 1}));
    std::ostringstream out;
    EventFlowSim sim(kPacks + "sim_story", checked, out);
    ASSERT_EQ(sim.Run(), 0) << out.str();
    EXPECT_EQ(out.str(), plain.out);
    auto& storage = sim.game().storage;
    EXPECT_TRUE(storage.SaveExists(SaveKind::Game, 1)) << "the check saved nowhere";
    EXPECT_EQ(sim.game().gm.LastSaveNum, 0);
}

// A game whose map opens at the start, saved in the middle of its first path, loads back onto
// the map instead of the event it was saved at: the check reports it at the step it happens.
// A game whose map opens on start, saved inside the first path's events (no path opened yet),
// loads back into the event it was saved in, not onto the map: the reload check stays quiet.
TEST(Sim, AGameSavedInAnEventLoadsBackIntoItWhenTheMapOpensOnStart) {
    PackCopy pack("sim_story");
    pack.Settings("GameController", {{"MapType", "ChapterMap"}, {"MapOpenOnStart", true}});
    std::filesystem::create_directories(pack.path() + "/maps");
    std::ofstream(pack.path() + "/maps/chapters.json")
        << R"({"version": 1, "Picture": "M", "MapRange": {"MinX": 0, "MinY": 0, "MaxX": 0, "MaxY": 0},
              "Paths": [{"Num": 1, "Position": [-1, 0], "Images": ["P"]}, {"Num": 2, "Position": [1, 0], "Images": ["P"]}]})";
    SimRun r = Simulate(pack.path(), Random(20, 1));
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    for (const auto& line : r.lines) EXPECT_FALSE(line.contains("error")) << line.dump();
}

// Random play saves into slots and loads them back through the pause menu and the slot panels,
// checking each time that the loaded game shows the event it was saved at; it opens and closes the
// book through the game screen too, which may change nothing but the title worn.
TEST(Sim, RandomPlaySavesAndLoadsThroughTheSlotPanels) {
    std::ostringstream out;
    EventFlowSim sim(QM_SOURCE_DIR "/games/demo", Random(400, 3), out);
    EXPECT_EQ(sim.Run(), 0) << out.str();
    EXPECT_GT(sim.SaveLoadsPlayed(), 3);
    EXPECT_GT(sim.BooksPlayed(), 3) << "the book was opened and closed through the screen";
}

// The demo's travel map is walked on its screen: each map step names its destination, the route's
// length and whether a road event stopped the walk, and the summary counts walks, road events,
// gates passed and points entered.
TEST(Sim, TheDemoIsWalkedOnItsMapScreen) {
    SimRun r = Simulate(std::string(QM_SOURCE_DIR) + "/games/demo", Random(800, 1));
    ASSERT_EQ(r.status, 0) << r.err << (r.lines.empty() ? "" : r.lines.back().dump());
    for (const char* count : {"walks", "roadEvents", "gatesCrossed", "pointsEntered"})
        EXPECT_GT(r.summary[count].get<int>(), 0) << count << " " << r.summary.dump();
    int walks = 0;
    for (const auto& line : r.lines) {
        if (line["kind"] != "map" || !(line.contains("point") || line.contains("gate"))) continue;
        ++walks;
        EXPECT_GE(line["route"].get<int>(), 2) << line.dump();
        EXPECT_TRUE(line["roadEvent"].is_boolean()) << line.dump();
        EXPECT_TRUE(line.contains("enter") || line.contains("cross") || line["roadEvent"] == true) << line.dump();
    }
    EXPECT_EQ(walks, r.summary["walks"].get<int>());
}

// A chapter map with saves is played on its screen: its map steps offer the chapters reached so
// far, and a replayed chapter starts from its snapshot (chapter 2 comes back with item 1 and 5
// gold, whatever chapter 3 had gathered). The invariants check every apply.
TEST(Sim, TheChapterMapIsPlayedOnItsScreen) {
    SimRun scripted = Simulate(kPacks + "chapter_map", Script({1, 2, 1, 2, 1}));
    ASSERT_EQ(scripted.status, 0) << scripted.out << scripted.err;
    std::vector<nlohmann::json> maps;
    for (const auto& line : scripted.lines)
        if (line["kind"] == "map") maps.push_back(line);
    ASSERT_EQ(maps.size(), 2u) << scripted.out;
    EXPECT_EQ(maps[0]["choices"], nlohmann::json::array({1, 2}));
    EXPECT_EQ(maps[1]["choices"], nlohmann::json::array({1, 2, 3}));
    EXPECT_EQ(maps[1]["enter"], 2);
    EXPECT_EQ(maps[1]["items"], nlohmann::json::array({1}));
    EXPECT_EQ(maps[1]["characteristics"]["2"], 5);

    SimRun r = Simulate(kPacks + "chapter_map", Random(400, 2));
    ASSERT_EQ(r.status, 0) << r.err << (r.lines.empty() ? "" : r.lines.back().dump());
    EXPECT_GT(r.summary["finals"]["1"].get<int>(), 0) << r.summary.dump();
}

}  // namespace
}  // namespace qm::app::sim
