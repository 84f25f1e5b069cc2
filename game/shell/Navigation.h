// Keyboard and gamepad focus: SelectOnInput on panels, UINavi on the elements inside them.
//
// The event system keeps one first-selected element (a panel's default) and one current selection
// (the element with keyboard and gamepad focus). In gamepad or keyboard mode (FocusShown) focusing
// an element makes it the current selection, and the selected element's picture is outlined; in
// mouse and touch mode the selection is cleared, so nothing shows a focus highlight.
//
// A panel declares its focus on its SelectOnInput: `selectedObject` is the control focused when
// the panel opens, `cancelButton` the control Cancel acts on. Only the elements of the top panel
// of the stack navigate, so a panel on top takes the input. When a panel opens over another, the
// one below remembers its selection and gets it back when the panel above closes.
// Focus changes are applied at the end of the frame, after every panel and element has had its
// update, so one frame's navigation sees one consistent selection.
//
// A directional push moves focus one step: the element that acts sets GameManager.MenuMoving, and
// the scene root clears it only once "Navigate" rests at (0, 0) again.
//
// Both are components on their nodes; neighbour and default pointers name nodes of the same scene,
// which live for the whole run (panels are never destroyed).
#pragma once

#include <vector>

#include "engine/Node.h"
#include "game/Game.h"

namespace qm {

class GameCanvas;

enum class SelectDirection { Up = 0, Down = 1, Left = 2, Right = 3 };

class SelectOnInput : public Component {
public:
    explicit SelectOnInput(Game& game) : _game(&game) {}

    Node* selectedObject = nullptr;
    bool WorkingOnGamepad = true;
    bool UseSelectDirection = false;
    SelectDirection selectDirection = SelectDirection::Down;
    // The control Cancel presses while this panel is on top (nullptr: the shortcut table decides);
    // with `cancelOnlyFocuses` Cancel only moves the focus to it, for a control that must never
    // act on one stray press (the main menu's exit).
    Node* cancelButton = nullptr;
    bool cancelOnlyFocuses = false;
    // Acts on Cancel as declared; false when the panel declares no cancel control.
    bool Cancel();

    void SetSelectedObject(Node* element) { selectedObject = element; }
    Node* GetSelectedObject() const { return selectedObject; }
    // Class-wide in spirit: makes `element` first-selected and, in gamepad mode, the selection.
    static void SetSelectedButton(Game& game, Node* element);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool Manages() const;
    void FocusAtEndOfFrame(Node* element);
    Routine FocusLater(Node* element);
    Game* _game;
    RoutineHandle _pending;
    Node* _remembered = nullptr;  // the selection to give back when the panel above closes
    bool _wasActive = false;
};

class UINavi : public Component {
public:
    explicit UINavi(Game& game) : _game(&game) {}

    Node* Up = nullptr;
    Node* Down = nullptr;
    Node* Left = nullptr;
    Node* Right = nullptr;
    Node* SelectedWhenNotInteractable = nullptr;
    bool AlphaIsInteractable = true;  // false: only pixels at least half opaque take the pointer

    void SetUp(Node* n) { Up = n; }
    void SetDown(Node* n) { Down = n; }
    void SetLeft(Node* n) { Left = n; }
    void SetRight(Node* n) { Right = n; }
    Node* GetUp() const { return Up; }
    Node* GetDown() const { return Down; }
    Node* GetLeft() const { return Left; }
    Node* GetRight() const { return Right; }

    unsigned EventMask() const override { return PointerEnterExit; }
    void Awake() override;
    void Update() override;
    // The focus highlight: the outline of the node's picture, while selected in a focus mode.
    void LateUpdate() override;
    void OnPointerEnter(const PointerEvent&) override;
    void OnPointerExit(const PointerEvent&) override;

    // The neighbour in a direction, or nullptr.
    Node* Neighbour(SelectDirection d) const;

private:
    Routine SelectLater(Node* element);
    Routine FocusSelfLater();
    Game* _game;
};

// Whether an element can take focus: shown, and when it is a button, an interactable one.
bool CanFocus(const Node* element);
// Focuses an element now: first-selected, and the selection in a focus mode (else cleared).
void Focus(Game& game, Node* element);
// Whether the focus is shown: gamepad mode, or keyboard mode (a key pressed since the mouse last
// moved or clicked).
bool FocusShown(Game& game);
// The nearest enclosing panel of the stack, or nullptr when the node lies in none.
Node* PanelOf(Game& game, const Node* element);
// Whether the element may take input now: it lies in the top panel, or in no panel of the stack.
bool InTopPanel(Game& game, const Node* element);
// Automatic neighbours: gives each element a UINavi (when it has none) linked to the next and the
// previous one, top to bottom (a column) or left to right (a row). Hidden or disabled elements
// are walked over while navigating, so a list may hold elements that are not always shown.
void LinkColumn(Game& game, const std::vector<Node*>& elements);
void LinkRow(Game& game, const std::vector<Node*>& elements);

}  // namespace qm
