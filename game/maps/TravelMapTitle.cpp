/*
 * Builds the arched region name and changes its localization key when the current map changes.
 */
#include "game/maps/TravelMapTitle.h"

#include "game/Game.h"
#include "game/content/Localize.h"
#include "game/endings/CurvedText.h"

namespace qm::maps {

// Runs every frame but sets the key only on a change: map 0 gives "OPENED_PATHS_MAP_1". While Name
// is unset, _shown stays as it is, so the first call after Name is assigned still sets the title.
void TravelMapTitle::Follow() {
    const int map = _game->storage.Nodes.CurrentMapNum;
    if (map == _shown || !Name) return;
    _shown = map;
    Name->SetLocalizationKey("OPENED_PATHS_MAP_" + std::to_string(map + 1));
}

Node* BuildTravelMapTitle(Game& game, Node& panel) {
    Node* n = panel.AddChild("MapTitle");
    // A wide, gentle arch: its circle's centre lies far below, so the name rises to its middle.
    n->PinTo({0.5f, 0}, {0, 34});
    n->pivot = {0.5f, 0};
    n->sizeDelta = {1200, 96};
    auto* text = n->AddComponent<CurvedText>();
    text->radius = 16;
    text->scaleFactor = 100;
    text->wrapAngle = 40;
    text->fontSize = 74;
    text->alignment = TextAlign::MiddleCenter;
    text->wrap = false;
    text->color = Color::RGBA8(62, 40, 24, 235);
    text->raycastTarget = false;
    auto* title = n->AddComponent<TravelMapTitle>(game);
    title->Name = n->AddComponent<Localize>(game);
    return n;
}

}  // namespace qm::maps
