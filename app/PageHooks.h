// What the web page may ask of the running game. The browser test finds the controls it clicks
// by name, as an input script's click-node step does, instead of by guessed coordinates:
// Module.quillmarkNodeCenter(name) gives [x, y, canvasWidth, canvasHeight] of the first shown
// node of that name, in canvas units (null when none is shown). Outside a browser it does nothing.
// The scene must outlive the page's use of it (the web loop keeps it for the page's whole life).
#pragma once

#include "engine/Scene.h"

namespace qm::app {

void ExposeToPage(Scene& scene);

}  // namespace qm::app
