/*
 * Turns the state of the pointer devices into events on components, once per call of Process. It
 * picks one pointer, finds the node under it with HitNode, and compares that with what the
 * previous call left behind: `_enterChain` for enter and exit, `_wasDown` for press, drag and
 * release. Selection is kept apart from the pointer and receives the submit action. These fields
 * are plain pointers into the scene, so Forget and ForgetComponent have to be told before a node
 * or component goes away.
 */
#include "engine/EventSystem.h"

#include <algorithm>

#include "engine/Scene.h"
#include "engine/Widgets.h"

namespace qm {

void EventSystem::SetSelectedGameObject(Node* n) {
    if (n == _selected) return;
    Node* old = _selected;
    // Set before the callbacks, so a handler that asks for the selection sees the new one.
    _selected = n;
    if (old)
        for (auto& c : old->components())
            if ((c->EventMask() & Component::Selection) && !c->_destroyed) c->OnDeselect();
    // OnDeselect may itself have selected something else; the node asked for here is then out of
    // date and gets no OnSelect.
    if (n && _selected == n)
        for (auto& c : n->components())
            if ((c->EventMask() & Component::Selection) && !c->_destroyed) c->OnSelect();
}

namespace {
// Depth first with the last child tried first, so children win over their parent and later
// siblings over earlier ones. Returning nullptr before the children are visited takes the whole
// subtree out, as for an inactive node or a group that does not block raycasts.
Node* HitNode(Node& n, const Mat2D& parent, Vec2 p) {
    if (!n.activeSelf() || n.destroyed() || n.worldRoot) return nullptr;
    Mat2D m = parent * n.LocalMatrix();
    for (auto& c : n.components())
        if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && g->enabled() && !g->blocksRaycasts) return nullptr;
    auto& ch = n.children();
    for (auto it = ch.rbegin(); it != ch.rend(); ++it)
        if (Node* h = HitNode(**it, m, p)) return h;
    Vec2 local = m.Inverse().Apply(p);
    // A node scaled to 0 along an axis has no inverse, so `local` must not be used.
    if (m.Determinant() == 0) return nullptr;
    for (auto& c : n.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled() && g->raycastTarget && g->RaycastHit(local)) return &n;
    return nullptr;
}

// True also when both are the same node; false for a null `n`.
bool InChain(Node* n, Node* inner) {
    for (Node* x = inner; x; x = x->parent())
        if (x == n) return true;
    return false;
}

template <class F>
Component* FirstHandler(Node* from, unsigned mask, F) {
    // Events bubble: the nearest node with an active component for one of the events in `mask`
    // wins, and within a node the first such component.
    for (Node* n = from; n; n = n->parent())
        for (auto& c : n->components())
            if ((c->EventMask() & mask) && c->isActiveAndEnabled()) return c.get();
    return nullptr;
}
}  // namespace

Node* EventSystem::Raycast(Vec2 p) const { return HitNode(_scene->root(), Mat2D::Identity(), p); }

