// TitlePanel: the gallery of every title of the content, for games whose game screen has no book
// button (the title bar opens it there). Eighteen cells a page, each an earned title's picture and
// name or the unknown picture; cells are made from the template when a page first needs them and
// reused after, never destroyed. The page count is fixed when the panel is created, from the
// content loaded by then.
//
// Lifetimes: a component of the panel node built by BuildBook; the scene owns every node.
#pragma once

#include <functional>
#include <vector>

#include "engine/Node.h"
#include "engine/Widgets.h"
#include "game/rules/GameManager.h"
#include "game/shell/ShellScreens.h"

namespace qm {

struct Game;
class TitleScript;

class TitlePanel : public Component, public TitlesScreen {
public:
    explicit TitlePanel(Game& game) : _game(&game) {}

    static constexpr int TITLES_ON_PAGE = 18;

    // [SECTION] Parts set by the builder
    Node* Grid = nullptr;
    // Makes one cell inside the grid (the template).
    std::function<TitleScript*(Node* grid)> CellTemplate;
    Button* NextBtn = nullptr;
    Button* PreviousBtn = nullptr;

    // [SECTION] Operations bound to the buttons
    void ReturnButton() override;
    void NextButton();
    void PreviousButton();
    void SetTitles();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // [SECTION] Read by tests
    int page() const { return _page; }
    int pagesCount() const { return _pagesCount; }
    const std::vector<TitleScript*>& cells() const { return _cells; }

private:
    void ClickSound();
    Game* _game;
    States _oldGameState = States::Game;
    int _page = 1;
    int _pagesCount = 1;
    std::vector<TitleScript*> _cells;
};

}  // namespace qm
