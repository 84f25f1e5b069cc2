/*
 * Drives an InputSystem with simulated devices, one Update per frame, and checks what its actions
 * report between frames. The fixture builds one map with a vector, a button and a pointer action,
 * fresh for each test. Input enters by two routes. Tests write device fields directly, so the next
 * Update sees only the final state, or they queue InputEvents, which Update applies in order and
 * may spread over several frames.
 */
#include <gtest/gtest.h>

#include "engine/Input.h"

namespace qm {
namespace {

// The members initialise in declaration order and build on each other: the set takes input, the
// map comes from the set and the actions from the map. The references are used for the whole test,
// so adding an action must not move the earlier ones.
struct InputFixture : ::testing::Test {
    InputSystem input;
    InputActionAsset set{input, "Test"};
    InputActionMap& ui = set.AddMap("UI");
    InputAction& navigate = ui.AddAction("Navigate", ActionType::Value, true);
    InputAction& submit = ui.AddAction("Submit", ActionType::Button);
    InputAction& point = ui.AddAction("Point", ActionType::PassThrough, true);
    Keyboard& kb = input.devices.keyboard;

    void SetUp() override {
        // One composite holds both key sets, so keys from different sets combine, such as Up with
        // D.
        InputBinding wasd;
        wasd.composite = true;
        wasd.groups = "Keyboard&Mouse";
        wasd.up = {Control::KeyOf(Key::W), Control::KeyOf(Key::Up)};
        wasd.down = {Control::KeyOf(Key::S), Control::KeyOf(Key::Down)};
        wasd.left = {Control::KeyOf(Key::A), Control::KeyOf(Key::Left)};
        wasd.right = {Control::KeyOf(Key::D), Control::KeyOf(Key::Right)};
        navigate.bindings.push_back(wasd);
        navigate.bindings.push_back({{Control::Of(ControlKind::GamepadLeftStick)}, "Gamepad"});
        submit.bindings.push_back({{Control::KeyOf(Key::Space), Control::KeyOf(Key::Enter)}, "Keyboard&Mouse"});
        submit.bindings.push_back({{Control::Of(ControlKind::SubmitUsage)}, "Keyboard&Mouse;Gamepad"});
        point.bindings.push_back({{Control::Of(ControlKind::MousePosition)}, "Keyboard&Mouse"});
        point.bindings.push_back({{Control::Of(ControlKind::TouchPosition)}, "Touch"});
        // The Touch group gets no scheme, yet the pass-through test still reads touch through its
        // binding.
        set.controlSchemes.push_back({"Keyboard&Mouse", "Keyboard&Mouse", {DeviceKind::Keyboard, DeviceKind::Mouse}});
        set.controlSchemes.push_back({"Gamepad", "Gamepad", {DeviceKind::Gamepad}});
        set.Enable();
    }
    // Writes the key's state past the event queue, so a press and release before the same Update
    // leave no trace. This method hides the enum's plain name inside the fixture, hence qm::Key
    // for the type; Key::W still resolves.
    void Key(qm::Key k, bool down) { kb.down[static_cast<int>(k)] = down; }
};

// Enter is bound twice (beside Space, and as the submit key): holding it must read as one press.
TEST_F(InputFixture, AHeldButtonBoundBesideIdleControlsStaysPressedAndTriggersOnce) {
    for (qm::Key held : {Key::Enter, Key::Space}) {
        int performed = 0;
        // The previous round's callback holds a reference to that round's counter, which no longer
        // exists, so it must go before the next press.
        submit.performed.clear();
        submit.performed.push_back([&](InputAction&) { ++performed; });
        Key(held, true);
        for (int frame = 0; frame < 6; ++frame) {
            input.Update();
            EXPECT_TRUE(submit.IsPressed()) << static_cast<int>(held) << " frame " << frame;
        }
        EXPECT_EQ(performed, 1) << static_cast<int>(held);
        // A second key pressed while the first is held, then the first let go: still one press.
        qm::Key other = held == Key::Enter ? Key::Space : Key::Enter;
        Key(other, true);
        input.Update();
        Key(held, false);
        input.Update();
        EXPECT_TRUE(submit.IsPressed());
        // Only when the last control is up does the action let go. The count stays 1, as neither
        // the second key nor a release performs.
        Key(other, false);
        input.Update();
        EXPECT_FALSE(submit.IsPressed());
        EXPECT_EQ(performed, 1) << static_cast<int>(held);
    }
}

// Each change to a non-zero value performs, and the return to zero cancels. Up gives (0, 1), the
// first; adding D gives (1, 1) scaled to length 1, about (0.7071, 0.7071), the second.
TEST_F(InputFixture, CompositeKeysGiveANormalizedVectorAndValuePhases) {
    int performed = 0, canceled = 0;
    navigate.performed.push_back([&](InputAction&) { ++performed; });
    navigate.canceled.push_back([&](InputAction&) { ++canceled; });
    Key(Key::Up, true);
    input.Update();
    EXPECT_EQ(navigate.ReadVector2(), (Vec2{0, 1}));
    EXPECT_TRUE(navigate.triggered());
    input.Update();  // unchanged value: not performed again
    EXPECT_FALSE(navigate.triggered());
    Key(Key::D, true);
    input.Update();
    EXPECT_NEAR(navigate.ReadVector2().x, 0.7071f, 1e-3);
    EXPECT_NEAR(navigate.ReadVector2().y, 0.7071f, 1e-3);
    // Both keys go up before one Update. With an Update between them the vector would pass through
    // (1, 0) and perform a third time.
    Key(Key::Up, false);
    Key(Key::D, false);
    input.Update();
    EXPECT_EQ(navigate.ReadVector2(), (Vec2{0, 0}));
    EXPECT_FALSE(navigate.triggered());
    EXPECT_EQ(performed, 2);
    EXPECT_EQ(canceled, 1);
}

TEST_F(InputFixture, ValueActionPicksUpTheCurrentStateWhenEnabled) {
    auto& pad = input.devices.AddGamepad(1, "XInput", "Xbox Controller");
    pad.leftStick = {1, 0};
    navigate.Disable();
    input.Update();
    EXPECT_FALSE(navigate.triggered());
    // The stick has not moved since before the action was disabled, so the trigger comes from
    // enabling alone.
    navigate.Enable();
    input.Update();
    EXPECT_TRUE(navigate.triggered());
    EXPECT_EQ(navigate.ReadVector2(), (Vec2{1, 0}));
    EXPECT_EQ(navigate.activeDevice(), DeviceKind::Gamepad);
}

TEST_F(InputFixture, ButtonFiresOncePerPressFromAnyBinding) {
    Key(Key::Space, true);
    input.Update();
    EXPECT_TRUE(submit.WasPressedThisFrame());
    EXPECT_TRUE(submit.triggered());
    Key(Key::Enter, true);  // a second control while the first is held
    input.Update();
    EXPECT_FALSE(submit.triggered());
    // A frame with every control up has to come first, or the pad's button would join the press
    // still held and not trigger.
    Key(Key::Space, false);
    Key(Key::Enter, false);
    input.Update();
    EXPECT_TRUE(submit.WasReleasedThisFrame());
    auto& pad = input.devices.AddGamepad(2, "HID", "DualSense Wireless Controller");
    pad.buttons[static_cast<int>(GamepadButton::South)] = true;  // the gamepad's submit control
    input.Update();
    EXPECT_TRUE(submit.triggered());
}

TEST_F(InputFixture, BindingMaskKeepsOneControlScheme) {
    set.bindingMask = "Gamepad";
    Key(Key::Space, true);
    input.Update();
    EXPECT_FALSE(submit.triggered());
    // Space has been down throughout, so lifting the mask is enough to make it a new press.
    set.bindingMask.clear();
    input.Update();
    EXPECT_TRUE(submit.triggered());
    EXPECT_NE(set.FindControlScheme("Gamepad"), nullptr);
    // A lookup takes either the map and action joined by a slash or the bare action name.
    EXPECT_EQ(set.FindAction("UI/Submit"), &submit);
    EXPECT_EQ(set.FindAction("Point"), &point);
}

TEST_F(InputFixture, PassThroughReportsEveryChangeAndTheLatestDeviceWins) {
    input.devices.mouse.position = {10, 20};
    input.Update();
    EXPECT_TRUE(point.triggered());
    input.Update();
    EXPECT_FALSE(point.triggered());
    // The mouse still stands at (10, 20); the touch takes over because it is the control that
    // changed last.
    input.devices.touchscreen.present = true;
    input.devices.touchscreen.touches.push_back({1, {500, 600}});
    input.Update();
    EXPECT_EQ(point.ReadVector2(), (Vec2{500, 600}));
    EXPECT_EQ(point.activeDevice(), DeviceKind::Touchscreen);
}

// Reset zeroes the value at once, without an Update, and the mouse's unchanged (10, 20) must not
// bring it back. The next move restores the full position (11, 20), not the distance moved.
TEST_F(InputFixture, ResetActionRestsUntilOneOfItsControlsChanges) {
    input.devices.mouse.position = {10, 20};
    input.Update();
    point.Reset();
    EXPECT_EQ(point.ReadVector2(), (Vec2{0, 0}));
    input.Update();
    input.Update();
    EXPECT_EQ(point.ReadVector2(), (Vec2{0, 0})) << "the pointer has not moved since";
    EXPECT_FALSE(point.triggered());
    input.devices.mouse.position = {11, 20};
    input.Update();
    EXPECT_EQ(point.ReadVector2(), (Vec2{11, 20}));
    EXPECT_TRUE(point.triggered());
}

TEST_F(InputFixture, InjectedValueOverridesDevices) {
    navigate.Inject({1, 0});
    input.Update();
    EXPECT_TRUE(navigate.triggered());
    // With the injection gone the devices count again, and they are at rest.
    navigate.ClearInjection();
    input.Update();
    EXPECT_EQ(navigate.ReadVector2(), (Vec2{0, 0}));
}

// [SECTION] Presses and releases between two frames
// What the submit action reads in each frame: P pressed this frame, R released this frame,
// H held, - at rest.
std::string SubmitReading(const InputAction& a) {
    // A press without a trigger reads as "p?", which no expected string contains, so it fails
    // visibly.
    if (a.WasPressedThisFrame()) return a.triggered() ? "P" : "p?";
    if (a.WasReleasedThisFrame()) return "R";
    return a.IsPressed() ? "H" : "-";
}

// Each character of frames stands for one Update, so the string's length also sets how many frames
// run. It must be long enough to drain the queue.
struct QueuedCase {
    const char* name;
    bool heldBefore;                  // Enter is down before the events arrive
    std::vector<InputEvent> arrived;  // all between two frames
    std::string frames;               // the readings of the frames that follow
};
void PrintTo(const QueuedCase& c, std::ostream* os) { *os << c.name; }

class QueuedPresses : public InputFixture, public ::testing::WithParamInterface<QueuedCase> {};

TEST_P(QueuedPresses, EachChangeOfAControlIsSeenInAFrameOfItsOwn) {
    const auto& c = GetParam();
    input.devices.AddGamepad(3, "XInput", "Xbox Controller");
    if (c.heldBefore) {
        // This press gets an Update of its own that is not recorded, so the readings start with
        // the events in arrived.
        input.devices.Queue(InputEvent::KeyChange(Key::Enter, true));
        input.Update();
        ASSERT_TRUE(submit.IsPressed());
    }
    for (auto& e : c.arrived) input.devices.Queue(e);
    std::string seen;
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
        input.Update();
        seen += SubmitReading(submit);
    }
    EXPECT_EQ(seen, c.frames);
    EXPECT_EQ(input.devices.queuedCount(), 0u);
}

// The pad number 3 must match the gamepad the test adds; number 9 in the cases below stays
// unknown.
const InputEvent kEnterDown = InputEvent::KeyChange(Key::Enter, true), kEnterUp = InputEvent::KeyChange(Key::Enter, false);
const InputEvent kSouthDown = InputEvent::PadButton(3, GamepadButton::South, true),
                 kSouthUp = InputEvent::PadButton(3, GamepadButton::South, false);

// In SpaceBesideATap, Enter and Space both go down in the first frame (P). Enter's release follows
// in the second, where Space keeps the action held (H). The lambda turns case names into test
// names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Input, QueuedPresses,
    ::testing::Values(QueuedCase{"KeyTap", false, {kEnterDown, kEnterUp}, "PR-"},
                      QueuedCase{"PadTap", false, {kSouthDown, kSouthUp}, "PR-"},
                      QueuedCase{"DoubleTap", false, {kEnterDown, kEnterUp, kEnterDown, kEnterUp}, "PRPR-"},
                      // A key's repeats change nothing and hold nothing back.
                      QueuedCase{"Repeats", false, {kEnterDown, kEnterDown, kEnterDown}, "PHH"},
                      QueuedCase{"LetGoAndPressedAgain", true, {kEnterUp, kEnterDown}, "RPH"},
                      // Another control's change does not wait behind the held-back release.
                      QueuedCase{"SpaceBesideATap", false, {kEnterDown, kEnterUp, InputEvent::KeyChange(Key::Space, true)}, "PHH"},
                      // A release of an unknown pad or of a free button changes nothing.
                      QueuedCase{"StrayReleases", false, {InputEvent::PadButton(9, GamepadButton::South, false), kEnterUp}, "--"}),
    [](const auto& info) { return std::string(info.param.name); });

