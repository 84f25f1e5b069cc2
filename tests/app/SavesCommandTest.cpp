// `quillmark saves` on a database written by the game itself.
#include "app/SavesCommand.h"

#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../platform/Unprivileged.h"
#include "game/endings/LocalGameServices.h"
#include "game/persistence/SaveLoadScript.h"
#include "platform/prefs/SqlitePrefsStore.h"

namespace qm::app {
namespace {

namespace fs = std::filesystem;

// Runs the saves command in process on a real SQLite file in a folder of the test's own, and
// checks its status, its output and what it leaves on disk. SetUp lets the game's own save code
// write the data and closes the store on return, because the command refuses a database that is
// held open; tests that add keys later do it in an inner block for the same reason. Run replaces
// the captured output, so a test has to read it before the next Run. Tests for unwanted writes
// compare exports or file contents before and after.
class SavesCommand : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        dir = fs::temp_directory_path() /
              ("qm-saves-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can come round again, so a folder left by an earlier run is cleared first.
        fs::remove_all(dir);
        fs::create_directories(dir);
        db = (dir / "prefs.sqlite3").string();

        // Played by the game: a profile, an autosave with a snapshot, a manual save, a setting.
        std::string error;
        // Declared before the script that keeps a plain pointer to it, and closed when SetUp
        // returns, which frees the database for the command.
        auto store = SqlitePrefsStore::Open(db, error);
        ASSERT_TRUE(store) << error;
        GameManager gm;
        // Two characteristics, to match the two values given to Parameters below.
        for (int k = 1; k <= 2; ++k) gm.CharacteristicsText.set(k, Characteristics{});
        LangSystem lang;
        Log log;
        SaveLoadScript s;
        s.Connect(gm, lang, log, store.get());
        s.DeviceLocale = [] { return std::string("en_US.UTF-8"); };
        // A fixed time, which the list and show tests look for in the output.
        s.Now = [] { return DateTime{2024, 5, 17, 9, 30, 0}; };
        s.Awake();
        ASSERT_TRUE(s.Start());
        s.NodesData.Titles = {3};
        gm.ChapterNum = 2;
        gm.Parameters = {5, 6};
        s.Nodes.Items = {11};
        s.Nodes.NewDeathTextNums.set(1, NewStatScript(4, {50}));
        // The snapshot is a copy taken after the item was added, so the one stored under path 2
        // holds item 11 as well.
        s.Nodes.PathData.set(2, NodesV2(s.Nodes, false, true));
        // The game's own save goes to the autosave, Game0; the next line writes the map's copy
        // into slot 1 as a manual save.
        ASSERT_TRUE(s.SaveGame(s.Nodes, false));
        ASSERT_TRUE(s.Save(s.MapCheckpointNodes, SaveKind::Game, 1));
        store->SetInt("ScreenWidth", 1920);
        // A value damaged on disk.
        std::string game1 = store->GetString("Game1");
        // Guards the edit below, which relies on the first field being exactly these three
        // characters and a dollar sign.
        ASSERT_TRUE(game1.starts_with("5;6$"));
        // Keeps everything from the dollar sign on, so "5;6$..." becomes "5;x$..." and only the
        // first field, Parameters, is broken.
        store->SetString("Game2", "5;x" + game1.substr(3));
    }
    void TearDown() override { fs::remove_all(dir); }

    // Clears both streams first, so they hold the output of the latest command alone.
    int Run(std::vector<std::string> args) {
        out.str("");
        err.str("");
        return Saves(args, out, err);
    }

