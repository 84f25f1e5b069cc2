// Files of a pack that are not what they should be: a folder, a pipe or a device where a file is
// expected, and paths in game.json that lead out of the pack. Each gets one clear error naming the
// file (or game.json and the key) and the load goes on.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "base/MappedFile.h"
#include "base/ReadFile.h"
#include "game/content/GamePack.h"
#include "game/content/LangSystem.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

// Gives each test its own temporary folder, with the pack in a subfolder so that a test can also
// place files beside the pack, outside it. SetUp writes three valid tables but no game.json: a
// test calls Settings for one before Load.
class PackFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep test processes that run at the same time out of each
        // other's folders.
        dir = fs::temp_directory_path() /
              ("qm-packfiles-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short may have left a folder of the same name.
        fs::remove_all(dir);
        pack = dir / "pack";
        fs::create_directories(pack / "tables");
        Write("tables/loc.tsv", "LocalizeString\tru_RU\ten_US\r\nKEY\tтекст\ttext\r\n");
        Write("tables/events.tsv", "1\t2\t\t0\t0\t0\t\t\r\n");
        Write("tables/cards.tsv", "Card_1\t0\t0\r\n");
    }
    void TearDown() override { fs::remove_all(dir); }

    void Write(const std::string& relative, const std::string& text) {
        fs::create_directories((pack / relative).parent_path());
        // Binary mode keeps the CR LF row ends as written. The temporary stream is closed at the
        // end of the statement, so the file is complete when Write returns.
        std::ofstream(pack / relative, std::ios::binary) << text;
    }
    // The path goes into the JSON unescaped, so it must hold no quotes or backslashes.
    void Settings(const std::string& cardsFile) {
        Write("game.json", R"({"LangSystem": {"LocalizationFiles": ["tables/loc.tsv"], "EventsFiles": ["tables/events.tsv"], )"
                           R"("CardsFile": ")" +
                               cardsFile + R"("}})");
    }
    // Every error of the load as "file: message".
    std::vector<std::string> Load(ContentTables* tables = nullptr) {
        Log log;
        LangSystem lang;
        ContentTables own;
        // Opening the pack, reading its files and building the tables share one log, so the result
        // holds the errors of all three steps in order.
        lang.ReadAssets(GamePack::Open(pack, log), log);
        lang.Load(tables ? *tables : own, log);
        std::vector<std::string> out;
        for (const auto& e : log.Entries())
            if (e.level == LogLevel::Error) out.push_back(e.file + ": " + e.message);
        return out;
    }

    fs::path dir, pack;
};

// Ways to put something other than a readable regular file at a path.
struct NotAFile {
    const char* name;
    // Must first clear whatever is at the path, since the cases run one after another on the same
    // path.
    std::function<void(const fs::path&)> make;
    const char* why;
    // Matters only where the path comes from game.json: such a path is refused for leading outside
    // before its kind of file is looked at.
    bool leavesPack = false;  // inside a pack, the path leads out of it
};

// The pipe and the device are the dangerous ones to open blindly: a plain open of a pipe waits for
// a writer, and /dev/zero never ends, so a reader without the check would hang. Of the two links
// only the device's leads out of a pack, as "nowhere.json" is resolved beside the link.
const std::vector<NotAFile>& NotFiles() {
    static const std::vector<NotAFile> cases = {
        {"missing", [](const fs::path& p) { fs::remove_all(p); }, "it does not exist"},
        {"a folder", [](const fs::path& p) { fs::remove_all(p), fs::create_directories(p / "inside"); }, "it is a folder, not a file"},
        {"a pipe", [](const fs::path& p) { fs::remove_all(p), ::mkfifo(p.c_str(), 0600); }, "it is not a regular file"},
        {"a device", [](const fs::path& p) { fs::remove_all(p), fs::create_symlink("/dev/zero", p); }, "it is not a regular file", true},
        {"a dangling link", [](const fs::path& p) { fs::remove_all(p), fs::create_symlink("nowhere.json", p); }, "it does not exist"},
    };
    return cases;
}

