// TravelMapCamera: the travel map screen's orthographic world camera: how far it may move on each
// map and at each zoom, how it follows or glides to the hero, and how touch, pen, mouse and
// gamepad move and zoom it, with the gamepad cursor that stands in for the pointer in gamepad mode.
//
// What it does: the view measurement when the screen opens (the opening zoom, the half view width
// and height at that zoom, the bounds), the bounds at every later zoom, clamping a camera position
// into them, the glide to the hero when a walk starts, and the per-frame map input while the game
// state is States::Map: pinch zoom; wheel, trigger and (desktop) wheel zoom; touch, pen and mouse
// drag; the gamepad cursor with its edge push; right-stick panning. Every movement speed is scaled
// by view size / BASE_ORTHOGRAPHIC_SIZE, so the map moves the same on screen at every zoom.
//
// The mouse works as a desktop player expects: the wheel zooms outside gamepad mode too, the right
// button drags the map at once, and the left button drags it once the pointer has moved more than
// MOUSE_DRAG_THRESHOLD pixels from the press; a shorter press stays a click (ClickWasDrag tells
// the screen which one it was).
//
// What it does not: choosing destinations, the hover test and the hero's walk; those belong to the
// screen, which asks this component for the cursor's screen point and the dragging state, tells it
// whether the hero walks (IsWalking) and where the hero is (HeroPosition), and calls the follow and
// glide operations from its walk.
//
// Lifetime: a component on the travel map screen's node, so it runs only while the screen is
// shown and its glide dies when the screen is hidden. The camera, the map data and the cursor node
// are borrowed; the map data must outlive the component's use of it.
#pragma once

#include <functional>
#include <unordered_map>

#include "engine/Node.h"
#include "engine/Render.h"
#include "engine/Routine.h"
#include "engine/World.h"
#include "game/Game.h"
#include "game/maps/TravelMap.h"

namespace qm {
class InputAction;
class QuillmarkInputSystem;
}  // namespace qm

namespace qm::maps {

class TravelMapCamera : public Component {
public:
    // Reference view size: every movement speed below is multiplied by view size / 4.5.
    static constexpr float BASE_ORTHOGRAPHIC_SIZE = 4.5f;
    // World units per pixel of touch, pen or mouse drag.
    static constexpr float CAMERA_DRAG = 0.007f;
    // World units per frame at full right-stick deflection or during a cursor edge push.
    static constexpr float CAMERA_DRAG_GAMEPAD = 0.24f;
    // Cursor movement in world units per frame at full left-stick deflection.
    static constexpr float CURSOR_SPEED_GAMEPAD = 0.25f;
    // View-size change per frame while a trigger is held (not scaled by the view size).
    static constexpr float ZOOM_SPEED_GAMEPAD = 0.15f;
    // View-size change per unit of the "ScrollWheel" action's y (one wheel notch).
    static constexpr float WHEEL_ZOOM = 0.5f;
    // A left-button press becomes a drag once the pointer is this many canvas pixels away from
    // where it went down; until then it is a click, so choosing a point still works with a hand
    // that shakes a little.
    static constexpr float MOUSE_DRAG_THRESHOLD = 8.f;
    // The gamepad cursor stops this many canvas pixels inside the view's edges, so that its
    // picture stays in sight while it pushes the map along.
    static constexpr float CURSOR_EDGE_MARGIN = 40.f;
    // The glide to the hero takes this share of the time the hero needs for the same distance.
    static constexpr float CAM_RETURN_TIME = 0.3f;
    // The bounds never leave [-50, 0] for the minimum and [0, 50] for the maximum.
    static constexpr float MAP_BOUND_LIMIT = 50.f;

    explicit TravelMapCamera(Game& game);

    // [SECTION] Set by the screen before it is first shown
    // The map data (per map Position, MapRange, MapZoom, MapHeroSpeed), indexed by
    // NodesV2::CurrentMapNum. Without it, or past its end, the camera does nothing.
    const TravelMap* travelMap = nullptr;
    // A screen with a single map of its own (the chapter map) gives it here instead; the camera
    // then reads neither travelMap nor CurrentMapNum.
    const TravelMapRegion* fixedRegion = nullptr;
    // The world camera. When left null, the scene's main camera, or one added to this node.
    Camera* camera = nullptr;
    // The hero is walking (the screen's _walk): dragging, zooming and the cursor wait meanwhile.
    std::function<bool()> IsWalking;
    // The hero's world position, read by the glide on every fixed step.
    std::function<qm::Vec2()> HeroPosition;
    // The cursor shown in gamepad mode; CreateGamepadCursor builds it. It sits at a fixed offset
    // from the camera (it moves with the view), so pushing it against an edge scrolls the map
    // under a cursor that stays put.
    Node* GamepadCursor = nullptr;
    // The screen's own click area over the whole map (it turns a click into a choice): a press on
    // it is a press on the map, and once it is set a press on any other interface element leaves
    // the map alone. Unset, every press may drag the map.
    Node* MapClickArea = nullptr;

    // Builds GamepadCursor under `mapRoot` (a world-root node) with `picture`, `size` world
    // units across, hidden until gamepad mode.
    Node& CreateGamepadCursor(Node& mapRoot, SpritePtr picture, float size = 0.5f);

