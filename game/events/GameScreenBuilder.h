// Builds the game screen into a shell scene: the game panel with its background layers, the event
// scroll and hero panel, the three answer cards with their button layouts, the big card and the
// next button, and the content-error panel; wires every component and registers the panels with
// the scene root. The look uses the pack's pictures by name (UI_Scroll, UI_CardFace, UI_BigCard,
// UI_HeroFrame, UI_NextButton, UI_ItemSlot, UI_RedCross, UI_DeathMark, UI_Panel, UI_Button) and
// falls back to plain colours when a pack lacks them.
//
// Everything built here belongs to the game's scene; the returned pointers are borrowed. Call it
// after BuildShellScene and before the scene starts.
#pragma once

#include <vector>

#include "game/Game.h"
#include "game/shell/ShellScene.h"

namespace qm {

class BigCardScript;
class BugPanel;
class CardScript;
class ScrollHeroPanelScript;
class ScrollPanelScript;
class UIScript;

struct GameScreenNodes {
    Node* panel = nullptr;  // the game panel (GameCanvas::UIPanel)
    Node* weather = nullptr;  // the location effects' parent: over the backgrounds, under the scroll
    UIScript* ui = nullptr;
    std::vector<CardScript*> cards;
    std::vector<Node*> cardButtons;  // the buttons of each layout, layout k first
    BigCardScript* bigCard = nullptr;
    ScrollPanelScript* scroll = nullptr;
    ScrollHeroPanelScript* heroPanel = nullptr;
    Node* bugPanelNode = nullptr;
    BugPanel* bugPanel = nullptr;
};

GameScreenNodes BuildGameScreen(Game& game, ShellScene& shell);

// The button of layout `count` (1..3 answers) over card `card` (1-based), or nullptr.
Node* CardButton(const GameScreenNodes& screen, int count, int card);

}  // namespace qm
