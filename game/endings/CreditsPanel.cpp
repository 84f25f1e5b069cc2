/*
 * Runs the credits from showing to hiding. Enabling the panel switches the game state, disables
 * the navigation and submit actions and starts the timed routine; disabling it reverses this and
 * opens the main menu. The end of the routine and the player's second press both leave through
 * Close.
 */
#include "game/endings/CreditsPanel.h"

#include "game/Game.h"
#include "game/shell/GameCanvas.h"

namespace qm {

void CreditsPanel::OnEnable() {
    GameCanvas* canvas = CanvasOf(*_game);
    _shown = true;
    if (canvas) {
        canvas->GetNewInput().Navigate.Disable();
        canvas->GetNewInput().Submit.Disable();
    }
    if (Panel) Panel->alpha = 0;
    _escPressed = false;
    _game->gm.GameState = States::Credits;
    if (Darkness) Darkness->SetActive(canvas && canvas->MainMenuPanel && canvas->MainMenuPanel->activeSelf());
    StartRoutine(ShowCredits());
}

void CreditsPanel::OnDisable() {
    // Lets only a disable that follows an enable through; any other would force the main menu
    // state and open the menu unasked.
    if (!_shown) return;
    _shown = false;
    GameCanvas* canvas = CanvasOf(*_game);
    _game->gm.GameState = States::MainMenu;
    if (!canvas) return;
    canvas->GetNewInput().Navigate.Enable();
    canvas->GetNewInput().Submit.Enable();
    canvas->uiManager.CloseInterface(canvas->UIPanel);
    canvas->uiManager.CloseInterface(canvas->FinalPanel);
    canvas->uiManager.OpenInterface(canvas->MainMenuPanel);
}

void CreditsPanel::Close() {
    if (GameCanvas* canvas = CanvasOf(*_game))
        canvas->uiManager.CloseInterface(&node());
    else
        node().SetActive(false);
}

Routine CreditsPanel::ShowCredits() {
    CanvasGroup* panel = Panel;
    co_await Fade(FADE_TIME, [panel](float p) {
        if (panel) panel->alpha = p;
    });
    co_await Seconds{SHOW_TIME};
    Close();
}

void CreditsPanel::Update() {
    GameCanvas* canvas = CanvasOf(*_game);
    if (!canvas) return;
    auto& input = canvas->GetNewInput();
    // A click counts when pressed: the click action also fires on the release.
    if (!input.Cancel.triggered() && !input.Click.WasPressedThisFrame()) return;
    // The first press only sets the flag, which OnEnable clears, so every showing needs two
    // presses again.
    if (!_escPressed) {
        _escPressed = true;
        return;
    }
    Close();
}

}  // namespace qm
