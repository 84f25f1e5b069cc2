#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "app/PlayCommand.h"

namespace qm::app {
namespace {

namespace fs = std::filesystem;

fs::path TempDir(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("qm-headless-play-" + std::to_string(::getpid())) / name;
    fs::create_directories(dir);
    return dir;
}

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

PlayOptions HeadlessRun(const fs::path& script, const fs::path& shots) {
    PlayOptions o;
    o.pack = std::string(QM_SOURCE_DIR) + "/games/demo";
    o.headless = true;
    o.seed = 1;
    o.script = script.string();
    o.screenshots = shots.string();
    return o;
}

// The frames between screenshots are not drawn, yet every saved one must be the picture a run
// that drew every frame saves: the main menu, cards caught mid-turn, and a result face whose text
// was laid out while nothing was drawn, over embers that kept moving meanwhile.
TEST(HeadlessPlay, ScreenshotsAreTheSameWhetherOrNotEveryFrameIsDrawn) {
    fs::path dir = TempDir("same");
    fs::path script = dir / "script.txt";
    std::ofstream(script) << "frames 5\n"
                             "screenshot 1_menu\n"
                             "click-node PlayButton\n"
                             "wait 2.5\n"
                             "click-node CardButton1\n"
                             "wait 0.1\n"
                             "screenshot 2_turning\n"
                             "wait 1\n"
                             "screenshot 3_result\n"
                             "quit\n";
    PlayOptions every = HeadlessRun(script, dir / "every");
    every.drawEveryFrame = true;
    ASSERT_EQ(Play(every), 0);

    testing::internal::CaptureStdout();
    int status = Play(HeadlessRun(script, dir / "saved-only"));
    std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(status, 0);
    // Saves finish in the background, but are reported in the order they were taken.
    std::vector<std::string> lines;
    std::istringstream lineStream(out);
    for (std::string line; std::getline(lineStream, line);)
        if (line.starts_with("screenshot ")) lines.push_back(fs::path(line.substr(11)).filename().string());
    EXPECT_EQ(lines, (std::vector<std::string>{"1_menu.png", "2_turning.png", "3_result.png"}));

    for (const char* shot : {"1_menu.png", "2_turning.png", "3_result.png"}) {
        std::string a = ReadBytes(dir / "every" / shot), b = ReadBytes(dir / "saved-only" / shot);
        ASSERT_FALSE(a.empty()) << shot;
        EXPECT_TRUE(a == b) << shot << " differs";
    }
    fs::remove_all(dir);
}

// A save that fails on its background thread still fails the run.
TEST(HeadlessPlay, AScreenshotThatCannotBeWrittenFailsTheRun) {
    fs::path dir = TempDir("unwritable");
    fs::path script = dir / "script.txt";
    std::ofstream(script) << "frames 1\nscreenshot shot\nquit\n";
    std::ofstream(dir / "file") << "not a folder";
    EXPECT_EQ(Play(HeadlessRun(script, dir / "file" / "shots")), 1);
    EXPECT_FALSE(fs::exists(dir / "file" / "shots" / "shot.png"));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace qm::app
