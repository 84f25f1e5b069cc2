// The checker's report of texts that do not fit their box on the game screen (the scroll, the
// answer face, the result face), in every language and at every font of the pack. The measuring
// is the game screen's own (game/events/TextFit.h); this turns its findings into warnings that
// name the key, the language and the font.
#pragma once

#include "app/PackLoad.h"
#include "base/Log.h"
#include "engine/Render.h"

namespace qm::app::check {

// Appends one warning to `out` per text that overflows its box. `measure` must know the fonts
// named in the pack's "GameCanvas" font lists (paths relative to the pack), as the game's text
// measure does.
void CheckTextFit(const LoadedPack& loaded, TextMeasure& measure, Log& out);

}  // namespace qm::app::check
