/*
 * Builds the administrator panel once and leaves the effect of its buttons to UIScript, whose
 * methods the click handlers call through a borrowed pointer. BuildAdminPanel makes the collapsed
 * and the expanded look as siblings, hands their nodes and a template for characteristic entries
 * to UIScript, lets it fill the characteristic row and then links the focus across the result.
 * That order matters, since the links need the finished row. At run time AdminKeys polls the two
 * shortcuts, and each AdminParameterButtonScript ties a pair of buttons to one characteristic
 * number.
 */
#include "game/events/AdminPanel.h"

#include "game/Game.h"
#include "game/events/GameScreenBuilder.h"
#include "game/events/UIScript.h"
#include "game/shell/ButtonPrompt.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/Navigation.h"
#include "game/shell/PackPicture.h"
#include "game/shell/PanelWidgets.h"
#include "game/shell/ShellScene.h"

namespace qm {

// [SECTION] Components

void AdminParameterButtonScript::SetParameter(int num) {
    // Stored before the canvas check, so a number set while there is no canvas is kept, and Start
    // applies it again to load the icons.
    _num = num;
    GameCanvas* canvas = CanvasOf(*_game);
    if (!canvas) return;
    if (ParameterImage) ParameterImage->sprite = canvas->GetIconsCharacteristicsAdd(num);
    if (RemoveImage) RemoveImage->sprite = canvas->GetIconsCharacteristicsRemove(num);
}

// The number is read at the click, so a later SetParameter redirects both buttons without wiring
// them again.
void AdminParameterButtonScript::AddButton() { _ui->TestAddParameter(_num); }
void AdminParameterButtonScript::RemoveButton() { _ui->TestRemoveParameter(_num); }

void AdminKeys::Update() {
    GameCanvas* canvas = CanvasOf(*_game);
    // The controls are tested before GetNewInput is used, and the keys stay silent while control
    // is blocked or administrator mode is off.
    if (!canvas || !canvas->controls || _game->gm.ControlBlocked || !_game->gm.AdminPanel) return;
    if (!InTopPanel(*_game, &node())) return;
    auto& in = canvas->GetNewInput();
    // The callbacks are tested because calling an empty std::function throws.
    if (in.AdminPanelButton.triggered() && onPanelButton) onPanelButton();
    if (in.AdminReload.triggered() && onReload) onReload();
}

// [SECTION] Building

Node* AdminButton(Game& game, Node* parent, const std::string& name, const std::string& key, Vec2 size, std::function<void()> click) {
    Node* b = panels::AddButton(game, parent, name, key, {}, size, std::move(click));
    if (Node* label = b->Find("Label")) {
        // Leaves a margin of 6 at each side and 2 above and below: a 190 by 46 button gets a label
        // of 178 by 42.
        label->sizeDelta = size - Vec2{12, 4};
        if (auto* t = label->GetComponent<Text>()) t->fontSize = 21;
    }
    return b;
}

namespace {

constexpr Vec2 kButton{190, 46};
constexpr float kGap = 8;
constexpr float kPad = 12;
// The panel's width, its row count, the focus links and the prompt offsets all derive from this,
// so they follow when it changes.
constexpr int kColumns = 3;

// Returns the button and hands its picture back through `icon`, still without a sprite;
// SetParameter fills that in later. Picture and sign are no raycast targets, so a click on them
// reaches the button.
Node* IconButton(Game& game, Node* parent, const std::string& name, const char* mark, Image** icon, std::function<void()> click) {
    Node* b = parent->AddChild(name);
    b->sizeDelta = {54, 54};
    AddPackPicture(game, b, "UI_Button", panels::kButtonColor, true, FoundTint::KeepFallback);
    b->AddComponent<Button>()->onClick.AddListener(std::move(click));
    Node* pic = b->AddChild("Icon");
    pic->sizeDelta = {42, 42};
    *icon = pic->AddComponent<Image>();
    (*icon)->preserveAspect = true;
    (*icon)->raycastTarget = false;
    Node* sign = b->AddChild("Sign");
    sign->sizeDelta = {24, 24};
    // Pinned to the bottom right corner and pushed 2 units past it, so the sign hides little of
    // the icon.
    sign->PinTo({1, 1}, {2, 2});
    auto* t = sign->AddComponent<Text>();
    t->text = mark;
    t->fontSize = 26;
    t->alignment = TextAlign::MiddleCenter;
    t->color = panels::kTextColor;
    t->raycastTarget = false;
    return b;
}

// Left/Right along each row, Up/Down along each column of a grid filled row by row.
void LinkGrid(Game& game, const std::vector<Node*>& cells, int columns) {
    // In 15 cells of 3 columns, cell 4 gets 3 on its left, 5 on its right, 1 above and 7 below.
    // All four links are overwritten, so links leading out of the grid must be set after this
    // call.
    for (std::size_t i = 0; i < cells.size(); ++i) {
        auto* navi = cells[i]->GetComponent<UINavi>();
        if (!navi) navi = cells[i]->AddComponent<UINavi>(game);
        const std::size_t c = i % static_cast<std::size_t>(columns);
        navi->Left = c > 0 ? cells[i - 1] : nullptr;
        // The second test covers a last row that is not full, where the next column has no cell.
        navi->Right = c + 1 < static_cast<std::size_t>(columns) && i + 1 < cells.size() ? cells[i + 1] : nullptr;
        navi->Up = i >= static_cast<std::size_t>(columns) ? cells[i - columns] : nullptr;
        navi->Down = i + columns < cells.size() ? cells[i + columns] : nullptr;
    }
}

}  // namespace

void BuildAdminPanel(Game& game, ShellScene& shell, const GameScreenNodes& screen) {
    UIScript* ui = screen.ui;
    if (!screen.panel || !ui) return;
    GameCanvas* canvas = shell.canvas;

    struct Entry {
        const char* name;
        const char* key;
        void (UIScript::*action)();
    };
    const std::vector<Entry> entries = {
        {"AdminNextEventBtn", "ADMIN_NEXT_EVENT", &UIScript::TestNextEvent},
        {"AdminPreviousEventBtn", "ADMIN_PREVIOUS_EVENT", &UIScript::TestPreviousEvent},
        {"AdminRandomEventBtn", "ADMIN_RANDOM_EVENT", &UIScript::TestRandomEvent},
        {"AdminAddItemBtn", "ADMIN_ADD_ITEM", &UIScript::TestAddItemPanel},
        {"AdminRemoveItemBtn", "ADMIN_REMOVE_ITEM", &UIScript::TestRemoveItemPanel},
        {"AdminStatusPanelBtn", "ADMIN_STATUSES", &UIScript::TestOpenStatusPanel},
        {"AdminAddSkillBtn", "ADMIN_ADD_SKILL", &UIScript::TestAddSkillPanel},
        {"AdminRemoveSkillBtn", "ADMIN_REMOVE_SKILL", &UIScript::TestRemoveSkillPanel},
        {"AdminOpenAllFlagsBtn", "ADMIN_OPEN_ALL_FLAGS", &UIScript::TestOpenAllFlags},
        {"AdminAddStatusBtn", "ADMIN_ADD_STATUS", &UIScript::TestAddStatusPanel},
        {"AdminRemoveStatusBtn", "ADMIN_REMOVE_STATUS", &UIScript::TestRemoveStatusPanel},
        {"AdminNextMusicBtn", "ADMIN_NEXT_MUSIC", &UIScript::TestNextMusicTrack},
        {"AdminNextSoundBtn", "ADMIN_NEXT_SOUND", &UIScript::TestNextSound},
        {"AdminNextEffectBtn", "ADMIN_NEXT_EFFECT", &UIScript::TestNextEffect},
    };
    // Rounds up: 14 entries and the reload make 15 cells, and (15 + 2) / 3 gives 5 rows.
    const int rows = (static_cast<int>(entries.size()) + 1 + kColumns - 1) / kColumns;  // + the reload
    // Three buttons, two gaps and the padding: 570 + 16 + 24 = 610.
    const float width = kColumns * kButton.x + (kColumns - 1) * kGap + 2 * kPad;
    const float header = 46;
    // The 54 is the characteristic row below the grid. With 5 rows this comes to 12 + 46 + 8 + 270
    // + 54 + 12 = 402.
    const float height = kPad + header + kGap + rows * (kButton.y + kGap) + 54 + kPad;

    Node* admin = screen.panel->AddChild("AdminPanel");
    admin->sizeDelta = {width, height};
    admin->PinTo({0, 0}, {18, 16});
    ui->AdminPanel = admin;

    // The collapsed look: one button in the corner, with Z beside it.
    Node* closed = AdminButton(game, admin, "AdminPanelClosed", "ADMIN_PANEL", {200, 50}, [ui] { ui->OpenAdminPanel(true); });
    closed->PinTo({0, 0}, {0, 0});
    ui->AdminPanelClosed = closed;

    // The expanded look.
    Node* opened = admin->AddChild("AdminPanelOpened");
    opened->Stretch();
    auto* bg = opened->AddComponent<Image>();
    bg->color = Color::RGBA8(30, 24, 22, 235);
    ui->AdminPanelOpened = opened;
    // The 140 taken off the width keeps the title clear of the collapse button, which is 130 wide.
    Text* title = panels::AddLabel(game, opened, "Title", "ADMIN_PANEL", {}, {width - 2 * kPad - 140, header}, 26, TextAlign::MiddleLeft);
    title->node().PinTo({0, 0}, {kPad, kPad});
    Node* collapse = AdminButton(game, opened, "AdminCollapseBtn", "ADMIN_PANEL_CLOSE", {130, header}, [ui] { ui->OpenAdminPanel(false); });
    collapse->PinTo({1, 0}, {-kPad, kPad});

    std::vector<Node*> grid;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Copied into the handler by value, because the table is local and gone by the time anyone
        // clicks.
        auto action = entries[i].action;
        grid.push_back(AdminButton(game, opened, entries[i].name, entries[i].key, kButton, [ui, action] { (ui->*action)(); }));
    }
    grid.push_back(AdminButton(game, opened, "AdminReloadBtn", "ADMIN_RELOAD", kButton, [ui] { ui->TestReload(); }));
    for (std::size_t i = 0; i < grid.size(); ++i) {
        const float c = static_cast<float>(i % kColumns), r = static_cast<float>(i / kColumns);
        // Cell 7 is in column 1 of row 2, so it lands at x = 12 + 198 = 210 and y = 66 + 108 =
        // 174.
        grid[i]->PinTo({0, 0}, {kPad + c * (kButton.x + kGap), kPad + header + kGap + r * (kButton.y + kGap)});
    }

