/*
 * Keeps one chosen chapter on the map and turns it into a story start. OnEnable works out which
 * entries are open and caches them in _contact; hovering, key steps and applying rely on that list
 * instead of asking storage again. Pointer and keyboard both end in PointButton, which moves
 * _newStartPath and repaints the points, and ApplyButton hands that number to the story flow.
 * _newPath is separate: it is the point under the cursor, or zero. OnEnable also saves the game
 * state it replaces, and ReturnButton puts it back.
 */
#include "game/maps/MapChaptersPanel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Scene.h"
#include "game/Game.h"
#include "game/content/Localize.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/Navigation.h"

namespace qm::maps {

namespace {

bool Has(const std::vector<int>& list, int x) { return std::find(list.begin(), list.end(), x) != list.end(); }
// Asks about the whole parent chain, while Show below compares only the node's own flag.
bool Shown(const Node* n) { return n && n->activeInHierarchy(); }
void Show(Node* n, bool shown) {
    if (n && n->activeSelf() != shown) n->SetActive(shown);
}

}  // namespace

MapChaptersPanel::MapChaptersPanel(Game& game, ChapterMap& map) : _game(&game), _map(&map) {}

GameCanvas* MapChaptersPanel::Canvas() const { return CanvasOf(*_game); }

void MapChaptersPanel::ClickSound() {
    if (GameCanvas* canvas = Canvas()) canvas->PlaySound(GameManager::SOUND_CLICK, GameManager::SOUND_CLICK_VOLUME);
}

// [SECTION] Points

int MapChaptersPanel::IndexOf(int num) const {
    for (std::size_t i = 0; i < _map->Paths.size(); ++i)
        if (_map->Paths[i].Num == num) return static_cast<int>(i);
    return -1;
}

// Zero means the node is no point. The shorter of the two lists bounds the search, so an entry
// without a node is never found.
int MapChaptersPanel::PathOfNode(const Node* n) const {
    for (std::size_t i = 0; i < PathNodes.size() && i < _map->Paths.size(); ++i)
        if (PathNodes[i] == n) return _map->Paths[i].Num;
    return 0;
}

// The caller keeps i inside Paths; only the first entry is answered without reading its number.
bool MapChaptersPanel::ReachedAt(std::size_t i) const {
    if (i == 0) return true;
    const NodesV2& nodes = _game->storage.Nodes;
    const int num = _map->Paths[i].Num;
    if (nodes.PathData.contains(num)) return true;
    // Without saves on the map no snapshot is ever kept: the story's own record of where it has
    // been is what opens a chapter there.
    return _game->gm.MapType == MapTypes::ChapterMap && (Has(nodes.OpenedPaths, num) || nodes.LastPath == num);
}

// Answers from the list cached by OnEnable: false for every number until the panel has first
// opened, and unchanged if the record gains a path while the map is up.
bool MapChaptersPanel::Reached(int num) const {
    const int i = IndexOf(num);
    return i >= 0 && static_cast<std::size_t>(i) < _contact.size() && _contact[static_cast<std::size_t>(i)];
}

std::vector<int> MapChaptersPanel::ReachedPaths() const {
    std::vector<int> out;
    for (std::size_t i = 0; i < _map->Paths.size() && i < _contact.size(); ++i)
        if (_contact[i]) out.push_back(_map->Paths[i].Num);
    return out;
}

int MapChaptersPanel::WhitePath() const { return Reached(_newStartPath) ? _newStartPath : 0; }

// An unknown number gives the zero point; without a camera the world coordinates are passed
// through unconverted.
qm::Vec2 MapChaptersPanel::ScreenPointOf(int num) const {
    const MapPoint* p = _map->FindPoint(num);
    if (!p) return {};
    return MapCamera ? MapCamera->WorldToScreenPoint({p->Position.x, p->Position.y}) : qm::Vec2{p->Position.x, p->Position.y};
}

// Reads the button's own flag, so the answer does not depend on whether its parents are shown.
bool MapChaptersPanel::ReturnBtnShown() const { return ReturnBtn && ReturnBtn->activeSelf(); }

// Without a canvas there is no panel stack to ask, so the on-top test is taken as passed.
bool MapChaptersPanel::Idle() const {
    const GameCanvas* canvas = CanvasOf(*_game);
    return node().activeInHierarchy() && !_game->gm.ControlBlocked && _game->gm.GameState == States::Map &&
           (!canvas || canvas->uiManager.top() == &node());
}

// A number that is unknown or not reached changes nothing, which lets callers pass one unchecked.
// Unreached points are not touched in the loop, as OnEnable has already hidden them. Past the
// guard IndexOf cannot return -1, so the name lookup is in range.
void MapChaptersPanel::PointButton(int num) {
    if (!Reached(num)) return;
    _newStartPath = num;
    for (std::size_t i = 0; i < _map->Paths.size() && i < _contact.size(); ++i) {
        MapPoint& p = _map->Paths[i];
        if (p.Num == num)
            p.SetPoint(true, true);
        else if (_contact[i])
            p.SetPoint(true, false);
    }
    if (PointNameText) PointNameText->SetLocalizationKey(_map->Paths[static_cast<std::size_t>(IndexOf(num))].NameKey());
    Show(PointNamePanel, true);
}

// Uses what the last HoverStep found; with nothing under the cursor the earlier choice stands.
void MapChaptersPanel::SetPoint() {
    if (_newPath > 0) PointButton(_newPath);
}

// [SECTION] Opening and closing

void MapChaptersPanel::OnEnable() {
    auto& gm = _game->gm;
    const NodesV2& nodes = _game->storage.Nodes;
    GameCanvas* canvas = Canvas();
    // 1.
    if (canvas && canvas->TopUIPanel) canvas->TopUIPanel->SetActive(true);
    SetButtonsEnabled(true);
    Show(Map, true);
    gm.OpenMap = false;
    _newStartPath = nodes.LastPath;
    _newPath = 0;
    _keyboardSelection = false;

    // 2. The reached points, and the current one among them.
    _contact.assign(_map->Paths.size(), false);
    // With LastPath at 0 the first entry becomes current. With LastPath at 7 it is the entry
    // numbered 7, provided it is reached; otherwise current stays -1 until the fallback below.
    int current = -1;
    for (std::size_t i = 0; i < _map->Paths.size(); ++i) {
        _contact[i] = ReachedAt(i);
        if (current < 0 && ((i == 0 && _newStartPath <= 0) || (_contact[i] && _map->Paths[i].Num == nodes.LastPath)))
            current = static_cast<int>(i);
    }
    // A record standing on a path the map does not show starts from the first chapter.
    if (current < 0 && !_map->Paths.empty()) current = 0;
    for (std::size_t i = 0; i < _map->Paths.size(); ++i) {
        if (i < PathNodes.size() && PathNodes[i])
            if (auto* area = PathNodes[i]->GetComponent<ContactArea>()) area->SetEnabled(_contact[i]);
        MapPoint& p = _map->Paths[i];
        // The map was hidden: a point shown again takes its name anew.
        if (_contact[i] && p.IsShown()) p.OnShown();
        p.SetPoint(_contact[i], static_cast<int>(i) == current);
    }
    // Goes through PointButton so that _newStartPath ends as a number really on the map, even
    // where LastPath was 0 or not among the entries. Only an empty map takes the other branch.
    if (current >= 0)
        PointButton(_map->Paths[static_cast<std::size_t>(current)].Num);
    else
        Show(PointNamePanel, false);

    // 3.
    _oldGameState = gm.GameState;
    // The old state has to be saved before this line, or ReturnButton would restore Map itself.
    gm.GameState = States::Map;

    // 4-5. The view, its bounds, and the camera on the current point.
    if (CameraControl) {
        CameraControl->OpenView();
        const Vec3 at = current >= 0 ? _map->Paths[static_cast<std::size_t>(current)].Position : Vec3{};
        if (MapCamera) MapCamera->position = {NewCamPosX(at.x), NewCamPosY(at.y)};
        CameraControl->ResetGamepadCursor();
    }
    Show(GamepadCursor, canvas && canvas->IsGamepadInterface);
}

// Leaves GameState alone: ReturnButton restores it after closing the panel.
void MapChaptersPanel::OnDisable() {
    if (MapCamera) MapCamera->position = {0, 0};
    SetButtonsEnabled(false);
    Show(Map, false);
    _game->gm.MenuClosing = true;
}

void MapChaptersPanel::SetButtonsEnabled(bool enabled) {
    GameCanvas* canvas = Canvas();
    if (!canvas || !canvas->controls) return;
    canvas->GetNewInput().SetMapActionsEnabled(enabled);
}

void MapChaptersPanel::SetReturnBtn(bool active) { Show(ReturnBtn, active); }

// [SECTION] Camera bounds

float MapChaptersPanel::MapMinPosX() const { return CameraControl ? CameraControl->MapMinPosX() : 0.f; }
float MapChaptersPanel::MapMaxPosX() const { return CameraControl ? CameraControl->MapMaxPosX() : 0.f; }
float MapChaptersPanel::MapMinPosY() const { return CameraControl ? CameraControl->MapMinPosY() : 0.f; }
float MapChaptersPanel::MapMaxPosY() const { return CameraControl ? CameraControl->MapMaxPosY() : 0.f; }
// Without the camera component the coordinate comes back unbounded.
float MapChaptersPanel::NewCamPosX(float x) const { return CameraControl ? CameraControl->NewCamPosX(x) : x; }
float MapChaptersPanel::NewCamPosY(float y) const { return CameraControl ? CameraControl->NewCamPosY(y) : y; }

// The axes are bounded separately, so a diagonal move that meets one edge still slides along it.
void MapChaptersPanel::SetCameraPos(float dx, float dy) {
    if (!MapCamera) return;
    MapCamera->position = {NewCamPosX(MapCamera->position.x + dx), NewCamPosY(MapCamera->position.y + dy)};
}

void MapChaptersPanel::SetMapMinMaxPos() {
    if (CameraControl) CameraControl->SetMapMinMaxPos();
}

// [SECTION] Hover and choice

void MapChaptersPanel::FixedUpdate() {
    if (_game->gm.GameState != States::Map || !Idle()) return;
    HoverStep();
}

// Finds the point under the pad's cursor or the mouse, records it in _newPath and chooses it if it
// is new. Moving off a point clears _newPath but keeps the choice, so the player can travel from a
// point to the apply button.
void MapChaptersPanel::HoverStep() {
    if (!CameraControl) return;
    CameraControl->RefreshMousePos();
    if (CameraControl->Dragging()) return;
    const qm::Vec2 mouse = CameraControl->MousePos();
    const bool cursor = Shown(GamepadCursor);
    if (_keyboardSelection) {
        // The comparison is exact: the smallest mouse movement, or a visible pad cursor, ends the
        // keyboard's hold.
        if (!cursor && mouse == _pointAtKeyboardSelection) return;
        _keyboardSelection = false;
    }
    const qm::Vec2 at = cursor ? CameraControl->GamepadCursorScreenPoint() : mouse;
    const Node* over = cursor ? nullptr : scene().events().hovered();
    // Another widget covers the map here, so points beneath it must not react. The pad's cursor
    // skips this test.
    if (over && over != ClickCatcher) {
        _newPath = 0;
        return;
    }
    int hit = 0;
    // Only the first area returned counts; if it belongs to no point, the hit is zero.
    for (ContactArea* a : scene().RaycastScreenPoint(at)) {
        hit = PathOfNode(&a->node());
        break;
    }
    _newPath = hit;
    // Hovering a point chooses it.
    if (hit > 0 && hit != _newStartPath) PointButton(hit);
}

// The release that ends a drag also arrives as a click, and must not choose the point it lands on.
void MapChaptersPanel::MapClick() {
    if (_game->gm.GameState != States::Map || (CameraControl && CameraControl->ClickWasDrag())) return;
    HoverStep();
}

// Expects a direction of length 1, so that along and across are real distances. Sideways distance
// costs double: pushing right, a point at (10, 2) scores 10 + 4 = 14 and beats a nearer one at (6,
// 5), which scores 6 + 10 = 16. On equal scores the earlier entry wins.
void MapChaptersPanel::StepSelection(qm::Vec2 direction) {
    const int from = IndexOf(_newStartPath);
    const Vec3 origin = from >= 0 ? _map->Paths[static_cast<std::size_t>(from)].Position : Vec3{};
    float bestScore = std::numeric_limits<float>::max();
    int best = 0;
    for (std::size_t i = 0; i < _map->Paths.size() && i < _contact.size(); ++i) {
        const MapPoint& p = _map->Paths[i];
        if (!_contact[i] || p.Num == _newStartPath) continue;
        const qm::Vec2 d{p.Position.x - origin.x, p.Position.y - origin.y};
        const float along = d.x * direction.x + d.y * direction.y;
        // Drops points behind, square to the push, or on the same spot as the origin.
        if (along <= 1e-4f) continue;
        const float across = std::fabs(d.x * direction.y - d.y * direction.x);
        if (across > along * 2) continue;  // within about 63 degrees of the push
        const float score = along + across * 2;
        if (score < bestScore) bestScore = score, best = p.Num;
    }
    if (best == 0) return;
    PointButton(best);
    _keyboardSelection = true;
    // Remembers where the mouse rests; otherwise the next HoverStep could hand the choice back to
    // a point lying under it.
    if (GameCanvas* canvas = Canvas()) _pointAtKeyboardSelection = canvas->GetNewInput().Point.ReadVector2();
    const MapPoint* p = _map->FindPoint(best);
    if (CameraControl && p) CameraControl->KeepInView({p->Position.x, p->Position.y});
}

void MapChaptersPanel::Update() {
    if (!Idle() || !InTopPanel(*_game, &node())) return;
    GameCanvas* canvas = Canvas();
    if (!canvas || canvas->IsGamepadInterface) return;
    auto& in = canvas->GetNewInput();
    // Keys: a push steps the choice; Enter or Space applies it.
    if (in.Navigate.triggered() && !_game->gm.MenuMoving) {
        const qm::Vec2 v = in.Navigate.ReadVector2();
        // The limit is on the squared length, so a push must exceed 0.5: 0.4 gives 0.16 and is
        // ignored, 0.6 gives 0.36 and steps. It also keeps the division below away from zero.
        if (v.SqrMagnitude() > 0.25f) {
            // Blocks further steps for as long as the flag stays set, so a held key does not race
            // across the map.
            _game->gm.MenuMoving = true;
            const float len = std::sqrt(v.SqrMagnitude());
            StepSelection({v.x / len, v.y / len});
        }
    }
    // With the pointer over ReturnBtn, Enter must not start a chapter from here.
    if (in.Submit.triggered() && scene().events().hovered() != ApplyBtn && scene().events().hovered() != ReturnBtn) ApplyButton();
}

// [SECTION] Leaving

void MapChaptersPanel::ApplyButton() {
    // _newStartPath may hold a number that was never reached, so it is checked again before the
    // flow gets it.
    if (!Idle() || !Reached(_newStartPath)) return;
    GameCanvas* canvas = Canvas();
    ClickSound();
    if (canvas && canvas->MainMenuPanel) canvas->uiManager.CloseInterface(canvas->MainMenuPanel);
    // The flow restores the path's snapshot, opens the game screen (closing this panel) and
    // starts the path, or shows its info text over it.
    _game->flow.ApplyChapterPoint(_newStartPath);
}

// Asks only that the panel is visible, not Idle, so leaving still works while control is blocked.
void MapChaptersPanel::ReturnButton() {
    if (!node().activeInHierarchy()) return;
    GameCanvas* canvas = Canvas();
    ClickSound();
    if (!canvas) return;
    // Read before the panel closes, so that closing cannot affect the answer.
    const bool returnShown = ReturnBtnShown();
    canvas->uiManager.CloseInterface(&node());
    _game->gm.GameState = _oldGameState;
    // Only the game screen it came from is a place to go back to; from anywhere else (the main
    // menu, a load, a chapter end that hid the button) the way out is the main menu.
    if (_oldGameState == States::Game && returnShown && canvas->UIPanel) {
        canvas->uiManager.OpenInterface(canvas->UIPanel);
        return;
    }
    // OnEnable switched this panel on; it is switched off only on the way to the main menu, not
    // when going back to the game screen.
    if (canvas->TopUIPanel) canvas->TopUIPanel->SetActive(false);
    if (canvas->MainMenuPanel) canvas->uiManager.OpenInterface(canvas->MainMenuPanel);
}

}  // namespace qm::maps
