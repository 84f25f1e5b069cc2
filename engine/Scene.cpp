/*
 * Runs a node tree one frame at a time: it wakes and enables components, steps their hooks
 * together with input, events, routines and contacts, then draws the tree. The hooks walk one flat
 * component list that removal only punches holes in, so indices hold during a walk and the holes
 * are closed at the end of the tick. Showing or hiding a subtree walks the nodes instead, with
 * flags on each component keeping the enable and disable calls paired. Drawing recurses through
 * the nodes into a redirectable target, either the renderer itself, a list for the whole frame, or
 * a list for one composed group.
 */
#include "engine/Scene.h"

#include <algorithm>
#include <utility>

#include "engine/Composition.h"
#include "engine/Headless.h"
#include "engine/Widgets.h"
#include "engine/World.h"

namespace qm {

Scene::Scene(Clock* clock, Log* log) {
    if (!clock) {
        _ownClock = std::make_unique<Clock>();
        clock = _ownClock.get();
    }
    if (!log) {
        _ownLog = std::make_unique<Log>();
        log = _ownLog.get();
    }
    _clock = clock;
    _log = log;
    _ownMeasure = std::make_unique<FixedTextMeasure>();
    textMeasure = _ownMeasure.get();
    _root = std::make_unique<Node>("Canvas");
    _root->_scene = this;
    _root->pivot = {0, 0};
    _root->anchorMin = _root->anchorMax = {0, 0};
    _root->sizeDelta = {1920, 1080};
    _frameComposition = std::make_unique<Composition>();
}

Scene::~Scene() {
    // Components may unregister from the scene while they die; the lists must still exist then.
    _started = false;
    // Members die in reverse order of declaration, so without this explicit reset _components and
    // _areas would be gone before the tree that still refers to them.
    _root.reset();
}

// [SECTION] Lifecycle
void Scene::Register(Component* c) {
    c->_slot = _components.size();
    _components.push_back(c);
}

// Leaves a null in the slot instead of erasing, since a walk over _components may be in progress
// and erasing would shift later entries past its index. The slot is then set to the largest
// size_t, which fails the bounds test, so a repeated call cannot clear another component's entry.
void Scene::Unregister(Component* c) {
    if (c->_slot < _components.size() && _components[c->_slot] == c) _components[c->_slot] = nullptr;
    c->_slot = static_cast<std::size_t>(-1);
    c->_live = false;
    _events.ForgetComponent(c);
}

void Scene::Awaken(Component* c) {
    if (c->_awoken || c->_destroyed) return;
    c->_awoken = true;
    c->Awake();
    // Awake may have destroyed, disabled or hidden the component, or already made it live by
    // activating its node, so everything is tested again here. _live is set before OnEnable so
    // that a nested activation does not enable it twice.
    if (!c->_destroyed && c->_enabled && !c->_live && c->_node->activeInHierarchy()) {
        c->_live = true;
        c->OnEnable();
    }
}

void Scene::Start() {
    if (_started) return;
    _started = true;
    // Every Awake first, in tree order, shown or hidden: a panel hidden at start-up is still set
    // up. Components created by an Awake are awoken (and enabled) as they are added.
    std::vector<Component*> order;
    std::vector<Node*> stack{_root.get()};
    std::vector<Node*> nodes;
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        nodes.push_back(n);
        // Children are pushed last to first so that the stack pops them first to last, giving
        // parent-before-child tree order.
        for (auto it = n->_children.rbegin(); it != n->_children.rend(); ++it) stack.push_back(it->get());
    }
    for (Node* n : nodes)
        for (auto& c : n->_components) order.push_back(c.get());
    for (Component* c : order) {
        if (c->_awoken || c->_destroyed) continue;
        c->_awoken = true;
        c->Awake();
    }
    // Then OnEnable for what is shown now (an Awake may have hidden it).
    for (Component* c : order) {
        if (c->_destroyed || c->_live || !c->_enabled || !c->_node->activeInHierarchy()) continue;
        c->_live = true;
        c->OnEnable();
    }
}

void Scene::NodeActivated(Node& n) {
    std::vector<Node*> stack{&n};
    while (!stack.empty()) {
        Node* x = stack.back();
        stack.pop_back();
        if (!x->_activeSelf || x->_destroyed) continue;
        // Walks by index and re-reads the size, because OnEnable may add components and reallocate
        // the vector. activeInHierarchy is asked for each component, as an earlier OnEnable may
        // have hidden the node, and an inactive ancestor keeps the whole subtree disabled.
        for (std::size_t i = 0; i < x->_components.size(); ++i) {
            Component* c = x->_components[i].get();
            if (c->_awoken && c->_enabled && !c->_live && !c->_destroyed && x->activeInHierarchy()) {
                c->_live = true;
                c->OnEnable();
            }
        }
        for (auto it = x->_children.rbegin(); it != x->_children.rend(); ++it) stack.push_back(it->get());
    }
}