    // One pair of buttons per characteristic, in a row below the grid.
    Node* params = opened->AddChild("AdminButtonsPanel");
    params->sizeDelta = {width - 2 * kPad, 54};
    params->PinTo({0, 1}, {kPad, -kPad});
    auto* row = params->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 22;
    row->childAlignment = TextAlign::MiddleLeft;
    ui->AdminButtonsPanel = params;
    // UIScript keeps this and calls it for the entries of the row, so the game captured by
    // reference must outlive the UIScript. Each entry is 114 wide: two buttons of 54 with 6
    // between them.
    ui->AdminParameterTemplate = [&game, ui](Node* parent) {
        Node* entry = parent->AddChild("AdminParameter");
        entry->sizeDelta = {54 * 2 + 6, 54};
        auto* script = entry->AddComponent<AdminParameterButtonScript>(game, *ui);
        // The address of the script's own field goes in, so SetParameter later reaches the picture
        // made here.
        Node* up = IconButton(game, entry, "AdminIncreaseBtn", "+", &script->ParameterImage, [script] { script->AddButton(); });
        up->PinTo({0, 0.5f}, {0, 0});
        Node* down = IconButton(game, entry, "AdminDecreaseBtn", "-", &script->RemoveImage, [script] { script->RemoveButton(); });
        down->PinTo({1, 0.5f}, {0, 0});
        return entry;
    };
    // Needs AdminButtonsPanel and the template set above, and must run before the loop below looks
    // for the buttons it makes.
    ui->BuildAdminParameterButtons();
    std::vector<Node*> paramButtons;
    for (auto& e : params->children())
        for (const char* b : {"AdminIncreaseBtn", "AdminDecreaseBtn"})
            if (Node* n = e->Find(b)) paramButtons.push_back(n);

