#include "game/maps/TravelMapCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "game/shell/GameCanvas.h"

namespace qm::maps {

namespace {
// The screen shape map ranges are authored for.
constexpr float kReferenceAspect = 16.f / 9.f;

bool IsZero(qm::Vec2 v) { return v.x == 0 && v.y == 0; }
}  // namespace

TravelMapCamera::TravelMapCamera(Game& game) : _game(&game) {}

// [SECTION] Set-up
void TravelMapCamera::Awake() {
    // The map draws through the scene's main camera; a scene without one gets it here.
    if (!camera && !scene().mainCamera) camera = node().AddComponent<Camera>();
}

Node& TravelMapCamera::CreateGamepadCursor(Node& mapRoot, SpritePtr picture, float size) {
    Node& cursor = *mapRoot.AddChild("GamepadCursor");
    cursor.sizeDelta = {size, size};
    cursor.pivot = {0.5f, 0.5f};
    auto* image = cursor.AddComponent<Image>();
    image->sprite = std::move(picture);
    image->preserveAspect = true;
    // The cursor stands in for the pointer; it never takes the pointer itself.
    image->raycastTarget = false;
    cursor.SetActive(false);
    GamepadCursor = &cursor;
    return cursor;
}

const TravelMapRegion* TravelMapCamera::CurrentRegion() const {
    if (fixedRegion) return fixedRegion;
    if (!travelMap) return nullptr;
    const int num = _game->storage.Nodes.CurrentMapNum;
    if (num < 0 || num >= travelMap->GetMapsCount()) return nullptr;
    return &travelMap->Maps[static_cast<std::size_t>(num)];
}

Camera* TravelMapCamera::Cam() const { return camera ? camera : const_cast<TravelMapCamera*>(this)->scene().mainCamera; }

QuillmarkInputSystem* TravelMapCamera::Controls() const {
    GameCanvas* canvas = CanvasOf(*_game);
    return canvas && canvas->controls ? canvas->controls.get() : nullptr;
}

bool TravelMapCamera::GamepadMode() const {
    GameCanvas* canvas = CanvasOf(*_game);
    return canvas && canvas->IsGamepadInterface;
}

float TravelMapCamera::ViewSize() const {
    Camera* cam = Cam();
    return cam ? cam->orthographicSize : BASE_ORTHOGRAPHIC_SIZE;
}

qm::Vec2 TravelMapCamera::CameraPosition() const {
    Camera* cam = Cam();
    return cam ? cam->position : qm::Vec2{};
}

void TravelMapCamera::SetViewSize(float size) {
    if (Camera* cam = Cam()) cam->orthographicSize = size;
}

// [SECTION] Opening and bounds
qm::Vec2 TravelMapCamera::MeasureHalfView() const {
    Camera* cam = Cam();
    if (!cam) return {};
    // From the view's centre to its corner, through the projection, with whole-pixel halves of the
    // screen: the same measurement at every zoom, so the bounds widen exactly as the view shrinks.
    const qm::Vec2 canvas = const_cast<TravelMapCamera*>(this)->scene().canvasSize();
    const qm::Vec2 centre = cam->WorldToScreenPoint(cam->position);
    const qm::Vec2 corner = cam->ScreenToWorldPoint(centre + qm::Vec2{std::floor(canvas.x / 2), std::floor(canvas.y / 2)});
    return {std::fabs(corner.x - cam->position.x), std::fabs(corner.y - cam->position.y)};
}

void TravelMapCamera::OpenView() {
    if (_camReturnRoutine) StopRoutine(_camReturnRoutine);
    _camReturnRoutine = {};
    _camReturn = false;
    _dragging = false;
    _leftDown = _rightDown = _clickWasDrag = false;
    _zoomValue = 0.01f;
    _lastTouches.clear();
    const TravelMapRegion* region = CurrentRegion();
    if (!region || !Cam()) return;
    SetViewSize(region->MapZoom.y);
    const qm::Vec2 half = MeasureHalfView();
    _cameraDistanceDefaultX = half.x;
    _cameraDistanceDefaultY = half.y;
    SetMapMinMaxPos();
}

void TravelMapCamera::SetMapMinMaxPos() {
    const TravelMapRegion* region = CurrentRegion();
    if (!region) return;
    const qm::Vec2 half = MeasureHalfView();
    const MapRect& r = region->MapRange;
    const qm::Vec2 m{region->Position.x, region->Position.y};
    // A map's range is authored for a 16:9 screen at the opening zoom: it stops that view at the
    // map's edge. Whatever the screen's shape and zoom, each side moves by what this view gains or
    // loses against that one, so the view stops at the same edge. (Scaling the 16:9 range by the
    // screen's shape instead would let a 21:9 view pass the edges by a sixth of its width.)
    const float referenceHalfWidth = _cameraDistanceDefaultY * kReferenceAspect;
    // The limits hold around the map's own position, so a map placed away from the world's
    // origin (the second map of a pack, side by side with the first) keeps its whole range.
    _mapMinPosX = m.x + Clamp(half.x - referenceHalfWidth + r.x, -MAP_BOUND_LIMIT, 0);
    _mapMaxPosX = m.x + Clamp(referenceHalfWidth - half.x + r.width, 0, MAP_BOUND_LIMIT);
    _mapMinPosY = m.y + Clamp(half.y - _cameraDistanceDefaultY + r.y, -MAP_BOUND_LIMIT, 0);
    _mapMaxPosY = m.y + Clamp(_cameraDistanceDefaultY - half.y + r.height, 0, MAP_BOUND_LIMIT);
}

float TravelMapCamera::NewCamPosX(float posX) const { return Clamp(posX, MapMinPosX(), MapMaxPosX()); }

float TravelMapCamera::NewCamPosY(float posY) const { return Clamp(posY, _mapMinPosY, _mapMaxPosY); }

qm::Vec2 TravelMapCamera::HeroCameraPosition(qm::Vec2 hero) const { return {NewCamPosX(hero.x), NewCamPosY(hero.y)}; }

bool TravelMapCamera::AtHero(qm::Vec2 hero) const { return (CameraPosition() - HeroCameraPosition(hero)).SqrMagnitude() < 1e-10f; }

void TravelMapCamera::CenterOnHero(qm::Vec2 hero) {
    if (Camera* cam = Cam()) cam->position = HeroCameraPosition(hero);
}

void TravelMapCamera::KeepInView(qm::Vec2 world, float margin) {
    Camera* cam = Cam();
    if (!cam) return;
    const qm::Vec2 half = MeasureHalfView();
    const qm::Vec2 reach{half.x * std::max(0.f, 1 - 2 * margin), half.y * std::max(0.f, 1 - 2 * margin)};
    const qm::Vec2 d = world - cam->position;
    const qm::Vec2 kept{Clamp(d.x, -reach.x, reach.x), Clamp(d.y, -reach.y, reach.y)};
    const qm::Vec2 next = world - kept;
    cam->position = {NewCamPosX(next.x), NewCamPosY(next.y)};
}

void TravelMapCamera::ClampCamera() {
    if (Camera* cam = Cam()) cam->position = {NewCamPosX(cam->position.x), NewCamPosY(cam->position.y)};
}

// [SECTION] Glide
void TravelMapCamera::StartCamReturn() {
    if (_camReturn || !node().activeInHierarchy()) return;
    _camReturnRoutine = StartRoutine(CamReturn());
}

Routine TravelMapCamera::CamReturn() {
    Camera* cam = Cam();
    const TravelMapRegion* region = CurrentRegion();
    if (!cam || !region) co_return;
    _camReturn = true;
    auto hero = [this, cam] { return HeroPosition ? HeroPosition() : cam->position; };
    const qm::Vec2 start = cam->position;
    const qm::Vec2 target = HeroCameraPosition(hero());
    const float speed = region->MapHeroSpeed > 0 ? region->MapHeroSpeed : 1.f;
    const float duration = (target - start).Length() / speed * CAM_RETURN_TIME;
    float t = 0;
    while (t < duration) {
        t += co_await FixedStep{};
        // The hero walks on meanwhile: aim at where it is now, not where it was.
        cam->position = start + (HeroCameraPosition(hero()) - start) * Clamp01(t / duration);
    }
    // Exactly on the hero: the last lerp can miss its end in the last bit.
    cam->position = HeroCameraPosition(hero());
    _camReturn = false;
    _camReturnRoutine = {};
}

void TravelMapCamera::OnDisable() {
    // Hiding the screen ends its routines, the glide among them.
    _camReturn = false;
    _camReturnRoutine = {};
    _dragging = false;
    _leftDown = _rightDown = false;
    _lastTouches.clear();
}

// [SECTION] Pointer and cursor
void TravelMapCamera::RefreshMousePos() {
    if (QuillmarkInputSystem* controls = Controls()) _mousePos = controls->Point.ReadVector2();
}

bool TravelMapCamera::GamepadCursorShown() const { return GamepadMode() && !Walking(); }

qm::Vec2 TravelMapCamera::GamepadCursorScreenPoint() const {
    Camera* cam = Cam();
    return cam ? cam->WorldToScreenPoint(cam->position + _cursorOffset) : qm::Vec2{};
}

void TravelMapCamera::ResetGamepadCursor() {
    _cursorOffset = {};
    PlaceCursor();
}

qm::Vec2 TravelMapCamera::CursorReach() const {
    Camera* cam = Cam();
    const qm::Vec2 half = MeasureHalfView();
    const float margin = cam ? CURSOR_EDGE_MARGIN / cam->PixelsPerUnit() : 0.f;
    return {std::max(0.f, half.x - margin), std::max(0.f, half.y - margin)};
}

void TravelMapCamera::PlaceCursor() {
    Camera* cam = Cam();
    if (GamepadCursor && cam) GamepadCursor->SetWorldPosition(cam->position + _cursorOffset);
}

// [SECTION] Per-frame input
void TravelMapCamera::Update() {
    if (_game->gm.GameState != States::Map) return;
    QuillmarkInputSystem* controls = Controls();
    if (!controls || !Cam() || !CurrentRegion()) return;
    const bool gamepad = GamepadMode();
    const bool walking = Walking();

    if (!gamepad && !walking) PinchZoom();
    _lastTouches.clear();
    for (const Touch& touch : scene().input().devices.touchscreen.touches) _lastTouches[touch.id] = touch.position;

    const bool shown = GamepadCursorShown();
    if (GamepadCursor && GamepadCursor->activeSelf() != shown) GamepadCursor->SetActive(shown);

    if (!walking) Zoom();

    if (TouchOrPenDrag() || MouseDrag() || GamepadMove()) return;
    _dragging = false;
}

void TravelMapCamera::LateUpdate() { PlaceCursor(); }

void TravelMapCamera::PinchZoom() {
    const Touchscreen& screen = scene().input().devices.touchscreen;
    if (!screen.present || screen.touches.size() != 2) return;
    _zoomValue = 0.01f;
    auto previous = [this](const Touch& touch) {
        auto it = _lastTouches.find(touch.id);
        return it == _lastTouches.end() ? touch.position : it->second;
    };
    const Touch& a = screen.touches[0];
    const Touch& b = screen.touches[1];
    const float before = (previous(a) - previous(b)).Length();
    const float now = (a.position - b.position).Length();
    const TravelMapRegion& region = *CurrentRegion();
    const float size = ViewSize();
    const float next = Clamp(size + (before - now) * 0.01f, region.MapZoom.x, region.MapZoom.z);
    if (next != size) {
        SetViewSize(next);
        SetMapMinMaxPos();
    }
    ClampCamera();
}

bool TravelMapCamera::Zoom() {
    QuillmarkInputSystem& controls = *Controls();
    const bool gamepad = GamepadMode();
    // The wheel zooms in both modes (a desktop player expects it); the triggers only in gamepad
    // mode, and only when the wheel is still. Both triggers held zoom out: the left one is first.
    float z = controls.ScrollWheel.ReadVector2().y * WHEEL_ZOOM;
    if (z == 0 && gamepad) {
        if (controls.GamepadLT.ReadFloat() > 0)
            z = -ZOOM_SPEED_GAMEPAD;
        else if (controls.GamepadRT.ReadFloat() > 0)
            z = ZOOM_SPEED_GAMEPAD;
    }
    if (z == 0) return false;
    _zoomValue = z;
    Camera& cam = *Cam();
    const TravelMapRegion& region = *CurrentRegion();
    // With the mouse, the map point under the pointer stays under it, as in any map viewer.
    const bool aroundPointer = !gamepad && controls.ScrollWheel.activeDevice() == DeviceKind::Mouse;
    const qm::Vec2 pointer = controls.Point.ReadVector2();
    const qm::Vec2 before = cam.ScreenToWorldPoint(pointer);
    SetViewSize(Clamp(ViewSize() - z, region.MapZoom.x, region.MapZoom.z));
    SetMapMinMaxPos();
    if (aroundPointer) cam.position += before - cam.ScreenToWorldPoint(pointer);
    ClampCamera();
    // A cursor left outside a view that shrank could never come back in: keep it inside.
    const qm::Vec2 reach = CursorReach();
    _cursorOffset = {Clamp(_cursorOffset.x, -reach.x, reach.x), Clamp(_cursorOffset.y, -reach.y, reach.y)};
    return true;
}

void TravelMapCamera::DragTo(qm::Vec2 position) {
    Camera& cam = *Cam();
    _mousePos = position;
    // The map follows the finger: the camera moves against the pointer.
    const float scale = CAMERA_DRAG * ViewSize() / BASE_ORTHOGRAPHIC_SIZE;
    cam.position.x = NewCamPosX(cam.position.x + (_oldMousePos.x - position.x) * scale);
    // Canvas y grows downwards and world y upwards.
    cam.position.y = NewCamPosY(cam.position.y - (_oldMousePos.y - position.y) * scale);
    _oldMousePos = position;
}

bool TravelMapCamera::TouchOrPenDrag() {
    const InputDevices& devices = scene().input().devices;
    const auto& touches = devices.touchscreen.touches;
    const bool touch = devices.touchscreen.present && !touches.empty() && touches.size() < 2;
    const bool pen = devices.pen.present && devices.pen.tip;
    if ((!touch && !pen) || Walking()) return false;
    const qm::Vec2 position = touch ? touches[0].position : devices.pen.position;
    if (!_dragging) {
        _dragging = true;
        _oldMousePos = position;
    }
    DragTo(position);
    return true;
}

bool TravelMapCamera::MouseDrag() {
    QuillmarkInputSystem& controls = *Controls();
    const qm::Vec2 position = controls.Point.ReadVector2();
    const bool left = controls.Click.IsPressed() && controls.Click.activeDevice() == DeviceKind::Mouse;
    const bool right = controls.RightClick.IsPressed();
    // A press that lands on a panel belongs to the panel, not to the map. Which element is the
    // map's own click area only the screen knows; until it says, every press is on the map.
    Node* over = scene().events().hovered();
    const bool overPanel = MapClickArea && over && over != MapClickArea;
    if (left && !_leftDown) {
        _pressPos = position;
        _clickWasDrag = false;
        _leftOverPanel = overPanel;
    }
    if (right && !_rightDown) _rightOverPanel = overPanel;
    _leftDown = left;
    _rightDown = right;
    if (GamepadMode() || Walking()) return false;

    const bool rightDrag = right && !_rightOverPanel;
    const bool leftDrag =
        left && !_leftOverPanel && (_clickWasDrag || (position - _pressPos).SqrMagnitude() > MOUSE_DRAG_THRESHOLD * MOUSE_DRAG_THRESHOLD);
    if (!rightDrag && !leftDrag) return false;
    if (!_dragging) {
        _dragging = true;
        // A left drag that just passed the threshold moves the map by the whole way since the
        // press, so the spot that was grabbed stays under the pointer.
        _oldMousePos = leftDrag && !_clickWasDrag ? _pressPos : position;
    }
    if (leftDrag) _clickWasDrag = true;
    DragTo(position);
    return true;
}

bool TravelMapCamera::GamepadMove() {
    QuillmarkInputSystem& controls = *Controls();
    const qm::Vec2 stickLeft = controls.MapCursorNavigate.ReadVector2();
    const qm::Vec2 stickRight = controls.MapNavigate.ReadVector2();
    if (!GamepadMode() || Walking() || (IsZero(stickLeft) && IsZero(stickRight))) return false;
    Camera& cam = *Cam();
    const float scale = ViewSize() / BASE_ORTHOGRAPHIC_SIZE;

    // The cursor moves inside the view; pushed against an edge it stays and pushes the camera.
    int ex = 0, ey = 0;
    if (!IsZero(stickLeft)) {
        // Outside the view (less the margin) the cursor keeps its old place on that axis.
        const qm::Vec2 reach = CursorReach();
        const qm::Vec2 old = _cursorOffset;
        const qm::Vec2 next = old + stickLeft * (CURSOR_SPEED_GAMEPAD * scale);
        _cursorOffset = next;
        if (std::fabs(next.x) > reach.x) {
            ex = next.x < 0 ? -1 : 1;
            _cursorOffset.x = old.x;
        }
        if (std::fabs(next.y) > reach.y) {
            ey = next.y < 0 ? -1 : 1;
            _cursorOffset.y = old.y;
        }
    }

    const float step = CAMERA_DRAG_GAMEPAD * scale;
    float dy = 0;
    if (!IsZero(stickRight)) {
        cam.position.x = NewCamPosX(cam.position.x + stickRight.x * step);
        dy = stickRight.y * step;
    } else if (ex != 0 || ey != 0) {
        cam.position.x = NewCamPosX(cam.position.x + static_cast<float>(ex) * step);
        dy = static_cast<float>(ey) * step;
    } else {
        return true;
    }
    cam.position.y = NewCamPosY(cam.position.y + dy);
    return true;
}

}  // namespace qm::maps
