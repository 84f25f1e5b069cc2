/*
 * Blinks a black overlay by fading its opacity; Cycle strings the blinks together with fixed and
 * random pauses.
 */
#include "game/endings/LightFlashing.h"

#include "engine/Widgets.h"
#include "game/Game.h"

namespace qm {

void LightFlashing::OnEnable() {
    if (!Darkness) return;
    // A cycle cut off in mid-blink can leave the overlay showing, so each start hides it first.
    Darkness->node().SetActive(false);
    StartRoutine(Cycle());
}

void LightFlashing::SetOpacity(float a) { Darkness->color = Color{0, 0, 0, a}; }

Routine LightFlashing::Blink(double dark, double after) {
    SetOpacity(0);
    Darkness->node().SetActive(true);
    co_await Fade(FadeSeconds, [this](float p) { SetOpacity(p); });
    co_await Seconds{dark};
    co_await Countdown(FadeSeconds, [this](float p) { SetOpacity(p); });
    Darkness->node().SetActive(false);
    co_await Seconds{after};
}

Routine LightFlashing::Cycle() {
    for (;;) {
        co_await Blink(0.6, 0.5);
        co_await Blink(0.2, 3);
        if (_game->effectsRandom.Value() > 0.5f) co_await Blink(0.2, 2);
        // The upper bound is excluded, so the wait is 0, 1, 2, 3 or 4 s.
        co_await Seconds{static_cast<double>(_game->effectsRandom.Range(0, 5))};
    }
}

}  // namespace qm