    fs::path dir;
    std::string db;
    std::ostringstream out, err;
};

TEST_F(SavesCommand, ListShowsEachSlotWithItsSummaryOrDamaged) {
    // The status is 0 although Game2 is damaged: a broken slot is reported on its own line and
    // does not stop the list.
    ASSERT_EQ(Run({"list", "--prefs", db}), 0) << err.str();
    std::string text = out.str();
    EXPECT_NE(text.find("Data\tprofile, language en_US, 1 titles"), std::string::npos) << text;
    EXPECT_NE(text.find("Game0\tchapter 2, path 1, saved 2024-05-17 09:30:00, path finished, 1 path snapshots"), std::string::npos) << text;
    EXPECT_NE(text.find("Game1\tchapter 2, path 1"), std::string::npos) << text;
    EXPECT_NE(text.find("Game2\tdamaged: field 0 (Parameters)"), std::string::npos) << text;
    EXPECT_NE(text.find("ScreenWidth\t1920"), std::string::npos) << text;
}

TEST_F(SavesCommand, KeysAndTextsFromTheStoreNeverReachTheTerminalRaw) {
    {
        std::string error;
        auto store = SqlitePrefsStore::Open(db, error);
        ASSERT_TRUE(store) << error;
        // The key holds control bytes that a terminal would act on. The list has to print them as
        // visible escapes such as \x1b and leave the ordinary characters between them as they are.
        store->SetString("\x1b]0;owned\x07\x1b[2J", "x");
    }
    ASSERT_EQ(Run({"list", "--prefs", db}), 0) << err.str();
    EXPECT_EQ(out.str().find('\x1b'), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("\\x1b]0;owned\\x07\\x1b[2J"), std::string::npos) << out.str();
}

TEST_F(SavesCommand, PrefsCanComeBeforeTheCommandWord) {
    // The option and its value come before the command word here; the other tests put them after
    // it.
    ASSERT_EQ(Run({"--prefs", db, "show", "ScreenWidth"}), 0) << err.str();
    EXPECT_EQ(nlohmann::json::parse(out.str()), 1920);
}

TEST_F(SavesCommand, ShowDecodesWithTheRecordFieldNames) {
    ASSERT_EQ(Run({"show", "Game0", "--prefs", db}), 0) << err.str();
    auto j = nlohmann::json::parse(out.str());
    EXPECT_EQ(j["Parameters"], nlohmann::json({5, 6}));
    EXPECT_EQ(j["Items"], nlohmann::json({11}));
    // A pair is shown as an object with Key and Value, and the numbered entries use their number
    // as a text key, as JSON objects require.
    EXPECT_EQ(j["NewDeathTextNums"]["1"]["Key"], 4);
    EXPECT_EQ(j["NewDeathTextNums"]["1"]["Value"], nlohmann::json({50}));
    EXPECT_EQ(j["SavesData"]["ChapterNum"], 2);
    EXPECT_EQ(j["SavesData"]["SaveTime"], "2024-05-17 09:30:00");
    EXPECT_EQ(j["PathData"]["2"]["Items"], nlohmann::json({11}));

    ASSERT_EQ(Run({"show", "Data", "--prefs", db}), 0) << err.str();
    j = nlohmann::json::parse(out.str());
    EXPECT_EQ(j["Titles"], nlohmann::json({3}));
    EXPECT_EQ(j["Language"], "en_US");
    // SetUp never sets the volume, so this is the profile's starting value. 0.5 is exact in
    // binary, so plain equality works.
    EXPECT_EQ(j["MusicVolume"], 0.5);

    ASSERT_EQ(Run({"show", "ScreenWidth", "--prefs", db}), 0);
    EXPECT_EQ(nlohmann::json::parse(out.str()), 1920);
}

TEST_F(SavesCommand, ShowAchievementsListsEachUnlockWithItsTime) {
    // Having no achievements is a valid answer, an empty object with status 0, unlike asking for a
    // missing key.
    ASSERT_EQ(Run({"show", "Achievements", "--prefs", db}), 0) << err.str();
    EXPECT_EQ(nlohmann::json::parse(out.str()), nlohmann::json::object());  // none yet
    {
        std::string error;
        auto store = SqlitePrefsStore::Open(db, error);
        ASSERT_TRUE(store) << error;
        Log log;
        LocalGameServices local(store.get(), log);
        local.Now = [] { return DateTime{2024, 5, 18, 20, 15, 0}; };
        // A progress of 100 unlocks the achievement and stores the time. Show gives the bare name,
        // while list prints the whole key with its "Achievement." prefix.
        local.ReportProgress("first_light", 100);
        local.ReportProgress("grey_accord", 100);
    }
    ASSERT_EQ(Run({"show", "Achievements", "--prefs", db}), 0) << err.str();
    EXPECT_EQ(nlohmann::json::parse(out.str()),
              nlohmann::json({{"first_light", "2024-05-18 20:15:00"}, {"grey_accord", "2024-05-18 20:15:00"}}));
    ASSERT_EQ(Run({"list", "--prefs", db}), 0) << err.str();
    EXPECT_NE(out.str().find("Achievement.first_light\tachievement unlocked 2024-05-18 20:15:00"), std::string::npos) << out.str();
}

TEST_F(SavesCommand, ShowOfADamagedOrMissingKeyFails) {
    EXPECT_EQ(Run({"show", "Game2", "--prefs", db}), 1);
    EXPECT_NE(err.str().find("\"Game2\" is damaged: field 0 (Parameters)"), std::string::npos) << err.str();
    // Status 1 does not mean empty output: the raw text is still printed as JSON under "value",
    // while the reason goes to the error stream.
    EXPECT_TRUE(nlohmann::json::parse(out.str())["value"].get<std::string>().starts_with("5;x$")) << "the stored text, for repair by hand";
    EXPECT_EQ(Run({"show", "Game7", "--prefs", db}), 1);
    EXPECT_NE(err.str().find("no key \"Game7\""), std::string::npos);
}

TEST_F(SavesCommand, ExportThenImportRestoresEveryKeyAndKeepsABackup) {
    std::string exported = (dir / "saves.json").string();
    ASSERT_EQ(Run({"export", exported, "--prefs", db}), 0) << err.str();
    nlohmann::json j;
    std::ifstream(exported) >> j;
    // The five keys SetUp wrote: the profile, three game slots and the screen width. The damaged
    // slot is exported too.
    EXPECT_EQ(j.size(), 5u);
    EXPECT_EQ(j["ScreenWidth"], 1920) << "integers stay numbers";
    EXPECT_TRUE(j["Game0"].is_string());

    // Play on, then restore the export.
    {
        std::string error;
        auto store = SqlitePrefsStore::Open(db, error);
        ASSERT_TRUE(store);
        store->SetString("Game0", "newer");
        store->SetString("Extra", "kept");
    }
    std::string backup = (dir / "backup.json").string();
    // The file carries the damaged Game2, so the import needs --allow-damaged to accept it.
    ASSERT_EQ(Run({"import", exported, "--prefs", db, "--backup", backup, "--allow-damaged"}), 0) << err.str();
    nlohmann::json saved;
    std::ifstream(backup) >> saved;
    EXPECT_EQ(saved["Game0"], "newer") << "the backup holds what was replaced";

    ASSERT_EQ(Run({"export", "-", "--prefs", db}), 0);
    auto now = nlohmann::json::parse(out.str());
    // Goes through the exported keys only, so the Extra key added since then is checked
    // separately.
    for (const auto& [key, value] : j.items()) EXPECT_EQ(now[key], value) << key;
    EXPECT_EQ(now["Extra"], "kept") << "keys not in the file are left alone";
}

TEST_F(SavesCommand, ImportChecksEverythingBeforeWritingAnything) {
    std::string file = (dir / "bad.json").string();
    struct Case {
        std::string json;
        std::string message;
    };
    // One case per way to be refused: a save that does not decode, a fraction, 4294967296, which
    // is one more than 32 bits can hold, a JSON array, and text that breaks off.
    const Case cases[] = {
        {R"({"Game0": "1;2;x", "Data": "ok"})", "\"Game0\" is not a valid save"},
        {R"({"ScreenWidth": 1.5})", "must be a string or a 32-bit whole number"},
        {R"({"ScreenWidth": 4294967296})", "must be a string or a 32-bit whole number"},
        {R"([1, 2])", "is not a JSON object"},
        {R"({"Game0": )", "is not a JSON object"},
    };
    std::string before;
    ASSERT_EQ(Run({"export", "-", "--prefs", db}), 0);
    before = out.str();
    for (const auto& c : cases) {
        std::ofstream(file) << c.json;
        EXPECT_EQ(Run({"import", file, "--prefs", db}), 1) << c.json;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        ASSERT_EQ(Run({"export", "-", "--prefs", db}), 0);
        // The whole export has to match the one taken before the first case, so not even a valid
        // entry beside a bad one may have been written.
        EXPECT_EQ(out.str(), before) << c.json;
    }
}

TEST_F(SavesCommand, RefusesWhileTheGameHoldsTheDatabaseAndNeverCreatesOne) {
    {
        std::string error;
        // Held open until the block ends, as a running game would hold it; even list, which only
        // reads, has to refuse.
        auto game = SqlitePrefsStore::Open(db, error);
        ASSERT_TRUE(game);
        EXPECT_EQ(Run({"list", "--prefs", db}), 1);
        EXPECT_NE(err.str().find("in use by another running copy"), std::string::npos) << err.str();
    }
    // Neither the file nor its folder exists, and the command must not create them.
    std::string missing = (dir / "none" / "prefs.sqlite3").string();
    EXPECT_EQ(Run({"list", "--prefs", missing}), 1);
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_NE(Run({"frobnicate"}), 0);
}

TEST_F(SavesCommand, ImportsWithinOneSecondKeepEveryBackup) {
    std::string first = (dir / "first.json").string(), second = (dir / "second.json").string();
    std::ofstream(first) << R"({"Setting": 1})";
    std::ofstream(second) << R"({"Setting": 2})";
    // No backup name is given in these three imports, so the command picks the names. Imports this
    // close together can fall within one second, and the names still have to differ.
    ASSERT_EQ(Run({"import", first, "--prefs", db}), 0) << err.str();
    ASSERT_EQ(Run({"import", second, "--prefs", db}), 0) << err.str();
    ASSERT_EQ(Run({"import", second, "--prefs", db}), 0) << err.str();
    std::vector<nlohmann::json> backups;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".before-import-") != std::string::npos) {
            nlohmann::json j;
            std::ifstream(e.path()) >> j;
            backups.push_back(j);
        }
    ASSERT_EQ(backups.size(), 3u) << "one backup per import, none written over";
    // Each backup holds the state before its import: no Setting before the first, 1 before the
    // second and 2 before the third. One of each shows that none was lost or repeated.
    int withoutSetting = 0, withOne = 0, withTwo = 0;
    for (const auto& b : backups) {
        if (!b.contains("Setting"))
            ++withoutSetting;
        else if (b["Setting"] == 1)
            ++withOne;
        else if (b["Setting"] == 2)
            ++withTwo;
    }
    EXPECT_EQ(withoutSetting, 1) << "the state before the first import is kept";
    EXPECT_EQ(withOne, 1);
    EXPECT_EQ(withTwo, 1);

    // A backup named on the command line never replaces a file either.
    std::string taken = (dir / "taken.json").string();
    std::ofstream(taken) << "keep me";
    // The named backup file exists already, so the import has to stop before it writes to either
    // the file or the database.
    EXPECT_EQ(Run({"import", first, "--prefs", db, "--backup", taken}), 1);
    EXPECT_NE(err.str().find("already exists"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("Nothing was imported"), std::string::npos) << err.str();
    std::ifstream in(taken);
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "keep me");
}

