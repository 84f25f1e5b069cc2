// Input: device state fed by the platform, and named actions read by the game.
//
// The platform writes what the devices do into `InputDevices` (keys down, pointer positions,
// gamepad buttons and sticks, touches) before each frame; `InputSystem::Update` then turns that
// state into action values and phases. Presses and releases (keys, mouse and pad buttons,
// touches) are queued rather than written: a frame sees each control change at most once, so a
// press and its release that arrive between two frames (a quick click or tap) read as pressed in
// one frame and released in the next instead of cancelling out unseen. Screens read actions, never devices, except the scene root,
// which needs to know which family of device was used last.
//
// Actions live in maps, maps in an action set (`InputActionAsset`) that also names the control
// schemes (binding groups). Each binding names one control, or a 2D composite of four parts, and
// the groups it belongs to; a binding mask on the set keeps only the bindings of one group.
// When several bindings drive one action, the most actuated control wins.
//
// Action types follow the usual three:
//   Value       continuous; performed whenever the value changes while actuated, cancelled when
//               it returns to rest; when enabled, the current state is picked up on the next update;
//   Button      performed when the control crosses the press point (0.5), cancelled on release;
//   PassThrough performed on every change, including back to rest.
// `triggered` (WasPerformedThisFrame) is true in a frame in which the action was performed.
//
// Scripted input (headless runs, tests) injects a value into an action directly; an injected value
// takes precedence over every device.
//
// Ownership: the action set owns its maps and actions; the InputSystem only keeps a list of the
// sets created on it (they unregister themselves).
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace qm {

// [SECTION] Devices
enum class DeviceKind { Keyboard, Mouse, Pen, Touchscreen, Gamepad, Joystick, XRController };

enum class Key : int {
    None = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Space, Enter, NumpadEnter, Escape, Tab, Backspace, Up, Down, Left, Right,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};
// "Space", "Enter", "A", "Up", ... ; Key::None when unknown. Case-insensitive.
Key KeyFromName(std::string_view name);
const char* KeyName(Key key);

enum class GamepadButton : int {
    South, East, West, North, LeftShoulder, RightShoulder, LeftTrigger, RightTrigger, Start, Select,
    LeftStickPress, RightStickPress, DpadUp, DpadDown, DpadLeft, DpadRight, Count
};
// "South", "East", "LeftShoulder", "Start", "DpadUp", ...: the button by its place on the pad,
// which every make of pad agrees on (the labels on the buttons do not).
const char* GamepadButtonName(GamepadButton button);

struct Keyboard {
    std::array<bool, static_cast<int>(Key::Count)> down{};
    bool present = true;
    bool Down(Key k) const { return down[static_cast<int>(k)]; }
};

struct Mouse {
    Vec2 position;
    std::array<bool, 3> buttons{};  // left, right, middle
    Vec2 scroll;                    // this frame's wheel movement
    bool present = true;
};

struct Pen {
    Vec2 position;
    bool tip = false;
    bool present = false;
};

struct Touch {
    int id = 0;
    Vec2 position;
};

struct Touchscreen {
    std::vector<Touch> touches;  // touches in progress
    bool present = false;
};

// The controller family as the platform's driver knows it, whatever the pad calls itself.
enum class GamepadFamily { Unknown, Xbox, PlayStation, Nintendo, Other };

struct Gamepad {
    int id = 0;
    GamepadFamily family = GamepadFamily::Unknown;
    std::string interfaceName;  // "XInput", "HID", "SDL", ...
    std::string product;        // "Xbox Wireless Controller", "DualSense Wireless Controller", ...
    std::array<bool, static_cast<int>(GamepadButton::Count)> buttons{};
    Vec2 leftStick, rightStick;  // y up, each component in [-1, 1]
    bool Down(GamepadButton b) const { return buttons[static_cast<int>(b)]; }
    bool AnyButtonPressed() const;
    Vec2 Dpad() const;
};

struct Joystick {
    Vec2 stick;
    bool trigger = false;
    bool present = false;
};

struct XRController {
    bool trigger = false;
    bool present = false;
};

// One press, release or pointer move, as it arrived from the platform.
struct InputEvent {
    enum class Kind { Key, MouseButton, MouseMove, PadButton, TouchDown, TouchMove, TouchUp };
    Kind kind = Kind::Key;
    int index = 0;   // the key, the mouse button, the pad's id or the touch's id
    int button = 0;  // a pad's button
    bool down = false;
    Vec2 position;  // mouse and touch events

    static InputEvent KeyChange(Key k, bool down) { return {Kind::Key, static_cast<int>(k), 0, down, {}}; }
    static InputEvent MouseButton(int button, bool down, Vec2 at) { return {Kind::MouseButton, button, 0, down, at}; }
    static InputEvent MouseMove(Vec2 to) { return {Kind::MouseMove, 0, 0, false, to}; }
    static InputEvent PadButton(int padId, GamepadButton b, bool down) { return {Kind::PadButton, padId, static_cast<int>(b), down, {}}; }
    static InputEvent TouchDown(int id, Vec2 at) { return {Kind::TouchDown, id, 0, true, at}; }
    static InputEvent TouchMove(int id, Vec2 to) { return {Kind::TouchMove, id, 0, true, to}; }
    static InputEvent TouchUp(int id) { return {Kind::TouchUp, id, 0, false, {}}; }
};

struct InputDevices {
    Keyboard keyboard;
    Mouse mouse;
    Pen pen;
    Touchscreen touchscreen;
    std::vector<Gamepad> gamepads;
    Joystick joystick;
    XRController xr;
    int currentGamepadId = -1;  // the gamepad used or connected last

    Gamepad* CurrentGamepad();
    const Gamepad* CurrentGamepad() const;
    Gamepad& AddGamepad(int id, std::string interfaceName, std::string product);
    void RemoveGamepad(int id);
    bool Present(DeviceKind kind) const;

    // Keeps a change for the next frames, after any still waiting.
    void Queue(const InputEvent& e) { _queue.push_back(e); }
    // Writes the waiting changes into the state in order, stopping before the first one that would
    // change again a control this call already changed (the release of a press it applied); the
    // rest wait for the next frame. Moves never stop it. Called at the start of a frame.
    void ApplyQueued();
    std::size_t queuedCount() const { return _queue.size(); }

private:
    std::vector<InputEvent> _queue;
};

// [SECTION] Bindings
enum class ControlKind {
    Key, MouseButton, MousePosition, MouseScroll, PenPosition, PenTip, TouchPosition, TouchPress,
    GamepadButton, GamepadLeftStick, GamepadRightStick, GamepadDpad, JoystickStick, JoystickTrigger,
    XRTrigger,
    SubmitUsage,  // any device's submit control: Enter, gamepad south button, joystick trigger
    CancelUsage   // any device's cancel control: Escape, gamepad east button
};

// The key and the pad button a usage control stands for first: Enter and the south button for
// submit, Escape and the east button for cancel (Key::None / std::nullopt for other kinds).
Key UsageKey(ControlKind usage);
std::optional<GamepadButton> UsagePadButton(ControlKind usage);

struct Control {
    ControlKind kind = ControlKind::Key;
    int index = 0;  // the key, button or mouse button
    static Control KeyOf(Key k) { return {ControlKind::Key, static_cast<int>(k)}; }
    static Control Pad(GamepadButton b) { return {ControlKind::GamepadButton, static_cast<int>(b)}; }
    static Control Of(ControlKind kind, int index = 0) { return {kind, index}; }
};

struct InputBinding {
    InputBinding() = default;
    InputBinding(std::vector<Control> c, std::string g) : controls(std::move(c)), groups(std::move(g)) {}

    std::vector<Control> controls;  // one control, or the parts' controls when composite
    std::string groups;             // control schemes, ";"-separated
    // A 2D composite from four parts (each with one or more controls).
    bool composite = false;
    std::vector<Control> up, down, left, right;
    bool InGroup(std::string_view group) const;
};

enum class ActionType { Value, Button, PassThrough };
enum class ActionPhase { Disabled, Waiting, Started, Performed, Canceled };

class InputActionAsset;

class InputAction {
public:
    InputAction(std::string name, ActionType type, bool vector2);

    const std::string& name() const { return _name; }
    ActionType type() const { return _type; }
    std::vector<InputBinding> bindings;

    void Enable();
    void Disable();
    bool enabled() const { return _enabled; }

    Vec2 ReadVector2() const { return _value; }
    float ReadFloat() const { return _vector ? _value.Length() : _value.x; }
    bool triggered() const { return _performedThisFrame; }
    bool WasPerformedThisFrame() const { return _performedThisFrame; }
    bool WasPressedThisFrame() const { return _pressedThisFrame; }
    bool WasReleasedThisFrame() const { return _releasedThisFrame; }
    bool IsPressed() const { return _pressed; }
    ActionPhase phase() const { return _phase; }
    // The device family of the control that drove the action last.
    std::optional<DeviceKind> activeDevice() const { return _activeDevice; }

    using Callback = std::function<void(InputAction&)>;
    std::vector<Callback> started, performed, canceled;

    // Scripted input. The value stays until cleared.
    void Inject(Vec2 value) { _injected = value; }
    void ClearInjection() { _injected.reset(); }

    // Called by the input system once per frame.
    void Update(const InputDevices& devices, std::string_view bindingMask, const std::vector<DeviceKind>* deviceFilter);

private:
    void Fire(std::vector<Callback>& list);

    std::string _name;
    ActionType _type;
    bool _vector;
    bool _enabled = false;
    bool _justEnabled = false;
    Vec2 _value;
    bool _pressed = false;
    bool _performedThisFrame = false, _pressedThisFrame = false, _releasedThisFrame = false;
    ActionPhase _phase = ActionPhase::Disabled;
    std::optional<DeviceKind> _activeDevice;
    std::vector<Vec2> _lastSamples;  // each bound control's value at the last update, in binding order
    std::optional<Vec2> _injected;
};

class InputActionMap {
public:
    explicit InputActionMap(std::string name) : _name(std::move(name)) {}
    const std::string& name() const { return _name; }
    InputAction& AddAction(std::string name, ActionType type, bool vector2 = false);
    InputAction* FindAction(std::string_view name) const;
    const std::vector<std::unique_ptr<InputAction>>& actions() const { return _actions; }
    void Enable();
    void Disable();

private:
    std::string _name;
    std::vector<std::unique_ptr<InputAction>> _actions;
};

struct ControlScheme {
    std::string name;
    std::string bindingGroup;
    std::vector<DeviceKind> requiredDevices;
};

class InputSystem;

class InputActionAsset {
public:
    InputActionAsset(InputSystem& system, std::string name);
    ~InputActionAsset();
    InputActionAsset(const InputActionAsset&) = delete;
    InputActionAsset& operator=(const InputActionAsset&) = delete;

    const std::string& name() const { return _name; }
    InputActionMap& AddMap(std::string name);
    InputActionMap* FindActionMap(std::string_view name) const;
    // "Map/Action" or a bare action name searched in every map.
    InputAction* FindAction(std::string_view nameOrPath) const;
    std::vector<ControlScheme> controlSchemes;
    const ControlScheme* FindControlScheme(std::string_view name) const;

    void Enable();
    void Disable();

    // Only bindings in this group are used; empty for all.
    std::string bindingMask;
    // Only these device families drive the actions; empty optional for all.
    std::optional<std::vector<DeviceKind>> devices;

    void Update(const InputDevices& devices);

private:
    InputSystem* _system;
    std::string _name;
    std::vector<std::unique_ptr<InputActionMap>> _maps;
};

class InputSystem {
public:
    InputDevices devices;

    // Applies the queued device changes one frame's worth, then evaluates every action of every
    // set. Called by the scene at the start of a frame.
    void Update();
    // Clears per-frame device deltas (wheel movement). Called at the end of a frame.
    void EndFrame();

private:
    friend class InputActionAsset;
    std::vector<InputActionAsset*> _assets;
};

}  // namespace qm
