// The global shortcut dispatcher: every frame (unless GameManager.ControlBlocked is set) it tests
// the named actions in a fixed order and hands the first one that fired this frame to the
// operation the current screen state gives it. Later actions are not looked at in that frame, so
// one press never does two things. Combinations without a row do nothing.
//
// The order matters where controls are shared: "MapButton" and "GamepadLB" are both the left
// shoulder and "MapButton" comes first, which is why the book disables "MapButton" while shown.
//
// Cancel goes first to the top panel's declared cancel control (SelectOnInput::cancelButton); only
// a panel that declares none falls back to the table. The main menu declares its exit button as a
// control Cancel only focuses: Escape or B never quit at once, they show where quitting is, and
// Submit then quits.
//
// Before the table it keeps keyboard mode (UIManager::KeyboardFocus): on with any key, off when
// the mouse moves or clicks.
//
// A component next to the scene root; it owns nothing.
#pragma once

#include "engine/Node.h"
#include "game/Game.h"

namespace qm {

class ShortcutDispatcher : public Component {
public:
    explicit ShortcutDispatcher(Game& game) : _game(&game) {}
    void Update() override;

private:
    void TrackKeyboardMode();
    Game* _game;
    Vec2 _mouse;
    bool _mouseSeen = false;
};

}  // namespace qm
