/*
 * Runs one named command on a live game scene. The name picks a branch, which checks its arguments
 * and the screens it needs, acts on the scene's own objects, and returns an empty string or a
 * message for the script's author. Nothing is kept here between calls: what a command changes
 * lives in the scene, its game or the pack's files.
 */
#include "app/DebugCommands.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "app/GameSceneSetup.h"
#include "base/Text.h"
#include "game/content/StatGrammar.h"
#include "game/events/UIScript.h"
#include "game/maps/MapMovingPointsPanel.h"

namespace qm::app {

std::string RunDebugCommand(GameScene& scene, const std::string& name, const std::vector<std::string>& args) {
    if (name == "goto-event") {
        if (args.size() != 1) return "'goto-event' takes an event number";
        auto num = text::ParseInt(args[0]);
        if (!num) return "'" + args[0] + "' is not an event number";
        UIScript* ui = scene.gameScreen.ui;
        if (!ui) return "'goto-event' needs the game screen, which this scene lacks";
        // From the map, the jump goes back to the game screen as a road event would.
        if (!ui->node().activeInHierarchy() && scene.canvas().GetMapPanel() && scene.canvas().GetMapPanel()->activeInHierarchy()) {
            GameCanvas& canvas = scene.canvas();
            if (canvas.OpenedPathsPanel && canvas.OpenedPathsPanel->activeSelf()) canvas.uiManager.CloseInterface(canvas.OpenedPathsPanel);
            ui->ShowGameScreen();
        }
        // Tested again after the switch above, so this covers both a scene showing neither screen
        // and a game screen that did not become active.
        if (!ui->node().activeInHierarchy()) return "'goto-event' needs the game screen or the map, and neither is shown";
        ui->JumpToEvent(*num);
        return "";
    }
    if (name == "open-gate") {
        if (args.size() != 1) return "'open-gate' takes a passage number (GateNum)";
        auto num = text::ParseInt(args[0]);
        // Zero and negative numbers are refused along with text that is no number.
        if (!num || *num <= 0) return "'" + args[0] + "' is not a passage number";
        maps::MapMovingPointsPanel* map = scene.travel.screen;
        if (!map) return "'open-gate' needs the travel map, which this pack does not have";
        auto& gates = scene.game->storage.Nodes.OpenedGates;
        // A passage already open is not listed twice, but the gates are still shown anew.
        if (std::find(gates.begin(), gates.end(), *num) == gates.end()) gates.push_back(*num);
        map->ShowGates();
        return "";
    }
    if (name == "road-event-chance") {
        if (args.size() != 1) return "'road-event-chance' takes a percentage";
        auto chance = text::ParseFloat(args[0]);
        if (!chance || *chance < 0 || *chance > 100) return "'" + args[0] + "' is not a percentage from 0 to 100";
        scene.game->gm.RoadRandomEventChance = *chance;
        return "";
    }
    if (name == "pack-copy") {
        if (args.size() != 2) return "'pack-copy' takes two files of the pack: the one to copy and the one to write";
        // Both names are resolved before anything is copied, so a refused target leaves the files
        // untouched.
        std::optional<std::filesystem::path> from = scene.pack.ResolveSetting(args[0], "pack-copy", scene.game->log);
        std::optional<std::filesystem::path> to = scene.pack.ResolveSetting(args[1], "pack-copy", scene.game->log);
        if (!from || !to) return "'pack-copy' copies only inside the pack";
        std::error_code ec;
        // With `ec` given, a failed copy comes back as a message instead of an exception; without
        // overwrite_existing a target that exists would be an error.
        std::filesystem::copy_file(*from, *to, std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) return "cannot copy " + args[0] + " to " + args[1] + ": " + ec.message();
        return "";
    }
    if (name == "effects") {
        if (args.size() != 1) return "'effects' takes one effect list, as a results table cell writes it";
        std::vector<GrammarError> errors;
        EffectList effects = ParseEffects(args[0], &errors);
        // One bad entry refuses the whole list, so a list is never applied in part.
        if (!errors.empty() || effects.empty()) return "'" + args[0] + "' is not an effect list";
        scene.game->flow.ApplyStats(effects);
        return "";
    }
    return "no debug command '" + name + "'";
}

}  // namespace qm::app
