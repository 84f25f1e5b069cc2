// MenuScript: the pause menu, opened over the game screen or the travel map by the menu button or
// by Cancel. It offers return, save, load, settings and exit to the main menu. Save and load open
// the slot panel in their mode; with a single slot (the autosave, which cannot be saved into by
// hand) both are hidden, as the main menu hides its load button.
//
// While it is shown the screen state is `Menu`; hiding it gives back the state it found and sets
// GameManager.MenuClosing, so the press that closed it does nothing on the screen below.
//
// Lifetimes: a component of the pause-menu panel, alive for the whole run; buttons are borrowed
// scene objects.
#pragma once

#include "engine/Node.h"
#include "game/rules/GameManager.h"

namespace qm {

struct Game;

class MenuScript : public Component {
public:
    explicit MenuScript(Game& game) : _game(&game) {}

    Node* ReturnBtn = nullptr;
    Node* SaveBtn = nullptr;
    Node* LoadBtn = nullptr;
    Node* SettingsBtn = nullptr;
    Node* ExitBtn = nullptr;

    void ReturnButton();
    void SaveButton();
    void LoadButton();
    void SettingsButton();
    void ExitButton();

    void OnEnable() override;
    void OnDisable() override;

    States _oldGameState = States::Game;

private:
    void ClickSound();
    void OpenSlots(SaveStates mode);
    Game* _game;
};

}  // namespace qm
