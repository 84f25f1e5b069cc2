// Builds the scene of a game's shell: the scene root with its canvas scaler, the GameCanvas and
// the shortcut dispatcher, the darkness layer, the dimmer and the panels that exist so far.
// Screens built later add their panels under `ShellScene::panels` and set the canvas field.
//
// For now the main menu panel is a background from the pack (one of `backgrounds` at random, as one
// picture or as the layers name_3 (back), name_2, name_1 (front); a solid colour when none is
// found) and a title label.
//
// Everything built here belongs to the game's scene; the returned pointers are borrowed.
#pragma once

#include <string>
#include <vector>

#include "engine/Widgets.h"
#include "game/Game.h"

namespace qm {

class GameCanvas;

struct ShellSceneOptions {
    std::string title = "Quillmark";
    std::string titleKey;  // when set, the title shows this localization key instead
    std::vector<std::string> backgrounds{"Fon_1"};  // one is chosen at random
    std::vector<Color> titleColors;                 // the title's colour per background
    Color fallbackColor = Color::RGBA8(46, 38, 58);
};

struct ShellScene {
    GameCanvas* canvas = nullptr;
    Node* panels = nullptr;  // parent of every panel, the dimmer and the darkness
    Node* mainMenu = nullptr;
    Image* background = nullptr;
    Text* title = nullptr;
};

// Builds the tree into game.scene. Set the canvas's services (sprites, audio, prefs, screen
// resolution) before the scene starts.
ShellScene BuildShellScene(Game& game, const ShellSceneOptions& options);

// A new panel stretched over the canvas under `shell.panels`, below the dimmer and the darkness
// (which stay last, so that the fades cover every panel).
Node* AddPanel(ShellScene& shell, const std::string& name);
// The same under any panel parent.
Node* AddPanelUnder(Node& parent, const std::string& name);

}  // namespace qm
