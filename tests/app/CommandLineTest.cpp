// The command line refuses what it cannot do, with a message saying what is wrong and a non-zero
// exit: a pack that is not a folder with a game.json, numbers out of range, an unknown language,
// and files (scripts, packs) that are folders or pipes. Run in-process through Main.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Commands.h"

namespace qm::app {
namespace {

namespace fs = std::filesystem;

// What one run of Main leaves behind: its return value and the text caught on each stream.
struct Result {
    int status = 0;
    std::string out, err;
};

// Runs `quillmark args...`, with standard output and error caught (CLI11 and the commands write
// to the process's streams).
Result RunMain(std::vector<std::string> args) {
    // Main expects the program's name first, as main does. The insertion has to come before the
    // pointers are taken, because it can move the strings.
    args.insert(args.begin(), "quillmark");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    // Ends the array as the standard does for main; the count passed to Main leaves it out.
    argv.push_back(nullptr);
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    Result r;
    r.status = Main(static_cast<int>(args.size()), argv.data());
    // Fetching the text also ends the capture. GoogleTest allows one capture per stream at a time,
    // so both must be fetched before the next run starts.
    r.out = ::testing::internal::GetCapturedStdout();
    r.err = ::testing::internal::GetCapturedStderr();
    return r;
}

// Gives each test a fresh folder of things that are not packs, next to the path of the real demo.
class CommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The process id and the test's name keep test processes running side by side out of each
        // other's folders.
        dir = fs::temp_directory_path() /
              ("qm-cli-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "no-game");
        // A folder that bears the file's name: game.json exists here but cannot be read as a file.
        fs::create_directories(dir / "json-folder" / "game.json");
        // The content is valid JSON, so only being a file instead of a folder can get it refused.
        std::ofstream(dir / "a-file") << "{}";
        ::mkfifo((dir / "pipe").c_str(), 0600);
        demo = std::string(QM_SOURCE_DIR) + "/games/demo";
    }
    // Runs after a failed assertion too, so the folder does not stay behind.
    void TearDown() override { fs::remove_all(dir); }
    std::string At(const char* name) const { return (dir / name).string(); }

    fs::path dir;
    std::string demo;
};

TEST_F(CommandLine, APackThatIsNotAFolderWithAGameIsRefusedByEveryCommand) {
    struct Case {
        std::string pack;
        const char* message;
    };
    const Case packs[] = {
        {"/nonexistent", "the game pack /nonexistent does not exist"},
        {At("a-file"), "is not a folder; give the folder that holds game.json"},
        {At("pipe"), "is not a folder"},
        {At("no-game"), "is not a game pack: cannot open its game.json: it does not exist"},
        {At("json-folder"), "is not a game pack: cannot open its game.json: it is a folder, not a file"},
    };
    for (const auto& c : packs) {
        // Playing has no subcommand, so there the pack itself comes first. Five packs through five
        // commands make 25 runs.
        for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
                 {c.pack, "--headless"}, {"check", c.pack}, {"dump", c.pack}, {"sim", c.pack}, {"gallery", c.pack}}) {
            SCOPED_TRACE(args[0] + " " + c.pack);
            Result r = RunMain(args);
            EXPECT_NE(r.status, 0);
            EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        }
    }
}