TEST_F(PackFiles, TheCheckedReaderRefusesWhatIsNotARegularFile) {
    fs::path file = dir / "file";
    for (const auto& c : NotFiles()) {
        SCOPED_TRACE(c.name);
        c.make(file);
        std::string why;
        EXPECT_FALSE(ReadWholeFile(file, why));
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
        MappedFile map;
        // Without this, the reason left by ReadWholeFile could pass for the one MappedFile must
        // give.
        why.clear();
        EXPECT_FALSE(map.Open(file.string(), &why));
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
    // The last case left a dangling link here, and writing through it would create "nowhere.json"
    // instead of a regular file at this path.
    fs::remove_all(file);
    std::ofstream(file) << "12345";
    std::string why;
    EXPECT_EQ(ReadWholeFile(file, why).value_or("?"), "12345");
    // The limit is in bytes, so five bytes exceed 4, while the message gives it in whole megabytes
    // and says 1 even for so small a limit.
    EXPECT_FALSE(ReadWholeFile(file, why, 4));
    EXPECT_EQ(why, "it is larger than 1 MB");
}

TEST_F(PackFiles, GameJsonThatIsNotAFileIsReportedLikeAMissingOne) {
    for (const auto& c : NotFiles()) {
        SCOPED_TRACE(c.name);
        c.make(pack / "game.json");
        Log log;
        GamePack p = GamePack::Open(pack, log);
        EXPECT_TRUE(p.Json.empty());
        // Stops the test here on a wrong count, because the lines below read the first entry.
        ASSERT_EQ(log.ErrorCount(), 1);
        EXPECT_EQ(log.Entries()[0].message.rfind("cannot open the file: ", 0), 0u) << log.Entries()[0].message;
        EXPECT_NE(log.Entries()[0].message.find(c.why), std::string::npos) << log.Entries()[0].message;
        // Errors about game.json carry its full path, unlike those about tables, which are named
        // by their path inside the pack.
        EXPECT_EQ(log.Entries()[0].file, (pack / "game.json").string());
    }
}

TEST_F(PackFiles, TablesThatAreNotFilesAreReportedAndTheLoadGoesOn) {
    Settings("tables/cards.tsv");
    for (const auto& c : NotFiles()) {
        SCOPED_TRACE(c.name);
        c.make(pack / "tables/cards.tsv");
        // New tables for each case, so that event 1 found below was loaded in this round.
        ContentTables t;
        auto errors = Load(&t);
        ASSERT_EQ(errors.size(), 1u);
        if (c.leavesPack) {
            EXPECT_EQ(errors[0], "game.json: LangSystem.CardsFile \"tables/cards.tsv\" must name a file inside the pack folder");
            continue;
        }
        EXPECT_EQ(errors[0].rfind("tables/cards.tsv: cannot open the file: ", 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(c.why), std::string::npos) << errors[0];
        EXPECT_TRUE(t.GameEventsText.contains(1)) << "the other tables still load";
    }
}

TEST_F(PackFiles, PathsInGameJsonMustStayInsideThePack) {
    // The files outside hold a valid card row, so a path wrongly followed would load without an
    // error and fail the count below.
    std::ofstream(dir / "outside.tsv") << "Card_1\t0\t0\r\n";
    fs::create_directories(dir / "elsewhere");
    std::ofstream(dir / "elsewhere" / "cards.tsv") << "Card_1\t0\t0\r\n";
    fs::create_symlink(dir / "outside.tsv", pack / "tables" / "link-out.tsv");
    fs::create_symlink(dir / "elsewhere", pack / "linked-folder");
    fs::create_symlink("cards.tsv", pack / "tables" / "link-in.tsv");
    struct Case {
        std::string path;
        bool inside;
    };
    const Case cases[] = {
        {"../../../../etc/passwd", false},
        {"../outside.tsv", false},
        {"tables/../../outside.tsv", false},
        {(dir / "outside.tsv").string(), false},  // absolute
        {"/etc/passwd", false},
        {"tables/link-out.tsv", false},      // a link inside the pack to a file outside it
        {"linked-folder/cards.tsv", false},  // through a linked folder
        {"", false},
        {"..", false},
        {".", false},
        {"tables/cards.tsv", true},
        {"tables/./cards.tsv", true},
        {"tables/../tables/cards.tsv", true},
        {"tables/link-in.tsv", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Settings(c.path);
        auto errors = Load();
        if (c.inside) {
            // The message is evaluated only when the check fails, and then there is a first error
            // to show.
            EXPECT_TRUE(errors.empty()) << errors[0];
        } else {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0], "game.json: LangSystem.CardsFile \"" + c.path + "\" must name a file inside the pack folder");
        }
    }
}

TEST_F(PackFiles, APackGivenWithATrailingSlashOrThroughALinkStillReadsItsOwnFiles) {
    Settings("tables/cards.tsv");
    fs::create_symlink(pack, dir / "link");
    // In the last root the system follows the link to the pack, goes up to its parent and enters
    // "pack" again, so all four roots name the same folder.
    for (const fs::path& root : {pack, fs::path(pack.string() + "/"), dir / "link", dir / "link" / ".." / "pack"}) {
        SCOPED_TRACE(root.string());
        Log log;
        LangSystem lang;
        ContentTables t;
        lang.ReadAssets(GamePack::Open(root, log), log);
        lang.Load(t, log);
        EXPECT_EQ(log.ErrorCount(), 0) << log.Entries()[0].Formatted();
        // No errors alone would not show that the cards were read, so a row from the file is
        // looked up too.
        EXPECT_TRUE(t.CardsText.contains("Card_1"));
    }
}

}  // namespace
}  // namespace qm
