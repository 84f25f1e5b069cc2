// The location effects of the game screen (snow, fog, embers, ...), built from the pack's game.json:
// the "GameCanvas" section's "WeatherEffects" list holds one object per effect number, the first
// being effect 1 (what an event's LocationEffects column names). Two kinds:
//
//   "Particles"  a particle emitter. Particles are born at random points of "Area" and move at
//                "Velocity" plus a random part of +-"Spread" (canvas pixels a second, y down).
//                Keys: Sprite, Rate (a second), Lifetime, Duration (how long an effect that is
//                turned off keeps emitting), Size, SizeSpread, FadeIn, FadeOut (seconds; without
//                FadeOut a particle fades over its whole life), Area, Color.
//   "Layer"      a picture stretched over "Area", faded in and out as a whole and swaying back and
//                forth by "Drift" (pixels, x and y) once every "Period" seconds. Keys: Sprite,
//                Area, Drift, Period, Color.
//
// "Area" is [left, top, right, bottom] in screen fractions from the top-left corner, so a band
// follows the screen's width: [0, -0.05, 1, -0.05] is a line just above the top edge. "Color" is
// "#rrggbb" or "#rrggbbaa" and tints the picture (a layer's alpha is its full opacity).
//
// Effects are built hidden under the game screen's effects parent; GameScreenInput shows and hides
// them. A bad entry (not an object, unknown Kind, no Sprite, a value of the wrong type or range)
// is logged as "game.json: GameCanvas.WeatherEffects[i]..." and leaves its slot empty (nullptr),
// so the later effect numbers keep their meaning. Pictures are looked up when the scene starts; a
// picture the pack lacks is logged and empties its slot too. Particle seeds come from the game's
// random source (one draw), so a run with a fixed seed repeats.
//
// Everything built belongs to the scene; GameCanvas::WeatherEffects keeps plain pointers.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/Node.h"
#include "game/Game.h"

namespace qm {

class GameCanvas;

// Fills canvas.WeatherEffects from `canvasSection` (the pack's "GameCanvas" object) with nodes
// under `parent`, before the scene starts (or after it, once the canvas has its sprite sources:
// the pictures are looked up when the builder's components wake). Without a parent nothing is
// built.
void BuildWeatherEffects(Game& game, GameCanvas& canvas, Node* parent, const nlohmann::json& canvasSection);
// Whether BuildWeatherEffects draws its one seed from the game's random source for these settings
// (it does when they list a particle effect).
bool WeatherDrawsSeed(const nlohmann::json& canvasSection);

// Sways its node around where it was placed: Drift * sin(2 pi t / Period).
class SwayingLayer : public Component {
public:
    Vec2 drift;
    float period = 20;

    void Awake() override { _home = node().localPosition; }
    void Update() override;

private:
    Vec2 _home;
    float _time = 0;
};

}  // namespace qm
