// TravelMapTitle: the name of the region the hero walks, lettered along an arch at the top of the
// travel map screen as map-makers letter a region (a CurvedText), in the profile's language and
// font. It follows the current map (NodesV2::CurrentMapNum) and shows the key
// "OPENED_PATHS_MAP_" + (map + 1), the same name the list of roads gives the map.
#pragma once

#include "engine/Node.h"

namespace qm {
struct Game;
class Localize;
}  // namespace qm

namespace qm::maps {

class TravelMapTitle : public Component {
public:
    explicit TravelMapTitle(Game& game) : _game(&game) {}
    Localize* Name = nullptr;
    void OnEnable() override { Follow(); }
    void Update() override { Follow(); }

private:
    void Follow();
    Game* _game;
    int _shown = -1;
};

// Builds the title under `panel` (the travel map screen) and returns its node.
Node* BuildTravelMapTitle(Game& game, Node& panel);

}  // namespace qm::maps
