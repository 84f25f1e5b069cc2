#include "app/DebugCommands.h"

#include "app/GameSceneSetup.h"
#include "base/Text.h"
#include "game/content/StatGrammar.h"
#include "game/events/UIScript.h"

namespace qm::app {

std::string RunDebugCommand(GameScene& scene, const std::string& name, const std::vector<std::string>& args) {
    if (name == "goto-event") {
        if (args.size() != 1) return "'goto-event' takes an event number";
        auto num = text::ParseInt(args[0]);
        if (!num) return "'" + args[0] + "' is not an event number";
        UIScript* ui = scene.gameScreen.ui;
        if (!ui) return "'goto-event' needs the game screen, which this scene lacks";
        // From the map, the jump goes back to the game screen as a road event would.
        if (!ui->node().activeInHierarchy() && scene.canvas().GetMapPanel() && scene.canvas().GetMapPanel()->activeInHierarchy())
            ui->ShowGameScreen();
        if (!ui->node().activeInHierarchy()) return "'goto-event' needs the game screen or the map, and neither is shown";
        scene.game->flow.JumpTo(*num);
        ui->SetEvent(true, false);
        return "";
    }
    if (name == "effects") {
        if (args.size() != 1) return "'effects' takes one effect list, as a results table cell writes it";
        std::vector<GrammarError> errors;
        EffectList effects = ParseEffects(args[0], &errors);
        if (!errors.empty() || effects.empty()) return "'" + args[0] + "' is not an effect list";
        scene.game->flow.ApplyStats(effects);
        return "";
    }
    return "no debug command '" + name + "'";
}

}  // namespace qm::app
