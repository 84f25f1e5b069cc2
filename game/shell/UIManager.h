// UIManager: the stack of open panels and the one shared dimmer kept directly under the top panel.
//
// Every panel is shown and hidden through OpenInterface / CloseInterface. The dimmer and the
// panels are siblings under one parent, so "under" is drawing order: the dimmer's sibling index is
// moved next to the top panel's. Panels are owned by the scene; the stack holds plain pointers to
// nodes that live for the whole run.
#pragma once

#include <vector>

namespace qm {

class Node;

class UIManager {
public:
    Node* UIDarkness = nullptr;  // the dimmer
    // Keyboard mode: a key was pressed since the mouse last moved or clicked. With gamepad mode it
    // decides whether the focus is shown (Navigation.h); the shortcut dispatcher keeps it.
    bool KeyboardFocus = false;

    // Shows the panel and pushes it unless it is already in the stack (then it keeps its place).
    // With two or more panels open the dimmer moves directly under the top one and is shown.
    void OpenInterface(Node* panel);
    // Removes the panel (when present) and hides it. Fewer than two panels left: the dimmer hides;
    // otherwise, when the closed panel was the top, the dimmer moves under the new top.
    void CloseInterface(Node* panel);
    void CloseHighInterface();
    bool CheckIsHighInterface(const Node* panel) const;
    const std::vector<Node*>& _allInterfaces() const { return _stack; }
    Node* top() const { return _stack.empty() ? nullptr : _stack.back(); }

private:
    void PutDimmerUnder(Node* panel);
    std::vector<Node*> _stack;
};

}  // namespace qm
