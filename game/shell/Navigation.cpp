/*
 * Keeps the keyboard and gamepad focus on a usable control while panels open and close.
 * SelectOnInput puts forward a panel's default, remembered or nearest usable control; UINavi turns
 * pushes of the navigation action into steps along its neighbour links. The two meet in shared
 * state: the event system's first and current selection, and the canvas's activeGO, which names
 * the panel in charge. Defaults and steps wait for the end of the frame, while hovering, Cancel
 * and the return to a panel write the selection at once.
 */
#include "game/shell/Navigation.h"

#include <algorithm>
#include <utility>

#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "game/shell/GameCanvas.h"

namespace qm {

namespace {
constexpr const char* kNavigationWarning = "Please make sure your explicit navigation is configured correctly.";

// Stricter than CanFocus: a node without a Selectable fails here. It does not look at visibility,
// so the caller tests that itself.
bool IsEnabledButton(const Node* n) {
    auto* s = n ? n->GetComponent<Selectable>() : nullptr;
    return s && s->enabled() && s->IsInteractable();
}
}  // namespace

bool CanFocus(const Node* element) {
    if (!element || element->destroyed() || !element->activeInHierarchy()) return false;
    auto* s = element->GetComponent<Selectable>();
    // A shown node with no Selectable, such as a plain picture, may hold the focus.
    return !s || (s->enabled() && s->IsInteractable());
}

bool FocusShown(Game& game) {
    GameCanvas* canvas = CanvasOf(game);
    return canvas && (canvas->IsGamepadInterface || canvas->uiManager.KeyboardFocus);
}

void Focus(Game& game, Node* element) {
    auto& es = game.scene.events();
    // Set in mouse mode too, so that when keyboard mode comes on SelectOnInput::Update finds a
    // control to show the focus on.
    es.SetFirstSelected(element);
    if (FocusShown(game))
        es.SetSelectedGameObject(element);
    else es.SetSelectedGameObject(nullptr);
}

Node* PanelOf(Game& game, const Node* element) {
    GameCanvas* canvas = CanvasOf(game);
    if (!canvas) return nullptr;
    const auto& stack = canvas->uiManager._allInterfaces();
    // The walk starts at the element itself, so a panel's own node yields that panel.
    for (const Node* n = element; n; n = n->parent())
        if (std::find(stack.begin(), stack.end(), n) != stack.end()) return const_cast<Node*>(n);
    return nullptr;
}

bool InTopPanel(Game& game, const Node* element) {
    Node* panel = PanelOf(game, element);
    // The canvas needs no test here: PanelOf returns a panel only when there is one.
    return !panel || CanvasOf(game)->uiManager.CheckIsHighInterface(panel);
}

namespace {
void Link(Game& game, const std::vector<Node*>& elements, bool column) {
    auto navi = [&game](Node* n) {
        auto* v = n->GetComponent<UINavi>();
        return v ? v : n->AddComponent<UINavi>(game);
    };
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (!elements[i]) continue;
        UINavi* v = navi(elements[i]);
        // The ends do not wrap round, and a null entry cuts the chain: in {A, null, B} neither A
        // nor B is linked to the other. Only one axis is written, so an element may belong to a
        // column and a row at once.
        Node* before = i > 0 ? elements[i - 1] : nullptr;
        Node* after = i + 1 < elements.size() ? elements[i + 1] : nullptr;
        if (column) {
            v->Up = before;
            v->Down = after;
        } else {
            v->Left = before;
            v->Right = after;
        }
    }
}
}  // namespace

void LinkColumn(Game& game, const std::vector<Node*>& elements) { Link(game, elements, true); }
void LinkRow(Game& game, const std::vector<Node*>& elements) { Link(game, elements, false); }

// [SECTION] SelectOnInput
void SelectOnInput::SetSelectedButton(Game& game, Node* element) { Focus(game, element); }

bool SelectOnInput::Manages() const {
    GameCanvas* canvas = CanvasOf(*_game);
    return !(canvas && canvas->IsGamepadInterface && !WorkingOnGamepad);
}

Routine SelectOnInput::FocusLater(Node* element) {
    co_await EndOfFrame{};
    // A null element is allowed and clears both selections, as for a panel with no default.
    Focus(*_game, element);
}

void SelectOnInput::FocusAtEndOfFrame(Node* element) {
    // The first request of a frame wins. Update asks again each frame until the focus has changed,
    // so without this test the routines would pile up.
    if (IsRoutineRunning(_pending)) return;
    _pending = StartRoutine(FocusLater(element));
}

