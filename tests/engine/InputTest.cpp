#include <gtest/gtest.h>

#include "engine/Input.h"

namespace qm {
namespace {

struct InputFixture : ::testing::Test {
    InputSystem input;
    InputActionAsset set{input, "Test"};
    InputActionMap& ui = set.AddMap("UI");
    InputAction& navigate = ui.AddAction("Navigate", ActionType::Value, true);
    InputAction& submit = ui.AddAction("Submit", ActionType::Button);
    InputAction& point = ui.AddAction("Point", ActionType::PassThrough, true);
    Keyboard& kb = input.devices.keyboard;

    void SetUp() override {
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
        set.controlSchemes.push_back({"Keyboard&Mouse", "Keyboard&Mouse", {DeviceKind::Keyboard, DeviceKind::Mouse}});
        set.controlSchemes.push_back({"Gamepad", "Gamepad", {DeviceKind::Gamepad}});
        set.Enable();
    }
    void Key(qm::Key k, bool down) { kb.down[static_cast<int>(k)] = down; }
};

// Enter is bound twice (beside Space, and as the submit key): holding it must read as one press.
TEST_F(InputFixture, AHeldButtonBoundBesideIdleControlsStaysPressedAndTriggersOnce) {
    for (qm::Key held : {Key::Enter, Key::Space}) {
        int performed = 0;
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
        Key(other, false);
        input.Update();
        EXPECT_FALSE(submit.IsPressed());
        EXPECT_EQ(performed, 1) << static_cast<int>(held);
    }
}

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
    set.bindingMask.clear();
    input.Update();
    EXPECT_TRUE(submit.triggered());
    EXPECT_NE(set.FindControlScheme("Gamepad"), nullptr);
    EXPECT_EQ(set.FindAction("UI/Submit"), &submit);
    EXPECT_EQ(set.FindAction("Point"), &point);
}

TEST_F(InputFixture, PassThroughReportsEveryChangeAndTheLatestDeviceWins) {
    input.devices.mouse.position = {10, 20};
    input.Update();
    EXPECT_TRUE(point.triggered());
    input.Update();
    EXPECT_FALSE(point.triggered());
    input.devices.touchscreen.present = true;
    input.devices.touchscreen.touches.push_back({1, {500, 600}});
    input.Update();
    EXPECT_EQ(point.ReadVector2(), (Vec2{500, 600}));
    EXPECT_EQ(point.activeDevice(), DeviceKind::Touchscreen);
}

TEST_F(InputFixture, InjectedValueOverridesDevices) {
    navigate.Inject({1, 0});
    input.Update();
    EXPECT_TRUE(navigate.triggered());
    navigate.ClearInjection();
    input.Update();
    EXPECT_EQ(navigate.ReadVector2(), (Vec2{0, 0}));
}

TEST(Keys, NamesRoundTrip) {
    EXPECT_EQ(KeyFromName("space"), Key::Space);
    EXPECT_EQ(KeyFromName("Return"), Key::Enter);
    EXPECT_EQ(KeyFromName("nope"), Key::None);
    EXPECT_STREQ(KeyName(Key::Q), "Q");
}

}  // namespace
}  // namespace qm
