#include "app/DebugCommands.h"

#include "app/GameSceneSetup.h"
#include "base/Text.h"
#include "game/events/UIScript.h"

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
    return "no debug command '" + name + "'";
}

}  // namespace qm::app
