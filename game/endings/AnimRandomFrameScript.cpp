/*
 * Replays the animator's current state from a chosen normalized time, using the controller's
 * default state when none is current yet; without an animator nothing happens.
 */
#include "game/endings/AnimRandomFrameScript.h"

#include "engine/Animator.h"
#include "game/Game.h"

namespace qm {

void AnimRandomFrameScript::Restart() {
    auto* animator = node().GetComponent<Animator>();
    if (!animator) return;
    _startedAt = RandomFrame ? _game->effectsRandom.Value() : Clamp01(FrameNum);
    const std::string state =
        animator->currentState().empty() && animator->controller ? animator->controller->defaultState : animator->currentState();
    if (!state.empty()) animator->Play(state, _startedAt);
}

}  // namespace qm
