// QuillmarkInputSystem: the game's input action set with its "UI" map and its five control
// schemes, and a thin wrapper that finds each action once and offers it by name.
//
// The set is built from the binding table below (its "embedded description"); the actions,
// bindings and schemes are exactly those the screens are written against:
//   schemes "Keyboard&Mouse" (keyboard and mouse), "Gamepad", "Touch", "Joystick", "XR".
// The scene root owns the one instance; it lives as long as the scene's input system.
#pragma once

#include <string_view>

#include "engine/Input.h"

namespace qm {

class QuillmarkInputSystem {
    // Declared first: the action references below are bound to actions of this set.
    InputActionAsset _asset;
    InputActionMap* _ui;

public:
    explicit QuillmarkInputSystem(InputSystem& input);
    QuillmarkInputSystem(const QuillmarkInputSystem&) = delete;
    QuillmarkInputSystem& operator=(const QuillmarkInputSystem&) = delete;

    InputActionAsset& asset() { return _asset; }
    InputActionMap& UI() { return *_ui; }

    InputAction& Navigate;
    InputAction& MapCursorNavigate;
    InputAction& MapNavigate;
    InputAction& Submit;
    InputAction& Cancel;
    InputAction& Point;
    InputAction& Click;
    InputAction& ScrollWheel;
    InputAction& RightClick;
    InputAction& MiddleClick;
    InputAction& TitleButton;
    InputAction& MapButton;
    InputAction& BookButton;
    InputAction& ConsequencesButton;
    InputAction& AdminPanelButton;
    InputAction& AdminReload;
    InputAction& GamepadLB;
    InputAction& GamepadRB;
    InputAction& GamepadLT;
    InputAction& GamepadRT;

    const ControlScheme& KeyboardMouseScheme() const { return Scheme("Keyboard&Mouse"); }
    const ControlScheme& GamepadScheme() const { return Scheme("Gamepad"); }
    const ControlScheme& TouchScheme() const { return Scheme("Touch"); }
    const ControlScheme& JoystickScheme() const { return Scheme("Joystick"); }
    const ControlScheme& XRScheme() const { return Scheme("XR"); }

    void Enable() { _asset.Enable(); }
    void Disable() { _asset.Disable(); }
    // The map screens' own actions (panning, zoom, the pad's cursor, the keys' steps), on while a
    // map screen is shown.
    void SetMapActionsEnabled(bool enabled) {
        for (InputAction* a : {&RightClick, &ScrollWheel, &MapCursorNavigate, &MapNavigate}) {
            if (enabled)
                a->Enable();
            else
                a->Disable();
        }
    }
    std::string& bindingMask() { return _asset.bindingMask; }
    std::optional<std::vector<DeviceKind>>& devices() { return _asset.devices; }
    InputAction* FindAction(std::string_view name) const { return _asset.FindAction(name); }

    // A receiver with one handler per action, called when the action starts, is performed and
    // is cancelled. Passing nullptr unregisters it.
    struct IUIActions {
        virtual ~IUIActions() = default;
        virtual void OnAction(InputAction& action) = 0;
    };
    void SetCallbacks(IUIActions* receiver);

private:
    const ControlScheme& Scheme(std::string_view name) const;
    IUIActions* _receiver = nullptr;
};

}  // namespace qm