void Scene::NodeDeactivated(Node& n) {
    std::vector<Node*> stack{&n};
    while (!stack.empty()) {
        Node* x = stack.back();
        stack.pop_back();
        for (std::size_t i = 0; i < x->_components.size(); ++i) {
            Component* c = x->_components[i].get();
            // Routines die with the node's visibility, as timed sequences do.
            _scheduler.StopAll(c);
            if (c->_live) {
                c->_live = false;
                c->OnDisable();
            }
        }
        // Children switched off themselves are skipped with their subtrees, which were not shown
        // before this change either.
        for (auto it = x->_children.rbegin(); it != x->_children.rend(); ++it)
            if ((*it)->_activeSelf) stack.push_back(it->get());
    }
}

void Scene::QueueDestroy(Node* n) { _destroyQueue.push_back(n); }

void Scene::RunStarts() {
    // The count is taken once, so components created by a Start hook are left for a later pass.
    std::size_t n = _components.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = _components[i];
        if (c && c->_live && !c->_started) {
            c->_started = true;
            c->Start();
        }
    }
}

template <class F>
void Scene::ForEachLive(F f) {
    auto& list = _components;
    std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c || !c->_live) continue;
        // A component that went live after RunStarts still gets Start before its first per-frame
        // hook. Start may remove it, so the slot is checked for null before c is touched again.
        if (!c->_started) {
            c->_started = true;
            c->Start();
            if (!list[i] || !c->_live) continue;
        }
        f(c);
    }
}

void Scene::Tick(double dt) {
    if (!_started) Start();
    ++_ticks;
    int steps = _clock->Advance(dt);
    // Needs the advanced clock, so that routines see this frame's time.
    _scheduler.BeginFrame(_clock->Time());
    _input.Update();
    _events.Process();
    RunStarts();
    for (int s = 0; s < steps; ++s) {
        ForEachLive([](Component* c) { c->FixedUpdate(); });
        _scheduler.RunFixedStep(static_cast<float>(Clock::FixedDeltaTime));
        StepContacts();
        _clock->CompleteFixedStep();
    }
    ForEachLive([](Component* c) { c->Update(); });
    _scheduler.RunUpdate();
    ForEachLive([](Component* c) { c->LateUpdate(); });
    _scheduler.RunEndOfFrame();
    _input.EndFrame();
    Flush();
}

void Scene::Flush() {
    // Taking the queue first lets destructors queue more nodes without disturbing this loop; those
    // wait for the next Flush.
    auto queue = std::move(_destroyQueue);
    _destroyQueue.clear();
    for (Node* n : queue) {
        Node* p = n->_parent;
        if (!p) continue;
        auto& s = p->_children;
        auto it = std::find_if(s.begin(), s.end(), [n](auto& u) { return u.get() == n; });
        if (it != s.end()) s.erase(it);
    }
    // Compacts after any queued destruction, or once more than 64 holes have built up. Every _slot
    // must then be renumbered, as Unregister finds entries by it. This is done only here, after
    // the tick's walks have ended.
    if (std::count(_components.begin(), _components.end(), nullptr) > 64 || !queue.empty()) {
        std::erase(_components, nullptr);
        for (std::size_t i = 0; i < _components.size(); ++i) _components[i]->_slot = i;
    }
}

// [SECTION] Rendering
void Scene::Render(Renderer& r) {
    r.BeginFrame(clearColor);
    _frameOut = _drawTo = &r;
    if (!composeStillParts) {
        // With _drawTo being the renderer and not _frameList, RenderNode ignores both composed
        // groups and backdrops.
        RenderNode(*_root, Mat2D::Identity(), 1);
    } else {
        // The frame is gathered first, so that what stays still of it from the bottom up is drawn
        // from one cached picture.
        const Color clear{clearColor.r, clearColor.g, clearColor.b, 1};
        _frameList.Clear();
        _drawTo = &_frameList;
        RenderNode(*_root, Mat2D::Identity(), 1);
        _frameComposition->redrawChangedPlaces = redrawChangedPlaces;
        _frameComposition->Present(r, r, _frameList, _ticks, canvasSize(), clear);
    }
    r.EndFrame();
    _frameOut = _drawTo = nullptr;
}

