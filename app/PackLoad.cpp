/*
 * Loads a pack's tables and rules without building a scene, and explains in words why a folder
 * can't serve as a pack. PackProblem is the check to run first, as LoadPack itself only logs what
 * it finds.
 */
#include "app/PackLoad.h"

#include <fmt/format.h>

#include "base/ReadFile.h"

namespace qm::app {

LoadedPack LoadPack(const std::string& folder) {
    LoadedPack loaded;
    Game& game = *loaded.game;
    loaded.pack = GamePack::Open(folder, game.log);
    game.lang.ReadAssets(loaded.pack, game.log);
    // Load works on what ReadAssets read, and the controller's Awake and Start then run on the
    // filled tables, so this order matters.
    game.lang.Load(game.gm, game.log);
    loaded.controller.Settings = GameControllerSettings::FromPack(loaded.pack, game.log);
    loaded.controller.Awake(game.gm);
    GameController::Start(game.gm);
    return loaded;
}

std::string PackProblem(const std::string& folder) {
    namespace fs = std::filesystem;
    if (folder.empty()) return "the game pack folder is empty; give the folder that holds game.json";
    std::error_code ec;
    // The error_code overload reports a failure without throwing.
    auto status = fs::status(folder, ec);
    if (!fs::exists(status)) return fmt::format("the game pack {} does not exist", folder);
    if (!fs::is_directory(status))
        return fmt::format("the game pack {} is not a folder; give the folder that holds {}", folder, GamePack::FileName);
    std::string why;
    if (!CanReadFile(fs::path(folder) / GamePack::FileName, why))
        return fmt::format("{} is not a game pack: cannot open its {}: {}", folder, GamePack::FileName, why);
    return {};
}

}  // namespace qm::app
