// The SQLite preference store: values and types, durability settings, file permissions, and the
// refusals that protect a player's database (locked, damaged, not ours, missing).
#include "platform/prefs/SqlitePrefsStore.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "Unprivileged.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

// Runs SqlitePrefsStore against real files in a scratch folder and checks both what it returns and
// what it leaves on disk. Most tests open a store through OpenOk, write, close it and open again,
// or prepare a bad file and compare the refusal's text. An open store holds a lock on its
// database, so a test must let one store go before it opens the next, unless the refusal is the
// point. The path test at the end works on names alone and touches no files.
class SqlitePrefs : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel runs apart and the test name keeps tests apart. Ids are
        // reused, so a folder left by a killed run may have the same name and is cleared first.
        dir = fs::temp_directory_path() /
              ("qm-prefs-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The "game" folder is not created here: Open has to make it, and the permission test
        // checks the mode it gets.
        file = dir / "game" / "prefs.sqlite3";
    }
    void TearDown() override { fs::remove_all(dir); }

    // ASSERT_TRUE needs a void function, so a failed open is recorded here and null is returned; a
    // test that goes on to use the store should assert the pointer itself.
    std::unique_ptr<SqlitePrefsStore> OpenOk() {
        std::string error;
        auto store = SqlitePrefsStore::Open(file, error);
        EXPECT_TRUE(store) << error;
        return store;
    }

    // A file that is missing or cannot be read gives an empty string, just as an empty file does.
    static std::string Bytes(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    fs::path dir;
    fs::path file;
};

TEST_F(SqlitePrefs, StoresStringsAndIntegersExactlyAcrossReopen) {
    {
        // The block closes this store before the reopen, which its lock would otherwise refuse.
        // The values read below therefore come from the disk.
        auto store = OpenOk();
        ASSERT_TRUE(store);
        EXPECT_FALSE(store->Get("Data").exists());
        // A key that was not stored is an answer, not a failure: exists() is false while ok()
        // stays true.
        EXPECT_TRUE(store->Get("Data").ok());
        EXPECT_EQ(store->SetString("Data", "0;0;0$@$"), "");
        EXPECT_EQ(store->SetString("Code", "007"), "") << "text that looks like a number stays text";
        // The length is passed because a string built from the bare literal would end at the zero
        // byte and hold "a" instead of three bytes.
        EXPECT_EQ(store->SetString("Nul", std::string("a\0b", 3)), "");
        EXPECT_EQ(store->SetInt("ScreenWidth", 1920), "");
        // This is the smallest 32-bit int, written as a subtraction because 2147483648 does not
        // fit in an int.
        EXPECT_EQ(store->SetInt("Negative", -2147483647 - 1), "");
        EXPECT_EQ(store->SetString("Gone", "x"), "");
        EXPECT_EQ(store->DeleteKey("Gone"), "");
    }
    auto store = OpenOk();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetString("Data"), "0;0;0$@$");
    // The null checks on text() and number() pin the stored type, which GetString and GetInt alone
    // would not show.
    ASSERT_NE(store->Get("Code").text(), nullptr);
    EXPECT_EQ(*store->Get("Code").text(), "007");
    EXPECT_EQ(store->GetString("Nul"), std::string("a\0b", 3));
    ASSERT_NE(store->Get("ScreenWidth").number(), nullptr);
    EXPECT_EQ(store->GetInt("ScreenWidth"), 1920);
    EXPECT_EQ(store->GetInt("Negative"), -2147483647 - 1);
    EXPECT_FALSE(store->HasKey("Gone"));
    // Keys come back sorted, not in the order written, and the deleted key is absent.
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"Code", "Data", "Negative", "Nul", "ScreenWidth"}));
}

TEST_F(SqlitePrefs, ATransactionLandsWhole) {
    auto store = OpenOk();
    ASSERT_TRUE(store);
    PrefsTransaction t;
    t.SetString("Game0", "slot").SetString("Data", "profile").SetString("Game0", "slot, later");
    EXPECT_EQ(store->Commit(t), "");
    EXPECT_EQ(store->GetString("Game0"), "slot, later") << "later writes to a key win";
    EXPECT_EQ(store->GetString("Data"), "profile");
}

