// Achievements: the pack's list and its conditions, the check every 5 seconds while signed in, a
// failed sign-in reporting nothing, the local provider keeping each unlock once across restarts,
// and the notice of a first unlock.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Widgets.h"
#include "game/endings/AchievementNotice.h"
#include "game/endings/Achievements.h"
#include "game/endings/GameServicesScript.h"
#include "game/endings/LocalGameServices.h"
#include "tests/shell/ShellFixture.h"

namespace qm::test {
namespace {

// The argument is pasted in as JSON text, so it must be a complete JSON value; the parser throws
// on malformed text and the test fails there.
GamePack PackWith(const char* achievements) {
    GamePack pack;
    pack.Json = nlohmann::json::parse(std::string("{\"Achievements\": ") + achievements + "}");
    return pack;
}

// "Titles" and "Finals" ask for at least that many entries in the profile, while "Final" and
// "Result" look for one particular number.
TEST(AchievementList, EachConditionKindReadsTheProfile) {
    Log log;
    auto list = ReadAchievements(PackWith(R"([
        {"Id": "titles", "Name": "A", "Condition": {"Titles": 2}},
        {"Id": "finals", "Name": "B", "Condition": {"Finals": 2}},
        {"Id": "final", "Name": "C", "Condition": {"Final": 3}},
        {"Id": "result", "Name": "D", "Picture": "P", "Description": "D_DESC", "Condition": {"Result": 1664}}])"),
                                 log);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(list[3].Picture, "P");
    EXPECT_EQ(list[3].DescriptionKey, "D_DESC");
    struct Case {
        std::vector<int> titles, finals, results;
        std::vector<bool> holds;
    };
    // The second row tells the two final conditions apart: one opened final is too few for
    // "Finals": 2, but it is number 3, so "Final": 3 holds. The third row is the reverse, with two
    // finals and neither of them 3. The last row exceeds both counts and has 3 in the middle, so
    // position does not matter.
    for (const Case& c : std::vector<Case>{{{}, {}, {}, {false, false, false, false}},
                                           {{1}, {3}, {1351}, {false, false, true, false}},
                                           {{1, 2}, {1, 2}, {1664}, {true, true, false, true}},
                                           {{5, 6, 7}, {2, 3, 1}, {}, {true, true, true, false}}}) {
        NodesDataV1 profile;
        profile.Titles = c.titles;
        profile.OpenedFinals = c.finals;
        profile.OpenedResults = c.results;
        for (std::size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i].Holds(profile), c.holds[i]) << list[i].Id;
    }
}

// Each bad entry comes second, after a valid one, so a list of one shows that the reader drops
// only the bad entry and keeps the rest.
TEST(AchievementList, AnEntryThatDoesNotReadIsNamedAndLeftOut) {
    struct Case {
        const char* entry;
        const char* message;
    };
    // A condition must be an object with exactly one known kind and a whole number above zero: an
    // unknown kind, 0, the string "3" and two kinds together all give the same message. An entry
    // without a usable "Id" is named by its place, counted from 1.
    for (const Case& c : std::vector<Case>{
             {R"({"Name": "A", "Condition": {"Titles": 1}})", "entry 2: no \"Id\""},
             {R"({"Id": "ok", "Name": "A", "Condition": {"Titles": 1}})", "the identifier \"ok\" is used twice"},
             {R"({"Id": "x", "Condition": {"Titles": 1}})", "\"x\" has no \"Name\" key"},
             {R"({"Id": "x", "Name": "A"})", "\"x\" needs a \"Condition\""},
             {R"({"Id": "x", "Name": "A", "Condition": {"Deaths": 1}})", "\"x\" needs a \"Condition\""},
             {R"({"Id": "x", "Name": "A", "Condition": {"Titles": 0}})", "\"x\" needs a \"Condition\""},
             {R"({"Id": "x", "Name": "A", "Condition": {"Titles": "3"}})", "\"x\" needs a \"Condition\""},
             {R"({"Id": "x", "Name": "A", "Condition": {"Titles": 1, "Final": 2}})", "\"x\" needs a \"Condition\""},
             {R"(7)", "entry 2: not an object"},
         }) {
        Log log;
        auto list = ReadAchievements(
            PackWith((std::string(R"([{"Id": "ok", "Name": "A", "Condition": {"Titles": 1}}, )") + c.entry + "]").c_str()), log);
        ASSERT_EQ(list.size(), 1u) << c.entry;
        ASSERT_EQ(log.Entries().size(), 1u) << c.entry;
        EXPECT_EQ(log.Entries()[0].file, "game.json");
        EXPECT_NE(log.Entries()[0].message.find(c.message), std::string::npos) << log.Entries()[0].message;
        EXPECT_NE(log.Entries()[0].message.find("left out"), std::string::npos);
    }
}

