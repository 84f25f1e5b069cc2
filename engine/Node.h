// The node tree and the component base class.
//
// A Node is one scene object: a name, a parent, ordered children (the sibling index is the drawing
// order), a rect transform (anchors, pivot, size, position, rotation, scale) and a list of
// components. Nodes are owned by their parent (the scene owns the root); components by their node.
// Destroying a node is deferred to the end of the frame, so code walking the tree never sees it
// vanish; it is deactivated and unregistered at once.
//
// Transform model. A node's rect is `Size()` wide and high with its pivot at `pivot` (0..1, from
// the top-left corner). `localPosition` places the pivot relative to the anchor point inside the
// parent's rect: the anchors `anchorMin`/`anchorMax` (0..1, top-left origin) pick a point, or, when
// they differ on an axis, stretch the node with the parent (then `sizeDelta` is added to the
// stretched size). Rotation z turns the node; rotation y and x cannot be drawn in 2D, so they
// squash it by |cos| horizontally and vertically: a card at y = 90 degrees is edge-on.
//
// Lifecycle (see docs/engine.md): when the scene starts, every component's Awake runs (tree order)
// before any OnEnable, and OnEnable before any Start; Start runs before the component's first
// Update. A component added later is awoken at once. Hiding a node (SetActive(false) on it or an
// ancestor) calls OnDisable and stops the routines of every component below it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Routine.h"

namespace qm {

class Node;
class Scene;
class ContactArea;

// Pointer data handed to pointer hooks, in canvas coordinates.
struct PointerEvent {
    Vec2 position;
    int button = 0;  // 0 left, 1 right, 2 middle
    Node* target = nullptr;
};

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    Node& node() const { return *_node; }
    Scene& scene() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    // Starts a routine owned by this component. Refused (empty handle) while the node is hidden,
    // since its routines would be stopped anyway.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

    // Which event hooks this component wants, so the event system can find handlers without
    // calling every component.
    enum EventBits : unsigned {
        PointerEnterExit = 1,
        PointerDownUp = 2,
        PointerClick = 4,
        Selection = 8,
        SubmitEvent = 16,
        Drag = 32,
    };
    virtual unsigned EventMask() const { return 0; }

    // [SECTION] Hooks
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
    virtual void OnSubmit() {}

    virtual void OnContactEnter(ContactArea& other) {}
    virtual void OnContactExit(ContactArea& other) {}

protected:
    // What the scene's walks need to know without casting: drawable, opacity group, composed part.
    enum Kind : unsigned { PlainKind = 0, GraphicKind = 1, GroupKind = 2, ComposeKind = 3 };
    unsigned _kind = PlainKind;

private:
    friend class Node;
    friend class Scene;
    friend class EventSystem;
    Node* _node = nullptr;
    std::size_t _slot = static_cast<std::size_t>(-1);  // index in the scene's component list
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _live = false;  // OnEnable was called and OnDisable not yet
    bool _destroyed = false;
};

class Node {
public:
    explicit Node(std::string name = {});
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    ~Node();

    std::string name;

    // [SECTION] Tree
    Node* parent() const { return _parent; }
    Scene* scene() const { return _scene; }
    const std::vector<std::unique_ptr<Node>>& children() const { return _children; }
    std::size_t childCount() const { return _children.size(); }
    Node* child(std::size_t i) const { return i < _children.size() ? _children[i].get() : nullptr; }
    // Creates a child at the end of the children list.
    Node* AddChild(std::string childName);
    // Moves this node under `newParent` (at `index`, or last when -1). Refused for the root and
    // for moves into its own subtree.
    bool SetParent(Node* newParent, int index = -1);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // The first descendant (depth first, self excluded) with this name, or a "a/b/c" path of
    // child names.
    Node* Find(std::string_view nameOrPath) const;
    // The first shown node of this name, this one included, depth first. Screens may hold several
    // nodes of one name (one set of card buttons per layout, only one of them shown); scripts and
    // tests that name a node mean the visible one.
    Node* FindShown(std::string_view name);
    bool IsChildOf(const Node* ancestor) const;
    // Marks the node for destruction at the end of the frame; it is hidden and leaves the event
    // system and the routine scheduler at once.
    void Destroy();
    bool destroyed() const { return _destroyed; }

    // [SECTION] Active state
    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const;
    void SetActive(bool value);

    // [SECTION] Components
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyed) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : _children) {
            if (!includeInactive && !ch->_activeSelf) continue;
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->_parent)
            if (auto* t = n->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
    void RemoveComponent(Component* c);

    // [SECTION] Transform
    Vec2 localPosition;       // pivot relative to the anchor point, canvas pixels
    Vec3 localRotation;       // degrees
    Vec2 localScale{1, 1};
    Vec2 sizeDelta;           // size, or size added to the stretched size
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    // Nodes under a world root are placed in world units by the scene's camera (y up).
    bool worldRoot = false;

    // The effective size after stretching.
    Vec2 Size() const;
    void SetSize(Vec2 size);
    // Makes the node fill its parent.
    void Stretch();
    // Pins the node to a point of its parent's rect, 0..1 from the top-left ({0, 1} the
    // bottom-left corner, {1, 0.5} the middle of the right edge): anchor and pivot both there, the
    // node `offset` from it. So it keeps its distance to that edge or corner whatever the parent's
    // shape.
    void PinTo(Vec2 point, Vec2 offset);
    // The node's rect in its own space (pivot at the origin).
    RectF LocalRect() const;
    // Parent space <- local space.
    Mat2D LocalMatrix() const;
    // Canvas space <- local space (through the camera under a world root).
    Mat2D WorldMatrix() const;
    // Local space -> the space of the nearest world root (or the canvas when there is none).
    Mat2D SpaceMatrix() const;
    // The pivot in canvas space, and in world space under a world root.
    Vec2 WorldPosition() const;
    void SetWorldPosition(Vec2 p);
    Vec2 CanvasCenter() const { return WorldMatrix().Apply({LocalRect().x + LocalRect().w / 2, LocalRect().y + LocalRect().h / 2}); }

private:
    friend class Scene;
    void Attach(std::unique_ptr<Component> c);
    void SetSceneRecursive(Scene* scene);
    Vec2 AnchorPointInParent() const;
    const Node* WorldRootAbove() const;

    Node* _parent = nullptr;
    Scene* _scene = nullptr;
    std::vector<std::unique_ptr<Node>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    bool _destroyed = false;
};

}  // namespace qm
