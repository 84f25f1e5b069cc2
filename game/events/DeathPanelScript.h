// DeathPanelScript: the death screen's text and background. Each time the screen is shown it
// finds the characteristic that killed the hero, picks one of that characteristic's death texts
// ("DEATH_TEXT_" + characteristic + "_" + n, n drawn from the range the story set for it, else 1)
// and shows the characteristic's death background through the game screen.
//
// Lifetimes: a component of the death panel node, which the game screen owns for the whole run;
// the game screen and the text are borrowed.
#pragma once

#include <string>

#include "engine/Node.h"

namespace qm {

struct Game;
class Localize;
class UIScript;

class DeathPanelScript : public Component {
public:
    explicit DeathPanelScript(Game& game) : _game(&game) {}

    Localize* DeathText = nullptr;
    UIScript* ui = nullptr;

    // Builds the death panel under the game panel `parent`, hidden.
    static DeathPanelScript* Create(Game& game, Node& parent, UIScript& ui);

    // The text and background for the death that is showing; nothing changes when no
    // characteristic has killed the hero.
    void SetDeath();
    // The death text key chosen last ("" before the first death).
    const std::string& deathTextKey() const { return _key; }

    void OnEnable() override { SetDeath(); }

private:
    Game* _game;
    std::string _key;
};

}  // namespace qm