    // Focus: the grid, the characteristic row below it, the collapse button above.
    LinkGrid(game, grid, kColumns);
    LinkRow(game, paramButtons);
    for (std::size_t c = 0; c < static_cast<std::size_t>(kColumns) && c < grid.size(); ++c) {
        Node* bottom = grid[c];
        // Walks down the column to its last cell, which may lie one row higher when the last row
        // is not full.
        for (std::size_t i = c; i < grid.size(); i += kColumns) bottom = grid[i];
        // Column c leads to the raise button of characteristic c. With a single characteristic,
        // columns 1 and 2 are both held to index 1, its lower button.
        if (!paramButtons.empty()) bottom->GetComponent<UINavi>()->Down = paramButtons[std::min(paramButtons.size() - 1, c * 2)];
        grid[c]->GetComponent<UINavi>()->Up = collapse;
    }
    // Index of the first cell in the last row: for 15 cells, 14 / 3 * 3 = 12.
    const std::size_t lastRow = (grid.size() - 1) / kColumns * kColumns;
    for (std::size_t j = 0; j < paramButtons.size(); ++j)
        paramButtons[j]->GetComponent<UINavi>()->Up = grid[std::min(grid.size() - 1, lastRow + j / 2)];
    collapse->AddComponent<UINavi>(game)->Down = grid.front();
    closed->AddComponent<UINavi>(game);

