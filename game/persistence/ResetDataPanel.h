// ResetDataPanel: opened from the settings, it clears what the player chose of the profile: the
// earned titles (with the progress of the titles that take several steps to earn) and the marks of
// answer results already seen (the shown cards lose their marks at once). The profile is written
// only when something was chosen. While shown the screen state is `ResetData`.
//
// Lifetimes: a component of its panel, alive for the whole run.
#pragma once

#include "engine/Node.h"
#include "engine/Widgets.h"
#include "game/rules/GameManager.h"

namespace qm {

struct Game;

class ResetDataPanel : public Component {
public:
    explicit ResetDataPanel(Game& game) : _game(&game) {}

    Toggle* TitleResetToggle = nullptr;
    Toggle* MarkedCardResetToggle = nullptr;
    Node* ResetBtn = nullptr;
    Node* CancelBtn = nullptr;

    void ResetButton();
    void CancelButton();
    void OnEnable() override;
    void OnDisable() override;

    States _oldGameState = States::Menu;

private:
    void Close();
    Game* _game;
};

}  // namespace qm
