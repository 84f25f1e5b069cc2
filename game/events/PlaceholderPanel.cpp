#include "game/events/PlaceholderPanel.h"

#include "game/Game.h"
#include "game/shell/GameCanvas.h"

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
    Node* back = panel->AddChild("BackButton");
    back->sizeDelta = {320, 90};
    back->localPosition = {0, 160};
    back->AddComponent<Image>()->color = Color::RGBA8(170, 120, 60);
    back->AddComponent<Button>()->onClick.AddListener([script] { script->BackButton(); });
    Node* backLabel = back->AddChild("Label");
    backLabel->Stretch();
    auto* backText = backLabel->AddComponent<Text>();
    backText->fontSize = 34;
    backText->alignment = TextAlign::MiddleCenter;
    backText->color = Color::RGBA8(240, 226, 200);
    backText->raycastTarget = false;
    backText->text = "Back";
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

void PlaceholderPanel::BackButton() {
    if (GameCanvas* canvas = CanvasOf(*_game))
        canvas->uiManager.CloseInterface(&node());
    else
        node().SetActive(false);
    if (onBack) onBack();
}

void PlaceholderPanel::Update() {
    GameCanvas* canvas = CanvasOf(*_game);
    if (!canvas || _game->gm.ControlBlocked || !canvas->uiManager.CheckIsHighInterface(&node())) return;
    if (canvas->GetNewInput().Cancel.triggered()) BackButton();
}

}  // namespace qm
