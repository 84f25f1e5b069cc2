// MapChaptersPanel: the chapter map, the map of a game whose map type is ChapterMap or
// ChapterMapWithSaves. One picture with a point per chapter start: the points the player has
// reached are shown (grey, the chosen one white with its outline), the rest hidden; hovering a
// point chooses it, and Apply starts the story there. With ChapterMapWithSaves each point brings
// back the progress the game had when that chapter became available (its path snapshot).
//
// Which points are reached: the first entry always, and every point whose path has a snapshot
// (NodesV2::PathData). A game without saves on its map keeps no snapshots, so there a point also
// counts as reached when the record has opened its path or stands on it (LastPath): otherwise the
// player of such a game could never come past the first chapter.
//
// What it does not do: restore the record or start the path (the story flow's ApplyChapterPoint
// does both, so the sim and the tests check the same move), move the camera (the travel map's
// camera component drives this map too, with its single region and no zoom), or build its nodes
// (ChapterMapScreenBuilder).
//
// Input: the pointer hovers and clicks, a drag (touch, pen, the mouse's right button, or its left
// one past a few pixels) moves the map; the arrows and WASD step the choice to the nearest point
// in that direction and Enter applies; with a pad the left stick moves the cursor (pushing the
// view along at an edge), the right stick pans, A chooses what the cursor is on and Y applies.
// Cancel, B and the map button leave the map (the shortcut dispatcher calls ReturnButton).
//
// Lifetimes: a component of the map panel node, owned by the scene for the whole run; the
// ChapterMap belongs to the builder's caller and outlives the scene.
#pragma once

#include <vector>

#include "engine/Node.h"
#include "engine/World.h"
#include "game/maps/ChapterMap.h"
#include "game/maps/TravelMapCamera.h"
#include "game/rules/GameManager.h"
#include "game/shell/ShellScreens.h"

namespace qm {
struct Game;
class GameCanvas;
class Localize;
}  // namespace qm

namespace qm::maps {

class MapChaptersPanel : public Component, public ChapterMapScreen {
public:
    MapChaptersPanel(Game& game, ChapterMap& map);

    // [SECTION] Set in the scene
    Node* Map = nullptr;             // the world root: the picture and the points
    std::vector<Node*> PathNodes;    // entry i: ChapterMap::Paths[i], with its contact area
    Node* ReturnBtn = nullptr;       // leaves the map
    Node* ApplyBtn = nullptr;        // starts the chosen chapter
    Node* PointNamePanel = nullptr;  // the chosen chapter's name
    Localize* PointNameText = nullptr;
    Node* GamepadCursor = nullptr;
    Node* ClickCatcher = nullptr;  // the map under the panels: a click there chooses what it is on
    Camera* MapCamera = nullptr;
    TravelMapCamera* CameraControl = nullptr;

    // [SECTION] Operations bound to buttons and actions
    // Makes point `num` the chosen start: it turns white with its outline, the other reached
    // points grey.
    void PointButton(int num);
    // Chooses the point under the cursor (the pad's A).
    void SetPoint() override;
    // Starts the story from the chosen point (the apply button, Enter, the pad's Y).
    void ApplyButton() override;
    // Leaves the map: back to the game screen when it came from there and may go back, else to
    // the main menu.
    void ReturnButton() override;
    void SetReturnBtn(bool active) override;
    void SetPath(int) {}
    // A click or tap on the map itself: chooses the point under the pointer (a tap has no hover
    // before it).
    void MapClick();
    // Keyboard: moves the choice to the nearest reached point in `direction`.
    void StepSelection(qm::Vec2 direction);

    // [SECTION] Camera bounds (the camera component's, which follow the screen's shape)
    float MapMinPosX() const;
    float MapMaxPosX() const;
    float MapMinPosY() const;
    float MapMaxPosY() const;
    float NewCamPosX(float x) const;
    float NewCamPosY(float y) const;
    // Moves the camera by (dx, dy) and keeps it inside the bounds.
    void SetCameraPos(float dx, float dy);
    void SetMapMinMaxPos();

    // [SECTION] Read by tests, the sim and the script runner
    int NewStartPath() const { return _newStartPath; }
    int NewPath() const { return _newPath; }
    States OldGameState() const { return _oldGameState; }
    bool ReturnBtnShown() const;
    // Whether entry `num`'s point can be chosen (its contact area is on).
    bool Reached(int num) const;
    // The reached points' numbers, in the map's order.
    std::vector<int> ReachedPaths() const;
    // The point shown white (the chosen start), 0 when none.
    int WhitePath() const;
    // The canvas point at the centre of point `num`.
    qm::Vec2 ScreenPointOf(int num) const;
    // Whether the screen takes a choice now: shown, on top, not under a transition.
    bool Idle() const;

    // [SECTION] Lifecycle
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void Update() override;

private:
    GameCanvas* Canvas() const;
    void ClickSound();
    void HoverStep();
    void SetButtonsEnabled(bool enabled);
    int PathOfNode(const Node* n) const;
    int IndexOf(int num) const;
    bool ReachedAt(std::size_t i) const;

    Game* _game;
    ChapterMap* _map;
    int _newStartPath = 0;
    int _newPath = 0;
    States _oldGameState = States::MainMenu;
    std::vector<bool> _contact;  // per entry: its contact area is on
    // The keyboard chose the point: the pointer's hover leaves it alone until the pointer moves.
    bool _keyboardSelection = false;
    qm::Vec2 _pointAtKeyboardSelection;
};

}  // namespace qm::maps
