/*
 * Gives `Img` a random sprite from the non-null entries of `Fish` whenever the component is
 * enabled.
 */
#include "game/endings/FishScript.h"

#include "engine/Widgets.h"
#include "game/Game.h"

namespace qm {

void FishScript::OnEnable() {
    std::vector<SpritePtr> found;
    for (const auto& f : Fish)
        if (f) found.push_back(f);
    // The draw below needs at least one entry.
    if (!Img || found.empty()) return;
    Img->sprite = found[static_cast<std::size_t>(_game->effectsRandom.Range(0, static_cast<int>(found.size())))];
    if (NativeSize) Img->SetNativeSize();
}

}  // namespace qm
