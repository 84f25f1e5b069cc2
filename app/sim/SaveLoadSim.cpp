/*
 * Drives the save and load panels by pressing their real buttons and stepping frames between
 * presses. MaybePlay decides whether a round trip happens, and Play runs it as one fixed sequence
 * in which each press relies on the panel the previous one left open. An empty result means
 * nothing broke or nothing was played; a string names the first step that failed, and the rest is
 * skipped.
 */
#include "app/sim/SaveLoadSim.h"

#include <fmt/format.h>

#include "app/GameSceneSetup.h"
#include "game/events/UIScript.h"
#include "game/persistence/MenuScript.h"
#include "game/persistence/SaveConfirmPanel.h"
#include "game/persistence/SaveGamePanel.h"

namespace qm::app::sim {

void SaveLoadSim::Frames(int n) {
    for (int i = 0; i < n; ++i) _frame();
}

bool SaveLoadSim::PressNode(Node* node) {
    if (!Pressable(node)) return false;
    node->GetComponent<Button>()->Press();
    // Callers read activeSelf right after a press, so the panels get two frames to react first.
    Frames(2);
    return true;
}

std::optional<std::string> SaveLoadSim::MaybePlay(int every) {
    GameCanvas& canvas = _scene->canvas();
    const GameManager& gm = _scene->game->gm;
    if (gm.SavesCount < 2 || !canvas.MenuPanel || !canvas.SaveGamePanel || !canvas.SaveConfirmPanel) return std::nullopt;
    // Drawn only once the checks above pass, so calls that cannot play leave the random sequence
    // where it was.
    if (_random.Range(0, every) != 0) return std::nullopt;
    return Play();
}

std::optional<std::string> SaveLoadSim::Play() {
    GameCanvas& canvas = _scene->canvas();
    Game& game = *_scene->game;
    UIScript* ui = _scene->gameScreen.ui;
    if (ui->AwaitingInput() != UIScript::Awaiting::Cards) return std::nullopt;
    // Taken before the menu opens, because loading replaces the screen's event and the last check
    // compares against this number.
    const int shown = ui->ShownEventNum();
    // The slot panel writes the game as of the event's start: that is the event it must show.
    const int slot = _random.Range(1, game.gm.SavesCount);
    auto* menu = canvas.MenuPanel->GetComponent<MenuScript>();
    auto* slots = canvas.SaveGamePanel->GetComponent<SaveGamePanel>();
    auto* confirm = canvas.SaveConfirmPanel->GetComponent<SaveConfirmPanel>();
    auto openMenu = [&] {
        canvas.uiManager.OpenInterface(canvas.MenuPanel);
        Frames(2);
    };
    auto slotNode = [&]() -> Node* {
        return slot < static_cast<int>(slots->GameSaves.size()) ? &slots->GameSaves[static_cast<std::size_t>(slot)]->node() : nullptr;
    };

    openMenu();
    if (!PressNode(menu->SaveBtn)) return "the pause menu's Save button cannot be pressed";
    if (!PressNode(slotNode())) return fmt::format("slot {} cannot be pressed in save mode", slot);
    // Saving may skip the confirmation, so it is answered only if it appeared; loading below must
    // always ask.
    if (canvas.SaveConfirmPanel->activeSelf() && !PressNode(confirm->ConfirmBtn)) return "the save confirmation cannot be confirmed";
    if (canvas.SaveGamePanel->activeSelf()) return fmt::format("the slot panel stayed open after saving into slot {}", slot);
    if (!game.storage.SaveExists(SaveKind::Game, slot)) return fmt::format("saving into slot {} through the panels wrote nothing", slot);

    if (!PressNode(menu->LoadBtn)) return "the pause menu's Load button cannot be pressed";
    if (!PressNode(slotNode())) return fmt::format("slot {} cannot be pressed in load mode", slot);
    if (!canvas.SaveConfirmPanel->activeSelf()) return fmt::format("loading slot {} asked no confirmation", slot);
    if (!PressNode(confirm->ConfirmBtn)) return "the load confirmation cannot be confirmed";
    // Counted before settling, so a load that ends at the wrong event still counts, while a failed
    // press earlier does not.
    ++_played;
    if (!_settle()) return fmt::format("a game saved into slot {} at event {} loads back to no event to choose at", slot, shown);
    if (ui->ShownEventNum() != shown)
        return fmt::format("a game saved into slot {} at event {} loads back at event {}", slot, shown, ui->ShownEventNum());
    return std::nullopt;
}

}  // namespace qm::app::sim
