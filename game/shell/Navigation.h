// Keyboard and gamepad focus: SelectOnInput on panels, UINavi on the elements inside them.
//
// The event system keeps one first-selected element (a panel's default) and one current selection
// (the element with keyboard and gamepad focus). In gamepad mode focusing an element makes it the
// current selection; in touch mode the selection is cleared, so nothing shows a focus highlight.
// Focus changes are applied at the end of the frame, after every panel and element has had its
// update, so one frame's navigation sees one consistent selection.
//
// A directional push moves focus one step: the element that acts sets GameManager.MenuMoving, and
// the scene root clears it only once "Navigate" rests at (0, 0) again.
//
// Both are components on their nodes; neighbour and default pointers name nodes of the same scene,
// which live for the whole run (panels are never destroyed).
#pragma once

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
// Focuses an element now: first-selected, and the selection in gamepad mode (else cleared).
void Focus(Game& game, Node* element);

}  // namespace qm