// The release cannot share a frame with its own press, so it waits, and the move to (40, 40) waits
// behind it. Otherwise the pointer would run ahead of the place where the button was let go.
TEST_F(InputFixture, AHeldBackReleaseKeepsTheMovesThatCameAfterItForTheNextFrame) {
    auto& mouse = input.devices.mouse;
    input.devices.Queue(InputEvent::MouseButton(0, true, {10, 10}));
    input.devices.Queue(InputEvent::MouseMove({20, 20}));
    input.devices.Queue(InputEvent::MouseButton(0, false, {30, 30}));
    input.devices.Queue(InputEvent::MouseMove({40, 40}));
    input.Update();
    EXPECT_TRUE(mouse.buttons[0]);
    EXPECT_EQ(mouse.position, (Vec2{20, 20}));  // moves before the release are applied
    input.Update();
    EXPECT_FALSE(mouse.buttons[0]);
    EXPECT_EQ(mouse.position, (Vec2{40, 40}));
}

// Lookup ignores case, accepts "Return" as another name for Enter, and gives Key::None for an
// unknown name.
TEST(Keys, NamesRoundTrip) {
    EXPECT_EQ(KeyFromName("space"), Key::Space);
    EXPECT_EQ(KeyFromName("Return"), Key::Enter);
    EXPECT_EQ(KeyFromName("nope"), Key::None);
    EXPECT_STREQ(KeyName(Key::Q), "Q");
}

}  // namespace
}  // namespace qm