void Scene::RenderNode(Node& n, const Mat2D& parent, float alpha) {
    if (!n._activeSelf || n._destroyed) return;
    // A world root drops its parent's matrix and starts from the camera's view instead.
    Mat2D m = (n.worldRoot && mainCamera) ? mainCamera->ViewMatrix() * n.LocalMatrix() : parent * n.LocalMatrix();
    ComposedLayers* layers = nullptr;
    bool backdrop = false;
    float own = 1;  // the node's own groups' opacity
    for (auto& c : n._components)
        if (c->_kind == Component::GroupKind && c->_enabled) {
            own *= static_cast<CanvasGroup*>(c.get())->alpha;
        } else if (c->_kind == Component::ComposeKind && c->_enabled) {
            if (static_cast<ComposedPart*>(c.get())->backdrop())
                backdrop = true;
            else
                layers = static_cast<ComposedLayers*>(c.get());
        }
    if (alpha * own <= 0) return;
    // A dimmer folds only into the frame's own calls; a group inside another group is drawn as its
    // layers (the outer picture holds it). Either way the picture is unchanged.
    backdrop = backdrop && _drawTo == &_frameList;
    if (_drawTo != &_frameList) layers = nullptr;
    // A composed group fades as one picture (a cross-fade of two backgrounds is two quads): its
    // layers are recorded at the group's full opacity and the picture drawn at its own.
    const float fade = layers ? own : 1;
    // For example, with an inherited alpha of 0.8 and an own opacity of 0.5, a plain group draws
    // at 0.4, while a composed one records its layers at 0.8 and fades the finished picture by
    // 0.5.
    if (!layers) alpha *= own;
    // Marks where this node's calls begin in the frame list, so that FoldDimmer can tell them from
    // what was drawn beneath.
    const std::size_t ownCalls = _frameList.calls().size();
    Renderer* outer = _drawTo;
    if (layers) {
        layers->_list.Clear();
        _drawTo = &layers->_list;
    }
    // The node's graphics go before its children, so children appear on top.
    for (auto& c : n._components)
        if (c->_kind == Component::GraphicKind && c->_enabled && c->_awoken) static_cast<Graphic*>(c.get())->Draw(*_drawTo, m, alpha);
    for (auto& ch : n._children) RenderNode(*ch, m, alpha);
    if (layers) {
        _drawTo = outer;
        layers->composition.Present(*outer, *_frameOut, layers->_list, _ticks, canvasSize(), Color{0, 0, 0, 0}, fade);
    }
    if (backdrop) _frameList.FoldDimmer(ownCalls, canvasSize(), Color{clearColor.r, clearColor.g, clearColor.b, 1});
}

// [SECTION] Contacts
void Scene::RegisterArea(ContactArea* a) {
    if (std::find(_areas.begin(), _areas.end(), a) == _areas.end()) _areas.push_back(a);
}

void Scene::UnregisterArea(ContactArea* a) {
    std::erase(_areas, a);
    // Pairs with the removed area are dropped here, so a later step sends no exit for them.
    std::erase_if(_contacts, [a](auto& p) { return p.first == a || p.second == a; });
}

namespace {
void NotifyContact(ContactArea* self, ContactArea* other, bool enter) {
    auto& comps = self->node().components();
    for (std::size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (!c->isActiveAndEnabled()) continue;
        if (enter) c->OnContactEnter(*other);
        else c->OnContactExit(*other);
    }
}
}  // namespace

// Compares this step's overlapping pairs with the last step's: if AB and BC touched before and BC
// and CD touch now, AB gets an exit, CD an enter and BC nothing. An area that is no longer live is
// not placed, so its old pairs count as ended.
void Scene::StepContacts() {
    // Live areas only, each placed once: the pairs below are the quadratic part.
    std::vector<ContactArea::Placed> placed;
    placed.reserve(_areas.size());
    for (ContactArea* a : _areas)
        if (a->live()) placed.emplace_back(*a);
    std::vector<std::pair<ContactArea*, ContactArea*>> now;
    for (std::size_t i = 0; i < placed.size(); ++i)
        for (std::size_t j = i + 1; j < placed.size(); ++j)
            if (placed[i].Overlaps(placed[j]))
                now.emplace_back(const_cast<ContactArea*>(placed[i].area), const_cast<ContactArea*>(placed[j].area));
    auto old = _contacts;
    // Stored before the notifications, so that a handler unregistering an area also removes its
    // pairs from the new state.
    _contacts = now;
    for (auto& p : old)
        if (std::find(now.begin(), now.end(), p) == now.end()) {
            NotifyContact(p.first, p.second, false);
            NotifyContact(p.second, p.first, false);
        }
    for (auto& p : now)
        if (std::find(old.begin(), old.end(), p) == old.end()) {
            NotifyContact(p.first, p.second, true);
            NotifyContact(p.second, p.first, true);
        }
}

std::vector<ContactArea*> Scene::RaycastScreenPoint(Vec2 canvasPoint) {
    Vec2 world = mainCamera ? mainCamera->ScreenToWorldPoint(canvasPoint) : canvasPoint;
    std::vector<ContactArea*> hits;
    // Walks backwards so the latest registered area comes first; without a camera, canvas
    // coordinates serve as world coordinates.
    for (auto it = _areas.rbegin(); it != _areas.rend(); ++it)
        if ((*it)->live() && (*it)->OverlapPoint(world)) hits.push_back(*it);
    return hits;
}

}  // namespace qm
