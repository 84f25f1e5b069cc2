// PackFont: a label that is no text key (a version number, a proper name) takes the profile's font
// from the pack's list as the localized labels do, and follows a change of it within a step.
//
// A component owned by its node; it borrows its Game, which outlives the scene.
#pragma once

#include "engine/Node.h"
#include "engine/Widgets.h"
#include "game/Game.h"

namespace qm {

class PackFont : public Component {
public:
    explicit PackFont(Game& game) : _game(&game) {}
    void OnEnable() override { Apply(); }
    void Start() override { Apply(); }
    // Every step, but it looks the font up only when the profile's font number changed.
    void FixedUpdate() override {
        if (_game->storage.NodesData.FontNum != _applied) Apply();
    }

private:
    void Apply() {
        TextGraphic* text = node().GetComponent<Text>();
        if (!text) text = node().GetComponent<RichText>();
        const auto& fonts = _game->Fonts;
        int n = _game->storage.NodesData.FontNum;
        _applied = n;
        if (text && n >= 0 && n < static_cast<int>(fonts.size()) && text->font != fonts[n]) text->font = fonts[n];
    }
    Game* _game;
    int _applied = -1;
};

}  // namespace qm
