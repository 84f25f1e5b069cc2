// MapAnimObjectScript: a creature on the travel map that the player can click (a gull, a heron, a
// frog). A click plays its animation and its sound, and the first click on each creature adds its
// number to the profile's collection of creatures found (NodesDataV1::RandomDataProgress, list 1),
// saving the profile only then; clicking a creature already in the collection saves nothing.
// While the animation plays the creature's click area is off, so a second click cannot restart
// it; the animation's end turns the area on again.
//
// The travel map screen finds creatures through its hover step: it casts a ray at the pointer (or
// the gamepad cursor), and when the first area crossed belongs to a creature (Of), it clicks it at
// once, or with a gamepad remembers it and clicks it on Submit (ClickObject).
//
// BuildMapCreatures makes one node per creature of a map, with its picture, its click area, this
// component and an animator whose "Scream" clip calls SetSound and EndAnim. The nodes belong to
// the scene; the component borrows its Game.
#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"
#include "game/maps/TravelMap.h"

namespace qm {
struct Game;
class Animator;
class ContactArea;
class Image;
class Scene;
}  // namespace qm

namespace qm::maps {

class MapAnimObjectScript : public Component {
public:
    explicit MapAnimObjectScript(Game& game) : _game(&game) {}

    std::string AnimTriggerName = "Scream";
    int AnimalNum = 0;
    ContactArea* Area = nullptr;  // its own click area
    Animator* Anim = nullptr;     // receives AnimTriggerName; null: no animation (EndAnim is then never called)
    Image* Picture = nullptr;     // the creature's picture, under the animated "Pose" node
    MapCreature Creature;         // its entry of the map file: pictures, animation, sound

    // Looks up the pictures and builds the animation once the scene root has its sprite sources.
    void Start() override;
    // The animation starts again at rest when the map is shown again, so an animation cut short
    // by leaving the map must not leave the creature unclickable.
    void OnEnable() override;

    // The click: turns the click area off, fires the animation trigger, and adds AnimalNum to the
    // profile's list 1 (created when absent), saving the profile when it was not there yet. A
    // click while the area is off (the animation still playing) does nothing, so a remembered
    // gamepad target cannot queue a second animation.
    void ClickObject();
    // Plays sound number num - 1 at volume 1; called from the animation.
    void SetSound(int num);
    // Turns the click area on again; called at the end of the animation.
    void EndAnim();

    // The creature whose area this is, or null.
    static MapAnimObjectScript* Of(const ContactArea& area);

private:
    Game* _game;
};

// Builds, under `regionNode`, the creatures of map `mapIndex` (counted from 0, as
// NodesV2::CurrentMapNum). `regionNode` is the map's own node under the scene's world root, placed
// at the map's Position: each creature is placed at its Position minus the map's. Pictures come
// from the scene root's sprite lookup. Returns the creatures in file order.
std::vector<MapAnimObjectScript*> BuildMapCreatures(Game& game, Node& regionNode, const TravelMap& map, int mapIndex);

}  // namespace qm::maps
