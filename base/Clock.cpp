#include "base/Clock.h"

namespace qm {

int Clock::Advance(double dt) {
    if (dt < 0) dt = 0;
    _unscaledDeltaTime = dt;
    _unscaledTime += dt;
    dt *= timeScale > 0 ? timeScale : 0;
    _deltaTime = dt;
    _time += dt;
    ++_frames;
    _accumulator += dt;
    int steps = 0;
    // A tiny epsilon keeps 0.02 + 0.02 + ... from losing a step to rounding.
    while (_accumulator + 1e-9 >= FixedDeltaTime && steps < MaxStepsPerFrame) {
        _accumulator -= FixedDeltaTime;
        ++steps;
    }
    if (steps == MaxStepsPerFrame && _accumulator > FixedDeltaTime) _accumulator = 0;
    return steps;
}

}  // namespace qm
