// FishScript: a picture that shows one of several when it is shown (a different fish on the
// fishmonger's board each visit): `Img` takes a picture drawn uniformly from `Fish`, at its own
// size. Pictures the pack lacks are left out of the draw; with none left the picture keeps what
// it showed.
#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Render.h"

namespace qm {
struct Game;
class Image;

class FishScript : public Component {
public:
    explicit FishScript(Game& game) : _game(&game) {}

    Image* Img = nullptr;
    std::vector<SpritePtr> Fish;
    // Off: the picture keeps the size its node gives it (a part laid over an area of a background).
    bool NativeSize = true;

    void OnEnable() override;

private:
    Game* _game;
};

}  // namespace qm
