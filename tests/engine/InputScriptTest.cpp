// Debug steps of input scripts: the program's testing commands, run between frames.
#include <gtest/gtest.h>

#include "engine/InputScript.h"
#include "engine/Scene.h"

namespace qm {
namespace {

std::vector<std::string> Play(ScriptPlayer& player, Scene& scene, std::vector<std::string>& log) {
    int frame = 0;
    while (true) {
        player.BeforeFrame();
        if (player.finished()) break;
        scene.Tick(1.0 / 60);
        log.push_back("frame" + std::to_string(++frame));
    }
    return player.errors();
}

TEST(InputScriptDebug, CommandsRunInOrderWithTheirArgumentsAndTakeNoFrame) {
    auto parsed = ParseInputScript("frames 1\ndebug goto-event 9999\ndebug seed\nframes 1\ndebug nothing-here x\n");
    ASSERT_TRUE(parsed.ok()) << parsed.errors[0];
    Scene scene;
    ScriptPlayer player(parsed.steps, scene, [](std::string_view) { return nullptr; }, 1.0 / 60);
    std::vector<std::string> log;
    player.debugRunner = [&log](const std::string& name, const std::vector<std::string>& args) -> std::string {
        if (name == "nothing-here") return "no debug command 'nothing-here'";
        std::string entry = name;
        for (auto& a : args) entry += " " + a;
        log.push_back(entry);
        return "";
    };
    auto errors = Play(player, scene, log);
    EXPECT_EQ(log, (std::vector<std::string>{"frame1", "goto-event 9999", "seed", "frame2"}));
    EXPECT_EQ(errors, (std::vector<std::string>{"line 5: no debug command 'nothing-here'"}));
}

TEST(InputScriptDebug, WithoutARunnerEveryDebugStepIsAnErrorAndANameIsRequired) {
    EXPECT_EQ(ParseInputScript("debug\n").errors, (std::vector<std::string>{"line 1: 'debug' takes a command name"}));
    auto parsed = ParseInputScript("debug goto-event 3\n");
    Scene scene;
    ScriptPlayer player(parsed.steps, scene, [](std::string_view) { return nullptr; }, 1.0 / 60);
    std::vector<std::string> log;
    EXPECT_EQ(Play(player, scene, log), (std::vector<std::string>{"line 1: no debug command 'goto-event'"}));
}

}  // namespace
}  // namespace qm
