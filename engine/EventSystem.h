// The interface event system: the first-selected element and the current selection, pointer
// enter and leave, pointer-over-interface, presses, clicks and drags, and submit.
//
// The pointer is the mouse, the pen, or the latest touch, in canvas coordinates. Each frame the
// topmost drawn graphic under it that accepts rays is the hit (see Graphic::RaycastHit: inactive
// nodes, non-raycast targets, groups that block no rays and transparent pixels of images with an
// alpha threshold are skipped). Enter and exit go to every node of the hit's ancestor chain that
// gained or lost the pointer, as nested buttons expect. A click goes to the component that took
// the press when the release happens over it.
//
// The event system holds plain pointers to nodes; the scene clears them when a node is destroyed.
// It owns nothing.
#pragma once

#include <vector>

#include "engine/Math.h"

namespace qm {

class Node;
class Scene;
class Component;
class InputAction;

class EventSystem {
public:
    explicit EventSystem(Scene& scene) : _scene(&scene) {}

    Node* firstSelectedGameObject() const { return _firstSelected; }
    void SetFirstSelected(Node* n) { _firstSelected = n; }
    Node* currentSelectedGameObject() const { return _selected; }
    // Deselects the old selection and selects `n` (nullptr clears), calling OnDeselect / OnSelect.
    void SetSelectedGameObject(Node* n);

    // Whether the pointer is over an element that takes rays (as of the last frame).
    bool IsPointerOverGameObject() const { return _hovered != nullptr; }
    Node* hovered() const { return _hovered; }
    // The topmost element under a canvas point, or nullptr.
    Node* Raycast(Vec2 canvasPoint) const;

    // When set, a triggered submit action submits the current selection.
    InputAction* submitAction = nullptr;
    // The event system ignores the pointer when off (keyboard-only test runs, transitions).
    bool pointerEnabled = true;
    // While set (a gamepad is in use), a pointer resting where it was takes no enter and no press:
    // a mouse left over a button must not take its hover when a panel closes above it. The first
    // move or press of the pointer ends the rest.
    bool ignoreRestingPointer = false;

    // Called by the scene each frame after the input update.
    void Process();
    // Drops every reference into the subtree of `n` (it is being destroyed).
    void Forget(Node& n);
    void ForgetComponent(Component* c);

private:
    Scene* _scene;
    Node* _firstSelected = nullptr;
    Node* _selected = nullptr;
    Node* _hovered = nullptr;
    std::vector<Node*> _enterChain;  // nodes that received enter, innermost first
    Component* _pressTarget = nullptr;
    Node* _pressNode = nullptr;
    Component* _dragTarget = nullptr;
    bool _wasDown = false;
    bool _resting = false;
    Vec2 _restingAt;
};

}  // namespace qm