TEST_F(CommandLine, NumbersOutOfRangeAreRefusedWithTheirRange) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // The cases sit at and beyond the limits: 18446744073709551616 is one more than 64 unsigned
    // bits hold, and 3000000000 is too large for a signed 32-bit number. "12abc" and "1024x768x2"
    // begin well, so a parser that stops at the first odd character would wrongly accept them. In
    // "0x768" the width is 0, below the minimum of 64.
    const Case cases[] = {
        {{"--headless", "--seed", "-1", demo}, "the seed must be a whole number from 0 to 18446744073709551615, not '-1'"},
        {{"--headless", "--seed", "18446744073709551616", demo}, "the seed 18446744073709551616 is larger than 18446744073709551615"},
        {{"--headless", "--seed", "99999999999999999999999", demo}, "is larger than 18446744073709551615"},
        {{"--headless", "--seed", "12abc", demo}, "not '12abc'"},
        {{"--headless", "--seed", "", demo}, "the seed must be a whole number"},
        {{"--quit-after-frames", "0", demo}, "must be a whole number from 1 to 2147483647, not '0'"},
        {{"--quit-after-frames", "-5", demo}, "not '-5'"},
        {{"--quit-after-frames", "3000000000", demo}, "not '3000000000'"},
        {{"sim", demo, "--random", "0"}, "must be a whole number from 1 to 2147483647, not '0'"},
        {{"sim", demo, "--seed", "-1"}, "not '-1'"},
        {{"--headless", "--lang", "", demo}, "the language code is empty"},
        {{"--headless", "--size", "1680", demo},
         "the size must be WIDTHxHEIGHT in pixels, each from 64 to 16384 (e.g. 1680x1050), not '1680'"},
        {{"--headless", "--size", "0x768", demo}, "not '0x768'"},
        {{"--headless", "--size", "1024x768x2", demo}, "not '1024x768x2'"},
        {{"--headless", "--size", "99999x768", demo}, "not '99999x768'"},
    };
    for (const auto& c : cases) {
        // Reads three arguments, so every case in the table needs at least that many.
        SCOPED_TRACE(c.args[0] + " " + c.args[1] + " " + c.args[2]);
        Result r = RunMain(c.args);
        EXPECT_NE(r.status, 0);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // The largest double starts with these digits; a range check with no real upper limit
        // would print it as its bound.
        EXPECT_EQ(r.err.find("1.79769"), std::string::npos) << "no 300-digit bound: " << r.err;
    }
}

TEST_F(CommandLine, TheLargestSeedIsAccepted) {
    // The upper limit is inclusive: this seed must pass, while the test above has the next larger
    // number refused.
    Result r = RunMain({"sim", demo, "--choose", "1", "--seed", "18446744073709551615"});
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(CommandLine, AnUnknownLanguageStopsThePlayAndNamesThePacksLanguages) {
    Result r = RunMain({"--headless", "--lang", "xx_XX", demo});
    EXPECT_EQ(r.status, 2);
    // Matches up to de_DE, so a language added after it in the demo passes, but one added before
    // it breaks the text.
    EXPECT_NE(r.err.find("--lang: the pack has no language xx_XX; it has ru_RU, en_US, de_DE"), std::string::npos) << r.err;
}

TEST_F(CommandLine, AScriptThatIsNotAFileIsReportedNotCrashedOn) {
    // A missing file, a folder and a pipe. Nobody writes to the pipe, so simply opening it for
    // reading would block and hang the test.
    for (const char* script : {"no-such-script.txt", "no-game", "pipe"}) {
        SCOPED_TRACE(script);
        Result r = RunMain({"--headless", "--script", At(script), demo});
        EXPECT_EQ(r.status, 1);
        // Stops at the colon because the reason that follows differs between the three.
        EXPECT_NE(r.err.find(At(script) + ": cannot open the file: "), std::string::npos) << r.err;
    }
}

// A broken copy of the demo with maps/travel.json a folder: check reports it, the sim plays on;
// neither aborts.
TEST_F(CommandLine, PackFilesThatAreFoldersAreReportedByCheckAndSim) {
    fs::path copy = dir / "demo";
    fs::copy(demo, copy, fs::copy_options::recursive);
    // The file has to go first, since a folder cannot be created where a file stands.
    fs::remove(copy / "maps" / "travel.json");
    fs::create_directories(copy / "maps" / "travel.json");
    Result check = RunMain({"check", copy.string()});
    EXPECT_EQ(check.status, 1);
    // Check reports a pack's problems on standard output, unlike the refusals above, which go to
    // standard error.
    EXPECT_NE(check.out.find("maps/travel.json: error: cannot open the file: it is a folder, not a file"), std::string::npos) << check.out;
    Result sim = RunMain({"sim", copy.string(), "--random", "20", "--seed", "1"});
    // The summary shows that the sim reached its end; its status is left open.
    EXPECT_NE(sim.out.find("{\"summary\":"), std::string::npos) << "the sim plays on without the map file: " << sim.err;
}

}  // namespace
}  // namespace qm::app