bool SelectOnInput::Cancel() {
    // An open drop-down list closes first, keeping its value.
    auto& es = _game->scene.events();
    // In mouse mode there may be no current selection, so the first-selected control is tried as
    // well.
    for (Node* n : {es.currentSelectedGameObject(), es.firstSelectedGameObject()})
        if (auto* list = n ? n->GetComponent<Dropdown>() : nullptr; list && list->CancelList()) return true;
    // A cancel control that is hidden or disabled counts as none.
    if (!cancelButton || !CanFocus(cancelButton)) return false;
    if (cancelOnlyFocuses) {
        // The player sees where Cancel led even when the mouse was in use.
        if (GameCanvas* canvas = CanvasOf(*_game); canvas && !FocusShown(*_game)) canvas->uiManager.KeyboardFocus = true;
        // The selection only: the panel's default stays first-selected, as after a navigation step.
        _game->scene.events().SetSelectedGameObject(cancelButton);
    } else if (auto* b = cancelButton->GetComponent<Button>()) {
        b->Press();
    }
    return true;
}

void SelectOnInput::OnEnable() {
    if (GameCanvas* canvas = CanvasOf(*_game)) {
        // The panel below keeps its selection for when this one closes again.
        if (canvas->activeGO && canvas->activeGO != &node())
            if (auto* below = canvas->activeGO->GetComponent<SelectOnInput>()) {
                auto& es = _game->scene.events();
                // Taken now, before this panel's own default replaces it at the end of the frame.
                below->_remembered = es.currentSelectedGameObject() ? es.currentSelectedGameObject() : es.firstSelectedGameObject();
                below->_wasActive = false;
            }
        canvas->activeGO = &node();
    }
    // Marks the panel as already on top, so its first Update does not take the opening for a
    // return from a panel above.
    _wasActive = true;
    _remembered = nullptr;
    if (Manages()) FocusAtEndOfFrame(selectedObject);
}

void SelectOnInput::OnDisable() {
    GameCanvas* canvas = CanvasOf(*_game);
    // With activeGO empty, the panel now on top claims it in its next Update.
    if (canvas) canvas->activeGO = nullptr;
    auto& es = _game->scene.events();
    Node* cur = es.currentSelectedGameObject();
    // A control that is still shown keeps the selection, unless it is this panel's default.
    bool otherHoldsSelection = cur && cur->activeInHierarchy() && cur != selectedObject;
    if (!otherHoldsSelection) {
        es.SetFirstSelected(nullptr);
        es.SetSelectedGameObject(nullptr);
    }
}

void SelectOnInput::Update() {
    GameCanvas* canvas = CanvasOf(*_game);
    if (!canvas || !Manages()) return;
    if (!canvas->activeGO && canvas->uiManager.CheckIsHighInterface(&node())) canvas->activeGO = &node();
    if (canvas->activeGO != &node()) {
        _wasActive = false;
        return;
    }
    auto& es = _game->scene.events();
    // True only in the first update after the panel was covered. If the remembered control can no
    // longer take focus, the checks below choose another.
    if (!std::exchange(_wasActive, true)) {
        // Back on top: the panel above closed.
        Node* back = std::exchange(_remembered, nullptr);
        if (back && CanFocus(back)) {
            // The default becomes first-selected again even though the remembered control gets the
            // selection; otherwise the check on selectedObject below would pull the focus back to
            // the default.
            es.SetFirstSelected(selectedObject ? selectedObject : back);
            es.SetSelectedGameObject(FocusShown(*_game) ? back : nullptr);
            return;
        }
    }
    // Keyboard mode came on with the panel open: its focus shows at once.
    if (FocusShown(*_game) && !es.currentSelectedGameObject() && es.firstSelectedGameObject() && CanFocus(es.firstSelectedGameObject()) &&
        PanelOf(*_game, es.firstSelectedGameObject()) == &node()) {
        FocusAtEndOfFrame(es.firstSelectedGameObject());
        return;
    }
    Node* first = es.firstSelectedGameObject();
    bool nothingSelected = !es.currentSelectedGameObject() && !first;
    // Two cases ask for the default: nothing is selected at all, or a usable default is not
    // first-selected. So assigning a new selectedObject while the panel is open moves the focus to
    // it, and the request stops once Focus has made it first-selected.
    if ((nothingSelected && selectedObject) || (selectedObject && selectedObject->activeInHierarchy() && IsEnabledButton(selectedObject) && selectedObject != first)) {
        FocusAtEndOfFrame(selectedObject);
        return;
    }
    if (UseSelectDirection && selectedObject && !CanFocus(selectedObject) && selectedObject == first) {
        // The default cannot take focus: walk on from it to the first element that can.
        Node* n = selectedObject;
        // The bound ends a walk round a ring of links, such as two disabled buttons that name each
        // other. The focus stays on the element found until the default becomes usable; then the
        // check above brings it back.
        for (int guard = 0; guard < 64 && n; ++guard) {
            auto* navi = n->GetComponent<UINavi>();
            n = navi ? navi->Neighbour(selectDirection) : nullptr;
            if (n && CanFocus(n)) {
                FocusAtEndOfFrame(n);
                return;
            }
        }
    }
}

