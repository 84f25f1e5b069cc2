// The game screen's administrator panel: in administrator mode a collapsed button in the top-left
// corner, which expands into the test buttons (jumps between events, the parameter panels, the
// statuses, music, sounds, the location's effects, every path and passage opened, the reload of
// the pack's tables) and one pair of buttons per characteristic, each with its icon, that raise
// and lower it. UIScript shows and hides it (SetAdminPanel, OpenAdminPanel) and holds what the
// buttons do; this file builds it.
//
// Keys: Z expands and collapses it, F5 reloads the tables (also on the travel map). With the
// keyboard or a pad, Up from the cards leads into the panel and Down from its bottom row back.
//
// Everything built belongs to the game's scene; components borrow their Game and UIScript.
#pragma once

#include <functional>

#include "engine/Node.h"
#include "engine/Widgets.h"

namespace qm {

struct Game;
struct ShellScene;
struct GameScreenNodes;
class UIScript;

// One characteristic's entry: a button that raises it, shown with the characteristic's icon, and
// one beside it that lowers it, with the icon of its loss.
class AdminParameterButtonScript : public Component {
public:
    AdminParameterButtonScript(Game& game, UIScript& ui) : _game(&game), _ui(&ui) {}
    Image* ParameterImage = nullptr;
    Image* RemoveImage = nullptr;
    void SetParameter(int num);
    int Num() const { return _num; }
    void Start() override { SetParameter(_num); }
    void AddButton();
    void RemoveButton();

private:
    Game* _game;
    UIScript* _ui;
    int _num = 0;
};

// The administrator's keys while the screen it sits on has the input: AdminPanelButton (Z) and
// AdminReload (F5). It sits on the administrator panel, so it listens only in administrator mode.
class AdminKeys : public Component {
public:
    explicit AdminKeys(Game& game) : _game(&game) {}
    std::function<void()> onPanelButton;
    std::function<void()> onReload;
    void Update() override;

private:
    Game* _game;
};

// Builds the panel into the game screen and sets UIScript's administrator fields.
void BuildAdminPanel(Game& game, ShellScene& shell, const GameScreenNodes& screen);

// A small button of the administrator's panels with a localized label.
Node* AdminButton(Game& game, Node* parent, const std::string& name, const std::string& key, Vec2 size, std::function<void()> click);

}  // namespace qm