    // Placed on the common parent, so the keys work in both looks.
    auto* keys = admin->AddComponent<AdminKeys>(game);
    // Asks UIScript for the current state instead of keeping a flag, so key and mouse clicks
    // cannot get out of step.
    keys->onPanelButton = [ui] { ui->OpenAdminPanel(!ui->AdminPanelIsOpen()); };
    keys->onReload = [ui] { ui->TestReload(); };
    if (canvas) {
        // Submit beside the panel's right edge, level with the focused button, so that it covers
        // no other button.
        for (std::size_t i = 0; i < grid.size(); ++i) {
            // Distance from the button's right edge to 10 past the panel's: 2 * 198 + 22 = 418 in
            // the first column and 22 in the last.
            const float toEdge = static_cast<float>(kColumns - 1 - static_cast<int>(i % kColumns)) * (kButton.x + kGap) + kPad + 10;
            AttachButtonPrompt(*canvas, grid[i], "Submit",
                               {.anchor = {1, 0.5f}, .pivot = {0, 0.5f}, .offset = {toEdge, 0}, .height = 40, .onlyWhenSelected = true});
        }
        AttachButtonPrompt(*canvas, closed, "AdminPanelButton", {.anchor = {1, 0.5f}, .pivot = {0, 0.5f}, .offset = {10, 0}, .height = 44});
        AttachButtonPrompt(*canvas, collapse, "AdminPanelButton",
                           {.anchor = {0, 0.5f}, .pivot = {1, 0.5f}, .offset = {-10, 0}, .height = 40});
    }
    // The whole panel starts hidden, keys included, until UIScript shows it.
    admin->SetActive(false);
}

}  // namespace qm
