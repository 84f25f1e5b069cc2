// LightFlashing: a flickering lamp. While its node is shown it runs one cycle over and over on
// `Darkness`, a picture laid over the lamp and its light and tinted black:
//
//   1. darken (opacity 0 to 1 over 0.1 s), wait 0.6 s, lighten (1 to 0 over 0.1 s), wait 0.5 s;
//   2. darken, wait 0.2 s, lighten, wait 3 s;
//   3. with probability one half: darken, wait 0.2 s, lighten, wait 2 s;
//   4. wait a whole number of seconds from 0 to 4, drawn uniformly;
//
// with the overlay shown only while it darkens, stays dark or lightens. Fades advance once per
// fixed step; the random draws come from the game's source for effects, so a fixed seed gives the
// same flicker. `Darkness` must be a node below this one (hiding this one stops the cycle).
#pragma once

#include "engine/Node.h"
#include "engine/Routine.h"

namespace qm {
struct Game;
class Image;

class LightFlashing : public Component {
public:
    static constexpr float FadeSeconds = 0.1f;

    explicit LightFlashing(Game& game) : _game(&game) {}

    Image* Darkness = nullptr;

    void OnEnable() override;

private:
    Routine Cycle();
    Routine Blink(double dark, double after);
    void SetOpacity(float a);

    Game* _game;
};

}  // namespace qm
