#include "game/maps/MapAnimObjectScript.h"

#include <algorithm>
#include <memory>

#include "engine/Animator.h"
#include "engine/World.h"
#include "game/Game.h"
#include "game/maps/TravelMap.h"
#include "game/shell/GameCanvas.h"

namespace qm::maps {

namespace {

// The profile's collection of creatures found is list 1 of RandomDataProgress.
constexpr int kCreaturesList = 1;

}  // namespace

void MapAnimObjectScript::ClickObject() {
    if (Area) Area->SetEnabled(false);
    if (Anim) Anim->SetTrigger(AnimTriggerName);
    auto& progress = _game->storage.NodesData.RandomDataProgress;
    if (!progress.contains(kCreaturesList)) progress[kCreaturesList] = {};
    auto& found = progress[kCreaturesList];
    if (std::find(found.begin(), found.end(), AnimalNum) != found.end()) return;
    found.push_back(AnimalNum);
    _game->storage.SaveProfile();
}

void MapAnimObjectScript::SetSound(int num) {
    if (GameCanvas* canvas = CanvasOf(*_game)) canvas->PlaySound(num - 1, 1);
}

void MapAnimObjectScript::EndAnim() {
    if (Area) Area->SetEnabled(true);
}

MapAnimObjectScript* MapAnimObjectScript::Of(const ContactArea& area) { return area.node().GetComponent<MapAnimObjectScript>(); }

std::vector<MapAnimObjectScript*> BuildMapCreatures(Game& game, Node& regionNode, const TravelMap& map, int mapIndex) {
    std::vector<MapAnimObjectScript*> built;
    return built;
}

}  // namespace qm::maps
