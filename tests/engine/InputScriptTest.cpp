// Input scripts: debug steps (the program's testing commands, run between frames) and the pad
// steps, which must reach the devices the way a real controller does.
#include <gtest/gtest.h>

#include "engine/InputScript.h"
#include "engine/Scene.h"

namespace qm {
namespace {

// Plays a script to its end and returns the player's errors. finished() is asked between
// BeforeFrame and Tick, so steps after the last frame still run but add no frame. The log can be
// shared with a debugRunner, which puts commands and frames in one sequence.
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

// The first two commands run between frame1 and frame2 without a frame of their own. The last one
// follows the final frame, so it shows up only as an error.
TEST(InputScriptDebug, CommandsRunInOrderWithTheirArgumentsAndTakeNoFrame) {
    auto parsed = ParseInputScript("frames 1\ndebug goto-event 9999\ndebug seed\nframes 1\ndebug nothing-here x\n");
    ASSERT_TRUE(parsed.ok()) << parsed.errors[0];
    Scene scene;
    ScriptPlayer player(parsed.steps, scene, [](std::string_view) { return nullptr; }, 1.0 / 60);
    std::vector<std::string> log;
    // An empty return means success; any other text becomes an error, which the player prefixes
    // with the script's line number. The unknown command returns before the push, so it never
    // enters the log.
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

// A missing name is found while parsing, whereas an unknown command is found only when the step is
// played, so the second script parses and fails in Play.
TEST(InputScriptDebug, WithoutARunnerEveryDebugStepIsAnErrorAndANameIsRequired) {
    EXPECT_EQ(ParseInputScript("debug\n").errors, (std::vector<std::string>{"line 1: 'debug' takes a command name"}));
    auto parsed = ParseInputScript("debug goto-event 3\n");
    Scene scene;
    ScriptPlayer player(parsed.steps, scene, [](std::string_view) { return nullptr; }, 1.0 / 60);
    std::vector<std::string> log;
    EXPECT_EQ(Play(player, scene, log), (std::vector<std::string>{"line 1: no debug command 'goto-event'"}));
}

TEST(InputScriptPad, BadPadLinesAreReportedWithTheirLineNumbers) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"pad a\n", "line 1: no pad is connected ('pad connect FAMILY' first)"},
        {"stick left 0 1\n", "line 1: no pad is connected ('pad connect FAMILY' first)"},
        {"pad connect xbox\npad disconnect\npad a\n", "line 3: no pad is connected ('pad connect FAMILY' first)"},
        {"pad connect nintendo64\n", "line 1: unknown pad family 'nintendo64' (xbox, playstation or ps, generic)"},
        {"pad connect\n", "line 1: 'pad' takes 2 arguments"},
        {"pad connect xbox\n\npad z\n", "line 3: unknown pad button 'z'"},
        {"pad connect xbox\npad hold\n", "line 2: 'pad' takes 2 arguments"},
        {"pad connect xbox\npad a b\n", "line 2: 'pad' takes 1 argument"},
        {"pad connect xbox\nstick middle 0 0\n", "line 2: unknown stick 'middle' (left, right)"},
        {"pad connect xbox\nstick left 0 1.5\n", "line 2: bad stick value (each number in [-1, 1])"},
        {"pad connect xbox\nstick left 0\n", "line 2: 'stick' takes 3 arguments"},
        {"pad\n", "line 1: 'pad' takes a button"},
    };
    for (const auto& c : cases) {
        auto parsed = ParseInputScript(c.script);
        // The whole list is compared, so each script must give exactly one error and its other
        // lines must parse.
        EXPECT_EQ(parsed.errors, (std::vector<std::string>{c.error})) << c.script;
    }
    // Names are the pad's, in any case, with the PlayStation names as aliases.
    auto parsed = ParseInputScript("pad connect PlayStation\npad Cross\npad hold L2\npad release rt\npad OPTIONS\npad Up\n");
    ASSERT_TRUE(parsed.ok()) << parsed.errors[0];
    std::vector<GamepadButton> buttons;
    // Starts at 1 because step 0 is the connect line. The rest map in order: Cross to South, L2 to
    // LeftTrigger, rt to RightTrigger, OPTIONS to Start and Up to DpadUp.
    for (std::size_t i = 1; i < parsed.steps.size(); ++i) buttons.push_back(parsed.steps[i].button);
    EXPECT_EQ(buttons, (std::vector<GamepadButton>{GamepadButton::South, GamepadButton::LeftTrigger, GamepadButton::RightTrigger,
                                                   GamepadButton::Start, GamepadButton::DpadUp}));
}

