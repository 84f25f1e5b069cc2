/*
 * Turns queued device events into device state, and that state into action values, phases and
 * callbacks. InputSystem::Update applies the queue first and then updates each registered asset,
 * which passes its binding mask and device filter down through its maps to every action. An action
 * reads its bindings as samples, picks one to drive it, and fires handlers according to its type.
 * EndFrame belongs after everything that reads the frame's input, because it clears the scroll.
 */
#include "engine/Input.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>
#include <utility>

namespace qm {

// [SECTION] Key names
namespace {
struct KeyNameEntry {
    Key key;
    const char* name;
};
// Searched from the front in both directions. A key with no entry here reads as "None" from
// KeyName and cannot be found by KeyFromName.
constexpr KeyNameEntry kKeyNames[] = {
    {Key::A, "A"}, {Key::B, "B"}, {Key::C, "C"}, {Key::D, "D"}, {Key::E, "E"}, {Key::F, "F"}, {Key::G, "G"},
    {Key::H, "H"}, {Key::I, "I"}, {Key::J, "J"}, {Key::K, "K"}, {Key::L, "L"}, {Key::M, "M"}, {Key::N, "N"},
    {Key::O, "O"}, {Key::P, "P"}, {Key::Q, "Q"}, {Key::R, "R"}, {Key::S, "S"}, {Key::T, "T"}, {Key::U, "U"},
    {Key::V, "V"}, {Key::W, "W"}, {Key::X, "X"}, {Key::Y, "Y"}, {Key::Z, "Z"},
    {Key::Digit0, "0"}, {Key::Digit1, "1"}, {Key::Digit2, "2"}, {Key::Digit3, "3"}, {Key::Digit4, "4"},
    {Key::Digit5, "5"}, {Key::Digit6, "6"}, {Key::Digit7, "7"}, {Key::Digit8, "8"}, {Key::Digit9, "9"},
    {Key::Space, "Space"}, {Key::Enter, "Enter"}, {Key::NumpadEnter, "NumpadEnter"}, {Key::Escape, "Escape"},
    {Key::Tab, "Tab"}, {Key::Backspace, "Backspace"}, {Key::Up, "Up"}, {Key::Down, "Down"}, {Key::Left, "Left"},
    {Key::Right, "Right"}, {Key::LeftShift, "LeftShift"}, {Key::RightShift, "RightShift"},
    {Key::LeftCtrl, "LeftCtrl"}, {Key::RightCtrl, "RightCtrl"}, {Key::LeftAlt, "LeftAlt"},
    {Key::RightAlt, "RightAlt"}, {Key::F1, "F1"}, {Key::F2, "F2"}, {Key::F3, "F3"}, {Key::F4, "F4"},
    {Key::F5, "F5"}, {Key::F6, "F6"}, {Key::F7, "F7"}, {Key::F8, "F8"}, {Key::F9, "F9"}, {Key::F10, "F10"},
    {Key::F11, "F11"}, {Key::F12, "F12"},
};

// The casts to unsigned char matter: std::tolower is undefined for negative values, which a plain
// char may hold for non-ASCII bytes.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}
}  // namespace

Key KeyFromName(std::string_view name) {
    for (auto& e : kKeyNames)
        if (EqualsNoCase(e.name, name)) return e.key;
    // These aliases work for parsing alone; KeyName gives back "Enter" and "Escape", so a parsed
    // "Esc" does not round-trip as typed.
    if (EqualsNoCase(name, "Return")) return Key::Enter;
    if (EqualsNoCase(name, "Esc")) return Key::Escape;
    return Key::None;
}

const char* KeyName(Key key) {
    for (auto& e : kKeyNames)
        if (e.key == key) return e.name;
    return "None";
}

const char* GamepadButtonName(GamepadButton button) {
    // Indexed by the enum's value, so the order must follow GamepadButton. The assertion below
    // catches a changed count but not a changed order.
    static constexpr const char* kNames[] = {"South",       "East",         "West",     "North",    "LeftShoulder",   "RightShoulder",
                                             "LeftTrigger", "RightTrigger", "Start",    "Select",   "LeftStickPress", "RightStickPress",
                                             "DpadUp",      "DpadDown",     "DpadLeft", "DpadRight"};
    static_assert(std::size(kNames) == static_cast<std::size_t>(GamepadButton::Count));
    const auto i = static_cast<std::size_t>(button);
    return i < std::size(kNames) ? kNames[i] : "None";
}

// The main key of a usage. ReadControl also accepts NumpadEnter for submit, which this function
// does not report.
Key UsageKey(ControlKind usage) {
    switch (usage) {
        case ControlKind::SubmitUsage:
            return Key::Enter;
        case ControlKind::CancelUsage:
            return Key::Escape;
        default:
            return Key::None;
    }
}

// ReadControl dereferences the result for submit and cancel without a check, so those two cases
// must keep returning a button.
std::optional<GamepadButton> UsagePadButton(ControlKind usage) {
    switch (usage) {
        case ControlKind::SubmitUsage:
            return GamepadButton::South;
        case ControlKind::CancelUsage:
            return GamepadButton::East;
        default:
            return std::nullopt;
    }
}

// [SECTION] Devices
bool Gamepad::AnyButtonPressed() const {
    return std::any_of(buttons.begin(), buttons.end(), [](bool b) { return b; });
}

// Opposite directions cancel to 0. A diagonal is not normalized: right and up give (1, 1), of
// length about 1.41.
Vec2 Gamepad::Dpad() const {
    return {(Down(GamepadButton::DpadRight) ? 1.f : 0.f) - (Down(GamepadButton::DpadLeft) ? 1.f : 0.f),
            (Down(GamepadButton::DpadUp) ? 1.f : 0.f) - (Down(GamepadButton::DpadDown) ? 1.f : 0.f)};
}

// Falls back to the pad added last when the current id matches none, and to nullptr when there are
// no pads. The pointer refers into the list, so do not keep it across adding or removing a pad.
Gamepad* InputDevices::CurrentGamepad() {
    for (auto& g : gamepads)
        if (g.id == currentGamepadId) return &g;
    return gamepads.empty() ? nullptr : &gamepads.back();
}
const Gamepad* InputDevices::CurrentGamepad() const { return const_cast<InputDevices*>(this)->CurrentGamepad(); }

Gamepad& InputDevices::AddGamepad(int id, std::string interfaceName, std::string product) {
    // Dropping a pad with the same id first keeps ids unique, so adding an id again replaces the
    // old pad and its state.
    RemoveGamepad(id);
    Gamepad g;
    g.id = id;
    g.interfaceName = std::move(interfaceName);
    g.product = std::move(product);
    gamepads.push_back(std::move(g));
    currentGamepadId = id;
    return gamepads.back();
}

void InputDevices::RemoveGamepad(int id) {
    std::erase_if(gamepads, [id](const Gamepad& g) { return g.id == id; });
    // Losing the current pad hands the role to the last one left, or sets -1 when none remain;
    // removing another pad leaves the current one alone.
    if (currentGamepadId == id) currentGamepadId = gamepads.empty() ? -1 : gamepads.back().id;
}

bool InputDevices::Present(DeviceKind kind) const {
    switch (kind) {
        case DeviceKind::Keyboard: return keyboard.present;
        case DeviceKind::Mouse: return mouse.present;
        case DeviceKind::Pen: return pen.present;
        case DeviceKind::Touchscreen: return touchscreen.present;
        case DeviceKind::Gamepad: return !gamepads.empty();
        case DeviceKind::Joystick: return joystick.present;
        case DeviceKind::XRController: return xr.present;
    }
    return false;
}

namespace {
// Returns nullptr for an unknown id, which happens when a pad is removed while its events are
// still queued. Changes and Write then ignore the event.
Gamepad* PadOf(InputDevices& d, int id) {
    for (auto& g : d.gamepads)
        if (g.id == id) return &g;
    return nullptr;
}

std::vector<Touch>::iterator TouchOf(InputDevices& d, int id) {
    auto& t = d.touchscreen.touches;
    return std::find_if(t.begin(), t.end(), [id](const Touch& x) { return x.id == id; });
}

bool ValidButton(const InputEvent& e) { return e.button >= 0 && e.button < static_cast<int>(GamepadButton::Count); }

// Whether a press or release would change the state (a key's repeat or the release of a free
// button changes nothing). Moves are never changes.
bool Changes(InputDevices& d, const InputEvent& e) {
    switch (e.kind) {
        case InputEvent::Kind::Key:
            // Index 0 and indices past the last key are refused here and in Write alike; the two
            // range checks must stay in step.
            return e.index > 0 && e.index < static_cast<int>(Key::Count) && d.keyboard.down[e.index] != e.down;
        case InputEvent::Kind::MouseButton:
            return e.index >= 0 && e.index < 3 && d.mouse.buttons[e.index] != e.down;
        case InputEvent::Kind::PadButton: {
            Gamepad* g = PadOf(d, e.index);
            return g && ValidButton(e) && g->buttons[e.button] != e.down;
        }
        case InputEvent::Kind::TouchDown:
            return TouchOf(d, e.index) == d.touchscreen.touches.end();
        case InputEvent::Kind::TouchUp:
            return TouchOf(d, e.index) != d.touchscreen.touches.end();
        case InputEvent::Kind::MouseMove:
        case InputEvent::Kind::TouchMove:
            return false;
    }
    return false;
}

// Applies one event without judging whether it changes anything. Events with an index or button
// out of range leave the button arrays alone, though a mouse button event still moves the pointer.
void Write(InputDevices& d, const InputEvent& e) {
    switch (e.kind) {
        case InputEvent::Kind::Key:
            if (e.index > 0 && e.index < static_cast<int>(Key::Count)) d.keyboard.down[e.index] = e.down;
            break;
        case InputEvent::Kind::MouseButton:
            d.mouse.position = e.position;
            if (e.index >= 0 && e.index < 3) d.mouse.buttons[e.index] = e.down;
            break;
        case InputEvent::Kind::MouseMove:
            d.mouse.position = e.position;
            break;
        case InputEvent::Kind::PadButton:
            if (Gamepad* g = PadOf(d, e.index); g && ValidButton(e)) {
                g->buttons[e.button] = e.down;
                // Any valid button event makes its pad the current one, a release included.
                d.currentGamepadId = g->id;
            }
            break;
        case InputEvent::Kind::TouchDown:
        case InputEvent::Kind::TouchMove:
            // A second TouchDown for a finger already down just moves it, and a TouchMove for an
            // unknown finger is dropped. New touches go to the back, where ReadControl looks for
            // the latest one.
            if (auto it = TouchOf(d, e.index); it != d.touchscreen.touches.end())
                it->position = e.position;
            else if (e.kind == InputEvent::Kind::TouchDown)
                d.touchscreen.touches.push_back({e.index, e.position});
            break;
        case InputEvent::Kind::TouchUp:
            if (auto it = TouchOf(d, e.index); it != d.touchscreen.touches.end()) d.touchscreen.touches.erase(it);
            break;
    }
}

// Whether two changes concern the same control, so that the second undoes the first.
bool SameControl(const InputEvent& a, const InputEvent& b) {
    // A touch goes down and up through two event kinds, while keys and buttons use one kind with a
    // flag. Folding TouchUp into TouchDown lets both ends of a tap match.
    auto family = [](InputEvent::Kind k) { return k == InputEvent::Kind::TouchUp ? InputEvent::Kind::TouchDown : k; };
    return family(a.kind) == family(b.kind) && a.index == b.index && a.button == b.button;
}
}  // namespace

// Applies events in order until one would change a control a second time in this call; that event
// and all later ones wait for the next call. With A down, A up, B down queued, the first call
// applies A down, and the second applies A up and B down. A tap shorter than a frame is therefore
// still seen as pressed once.
void InputDevices::ApplyQueued() {
    std::vector<InputEvent> changed;  // the presses and releases applied in this call
    std::size_t i = 0;
    for (; i < _queue.size(); ++i) {
        const InputEvent& e = _queue[i];
        // Must be judged before Write, after which the state already equals the event and nothing
        // would look changed.
        const bool changes = Changes(*this, e);
        if (changes && std::any_of(changed.begin(), changed.end(), [&](const InputEvent& c) { return SameControl(c, e); })) break;
        Write(*this, e);
        if (changes) changed.push_back(e);
    }
    _queue.erase(_queue.begin(), _queue.begin() + static_cast<std::ptrdiff_t>(i));
}

// [SECTION] Control reading
namespace {
// One reading of a control or composite and the device behind it. Buttons put 0 or 1 in x and
// leave y at 0.
struct Sample {
    Vec2 v;
    DeviceKind device;
};

float B(bool b) { return b ? 1.f : 0.f; }

// A null filter admits every device, while an empty list admits none.
bool Allowed(DeviceKind k, const std::vector<DeviceKind>* filter) {
    return !filter || std::find(filter->begin(), filter->end(), k) != filter->end();
}

// Reads one control; appends one sample per device that has it.
void ReadControl(const Control& c, const InputDevices& d, const std::vector<DeviceKind>* filter, std::vector<Sample>& out) {
    auto add = [&](Vec2 v, DeviceKind k) {
        if (Allowed(k, filter) && d.Present(k)) out.push_back({v, k});
    };
    // All pads together yield one sample, the strongest reading, so two pads never add up. Pads at
    // rest still yield a zero sample, which keeps the sample count steady for InputAction::Update.
    auto padMax = [&](auto read) {
        if (!Allowed(DeviceKind::Gamepad, filter)) return;
        bool any = false;
        Vec2 best;
        for (auto& g : d.gamepads) {
            Vec2 v = read(g);
            if (!any || v.SqrMagnitude() > best.SqrMagnitude()) best = v;
            any = true;
        }
        if (any) out.push_back({best, DeviceKind::Gamepad});
    };
    switch (c.kind) {
        case ControlKind::Key: add({B(d.keyboard.down[c.index]), 0}, DeviceKind::Keyboard); break;
        case ControlKind::MouseButton: add({B(d.mouse.buttons[c.index % 3]), 0}, DeviceKind::Mouse); break;
        case ControlKind::MousePosition: add(d.mouse.position, DeviceKind::Mouse); break;
        case ControlKind::MouseScroll: add(d.mouse.scroll, DeviceKind::Mouse); break;
        case ControlKind::PenPosition: add(d.pen.position, DeviceKind::Pen); break;
        case ControlKind::PenTip: add({B(d.pen.tip), 0}, DeviceKind::Pen); break;
        case ControlKind::TouchPosition:
            // With no finger down there is no position to report, so no sample is added at all,
            // unlike TouchPress, which reports 0.
            if (!d.touchscreen.touches.empty()) add(d.touchscreen.touches.back().position, DeviceKind::Touchscreen);
            break;
        case ControlKind::TouchPress: add({B(!d.touchscreen.touches.empty()), 0}, DeviceKind::Touchscreen); break;
        case ControlKind::GamepadButton:
            padMax([&](const Gamepad& g) { return Vec2{B(g.buttons[c.index]), 0}; });
            break;
        case ControlKind::GamepadLeftStick: padMax([](const Gamepad& g) { return g.leftStick; }); break;
        case ControlKind::GamepadRightStick: padMax([](const Gamepad& g) { return g.rightStick; }); break;
        case ControlKind::GamepadDpad: padMax([](const Gamepad& g) { return g.Dpad(); }); break;
        case ControlKind::JoystickStick: add(d.joystick.stick, DeviceKind::Joystick); break;
        case ControlKind::JoystickTrigger: add({B(d.joystick.trigger), 0}, DeviceKind::Joystick); break;
        case ControlKind::XRTrigger: add({B(d.xr.trigger), 0}, DeviceKind::XRController); break;
        case ControlKind::SubmitUsage:
            // Both Enter keys share one sample, so letting go of one while the other is held
            // changes nothing.
            add({B(d.keyboard.Down(UsageKey(c.kind)) || d.keyboard.Down(Key::NumpadEnter)), 0}, DeviceKind::Keyboard);
            padMax([](const Gamepad& g) { return Vec2{B(g.Down(*UsagePadButton(ControlKind::SubmitUsage))), 0}; });
            add({B(d.joystick.trigger), 0}, DeviceKind::Joystick);
            break;
        case ControlKind::CancelUsage:
            add({B(d.keyboard.Down(UsageKey(c.kind))), 0}, DeviceKind::Keyboard);
            padMax([](const Gamepad& g) { return Vec2{B(g.Down(*UsagePadButton(ControlKind::CancelUsage))), 0}; });
            break;
    }
}

// Strength of one direction of a composite: the largest absolute x among its controls. The device
// is written just for a nonzero reading, so it stays unset while the whole composite rests.
float PartValue(const std::vector<Control>& part, const InputDevices& d, const std::vector<DeviceKind>* filter,
                std::optional<DeviceKind>& device) {
    std::vector<Sample> s;
    for (auto& c : part) ReadControl(c, d, filter, s);
    float best = 0;
    for (auto& x : s)
        if (std::fabs(x.v.x) > best) {
            best = std::fabs(x.v.x);
            device = x.device;
        }
    return best;
}
}  // namespace

// Compares whole names between semicolons, case included: in "Pad;Keys" both "Pad" and "Keys"
// match but "Key" does not. A binding with no groups matches nothing, so any nonempty mask leaves
// it out.
bool InputBinding::InGroup(std::string_view group) const {
    std::string_view g = groups;
    while (!g.empty()) {
        auto p = g.find(';');
        if (g.substr(0, p) == group) return true;
        if (p == std::string_view::npos) break;
        g.remove_prefix(p + 1);
    }
    return false;
}

// [SECTION] Actions
InputAction::InputAction(std::string name, ActionType type, bool vector2) : _name(std::move(name)), _type(type), _vector(vector2) {}

// Since Disable resets the value and the pressed flag, an action enabled again while its control
// is held counts as newly pressed on the next Update. Enabling twice has no effect.
void InputAction::Enable() {
    if (_enabled) return;
    _enabled = true;
    _justEnabled = true;
    _phase = ActionPhase::Waiting;
}

void InputAction::Disable() {
    if (!_enabled) return;
    _enabled = false;
    // Fires before the value is cleared, so handlers can still read the last one. The enabled flag
    // is already off, which makes a nested Disable return at once.
    if (_phase == ActionPhase::Started || _phase == ActionPhase::Performed) Fire(canceled);
    _phase = ActionPhase::Disabled;
    _value = {};
    _pressed = false;
    _performedThisFrame = _pressedThisFrame = _releasedThisFrame = false;
}

void InputAction::Fire(std::vector<Callback>& list) {
    auto copy = list;  // handlers may add or remove handlers
    for (auto& f : copy)
        if (f) f(*this);
}

// Works in three steps: collect samples from the bindings, choose the one that drives the action,
// then work out the press edges and fire by type. The value and pressed flags are stored before
// any handler runs, so handlers read this frame's state.
void InputAction::Update(const InputDevices& devices, std::string_view mask, const std::vector<DeviceKind>* filter) {
    _performedThisFrame = _pressedThisFrame = _releasedThisFrame = false;
    if (!_enabled) return;

    Vec2 nv;
    std::optional<DeviceKind> device;
    // An injected value replaces the bindings entirely. It names no device, so the active device
    // and the remembered samples stay as they were.
    if (_injected) {
        nv = *_injected;
    } else {
        std::vector<Sample> samples;
        for (auto& b : bindings) {
            if (!mask.empty() && !b.InGroup(mask)) continue;
            if (b.composite) {
                std::optional<DeviceKind> dev;
                Vec2 v{PartValue(b.right, devices, filter, dev) - PartValue(b.left, devices, filter, dev),
                       PartValue(b.up, devices, filter, dev) - PartValue(b.down, devices, filter, dev)};
                float len = v.Length();
                // Keeps diagonals no faster than straight moves: right and up give (1, 1), scaled
                // to about (0.71, 0.71). Shorter vectors from partly pressed controls keep their
                // length.
                if (len > 1) v = v / len;
                // A composite at rest adds no sample, so pressing its first key changes the sample
                // count. Left and right held together do add one, with x at 0.
                if (dev) samples.push_back({v, *dev});
            } else {
                for (auto& c : b.controls) ReadControl(c, devices, filter, samples);
            }
        }
        // A control that has just been moved or pressed takes the action over (the most
        // actuated of them); otherwise the device that drove the action last keeps it, through
        // its most actuated control; otherwise the most actuated control of all. Changes are
        // judged per control: comparing with the action's value instead would let an idle
        // control bound beside a held one (Space beside a held Enter) win every other frame and
        // make a held button flicker between pressed and released.
        const Sample* best = nullptr;
        auto mag = [](const Sample& s) { return s.v.SqrMagnitude(); };
        // Samples are matched by position, which means something just while their number is
        // unchanged. After a device or composite comes or goes, each is compared with the action's
        // value for that frame instead.
        const bool comparable = _lastSamples.size() == samples.size();
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const Sample& s = samples[i];
            bool moved = comparable ? !(s.v == _lastSamples[i]) : !(s.v == _value);
            // A control returning to zero cannot take over. On equal strength the earlier binding
            // wins, because the comparison is strict.
            if (moved && mag(s) > 0 && (!best || mag(s) > mag(*best))) best = &s;
        }
        // If a stick held at 0.4 drove the action last and a key is held at 1, with neither
        // moving, the stick keeps the action at 0.4.
        if (!best && _activeDevice)
            for (auto& s : samples)
                if (s.device == *_activeDevice && (!best || mag(s) > mag(*best))) best = &s;
        if (!best)
            for (auto& s : samples)
                if (!best || mag(s) > mag(*best)) best = &s;
        // Replaced after the choice, which needs last frame's readings, and stored for all samples
        // in binding order so the positions line up next time.
        _lastSamples.clear();
        for (auto& s : samples) _lastSamples.push_back(s.v);
        if (best) {
            nv = best->v;
            device = best->device;
        }
    }
    // Scalar actions drop y before anything is compared, so vertical movement of a bound stick
    // neither changes the value nor presses.
    if (!_vector) nv.y = 0;
    float magnitude = _vector ? nv.Length() : std::fabs(nv.x);
    bool wasPressed = _pressed;
    // Exactly 0.5 counts as pressed. The magnitude has no sign, so a scalar of -0.8 presses too.
    _pressed = magnitude >= 0.5f;
    _pressedThisFrame = !wasPressed && _pressed;
    _releasedThisFrame = wasPressed && !_pressed;
    bool changed = !(nv == _value);
    bool justEnabled = std::exchange(_justEnabled, false);
    // Also updated on the frame the value falls to zero, so the releasing device stays active. A
    // device merely at rest does not claim the action.
    if (device && (changed || magnitude > 0)) _activeDevice = device;
    _value = nv;

