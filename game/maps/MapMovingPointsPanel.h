// MapMovingPointsPanel: the travel map screen. It shows the current map (world region) with the
// points and gates the story has opened, lets the player pick a destination (pointer, touch,
// keyboard or gamepad cursor), walks the hero there along the road network, may stop the walk
// with a road event, and on the player's word enters the point (its path's story starts) or
// passes the gate to the map behind it.
//
// What it does not do: draw by itself (the builder, TravelMapScreenBuilder, makes its nodes and
// the point and gate displays), search routes (RouteSearch), or start a path's story (the story
// flow's EnterMapPoint). The camera, zoom and gamepad cursor movement belong to the camera
// component; this screen only asks it to centre on the hero, follow the walk and glide.
//
// Timing: hover and selection run every fixed step, the walk is one routine resumed every fixed
// step; hiding the panel stops the walk (its state stays, so a road event's walk resumes when the
// map is shown again without a new search). No allocation in an idle fixed step.
//
// Lifetimes: a component of the map panel node, owned by the scene for the whole run. The
// TravelMap belongs to the builder's caller and outlives the scene; nodes are borrowed.
#pragma once

#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Node.h"
#include "engine/Widgets.h"
#include "engine/World.h"
#include "game/maps/RouteSearch.h"
#include "game/maps/TravelMap.h"
#include "game/maps/TravelMapCamera.h"
#include "game/shell/ShellScreens.h"

namespace qm {
struct Game;
class GameCanvas;
class Localize;
}  // namespace qm

namespace qm::maps {

class MapAnimObjectScript;

class MapMovingPointsPanel : public Component, public TravelMapScreen {
public:
    MapMovingPointsPanel(Game& game, TravelMap& map);
    ~MapMovingPointsPanel() override;

    // [SECTION] Set in the scene
    Node* Map = nullptr;                // the world root of every map
    std::vector<Node*> Maps;            // one per map; only the current one is shown
    std::vector<Node*> MapBuildings;    // entry i: building i + 1, or nullptr
    std::vector<Node*> PointNodes;      // entry k: point TravelMap::Points[k]
    std::vector<Node*> GateNodes;       // entry k: gate TravelMap::Gates[k]
    Node* CurrentPointPanel = nullptr;  // the place the hero stands at, with the enter button
    Localize* CurrentPointNameText = nullptr;
    Localize* ApplyButtonText = nullptr;  // "Enter" at a point, "Pass through" at a gate
    Node* ApplyBtn = nullptr;
    Node* SelectedPointPanel = nullptr;  // the chosen destination, with the go button
    Node* GoBtn = nullptr;
    Node* PointNamePanel = nullptr;  // the name label of the hovered point or gate
    Localize* PointNameText = nullptr;
    Node* Hero = nullptr;
    Image* HeroImage = nullptr;
    Animator* HeroAnimator = nullptr;  // optional; triggers "Walk"/"Idle" + figure number
    Node* GamepadCursor = nullptr;
    Node* AdminPanel = nullptr;
    Node* BookBtn = nullptr;       // shown when the game has a book
    Node* ClickCatcher = nullptr;  // the map under the panels: a click there chooses what is hovered
    Camera* MapCamera = nullptr;
    TravelMapCamera* CameraControl = nullptr;  // bounds, glide, drag, zoom and the gamepad cursor

    // [SECTION] Operations bound to buttons and actions
    void PointButton(int num) override;
    void ApplyButton() override;
    void GoToPathButton();
    // A click on the map itself: goes to the point or gate under the pointer.
    void MapClick();
    void SetAllOpenedPathsButton();
    void SetRoadRandomEvent(bool value) override { _roadRandomEvent = value; }
    void SetPointNamePanel(int num);
    void SetHeroFigure();
    void ApllyButtonActive(bool active, int path);
    // Enables or disables the map's own input actions (the book calls it when it closes over the map).
    void SetButtonsEnabled(bool enabled = true) override;
    // Administrator mode: every path and passage opened; the gates show it at once.
    void TestOpenAllFlags();
    void SetAdminPanel() override;
    // The administrator's buttons take the focus (the panel button, Z or a pad's select, moves it
    // there and back, as does back), so that keys and pads reach them as the mouse does.
    bool AdminFocused() const override;
    void SetAdminFocused(bool focused) override;
    int GetMapsCount() const { return _map->GetMapsCount(); }
    const std::vector<MapPoint>& GetPoints() const { return _map->Points; }
    bool GetIsGateSelected() const { return _isGateSelected; }
    int GetOldGatePathNum() const { return _route._oldGatePathNum; }

