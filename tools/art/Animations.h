// The pictures that move: the parts of the demo's background animations (the pack's
// UIScript.BackgroundAnimations in game.json places them over their backgrounds) and the pieces
// of the save indicator. Each is drawn on transparency at the size the game shows it.
#pragma once

#include <functional>
#include <string>

#include "Paint.h"

namespace art {

using MakePicture =
    std::function<void(const std::string& name, int w, int h, const std::function<void(cairo_t*, double, double, Rng&)>& draw)>;

void BackgroundAnimationParts(const MakePicture& make);
void SaveIndicator(const MakePicture& make);

}  // namespace art
