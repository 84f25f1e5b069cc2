#include "game/events/PlaceholderPanel.h"

#include <utility>

#include "engine/Scene.h"
#include "game/Game.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/Navigation.h"

namespace qm {

PlaceholderPanel* PlaceholderPanel::Create(Game& game, Node& parent, const std::string& name) {
    Node* panel = parent.AddChild(name);
    panel->Stretch();
    // Below the dimmer and the darkness, which stay last so that fades cover every panel.
    int overlays = 0;
    for (const auto& c : parent.children())
        if (c->name == "UIDarkness" || c->name == "Darkness") ++overlays;
    panel->SetSiblingIndex(static_cast<int>(parent.childCount()) - 1 - overlays);
    auto* dim = panel->AddComponent<Image>();
    dim->color = Color::RGBA8(20, 16, 22, 235);
    dim->raycastTarget = true;
    auto* script = panel->AddComponent<PlaceholderPanel>(game);
    Node* label = panel->AddChild("Label");
    label->sizeDelta = {1400, 300};
    label->localPosition = {0, -60};
    script->Label = label->AddComponent<Text>();
    script->Label->fontSize = 44;
    script->Label->alignment = TextAlign::MiddleCenter;
    script->Label->color = Color::RGBA8(240, 226, 200);
    script->Label->raycastTarget = false;
    auto button = [&](const char* name, float x, const char* text, Color color, std::function<void()> click) {
        Node* b = panel->AddChild(name);
        b->sizeDelta = {320, 90};
        b->localPosition = {x, 160};
        b->AddComponent<Image>()->color = color;
        b->AddComponent<Button>()->onClick.AddListener(std::move(click));
        Node* label = b->AddChild("Label");
        label->Stretch();
        auto* t = label->AddComponent<Text>();
        t->fontSize = 34;
        t->alignment = TextAlign::MiddleCenter;
        t->color = Color::RGBA8(240, 226, 200);
        t->raycastTarget = false;
        t->text = text;
        return b;
    };
    script->BackBtn = button("BackButton", 0, "Back", Color::RGBA8(110, 84, 64), [script] { script->BackButton(); });
    script->ContinueBtn = button("ContinueButton", 360, "Continue", Color::RGBA8(170, 120, 60), [script] { script->ContinueButton(); });
    script->ContinueBtn->SetActive(false);
    // Focus: continue when offered, else back; Cancel goes back. Added after the script, whose
    // showing step picks the default before this one focuses it.
    LinkRow(game, {script->BackBtn, script->ContinueBtn});
    script->Focus = panel->AddComponent<SelectOnInput>(game);
    script->Focus->cancelButton = script->BackBtn;
    panel->SetActive(false);
    return script;
}

void PlaceholderPanel::SetScreenName(const std::string& screenName) {
    _screenName = screenName;
    if (Label) Label->text = screenName + "\n(this screen is not in the game yet)";
}

void PlaceholderPanel::Open(const std::string& screenName) {
    SetScreenName(screenName);
    if (GameCanvas* canvas = CanvasOf(*_game))
        canvas->uiManager.OpenInterface(&node());
    else
        node().SetActive(true);
}

void PlaceholderPanel::OnEnable() {
    _skipInput = true;
    if (ContinueBtn) ContinueBtn->SetActive(static_cast<bool>(onContinue));
    if (BackBtn) BackBtn->localPosition.x = onContinue ? -180 : 0;
    if (ContinueBtn) ContinueBtn->localPosition.x = 180;
    if (Focus) Focus->selectedObject = onContinue ? ContinueBtn : BackBtn;
    if (_shown) return;
    _shown = true;
    _stateBefore = _game->gm.GameState;
    _game->gm.GameState = States::Final;
}

void PlaceholderPanel::OnDisable() {
    if (!_shown) return;
    _shown = false;
    if (_game->gm.GameState == States::Final) _game->gm.GameState = _stateBefore;
}

void PlaceholderPanel::Close() {
    if (GameCanvas* canvas = CanvasOf(*_game))
        canvas->uiManager.CloseInterface(&node());
    else
        node().SetActive(false);
}

void PlaceholderPanel::BackButton() {
    Close();
    if (onBack) onBack();
}

void PlaceholderPanel::ContinueButton() {
    if (!onContinue) return;
    // The closing call may reopen this panel (a chapter end followed by an info text): it must
    // find it closed.
    auto next = onContinue;
    Close();
    next();
}

void PlaceholderPanel::Update() {
    GameCanvas* canvas = CanvasOf(*_game);
    // The press that opened the panel (Submit on the next button) must not also close it.
    if (std::exchange(_skipInput, false)) return;
    if (!canvas || _game->gm.ControlBlocked || !canvas->uiManager.CheckIsHighInterface(&node())) return;
    auto& input = canvas->GetNewInput();
    // A focused button takes Submit through the event system (and Cancel the dispatcher presses
    // back); these cover the mouse and touch modes, where nothing is selected.
    if (_game->scene.events().currentSelectedGameObject()) return;
    if (input.Cancel.triggered())
        BackButton();
    else if (onContinue && input.Submit.triggered())
        ContinueButton();
}

}  // namespace qm
