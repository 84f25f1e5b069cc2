// Ctrl-C and SIGTERM end every command promptly with 128 + the signal. In process: the flag set
// before or during a long run makes it leave early. As processes: a real signal sent to a
// `quillmark` busy in its longest loops ends it within a few seconds, where the signal used to be
// turned into a quit event that only the game's frame loop read.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <streambuf>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/Commands.h"
#include "app/PlayCommand.h"
#include "app/sim/EventFlowSim.h"
#include "base/Interrupt.h"
#include "tests/app/ChildProcess.h"

namespace qm::app {
namespace {

namespace fs = std::filesystem;

const std::string kDemo = std::string(QM_SOURCE_DIR) + "/games/demo";

class Interrupt : public ::testing::Test {
protected:
    void TearDown() override { RequestInterrupt(0); }
};

// [SECTION] In process

struct FlagCase {
    const char* name;
    int signal;
    // Runs the command, returning its status and what it printed to its output.
    std::function<int(std::ostream&)> run;
};

class InterruptedCommands : public Interrupt, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(InterruptedCommands, LeaveAtOnceWithTheSignalsStatus) {
    const FlagCase& c = GetParam();
    RequestInterrupt(c.signal);
    std::ostringstream out;
    EXPECT_EQ(c.run(out), 128 + c.signal);
    // Nothing of the work was reported as if it had been done.
    EXPECT_EQ(out.str().find("errors,"), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("screenshot"), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("\"LocalizeText\""), std::string::npos) << out.str();
}

INSTANTIATE_TEST_SUITE_P(Commands, InterruptedCommands, ::testing::Values(
    FlagCase{"check", SIGINT, [](std::ostream& out) { return Check(kDemo, out); }},
    FlagCase{"dump", SIGTERM, [](std::ostream& out) { return Dump(kDemo, out); }},
    FlagCase{"gallery", SIGINT, [](std::ostream& out) {
        fs::path dir = fs::temp_directory_path() / ("qm-gallery-interrupted-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        int status = Gallery(kDemo, dir.string(), out);
        EXPECT_FALSE(fs::exists(dir / "gallery_background.png"));
        return status;
    }},
    FlagCase{"headlessPlay", SIGTERM, [](std::ostream&) {
        PlayOptions o;
        o.pack = kDemo;
        o.headless = true;
        o.maxFrames = 1000000;
        return Play(o);
    }},
    FlagCase{"sim", SIGINT, [](std::ostream& out) {
        sim::SimOptions o;
        o.randomSteps = 1000000;
        std::ostringstream err;
        return sim::Sim(kDemo, o, out, err);
    }}),
    [](const auto& info) { return std::string(info.param.name); });

// Asks for an interruption once `lines` lines were written through it.
class InterruptAfterLines : public std::streambuf {
public:
    explicit InterruptAfterLines(int lines) : _left(lines) {}
    std::string text;

protected:
    int overflow(int c) override {
        text += static_cast<char>(c);
        if (c == '\n' && --_left == 0) RequestInterrupt(SIGTERM);
        return c;
    }

private:
    int _left;
};

TEST_F(Interrupt, TheSimStopsAfterTheStepBeingPlayedAndSaysSoInItsSummary) {
    InterruptAfterLines buffer(5);
    std::ostream out(&buffer);
    std::ostringstream err;
    sim::SimOptions o;
    o.randomSteps = 1000000;
    o.checkInvariants = true;
    EXPECT_EQ(sim::Sim(kDemo, o, out, err), 143);
    std::istringstream lines(buffer.text);
    std::string line, last;
    int count = 0;
    while (std::getline(lines, line)) last = line, ++count;
    EXPECT_EQ(count, 6);  // five steps and the summary
    auto summary = nlohmann::json::parse(last)["summary"];
    EXPECT_EQ(summary["steps"], 5);
    EXPECT_EQ(summary["interrupted"], true);
    EXPECT_EQ(summary["failed"], false);
    EXPECT_NE(err.str().find("sim: interrupted (SIGTERM)"), std::string::npos) << err.str();
}

// [SECTION] As processes

// A pack whose texts keep `check` measuring for half a minute: four keys in twenty languages, each
// a 200 KB word that the text fit cuts into lines at every box.
fs::path SlowCheckPack() {
    fs::path dir = fs::temp_directory_path() / ("qm-slow-check-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::copy(std::string(QM_FIXTURES_DIR) + "/packs/events_textfit", dir, fs::copy_options::recursive);
    const char* languages[] = {"en_US", "ru_RU", "de_DE", "fr_FR", "es_ES", "it_IT", "pt_BR", "pl_PL", "uk_UA", "ja_JP",
                               "zh_CN", "ko_KR", "tr_TR", "nl_NL", "sv_SE", "cs_CZ", "fi_FI", "hu_HU", "el_GR", "da_DK"};
    std::ofstream f(dir / "tables" / "localization.tsv", std::ios::binary);
    f << "LocalizeString";
    for (const char* l : languages) f << '\t' << l;
    f << "\r\n";
    std::string word(200000, 'a');
    for (std::size_t i = 0; i < word.size(); ++i) word[i] = static_cast<char>('a' + (i * 7 + i / 13) % 26);
    for (const char* key : {"EVENT_1", "EVENT_1_ANSWER_1", "EVENT_1_ANSWER_2", "EVENT_1_RESULT_11"}) {
        f << key;
        for (std::size_t l = 0; l < std::size(languages); ++l) f << '\t' << word;
        f << "\r\n";
    }
    return dir;
}

struct ProcessCase {
    const char* name;
    int signal;
    std::function<std::vector<std::string>()> args;  // after "quillmark"
};

class SignalledProcesses : public Interrupt, public ::testing::WithParamInterface<ProcessCase> {};

TEST_P(SignalledProcesses, EndPromptlyWithTheSignalsStatus) {
    const ProcessCase& c = GetParam();
    std::vector<std::string> args{"quillmark"};
    for (auto& a : c.args()) args.push_back(a);
    const fs::path errFile = fs::temp_directory_path() / ("qm-interrupt-" + std::to_string(::getpid()) + ".err");
    const fs::path outFile = fs::temp_directory_path() / ("qm-interrupt-" + std::to_string(::getpid()) + ".out");

    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        test::PrepareChild(outFile, errFile);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        InstallInterruptHandlers();
        ::_exit(Main(static_cast<int>(argv.size()), argv.data()));
    }
    // Long enough to be past start-up and deep in the loop; each run would go on for minutes.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, WNOHANG), 0) << "the run ended before it was signalled";
    ::kill(pid, c.signal);
    // A run that stays deaf is killed after the deadline, so the test itself cannot hang.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    pid_t done = 0;
    while ((done = ::waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (done == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        FAIL() << "still running 5 s after the signal";
    }
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 128 + c.signal);
    std::string said = test::ReadWhole(errFile), printed = test::ReadWhole(outFile);
    EXPECT_NE(said.find(c.signal == SIGINT ? "interrupted (SIGINT)" : "interrupted (SIGTERM)"), std::string::npos) << said;
    // A step cut short is left out, never reported as the story's fault.
    EXPECT_EQ(printed.find("\"error\""), std::string::npos) << printed.substr(printed.size() > 2000 ? printed.size() - 2000 : 0);
    EXPECT_EQ(printed.find("\"failed\":true"), std::string::npos);
    fs::remove(errFile);
    fs::remove(outFile);
}

INSTANTIATE_TEST_SUITE_P(Quillmark, SignalledProcesses, ::testing::Values(
    ProcessCase{"checkMeasuringTexts", SIGINT, [] { return std::vector<std::string>{"check", SlowCheckPack().string()}; }},
    ProcessCase{"simAtRandom", SIGINT, [] { return std::vector<std::string>{"sim", kDemo, "--random", "100000000", "--seed", "1"}; }},
    ProcessCase{"simTerminated", SIGTERM, [] { return std::vector<std::string>{"sim", kDemo, "--random", "100000000"}; }},
    ProcessCase{"headlessScript", SIGTERM, [] {
        fs::path script = fs::temp_directory_path() / ("qm-long-wait-" + std::to_string(::getpid()) + ".txt");
        std::ofstream(script) << "wait 100000\n";
        return std::vector<std::string>{"--headless", "--script", script.string(), kDemo};
    }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qm::app
