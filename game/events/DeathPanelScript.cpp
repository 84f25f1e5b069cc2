#include "game/events/DeathPanelScript.h"

#include <algorithm>

#include "engine/Widgets.h"
#include "game/Game.h"
#include "game/content/Localize.h"
#include "game/content/TextKeys.h"
#include "game/events/UIScript.h"
#include "game/rules/GameController.h"
#include "game/shell/PackPicture.h"

namespace qm {

DeathPanelScript* DeathPanelScript::Create(Game& game, Node& parent, UIScript& ui) {
    // In the middle of the screen, where the turned-away cards were: the rolled-up scroll keeps
    // its place at the top and never shows through the panel.
    Node* panel = parent.AddChild("DeathPanel");
    panel->sizeDelta = {1100, 380};
    panel->localPosition = {0, 20};
    auto* box = AddPackPicture(game, panel, "UI_Panel", Color::RGBA8(24, 12, 14, 210), false, FoundTint::KeepFallback);
    box->color = Color::RGBA8(60, 36, 34, 235);
    Node* titleNode = panel->AddChild("DeathTitle");
    titleNode->sizeDelta = {1000, 70};
    titleNode->localPosition = {0, -130};
    auto* title = titleNode->AddComponent<Text>();
    title->fontSize = 48;
    title->alignment = TextAlign::MiddleCenter;
    title->color = Color::RGBA8(236, 170, 96);
    title->raycastTarget = false;
    titleNode->AddComponent<Localize>(game, "DEATH_TITLE");
    Node* textNode = panel->AddChild("DeathText");
    textNode->sizeDelta = {1000, 240};
    textNode->localPosition = {0, 40};
    auto* text = textNode->AddComponent<Text>();
    text->fontSize = 36;
    text->alignment = TextAlign::MiddleCenter;
    text->color = Color::RGBA8(240, 222, 210);
    text->raycastTarget = false;
    auto* script = panel->AddComponent<DeathPanelScript>(game);
    script->DeathText = textNode->AddComponent<Localize>(game);
    script->ui = &ui;
    panel->SetActive(false);
    return script;
}

void DeathPanelScript::SetDeath() {
    const int c = GameController::DeathCharacteristic(*_game);
    if (c < 1) return;
    int n = 1;
    if (const NewStatScript* range = _game->storage.Nodes.NewDeathTextNums.find(c)) {
        // A range written backwards still names its texts; a missing upper end is the lower one.
        int lo = range->Key, hi = range->Arg(0, range->Key);
        if (hi < lo) std::swap(lo, hi);
        n = _game->random.Range(lo, hi + 1);
    }
    _key = keys::DeathText(c, n);
    if (DeathText) DeathText->SetLocalizationKey(_key);
    if (ui)
        if (const Characteristics* record = _game->gm.CharacteristicsText.find(c)) ui->SetDeathFon(record->DeathFon);
}

}  // namespace qm
