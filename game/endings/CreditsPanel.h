// CreditsPanel: the credits, opened from the main menu (or any control bound to it), over a
// backdrop when the main menu is still shown under them. They fade in over 1.5 s, stay 15 s and
// close by themselves; the second press of cancel or click closes them early (the first may be a
// player's stray press). While they are shown, navigation and submit do nothing. Hidden, they
// leave for the main menu, closing the game screen and the final panel if either is open.
//
// The content is the same as the final's credits page (Credits.h).
//
// Lifetimes: a component of the panel node that BuildEndings creates; the scene owns the node.
#pragma once

#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/Widgets.h"

namespace qm {

struct Game;

class CreditsPanel : public Component {
public:
    explicit CreditsPanel(Game& game) : _game(&game) {}

    CanvasGroup* Panel = nullptr;  // the credits content's fading group
    Node* Darkness = nullptr;      // the backdrop

    static constexpr float FADE_TIME = 1.5f;
    static constexpr float SHOW_TIME = 15;

    bool escPressed() const { return _escPressed; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Routine ShowCredits();
    void Close();
    Game* _game;
    bool _escPressed = false;
    bool _shown = false;
};

}  // namespace qm
