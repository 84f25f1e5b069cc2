/*
 * Plays a parsed input script against the shell scene and checks that a click reaches a node found
 * by name and that an action press reaches the screen in front.
 */
#include "ShellFixture.h"

#include "engine/InputScript.h"
#include "engine/Widgets.h"

namespace qm::test {
namespace {

// A scripted run against the shell scene, as `--headless --script` plays it.
TEST_F(ShellFixture, ScriptClicksNamedNodesAndPressesActions) {
    Node* play = shell.mainMenu->AddChild("PlayButton");
    play->sizeDelta = {300, 80};
    play->localPosition = {0, 200};
    play->AddComponent<Image>();
    int clicks = 0;
    play->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    StartScene();
    auto parsed = ParseInputScript("frames 2\nclick-node PlayButton\nframes 1\npress Cancel\nframes 1\n");
    ASSERT_TRUE(parsed.ok());
    ScriptPlayer player(parsed.steps, game.scene, [this](std::string_view n) { return canvas.GetNewInput().FindAction(n); }, 1.0 / 60);
    // The dispatcher picks Cancel's target by this state.
    game.gm.GameState = States::Titles;
    while (true) {
        // Feeds the input due now, so it has to come before the tick that reads it.
        player.BeforeFrame();
        if (player.finished()) break;
        Frame();
    }
    EXPECT_TRUE(player.errors().empty());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(screens.calls, (std::vector<std::string>{"ReturnButton"}));  // Cancel in the titles
}

}  // namespace
}  // namespace qm::test
