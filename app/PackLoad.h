// Loading a game pack the way the game does at start-up (settings, tables, rules settings), for
// the authoring commands. Everything the load reports ends up in the Game's log.
#pragma once

#include <memory>
#include <string>

#include "game/Game.h"
#include "game/content/GamePack.h"
#include "game/rules/GameController.h"

namespace qm::app {

struct LoadedPack {
    GamePack pack;
    GameController controller;
    std::unique_ptr<Game> game = std::make_unique<Game>();
};

// Opens the pack, reads its tables and applies the rules settings. Never throws for bad content.
LoadedPack LoadPack(const std::string& folder);

// Why `folder` is not a game pack ("... does not exist", "... is not a folder", "... has no
// game.json"), or "" when it is a folder holding a readable game.json. The commands refuse to
// start on anything else, rather than play or check an empty configuration.
std::string PackProblem(const std::string& folder);

}  // namespace qm::app
