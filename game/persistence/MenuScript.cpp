/*
 * Runs the pause menu: showing it stores the current screen state and hiding it puts that state
 * back, while its buttons open or close panels through the canvas's uiManager. Each button plays
 * the click first.
 */
#include "game/persistence/MenuScript.h"

#include "game/Game.h"
#include "game/shell/GameCanvas.h"

namespace qm {

void MenuScript::OnEnable() {
    auto& gm = _game->gm;
    _oldGameState = gm.GameState;
    gm.GameState = States::Menu;
    // Slot 0 is the autosave, which the player cannot save into: one slot leaves nothing to pick.
    const bool slots = gm.SavesCount > 1;
    if (SaveBtn) SaveBtn->SetActive(slots);
    if (LoadBtn) LoadBtn->SetActive(slots);
}

void MenuScript::OnDisable() {
    auto& gm = _game->gm;
    gm.GameState = _oldGameState;
    gm.MenuClosing = true;
}

void MenuScript::ClickSound() {
    if (GameCanvas* c = CanvasOf(*_game)) c->PlaySound(GameManager::SOUND_CLICK, GameManager::SOUND_CLICK_VOLUME);
}

void MenuScript::ReturnButton() {
    ClickSound();
    // OnDisable writes the same state again when the panel is hidden.
    _game->gm.GameState = _oldGameState;
    if (GameCanvas* c = CanvasOf(*_game)) c->uiManager.CloseInterface(&node());
}

void MenuScript::OpenSlots(SaveStates mode) {
    ClickSound();
    // The mode must be set before the panel opens, because the slot and confirmation panels act on
    // it.
    _game->gm.SaveGameState = mode;
    if (GameCanvas* c = CanvasOf(*_game); c && c->SaveGamePanel) c->uiManager.OpenInterface(c->SaveGamePanel);
}

void MenuScript::SaveButton() { OpenSlots(SaveStates::Save); }
void MenuScript::LoadButton() { OpenSlots(SaveStates::Load); }

void MenuScript::SettingsButton() {
    ClickSound();
    if (GameCanvas* c = CanvasOf(*_game); c && c->SettingsPanel) c->uiManager.OpenInterface(c->SettingsPanel);
}

void MenuScript::ExitButton() {
    ClickSound();
    // Written before the canvas check, so the profile is kept even without a canvas. Only the
    // profile is saved here, no slot.
    _game->storage.SaveProfile();
    GameCanvas* c = CanvasOf(*_game);
    if (!c) return;
    c->uiManager.CloseInterface(c->GetMapPanel());
    c->uiManager.CloseInterface(c->UIPanel);
    if (c->TopUIPanel) c->TopUIPanel->SetActive(false);
    c->uiManager.CloseInterface(&node());
    c->uiManager.OpenInterface(c->MainMenuPanel);
}

}  // namespace qm
