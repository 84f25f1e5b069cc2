/*
 * Asks before a slot is saved or loaded. SetSaveNum stores the slot and opens the panel, OnEnable
 * picks the question from gm.SaveGameState, and ConfirmButton carries out that same mode.
 */
#include "game/persistence/SaveConfirmPanel.h"

#include "game/Game.h"
#include "game/content/Localize.h"
#include "game/shell/GameCanvas.h"

namespace qm {

void SaveConfirmPanel::SetSaveNum(int saveNum, bool saveExist) {
    // Stored before the panel opens, so ConfirmButton finds the chosen slot.
    _saveNum = saveNum;
    _saveExist = saveExist;
    if (GameCanvas* c = CanvasOf(*_game)) c->uiManager.OpenInterface(&node());
}

void SaveConfirmPanel::OnEnable() {
    if (!SaveGameText) return;
    const bool load = _game->gm.SaveGameState == SaveStates::Load;
    if (auto* l = SaveGameText->GetComponent<Localize>()) l->SetLocalizationKey(load ? "LOAD_CONFIRM" : "SAVE_CONFIRM");
}

void SaveConfirmPanel::ConfirmButton() {
    GameCanvas* c = CanvasOf(*_game);
    // A second press during the load's fade must not start a second load.
    if (!c || _game->gm.ControlBlocked) return;
    c->PlaySound(GameManager::SOUND_CLICK, GameManager::SOUND_CLICK_VOLUME);
    auto& gm = _game->gm;
    if (gm.SaveGameState == SaveStates::Load) {
        gm.IsCheckpoint = false;
        c->LoadGameWithDarkness(_saveNum);
        // Loading leaves both panels open here; only a save closes them below.
        return;
    }
    auto& storage = _game->storage;
    // What goes into the slot is the state in MapCheckpointNodes, not storage.Nodes, the one in
    // play.
    storage.Save(storage.MapCheckpointNodes, SaveKind::Game, _saveNum);
    c->uiManager.CloseInterface(&node());
    c->uiManager.CloseInterface(c->SaveGamePanel);
}

void SaveConfirmPanel::CancelButton() {
    if (GameCanvas* c = CanvasOf(*_game)) {
        c->PlaySound(GameManager::SOUND_CLICK, GameManager::SOUND_CLICK_VOLUME);
        c->uiManager.CloseInterface(&node());
    }
}

}  // namespace qm
