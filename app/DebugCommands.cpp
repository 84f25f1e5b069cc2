#include "app/DebugCommands.h"

#include <algorithm>

#include "app/GameSceneSetup.h"
#include "base/Text.h"
#include "game/events/UIScript.h"
#include "game/maps/MapMovingPointsPanel.h"

namespace qm::app {

std::string RunDebugCommand(GameScene& scene, const std::string& name, const std::vector<std::string>& args) {
    if (name == "goto-event") {
        if (args.size() != 1) return "'goto-event' takes an event number";
        auto num = text::ParseInt(args[0]);
        if (!num) return "'" + args[0] + "' is not an event number";
        UIScript* ui = scene.gameScreen.ui;
        if (!ui || !ui->node().activeInHierarchy()) return "'goto-event' needs the game screen, which is not shown";
        scene.game->flow.JumpTo(*num);
        ui->SetEvent(true, false);
        return "";
    }
    if (name == "open-gate") {
        if (args.size() != 1) return "'open-gate' takes a passage number (GateNum)";
        auto num = text::ParseInt(args[0]);
        if (!num || *num <= 0) return "'" + args[0] + "' is not a passage number";
        maps::MapMovingPointsPanel* map = scene.travel.screen;
        if (!map) return "'open-gate' needs the travel map, which this pack does not have";
        auto& gates = scene.game->storage.Nodes.OpenedGates;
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
    return "no debug command '" + name + "'";
}

}  // namespace qm::app
