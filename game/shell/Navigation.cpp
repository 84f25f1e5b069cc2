#include "game/shell/Navigation.h"

#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "game/shell/GameCanvas.h"

namespace qm {

namespace {
constexpr const char* kNavigationWarning = "Please make sure your explicit navigation is configured correctly.";

bool IsEnabledButton(const Node* n) {
    auto* s = n ? n->GetComponent<Selectable>() : nullptr;
    return s && s->enabled() && s->IsInteractable();
}
}  // namespace

bool CanFocus(const Node* element) {
    if (!element || element->destroyed() || !element->activeInHierarchy()) return false;
    auto* s = element->GetComponent<Selectable>();
    return !s || (s->enabled() && s->IsInteractable());
}

void Focus(Game& game, Node* element) {
    auto& es = game.scene.events();
    es.SetFirstSelected(element);
    GameCanvas* canvas = CanvasOf(game);
    if (canvas && canvas->IsGamepadInterface) es.SetSelectedGameObject(element);
    else es.SetSelectedGameObject(nullptr);
}

// [SECTION] SelectOnInput
void SelectOnInput::SetSelectedButton(Game& game, Node* element) { Focus(game, element); }

bool SelectOnInput::Manages() const {
    GameCanvas* canvas = CanvasOf(*_game);
    return !(canvas && canvas->IsGamepadInterface && !WorkingOnGamepad);
}

Routine SelectOnInput::FocusLater(Node* element) {
    co_await EndOfFrame{};
    Focus(*_game, element);
}

void SelectOnInput::FocusAtEndOfFrame(Node* element) {
    if (IsRoutineRunning(_pending)) return;
    _pending = StartRoutine(FocusLater(element));
}

void SelectOnInput::OnEnable() {
    if (GameCanvas* canvas = CanvasOf(*_game)) canvas->activeGO = &node();
    if (Manages()) FocusAtEndOfFrame(selectedObject);
}

void SelectOnInput::OnDisable() {
    GameCanvas* canvas = CanvasOf(*_game);
    if (canvas) canvas->activeGO = nullptr;
    auto& es = _game->scene.events();
    Node* cur = es.currentSelectedGameObject();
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
    if (canvas->activeGO != &node()) return;
    auto& es = _game->scene.events();
    Node* first = es.firstSelectedGameObject();
    bool nothingSelected = !es.currentSelectedGameObject() && !first;
    if ((nothingSelected && selectedObject) || (selectedObject && selectedObject->activeInHierarchy() && IsEnabledButton(selectedObject) && selectedObject != first)) {
        FocusAtEndOfFrame(selectedObject);
        return;
    }
    if (UseSelectDirection && selectedObject && !CanFocus(selectedObject) && selectedObject == first) {
        // The default cannot take focus: walk on from it to the first element that can.
        Node* n = selectedObject;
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

void UINavi::OnPointerEnter(const PointerEvent&) { _game->scene.events().SetSelectedGameObject(&node()); }

void UINavi::OnPointerExit(const PointerEvent&) {
    auto& es = _game->scene.events();
    if (es.currentSelectedGameObject() == &node()) es.SetSelectedGameObject(nullptr);
}

Routine UINavi::SelectLater(Node* element) {
    co_await EndOfFrame{};
    if (!element || element->destroyed() || !element->activeInHierarchy()) {
        _game->log.Warning(kNavigationWarning);
        co_return;
    }
    _game->scene.events().SetSelectedGameObject(element);
}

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
    // 1. Only the selected element acts; with no selection, the first-selected one, or any
    //    element when that is missing or hidden.
    if (cur) {
        if (cur != &node()) return;
    } else if (!firstMissing && first != &node()) {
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
    if (v.x < 0 && Left) dir = SelectDirection::Left, candidate = Left;
    else if (v.x > 0 && Right) dir = SelectDirection::Right, candidate = Right;
    else if (v.y < 0 && Down) dir = SelectDirection::Down, candidate = Down;
    else if (v.y > 0 && Up) dir = SelectDirection::Up, candidate = Up;
    else return;
    for (int guard = 0; guard < 64 && candidate && !CanFocus(candidate); ++guard) {
        auto* navi = candidate->GetComponent<UINavi>();
        if (!navi) break;
        candidate = navi->SelectedWhenNotInteractable ? navi->SelectedWhenNotInteractable : navi->Neighbour(dir);
    }
    if (!candidate) return;
    // 6.
    StartRoutine(SelectLater(candidate));
}

}  // namespace qm