TEST_F(SqlitePrefs, FileIsPrivateAndUsesTheWriteAheadLog) {
    auto store = OpenOk();
    ASSERT_TRUE(store);
    ASSERT_EQ(store->SetString("Data", "x"), "");
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // The mask drops the file type bits, leaving the permissions: 0600 lets the owner read and
    // write and shuts out everyone else.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(file.parent_path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // SQLite removes the log when the last connection closes, so it has to be examined while the
    // store is open and after a write.
    fs::path wal = file.string() + "-wal";
    ASSERT_TRUE(fs::exists(wal)) << "writes go through the write-ahead log";
    ASSERT_EQ(::stat(wal.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Bytes 18 and 19 of the header are 2 for a database in WAL mode.
    std::string header = Bytes(file).substr(0, 20);
    EXPECT_EQ(header[18], 2);
    EXPECT_EQ(header[19], 2);
}

TEST_F(SqlitePrefs, ASecondCopyOfTheGameIsRefused) {
    auto first = OpenOk();
    ASSERT_TRUE(first);
    ASSERT_EQ(first->SetString("Data", "mine"), "");
    std::string error;
    // Both stores live in one process, so the lock must work there too; plain POSIX record locks
    // do not conflict within a process.
    auto second = SqlitePrefsStore::Open(file, error);
    EXPECT_FALSE(second);
    EXPECT_NE(error.find("in use by another running copy"), std::string::npos) << error;
    first.reset();
    auto third = OpenOk();
    ASSERT_TRUE(third) << "the lock goes with the store";
    EXPECT_EQ(third->GetString("Data"), "mine");
}

TEST_F(SqlitePrefs, DamagedOrForeignFilesAreRefusedAndLeftUntouched) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* message;
    };
    const Case cases[] = {
        {"not a database", [](const fs::path& p) { std::ofstream(p, std::ios::binary) << std::string(8192, 'q'); }, "is damaged"},
        {"another program's database",
         [](const fs::path& p) {
             sqlite3* db = nullptr;
             sqlite3_open(p.c_str(), &db);
             // This database is intact, so calling it damaged would be wrong; its contents must
             // show that it belongs to something else.
             sqlite3_exec(db, "CREATE TABLE notes(t TEXT); INSERT INTO notes VALUES('keep me')", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
         "another program"},
        {"a page overwritten",
         [](const fs::path& p) {
             {
                 // The store closes at the end of this block, so its pages are in the main file
                 // and its lock is gone before the bytes are overwritten.
                 std::string error;
                 auto store = SqlitePrefsStore::Open(p, error);
                 // 200 values of 500 bytes come to 100,000 bytes, enough to spread the table over
                 // many pages.
                 for (int i = 0; i < 200; ++i) store->SetString("Game" + std::to_string(i), std::string(500, 'a' + i % 26));
             }
             std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
             // With SQLite's usual 4096-byte pages this overwrites bytes 4196 to 7195, inside the
             // second page. The file header stays valid, so looking at the header alone would not
             // find the damage.
             f.seekp(4096 + 100);
             f << std::string(3000, '\xff');
         },
         "is damaged"},
        {"a folder", [](const fs::path& p) { fs::create_directories(p); }, "not a regular file"},
    };
    for (const auto& c : cases) {
        fs::remove_all(file);
        // The cases write their file before any store has run, so the folder must already exist.
        fs::create_directories(file.parent_path());
        c.make(file);
        std::string before = fs::is_regular_file(file) ? Bytes(file) : "";
        std::string error;
        auto store = SqlitePrefsStore::Open(file, error);
        EXPECT_FALSE(store) << c.name;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find(file.string()), std::string::npos) << "the message names the file";
        if (fs::is_regular_file(file)) {
            // Comparing inside EXPECT_TRUE keeps a failure from printing kilobytes of binary data.
            EXPECT_TRUE(Bytes(file) == before) << c.name << " must not be changed";
        }
    }
}

TEST_F(SqlitePrefs, UnreadableFileIsRefused) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    { OpenOk(); }
    ::chmod(file.c_str(), 0200);
    std::string error;
    // Mode 0200 lets the owner write but not read, so the file is there and yet cannot be opened
    // for reading.
    EXPECT_FALSE(SqlitePrefsStore::Open(file, error));
    EXPECT_NE(error.find("cannot be opened"), std::string::npos) << error;
    ::chmod(file.c_str(), 0600);
}