// list, show and export only read: an empty file stays empty (no database is made of it), and
// no file in the folder is created or changed.
TEST_F(SavesCommand, InspectingLeavesEveryFileAsItWas) {
    std::string empty = (dir / "empty.sqlite3").string();
    // Opening the stream creates the file with no bytes in it.
    std::ofstream(empty).flush();
    // Maps every file name in the folder to its bytes, so the comparison catches changed files as
    // well as ones that were added or removed.
    auto snapshot = [&] {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::directory_iterator(dir)) {
            std::ifstream in(e.path(), std::ios::binary);
            files[e.path().filename().string()] = std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        }
        return files;
    };
    auto before = snapshot();
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* out;
    };
    // An empty file counts as a store with no keys: list and export succeed on it, while show
    // fails because the key it asks for is missing.
    const Case cases[] = {
        {{"list", "--prefs", empty}, 0, "no saved games or profile in"},
        {{"show", "Data", "--prefs", empty}, 1, ""},
        {{"export", "-", "--prefs", empty}, 0, "{}"},
        {{"list", "--prefs", db}, 0, "Game0\t"},
        {{"show", "Game0", "--prefs", db}, 0, "\"Parameters\""},
        {{"export", "-", "--prefs", db}, 0, "\"ScreenWidth\": 1920"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args.back());
        EXPECT_EQ(Run(c.args), c.status) << err.str();
        EXPECT_NE(out.str().find(c.out), std::string::npos) << out.str();
    }
    EXPECT_EQ(snapshot(), before);
}