    // Every gate takes its look from NodesV2::OpenedGates (on opening, and after content or an
    // administrator opened or closed one while the map is shown).
    void ShowGates();
    // Keyboard: moves the selection to the nearest shown point or open gate in `direction`.
    void StepSelection(qm::Vec2 direction);
    // Chooses point or gate `num` as the pointer's hover would, and keeps it until the pointer
    // moves (the keyboard's and the sim's way of pointing).
    void Select(int num, bool gate);

    // [SECTION] Read by tests, the sim and the script runner
    bool Walking() const { return _walk; }
    bool RoadEventDrawn() const { return _roadRandomEvent; }
    int NewPath() const { return _newPath; }
    int SelectedPathNum() const { return _selectedPathNum; }
    int CurrentPathNum() const { return _currentPathNum; }
    bool CurrentIsGate() const { return _currentIsGate; }
    bool HoveredIsGate() const { return _route._isGate; }
    int GatePathNum() const { return _route._gatePathNum; }
    // The waypoints still to walk, and how many the walk had when it set out.
    const std::vector<Vec2>* RouteLeft() const { return _route.Route(); }
    int RouteLength() const { return _routeLength; }
    // The hero's world position.
    qm::Vec2 HeroPosition() const;
    // Points and gates shown now, in number order.
    std::vector<int> ShownPoints() const;
    std::vector<int> ChoosableGates() const;
    // The canvas point at the centre of point `num` or gate `num`, for a click or the sim.
    qm::Vec2 ScreenPointOf(int num, bool gate) const;
    // Whether the screen takes a choice now: shown, on top, not walking, not under a transition.
    bool Idle() const;

    // [SECTION] Lifecycle
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void Update() override;

    // Called by the hero's contact area.
    void HeroContactEnter(ContactArea& other);
    void HeroContactExit(ContactArea& other);

private:
    GameCanvas* Canvas() const;
    void RemoveAllOutlines();
    void HoverStep();
    void ClearHover();
    Routine HeroMove(bool continueMoving);
    void Step(float walked);
    Routine ArrivalWait();
    Routine NewOpenedPathsPopUp();
    void DrawRoadEvent();
    Vec3 MarkerOf(int num, bool gate) const;
    void PlaceHero(Vec3 world);
    void SetCurrentName(const std::string& key, bool gate);
    bool PointOnCurrentMap(int num) const;
    bool GateUsable(const MapGate& gate) const;
    const MapPoint* PointOfNode(const Node* n) const;
    const MapGate* GateOfNode(const Node* n) const;
    int RoadNodeOf(const Node* n) const;
    void KeyboardInput();

    Game* _game;
    TravelMap* _map;
    RouteSearch _route;  // holds _isGate, _gatePathNum, _oldPath and _oldGatePathNum too

    bool _walk = false;
    bool _roadRandomEvent = false;
    RoutineHandle _heroMove;
    bool _isGateSelected = false;
    bool _enterNewMap = false;
    int _newPath = 0;
    int _selectedPathNum = 0;
    int _currentPathNum = 0;
    bool _currentIsGate = false;
    MapAnimObjectScript* _animObjectScript = nullptr;
    int _routeLength = 0;
    // The keyboard chose the selection: the pointer's hover leaves it alone until the pointer moves.
    bool _keyboardSelection = false;
    qm::Vec2 _pointAtKeyboardSelection;
};

// The hero's contact area hands its contacts to the screen.
class MapHero : public Component {
public:
    explicit MapHero(MapMovingPointsPanel& panel) : _panel(&panel) {}
    void OnContactEnter(ContactArea& other) override { _panel->HeroContactEnter(other); }
    void OnContactExit(ContactArea& other) override { _panel->HeroContactExit(other); }

private:
    MapMovingPointsPanel* _panel;
};

}  // namespace qm::maps
