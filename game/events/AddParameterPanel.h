// AddParameterPanel: the administrator's parameter panel, a panel of the interface stack. It gives
// the running game an item, a skill or a status, or takes one away: a drop-down lists what can be
// given (or taken), and the add (or delete) button applies the entry chosen. Its first entry is the
// empty choice, with which the button does nothing and the panel stays open.
//
// What the lists hold and what the buttons change is the rules' (game/rules/AdminTools); the
// panel only shows the entries and hands the chosen number on. It does not refresh the game
// screen's strips: they show the change at their next refresh.
//
// Keyboard and gamepad: the drop-down has the focus when the panel opens; Submit opens its list,
// Up and Down move through it, Submit picks, Cancel closes the list (and, with the list closed,
// the panel). Down leads from the drop-down to the buttons.
//
// Lifetimes: a component of the panel node, alive for the whole run; its controls are borrowed
// scene objects.
#pragma once

#include <optional>
#include <vector>

#include "engine/Node.h"
#include "engine/Widgets.h"
#include "game/rules/AdminTools.h"

namespace qm {

struct Game;
struct ShellScene;

class AddParameterPanel : public Component {
public:
    explicit AddParameterPanel(Game& game) : _game(&game) {}

    // [SECTION] Set in the scene
    Text* PanelNameText = nullptr;
    Dropdown* ParameterDropdown = nullptr;
    Node* AddBtn = nullptr;
    Node* DeleteBtn = nullptr;

    // [SECTION] Operations
    // Fills the panel for giving (or taking) parameters of `parameterType` and opens it.
    void AddParameter(ParameterTypes parameterType);
    void DeleteParameter(ParameterTypes parameterType);
    void AddButton();
    void DeleteButton();
    void CancelButton();

    // [SECTION] Run-time state
    ParameterTypes _parameterType = ParameterTypes::Item;
    std::vector<int> _parameterData;  // entry k >= 1 of the drop-down stands for _parameterData[k - 1]

private:
    void Open(const ParameterChoice& choice, bool adding);
    // The number behind the selected entry; none for the empty choice.
    std::optional<int> Chosen() const;
    void Close();
    Game* _game;
};

// Builds the panel under the shell's panels and registers it with the scene root
// (GameCanvas::AddParameterPanel).
AddParameterPanel* BuildAddParameterPanel(Game& game, ShellScene& shell);

}  // namespace qm