// What the devices show in each frame, after the scene's input update.
std::vector<std::string> PlayPad(const char* script, Scene& scene) {
    // Each frame becomes one string, the held buttons first and then the left stick, or "no pad".
    // The state is read after Tick, so it is what the scene's own code would have seen in that
    // frame.
    auto parsed = ParseInputScript(script);
    EXPECT_TRUE(parsed.ok()) << parsed.errors[0];
    ScriptPlayer player(
        parsed.steps, scene, [](std::string_view) { return nullptr; }, 1.0 / 60);
    std::vector<std::string> frames;
    while (true) {
        player.BeforeFrame();
        if (player.finished()) break;
        scene.Tick(1.0 / 60);
        auto& dev = scene.input().devices;
        const Gamepad* pad = dev.CurrentGamepad();
        std::string f = pad ? "" : "no pad";
        if (pad) {
            if (pad->Down(GamepadButton::South)) f += "A ";
            if (pad->Down(GamepadButton::RightShoulder)) f += "RB ";
            // int() cuts the fraction off, so scripts played here should use stick values of -1, 0
            // or 1; 0.5 would read as 0.
            f += "L(" + std::to_string(int(pad->leftStick.x)) + "," + std::to_string(int(pad->leftStick.y)) + ")";
        }
        frames.push_back(f);
        EXPECT_TRUE(player.errors().empty()) << player.errors()[0];
    }
    return frames;
}

// Eight frames are expected. The third, without A, is the release between the two presses; without
// it they would look like one long hold. In the fifth A is up again as RB and the stick go down,
// and both of these stay for 'frames 2' until released.
TEST(InputScriptPad, ButtonsAndSticksReachThePadAsAControllerWouldSendThem) {
    Scene scene;
    auto frames = PlayPad(
        "pad connect playstation\n"
        "frames 1\n"
        "pad a\n"     // down one frame, up the next
        "pad a\n"     // a second press straight after waits a frame for the first's release
        "frames 1\n"  // the second press's frame
        "pad hold rb\n"
        "stick left 0 -1\n"
        "frames 2\n"
        "pad release rb\n"
        "stick left 0 0\n"
        "frames 1\n"
        "pad disconnect\n"
        "frames 1\n",
        scene);
    EXPECT_EQ(frames,
              (std::vector<std::string>{"L(0,0)", "A L(0,0)", "L(0,0)", "A L(0,0)", "RB L(0,-1)", "RB L(0,-1)", "L(0,0)", "no pad"}));
}

TEST(InputScriptPad, AConnectedPadIsOfItsFamilyAndTakesOverFromAPadPluggedInBefore) {
    const std::pair<const char*, GamepadFamily> cases[] = {{"xbox", GamepadFamily::Xbox},
                                                           {"playstation", GamepadFamily::PlayStation},
                                                           {"ps", GamepadFamily::PlayStation},
                                                           {"generic", GamepadFamily::Unknown}};
    for (const auto& [word, family] : cases) {
        Scene scene;
        auto& dev = scene.input().devices;
        // A pad that was there first, so the test shows that the connected one becomes current
        // while the older one stays in the list.
        dev.AddGamepad(3, "XInput", "A real pad");
        auto parsed = ParseInputScript(std::string("pad connect ") + word + "\nframes 1\n");
        ScriptPlayer player(
            parsed.steps, scene, [](std::string_view) { return nullptr; }, 1.0 / 60);
        // No Tick follows: the connected pad must be current as soon as BeforeFrame returns.
        player.BeforeFrame();
        const Gamepad* pad = dev.CurrentGamepad();
        ASSERT_NE(pad, nullptr);
        EXPECT_EQ(pad->id, ScriptPlayer::kPadId) << word;
        EXPECT_EQ(pad->family, family) << word;
        EXPECT_FALSE(pad->product.empty()) << word;  // the game tells some pads apart by name
        EXPECT_EQ(dev.gamepads.size(), 2u) << word;
    }
}

