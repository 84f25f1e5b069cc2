// BookPanel: the player's collection, opened over the game screen or the map. Five tabs: the
// heroes met, the items and skills held (the live record), every title of the content, earned or
// not, and every final, reached or not. Entries are cells of a paged grid (a smaller grid for the
// titles); selecting one shows its picture, name and description, lets the player wear the shown
// title, or replays a reached final on the final panel.
//
// The book opens where the game screen points it (SetTabBookTabs before it is shown): at the tab
// and entry that an effect just added, at the hero of the scroll's portrait, or at the title worn.
// A pending entry that left its list since (an item used up) opens the tab at page 1 with nothing
// selected. Closing it saves the profile only when the worn title changed.
//
// Input while it is the screen: LB / RB turn pages, LT / RT switch tabs, the book action and
// Cancel close it, the title action wears the shown title; in gamepad mode the selected cell
// holds the focus. The map's own actions are off while it is shown, since the map action shares
// the left shoulder with the page turn.
//
// Lifetimes: a component of the panel node built by BuildBook; the scene owns every node and the
// book borrows them.
#pragma once

#include <vector>

#include "engine/Node.h"
#include "engine/Widgets.h"
#include "game/rules/GameManager.h"
#include "game/shell/ShellScreens.h"

namespace qm {

struct Game;
class Localize;
class TitleScript;

class BookPanel : public Component, public BookScreen {
public:
    explicit BookPanel(Game& game) : _game(&game) {}

    // [SECTION] Scene settings and parts set by the builder
    int MaxCountOnPage = 8;
    int MaxCountTitlesOnPage = 12;
    Localize* TabNameText = nullptr;
    Node* NoGridObjectsText = nullptr;  // with a Localize
    Text* PageNumText = nullptr;
    Node* Grid = nullptr;
    std::vector<TitleScript*> GridObjects;
    Node* GridSmall = nullptr;
    std::vector<TitleScript*> GridObjectsSmall;
    Node* SelectedObjectDetail = nullptr;
    Image* SelectedObjectDetailIcon = nullptr;
    Localize* SelectedObjectNameText = nullptr;
    RichText* SelectedObjectDescriptionText = nullptr;
    Node* SetTitleButton = nullptr;
    Node* DetailHint = nullptr;  // shown while the detail area is not
    Node* ArrowsPanel = nullptr;
    Node* PreviousPageButton = nullptr;
    Node* NextPageButton = nullptr;
    std::vector<Toggle*> Tabs;          // index = BookTabs
    std::vector<Node*> TabBackgrounds;  // index = BookTabs: hidden on the selected tab
    Node* ReturnBtn = nullptr;
    int GridColumns = 4, GridSmallColumns = 4;  // for the keys' and the stick's neighbours

    // [SECTION] Operations
    void SetTabBookTabs(BookTabs tab, int num) override;
    void SetTabNum(int tab);
    void SetNextPageButton(bool next);
    void GamepadLB() override;
    void GamepadRB() override;
    void GamepadLT() override;
    void GamepadRT() override;
    void ReturnButton() override;
    void SetTitle() override;
    void SetDetail(int num, BookTabs bookTab);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // [SECTION] Read by tests and the sim
    int selectedTab() const { return _selectedTab; }
    int currentPage() const { return _currentPage; }
    int maxPages() const { return _maxPages; }
    int titleNum() const { return _titleNum; }
    bool shown() const { return node().activeSelf(); }
    // The cells of the grid the shown tab uses.
    const std::vector<TitleScript*>& Cells() const;
    // The cell selected now, or nullptr.
    TitleScript* SelectedCell() const;

private:
    void SetTab();
    void SetPageData();
    void SetPageNum();
    // The keys' and the stick's way between the tabs, the shown cells, the arrows and the buttons.
    void LinkFocus();
    void SelectCell(std::size_t index);
    void ClickSound();
    // The live record's list behind a list tab (heroes, items, skills), nullptr for the others.
    const std::vector<int>* TabList(int tab) const;
    bool ListJumpPending() const { return _selectActiveHero || _selectActiveItem || _selectActiveSkill; }

    Game* _game;
    States _oldGameState = States::Game;
    int _selectedTab = 0;
    int _currentPage = 1;
    int _maxPages = 1;
    int _titleNum = 0;
    int _selectActiveNum = 0;
    bool _selectActiveHero = false, _selectActiveItem = false, _selectActiveSkill = false, _selectActiveTitle = false;
    int _currentTitle = 0;
    bool _dontShowDetail = false;
};

}  // namespace qm
