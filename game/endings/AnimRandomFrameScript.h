// AnimRandomFrameScript: starts its node's animation part way through when the node is shown, at
// a normalized time drawn uniformly from [0, 1] (`RandomFrame`) or at `FrameNum`, so several
// copies of one animation (waves, reeds) run out of step.
#pragma once

#include "engine/Node.h"

namespace qm {
struct Game;

class AnimRandomFrameScript : public Component {
public:
    explicit AnimRandomFrameScript(Game& game) : _game(&game) {}

    bool RandomFrame = true;
    float FrameNum = 0;

    void OnEnable() override { Restart(); }
    // Starts the animation part way through now (a node whose animation is set up after it was
    // shown calls this once it is).
    void Restart();
    // Where the animation was last started, 0..1.
    float startedAt() const { return _startedAt; }

private:
    Game* _game;
    float _startedAt = 0;
};

}  // namespace qm