// A provider that records what reaches it, and answers the sign-in as it is told.
struct RecordingServices : GameServices {
    // Must be set before the sign-in is asked for, as Authenticate answers from it at once.
    SignInStatus answer = SignInStatus::Success;
    std::vector<std::pair<std::string, double>> reports;
    // Runs parallel to reports: times[i] is the game time at which reports[i] arrived, or 0 when
    // no clock is set.
    std::vector<double> times;
    const Clock* clock = nullptr;
    void Authenticate(std::function<void(SignInStatus)> done) override { done(answer); }
    void ReportProgress(const std::string& id, double percent) override {
        reports.emplace_back(id, percent);
        times.push_back(clock ? clock->Time() : 0);
    }
    int Count(const std::string& id) const {
        return static_cast<int>(std::count_if(reports.begin(), reports.end(), [&](auto& r) { return r.first == id; }));
    }
};

struct AchievementCheck : ShellFixture {
    RecordingServices services;
    GameServicesScript* script = nullptr;

    // The answer and the clock are set before the script is built, so a sign-in at any point from
    // then on finds them ready. The order of the two achievements here is the order in which a
    // pass reports them.
    void Build(SignInStatus answer) {
        services.answer = answer;
        services.clock = &game.clock;
        Log log;
        script = BuildGameServices(game, game.scene.root(), services,
                                   ReadAchievements(PackWith(R"([
            {"Id": "one_title", "Name": "A", "Condition": {"Titles": 1}},
            {"Id": "final_2", "Name": "B", "Condition": {"Final": 2}}])"),
                                                    log));
        StartScene();
    }
    // Counts in frames of 1/60 s. Adding 0.5 rounds to the nearest frame, so 5.05 s is 303 frames
    // even if the product falls slightly below that.
    void Wait(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) Frame();
    }
};

TEST_F(AchievementCheck, AnAchievementEarnedWhileSignedInIsReportedWithinFiveSeconds) {
    Build(SignInStatus::Success);
    EXPECT_TRUE(script->IsConnectedToGameServices);
    // Stops partway between two checks, so the title is earned at a moment that does not coincide
    // with a pass.
    Wait(7.3);
    EXPECT_TRUE(services.reports.empty());
    double earned = game.clock.Time();
    game.storage.NodesData.Titles.push_back(4);
    // Slightly longer than the 5 s period, so a pass falls within it wherever the period started.
    Wait(5.05);
    ASSERT_EQ(services.Count("one_title"), 1);
    // Nothing was reported before the title was earned, so index 0 is its first report.
    EXPECT_LE(services.times[0] - earned, 5.0);
    EXPECT_EQ(services.reports[0].second, 100);
    // Every pass reports again, in the table's order; the provider sorts out what is new.
    game.storage.NodesData.OpenedFinals.push_back(2);
    Wait(5.05);
    // One report from the earlier pass and two from this one; the assertion also guards the
    // indexing below.
    ASSERT_GE(services.reports.size(), 3u);
    EXPECT_EQ(services.reports[1].first, "one_title");
    EXPECT_EQ(services.reports[2].first, "final_2");
}

struct RefusedSignIn : AchievementCheck, ::testing::WithParamInterface<SignInStatus> {};

TEST_P(RefusedSignIn, ReportsNothingForTheRun) {
    Build(GetParam());
    // This profile meets both conditions, so only the refused sign-in can keep the reports from
    // going out.
    game.storage.NodesData.Titles = {1, 2};
    game.storage.NodesData.OpenedFinals = {2};
    Wait(30);
    // Thirty seconds cover several timed checks; these direct calls show that the check and the
    // single report are both held back too, not just the timer.
    script->CheckAchievements();
    script->SetAchievement("one_title", 100);
    EXPECT_FALSE(script->IsConnectedToGameServices);
    EXPECT_TRUE(services.reports.empty());
}
INSTANTIATE_TEST_SUITE_P(FailedOrCancelled, RefusedSignIn, ::testing::Values(SignInStatus::Failed, SignInStatus::Canceled));