    // [SECTION] Opening and bounds
    // The view measurement on opening: the view size becomes MapZoom.y of the current map, the
    // half view width and height at that size are measured, and the bounds are computed. Also
    // ends a glide and a drag.
    void OpenView();
    // Recomputes the stored bounds for the current map and view size.
    void SetMapMinMaxPos();
    // The stored bounds. The x bounds already follow the screen's shape: on a screen wider than
    // 16:9 they are narrower, on a narrower one wider.
    float MapMinPosX() const { return _mapMinPosX; }
    float MapMaxPosX() const { return _mapMaxPosX; }
    float MapMinPosY() const { return _mapMinPosY; }
    float MapMaxPosY() const { return _mapMaxPosY; }
    // A camera coordinate clamped into the bounds above.
    float NewCamPosX(float posX) const;
    float NewCamPosY(float posY) const;
    // The camera position that shows `hero`: the hero's position clamped into the bounds.
    qm::Vec2 HeroCameraPosition(qm::Vec2 hero) const;
    // Whether the camera already stands at HeroCameraPosition(hero).
    bool AtHero(qm::Vec2 hero) const;
    // Puts the camera at HeroCameraPosition(hero): on opening, and on every walking step while
    // no glide runs.
    void CenterOnHero(qm::Vec2 hero);
    // Moves the camera as little as it takes (within its bounds) to show `world` at least
    // `margin` of the view's width and height inside its edges; a point already that far inside
    // leaves it where it is. For a destination chosen without the pointer (keys, the pad's
    // shoulder), which may lie outside the view.
    void KeepInView(qm::Vec2 world, float margin = 0.15f);

    // [SECTION] Glide
    // Starts the glide to the hero (CamReturn) unless one runs; the screen calls it when a walk
    // starts with the camera away from the hero (!AtHero).
    void StartCamReturn();
    // The glide: lasts distance / MapHeroSpeed * CAM_RETURN_TIME, with its target recomputed from
    // HeroPosition every fixed step, so it catches up with a walking hero.
    Routine CamReturn();
    // The glide is running; while it does the walk leaves the camera alone.
    bool CamReturnRunning() const { return _camReturn; }

    // [SECTION] Pointer and cursor, for the screen's hover step
    // Stores the "Point" action's value in _mousePos; the hover step calls it every fixed step.
    void RefreshMousePos();
    qm::Vec2 MousePos() const { return _mousePos; }
    // A drag (touch, pen or mouse) is moving the map: the hover step waits.
    bool Dragging() const { return _dragging; }
    // The last left-button press moved the map: its release is no click on a point. True from the
    // moment the drag passed MOUSE_DRAG_THRESHOLD until the next press.
    bool ClickWasDrag() const { return _clickWasDrag; }
    // Shown exactly in gamepad mode while the hero is not walking (checked every frame).
    bool GamepadCursorShown() const;
    // The cursor's canvas point (what the hover step tests in gamepad mode).
    qm::Vec2 GamepadCursorScreenPoint() const;
    // Puts the cursor back at the view's centre (on opening, unless a walk resumes).
    void ResetGamepadCursor();

    // [SECTION] State
    float ViewSize() const;
    qm::Vec2 CameraPosition() const;
    float CameraDistanceDefaultX() const { return _cameraDistanceDefaultX; }
    float CameraDistanceDefaultY() const { return _cameraDistanceDefaultY; }

    // [SECTION] Lifecycle
    void Awake() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    const TravelMapRegion* CurrentRegion() const;
    Camera* Cam() const;
    QuillmarkInputSystem* Controls() const;
    bool GamepadMode() const;
    bool Walking() const { return IsWalking && IsWalking(); }
    // Half the view width and height in world units, measured through the projection.
    qm::Vec2 MeasureHalfView() const;
    void SetViewSize(float size);
    void ClampCamera();
    void PinchZoom();
    bool Zoom();
    bool TouchOrPenDrag();
    bool MouseDrag();
    void DragTo(qm::Vec2 position);
    bool GamepadMove();
    void PlaceCursor();
    // How far the cursor may stand from the view's centre, world units.
    qm::Vec2 CursorReach() const;

    Game* _game;
    float _cameraDistanceDefaultX = 0, _cameraDistanceDefaultY = 0;
    float _mapMinPosX = 0, _mapMaxPosX = 0, _mapMinPosY = 0, _mapMaxPosY = 0;
    float _zoomValue = 0.01f;
    qm::Vec2 _mousePos, _oldMousePos;
    bool _dragging = false;
    bool _camReturn = false;
    RoutineHandle _camReturnRoutine;
    // The mouse: where the left button went down, whether it is down, and the drag it made.
    qm::Vec2 _pressPos;
    bool _leftDown = false, _rightDown = false, _clickWasDrag = false;
    bool _leftOverPanel = false, _rightOverPanel = false;  // the press landed on a panel
    // The cursor's offset from the camera, world units.
    qm::Vec2 _cursorOffset;
    // Each touch's position in the last frame, so a pinch knows this frame's movement.
    std::unordered_map<int, qm::Vec2> _lastTouches;
};

}  // namespace qm::maps
