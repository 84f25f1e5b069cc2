// Builds the travel map screen into a shell scene: the map panel with its world (each map's
// picture with its buildings, points and gates, the road nodes, the hero and the gamepad cursor,
// drawn through the map camera), the name label, the go and enter panels with their button
// prompts, the menu and road-list buttons; and it registers the screen with the scene root
// (GameCanvas::MapMovingPointsPanel and screens.travelMap).
//
// World pictures use the pack's map art at 100 pixels per world unit; a picture the pack lacks
// shows as a plain shape of the screen's colours, so a pack without art is still playable.
//
// Everything built here belongs to the game's scene; the returned pointers are borrowed. The
// TravelMap is borrowed too and must outlive the scene. Call after BuildShellScene and before the
// scene starts.
#pragma once

#include "game/Game.h"
#include "game/maps/TravelMap.h"
#include "game/shell/ShellScene.h"

namespace qm::maps {

class MapMovingPointsPanel;

struct TravelMapScreenNodes {
    Node* panel = nullptr;
    MapMovingPointsPanel* screen = nullptr;
    Node* menuButton = nullptr;
    Node* bookButton = nullptr;
    Node* pathsButton = nullptr;
};

TravelMapScreenNodes BuildTravelMapScreen(Game& game, ShellScene& shell, TravelMap& map);

}  // namespace qm::maps
