#include "app/PackLoad.h"

namespace qm::app {

LoadedPack LoadPack(const std::string& folder) {
    LoadedPack loaded;
    Game& game = *loaded.game;
    loaded.pack = GamePack::Open(folder, game.log);
    game.lang.ReadAssets(loaded.pack, game.log);
    game.lang.Load(game.gm, game.log);
    loaded.controller.Settings = GameControllerSettings::FromPack(loaded.pack, game.log);
    loaded.controller.Awake(game.gm);
    GameController::Start(game.gm);
    return loaded;
}

}  // namespace qm::app