// A drag is a button held while the mouse moves; the wheel turns for one frame.
TEST(InputScriptMouse, ButtonsStayDownAcrossMovesAndTheWheelTurnsForOneFrame) {
    // The wheel step takes a frame of its own: the three 'frames 1' give "100 R", "150 R" and the
    // last "150", and the wheel's frame falls between the last two, with the right button already
    // up.
    auto parsed = ParseInputScript(
        "move 100 200\n"
        "mouse down right\n"
        "frames 1\n"
        "move 150 200\n"
        "frames 1\n"
        "mouse up right\n"
        "wheel -2\n"
        "frames 1\n");
    ASSERT_TRUE(parsed.ok()) << parsed.errors[0];
    Scene scene;
    ScriptPlayer player(
        parsed.steps, scene, [](std::string_view) { return nullptr; }, 1.0 / 60);
    std::vector<std::string> frames;
    while (true) {
        player.BeforeFrame();
        if (player.finished()) break;
        // Read before Tick, straight after the steps have set the devices. buttons[1] is the right
        // button, the one the script holds.
        const Mouse& m = scene.input().devices.mouse;
        frames.push_back(std::to_string(static_cast<int>(m.position.x)) + (m.buttons[1] ? " R" : "") +
                         (m.scroll.y != 0 ? " wheel " + std::to_string(static_cast<int>(m.scroll.y)) : ""));
        scene.Tick(1.0 / 60);
    }
    EXPECT_EQ(frames, (std::vector<std::string>{"100 R", "150 R", "150 wheel -2", "150"}));
    EXPECT_TRUE(player.errors().empty());

    const std::pair<const char*, const char*> bad[] = {
        {"mouse down\n", "line 1: 'mouse' takes 2 arguments"},
        {"mouse press left\n", "line 1: 'mouse' goes 'down' or 'up', not 'press'"},
        {"mouse down thumb\n", "line 1: unknown mouse button 'thumb' (left, right, middle)"},
        {"wheel up\n", "line 1: bad wheel notches 'up'"},
    };
    for (const auto& [script, error] : bad) EXPECT_EQ(ParseInputScript(script).errors, (std::vector<std::string>{error})) << script;
}

// 'frames 2' gives two frames with Tab alone, and 'key Space' takes a third with both down. By the
// last frame Space has gone up by itself and Tab by its release step, leaving "-".
TEST(InputScriptKeys, AHeldKeyStaysDownUntilReleasedAndAPressLastsOneFrame) {
    auto parsed = ParseInputScript(
        "key hold Tab\n"
        "frames 2\n"
        "key Space\n"
        "key release Tab\n"
        "frames 1\n");
    ASSERT_TRUE(parsed.ok()) << parsed.errors[0];
    Scene scene;
    ScriptPlayer player(
        parsed.steps, scene, [](std::string_view) { return nullptr; }, 1.0 / 60);
    std::vector<std::string> frames;
    while (true) {
        player.BeforeFrame();
        if (player.finished()) break;
        const Keyboard& k = scene.input().devices.keyboard;
        frames.push_back(std::string(k.Down(Key::Tab) ? "Tab" : "-") + (k.Down(Key::Space) ? " Space" : ""));
        scene.Tick(1.0 / 60);
    }
    EXPECT_EQ(frames, (std::vector<std::string>{"Tab", "Tab", "Tab Space", "-"}));
    EXPECT_TRUE(player.errors().empty());

    // How many arguments 'key' takes depends on its first word: two after hold or release, one for
    // a plain press.
    const std::pair<const char*, const char*> bad[] = {
        {"key hold\n", "line 1: 'key' takes 2 arguments"},
        {"key hold Tab Space\n", "line 1: 'key' takes 2 arguments"},
        {"key release Tabb\n", "line 1: unknown key 'Tabb'"},
        {"key Tab Space\n", "line 1: 'key' takes 1 argument"},
    };
    for (const auto& [script, error] : bad) EXPECT_EQ(ParseInputScript(script).errors, (std::vector<std::string>{error})) << script;
}

// A hover on a named node: the pointer goes to its centre with no button down, so a widget sees
// the pointer enter without a click; a node that is hidden is an error, as for click-node.
TEST(InputScriptMouse, MoveNodeHoversTheShownNodeWithoutAClick) {
    Scene scene;
    Node* badge = scene.root().AddChild("Badge");
    badge->localPosition = {300, 400};
    badge->sizeDelta = {64, 64};
    // The node exists but is inactive, so the error below shows that the search skips hidden nodes
    // and not merely missing ones.
    scene.root().AddChild("Hidden")->SetActive(false);
    auto parsed = ParseInputScript("move-node Badge\nframes 1\nmove-node Hidden\nframes 1\n");
    ASSERT_TRUE(parsed.ok()) << parsed.errors[0];
    ScriptPlayer player(
        parsed.steps, scene, [](std::string_view) { return nullptr; }, 1.0 / 60);
    // Called by hand so the pointer can be checked before the script goes on; Play then carries on
    // with the same player from where it stopped.
    player.BeforeFrame();
    const Mouse& m = scene.input().devices.mouse;
    // The comparison is exact, so the pointer must be given the very centre the node reports, with
    // no rounding to whole pixels that would alter it.
    EXPECT_EQ(m.position.x, badge->CanvasCenter().x);
    EXPECT_EQ(m.position.y, badge->CanvasCenter().y);
    EXPECT_FALSE(m.buttons[0]);
    std::vector<std::string> log;
    EXPECT_EQ(Play(player, scene, log), (std::vector<std::string>{"line 3: no shown node 'Hidden'"}));
    EXPECT_EQ(ParseInputScript("move-node\n").errors, (std::vector<std::string>{"line 1: 'move-node' takes a node name"}));
}

}  // namespace
}  // namespace qm
