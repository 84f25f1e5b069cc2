// The background animations of the game screen: the moving parts a pack lays over a background
// (a swaying lamp, drifting clouds, a lightning flash), and the animator on the `Background` node
// whose state "FonAnim" + n shows animation n and whose state "FonAnim0" shows none.
//
// The pack declares them in game.json, section "UIScript", list "BackgroundAnimations": one object
// per animation number, with the background it is drawn for and its parts:
//
//   {"Animation": 1, "Background": 3, "Parts": [
//     {"Sprite": "FonAnim_1_Lamp", "Area": [0.1, 0.5, 0.16, 0.7], "Pivot": [0.5, 0], "Motion": "Sway",
//      "Amount": 5, "Period": 3.2, "Phase": 0.25, "Layer": 1}]}
//
// "Sprites" (a list of picture names) makes the part show one of its pictures, "Sprite" or one of
// these, drawn anew each time it is shown (a FishScript: the catch on the harbour's post).
// "Area" is [left, top, right, bottom] in fractions of the background picture (as the screen shows
// it: covering the screen, its long sides cropped on a screen of another shape), "Pivot" the point of the
// part the motion turns around ([0, 0] its top-left corner). "Layer" puts the part over the back
// picture of a layered background (3), over its middle layer (2) or in front of everything (1, the
// default); parts do not follow the layers' shift toward a selected card. Motions, each repeating
// every "Period" seconds, started "Phase" (0..1) of the way into its cycle:
//   "Sway"     turns back and forth by "Amount" degrees;
//   "Bob"      moves back and forth by "Amount" [x, y] pixels of a 1920x1080 background;
//   "Drift"    moves by "Amount" [x, y] pixels, fading in at its start and out at its end, then
//              starts over (a cloud crossing the sky);
//   "Flicker"  dims unevenly by up to "Amount" (0..1) of its opacity (a flame);
//   "Flash"    shows a double flash of opacity "Amount" late in each period (lightning);
//   "LightFlashing"  a lamp that flickers out now and then (game/endings/LightFlashing): the
//              picture, tinted black, is the darkness laid over the lamp and its light, shown
//              only while the lamp is dark; no "Period" or "Amount" is used;
//   "Still"    does not move (it only fades in and out with its animation).
//
// The animation's parts fade in after 0.6 s, once the game screen's cross-fade to the new
// background is done, over 0.6 s; when another animation or "FonAnim0" takes over they stop and
// fade out over 0.5 s, with the old picture during a cross-fade. A second trigger of the same
// animation starts it again. Which background an animation is drawn for is
// the author's promise; `quillmark check` holds the events to it.
//
// A bad entry or part is logged ("game.json: UIScript.BackgroundAnimations[0].Parts[1].Period must
// be ...") and left out; a part whose picture the pack lacks is hidden when the scene starts.
//
// Ownership: the parts are nodes under `Background`, the animator a component of it; the scene owns
// both. The declarations are plain values.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "engine/Animator.h"
#include "engine/Math.h"
#include "game/Game.h"

namespace qm {

class GameCanvas;
class Image;

struct BackgroundPart {
    enum class Motion { Still, Sway, Bob, Drift, Flicker, Flash, LightFlashing };
    std::string sprite;
    std::vector<std::string> sprites;  // "Sprites": more pictures, one drawn each time it is shown
    RectF area{0, 0, 1, 1};  // fractions of the background, from its top-left corner
    Vec2 pivot{0.5f, 0.5f};
    int layer = 1;
    Motion motion = Motion::Still;
    Vec2 amount;  // degrees (x) for Sway, pixels for Bob and Drift, opacity (x) for Flicker and Flash
    float period = 4;
    float phase = 0;
    int entry = 0;  // its index in the animation's list of parts in game.json
};

struct BackgroundAnimation {
    int animation = 0;
    int background = 0;
    std::vector<BackgroundPart> parts;
    int entry = 0;  // its index in the list of game.json
};

// Reads "BackgroundAnimations" from the pack's "UIScript" section; every bad entry is logged and
// left out. Numbers are unique in the result.
std::vector<BackgroundAnimation> ReadBackgroundAnimations(const nlohmann::json& uiSection, Log& log);

// The animator states for `animations`, over parts built by BuildBackgroundAnimations.
std::shared_ptr<AnimatorController> BackgroundController(const std::vector<BackgroundAnimation>& animations);

// Builds the parts under `background` and gives it an Animator with BackgroundController (which
// it returns), before the scene starts; the parts' pictures are looked up through `canvas` when
// the scene starts.
Animator* BuildBackgroundAnimations(Game& game, GameCanvas& canvas, Image& background, const std::vector<BackgroundAnimation>& animations);

// The node holding animation `n`'s parts on `layer` (1..3): "FonAnim1", "FonAnim1_Layer2", ...
std::string BackgroundPartsGroup(int n, int layer);

}  // namespace qm
