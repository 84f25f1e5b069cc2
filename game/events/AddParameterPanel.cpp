/*
 * Shows one list of parameters for either adding or deleting and applies the entry picked.
 * AddParameter and DeleteParameter fetch the choice from the rules and pass it to Open, which
 * stores the numbers, fills the drop-down and shows the matching button. The button handlers
 * translate the selection back through Chosen, call the rules with the stored type and then close.
 * Opening and closing go through the canvas's interface stack when there is a canvas, and
 * otherwise switch the node directly.
 */
#include "game/events/AddParameterPanel.h"

#include "game/Game.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/Navigation.h"
#include "game/shell/PackPicture.h"
#include "game/shell/PanelWidgets.h"
#include "game/shell/ShellScene.h"

namespace qm {

// [SECTION] Operations

void AddParameterPanel::AddParameter(ParameterTypes parameterType) {
    // Kept because the button is pressed long after this call, and its handler passes the type on
    // to the rules.
    _parameterType = parameterType;
    Open(admin::AddChoice(*_game, parameterType), true);
}

void AddParameterPanel::DeleteParameter(ParameterTypes parameterType) {
    _parameterType = parameterType;
    Open(admin::DeleteChoice(*_game, parameterType), false);
}

void AddParameterPanel::Open(const ParameterChoice& choice, bool adding) {
    // Replaced together with the options below: Chosen matches the two by position, so they must
    // come from the same choice.
    _parameterData = choice.data;
    if (PanelNameText) PanelNameText->text = choice.panelName;
    if (ParameterDropdown) {
        // The list is closed before its options go, so it is never open over entries that no
        // longer exist.
        ParameterDropdown->Hide();
        ParameterDropdown->options.clear();
        for (const std::string& entry : choice.entries) ParameterDropdown->options.push_back({entry, nullptr});
        // Each opening starts on the empty choice, whatever was picked last time.
        ParameterDropdown->SetValueWithoutNotify(0);
        // The input actions exist once the scene root has woken.
        if (GameCanvas* canvas = CanvasOf(*_game); canvas && canvas->controls)
            ParameterDropdown->navigateAction = &canvas->GetUINavigation();
    }
    if (AddBtn) AddBtn->SetActive(adding);
    if (DeleteBtn) DeleteBtn->SetActive(!adding);
    if (GameCanvas* canvas = CanvasOf(*_game))
        canvas->uiManager.OpenInterface(&node());
    else
        node().SetActive(true);
}

std::optional<int> AddParameterPanel::Chosen() const {
    int k = ParameterDropdown ? ParameterDropdown->value() : 0;
    // With data {7, 12}, value 1 gives 7 and value 2 gives 12, while 0 and 3 give nothing. A
    // missing drop-down reads as 0, so it also chooses nothing.
    if (k <= 0 || k > static_cast<int>(_parameterData.size())) return std::nullopt;
    return _parameterData[static_cast<std::size_t>(k - 1)];
}

void AddParameterPanel::AddButton() {
    std::optional<int> n = Chosen();
    if (!n) return;
    // The rules get the number, not the position in the list, and the change is made before the
    // panel closes.
    admin::AddParameter(*_game, _parameterType, *n);
    Close();
}

void AddParameterPanel::DeleteButton() {
    std::optional<int> n = Chosen();
    if (!n) return;
    admin::DeleteParameter(*_game, _parameterType, *n);
    Close();
}

void AddParameterPanel::CancelButton() { Close(); }

void AddParameterPanel::Close() {
    // Closes the open list along with the panel, so the next opening starts with it folded.
    if (ParameterDropdown) ParameterDropdown->Hide();
    if (GameCanvas* canvas = CanvasOf(*_game))
        canvas->uiManager.CloseInterface(&node());
    else
        node().SetActive(false);
}

// [SECTION] Building

AddParameterPanel* BuildAddParameterPanel(Game& game, ShellScene& shell) {
    using namespace panels;
    GameCanvas* canvas = shell.canvas;
    Node* panel = AddPanel(*shell.panels, "AddParameterPanel");
    auto* p = panel->AddComponent<AddParameterPanel>(game);
    Node* box = AddBox(panel, {900, 520});
    p->PanelNameText = AddLabel(game, box, "PanelNameText", "", {0, -190}, {820, 70}, 44);

    p->AddBtn = AddButton(
        game, box, "AddBtn", "ADMIN_ADD", {-200, 180}, {340, 90}, [p] { p->AddButton(); }, kAccentColor);
    // It has the same place and size as the add button; Open activates one of the two and
    // deactivates the other.
    p->DeleteBtn = AddButton(
        game, box, "DeleteBtn", "ADMIN_DELETE", {-200, 180}, {340, 90}, [p] { p->DeleteButton(); }, kAccentColor);
    Node* cancel = AddButton(game, box, "CancelBtn", "ADMIN_CANCEL", {200, 180}, {340, 90}, [p] { p->CancelButton(); });

    // The drop-down comes last in the box, so that its open list lies over the buttons.
    Node* field = box->AddChild("ParameterDropdown");
    field->sizeDelta = {820, 76};
    field->localPosition = {0, -70};
    AddPackPicture(game, field, "UI_Button", Color::RGBA8(70, 56, 48), true, FoundTint::KeepFallback);
    Text* caption = AddLabel(game, field, "Label", "", {0, 0}, {780, 70}, 32, TextAlign::MiddleLeft);
    auto* dropdown = field->AddComponent<Dropdown>();
    dropdown->captionText = caption;
    dropdown->itemHeight = 56;
    dropdown->visibleItemCount = 8;
    dropdown->listColor = kBoxColor;
    dropdown->itemColor = Color::RGBA8(62, 50, 44);
    dropdown->highlightColor = kAccentColor;
    dropdown->itemTextColor = kTextColor;
    p->ParameterDropdown = dropdown;

    auto* focus = panel->AddComponent<SelectOnInput>(game);
    focus->selectedObject = field;
    focus->cancelButton = cancel;
    // The lines below use the UINavi of all four nodes without a null check, so they must stay
    // after these three calls, which between them cover every one of the four.
    LinkColumn(game, {field, p->AddBtn});
    LinkRow(game, {p->AddBtn, cancel});
    LinkRow(game, {p->DeleteBtn, cancel});
    // Up from the buttons leads back to the drop-down; the delete button stands in the add
    // button's place, so it leads there as well.
    for (Node* b : {p->AddBtn, p->DeleteBtn, cancel}) b->GetComponent<UINavi>()->Up = field;
    field->GetComponent<UINavi>()->Down = p->AddBtn;
    // Down from the drop-down names the add button in both modes; when that one is hidden for a
    // deletion, this passes the focus on to the delete button.
    p->AddBtn->GetComponent<UINavi>()->SelectedWhenNotInteractable = p->DeleteBtn;
    if (canvas) {
        PromptSubmitOnFocus(*canvas, {field, p->AddBtn, p->DeleteBtn, cancel}, true);
        canvas->AddParameterPanel = panel;
    }
    return p;
}

}  // namespace qm
