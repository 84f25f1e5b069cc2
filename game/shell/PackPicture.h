// PackPicture: an Image that shows a picture from the pack, looked up when the scene starts
// (once the scene root has its sprite sources). Until then, and for good when the pack lacks the
// picture, the node shows its fallback colour, so a missing picture reads as a plain panel.
// The component belongs to its node; it holds no picture of its own beyond the Image's sprite.
#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Widgets.h"

namespace qm {

struct Game;

// What a found picture is tinted with: the fallback colour (the game screen's chrome is drawn
// tinted) or its own colours (the HUD's icons).
enum class FoundTint { KeepFallback, OwnColours };

class PackPicture : public Component {
public:
    PackPicture(Game& game, std::string name, FoundTint tint) : _game(&game), _name(std::move(name)), _tint(tint) {}
    void Start() override;

private:
    Game* _game;
    std::string _name;
    FoundTint _tint;
};

// Adds an Image showing `fallback` to `n`, and the pack picture `name` over it when found.
// `hits`: the image takes the pointer.
Image* AddPackPicture(Game& game, Node* n, const std::string& name, Color fallback, bool hits, FoundTint tint);

}  // namespace qm
