// The pieces both map screens build from: world pictures at the map art's scale, the display of
// a map point (its images, glow and name label), and the maps' interface pieces (anchored
// boxes, labels, wide buttons, the name tag), in one look.
//
// Everything made here belongs to the scene; the returned pointers are borrowed.
#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Widgets.h"
#include "game/Game.h"
#include "game/maps/MapPoint.h"

namespace qm {
class Localize;
}

namespace qm::maps {

// [SECTION] World pictures

// A picture of the map's world, at the art's scale: its node is flipped to the canvas's y-down
// pixel space, so pictures and texts under it are drawn upright and sized in pixels. Looked up
// when the scene starts (the scene root has its sprite sources by then) and given its native
// size; a missing picture keeps `fallbackSize` and its colour.
class WorldPicture : public Component {
public:
    WorldPicture(Game& game, std::string picture) : _game(&game), _picture(std::move(picture)) {}
    void Start() override;

private:
    Game* _game;
    std::string _picture;
};

// A child of `parent` in pixel space (kMapPixelsPerUnit pixels a world unit, y down).
Node* PixelLayer(Node* parent, const std::string& name);
// A world picture under a new pixel layer; it takes no pointer.
Image* Picture(Game& game, Node* parent, const std::string& name, const std::string& picture, qm::Vec2 fallbackSize, Color fallback,
               qm::Vec2 pivot = {0.5f, 0.5f});

// [SECTION] Point displays

class PointView : public Component, public MapPointDisplay {
public:
    explicit PointView(Game& game) : _game(&game) {}
    std::vector<Image*> images;
    Node* glow = nullptr;
    Localize* name = nullptr;

    void SetShown(bool shown) override;
    void SetTint(Rgba t) override;
    void SetOutlineEnabled(bool enabled) override;
    void SetGlowShown(bool shown) override;
    bool HasTextKey(const std::string& key) const override;
    void SetNameKey(const std::string& key) override;

private:
    Game* _game;
};

// Builds point `p`'s display on its node `n` (glow, images, name label) and attaches it to the
// point. `outline` is the colour of the images' highlight outline (transparent: the glow alone
// highlights).
PointView* AttachPointView(Game& game, Node* n, MapPoint& p, Color outline);

// [SECTION] Interface pieces

inline const Color kParchment = Color::RGBA8(234, 223, 196);
inline const Color kButtonText = Color::RGBA8(240, 226, 200);

// A node anchored at a point of the panel (0..1 from the top-left), `offset` pixels from it.
Node* Anchored(Node* parent, const std::string& name, qm::Vec2 anchor, qm::Vec2 size, qm::Vec2 offset);
Localize* Label(Game& game, Node* parent, const std::string& name, qm::Vec2 size, float fontSize, Color color, const std::string& key);
Node* WideButton(Game& game, Node* parent, const std::string& name, qm::Vec2 size, const std::string& key, Localize** labelOut);
// The hovered or current place's name, on a parchment tag.
Node* NameTag(Game& game, Node* parent, const std::string& name, Localize** textOut);

}  // namespace qm::maps
