// Builds the endings' panels into the shell scene: the final panel (chapter ends, info texts,
// finals with their epilogue and credits page, the book's view of a final) and the credits panel
// of the main menu, both hidden, and registers them with the scene root.
//
// Everything built belongs to the game's scene; the returned pointers are borrowed.
#pragma once

#include "game/endings/Credits.h"
#include "game/endings/CreditsPanel.h"
#include "game/endings/FinalPanel.h"
#include "game/shell/ShellScene.h"

namespace qm {

struct EndingsNodes {
    Node* finalNode = nullptr;
    FinalPanel* finalPanel = nullptr;
    Node* creditsNode = nullptr;
    CreditsPanel* creditsPanel = nullptr;
};

EndingsNodes BuildEndings(Game& game, ShellScene& shell, const PackCredits& credits);

}  // namespace qm
