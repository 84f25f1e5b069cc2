// Scene: one node tree with everything that drives it: the clock, the routine scheduler, the
// input system, the event system, 2D contacts and the main camera. `Tick(dt)` runs one frame.
//
// Frame order (each phase walks components in creation order; components created during a phase
// join at the next one):
//   1. clock advance; input update (devices -> actions); event system (pointer, selection)
//   2. pending Start hooks
//   3. for each fixed step due: FixedUpdate, FixedStep routines, contacts
//   4. Update; NextFrame / Seconds / Until routines
//   5. LateUpdate (layout groups arrange here)
//   6. EndOfFrame routines; destroyed nodes are freed
// Render() may be called after Tick; it only reads the tree.
//
// Ownership: the scene owns its root node (and so every node and component). It borrows the clock
// and log it is given (or owns its own) and the text measure, which must outlive it.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "base/Clock.h"
#include "base/Log.h"
#include "engine/DrawList.h"
#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Render.h"
#include "engine/Routine.h"

namespace qm {

class Camera;
class Composition;
class ContactArea;

class Scene {
public:
    explicit Scene(Clock* clock = nullptr, Log* log = nullptr);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Node& root() { return *_root; }
    Clock& clock() { return *_clock; }
    Log& log() { return *_log; }
    Scheduler& routines() { return _scheduler; }
    InputSystem& input() { return _input; }
    EventSystem& events() { return _events; }

    // Logical canvas size; the root node has this size with its pivot at the top-left corner.
    Vec2 canvasSize() const { return _root->sizeDelta; }
    void SetCanvasSize(Vec2 size) { _root->sizeDelta = size; }
    // The output size in pixels (window or headless surface).
    Vec2 screenSize{1920, 1080};

    Camera* mainCamera = nullptr;
    // Measures text for layout; a fixed-advance fake until the platform sets its own.
    TextMeasure* textMeasure = nullptr;
    // Finds the pictures of rich text's <sprite name="..."> tags.
    std::function<SpritePtr(std::string_view)> inlineSprites;
    Color clearColor = Color::Black();

    // Runs Awake for every component present (tree order), then OnEnable for the shown ones.
    // Called by the first Tick when not called before; a second call does nothing.
    void Start();
    bool started() const { return _started; }
    void Tick(double dt);
    void Render(Renderer& renderer);
    // Whether what stays still of a frame is drawn from cached pictures (engine/Composition.h); off,
    // every frame draws every layer (the same picture).
    bool composeStillParts = true;
    // Whether a frame that changed in small places only is redrawn in those places, over a
    // picture of the last frame (engine/DamagedArea.h); off, it is drawn over its still part.
    bool redrawChangedPlaces = true;

    // [SECTION] Contacts (used by ContactArea)
    void RegisterArea(ContactArea* a);
    void UnregisterArea(ContactArea* a);
    // Areas under a canvas point, through the main camera (topmost first by registration).
    std::vector<ContactArea*> RaycastScreenPoint(Vec2 canvasPoint);
    const std::vector<ContactArea*>& areas() const { return _areas; }

private:
    friend class Node;
    friend class Component;
    void Register(Component* c);
    void Unregister(Component* c);
    void Awaken(Component* c);
    void NodeActivated(Node& n);
    void NodeDeactivated(Node& n);
    void QueueDestroy(Node* n);
    void RunStarts();
    template <class F>
    void ForEachLive(F f);
    void StepContacts();
    void Flush();
    void RenderNode(Node& n, const Mat2D& parent, float alpha);

    std::unique_ptr<Clock> _ownClock;
    std::unique_ptr<Log> _ownLog;
    std::unique_ptr<TextMeasure> _ownMeasure;
    Clock* _clock;
    Log* _log;
    Scheduler _scheduler;
    InputSystem _input;
    EventSystem _events{*this};
    std::unique_ptr<Node> _root;
    std::vector<Component*> _components;  // creation order; null after removal
    std::vector<Node*> _destroyQueue;
    std::vector<ContactArea*> _areas;
    std::vector<std::pair<ContactArea*, ContactArea*>> _contacts;
    bool _started = false;
    long long _ticks = 0;
    // While drawing: the frame's renderer, and where draws go now (it, the frame's calls or a
    // layer group's). The frame's calls and its cached picture (engine/Composition.h).
    Renderer* _frameOut = nullptr;
    Renderer* _drawTo = nullptr;
    DrawList _frameList;
    std::unique_ptr<Composition> _frameComposition;
};

}  // namespace qm
