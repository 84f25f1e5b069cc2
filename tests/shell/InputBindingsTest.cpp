/*
 * Checks the action set against simulated devices, without a window or a scene. The table pairs a
 * change of device state with the action and value it must produce, and each row runs on its own
 * InputSystem with a new set of controls. The test updates once at rest, applies the row, updates
 * again and reads the action; it then makes sure that no other action fired unless the pair is
 * listed as shared. The remaining tests cover the scheme names, the binding mask and the
 * callbacks. A new binding needs a row, and also entries in the shared list if its control already
 * drives another action.
 */
#include <gtest/gtest.h>

#include "engine/Input.h"
#include "game/shell/QuillmarkInputSystem.h"

namespace qm {
namespace {

// One row per binding of the action set: set the control, update, and the action fires.
struct Row {
    const char* action;
    // Only writes device state; nothing reacts until the next InputSystem::Update.
    std::function<void(InputDevices&)> press;
    Vec2 value;  // expected value (buttons read x = 1)
};

// The parameter is a position in Rows(), so the number in a failing test's name is the row,
// counted from 0.
class Bindings : public ::testing::TestWithParam<std::size_t> {};

// Sets the key and leaves it down. A test that needs the release writes false itself.
void K(InputDevices& d, Key k) { d.keyboard.down[static_cast<int>(k)] = true; }
// Plugs in a pad on first use, so a row can name a pad control without any set-up, and later calls
// reach the same pad.
Gamepad& Pad(InputDevices& d) {
    if (d.gamepads.empty()) d.AddGamepad(1, "XInput", "Xbox Controller");
    return d.gamepads.back();
}
void B(InputDevices& d, GamepadButton b) { Pad(d).buttons[static_cast<int>(b)] = true; }

// A static inside a function is built on the first call, so the table is ready both when the tests
// are registered and when they run.
const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = {
        {"Navigate", [](InputDevices& d) { K(d, Key::W); }, {0, 1}},
        {"Navigate", [](InputDevices& d) { K(d, Key::Up); }, {0, 1}},
        {"Navigate", [](InputDevices& d) { K(d, Key::S); }, {0, -1}},
        {"Navigate", [](InputDevices& d) { K(d, Key::Down); }, {0, -1}},
        {"Navigate", [](InputDevices& d) { K(d, Key::A); }, {-1, 0}},
        {"Navigate", [](InputDevices& d) { K(d, Key::Left); }, {-1, 0}},
        {"Navigate", [](InputDevices& d) { K(d, Key::D); }, {1, 0}},
        {"Navigate", [](InputDevices& d) { K(d, Key::Right); }, {1, 0}},
        {"Navigate",
         [](InputDevices& d) {
             // Half a deflection must arrive as 0.5: the stick is analogue, whereas keys and the
             // D-pad give whole units.
             Pad(d).leftStick = {0.5f, 0};
         },
         {0.5f, 0}},
        {"Navigate", [](InputDevices& d) { B(d, GamepadButton::DpadDown); }, {0, -1}},
        {"Navigate",
         [](InputDevices& d) {
             // The device is marked present in the same expression, as for the touchscreen, pen
             // and XR rows.
             d.joystick.present = true, d.joystick.stick = {0, 1};
         },
         {0, 1}},
        {"MapCursorNavigate",
         [](InputDevices& d) {
             // The left stick drives Navigate too, which is why that pair is listed as shared; the
             // right stick has MapNavigate to itself.
             Pad(d).leftStick = {-1, 0};
         },
         {-1, 0}},
        {"MapNavigate",
         [](InputDevices& d) {
             Pad(d).rightStick = {0, 1};
         },
         {0, 1}},
        {"Submit", [](InputDevices& d) { K(d, Key::Space); }, {1, 0}},
        {"Submit", [](InputDevices& d) { K(d, Key::Enter); }, {1, 0}},
        {"Submit", [](InputDevices& d) { B(d, GamepadButton::South); }, {1, 0}},
        {"Cancel", [](InputDevices& d) { K(d, Key::Escape); }, {1, 0}},
        {"Cancel", [](InputDevices& d) { B(d, GamepadButton::Start); }, {1, 0}},
        {"Cancel", [](InputDevices& d) { B(d, GamepadButton::East); }, {1, 0}},
        {"Point",
         [](InputDevices& d) {
             d.mouse.position = {10, 20};
         },
         {10, 20}},
        {"Point",
         [](InputDevices& d) {
             // One finger gives both a position and a press, so Click fires along with Point.
             d.touchscreen.present = true, d.touchscreen.touches = {{1, {30, 40}}};
         },
         {30, 40}},
        {"Point",
         [](InputDevices& d) {
             d.pen.present = true, d.pen.position = {5, 6};
         },
         {5, 6}},
        {"Click", [](InputDevices& d) { d.mouse.buttons[0] = true; }, {1, 0}},
        {"Click",
         [](InputDevices& d) {
             d.touchscreen.present = true, d.touchscreen.touches = {{1, {1, 1}}};
         },
         {1, 0}},
        {"Click", [](InputDevices& d) { d.xr.present = true, d.xr.trigger = true; }, {1, 0}},
        {"ScrollWheel",
         [](InputDevices& d) {
             // The wheel's raw amount must pass through unscaled.
             d.mouse.scroll = {0, 120};
         },
         {0, 120}},
        {"RightClick", [](InputDevices& d) { d.mouse.buttons[1] = true; }, {1, 0}},
        {"MiddleClick", [](InputDevices& d) { d.mouse.buttons[2] = true; }, {1, 0}},
        {"TitleButton", [](InputDevices& d) { K(d, Key::E); }, {1, 0}},
        {"TitleButton", [](InputDevices& d) { B(d, GamepadButton::North); }, {1, 0}},
        {"MapButton", [](InputDevices& d) { K(d, Key::M); }, {1, 0}},
        {"MapButton", [](InputDevices& d) { B(d, GamepadButton::LeftShoulder); }, {1, 0}},
        {"BookButton", [](InputDevices& d) { K(d, Key::Q); }, {1, 0}},
        {"BookButton", [](InputDevices& d) { B(d, GamepadButton::West); }, {1, 0}},
        {"ConsequencesButton", [](InputDevices& d) { K(d, Key::Tab); }, {1, 0}},
        {"ConsequencesButton", [](InputDevices& d) { B(d, GamepadButton::RightShoulder); }, {1, 0}},
        {"AdminPanelButton", [](InputDevices& d) { K(d, Key::Z); }, {1, 0}},
        {"AdminPanelButton", [](InputDevices& d) { B(d, GamepadButton::Select); }, {1, 0}},
        {"GamepadLB", [](InputDevices& d) { B(d, GamepadButton::LeftShoulder); }, {1, 0}},
        {"GamepadRB", [](InputDevices& d) { B(d, GamepadButton::RightShoulder); }, {1, 0}},
        {"GamepadLT", [](InputDevices& d) { B(d, GamepadButton::LeftTrigger); }, {1, 0}},
        {"GamepadRT", [](InputDevices& d) { B(d, GamepadButton::RightTrigger); }, {1, 0}},
    };
    return rows;
}

TEST_P(Bindings, EachBindingDrivesItsAction) {
    const Row& r = Rows()[GetParam()];
    InputSystem input;
    QuillmarkInputSystem controls(input);
    controls.Enable();
    // An update with all controls at rest comes first, so that the row's press is a change for the
    // second update to notice.
    input.Update();
    r.press(input.devices);
    input.Update();
    InputAction* a = controls.FindAction(r.action);
    // Stops here if a row names an action that does not exist, since the lines below dereference
    // the pointer.
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->triggered()) << r.action;
    EXPECT_EQ(a->ReadVector2(), r.value) << r.action;
    // No other action reacts to it, except the ones that share the control on purpose.
    for (auto& other : controls.UI().actions()) {
        if (other.get() == a || !other->triggered()) continue;
        // The pair is ordered, the row's action first and the one that joined in second.
        // LeftShoulder therefore needs both MapButton+GamepadLB and GamepadLB+MapButton, one for
        // each row that presses it.
        std::string pair = std::string(r.action) + "+" + other->name();
        static const std::vector<std::string> shared = {"Navigate+MapCursorNavigate",
                                                        "MapCursorNavigate+Navigate",
                                                        "MapButton+GamepadLB",
                                                        "GamepadLB+MapButton",
                                                        "Point+Click",
                                                        "Click+Point",
                                                        "ConsequencesButton+GamepadRB",
                                                        "GamepadRB+ConsequencesButton"};
        EXPECT_NE(std::find(shared.begin(), shared.end(), pair), shared.end()) << pair;
    }
}

