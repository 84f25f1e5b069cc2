// Builds the chapter map screen into a shell scene: the map panel with its world (the map's
// picture and one point per chapter, drawn through the map camera, and the gamepad cursor), the
// chosen chapter's name, the apply and return buttons with their button prompts; and registers
// the screen with the scene root (GameCanvas::MapChaptersPanel and screens.chapterMap).
//
// Everything built here belongs to the game's scene; the returned pointers are borrowed. The
// ChapterMap is borrowed too and must outlive the scene. Call after BuildShellScene and before the
// scene starts.
#pragma once

#include "game/Game.h"
#include "game/maps/ChapterMap.h"
#include "game/shell/ShellScene.h"

namespace qm::maps {

class MapChaptersPanel;

struct ChapterMapScreenNodes {
    Node* panel = nullptr;
    MapChaptersPanel* screen = nullptr;
};

ChapterMapScreenNodes BuildChapterMapScreen(Game& game, ShellScene& shell, ChapterMap& map);

}  // namespace qm::maps
