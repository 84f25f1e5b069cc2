/*
 * Clears the parts of the profile chosen with two toggles, then saves and closes. The panel holds
 * its own screen state while shown and returns the previous one when hidden.
 */
#include "game/persistence/ResetDataPanel.h"

#include "game/Game.h"
#include "game/shell/GameCanvas.h"

namespace qm {

void ResetDataPanel::OnEnable() {
    // Each opening starts with nothing chosen, so a choice left from last time cannot clear data
    // by accident.
    for (Toggle* t : {TitleResetToggle, MarkedCardResetToggle})
        if (t) t->SetIsOn(false);
    _oldGameState = _game->gm.GameState;
    _game->gm.GameState = States::ResetData;
}

void ResetDataPanel::OnDisable() { _game->gm.GameState = _oldGameState; }

void ResetDataPanel::Close() {
    if (GameCanvas* c = CanvasOf(*_game)) {
        c->PlaySound(GameManager::SOUND_CLICK, GameManager::SOUND_CLICK_VOLUME);
        c->uiManager.CloseInterface(&node());
    }
}

void ResetDataPanel::ResetButton() {
    auto& profile = _game->storage.NodesData;
    const bool titles = TitleResetToggle && TitleResetToggle->isOn();
    const bool marks = MarkedCardResetToggle && MarkedCardResetToggle->isOn();
    GameCanvas* c = CanvasOf(*_game);
    if (titles) {
        profile.Titles.clear();
        profile.LastTitle = 0;
        // The title on display is reset along with the stored one, or the old title would stay on
        // screen.
        _game->screenCalls->SetTitle(0);
        // A title earned over several steps starts its count again too.
        for (const auto& [title, steps] : _game->gm.TitlesText)
            if (steps >= 2) _game->storage.Nodes.StatsProgress.erase(title);
    }
    if (marks) {
        profile.OpenedResults.clear();
        if (c) c->screens.game->UpdateCardLooks();
    }
    if (titles || marks) _game->storage.SaveProfile();
    // With neither toggle set, the button only closes the panel.
    Close();
}

void ResetDataPanel::CancelButton() { Close(); }

}  // namespace qm