// The range ends before Rows().size(), so a row added to the table is run without any change here.
INSTANTIATE_TEST_SUITE_P(Table, Bindings, ::testing::Range<std::size_t>(0, Rows().size()));

TEST(ControlSchemes, FiveSchemesAndTheGamepadMaskDropsTheKeyboard) {
    InputSystem input;
    QuillmarkInputSystem controls(input);
    EXPECT_EQ(controls.KeyboardMouseScheme().name, "Keyboard&Mouse");
    EXPECT_EQ(controls.GamepadScheme().name, "Gamepad");
    EXPECT_EQ(controls.TouchScheme().name, "Touch");
    EXPECT_EQ(controls.JoystickScheme().name, "Joystick");
    EXPECT_EQ(controls.XRScheme().name, "XR");
    EXPECT_EQ(controls.asset().name(), "QuillmarkInputSystem");
    EXPECT_NE(controls.asset().FindActionMap("UI"), nullptr);
    controls.Enable();
    // Set after Enable, so the mask has to work on actions that are already listening.
    controls.bindingMask() = "Gamepad";
    K(input.devices, Key::Space);
    input.Update();
    EXPECT_FALSE(controls.Submit.triggered());
    // Space is still held down here, so it is the pad's button that sets Submit off.
    B(input.devices, GamepadButton::South);
    input.Update();
    EXPECT_TRUE(controls.Submit.triggered());
}

TEST(ControlSchemes, CallbackReceiverHearsEveryPhase) {
    // Declared before the controls and so destroyed after them, which keeps the pointer given to
    // SetCallbacks valid for as long as they live.
    struct Receiver : QuillmarkInputSystem::IUIActions {
        std::vector<std::string> heard;
        void OnAction(InputAction& a) override { heard.push_back(a.name()); }
    } receiver;
    InputSystem input;
    QuillmarkInputSystem controls(input);
    controls.SetCallbacks(&receiver);
    controls.Enable();
    K(input.devices, Key::Q);
    input.Update();
    // The press accounts for the first two calls, and the release brings the third.
    input.devices.keyboard.down[static_cast<int>(Key::Q)] = false;
    input.Update();
    EXPECT_EQ(receiver.heard, (std::vector<std::string>{"BookButton", "BookButton", "BookButton"}));  // started, performed, cancelled
}

}  // namespace
}  // namespace qm