    switch (_type) {
        case ActionType::Value:
            // Readings of 0, 0.3, 0.8, 0 on successive frames fire started and performed, then
            // performed, then canceled. A steady value fires nothing.
            if (changed || (justEnabled && magnitude > 0)) {
                if (magnitude > 0) {
                    if (_phase != ActionPhase::Started && _phase != ActionPhase::Performed) Fire(started);
                    _phase = ActionPhase::Performed;
                    _performedThisFrame = true;
                    Fire(performed);
                } else if (_phase == ActionPhase::Started || _phase == ActionPhase::Performed) {
                    // The canceled phase lasts for the callbacks alone; afterwards the action
                    // waits for its next start.
                    _phase = ActionPhase::Canceled;
                    Fire(canceled);
                    _phase = ActionPhase::Waiting;
                }
            }
            break;
        case ActionType::Button:
            // Driven by the 0.5 threshold, not by value changes: going from 0.6 to 0.9 fires
            // nothing, and each press fires performed once.
            if (_pressedThisFrame) {
                Fire(started);
                _phase = ActionPhase::Performed;
                _performedThisFrame = true;
                Fire(performed);
            } else if (_releasedThisFrame) {
                _phase = ActionPhase::Canceled;
                Fire(canceled);
                _phase = ActionPhase::Waiting;
            }
            break;
        case ActionType::PassThrough:
            // Each change performs, a return to zero included, and Update never fires started or
            // canceled for this type. The phase stays performed, so a later Disable does fire
            // canceled.
            if (changed || (justEnabled && magnitude > 0)) {
                _phase = ActionPhase::Performed;
                _performedThisFrame = true;
                Fire(performed);
            }
            break;
    }
}