TEST(LocalServices, AnUnlockIsStoredWithItsTimeAndAnnouncedOnceAcrossRestarts) {
    MemoryPrefsStore prefs;
    Log log;
    std::vector<std::string> announced;
    // Each run makes a new provider over the same prefs, so whatever the provider remembers in
    // memory is lost between runs and only the stored unlock can prevent a second announcement.
    auto run = [&] {
        LocalGameServices local(&prefs, log);
        local.Now = [] { return *DateTime::Parse("2026-12-30 14:05:00"); };
        local.onUnlocked = [&](const std::string& id) { announced.push_back(id); };
        SignInStatus status = SignInStatus::Failed;
        local.Authenticate([&](SignInStatus s) { status = s; });
        EXPECT_EQ(status, SignInStatus::Success);
        local.ReportProgress("first", 50);  // not unlocked yet
        // Repeats the full report the way the periodic check does.
        for (int pass = 0; pass < 3; ++pass) local.ReportProgress("first", 100);
    };
    run();
    EXPECT_EQ(announced, std::vector<std::string>{"first"});
    const std::string stored = prefs.GetString("Achievement.first");
    // Compared with DateTime's own text form, so the test does not fix the format in which the
    // time is stored.
    EXPECT_EQ(stored, DateTime::Parse("2026-12-30 14:05:00")->ToString());
    run();  // the next start of the game
    EXPECT_EQ(announced.size(), 1u);
    // The list gives the bare identifier, without the "Achievement." prefix of the stored key.
    auto unlocks = LocalGameServices::StoredUnlocks(prefs);
    ASSERT_EQ(unlocks.size(), 1u);
    EXPECT_EQ(unlocks[0].first, "first");
    EXPECT_EQ(unlocks[0].second, stored);
}

TEST(LocalServices, AStoreThatRefusesTheWriteStillAnnouncesOnceAndStoresLater) {
    MemoryPrefsStore prefs;
    // A non-empty text makes commits fail with it as the reason.
    prefs.FailCommits = "disk full";
    Log log;
    int announced = 0;
    LocalGameServices local(&prefs, log);
    local.onUnlocked = [&](const std::string&) { ++announced; };
    local.ReportProgress("a", 100);
    // The key is still absent at this point, so a provider that consulted only the store would
    // announce the unlock a second time.
    local.ReportProgress("a", 100);
    EXPECT_EQ(announced, 1);
    EXPECT_FALSE(prefs.HasKey("Achievement.a"));
    ASSERT_FALSE(log.Entries().empty());
    EXPECT_NE(log.Entries()[0].message.find("disk full"), std::string::npos);
    prefs.FailCommits.clear();
    // With commits working again, the next ordinary report writes the missing unlock; no separate
    // retry is needed, and the player is not told twice.
    local.ReportProgress("a", 100);
    EXPECT_TRUE(prefs.HasKey("Achievement.a"));
    EXPECT_EQ(announced, 1);
}

struct NoticeTest : ShellFixture {
    AchievementNotice* notice = nullptr;
    // Pictures, texts and the language are in place before the notice is built and the scene
    // starts. TITLE_1 is the only picture added here, which makes the second achievement's picture
    // a missing one.
    NoticeTest() {
        sprites.Add("TITLE_1");
        game.gm.LocalizeText.insert("ACHIEVEMENT_UNLOCKED", {{"ru_RU", "Достижение получено"}, {"en_US", "Achievement unlocked"}});
        game.gm.LocalizeText.insert("ACH_A", {{"ru_RU", "Первый свет"}, {"en_US", "First light"}});
        game.gm.LocalizeText.insert("ACH_B", {{"ru_RU", "Второй"}, {"en_US", "Second"}});
        game.storage.NodesData.Language = "ru_RU";
        notice = BuildAchievementNotice(game, game.scene.root());
        StartScene();
    }
    std::string NameShown() { return notice->Box->Find("Name")->GetComponent<Text>()->text; }
    void Wait(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) Frame();
    }
};

TEST_F(NoticeTest, AFirstUnlockShowsPictureAndNameThenTheNextOne) {
    EXPECT_FALSE(notice->Box->activeSelf());
    Achievement a{"a", "ACH_A", "", "TITLE_1"}, b{"b", "ACH_B", "", "NO_SUCH_PICTURE"};
    // Both are handed over before a frame runs, so the second has to wait its turn instead of
    // replacing the first.
    notice->Show(a);
    notice->Show(b);
    Frame();
    EXPECT_TRUE(notice->Box->activeSelf());
    EXPECT_EQ(NameShown(), "Первый свет");
    EXPECT_EQ(notice->Box->Find("Heading")->GetComponent<Text>()->text, "Достижение получено");
    EXPECT_EQ(notice->Picture->sprite, sprites.sprites["TITLE_1"]);
    Wait(1);
    EXPECT_FLOAT_EQ(notice->Group->alpha, 1);
    // Together with the second already waited, this comes to just over one full Length, enough to
    // end the first notice but not the second.
    Wait(AchievementNotice::Length - 1 + 0.05);
    // The second follows; a picture the pack lacks leaves the picture out rather than a blank box.
    EXPECT_EQ(notice->ShownId(), "b");
    // ShownId has already moved on; the text and picture are read after one more frame.
    Frame();
    EXPECT_EQ(NameShown(), "Второй");
    EXPECT_FALSE(notice->Picture->node().activeSelf());
    Wait(AchievementNotice::Length + 0.1);
    EXPECT_FALSE(notice->Showing());
    EXPECT_FALSE(notice->Box->activeSelf());
}

}  // namespace
}  // namespace qm::test
