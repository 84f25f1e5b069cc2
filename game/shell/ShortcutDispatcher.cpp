/*
 * Turns the frame's input actions into calls on the shell's screens, chosen by the game state and,
 * on a map, by the map type. Each update first settles whether mouse or keyboard is in use, then
 * tests the actions in a fixed order. The first action that fires ends the update, even when the
 * current state has no use for it, so one press never reaches two screens from here. The entries
 * of canvas->screens start as do-nothing instances, which is why they are called without null
 * checks.
 */
#include "game/shell/ShortcutDispatcher.h"

#include "engine/Scene.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/Navigation.h"

namespace qm {

// The mouse wins when both are used in one frame, and a frame with neither leaves the flag as it
// was. A held key counts in every frame, so the flag returns to true as soon as the mouse rests.
void ShortcutDispatcher::TrackKeyboardMode() {
    GameCanvas* canvas = CanvasOf(*_game);
    if (!canvas) return;
    const auto& dev = _game->scene.input().devices;
    bool clicked = dev.mouse.buttons[0] || dev.mouse.buttons[1] || dev.mouse.buttons[2];
    // The first position is only recorded: a pointer already resting at (400, 300) would otherwise
    // count as moved from the initial value.
    bool moved = _mouseSeen && dev.mouse.position != _mouse;
    _mouse = dev.mouse.position;
    _mouseSeen = true;
    if (clicked || moved)
        canvas->uiManager.KeyboardFocus = false;
    else
        for (bool down : dev.keyboard.down)
            if (down) {
                canvas->uiManager.KeyboardFocus = true;
                break;
            }
}

// The input mode is tracked before the ControlBlocked test, so it stays current while the
// shortcuts are blocked.
void ShortcutDispatcher::Update() {
    TrackKeyboardMode();
    GameCanvas* canvas = CanvasOf(*_game);
    auto& gm = _game->gm;
    if (!canvas || gm.ControlBlocked) return;
    auto& in = canvas->GetNewInput();
    auto& s = canvas->screens;
    const States state = gm.GameState;
    const bool gamepad = canvas->IsGamepadInterface;
    const bool chapterMaps = gm.MapType == MapTypes::ChapterMap || gm.MapType == MapTypes::ChapterMapWithSaves;
    const bool travelMap = gm.MapType == MapTypes::MovingPointsMap;
    auto settingsOpen = [&] { return canvas->SettingsPanel && canvas->SettingsPanel->activeInHierarchy(); };
    // A negative number means no hovered card; testing it first keeps it from reaching the game
    // screen as a card index.
    auto cardTest = [&] { return gm.HoveredCardNum >= 0 && s.game->CardConsequencesUsable(gm.HoveredCardNum); };

    if (in.Cancel.triggered()) {
        // The top panel gets the press first; only when its Cancel() returns false does the state
        // decide.
        if (Node* top = canvas->uiManager.top())
            if (auto* panel = top->GetComponent<SelectOnInput>(); panel && panel->Cancel()) return;
        switch (state) {
            case States::MainMenu:
                break;  // the menu declares its exit as a control Cancel focuses
            case States::Menu:
                if (settingsOpen()) s.settings->OkButton(false);
                else canvas->uiManager.CloseHighInterface();
                break;
            case States::ResetData: canvas->uiManager.CloseHighInterface(); break;
            case States::Game:
                // The consequences preview closes first; the pause menu comes with the next press.
                if (s.game->ConsequencesPanelShown())
                    s.game->SetConsequencesPanel(false);
                else
                    canvas->uiManager.OpenInterface(canvas->MenuPanel);
                break;
            case States::Map:
                // On other maps focus leaves the administrator controls first; the pause menu
                // opens only when they do not hold it.
                if (chapterMaps) s.chapterMap->ReturnButton();
                else if (s.travelMap->AdminFocused())
                    s.travelMap->SetAdminFocused(false);
                else canvas->uiManager.OpenInterface(canvas->MenuPanel);
                break;
            case States::Titles: s.titles->ReturnButton(); break;
            case States::Book: s.book->ReturnButton(); break;
            case States::OpenedPaths: s.openedPaths->CloseButton(); break;
            default: break;
        }
        return;
    }
    if (in.Submit.triggered()) {
        if (state == States::Final && s.final->NextButtonActive()) s.final->NextButton();
        else if (state == States::Map && gamepad) {
            if (chapterMaps) s.chapterMap->SetPoint();
            else if (travelMap && !s.travelMap->AdminFocused())
                s.travelMap->PointButton(-1);
        }
        return;
    }
    // Works as a toggle: the button that opens the book from the game or a map also leaves it.
    if (in.BookButton.triggered()) {
        if ((state == States::Game || state == States::Map) && s.game->BookButtonUsable()) s.game->BookButton();
        else if (state == States::Book) s.book->ReturnButton();
        return;
    }
    if (in.MapButton.triggered()) {
        if (state == States::Game && s.game->MapButtonUsable()) s.game->MapButton();
        else if (state == States::Map && chapterMaps) s.chapterMap->ReturnButton();
        return;
    }
    if (in.TitleButton.triggered()) {
        switch (state) {
            case States::Game:
                if (s.game->TitleShown()) s.game->TitleButton();
                break;
            case States::Map:
                if (chapterMaps) {
                    if (gamepad) s.chapterMap->ApplyButton();
                } else if (gamepad) {
                    s.travelMap->ApplyButton();
                } else {
                    // Keyboard only, since a gamepad applies the point with this action and opens
                    // the paths with RB.
                    s.openedPaths->SetAllOpenedPaths();
                }
                break;
            case States::Titles: s.titles->ReturnButton(); break;
            case States::Book: s.book->SetTitle(); break;
            case States::OpenedPaths:
                if (!gamepad) s.openedPaths->CloseButton();
                break;
            default: break;
        }
        return;
    }
    if (in.GamepadLB.triggered()) {
        if (state == States::Book) s.book->GamepadLB();
        return;
    }
    if (state == States::Game) {
        // Held, the preview follows the hovered card; released, it closes.
        if (in.ConsequencesButton.IsPressed()) {
            // Checked on every held frame, so moving from a usable card 2 to no card (-1) closes
            // the preview at once.
            if (cardTest())
                s.game->SetConsequencesButton(gm.HoveredCardNum);
            else
                s.game->SetConsequencesPanel(false);
            return;
        }
        if (in.ConsequencesButton.WasReleasedThisFrame()) {
            if (gm.HoveredCardNum >= 0 && s.game->ConsequencesPanelShown()) s.game->SetConsequencesPanel(false);
            return;
        }
    }
    if (in.GamepadRB.WasPressedThisFrame()) {
        switch (state) {
            case States::Map:
                if (travelMap) s.openedPaths->SetAllOpenedPaths();
                break;
            case States::Book: s.book->GamepadRB(); break;
            case States::OpenedPaths: s.openedPaths->CloseButton(); break;
            default: break;
        }
        return;
    }
    // While RB is held, and in the frame it is released, LT and RT are ignored.
    if (in.GamepadRB.IsPressed() || in.GamepadRB.WasReleasedThisFrame()) return;
    if (in.GamepadLT.triggered() || in.GamepadRT.triggered()) {
        // If both fire in one frame, LT wins.
        bool lt = in.GamepadLT.triggered();
        if (state == States::Menu && settingsOpen()) lt ? s.settings->GamepadLT() : s.settings->GamepadRT();
        else if (state == States::Book) lt ? s.book->GamepadLT() : s.book->GamepadRT();
    }
}

}  // namespace qm
