// What a newcomer meets first: `quillmark --version` prints the name and version; `quillmark`
// started from any folder without a pack finds the demo beside the program (its build tree, or
// the data folder of an installed copy) and otherwise stops at once, naming the folders it looked
// in; the window is titled with the game's name. The folder search runs as the real program,
// copied into each layout and started from a folder that has no pack.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Commands.h"
#include "app/PackLoad.h"
#include "app/PlayCommand.h"
#include "tests/app/ChildProcess.h"

namespace qm::app {
namespace {

namespace fs = std::filesystem;

const fs::path kDemo = fs::path(QM_SOURCE_DIR) / "games" / "demo";

struct Ran {
    int status = -1;
    std::string out, err;
};

// Starts `program args...` in `folder` with the dummy video and audio drivers and waits for it.
Ran Start(const fs::path& program, const std::vector<std::string>& args, const fs::path& folder) {
    const fs::path outFile = folder / "run.out", errFile = folder / "run.err";
    pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(folder.c_str()) != 0) ::_exit(120);
        test::PrepareChild(outFile, errFile);
        std::vector<std::string> all{program.string()};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(121);
    }
    Ran r;
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) r.status = WEXITSTATUS(status);
    r.out = test::ReadWhole(outFile);
    r.err = test::ReadWhole(errFile);
    fs::remove(outFile);
    fs::remove(errFile);
    return r;
}

class StartUp : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("qm-startup-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        elsewhere = root / "elsewhere";
        fs::create_directories(elsewhere);
    }
    void TearDown() override { fs::remove_all(root); }

    // The program at `relative` under the test's folder: a hard link to the built one (the same
    // file system holds both here), else a copy. /proc/self/exe names the path it was started by.
    fs::path PlaceProgram(const fs::path& relative) {
        fs::path at = root / relative;
        fs::create_directories(at.parent_path());
        std::error_code ec;
        fs::create_hard_link(QM_QUILLMARK, at, ec);
        if (ec) fs::copy_file(QM_QUILLMARK, at);
        return at;
    }
    void PlaceDemo(const fs::path& relative) {
        fs::create_directories((root / relative).parent_path());
        fs::create_directory_symlink(kDemo, root / relative);
    }

    fs::path root, elsewhere;
};

// [SECTION] --version

TEST_F(StartUp, VersionPrintsTheNameAndVersion) {
    Ran r = Start(QM_QUILLMARK, {"--version"}, elsewhere);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, std::string("quillmark ") + QM_VERSION + "\n");
    EXPECT_EQ(r.err, "");
}

// [SECTION] The default pack

TEST(DefaultPack, IsLookedForInTheWorkingFolderTheBuildTreeAndTheInstalledDataFolder) {
    EXPECT_EQ(DefaultPackFolders("/src/quillmark/build/app/quillmark"),
              (std::vector<fs::path>{"games/demo", "/src/quillmark/games/demo", "/src/quillmark/build/share/quillmark/games/demo"}));
    EXPECT_EQ(DefaultPackFolders("/opt/qm/bin/quillmark"),
              (std::vector<fs::path>{"games/demo", "/opt/games/demo", "/opt/qm/share/quillmark/games/demo"}));
    // Without the program's file: the working folder only.
    EXPECT_EQ(DefaultPackFolders({}), (std::vector<fs::path>{"games/demo"}));
}

TEST(DefaultPack, TheFirstPackFoundIsTakenAndNoneNamesEveryFolderTried) {
    std::string error;
    EXPECT_EQ(FindDefaultPack({"/nonexistent/games/demo", kDemo}, error), kDemo.string());
    EXPECT_EQ(error, "");
    EXPECT_EQ(FindDefaultPack({"/nonexistent/a", "/nonexistent/b"}, error), "");
    EXPECT_EQ(error,
              "no game pack was given and the demo pack is in none of the folders looked in (/nonexistent/a, /nonexistent/b); "
              "give the pack folder: quillmark PACK");
}

TEST_F(StartUp, TheDemoIsFoundInTheBuildTreeFromAnotherFolder) {
    fs::path program = PlaceProgram("tree/build/app/quillmark");
    PlaceDemo("tree/games/demo");
    Ran r = Start(program, {"--headless"}, elsewhere);
    EXPECT_EQ(r.status, 0) << r.err;
    // The menu has its texts: the tables were read (a pack-less start logged missing keys).
    EXPECT_EQ(r.err.find("MENU_NEW_GAME"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("error:"), std::string::npos) << r.err;
}

TEST_F(StartUp, TheDemoIsFoundInTheInstalledDataFolderFromAnotherFolder) {
    fs::path program = PlaceProgram("prefix/bin/quillmark");
    PlaceDemo("prefix/share/quillmark/games/demo");
    Ran r = Start(program, {"--headless"}, elsewhere);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("error:"), std::string::npos) << r.err;
}

TEST_F(StartUp, WithoutADemoAnywhereItStopsNamingTheFoldersTried) {
    fs::path program = PlaceProgram("bare/bin/quillmark");
    Ran r = Start(program, {"--headless"}, elsewhere);
    EXPECT_EQ(r.status, 2);
    const std::string folders = (elsewhere / "games/demo").string() + ", " + (root / "games/demo").string() + ", " +
                                (root / "bare/share/quillmark/games/demo").string();
    EXPECT_EQ(r.err, "quillmark: no game pack was given and the demo pack is in none of the folders looked in (" + folders +
                         "); give the pack folder: quillmark PACK\n");
    EXPECT_EQ(r.out, "");
}

TEST_F(StartUp, AnExplicitPackIsNotSearchedFor) {
    fs::path program = PlaceProgram("prefix/bin/quillmark");
    PlaceDemo("prefix/share/quillmark/games/demo");
    Ran r = Start(program, {"--headless", "games/demo"}, elsewhere);
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("the game pack games/demo does not exist"), std::string::npos) << r.err;
}

// [SECTION] The window's title

TEST(WindowTitle, IsTheGamesNameInThePlayersLanguage) {
    LoadedPack demo = LoadPack(kDemo.string());
    Game& g = *demo.game;
    const std::pair<const char*, const char*> names[] = {{"en_US", "The Ember Road"}, {"ru_RU", "Дорога огня"}, {"de_DE", "Der Glutweg"}};
    for (auto [lang, name] : names) {
        g.storage.NodesData.Language = lang;
        EXPECT_EQ(GameTitle(g), name) << lang;
    }
}

TEST(WindowTitle, FallsBackToEnglishThenTheShortNameThenQuillmark) {
    Game g;
    g.storage.NodesData.Language = "fr_FR";
    EXPECT_EQ(GameTitle(g), "Quillmark");
    g.storage.GameShortName = "demo";
    EXPECT_EQ(GameTitle(g), "demo");
    g.gm.LocalizeText.insert("GAME_NAME", {{"ru_RU", "Дорога"}});
    EXPECT_EQ(GameTitle(g), "Дорога");
    g.gm.LocalizeText["GAME_NAME"] = {{"ru_RU", "Дорога"}, {"en_US", "The Road"}, {"fr_FR", ""}};
    EXPECT_EQ(GameTitle(g), "The Road");
}

}  // namespace
}  // namespace qm::app
