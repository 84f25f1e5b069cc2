// The global shortcut dispatcher: every frame (unless GameManager.ControlBlocked is set) it tests
// the named actions in a fixed order and hands the first one that fired this frame to the
// operation the current screen state gives it. Later actions are not looked at in that frame, so
// one press never does two things. Combinations without a row do nothing.
//
// The order matters where controls are shared: "MapButton" and "GamepadLB" are both the left
// shoulder and "MapButton" comes first, which is why the book disables "MapButton" while shown.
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
    Game* _game;
};

}  // namespace qm
