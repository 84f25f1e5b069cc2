// MapDecorationScript: a map's moving decoration (waves, reeds), looked up and set going when
// the map first starts. Its animation steps through the frames and back for ever; the node's
// AnimRandomFrameScript starts it at a random point each time the map is shown, so copies of
// one decoration never move in step. Decorations take no input.
//
// BuildMapDecorations makes one node per decoration of a map under the map's region node.
#pragma once

#include <vector>

#include "engine/Node.h"
#include "game/maps/TravelMap.h"

namespace qm {
struct Game;
class Image;
class Animator;
class AnimRandomFrameScript;
}  // namespace qm

namespace qm::maps {

class MapDecorationScript : public Component {
public:
    explicit MapDecorationScript(Game& game) : _game(&game) {}

    MapDecoration Decoration;
    Image* Picture = nullptr;
    Animator* Anim = nullptr;
    AnimRandomFrameScript* OutOfStep = nullptr;

    void Start() override;

private:
    Game* _game;
};

std::vector<MapDecorationScript*> BuildMapDecorations(Game& game, Node& regionNode, const TravelMap& map, int mapIndex);

}  // namespace qm::maps
