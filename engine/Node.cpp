/*
 * Keeps the node tree in step with its scene and works out where each node lies. Calls that can
 * change visibility compare activeInHierarchy() before and after and tell a started scene only of
 * a real difference, so hooks follow what is shown rather than single flags. Sizes and matrices
 * are not cached: they are computed on request by walking up the parents, so a changed field
 * counts at the next query. Ownership runs through unique_ptr lists, while the scene holds plain
 * pointers that have to be withdrawn before a component is freed.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/Scene.h"
#include "engine/World.h"

namespace qm {

// [SECTION] Component
Scene& Component::scene() const { return *_node->scene(); }

// The flag is stored in every case; the hooks run only for an awoken component in a started scene.
// Enabling under a hidden node therefore calls nothing here.
void Component::SetEnabled(bool value) {
    if (_enabled == value) return;
    _enabled = value;
    if (!_node || !_node->scene() || !_node->scene()->started() || !_awoken || _destroyed) return;
    if (value && _node->activeInHierarchy() && !_live) {
        // Set before the hook, so an OnEnable that disables its own component still gets the
        // matching OnDisable.
        _live = true;
        OnEnable();
    } else if (!value && _live) {
        _live = false;
        OnDisable();
    }
}

bool Component::isActiveAndEnabled() const { return _enabled && _node && _node->activeInHierarchy() && !_destroyed; }

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!_node || !_node->scene() || !_node->activeInHierarchy() || _destroyed) return {};
    // `this` is the owner key by which StopAllRoutines, Destroy and RemoveComponent later find the
    // routine.
    return _node->scene()->routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle) {
    if (_node && _node->scene()) _node->scene()->routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (_node && _node->scene()) _node->scene()->routines().StopAll(this);
}

bool Component::IsRoutineRunning(RoutineHandle handle) const {
    return _node && _node->scene() && _node->scene()->routines().IsRunning(handle);
}

// [SECTION] Tree
Node::Node(std::string n) : name(std::move(n)) {}
Node::~Node() = default;

Node* Node::AddChild(std::string childName) {
    auto n = std::make_unique<Node>(std::move(childName));
    n->_parent = this;
    n->_scene = _scene;
    Node* raw = n.get();
    _children.push_back(std::move(n));
    return raw;
}

void Node::SetSceneRecursive(Scene* s) {
    _scene = s;
    for (auto& c : _children) c->SetSceneRecursive(s);
}

bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* p = _parent; p; p = p->_parent)
        if (p == ancestor) return true;
    return false;
}

// Anchors and localPosition stay as they are, so the node lands relative to its new parent. The
// index counts after removal: moving A to 1 within A, B, C gives B, A, C.
bool Node::SetParent(Node* newParent, int index) {
    if (!_parent || !newParent || newParent == this || newParent->IsChildOf(this) || _destroyed) return false;
    bool wasActive = activeInHierarchy();
    auto& siblings = _parent->_children;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& p) { return p.get() == this; });
    // Ownership is taken out first; erasing the slot while it still held the node would delete it.
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    auto& dest = newParent->_children;
    if (index < 0 || index > static_cast<int>(dest.size())) index = static_cast<int>(dest.size());
    dest.insert(dest.begin() + index, std::move(self));
    _parent = newParent;
    bool nowActive = activeInHierarchy();
    if (_scene && _scene->started() && wasActive != nowActive) {
        if (nowActive) _scene->NodeActivated(*this);
        else _scene->NodeDeactivated(*this);
    }
    return true;
}

int Node::GetSiblingIndex() const {
    if (!_parent) return 0;
    auto& s = _parent->_children;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (s[i].get() == this) return static_cast<int>(i);
    return 0;
}

// The index is the final position: moving A to 2 in A, B, C, D gives B, C, A, D.
void Node::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& s = _parent->_children;
    int from = GetSiblingIndex();
    int last = static_cast<int>(s.size()) - 1;
    if (index < 0 || index > last) index = last;
    if (from == index) return;
    auto self = std::move(s[from]);
    s.erase(s.begin() + from);
    s.insert(s.begin() + index, std::move(self));
}

// A plain name searches the whole subtree, hidden nodes included. A path looks only at direct
// children on each level and takes the first match without backtracking: with two children "a",
// "a/b" fails if only the second holds "b".
Node* Node::Find(std::string_view path) const {
    if (path.find('/') != std::string_view::npos) {
        const Node* n = this;
        while (n && !path.empty()) {
            auto p = path.find('/');
            auto part = path.substr(0, p);
            const Node* next = nullptr;
            for (auto& c : n->_children)
                if (!c->_destroyed && c->name == part) {
                    next = c.get();
                    break;
                }
            n = next;
            path = p == std::string_view::npos ? std::string_view{} : path.substr(p + 1);
        }
        return const_cast<Node*>(n);
    }
    for (auto& c : _children) {
        if (c->_destroyed) continue;
        if (c->name == path) return c.get();
        if (auto* f = c->Find(path)) return f;
    }
    return nullptr;
}

Node* Node::FindShown(std::string_view name) {
    if (_destroyed || !activeInHierarchy()) return nullptr;
    if (this->name == name) return this;
    for (auto& c : _children)
        if (Node* found = c->FindShown(name)) return found;
    return nullptr;
}

void Node::Destroy() {
    if (_destroyed) return;
    if (!_parent) return;  // the root lives as long as its scene
    // Has to precede the marking below, since a destroyed node no longer counts as active and its
    // OnDisable calls would be missed.
    if (_scene && _scene->started() && activeInHierarchy()) _scene->NodeDeactivated(*this);
    if (_scene) {
        _scene->events().Forget(*this);
        _scene->QueueDestroy(this);
    }
    // Mark the whole subtree and let its components go.
    std::vector<Node*> stack{this};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        // Marking descendants too makes a later Destroy on one of them return at once.
        n->_destroyed = true;
        for (auto& c : n->_components) {
            if (c->_destroyed) continue;
            if (c->_awoken) c->OnDestroy();
            c->_destroyed = true;
            if (_scene) {
                _scene->routines().StopAll(c.get());
                _scene->Unregister(c.get());
            }
        }
        for (auto& ch : n->_children) stack.push_back(ch.get());
    }
}

// [SECTION] Active state
bool Node::activeInHierarchy() const {
    for (const Node* n = this; n; n = n->_parent)
        if (!n->_activeSelf) return false;
    // Checking this node's own mark is enough, because Destroy marks the entire subtree.
    return !_destroyed;
}

void Node::SetActive(bool value) {
    if (_activeSelf == value || _destroyed) return;
    bool was = activeInHierarchy();
    _activeSelf = value;
    bool now = activeInHierarchy();
    if (_scene && _scene->started() && was != now) {
        if (now) _scene->NodeActivated(*this);
        else _scene->NodeDeactivated(*this);
    }
}

// [SECTION] Components
void Node::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->_node = this;
    _components.push_back(std::move(c));
    if (_scene) {
        _scene->Register(raw);
        if (_scene->started()) _scene->Awaken(raw);
    }
}

// Unlike Node::Destroy this frees the component immediately, so pointers to it dangle afterwards.
// A component of another node is ignored.
void Node::RemoveComponent(Component* c) {
    auto it = std::find_if(_components.begin(), _components.end(), [c](auto& p) { return p.get() == c; });
    if (it == _components.end()) return;
    if (c->_live) {
        c->_live = false;
        c->OnDisable();
    }
    if (c->_awoken && !c->_destroyed) c->OnDestroy();
    c->_destroyed = true;
    if (_scene) {
        _scene->routines().StopAll(c);
        _scene->Unregister(c);
    }
    _components.erase(it);
}

// [SECTION] Transform
Vec2 Node::Size() const {
    if (!_parent) return sizeDelta;
    Vec2 ps = _parent->Size();
    // With a parent 800 wide, anchors 0.25 and 0.75 and sizeDelta -20, the width is 400 - 20 =
    // 380. Equal anchors leave sizeDelta alone.
    return {sizeDelta.x + ps.x * (anchorMax.x - anchorMin.x), sizeDelta.y + ps.y * (anchorMax.y - anchorMin.y)};
}

// Solves Size() for sizeDelta using the parent's present size; a stretched node still changes when
// the parent is resized later.
void Node::SetSize(Vec2 size) {
    Vec2 ps = _parent ? _parent->Size() : Vec2{};
    sizeDelta = {size.x - ps.x * (anchorMax.x - anchorMin.x), size.y - ps.y * (anchorMax.y - anchorMin.y)};
}

// The pivot can stay, as the anchor point shifts with it and a zero localPosition fills the parent
// for any pivot.
void Node::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {};
    localPosition = {};
}

void Node::PinTo(Vec2 point, Vec2 offset) {
    anchorMin = anchorMax = pivot = point;
    localPosition = offset;
}

RectF Node::LocalRect() const {
    Vec2 s = Size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vec2 Node::AnchorPointInParent() const {
    if (!_parent || worldRoot) return {};  // a world root sits at the world origin
    RectF pr = _parent->LocalRect();
    // Between differing anchors the pivot picks the point: anchors 0 to 1 with pivot 0.25 give a
    // quarter of the parent's width.
    Vec2 a{Lerp(anchorMin.x, anchorMax.x, pivot.x), Lerp(anchorMin.y, anchorMax.y, pivot.y)};
    return {pr.x + pr.w * a.x, pr.y + pr.h * a.y};
}

Mat2D Node::LocalMatrix() const {
    // Rotations about x and y cannot be drawn in 2D; their projection is a squash by |cos|.
    float sx = localScale.x * std::fabs(std::cos(localRotation.y * DegToRad));
    float sy = localScale.y * std::fabs(std::cos(localRotation.x * DegToRad));
    Mat2D m = Mat2D::Translate(AnchorPointInParent() + localPosition);
    if (localRotation.z != 0) m = m * Mat2D::Rotate(localRotation.z);
    // Scale applies first, then rotation, then the move, so both work about the pivot.
    return m * Mat2D::ScaleBy({sx, sy});
}

const Node* Node::WorldRootAbove() const {
    for (const Node* n = this; n; n = n->_parent)
        if (n->worldRoot) return n;
    return nullptr;
}

Mat2D Node::SpaceMatrix() const {
    // A world root ends the walk, so transforms of nodes above it have no effect on world space.
    if (worldRoot || !_parent) return LocalMatrix();
    return _parent->SpaceMatrix() * LocalMatrix();
}

Mat2D Node::WorldMatrix() const {
    Mat2D m = SpaceMatrix();
    if (WorldRootAbove() && _scene && _scene->mainCamera) return _scene->mainCamera->ViewMatrix() * m;
    return m;
}

Vec2 Node::WorldPosition() const { return SpaceMatrix().Apply({0, 0}); }

void Node::SetWorldPosition(Vec2 p) {
    Mat2D parentSpace = (worldRoot || !_parent) ? Mat2D::Identity() : _parent->SpaceMatrix();
    // LocalMatrix adds the anchor point, so it is subtracted here. If the parent space is
    // degenerate, the inverse is zero and `p` has no influence.
    localPosition = parentSpace.Inverse().Apply(p) - AnchorPointInParent();
}

}  // namespace qm