// [SECTION] UINavi
void UINavi::Awake() {
    if (!AlphaIsInteractable)
        if (auto* img = node().GetComponent<Image>()) img->alphaHitTestMinimumThreshold = 0.5f;
}

Node* UINavi::Neighbour(SelectDirection d) const {
    switch (d) {
        case SelectDirection::Up: return Up;
        case SelectDirection::Down: return Down;
        case SelectDirection::Left: return Left;
        case SelectDirection::Right: return Right;
    }
    return nullptr;
}

void UINavi::LateUpdate() {
    auto* img = node().GetComponent<Image>();
    if (!img) return;
    bool on = FocusShown(*_game) && _game->scene.events().currentSelectedGameObject() == &node();
    if (img->outlineEnabled() != on) img->SetMaterialFloat("_OutlineEnabled", on ? 1.f : 0.f);
}

// Hovering selects in mouse mode too, without an outline since LateUpdate also asks FocusShown.
// First-selected stays as it was.
void UINavi::OnPointerEnter(const PointerEvent&) { _game->scene.events().SetSelectedGameObject(&node()); }

void UINavi::OnPointerExit(const PointerEvent&) {
    auto& es = _game->scene.events();
    // The pointer may already have entered another element, whose selection must stay.
    if (es.currentSelectedGameObject() == &node()) es.SetSelectedGameObject(nullptr);
}

Routine UINavi::SelectLater(Node* element) {
    co_await EndOfFrame{};
    // Checked again because the element may have been hidden between the push and the end of the
    // frame.
    if (!element || element->destroyed() || !element->activeInHierarchy()) {
        _game->log.Warning(kNavigationWarning);
        co_return;
    }
    // First-selected is left alone on purpose: were it moved along, SelectOnInput::Update would
    // see that it differs from the panel's default and take the focus back.
    _game->scene.events().SetSelectedGameObject(element);
}

// Started only by the first-selected element when nothing is selected, so Focus brings up the
// selection without changing the default.
Routine UINavi::FocusSelfLater() {
    co_await EndOfFrame{};
    Focus(*_game, &node());
}

void UINavi::Update() {
    GameCanvas* canvas = CanvasOf(*_game);
    if (!canvas) return;
    auto& es = _game->scene.events();
    Node* cur = es.currentSelectedGameObject();
    Node* first = es.firstSelectedGameObject();
    bool firstMissing = !first || !first->activeInHierarchy();
    // 1. Only the selected element acts; with no selection, the first-selected one. A panel under
    //    the top one never navigates, and with nothing to start from nothing does (the panel's
    //    SelectOnInput gives the default): waking every element would race them for the focus.
    if (!InTopPanel(*_game, &node())) return;
    // An open drop-down takes the directions for its own list.
    if (auto* list = node().GetComponent<Dropdown>(); list && list->expanded()) return;
    if (cur) {
        if (cur != &node()) return;
    } else if (firstMissing || first != &node()) {
        return;
    }
    // 2.
    InputAction& nav = canvas->GetUINavigation();
    if (!nav.triggered()) return;
    Vec2 v = nav.ReadVector2();
    auto& gm = _game->gm;
    if (gm.MenuMoving || v == Vec2{0, 0}) return;
    // 3. One push, one step.
    gm.MenuMoving = true;
    // 4. The first push only wakes the focus up.
    if (!cur && (firstMissing || first == &node())) {
        StartRoutine(FocusSelfLater());
        return;
    }
    // 5.
    SelectDirection dir;
    Node* candidate = nullptr;
    // Horizontal wins over vertical, but only where a neighbour exists: a push of (0.7, -0.7) with
    // no Right goes Down.
    if (v.x < 0 && Left) dir = SelectDirection::Left, candidate = Left;
    else if (v.x > 0 && Right) dir = SelectDirection::Right, candidate = Right;
    else if (v.y < 0 && Down) dir = SelectDirection::Down, candidate = Down;
    else if (v.y > 0 && Up) dir = SelectDirection::Up, candidate = Up;
    else return;
    // Steps over elements that cannot take focus: from A, with B disabled, a push goes on to C. An
    // element's SelectedWhenNotInteractable comes before its neighbour in the push's direction.
    for (int guard = 0; guard < 64 && candidate && !CanFocus(candidate); ++guard) {
        auto* navi = candidate->GetComponent<UINavi>();
        if (!navi) break;
        candidate = navi->SelectedWhenNotInteractable ? navi->SelectedWhenNotInteractable : navi->Neighbour(dir);
    }
    // Running off the end leaves the focus where it is, though the push is used up.
    if (!candidate) return;
    // 6.
    StartRoutine(SelectLater(candidate));
}

}  // namespace qm