void EventSystem::Process() {
    const InputDevices& d = _scene->input().devices;
    Vec2 pos;
    bool down = false;
    bool present = true;
    if (!d.touchscreen.touches.empty()) {
        // Touch goes before pen and pen before mouse; with several fingers the last in the list
        // leads. A pen counts only while its tip is down, so a hovering pen leaves the mouse in
        // charge.
        pos = d.touchscreen.touches.back().position;
        down = true;
    } else if (d.pen.present && d.pen.tip) {
        pos = d.pen.position;
        down = true;
    } else if (d.mouse.present) {
        pos = d.mouse.position;
        down = d.mouse.buttons[0];
    } else {
        present = false;
    }
    // A finger that lifted leaves the interface: nothing is under it any more.
    if (d.touchscreen.present && d.touchscreen.touches.empty() && !d.mouse.present) present = false;

    if (!ignoreRestingPointer) {
        _resting = false;
    } else if (!_resting) {
        _resting = true;
        _restingAt = pos;
    }
    // Moving or pressing ends the rest and also clears the public flag, so it has to be set again
    // for the next time. This runs before the raycast, so the press that ends the rest already
    // finds its target.
    if (_resting && (!(pos == _restingAt) || (down && !_wasDown))) _resting = ignoreRestingPointer = false;

    Node* hit = (pointerEnabled && present && !_resting) ? Raycast(pos) : nullptr;
    PointerEvent ev{pos, 0, hit};

    // Enter and exit along the ancestor chains.
    std::vector<Node*> chain;
    for (Node* n = hit; n; n = n->parent()) chain.push_back(n);
    // The new chain is stored before handlers run. Nodes in both chains get no event: going from
    // one child to its sibling, the parent is neither left nor entered.
    auto old = _enterChain;
    _enterChain = chain;
    _hovered = hit;
    // Exits go from the innermost node outwards, enters the other way round. Exit also reaches
    // components disabled since they were entered, so that they can drop their hover state.
    for (Node* n : old)
        if (std::find(chain.begin(), chain.end(), n) == chain.end())
            for (auto& c : n->components())
                if ((c->EventMask() & Component::PointerEnterExit) && !c->_destroyed) c->OnPointerExit(ev);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (std::find(old.begin(), old.end(), *it) == old.end())
            for (auto& c : (*it)->components())
                if ((c->EventMask() & Component::PointerEnterExit) && c->isActiveAndEnabled()) c->OnPointerEnter(ev);

    if (pointerEnabled && down && !_wasDown && hit) {
        // Either event is enough to take the press, so a nearer component that only wants down and
        // up keeps it from a clickable ancestor.
        _pressTarget = FirstHandler(hit, Component::PointerClick | Component::PointerDownUp, 0);
        _pressNode = _pressTarget ? &_pressTarget->node() : nullptr;
        if (_pressTarget && (_pressTarget->EventMask() & Component::PointerDownUp)) _pressTarget->OnPointerDown(ev);
        // Looked up separately, so the press can go to a button and the drag to a container around
        // it.
        _dragTarget = FirstHandler(hit, Component::Drag, 0);
    } else if (down && _wasDown && _dragTarget && _dragTarget->isActiveAndEnabled()) {
        // Sent on every call while the pointer is held, moved or not, and also when it has left
        // the target.
        _dragTarget->OnDrag(ev);
    } else if (!down && _wasDown) {
        // The targets are cleared before the callbacks, which thus find the press over.
        // `_pressNode` stays until the click is decided, as InChain needs it.
        Component* t = _pressTarget;
        _pressTarget = nullptr;
        _dragTarget = nullptr;
        if (t && t->isActiveAndEnabled()) {
            if (t->EventMask() & Component::PointerDownUp) t->OnPointerUp(ev);
            // A click needs the release to fall on the pressed node or one of its descendants, and
            // follows OnPointerUp.
            if ((t->EventMask() & Component::PointerClick) && hit && InChain(_pressNode, hit)) t->OnPointerClick(ev);
        }
        _pressNode = nullptr;
    }
    // Updated last, since the resting test and the press, drag and release branches compare
    // against the previous call.
    _wasDown = down;

    if (submitAction && submitAction->triggered() && _selected && _selected->activeInHierarchy())
        for (auto& c : _selected->components())
            if ((c->EventMask() & Component::SubmitEvent) && c->isActiveAndEnabled()) {
                // Only the first active component that takes submits gets it.
                c->OnSubmit();
                break;
            }
}

// Drops what points to `n` or below it without sending exit or deselect events. It reads the nodes
// of the press and drag targets, so it has to run while those components still exist.
void EventSystem::Forget(Node& n) {
    auto inside = [&n](Node* x) { return x && (x == &n || x->IsChildOf(&n)); };
    if (inside(_firstSelected)) _firstSelected = nullptr;
    if (inside(_selected)) _selected = nullptr;
    if (inside(_hovered)) _hovered = nullptr;
    std::erase_if(_enterChain, inside);
    if (inside(_pressNode) || (_pressTarget && inside(&_pressTarget->node()))) {
        _pressTarget = nullptr;
        _pressNode = nullptr;
    }
    if (_dragTarget && inside(&_dragTarget->node())) _dragTarget = nullptr;
}

// Compares addresses only. Hover and selection hold nodes, not components, and so stay as they
// are.
void EventSystem::ForgetComponent(Component* c) {
    if (_pressTarget == c) _pressTarget = nullptr, _pressNode = nullptr;
    if (_dragTarget == c) _dragTarget = nullptr;
}

}  // namespace qm