// Actions are held by pointer, so the returned reference survives later additions. Names are not
// checked for duplicates; FindAction returns the first match.
InputAction& InputActionMap::AddAction(std::string name, ActionType type, bool vector2) {
    _actions.push_back(std::make_unique<InputAction>(std::move(name), type, vector2));
    return *_actions.back();
}

InputAction* InputActionMap::FindAction(std::string_view name) const {
    for (auto& a : _actions)
        if (a->name() == name) return a.get();
    return nullptr;
}

void InputActionMap::Enable() {
    for (auto& a : _actions) a->Enable();
}
void InputActionMap::Disable() {
    for (auto& a : _actions) a->Disable();
}

// Registers this object's address with the system, so the asset must stay in place and the system
// must outlive it, as the destructor uses it to unregister.
InputActionAsset::InputActionAsset(InputSystem& system, std::string name) : _system(&system), _name(std::move(name)) {
    _system->_assets.push_back(this);
}

InputActionAsset::~InputActionAsset() { std::erase(_system->_assets, this); }

InputActionMap& InputActionAsset::AddMap(std::string name) {
    _maps.push_back(std::make_unique<InputActionMap>(std::move(name)));
    return *_maps.back();
}

InputActionMap* InputActionAsset::FindActionMap(std::string_view name) const {
    for (auto& m : _maps)
        if (m->name() == name) return m.get();
    return nullptr;
}

