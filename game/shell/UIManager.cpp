#include "game/shell/UIManager.h"

#include <algorithm>

#include "engine/Node.h"

namespace qm {

void UIManager::PutDimmerUnder(Node* panel) {
    if (!UIDarkness || !panel || UIDarkness->parent() != panel->parent()) return;
    int top = panel->GetSiblingIndex();
    int dim = UIDarkness->GetSiblingIndex();
    // Moving the dimmer out from before the panel shifts the panel down by one.
    UIDarkness->SetSiblingIndex(top < dim ? top : top - 1);
}

void UIManager::OpenInterface(Node* panel) {
    if (!panel) return;
    panel->SetActive(true);
    if (std::find(_stack.begin(), _stack.end(), panel) == _stack.end()) _stack.push_back(panel);
    if (_stack.size() >= 2 && UIDarkness) {
        PutDimmerUnder(_stack.back());
        UIDarkness->SetActive(true);
    }
}

void UIManager::CloseInterface(Node* panel) {
    if (!panel) return;
    bool wasTop = CheckIsHighInterface(panel);
    std::erase(_stack, panel);
    if (_stack.size() < 2) {
        if (UIDarkness) UIDarkness->SetActive(false);
    } else if (wasTop) {
        // Under the new top, whichever side of the dimmer it lies on (moving the dimmer to the
        // top's own index when the top lies after it would put the dimmer over the top panel).
        PutDimmerUnder(_stack.back());
    }
    panel->SetActive(false);
}

void UIManager::CloseHighInterface() {
    if (!_stack.empty()) CloseInterface(_stack.back());
}

bool UIManager::CheckIsHighInterface(const Node* panel) const { return !_stack.empty() && _stack.back() == panel; }

}  // namespace qm
