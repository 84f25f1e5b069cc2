/*
 * Creates an Image in a plain colour and looks its sprite up at Start; a sprite set before then is
 * kept, and an empty name adds no lookup at all.
 */
#include "game/shell/PackPicture.h"

#include "game/Game.h"
#include "game/shell/GameCanvas.h"

namespace qm {

void PackPicture::Start() {
    GameCanvas* canvas = CanvasOf(*_game);
    auto* img = node().GetComponent<Image>();
    if (!canvas || !img || img->sprite) return;
    img->sprite = canvas->GetSprite(_name);
    if (img->sprite && _tint == FoundTint::OwnColours) img->color = Color::White();
}

Image* AddPackPicture(Game& game, Node* n, const std::string& name, Color fallback, bool hits, FoundTint tint) {
    auto* img = n->AddComponent<Image>();
    img->color = fallback;
    img->raycastTarget = hits;
    if (!name.empty()) n->AddComponent<PackPicture>(game, name, tint);
    return img;
}

}  // namespace qm