TEST_F(SqlitePrefs, InspectingToolsDoNotCreateADatabase) {
    std::string error;
    SqlitePrefsStore::Options options;
    options.createIfMissing = false;
    EXPECT_FALSE(SqlitePrefsStore::Open(file, error, options));
    EXPECT_NE(error.find("no save database"), std::string::npos) << error;
    // SQLite's plain open creates a missing database, so the refusal must come before that
    // happens.
    EXPECT_FALSE(fs::exists(file));
}

// What a store opened for reading finds, and that it leaves every file as it was: the folder's
// names and bytes are the same after it closes.
TEST_F(SqlitePrefs, AReadOnlyStoreReadsAndNeverCreatesOrChangesAFile) {
    // Maps each file name to its bytes, so an added, removed or altered file makes two snapshots
    // differ. The iterator throws if the folder is missing, which is why each case creates it.
    auto snapshot = [&] {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::directory_iterator(file.parent_path())) files[e.path().filename().string()] = Bytes(e.path());
        return files;
    };
    SqlitePrefsStore::Options readOnly;
    readOnly.readOnly = true;
    struct Case {
        const char* name;
        std::function<void()> make;
        std::vector<std::string> keys;
        const char* error;  // "" when it opens
    };
    const Case cases[] = {
        {"the game's database", [&] { OpenOk()->SetString("Data", "x"); }, {"Data"}, ""},
        {"an empty file", [&] { fs::create_directories(file.parent_path()), std::ofstream(file).flush(); }, {}, ""},
        {"a missing file", [&] { fs::create_directories(file.parent_path()); }, {}, "no save database"},
        {"a log left behind",
         [&] {
             // The temporary store closes at the end of this statement and takes its own log with
             // it. The three bytes written next then look like the log of a game that did not shut
             // down.
             OpenOk()->SetString("Data", "x");
             std::ofstream(file.string() + "-wal") << "log";
         },
         {},
         "was not closed by the game"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        c.make();
        auto before = snapshot();
        {
            std::string error;
            auto store = SqlitePrefsStore::Open(file, error, readOnly);
            if (*c.error) {
                EXPECT_FALSE(store);
                EXPECT_NE(error.find(c.error), std::string::npos) << error;
            } else {
                ASSERT_TRUE(store) << error;
                EXPECT_EQ(store->Keys(), c.keys);
                EXPECT_NE(store->Commit(PrefsTransaction().SetString("Data", "y")), "") << "a reader never writes";
            }
        }
        // The snapshot waits until the store is gone, since closing a SQLite database can also
        // write to or delete files.
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_F(SqlitePrefs, AReadOnlyStoreIsRefusedWhileTheGameHoldsItAndTheGameWhileItIsRead) {
    auto game = OpenOk();
    SqlitePrefsStore::Options readOnly;
    readOnly.readOnly = true;
    std::string error;
    EXPECT_FALSE(SqlitePrefsStore::Open(file, error, readOnly));
    EXPECT_NE(error.find("in use by another running copy"), std::string::npos) << error;
    game.reset();
    auto reader = SqlitePrefsStore::Open(file, error, readOnly);
    ASSERT_TRUE(reader) << error;
    SqlitePrefsStore::Problem problem{};
    // The lock works both ways: a reader keeps the game out just as the game keeps a reader out.
    EXPECT_FALSE(SqlitePrefsStore::Open(file, error, SqlitePrefsStore::Options{}, &problem));
    EXPECT_EQ(problem, SqlitePrefsStore::Problem::InUse) << error;
}

// File and folder permissions, with the tests' user unprivileged: a read-only store opens
// read-only; a writable file in a folder the game may not write names the folder.
TEST_F(SqlitePrefs, PermissionsNameTheFileOrTheFolderThatStopsTheGame) {
    { OpenOk()->SetString("Data", "x"); }
    fs::path folder = file.parent_path();
    ::chmod(dir.c_str(), 0755);
    struct Case {
        const char* name;
        mode_t folderMode, fileMode;
        bool readOnly;
        const char* result;
    };
    // Run as root, the piece becomes user 65534 and falls under the "other" bits; otherwise the
    // owner bits apply. Apart from 0755, each mode has the same digit in all three places, so the
    // case means the same either way. The last case fails although the file is writable, because
    // SQLite needs to create its log beside it.
    const Case cases[] = {
        {"a read-only file, read", 0755, 0444, true, "opened: Data"},
        {"a read-only file in a read-only folder, read", 0555, 0444, true, "opened: Data"},
        {"a read-only file, written", 0777, 0444, false,
         "cannot be opened for reading and writing (Permission denied). Check its permissions."},
        {"a writable file in a read-only folder", 0555, 0666, false,
         "does not let the game create files in it (Permission denied, mode 555)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ::chown(folder.c_str(), 0, 0);
        ::chmod(folder.c_str(), c.folderMode);
        ::chmod(file.c_str(), c.fileMode);
        // In a forked child, changes to captured variables would not reach the parent, so the
        // error, the kind of problem and the keys all travel in the returned text.
        std::string result = testing::RunUnprivileged([&] {
            SqlitePrefsStore::Options options;
            options.readOnly = c.readOnly;
            std::string error;
            SqlitePrefsStore::Problem problem{};
            auto store = SqlitePrefsStore::Open(file, error, options, &problem);
            if (!store) return error + (problem == SqlitePrefsStore::Problem::NoAccess ? " [no access]" : " [other]");
            std::string keys;
            for (const auto& k : store->Keys()) keys += k;
            return "opened: " + keys;
        });
        EXPECT_NE(result.find(c.result), std::string::npos) << result;
        if (!c.readOnly) {
            EXPECT_NE(result.find("[no access]"), std::string::npos) << result;
        }
        if (c.folderMode == 0555 && !c.readOnly) {
            EXPECT_NE(result.find(folder.string()), std::string::npos) << result;
        }
        ::chmod(folder.c_str(), 0700);
        ::chmod(file.c_str(), 0600);
    }
}

TEST(SqlitePrefsPath, FollowsXdgDataHomeWithAHomeFallback) {
    auto env = [](std::map<std::string, std::string> vars) {
        // The lookup keeps its own copy of the map, as env's parameter is gone once env returns,
        // and the pointers it hands out point into that copy. An absent variable gives null, as
        // getenv does.
        return [vars](const char* name) -> const char* {
            auto it = vars.find(name);
            return it == vars.end() ? nullptr : it->second.c_str();
        };
    };
    // With both variables set, XDG_DATA_HOME wins and HOME is not used.
    EXPECT_EQ(SqlitePrefsStore::DefaultPath("demo", env({{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/p"}})),
              fs::path("/data/quillmark/demo/prefs.sqlite3"));
    EXPECT_EQ(SqlitePrefsStore::DefaultPath("demo", env({{"HOME", "/home/p"}})),
              fs::path("/home/p/.local/share/quillmark/demo/prefs.sqlite3"));
    // A relative XDG_DATA_HOME is invalid and ignored.
    EXPECT_EQ(SqlitePrefsStore::DefaultPath("demo", env({{"XDG_DATA_HOME", "data"}, {"HOME", "/home/p"}})),
              fs::path("/home/p/.local/share/quillmark/demo/prefs.sqlite3"));
    // A short name cannot climb out of the folder.
    EXPECT_EQ(SqlitePrefsStore::DefaultPath("../x", env({{"XDG_DATA_HOME", "/d"}})), fs::path("/d/quillmark/.._x/prefs.sqlite3"));
    // The slash in "../x" becomes an underscore, but ".." has no slash to replace and would still
    // mean the parent folder, so the whole name becomes "default".
    EXPECT_EQ(SqlitePrefsStore::DefaultPath("..", env({{"XDG_DATA_HOME", "/d"}})), fs::path("/d/quillmark/default/prefs.sqlite3"));
}

}  // namespace
}  // namespace qm
