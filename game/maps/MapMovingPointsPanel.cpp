/*
 * Runs the travel map from opening to leaving. Opening rebuilds the view from the saved NodesV2;
 * hover, keys and clicks then settle on one place, and confirming it through PointButton starts
 * the HeroMove routine. A place is a number plus a kind, since points and gates are numbered
 * separately: `_route._isGate` holds the kind of the choice and must be set before
 * SetPointNamePanel, which reads it. While `_walk` is true no new choice is taken. The hero's
 * contacts bring up the enter button, and ApplyButton then enters the point or changes map,
 * leaving `_enterNewMap` for the next OnEnable.
 */
#include "game/maps/MapMovingPointsPanel.h"

#include "game/rules/AdminTools.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/Scene.h"
#include "game/Game.h"
#include "game/content/Localize.h"
#include "game/maps/MapAnimObjectScript.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/Navigation.h"

namespace qm::maps {

namespace {

bool Has(const std::vector<int>& list, int x) { return std::find(list.begin(), list.end(), x) != list.end(); }
bool Shown(const Node* n) { return n && n->activeSelf(); }
// Skips null nodes, so callers may pass optional ones, and calls SetActive only on a real change.
// The test is the node's own flag: a node switched on under a hidden parent counts as shown.
void Show(Node* n, bool shown) {
    if (n && n->activeSelf() != shown) n->SetActive(shown);
}
qm::Vec2 ToScene(maps::Vec2 p) { return {p.x, p.y}; }

}  // namespace

MapMovingPointsPanel::MapMovingPointsPanel(Game& game, TravelMap& map) : _game(&game), _map(&map) {}
MapMovingPointsPanel::~MapMovingPointsPanel() = default;

GameCanvas* MapMovingPointsPanel::Canvas() const { return CanvasOf(*_game); }

// [SECTION] Places

bool MapMovingPointsPanel::PointOnCurrentMap(int num) const {
    const MapPoint* p = _map->FindPoint(num);
    // CurrentMapNum counts from 0 and MapNum from 1, so with CurrentMapNum 0 the points with
    // MapNum 1 match. Every comparison of the two in this class needs the same + 1.
    return p && p->MapNum == _game->storage.Nodes.CurrentMapNum + 1;
}

bool MapMovingPointsPanel::GateUsable(const MapGate& gate) const {
    return gate.MapNum == _game->storage.Nodes.CurrentMapNum + 1 && gate.GetGateOpened();
}

Vec3 MapMovingPointsPanel::MarkerOf(int num, bool gate) const {
    if (gate) {
        if (const MapGate* g = _map->FindGate(num)) return g->Position;
    } else if (const MapPoint* p = _map->FindPoint(num)) {
        return p->Position;
    }
    // An unknown number yields the origin, not an error, so callers that must tell the difference
    // look the place up themselves.
    return {};
}

qm::Vec2 MapMovingPointsPanel::HeroPosition() const { return Hero ? Hero->localPosition : qm::Vec2{}; }

void MapMovingPointsPanel::PlaceHero(Vec3 world) {
    if (Hero) Hero->localPosition = {world.x, world.y};
}

std::vector<int> MapMovingPointsPanel::ShownPoints() const {
    std::vector<int> out;
    for (const MapPoint& p : _map->Points)
        if (p.IsShown() && p.MapNum == _game->storage.Nodes.CurrentMapNum + 1) out.push_back(p.Num);
    return out;
}

std::vector<int> MapMovingPointsPanel::ChoosableGates() const {
    std::vector<int> out;
    for (const MapGate& g : _map->Gates)
        if (GateUsable(g)) out.push_back(g.Num);
    return out;
}

qm::Vec2 MapMovingPointsPanel::ScreenPointOf(int num, bool gate) const {
    Vec3 m = MarkerOf(num, gate);
    return MapCamera ? MapCamera->WorldToScreenPoint({m.x, m.y}) : qm::Vec2{m.x, m.y};
}

const MapPoint* MapMovingPointsPanel::PointOfNode(const Node* n) const {
    // PointNodes and TravelMap::Points are parallel: entry k of one belongs to entry k of the
    // other, so both must keep the same order and length. The result points into the map's own
    // vector.
    for (std::size_t k = 0; k < PointNodes.size(); ++k)
        if (PointNodes[k] == n) return &_map->Points[k];
    return nullptr;
}

const MapGate* MapMovingPointsPanel::GateOfNode(const Node* n) const {
    for (std::size_t k = 0; k < GateNodes.size(); ++k)
        if (GateNodes[k] == n) return &_map->Gates[k];
    return nullptr;
}

int MapMovingPointsPanel::RoadNodeOf(const Node* n) const {
    // Road nodes are named after their index, under the world root: "Road_<index>".
    if (!n || n->parent() != Map || n->name.rfind("Road_", 0) != 0) return -1;
    // "Road_12" gives 12. An index outside TravelMap::Nodes gives -1, so callers can index Nodes
    // with any result that is not negative.
    int i = std::atoi(n->name.c_str() + 5);
    return i >= 0 && i < static_cast<int>(_map->Nodes.size()) ? i : -1;
}

bool MapMovingPointsPanel::Idle() const {
    const GameCanvas* canvas = CanvasOf(*_game);
    // The GameState and top-panel tests keep the map from reacting while another screen lies over
    // it. Without a canvas there is no panel stack to ask, and that last test is passed over.
    return node().activeInHierarchy() && !_walk && !_game->gm.ControlBlocked && _game->gm.GameState == States::Map &&
           (!canvas || canvas->uiManager.top() == &node());
}

// [SECTION] Opening and closing

void MapMovingPointsPanel::OnEnable() {
    auto& gm = _game->gm;
    NodesV2& nodes = _game->storage.Nodes;
    GameCanvas* canvas = Canvas();
    if (_map->GetMapsCount() == 0) return;
    // The saved index is repaired before anything uses it, because it indexes `Maps` just below
    // and again in HeroMove. With 3 maps, 0 to 2 are accepted; -1 or 3 becomes 0.
    if (nodes.CurrentMapNum < 0 || nodes.CurrentMapNum >= _map->GetMapsCount()) {
        _game->log.Warning(fmt::format("the saved game stands on map {}, but the travel map has {}; it opens on map 1",
                                       nodes.CurrentMapNum + 1, _map->GetMapsCount()));
        nodes.CurrentMapNum = 0;
    }
    const int current = nodes.CurrentMapNum;
    const TravelMapRegion& region = _map->Maps[static_cast<std::size_t>(current)];

    // 1-2.
    if (canvas && canvas->TopUIPanel) canvas->TopUIPanel->SetActive(true);
    SetButtonsEnabled(true);
    if (BookBtn) BookBtn->SetActive(gm.HasUIBookBtn);
    // A walk cut off when the panel was hidden leaves this true. It is cleared here so that
    // choices work again; a walk that goes on sets it back in HeroMove.
    _walk = false;
    if (CameraControl)
        CameraControl->OpenView();
    else if (MapCamera)
        MapCamera->orthographicSize = region.MapZoom.y;

    // 3-5.
    _selectedPathNum = 0;
    for (std::size_t i = 0; i < Maps.size(); ++i) Show(Maps[i], static_cast<int>(i) == current);
    // Building numbers start at 1: entry 0 is shown when MapActiveBuildings holds 1.
    for (std::size_t i = 0; i < MapBuildings.size(); ++i)
        if (MapBuildings[i]) Show(MapBuildings[i], Has(nodes.MapActiveBuildings, static_cast<int>(i) + 1));
    ShowGates();
    Show(Map, true);
    SetHeroFigure();

    // 6-7.
    gm.OpenMap = false;
    gm.GameState = States::Map;
    Show(CurrentPointPanel, false);
    Show(SelectedPointPanel, false);
    Show(PointNamePanel, false);
    _currentPathNum = 0;
    _currentIsGate = false;
    for (MapPoint& p : _map->Points) {
        // A point needs both an opened path and a place on the current map; one that fails either
        // is hidden.
        const bool shown = Has(nodes.OpenedPaths, p.Num) && p.MapNum == current + 1;
        p.SetPoint(shown, true);
        // Its map was hidden: showing the map shows the point anew (its name, no outline).
        if (shown) p.OnShown();
    }
    _newPath = 0;
    _keyboardSelection = false;

    const bool gamepad = canvas && canvas->IsGamepadInterface;
    if (nodes.RoadEventsActive && _roadRandomEvent) {
        // 8. The walk a road event stopped goes on from where the hero stands.
        _roadRandomEvent = false;
        // Passing true skips the search, so the hero walks the waypoints left in `_route`. The
        // hero is not placed here, because moving it would break the line to the next waypoint.
        _heroMove = StartRoutine(HeroMove(true));
        Show(GamepadCursor, false);
    } else {
        // 9.
        if (nodes.NewMapPath > 0) {
            nodes.LastPath = nodes.NewMapPath;
            nodes.NewMapPath = 0;
        }
        if (_enterNewMap) {
            _enterNewMap = false;
            // ApplyButton has already put the far gate's number into `_oldGatePathNum`, so the
            // hero appears at the gate on the new map. If that gate is closed the hero still
            // stands there, but no place is current and no enter button shows.
            PlaceHero(MarkerOf(_route._oldGatePathNum, true));
            const MapGate* gate = _map->FindGate(_route._oldGatePathNum);
            if (gate && gate->GetGateOpened()) {
                _currentIsGate = true;
                _currentPathNum = _route._oldGatePathNum;
                SetCurrentName(gate->NameKey(), true);
                Show(CurrentPointPanel, true);
            }
        } else {
            // Zero in `_oldGatePathNum` means the hero stands at a point, not a gate. Left over
            // from an earlier passage, it would make ApplyButton pass a gate instead of entering
            // the point.
            _route._isGate = _isGateSelected = false;
            _route._gatePathNum = _route._oldGatePathNum = 0;
            if (PointOnCurrentMap(nodes.LastPath)) {
                // A LastPath on another map cannot place the hero here, so the map's start node
                // serves instead. If the map has no start node either, the hero keeps its
                // position.
                PlaceHero(MarkerOf(nodes.LastPath, false));
            } else if (int start = _map->StartNode(current); start >= 0) {
                PlaceHero(_map->Nodes[static_cast<std::size_t>(start)].Position);
            }
            // Placing the hero needs only a point on this map, while the enter button also needs
            // that point to be shown.
            if (const MapPoint* p = _map->FindPoint(nodes.LastPath); p && p->IsShown() && PointOnCurrentMap(p->Num)) {
                _currentPathNum = nodes.LastPath;
                SetCurrentName(p->NameKey(), false);
                Show(CurrentPointPanel, true);
            }
        }
        if (HeroAnimator) HeroAnimator->SetTrigger("Idle" + std::to_string(nodes.HeroMapFigure));
        if (CameraControl) CameraControl->CenterOnHero(HeroPosition());
        // DrawRoadEvent draws nothing while RandomEventsType is not 0, so this reset lets the next
        // walk draw again.
        gm.RandomEventsType = 0;
        gm.RandomEventsCount = 0;
        if (CameraControl) CameraControl->ResetGamepadCursor();
        Show(GamepadCursor, gamepad);
    }
    // 10-12.
    gm.GameState = States::Map;
    if (!gm.OpenedPaths.empty() || !gm.ClosedPaths.empty()) StartRoutine(NewOpenedPathsPopUp());
    Show(AdminPanel, false);
    SetAdminPanel();
}

void MapMovingPointsPanel::SetAdminPanel() {
    // The focus must leave before the panel is hidden: AdminFocused is false for a hidden panel,
    // so SetAdminFocused(false) would return early and leave a hidden button selected.
    if (!_game->gm.AdminPanel) SetAdminFocused(false);
    Show(AdminPanel, _game->gm.AdminPanel);
}

bool MapMovingPointsPanel::AdminFocused() const {
    const Node* selected = _game->scene.events().currentSelectedGameObject();
    // Walks up from the selected node, so any button nested inside the panel counts as the panel
    // having the focus.
    for (const Node* n = selected; n && AdminPanel; n = n->parent())
        if (n == AdminPanel) return AdminPanel->activeInHierarchy();
    return false;
}

void MapMovingPointsPanel::SetAdminFocused(bool focused) {
    if (focused == AdminFocused()) return;
    GameCanvas* canvas = Canvas();
    Node* first = AdminPanel && AdminPanel->activeInHierarchy() ? AdminPanel->Find("AdminOpenAllFlagsBtn") : nullptr;
    if (focused && !first) return;
    // A key press asks for the keyboard's focus highlight even before the key's frame has set it.
    if (focused && canvas && !FocusShown(*_game)) canvas->uiManager.KeyboardFocus = true;
    Focus(*_game, focused ? first : nullptr);
}

void MapMovingPointsPanel::TestOpenAllFlags() {
    std::vector<int> gates;
    for (const MapGate& g : _map->Gates) gates.push_back(g.GateNum);
    admin::OpenAllFlags(*_game, gates);
    ShowGates();
    // The points of the paths just opened come up on the map shown now.
    const NodesV2& nodes = _game->storage.Nodes;
    for (MapPoint& p : _map->Points)
        if (!p.IsShown() && Has(nodes.OpenedPaths, p.Num) && p.MapNum == nodes.CurrentMapNum + 1) {
            p.SetPoint(true, true);
            p.OnShown();
        }
}

void MapMovingPointsPanel::ShowGates() {
    const NodesV2& nodes = _game->storage.Nodes;
    // Both ends of a passage share a GateNum, so one entry in OpenedGates opens both gates.
    for (MapGate& g : _map->Gates) {
        g.SetGate(Has(nodes.OpenedGates, g.GateNum));
        g.OnShown();
    }
}

void MapMovingPointsPanel::OnDisable() {
    GameCanvas* canvas = Canvas();
    if (canvas && canvas->TopUIPanel) canvas->TopUIPanel->SetActive(false);
    SetButtonsEnabled(false);
    Show(Map, false);
    _game->gm.MenuClosing = true;
}

Routine MapMovingPointsPanel::NewOpenedPathsPopUp() {
    // Waits one fixed step, so the popup is filled after OnEnable has finished setting up the map.
    co_await FixedStep{};
    if (GameCanvas* canvas = Canvas()) canvas->screens.openedPaths->SetNewOpenedPaths();
}

void MapMovingPointsPanel::SetButtonsEnabled(bool enabled) {
    GameCanvas* canvas = Canvas();
    if (!canvas || !canvas->controls) return;
    canvas->GetNewInput().SetMapActionsEnabled(enabled);
}

void MapMovingPointsPanel::SetAllOpenedPathsButton() {
    if (GameCanvas* canvas = Canvas()) canvas->screens.openedPaths->SetAllOpenedPaths();
}

// [SECTION] Names and outlines

void MapMovingPointsPanel::SetCurrentName(const std::string& key, bool gate) {
    if (CurrentPointNameText) CurrentPointNameText->SetLocalizationKey(key);
    if (ApplyButtonText) ApplyButtonText->SetLocalizationKey(gate ? "MAP_PASS_GATE" : "MAP_ENTER");
}

void MapMovingPointsPanel::RemoveAllOutlines() {
    for (MapPoint& p : _map->Points) p.UpdateOutline(false);
    for (MapGate& g : _map->Gates) g.UpdateOutline(false);
}

void MapMovingPointsPanel::SetPointNamePanel(int num) {
    const NodesV2& nodes = _game->storage.Nodes;
    const bool heroAtGate = _route._oldGatePathNum > 0;
    const bool gate = _route._isGate;
    // A point and a gate may carry the same number: only a gate is compared with the hero's gate,
    // only a point with the hero's point.
    bool eligible = false;
    if (num > 0) {
        // With the hero at point 3, point 3 is refused but gate 3 may be chosen if open. With the
        // hero at gate 3 it is the reverse: point 3 may be chosen even when LastPath is still 3.
        eligible = gate ? (!heroAtGate || num != _route._oldGatePathNum) : (heroAtGate || num != nodes.LastPath);
        if (eligible && gate) {
            const MapGate* g = _map->FindGate(num);
            eligible = g && g->GetGateOpened();
        }
    }
    if (eligible) {
        _selectedPathNum = num;
        // When the chosen place is already the current one, the go and enter panels stay as they
        // are; the name and outline are still refreshed.
        if (num != _currentPathNum || _currentIsGate != gate) {
            Show(SelectedPointPanel, true);
            Show(CurrentPointPanel, false);
        }
        RemoveAllOutlines();
        if (gate) {
            MapGate* g = _map->FindGate(num);
            // `g` cannot be null here, because a gate is eligible only after FindGate has found it
            // open.
            if (PointNameText) PointNameText->SetLocalizationKey(g->NameKey());
            g->UpdateOutline(true);
        } else if (MapPoint* p = _map->FindPoint(num)) {
            if (PointNameText) PointNameText->SetLocalizationKey(p->NameKey());
            p->UpdateOutline(true);
        }
        Show(PointNamePanel, true);
        return;
    }
    // Reached for 0 and for refused numbers. The test makes repeated calls with nothing under the
    // pointer cheap, as the outlines are cleared once, when the label goes away.
    if (Shown(PointNamePanel)) {
        RemoveAllOutlines();
        Show(PointNamePanel, false);
        Show(SelectedPointPanel, false);
        // `_currentPathNum` 0 means the hero stands at no nameable place, so there is nothing to
        // enter.
        if (_currentPathNum != 0) Show(CurrentPointPanel, true);
        _selectedPathNum = 0;
    }
}

// [SECTION] Hover and selection

void MapMovingPointsPanel::FixedUpdate() {
    if (_game->gm.GameState != States::Map) return;
    HoverStep();
}

// Drops a waiting creature as well as the chosen place. Otherwise PointButton, which looks at
// `_animObjectScript` first, would still act on something the pointer has left.
void MapMovingPointsPanel::ClearHover() {
    _animObjectScript = nullptr;
    _newPath = 0;
    if (Shown(PointNamePanel)) SetPointNamePanel(0);
    Show(SelectedPointPanel, false);
    if (_currentPathNum != 0) Show(CurrentPointPanel, true);
}

void MapMovingPointsPanel::HoverStep() {
    if (!CameraControl) return;
    CameraControl->RefreshMousePos();
    if (_walk || CameraControl->Dragging()) return;
    const qm::Vec2 mouse = CameraControl->MousePos();
    const bool cursor = Shown(GamepadCursor);
    if (_keyboardSelection) {
        // The choice made by keys holds while the mouse reports exactly the position stored by
        // Select. A visible gamepad cursor ends the hold at once, without any movement.
        if (!cursor && mouse == _pointAtKeyboardSelection) return;
        _keyboardSelection = false;
    }
    const qm::Vec2 at = cursor ? CameraControl->GamepadCursorScreenPoint() : mouse;
    // Interface nodes are looked up for the mouse only; the pad's cursor goes straight to the
    // contact areas.
    const Node* over = cursor ? nullptr : scene().events().hovered();
    // The go and enter buttons are the screen's own: reaching for them keeps what is chosen.
    for (const Node* own : {SelectedPointPanel, CurrentPointPanel})
        for (const Node* n = over; n; n = n->parent())
            if (n == own) return;
    // ClickCatcher covers the map, so the pointer is over it whenever no panel is in between. It
    // must not count as interface, or nothing on the map could be hovered.
    const bool overInterface = over && over != ClickCatcher;
    ContactArea* first = nullptr;
    if (!overInterface)
        for (ContactArea* a : scene().RaycastScreenPoint(at)) {
            // The hero and the road nodes are not things to choose.
            if (&a->node() == Hero || RoadNodeOf(&a->node()) >= 0) continue;
            first = a;
            break;
        }
    if (!first) {
        ClearHover();
        return;
    }
    Node* hit = &first->node();
    if (const MapPoint* p = PointOfNode(hit)) {
        _animObjectScript = nullptr;
        // Set before SetPointNamePanel, which reads it to decide whether the number names a point
        // or a gate.
        _route._isGate = false;
        _newPath = p->Num;
        SetPointNamePanel(p->Num);
    } else if (const MapGate* g = GateOfNode(hit)) {
        _animObjectScript = nullptr;
        _route._isGate = true;
        _newPath = g->Num;
        SetPointNamePanel(g->Num);
    } else if (MapAnimObjectScript* creature = MapAnimObjectScript::Of(*first)) {
        // With the pad a creature waits for the go press; a pointer touches it at once.
        if (cursor) {
            _animObjectScript = creature;
        } else {
            _animObjectScript = nullptr;
            creature->ClickObject();
        }
    } else {
        // An area that is none of these drops the waiting creature but leaves the chosen place and
        // its label in place.
        _animObjectScript = nullptr;
    }
}

// Starts from the selected place, or from the hero when none is selected, and takes the lowest
// score among places ahead. `direction` must have length 1, since both parts of the score are
// projections on it.
void MapMovingPointsPanel::StepSelection(qm::Vec2 direction) {
    if (_walk) return;
    const NodesV2& nodes = _game->storage.Nodes;
    Vec3 from3 = _selectedPathNum > 0 ? MarkerOf(_selectedPathNum, _route._isGate) : Vec3{HeroPosition().x, HeroPosition().y, 0};
    qm::Vec2 from{from3.x, from3.y};
    float bestScore = std::numeric_limits<float>::max();
    int best = 0;
    bool bestGate = false;
    auto consider = [&](int num, bool gate, Vec3 at) {
        if (num == _selectedPathNum && gate == _route._isGate && _selectedPathNum > 0) return;
        qm::Vec2 d{at.x - from.x, at.y - from.y};
        float along = d.x * direction.x + d.y * direction.y;
        if (along <= 1e-4f) return;
        float across = std::fabs(d.x * direction.y - d.y * direction.x);
        if (across > along * 2) return;  // within about 63 degrees of the push
        // Sideways distance counts double. For a push to the right, a place 4 straight ahead
        // scores 4 and beats one 3 ahead and 1 aside, which scores 3 + 2 = 5, although that one is
        // nearer. On a tie the first considered wins, so points come before gates.
        float score = along + across * 2;
        if (score < bestScore) bestScore = score, best = num, bestGate = gate;
    };
    const bool heroAtGate = _route._oldGatePathNum > 0;
    // The same exclusions as in SetPointNamePanel: a place it would refuse must not be picked
    // here, or the push would clear the selection instead of moving it.
    for (const MapPoint& p : _map->Points)
        if (p.IsShown() && PointOnCurrentMap(p.Num) && (heroAtGate || p.Num != nodes.LastPath)) consider(p.Num, false, p.Position);
    for (const MapGate& g : _map->Gates)
        if (GateUsable(g) && !(heroAtGate && g.Num == _route._oldGatePathNum)) consider(g.Num, true, g.Position);
    if (best == 0) return;
    Select(best, bestGate);
    // A place the keys chose may lie outside the view.
    const Vec3 at = MarkerOf(best, bestGate);
    if (CameraControl) CameraControl->KeepInView({at.x, at.y});
}

void MapMovingPointsPanel::Select(int num, bool gate) {
    if (_walk) return;
    _animObjectScript = nullptr;
    _route._isGate = gate;
    _newPath = num;
    SetPointNamePanel(num);
    _keyboardSelection = true;
    // HoverStep compares the mouse with this position. Without it, a pointer resting elsewhere
    // would undo the keyboard's choice at the next fixed step.
    if (GameCanvas* canvas = Canvas()) _pointAtKeyboardSelection = canvas->GetNewInput().Point.ReadVector2();
}

void MapMovingPointsPanel::Update() {
    // While the administrator's buttons have the focus, the same keys move among them, so the map
    // must not react too.
    if (!Idle() || !InTopPanel(*_game, &node()) || AdminFocused()) return;
    GameCanvas* canvas = Canvas();
    if (!canvas || canvas->IsGamepadInterface) return;
    auto& in = canvas->GetNewInput();
    // Keys: a push steps the selection; Enter or Space goes to it, or enters where the hero stands.
    if (in.Navigate.triggered() && !_game->gm.MenuMoving) {
        qm::Vec2 v = in.Navigate.ReadVector2();
        // Compared with the squared length: 0.25 means the push must exceed half of full length.
        // Smaller ones are ignored, which also keeps the division below away from zero.
        if (v.SqrMagnitude() > 0.25f) {
            _game->gm.MenuMoving = true;
            float len = std::sqrt(v.SqrMagnitude());
            StepSelection({v.x / len, v.y / len});
        }
    }
    if (in.Submit.triggered()) {
        // A selected destination comes before the enter button, so Enter walks first and enters
        // only when no destination is named. The -1 stands for the present selection.
        if (Shown(PointNamePanel) && _selectedPathNum > 0)
            PointButton(-1);
        else if (Shown(CurrentPointPanel))
            ApplyButton();
    }
}

// [SECTION] Choosing and walking

void MapMovingPointsPanel::MapClick() {
    // A click can come between two fixed steps, before the hover step saw the pointer arrive:
    // what is under the pointer now is what the click chooses.
    if (_game->gm.GameState == States::Map) HoverStep();
    GoToPathButton();
}

void MapMovingPointsPanel::GoToPathButton() {
    if (!Shown(SelectedPointPanel)) return;
    // The release of a drag that moved the map is no choice.
    if (CameraControl && CameraControl->ClickWasDrag()) return;
    if (GameCanvas* canvas = Canvas()) canvas->PlaySound(GameManager::SOUND_CLICK, GameManager::SOUND_CLICK_VOLUME);
    if (Shown(PointNamePanel) && _newPath > 0) PointButton(_newPath);
}

// Takes a place number, or -1 for `_selectedPathNum`. The kind comes from `_route._isGate`, so the
// caller must have made the choice through the hover or Select first.
void MapMovingPointsPanel::PointButton(int num) {
    NodesV2& nodes = _game->storage.Nodes;
    if (!Shown(PointNamePanel) && !_animObjectScript) return;
    // A waiting creature takes the press even if a place is named, and no walk starts.
    if (_animObjectScript) {
        _animObjectScript->ClickObject();
        return;
    }
    Show(SelectedPointPanel, false);
    if (num == -1) num = _selectedPathNum;
    Show(GamepadCursor, false);
    if (_walk || num <= 0) return;
    const bool gate = _route._isGate;
    const bool heroAtGate = _route._oldGatePathNum > 0;
    // The hero's own place is no destination. LastPath says where the hero is only when it is not
    // at a gate, hence the two separate tests.
    if (!gate && !heroAtGate && num == nodes.LastPath) return;
    if (gate && heroAtGate && num == _route._oldGatePathNum) return;
    RemoveAllOutlines();
    Show(CurrentPointPanel, false);
    Show(PointNamePanel, false);
    // Must be stored before LastPath takes the destination below, or the place the hero sets out
    // from would be lost.
    _route._oldPath = nodes.LastPath;
    _currentPathNum = num;
    if (gate) {
        _isGateSelected = true;
        _route._gatePathNum = num;
        _currentIsGate = true;
        SetCurrentName("GATE_" + std::to_string(num), true);
    } else {
        _isGateSelected = false;
        // Changes at the choice, not on arrival, so during the walk LastPath already names the
        // destination. For a gate it keeps the last point.
        nodes.LastPath = num;
        _route._gatePathNum = 0;
        _currentIsGate = false;
        SetCurrentName("PATH_" + std::to_string(num), false);
    }
    // Drawn before the walk starts, because HeroMove only checks whether an event is waiting and
    // never draws one.
    DrawRoadEvent();
    if (CameraControl && !CameraControl->AtHero(HeroPosition())) CameraControl->StartCamReturn();
    _heroMove = StartRoutine(HeroMove(false));
}

void MapMovingPointsPanel::DrawRoadEvent() {
    auto& gm = _game->gm;
    const NodesV2& nodes = _game->storage.Nodes;
    // One event at a time: nothing is drawn while one is waiting to interrupt a walk or its type
    // is still set.
    if (!nodes.RoadEventsActive || _roadRandomEvent || gm.RandomEventsType != 0) return;
    const int* type = nodes.MapRandomEventTypeNum.find(nodes.CurrentMapNum);
    if (!type) return;
    const float r = _game->random.Value();
    // The chance is a percentage. With a chance of 25, a draw of 0.20 gives 20 and goes on to an
    // event; 0.30 gives 30 and does not.
    if (r * 100 > gm.RoadRandomEventChance) return;
    bool unfinished = false;
    // A hit still gives no event once all events of this map's type are finished, so a walk is not
    // stopped for nothing.
    for (const auto& [num, event] : gm.GameEventsText)
        if (event.EventType == *type && !Has(nodes.FinishedRandomEvents, num)) {
            unfinished = true;
            break;
        }
    if (!unfinished) return;
    // The flag is for OnEnable, which resumes the walk by it; the type and count are what HeroMove
    // tests to stop. They are set together so that a stopped walk can also go on.
    _roadRandomEvent = true;
    gm.RandomEventsType = *type;
    gm.RandomEventsCount = 1;
}

Routine MapMovingPointsPanel::HeroMove(bool continueMoving) {
    auto& gm = _game->gm;
    NodesV2& nodes = _game->storage.Nodes;
    _walk = true;
    if (HeroAnimator) HeroAnimator->SetTrigger("Walk" + std::to_string(nodes.HeroMapFigure));
    if (!continueMoving) {
        // With no road to the destination the hero stays (the search has logged which places).
        _route.StartSearch(*_map, nodes, _game->log);
        _routeLength = _route.Route() ? static_cast<int>(_route.Route()->size()) : 0;
    }
    std::vector<Vec2>* route = _route.Route();
    const int n = route ? static_cast<int>(route->size()) : 0;
    // Waypoints left when an event stops the walk, rounded up: of 5, the hero walks 2 and stops
    // with 3 left. A walk of 1 has none left after its only waypoint, so it cannot stop. A resumed
    // walk counts from what remained.
    const int half = (n + 1) / 2;
    const float speed = _map->Maps[static_cast<std::size_t>(nodes.CurrentMapNum)].MapHeroSpeed;
    float walked = 0;
    while (route && !route->empty()) {
        const qm::Vec2 w = ToScene(route->front());
        const qm::Vec2 start = HeroPosition();
        // Time for this leg at constant speed: a distance of 3 at speed 2 takes 1.5. A waypoint
        // where the hero already stands gives 0, which the next step treats as arrived instead of
        // dividing by it.
        const float duration = std::sqrt((w - start).SqrMagnitude()) / speed;
        float t = 0;
        while (true) {
            t += static_cast<float>(Clock::FixedDeltaTime);
            const float k = duration > 0 ? Clamp01(t / duration) : 1.f;
            PlaceHero({start.x + (w.x - start.x) * k, start.y + (w.y - start.y) * k, 0});
            Step(walked + std::sqrt((w - start).SqrMagnitude()) * k);
            // While the glide back to the hero runs, the camera is left to it; following starts
            // when it ends.
            if (CameraControl && !CameraControl->CamReturnRunning()) CameraControl->CenterOnHero(HeroPosition());
            co_await FixedStep{};
            // Tested after the move, so each leg takes at least one fixed step and its last one
            // has k = 1, which puts the hero exactly on the waypoint.
            if (!(t < duration)) break;
        }
        walked += std::sqrt((w - start).SqrMagnitude());
        // The route holds only what is still ahead. A resumed walk depends on this, as it starts
        // again from the front.
        route->erase(route->begin());
        const int* type = nodes.MapRandomEventTypeNum.find(nodes.CurrentMapNum);
        if (nodes.RoadEventsActive && type && gm.RandomEventsType == *type && gm.RandomEventsCount > 0 &&
            static_cast<int>(route->size()) == half) {
            // The hero keeps its place and stays walking until the map shows again.
            if (GameCanvas* canvas = Canvas()) canvas->DarknessRandomRoadEvent();
            // Leaves with `_walk` still true, so no choice is taken and ArrivalWait keeps waiting.
            co_return;
        }
    }
    if (HeroAnimator) HeroAnimator->SetTrigger("Idle" + std::to_string(nodes.HeroMapFigure));
    // Sets the figure back on the ground, as the last leg may end in mid-stride.
    Step(0);
    _walk = false;
    GameCanvas* canvas = Canvas();
    Show(GamepadCursor, canvas && canvas->IsGamepadInterface);
}

void MapMovingPointsPanel::Step(float walked) {
    // The figure bobs a little with each stride, so a walk reads as walking, not sliding.
    if (!HeroImage) return;
    constexpr float kStride = 0.45f;  // world units a stride
    constexpr float kLift = 0.06f;    // world units at the top of a stride
    // The absolute sine gives one hump per stride: 0 at the start, 0.06 after 0.225 units, and 0
    // again at 0.45.
    HeroImage->node().localPosition.y = kLift * std::fabs(std::sin(walked / kStride * 3.14159265f));
}

// [SECTION] The hero's contacts

void MapMovingPointsPanel::HeroContactEnter(ContactArea& other) {
    NodesV2& nodes = _game->storage.Nodes;
    if (int road = RoadNodeOf(&other.node()); road >= 0) {
        const int figure = _map->Nodes[static_cast<std::size_t>(road)].NewFigureNum;
        if (figure <= 0) return;
        // Figure numbers on nodes start at 1, stored ones at 0. From figure 0, a node with 3
        // stores old 0 and figure 2; the next node with 3 matches 2 + 1 and brings back figure 0.
        // A pair of such nodes thus marks a stretch walked in another figure.
        if (figure == nodes.HeroMapFigure + 1) {
            nodes.HeroMapFigure = nodes.HeroMapFigureOld;
            nodes.HeroMapFigureOld = 0;
        } else {
            nodes.HeroMapFigureOld = nodes.HeroMapFigure;
            nodes.HeroMapFigure = figure - 1;
        }
        SetHeroFigure();
        return;
    }
    const MapPoint* p = PointOfNode(&other.node());
    // Anything that is not a point, such as a gate, is passed on as 0.
    ApllyButtonActive(true, p ? p->Num : 0);
}

void MapMovingPointsPanel::HeroContactExit(ContactArea& other) {
    if (RoadNodeOf(&other.node()) >= 0) return;
    ApllyButtonActive(false, 0);
}

void MapMovingPointsPanel::SetHeroFigure() {
    const NodesV2& nodes = _game->storage.Nodes;
    const int figure = nodes.HeroMapFigure;
    GameCanvas* canvas = Canvas();
    // A figure without an image keeps the previous sprite; the animator is still told the new
    // number.
    if (HeroImage && canvas && figure >= 0 && figure < static_cast<int>(_map->HeroImages.size()))
        HeroImage->sprite = canvas->GetSprite(_map->HeroImages[static_cast<std::size_t>(figure)]);
    if (HeroAnimator) HeroAnimator->SetTrigger((_walk ? "Walk" : "Idle") + std::to_string(figure));
}

void MapMovingPointsPanel::ApllyButtonActive(bool active, int path) {
    if (!active) {
        Show(CurrentPointPanel, false);
        return;
    }
    if (path > 0) {
        // On the way to a gate, points the hero touches must not become the current place. On the
        // way to a point they do, and the destination's own contact then replaces them.
        if (_route._isGate) return;
        _game->storage.Nodes.LastPath = path;
        _currentPathNum = path;
        _currentIsGate = false;
        SetCurrentName("PATH_" + std::to_string(path), false);
        StartRoutine(ArrivalWait());
    } else if (_route._isGate) {
        StartRoutine(ArrivalWait());
    }
}

Routine MapMovingPointsPanel::ArrivalWait() {
    while (_walk) co_await FixedStep{};
    Show(CurrentPointPanel, true);
    Show(SelectedPointPanel, false);
}

// [SECTION] Entering

void MapMovingPointsPanel::ApplyButton() {
    if (!Shown(CurrentPointPanel) || _walk) return;
    auto& gm = _game->gm;
    NodesV2& nodes = _game->storage.Nodes;
    GameCanvas* canvas = Canvas();
    if (canvas) canvas->PlaySound(GameManager::SOUND_CLICK, GameManager::SOUND_CLICK_VOLUME);
    gm.IsCheckpoint = false;
    if (_route._oldGatePathNum > 0) {
        const MapGate* gate = _map->FindGate(_route._oldGatePathNum);
        const MapGate* far = gate ? _map->FindPartnerGate(*gate) : nullptr;
        // Covers both an unknown gate and one without a partner. It returns before the map number
        // or the gate changes, so the hero stays where it is.
        if (!far) {
            _game->log.Error(
                fmt::format("gate {} leads nowhere: no other gate has GateNum {}", _route._oldGatePathNum, gate ? gate->GateNum : 0));
            return;
        }
        // Tells the next OnEnable to place the hero at `_oldGatePathNum`, which from here on names
        // the far gate, instead of at LastPath.
        _enterNewMap = true;
        _route._oldGatePathNum = far->Num;
        // Back to counting from 0: a far gate with MapNum 3 makes CurrentMapNum 2.
        nodes.CurrentMapNum = far->MapNum - 1;
        if (canvas) canvas->DarknessNewMap();
        return;
    }
    _enterNewMap = false;
    _game->flow.EnterMapPoint();
}

}  // namespace qm::maps