TEST_F(SavesCommand, AStoreThePlayerMayOnlyReadIsListedShownAndExported) {
    ::chmod(dir.c_str(), 0555);
    ::chmod(db.c_str(), 0444);
    // The folder and the database have just been made read-only, so a command that tried to write
    // a file beside the database would fail here.
    for (std::vector<std::string> args :
         std::vector<std::vector<std::string>>{{"list", "--prefs", db}, {"show", "Data", "--prefs", db}, {"export", "-", "--prefs", db}}) {
        SCOPED_TRACE(args[0]);
        // Root ignores permission bits, so the command runs without privileges. The callback hands
        // back one string, which is why status, output and errors are joined.
        std::string result = testing::RunUnprivileged([&] {
            std::ostringstream o, e;
            int status = Saves(args, o, e);
            return std::to_string(status) + "|" + o.str() + e.str();
        });
        // Searching backwards from position 0 matches only at the very start, so this asks for
        // status 0. It is an EXPECT so that the loop always reaches the lines that restore write
        // permission, which TearDown needs to delete the folder.
        EXPECT_EQ(result.rfind("0|", 0), 0u) << result;
    }
    ::chmod(dir.c_str(), 0700);
    ::chmod(db.c_str(), 0600);
}

}  // namespace
}  // namespace qm::app
