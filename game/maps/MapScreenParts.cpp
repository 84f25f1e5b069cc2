/*
 * Turns map data into scene nodes: pictures scaled from art pixels to world units, the display
 * that a map point drives, and the boxes, labels and buttons laid over the map. AttachPointView
 * hangs a PointView with its pictures and label on a node and stores the view in the point, after
 * which MapPoint::SetPoint reaches the scene through it. Pictures are created with a fallback size
 * and colour, and WorldPicture::Start puts the sprite in later.
 */
#include "game/maps/MapScreenParts.h"

#include "game/content/LangSystem.h"
#include "game/content/Localize.h"
#include "game/maps/TravelMap.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/PackPicture.h"

namespace qm::maps {

// [SECTION] World pictures

void WorldPicture::Start() {
    // Every early return here leaves the size and colour that Picture gave the node.
    GameCanvas* canvas = CanvasOf(*_game);
    auto* img = node().GetComponent<Image>();
    if (!canvas || !img || _picture.empty()) return;
    img->sprite = canvas->GetSprite(_picture);
    if (!img->sprite) return;
    // The fallback colour would tint the art, so it gives way to white once a sprite is found.
    img->color = Color::White();
    img->SetNativeSize();
}

Node* PixelLayer(Node* parent, const std::string& name) {
    Node* n = parent->AddChild(name);
    n->localScale = {1 / kMapPixelsPerUnit, -1 / kMapPixelsPerUnit};
    return n;
}

Image* Picture(Game& game, Node* parent, const std::string& name, const std::string& picture, qm::Vec2 fallbackSize, Color fallback,
               qm::Vec2 pivot) {
    Node* n = PixelLayer(parent, name);
    n->sizeDelta = fallbackSize;
    n->pivot = pivot;
    auto* img = n->AddComponent<Image>();
    img->color = fallback;
    img->raycastTarget = false;
    n->AddComponent<WorldPicture>(game, picture);
    return img;
}

// [SECTION] Point displays

void PointView::SetShown(bool shown) {
    if (node().activeSelf() != shown) node().SetActive(shown);
}
void PointView::SetTint(Rgba t) {
    if (!images.empty()) images[0]->color = Color{t.r, t.g, t.b, t.a};
}
void PointView::SetOutlineEnabled(bool enabled) {
    for (Image* i : images) i->SetMaterialFloat("_OutlineEnabled", enabled ? 1.f : 0.f);
}
void PointView::SetGlowShown(bool shown) {
    if (glow) glow->SetActive(shown);
}
bool PointView::HasTextKey(const std::string& key) const { return containsLocalizationKey(_game->gm.LocalizeText, key); }
void PointView::SetNameKey(const std::string& key) {
    if (name) name->SetLocalizationKey(key);
}

PointView* AttachPointView(Game& game, Node* n, MapPoint& p, Color outline) {
    auto* view = n->AddComponent<PointView>(game);
    if (p.Glow) {
        Image* glow = Picture(game, n, "Glow", *p.Glow, {200, 200}, Color::RGBA8(242, 140, 40, 90));
        view->glow = &glow->node();
        // Stays hidden until UpdateOutline(true) calls SetGlowShown.
        view->glow->SetActive(false);
    }
    // The order of p.Images carries over to view->images, because SetTint colours index 0 alone.
    for (std::size_t k = 0; k < p.Images.size(); ++k) {
        Image* img = Picture(game, n, "Image_" + std::to_string(k), p.Images[k], {128, 128}, Color::RGBA8(122, 59, 34));
        img->outlineColor = outline;
        view->images.push_back(img);
    }
    if (p.PointName) {
        Node* labelLayer = PixelLayer(n, "PointName");
        // The layer's own position counts in its parent's units, so the offset stays in world
        // units; only what lies below the layer is measured in pixels.
        labelLayer->localPosition = {p.PointName->Offset.x, p.PointName->Offset.y};
        Node* back = labelLayer->AddChild("Back");
        back->sizeDelta = {340, 54};
        AddPackPicture(game, back, "UI_TitleBar", Color::RGBA8(20, 28, 38, 200), false, FoundTint::OwnColours);
        // The name key arrives later: MapPoint::OnShown passes it to SetNameKey once HasTextKey
        // has found it.
        view->name = Label(game, labelLayer, "Text", {320, 50}, 30, kParchment, {});
    }
    // Attached last, when the pictures and label exist; from here on the point's SetPoint,
    // UpdateOutline and OnShown act on this view.
    p.Display = view;
    return view;
}

// [SECTION] Interface pieces

// A node anchored at a point of the panel (0..1 from the top-left), `offset` pixels from it.
Node* Anchored(Node* parent, const std::string& name, qm::Vec2 anchor, qm::Vec2 size, qm::Vec2 offset) {
    Node* n = parent->AddChild(name);
    n->anchorMin = n->anchorMax = anchor;
    n->sizeDelta = size;
    n->localPosition = offset;
    return n;
}

Localize* Label(Game& game, Node* parent, const std::string& name, qm::Vec2 size, float fontSize, Color color, const std::string& key) {
    Node* n = parent->AddChild(name);
    n->sizeDelta = size;
    auto* t = n->AddComponent<Text>();
    t->fontSize = fontSize;
    t->alignment = TextAlign::MiddleCenter;
    t->color = color;
    t->raycastTarget = false;
    return n->AddComponent<Localize>(game, key);
}

Node* WideButton(Game& game, Node* parent, const std::string& name, qm::Vec2 size, const std::string& key, Localize** labelOut) {
    Node* b = parent->AddChild(name);
    b->sizeDelta = size;
    AddPackPicture(game, b, "UI_Button", Color::RGBA8(110, 84, 64), true, FoundTint::OwnColours);
    b->AddComponent<Button>();
    // The label is 40 pixels narrower than the button, so a button 340 wide gets a label of 300.
    Localize* label = Label(game, b, "Label", {size.x - 40, size.y}, 36, kButtonText, key);
    if (labelOut) *labelOut = label;
    return b;
}

// Unlike WideButton's labelOut, textOut is written without a check and must not be null. The
// anchor is the middle of the bottom edge, and the offset of -150 lifts the tag 150 pixels above
// it.
Node* NameTag(Game& game, Node* parent, const std::string& name, Localize** textOut) {
    Node* tag = Anchored(parent, name, {0.5f, 1}, {720, 88}, {0, -150});
    AddPackPicture(game, tag, "UI_TitleBar", kParchment, false, FoundTint::OwnColours);
    *textOut = Label(game, tag, "Name", {640, 80}, 42, kParchment, {});
    return tag;
}

}  // namespace qm::maps
