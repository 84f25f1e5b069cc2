// The game screen's button prompts: the shortcut of each control that has one, shown beside it
// (ButtonPrompt.h): the next button's Submit, the book's, the map's and the title bar's own
// buttons, Cancel on the menu button (Cancel opens the pause menu), and Submit on the focused
// close control of the content-error and statuses panels.
#pragma once

namespace qm {

class GameCanvas;
class GameScreenInput;
class UIScript;

// Call once the game screen and its HUD are built, before the scene starts.
void AttachGameScreenPrompts(GameCanvas& canvas, UIScript& ui, GameScreenInput& input);

}  // namespace qm
