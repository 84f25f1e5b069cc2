/*
 * Builds the game's set of input actions in code and hands the screens one named reference per
 * action. BuildUI declares the control schemes and fills the "UI" map with actions and their
 * bindings; the constructor then looks each action up again by the same name and binds the public
 * references to it. Action names therefore have to agree between BuildUI and the constructor, and
 * the set has to stay in place as long as the wrapper. SetCallbacks adds hooks to the same actions
 * and passes their events to one receiver.
 */
#include "game/shell/QuillmarkInputSystem.h"

namespace qm {

namespace {

// These are group names carried by the bindings. Each scheme in BuildUI names the group that
// belongs to it, so a binding and its scheme must use the same spelling.
constexpr const char* KM = "Keyboard&Mouse";
constexpr const char* PAD = "Gamepad";
constexpr const char* TOUCH = "Touch";
constexpr const char* JOY = "Joystick";
constexpr const char* XR = "XR";
// Group names are joined with semicolons. This one repeats the five above, so a new group has to
// be added here too for Submit's and Cancel's general bindings to carry it.
constexpr const char* ALL = "Keyboard&Mouse;Gamepad;Touch;Joystick;XR";

// One control makes one binding, while Many puts several controls into a single binding under the
// same groups, as Submit does with Space and Enter.
InputBinding One(Control c, const char* groups) { return {{c}, groups}; }
InputBinding Many(std::vector<Control> c, const char* groups) { return {std::move(c), groups}; }
Control K(Key k) { return Control::KeyOf(k); }
Control P(GamepadButton b) { return Control::Pad(b); }
Control C(ControlKind k, int i = 0) { return Control::Of(k, i); }

// Returns the map that lives inside the set, so the reference is good only as long as the set is.
InputActionMap& BuildUI(InputActionAsset& set) {
    set.controlSchemes = {
        {"Keyboard&Mouse", KM, {DeviceKind::Keyboard, DeviceKind::Mouse}},
        {"Gamepad", PAD, {DeviceKind::Gamepad}},
        {"Touch", TOUCH, {DeviceKind::Touchscreen}},
        {"Joystick", JOY, {DeviceKind::Joystick}},
        {"XR", XR, {DeviceKind::XRController}},
    };
    auto& ui = set.AddMap("UI");

    auto& navigate = ui.AddAction("Navigate", ActionType::Value, true);
    InputBinding keys;
    // A composite builds one direction out of four key lists, so WASD, the arrow keys, the sticks
    // and the pad's cross all feed the same Navigate value.
    keys.composite = true;
    keys.groups = KM;
    keys.up = {K(Key::W), K(Key::Up)};
    keys.down = {K(Key::S), K(Key::Down)};
    keys.left = {K(Key::A), K(Key::Left)};
    keys.right = {K(Key::D), K(Key::Right)};
    navigate.bindings = {keys, One(C(ControlKind::GamepadLeftStick), PAD), One(C(ControlKind::GamepadDpad), PAD),
                         One(C(ControlKind::JoystickStick), JOY)};

    // The left stick also drives Navigate above. A separate action lets SetMapActionsEnabled
    // switch the map cursor on and off without touching menu navigation.
    ui.AddAction("MapCursorNavigate", ActionType::Value, true).bindings = {One(C(ControlKind::GamepadLeftStick), PAD),
                                                                          One(C(ControlKind::JoystickStick), JOY)};
    ui.AddAction("MapNavigate", ActionType::Value, true).bindings = {One(C(ControlKind::GamepadRightStick), PAD)};
    ui.AddAction("Submit", ActionType::Button).bindings = {Many({K(Key::Space), K(Key::Enter)}, KM), One(C(ControlKind::SubmitUsage), ALL)};
    ui.AddAction("Cancel", ActionType::Button).bindings = {One(C(ControlKind::CancelUsage), ALL), One(P(GamepadButton::Start), PAD)};
    ui.AddAction("Point", ActionType::PassThrough, true).bindings = {One(C(ControlKind::MousePosition), KM), One(C(ControlKind::PenPosition), KM),
                                                                      One(C(ControlKind::TouchPosition), TOUCH)};
    // Mouse buttons are numbered from 0: 0 is the left one here, and 1 and 2 serve RightClick and
    // MiddleClick below.
    ui.AddAction("Click", ActionType::PassThrough).bindings = {One(C(ControlKind::MouseButton, 0), KM), One(C(ControlKind::PenTip), KM),
                                                               One(C(ControlKind::TouchPress), TOUCH), One(C(ControlKind::XRTrigger), XR)};
    ui.AddAction("ScrollWheel", ActionType::PassThrough, true).bindings = {One(C(ControlKind::MouseScroll), KM)};
    ui.AddAction("RightClick", ActionType::PassThrough).bindings = {One(C(ControlKind::MouseButton, 1), KM)};
    ui.AddAction("MiddleClick", ActionType::PassThrough).bindings = {One(C(ControlKind::MouseButton, 2), KM)};
    ui.AddAction("TitleButton", ActionType::Button).bindings = {One(K(Key::E), KM), One(P(GamepadButton::North), PAD)};
    // The left shoulder is bound to GamepadLB as well, so with both actions enabled one press
    // performs both, and it is up to the screens which one they answer.
    ui.AddAction("MapButton", ActionType::Button).bindings = {One(K(Key::M), KM), One(P(GamepadButton::LeftShoulder), PAD)};
    ui.AddAction("BookButton", ActionType::Button).bindings = {One(K(Key::Q), KM), One(P(GamepadButton::West), PAD)};
    // Held, it shows the hovered card's consequences; Tab is free on every screen that has cards.
    ui.AddAction("ConsequencesButton", ActionType::Button).bindings = {One(K(Key::Tab), KM), One(P(GamepadButton::RightShoulder), PAD)};
    ui.AddAction("AdminPanelButton", ActionType::Button).bindings = {One(K(Key::Z), KM), One(P(GamepadButton::Select), PAD)};
    // The author's reload of the pack's tables, in administrator mode.
    ui.AddAction("AdminReload", ActionType::Button).bindings = {One(K(Key::F5), KM)};
    // "On press" buttons: performed when pressed only, which is what a Button action does here.
    ui.AddAction("GamepadLB", ActionType::Button).bindings = {One(P(GamepadButton::LeftShoulder), PAD)};
    // Shares the right shoulder with ConsequencesButton, in the same way as GamepadLB and
    // MapButton share the left one.
    ui.AddAction("GamepadRB", ActionType::Button).bindings = {One(P(GamepadButton::RightShoulder), PAD)};
    ui.AddAction("GamepadLT", ActionType::Button).bindings = {One(P(GamepadButton::LeftTrigger), PAD)};
    ui.AddAction("GamepadRT", ActionType::Button).bindings = {One(P(GamepadButton::RightTrigger), PAD)};
    return ui;
}

// The name has to be one that BuildUI added, because the result of the lookup is dereferenced
// unchecked.
InputAction& Get(InputActionMap* ui, const char* name) { return *ui->FindAction(name); }

}  // namespace

// Members are initialized in the order the class declares them, whatever the order written here:
// the set, then the map built into it, then the references found in that map. Moving a reference
// above _ui in the class would make Get read an unset pointer.
QuillmarkInputSystem::QuillmarkInputSystem(InputSystem& input)
    : _asset(input, "QuillmarkInputSystem"),
      _ui(&BuildUI(_asset)),
      Navigate(Get(_ui, "Navigate")),
      MapCursorNavigate(Get(_ui, "MapCursorNavigate")),
      MapNavigate(Get(_ui, "MapNavigate")),
      Submit(Get(_ui, "Submit")),
      Cancel(Get(_ui, "Cancel")),
      Point(Get(_ui, "Point")),
      Click(Get(_ui, "Click")),
      ScrollWheel(Get(_ui, "ScrollWheel")),
      RightClick(Get(_ui, "RightClick")),
      MiddleClick(Get(_ui, "MiddleClick")),
      TitleButton(Get(_ui, "TitleButton")),
      MapButton(Get(_ui, "MapButton")),
      BookButton(Get(_ui, "BookButton")),
      ConsequencesButton(Get(_ui, "ConsequencesButton")),
      AdminPanelButton(Get(_ui, "AdminPanelButton")),
      AdminReload(Get(_ui, "AdminReload")),
      GamepadLB(Get(_ui, "GamepadLB")),
      GamepadRB(Get(_ui, "GamepadRB")),
      GamepadLT(Get(_ui, "GamepadLT")),
      GamepadRT(Get(_ui, "GamepadRT")) {}

// Expects one of the scheme names listed in BuildUI, since the found scheme is dereferenced at
// once.
const ControlScheme& QuillmarkInputSystem::Scheme(std::string_view name) const { return *_asset.FindControlScheme(name); }

void QuillmarkInputSystem::SetCallbacks(IUIActions* receiver) {
    // The hook reads _receiver when an event arrives, so replacing one receiver with another takes
    // effect at once and a null one silences it. It also holds this object's address, which is one
    // reason the class must not be copied.
    auto forward = [this](InputAction& a) {
        if (_receiver) _receiver->OnAction(a);
    };
    if (!_receiver && receiver)
        for (auto& a : _ui->actions()) {
            a->started.push_back(forward);
            a->performed.push_back(forward);
            a->canceled.push_back(forward);
        }
    _receiver = receiver;
}

}  // namespace qm