// "Player/Jump" looks in the map Player alone, while "Jump" takes the first match in map order.
// Splitting happens at the first slash, so any later one belongs to the action name.
InputAction* InputActionAsset::FindAction(std::string_view path) const {
    auto slash = path.find('/');
    if (slash != std::string_view::npos) {
        auto* m = FindActionMap(path.substr(0, slash));
        return m ? m->FindAction(path.substr(slash + 1)) : nullptr;
    }
    for (auto& m : _maps)
        if (auto* a = m->FindAction(path)) return a;
    return nullptr;
}

const ControlScheme* InputActionAsset::FindControlScheme(std::string_view name) const {
    for (auto& s : controlSchemes)
        if (s.name == name) return &s;
    return nullptr;
}

void InputActionAsset::Enable() {
    for (auto& m : _maps) m->Enable();
}
void InputActionAsset::Disable() {
    for (auto& m : _maps) m->Disable();
}

void InputActionAsset::Update(const InputDevices& d) {
    // Unset devices become a null filter, which lets every device through.
    const std::vector<DeviceKind>* filter = devices ? &*devices : nullptr;
    for (auto& m : _maps)
        for (auto& a : m->actions()) a->Update(d, bindingMask, filter);
}

void InputSystem::Update() {
    devices.ApplyQueued();
    // Callbacks may create assets, which would grow the list during the loop. The copy keeps the
    // iteration valid, and a new asset joins at the next Update.
    auto assets = _assets;
    for (auto* a : assets) a->Update(devices);
}

// Scroll is an amount for one frame; left in place, it would be read again as if the wheel were
// still turning.
void InputSystem::EndFrame() { devices.mouse.scroll = {}; }

}  // namespace qm
