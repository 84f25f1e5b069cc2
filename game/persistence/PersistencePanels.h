// Builds the four panels that put saving in the player's hands: the pause menu (MenuScript), the
// slot list (SaveGamePanel), the confirmation (SaveConfirmPanel) and the data reset
// (ResetDataPanel), each with its focus (default control, neighbours, Cancel), and sets the scene
// root's fields for them. Call before the scene starts; the panels belong to the scene.
#pragma once

namespace qm {

struct Game;
struct ShellScene;

void BuildPersistencePanels(Game& game, ShellScene& shell);

}  // namespace qm
