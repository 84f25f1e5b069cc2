/*
 * Builds the pause menu, slot list, confirmation and reset panels, all in the same way: a panel
 * with its component, a box of labels and buttons whose clicks call that component, then the links
 * between the controls, the focus and the button prompts. The component's control fields are
 * filled during the build, and the finished panel is stored in the canvas, where the other panels
 * find it. Links, focus and prompts come last because they need the controls to exist.
 */
#include "game/persistence/PersistencePanels.h"

#include "game/Game.h"
#include "game/persistence/MenuScript.h"
#include "game/persistence/ResetDataPanel.h"
#include "game/persistence/SaveConfirmPanel.h"
#include "game/persistence/SaveGamePanel.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/Navigation.h"
#include "game/shell/PanelWidgets.h"
#include "game/shell/ShellScene.h"

namespace qm {

namespace {

using namespace panels;

// Gives a panel its keyboard and pad behaviour: `selected` is the control that has the focus at
// first, and `cancel` the button that the Cancel action stands for. Where both are the same
// button, Submit and Cancel lead to the same result at first.
SelectOnInput* FocusOf(Game& game, Node* panel, Node* selected, Node* cancel) {
    auto* focus = panel->AddComponent<SelectOnInput>(game);
    focus->selectedObject = selected;
    focus->cancelButton = cancel;
    return focus;
}

void BuildPauseMenu(Game& game, Node& parent, GameCanvas& canvas) {
    Node* panel = AddPanel(parent, "MenuPanel");
    auto* menu = panel->AddComponent<MenuScript>(game);
    Node* box = AddBox(panel, {640, 760});
    AddLabel(game, box, "Title", "PAUSE_TITLE", {0, -300}, {560, 90}, 52);
    // The buttons stack in a column that closes up over the ones a game hides (Save and Load with
    // a single slot), so no gap is left where they would be.
    Vec2 size{480, 92};
    Node* column = box->AddChild("Buttons");
    // Height for all five buttons and the four gaps: 5 * 92 + 4 * 20 = 540. With Save and Load
    // hidden the other three need 3 * 92 + 2 * 20 = 316, and the centred alignment keeps them in
    // the middle of the column.
    column->sizeDelta = {size.x, 5 * size.y + 4 * 20};
    column->localPosition = {0, 54};
    auto* stack = column->AddComponent<VerticalLayoutGroup>();
    stack->spacing = 20;
    stack->childAlignment = TextAlign::MiddleCenter;
    // The position passed here is a mere {0, 0}, because the layout group places the buttons in
    // the order they are added.
    auto add = [&](const char* name, const char* key, std::function<void()> click) {
        return AddButton(game, column, name, key, {0, 0}, size, std::move(click));
    };
    menu->ReturnBtn = add("ReturnButton", "PAUSE_RETURN", [menu] { menu->ReturnButton(); });
    menu->SaveBtn = add("SaveButton", "PAUSE_SAVE", [menu] { menu->SaveButton(); });
    menu->LoadBtn = add("LoadButton", "PAUSE_LOAD", [menu] { menu->LoadButton(); });
    menu->SettingsBtn = add("SettingsButton", "PAUSE_SETTINGS", [menu] { menu->SettingsButton(); });
    menu->ExitBtn = add("ExitButton", "PAUSE_EXIT", [menu] { menu->ExitButton(); });
    LinkColumn(game, {menu->ReturnBtn, menu->SaveBtn, menu->LoadBtn, menu->SettingsBtn, menu->ExitBtn});
    FocusOf(game, panel, menu->ReturnBtn, menu->ReturnBtn);
    PromptSubmitOnFocus(canvas, {menu->ReturnBtn, menu->SaveBtn, menu->LoadBtn, menu->SettingsBtn, menu->ExitBtn});
    PromptBeside(canvas, menu->ReturnBtn, "Cancel", true);
    canvas.MenuPanel = panel;
}

void BuildSlotPanel(Game& game, Node& parent, GameCanvas& canvas) {
    Node* panel = AddPanel(parent, "SaveGamePanel");
    auto* slots = panel->AddComponent<SaveGamePanel>(game);
    Node* box = AddBox(panel, {1320, 700});
    slots->SaveGameText = AddLabel(game, box, "SaveGameText", "SAVE", {0, -280}, {1200, 90}, 52);
    Node* list = box->AddChild("GameSaves");
    list->sizeDelta = {1200, 420};
    list->localPosition = {0, 10};
    // The list is left empty here; the slots component gets it as the parent for its entries.
    slots->GameSavesParent = list;
    slots->CancelBtn = AddButton(game, box, "SlotsBackButton", "BACK", {0, 280}, {400, 88}, [slots] { slots->CancelButton(); });
    // With no entries at build time, the back button is the one control that can take the focus,
    // so it is both the default and the Cancel button.
    FocusOf(game, panel, slots->CancelBtn, slots->CancelBtn);
    PromptBeside(canvas, slots->CancelBtn, "Cancel", true);
    PromptSubmitOnFocus(canvas, {slots->CancelBtn});
    canvas.SaveGamePanel = panel;
}

void BuildConfirmPanel(Game& game, Node& parent, GameCanvas& canvas) {
    Node* panel = AddPanel(parent, "SaveConfirmPanel");
    auto* confirm = panel->AddComponent<SaveConfirmPanel>(game);
    Node* box = AddBox(panel, {960, 420});
    // The component keeps the label's node, not the label, because it looks up the Localize on it.
    // The key given here is only a start: each opening sets the one for saving or loading.
    confirm->SaveGameText = &AddLabel(game, box, "SaveGameText", "SAVE_CONFIRM", {0, -60}, {860, 200}, 40)->node();
    confirm->ConfirmBtn = AddButton(
        game, box, "ConfirmButton", "CONFIRM", {-210, 130}, {380, 88}, [confirm] { confirm->ConfirmButton(); }, kAccentColor);
    confirm->CancelBtn =
        AddButton(game, box, "ConfirmCancelButton", "CANCEL", {210, 130}, {380, 88}, [confirm] { confirm->CancelButton(); });
    // Centres at -210 and 210 with a width of 380 leave 40 between the two buttons.
    LinkRow(game, {confirm->ConfirmBtn, confirm->CancelBtn});
    // Cancel is the default: a stray Submit never overwrites or loads.
    FocusOf(game, panel, confirm->CancelBtn, confirm->CancelBtn);
    PromptSubmitOnFocus(canvas, {confirm->ConfirmBtn}, true);
    PromptSubmitOnFocus(canvas, {confirm->CancelBtn}, true);
    PromptBeside(canvas, confirm->CancelBtn, "Cancel", false);
    canvas.SaveConfirmPanel = panel;
}

void BuildResetPanel(Game& game, Node& parent, GameCanvas& canvas) {
    Node* panel = AddPanel(parent, "ResetDataPanel");
    auto* reset = panel->AddComponent<ResetDataPanel>(game);
    Node* box = AddBox(panel, {1100, 560});
    AddLabel(game, box, "Title", "RESET_TITLE", {0, -210}, {1000, 90}, 52);
    reset->TitleResetToggle = AddToggle(game, box, "TitleResetToggle", "RESET_TITLES", {0, -80}, {900, 90});
    reset->MarkedCardResetToggle = AddToggle(game, box, "MarkedCardResetToggle", "RESET_MARKED_CARDS", {0, 30}, {900, 90});
    reset->ResetBtn = AddButton(
        game, box, "ResetButton", "RESET_CONFIRM", {-210, 190}, {380, 88}, [reset] { reset->ResetButton(); }, kAccentColor);
    reset->CancelBtn = AddButton(game, box, "ResetCancelButton", "CANCEL", {210, 190}, {380, 88}, [reset] { reset->CancelButton(); });
    Node* titles = &reset->TitleResetToggle->node();
    Node* marks = &reset->MarkedCardResetToggle->node();
    // Up and down run through both toggles to the reset button, and the row then joins reset and
    // cancel sideways.
    LinkColumn(game, {titles, marks, reset->ResetBtn});
    LinkRow(game, {reset->ResetBtn, reset->CancelBtn});
    // Cancel is only part of the row, so its way up to the toggles has to be set by hand; without
    // this line, up from Cancel would have no link to them.
    reset->CancelBtn->GetComponent<UINavi>()->Up = marks;
    // Here the focus starts on the first toggle, while the Cancel action still goes to the cancel
    // button.
    FocusOf(game, panel, titles, reset->CancelBtn);
    PromptSubmitOnFocus(canvas, {titles, marks});
    PromptSubmitOnFocus(canvas, {reset->ResetBtn, reset->CancelBtn}, true);
    PromptBeside(canvas, reset->CancelBtn, "Cancel", false);
    canvas.ResetDataPanel = panel;
}

}  // namespace

// All four share one parent, and the order counts: the confirmation comes after the slot list it
// opens over, and the slot list after the pause menu, so each is drawn on top of the one before.
void BuildPersistencePanels(Game& game, ShellScene& shell) {
    GameCanvas& canvas = *shell.canvas;
    BuildPauseMenu(game, *shell.panels, canvas);
    BuildSlotPanel(game, *shell.panels, canvas);
    BuildConfirmPanel(game, *shell.panels, canvas);
    BuildResetPanel(game, *shell.panels, canvas);
}

}  // namespace qm
