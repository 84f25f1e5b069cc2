/*
 * Runs the collection panel as one chain: a tab change goes through SetTabNum to SetTab, which
 * sets page count and visibility, then SetPageData fills the cells and LinkFocus rewires the focus
 * neighbours. A target stored by SetTabBookTabs travels along that chain in the _selectActive
 * flags, picks the page in SetTab and the cell in SetPageData, and is then dropped. SetDetail
 * fills the detail area for one entry or replays a final. OnEnable and OnDisable bracket a
 * showing: they swap the game state and the map action, and compare the worn title to decide on a
 * save.
 */
#include "game/book/BookPanel.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/book/TitleScript.h"
#include "game/content/LangSystem.h"
#include "game/content/Localize.h"
#include "game/content/TextKeys.h"
#include "game/endings/FinalPanel.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/Navigation.h"

namespace qm {

namespace {

bool Has(const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }

// Rounds up, so 9 entries at 8 per page give 2 pages and 0 entries give 0. Called with an entry's
// index plus one it gives that entry's page: index 8 becomes 9 and lands on page 2.
int PagesFor(int count, int perPage) { return perPage > 0 ? (count + perPage - 1) / perPage : 0; }

// Titles and finals in the content's order, by their own numbers: a table that skips a number
// (finals 1 and 3) shows what it has, not a gap and an entry past its end.
std::vector<int> TitleNumbers(const GameManager& gm) {
    std::vector<int> out;
    for (const auto& [num, gains] : gm.TitlesText) out.push_back(num);
    return out;
}

// Gives -1 for a missing value; callers test for it or clear their pending target before using the
// position.
int PositionOf(const std::vector<int>& list, int v) {
    auto it = std::find(list.begin(), list.end(), v);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// Accepts a null node, so optional parts need no check at the call, and calls SetActive only on a
// real change.
void Show(Node* n, bool shown) {
    if (n && n->activeSelf() != shown) n->SetActive(shown);
}

// Bounds the table of tab names in SetTab and the last tab GamepadRT can reach.
constexpr int kTabCount = 5;

// Every cell off, quietly: also the last one of a group that keeps one cell on, as a page being
// refilled owes nothing to the page before it.
void ClearCells(const std::vector<TitleScript*>& cells) {
    for (TitleScript* cell : cells) {
        if (!cell->_toggle) continue;
        // A group that insists on one selected cell would hold the last one on, so switching off
        // is allowed for the moment and the group's own setting is put back afterwards. SetTab's
        // choice for the tab survives this.
        ToggleGroup* group = cell->_toggle->group();
        const bool allow = group && group->allowSwitchOff;
        if (group) group->allowSwitchOff = true;
        cell->_toggle->SetIsOnWithoutNotify(false);
        if (group) group->allowSwitchOff = allow;
    }
}

}  // namespace

// [SECTION] Opening

void BookPanel::SetTabBookTabs(BookTabs tab, int num) {
    // Set before any toggle is touched: while the book is hidden, SetTabNum ignores every tab but
    // the one recorded here.
    _selectedTab = static_cast<int>(tab);
    _selectActiveNum = num;
    // A number of 0 or below leaves the flag down, which opens the tab at page 1 with nothing
    // selected.
    _selectActiveHero = tab == BookTabs::Heroes && num > 0;
    _selectActiveItem = tab == BookTabs::Items && num > 0;
    _selectActiveSkill = tab == BookTabs::Skills && num > 0;
    // The titles tab ignores num: its target is the title worn, read from the profile in SetTab
    // and SetPageData.
    _selectActiveTitle = tab == BookTabs::Titles;
    // The other tabs go off quietly, so none of them reports a change while the target is still
    // pending.
    for (int i = 0; i < static_cast<int>(Tabs.size()); ++i)
        if (i != _selectedTab && Tabs[static_cast<std::size_t>(i)]) Tabs[static_cast<std::size_t>(i)]->SetIsOnWithoutNotify(false);
    if (_selectedTab < 0 || _selectedTab >= static_cast<int>(Tabs.size())) return;
    Toggle* on = Tabs[static_cast<std::size_t>(_selectedTab)];
    // A toggle already on sends no change; the page must still follow the new target.
    if (on->isOn())
        SetTabNum(_selectedTab);
    else
        on->SetIsOn(true);
}

void BookPanel::OnEnable() {
    auto& gm = _game->gm;
    // Paired with the Enable in OnDisable.
    if (GameCanvas* c = CanvasOf(*_game); c && c->controls) c->GetNewInput().MapButton.Disable();
    // Kept so that OnDisable can tell whether the worn title changed during this showing.
    _currentTitle = _game->storage.NodesData.LastTitle;
    // Must be read before the next line overwrites it; ReturnButton puts it back and OnDisable
    // uses it to see whether the map lies underneath.
    _oldGameState = gm.GameState;
    gm.GameState = States::Book;
    // A cell selected while the book was hidden takes the focus now that it can be seen.
    if (TitleScript* cell = SelectedCell(); cell && CanvasOf(*_game) && CanvasOf(*_game)->IsGamepadInterface) Focus(*_game, &cell->node());
}

void BookPanel::SetTabNum(int tab) {
    // A toggle going off also reports here, and is dropped because only the tab now on may fill
    // the page.
    if (tab < 0 || tab >= static_cast<int>(Tabs.size()) || !Tabs[static_cast<std::size_t>(tab)]->isOn()) return;
    // A tab chosen on the open book clicks. While hidden, a change is accepted silently, and only
    // for the tab that SetTabBookTabs asked for.
    if (shown())
        ClickSound();
    else if (tab != _selectedTab)
        return;
    _selectedTab = tab;
    for (int i = 0; i < static_cast<int>(TabBackgrounds.size()); ++i) Show(TabBackgrounds[static_cast<std::size_t>(i)], i != tab);
    SetTab();
}

// The pointer leads into the live record itself, so the page shows its current contents. A nullptr
// sends SetTab and SetPageData down their branch for titles and endings.
const std::vector<int>* BookPanel::TabList(int tab) const {
    const auto& nodes = _game->storage.Nodes;
    switch (static_cast<BookTabs>(tab)) {
        case BookTabs::Heroes:
            return &nodes.Characters;
        case BookTabs::Items:
            return &nodes.Items;
        case BookTabs::Skills:
            return &nodes.Skills;
        default:
            return nullptr;
    }
}

// Heroes, items, skills and endings share one grid, so what SetTab or SetPageData leaves on its
// cells and toggle group must be reset for each tab.
const std::vector<TitleScript*>& BookPanel::Cells() const {
    return _selectedTab == static_cast<int>(BookTabs::Titles) ? GridObjectsSmall : GridObjects;
}

TitleScript* BookPanel::SelectedCell() const {
    // Inactive cells are skipped, since cells past the end of a short page are hidden rather than
    // removed.
    for (TitleScript* cell : Cells())
        if (cell->node().activeSelf() && cell->_toggle && cell->_toggle->isOn()) return cell;
    return nullptr;
}

// The order matters: the page count and group rules come first, then the pending target picks the
// page, then the cells and arrows are shown or hidden, and LinkFocus comes last because it reads
// what is visible.
void BookPanel::SetTab() {
    _currentPage = 1;
    Show(SelectedObjectDetail, false);
    const auto tab = static_cast<BookTabs>(_selectedTab);
    const char* nameKeys[kTabCount] = {keys::CHARACTERS, keys::ITEMS, keys::SKILLS, keys::TITLES, keys::FINALS};
    // Indexed by the selected tab, and only the three list tabs reach it, so they must be numbered
    // 0 to 2.
    const char* emptyKeys[3] = {keys::NO_CHARACTERS, keys::NO_ITEMS, keys::NO_SKILLS};
    if (TabNameText && _selectedTab >= 0 && _selectedTab < kTabCount) TabNameText->SetLocalizationKey(nameKeys[_selectedTab]);
    auto group = [](const std::vector<TitleScript*>& cells) -> ToggleGroup* {
        return cells.empty() || !cells.front()->_toggle ? nullptr : cells.front()->_toggle->group();
    };
    if (const std::vector<int>* list = TabList(_selectedTab)) {
        const int count = static_cast<int>(list->size());
        _maxPages = PagesFor(count, MaxCountOnPage);
        Show(NoGridObjectsText, count == 0);
        if (NoGridObjectsText && count == 0)
            if (auto* loc = NoGridObjectsText->GetComponent<Localize>()) loc->SetLocalizationKey(emptyKeys[_selectedTab]);
        Show(Grid, count > 0);
        Show(GridSmall, false);
        // The endings tab loosens this shared group below, so the list tabs have to tighten it
        // again: here one cell stays selected once chosen.
        if (ToggleGroup* g = group(GridObjects)) g->allowSwitchOff = false;
    } else {
        const bool titles = tab == BookTabs::Titles;
        const int count = static_cast<int>(titles ? _game->gm.TitlesText.size() : _game->gm.GameFinalsText.size());
        _maxPages = PagesFor(count, titles ? MaxCountTitlesOnPage : MaxCountOnPage);
        Show(NoGridObjectsText, false);
        Show(Grid, !titles);
        Show(GridSmall, titles);
        // An ending's cell is released as soon as it is chosen (SetDetail), so this group must
        // accept having no cell on.
        if (!titles)
            if (ToggleGroup* g = group(GridObjects)) g->allowSwitchOff = true;
    }

    // The page of a pending target. One that has left its list since it was added (an item used
    // up) opens nothing: the first page, nothing selected.
    if (ListJumpPending()) {
        const std::vector<int>* list = TabList(_selectedTab);
        auto it = list ? std::find(list->begin(), list->end(), _selectActiveNum) : std::vector<int>::const_iterator{};
        if (!list || it == list->end())
            _selectActiveHero = _selectActiveItem = _selectActiveSkill = false;
        else
            _currentPage = PagesFor(static_cast<int>(it - list->begin()) + 1, MaxCountOnPage);
    } else if (_selectActiveTitle) {
        // With no title worn, or one the content does not have, the flag is dropped and the tab
        // opens at page 1.
        const int last = _game->storage.NodesData.LastTitle;
        const int position = last > 0 ? PositionOf(TitleNumbers(_game->gm), last) : -1;
        if (position < 0)
            _selectActiveTitle = false;
        else
            _currentPage = PagesFor(position + 1, MaxCountTitlesOnPage);
    }

    SetPageData();
    if (_maxPages <= 1)
        Show(ArrowsPanel, false);
    else {
        // Sets which arrow is visible before LinkFocus picks one as a neighbour.
        SetPageNum();
        Show(ArrowsPanel, true);
    }
    LinkFocus();
}

void BookPanel::SetPageData() {
    const auto tab = static_cast<BookTabs>(_selectedTab);
    const std::vector<TitleScript*>& cells = Cells();
    const int n = static_cast<int>(cells.size());
    // Counts by the cells built, while _maxPages divides by MaxCountOnPage or
    // MaxCountTitlesOnPage; the two must agree or entries are skipped or repeated. With 8 cells,
    // page 2 starts at entry 8.
    const int first = (_currentPage - 1) * n;
    // Needed before SelectCell below too: a cell still on from the previous page would send no
    // change when switched on again.
    ClearCells(cells);
    const std::vector<int>* list = TabList(_selectedTab);
    const std::vector<int> titles = TitleNumbers(_game->gm);
    const std::vector<int>& finals = _game->gm.GameFinalsText;
    // Filling an ending cell must not replay its final.
    _dontShowDetail = tab == BookTabs::Endings;
    for (int i = 0; i < n; ++i) {
        TitleScript* cell = cells[static_cast<std::size_t>(i)];
        const int entry = first + i;
        bool exists = false;
        if (list) {
            exists = entry < static_cast<int>(list->size());
            if (exists) {
                const int num = (*list)[static_cast<std::size_t>(entry)];
                if (tab == BookTabs::Heroes)
                    cell->SetCharacter(num);
                else if (tab == BookTabs::Items)
                    cell->SetItem(num);
                else
                    cell->SetSkill(num);
            }
        } else {
            const std::vector<int>& numbers = tab == BookTabs::Titles ? titles : finals;
            exists = entry < static_cast<int>(numbers.size());
            if (exists && tab == BookTabs::Titles)
                cell->SetTitle(numbers[static_cast<std::size_t>(entry)], false);
            else if (exists)
                cell->SetEnding(numbers[static_cast<std::size_t>(entry)]);
        }
        // With 10 entries and 8 cells, page 2 fills cells 0 and 1 and hides the other six.
        Show(&cell->node(), exists);
    }
    // Lifted before the pending target is selected below, otherwise SetDetail would ignore that
    // selection.
    _dontShowDetail = false;

    if (n <= 0) return;
    // k is the one-based cell on the page, with 0 for the last cell and -1 for no target. With 8
    // cells, position 8 gives 9 % 8 = 1, the first cell; position 7 gives 8 % 8 = 0, the last.
    int k = -1;
    if (ListJumpPending())
        k = (PositionOf(*list, _selectActiveNum) + 1) % n;
    else if (_selectActiveTitle)
        k = (PositionOf(titles, _game->storage.NodesData.LastTitle) + 1) % n;
    // The target is used once: turning a page or changing tabs later selects nothing by itself.
    _selectActiveHero = _selectActiveItem = _selectActiveSkill = _selectActiveTitle = false;
    if (k > 0)
        SelectCell(static_cast<std::size_t>(k - 1));
    else if (k == 0 && cells.back()->node().activeSelf())
        SelectCell(cells.size() - 1);
}

void BookPanel::SelectCell(std::size_t index) {
    TitleScript* cell = Cells()[index];
    // This switch does send its change, unlike the quiet clearing in ClearCells.
    if (cell->_toggle) cell->_toggle->SetIsOn(true);
    if (auto* focus = node().GetComponent<SelectOnInput>()) focus->selectedObject = &cell->node();
    GameCanvas* c = CanvasOf(*_game);
    // While the book is hidden the focus is left alone; OnEnable gives it to the selected cell
    // instead.
    if (shown() && c && c->IsGamepadInterface) Focus(*_game, &cell->node());
}

// Rebuilds the links from what is visible now, so it has to run again after cells, arrows, the
// detail area or the title button change.
void BookPanel::LinkFocus() {
    auto navi = [](Node* n) { return n ? n->GetComponent<UINavi>() : nullptr; };
    const std::vector<TitleScript*>& cells = Cells();
    const int columns = std::max(1, _selectedTab == static_cast<int>(BookTabs::Titles) ? GridSmallColumns : GridColumns);
    // This local list hides the method shown() for the rest of the function.
    std::vector<Node*> shown;
    for (TitleScript* c : cells)
        if (c->node().activeSelf()) shown.push_back(&c->node());
    Node* tab =
        _selectedTab >= 0 && _selectedTab < static_cast<int>(Tabs.size()) ? &Tabs[static_cast<std::size_t>(_selectedTab)]->node() : nullptr;
    // Prefers the next arrow and falls back to the previous one on the last page; with the arrows
    // panel hidden there is none, and the way down leads to the return button.
    Node* arrow = NextPageButton && NextPageButton->activeSelf() ? NextPageButton : PreviousPageButton;
    if (!ArrowsPanel || !ArrowsPanel->activeSelf()) arrow = nullptr;
    Node* titleButton = SetTitleButton && SetTitleButton->activeSelf() && SelectedObjectDetail && SelectedObjectDetail->activeSelf()
                            ? SetTitleButton
                            : nullptr;
    Node* below = arrow ? arrow : ReturnBtn;
    Node* last = shown.empty() ? tab : shown.back();
    for (Toggle* t : Tabs)
        if (UINavi* v = navi(&t->node())) v->Down = shown.empty() ? below : shown.front();
    const int count = static_cast<int>(shown.size());
    const int rows = (count + columns - 1) / columns;
    auto at = [&](int k) { return k >= 0 && k < count ? shown[static_cast<std::size_t>(k)] : nullptr; };
    for (int i = 0; i < count; ++i) {
        UINavi* v = navi(shown[static_cast<std::size_t>(i)]);
        if (!v) continue;
        v->Left = i % columns > 0 ? at(i - 1) : nullptr;
        // From the row's end, or from the last cell of a short row, the way right leaves the grid
        // for the title button if it is visible, else for the return button.
        v->Right = i % columns < columns - 1 && at(i + 1) ? at(i + 1) : (titleButton ? titleButton : ReturnBtn);
        v->Up = i < columns ? tab : at(i - columns);
        // Above a short last row the way down goes to the last cell. With 5 cells in 4 columns,
        // cell 2 would lead to 6, which does not exist, so it leads to 4.
        v->Down = i / columns == rows - 1 ? below : (at(i + columns) ? at(i + columns) : shown.back());
    }
    for (Node* a : {PreviousPageButton, NextPageButton})
        if (UINavi* v = navi(a)) {
            v->Up = last;
            v->Down = ReturnBtn;
        }
    if (UINavi* v = navi(PreviousPageButton)) v->Right = NextPageButton;
    if (UINavi* v = navi(NextPageButton)) {
        v->Left = PreviousPageButton;
        v->Right = ReturnBtn;
    }
    if (UINavi* v = navi(SetTitleButton)) {
        v->Up = last;
        v->Down = ReturnBtn;
        v->Left = shown.empty() ? nullptr : shown.back();
    }
    if (UINavi* v = navi(ReturnBtn)) {
        v->Up = titleButton ? titleButton : (arrow ? arrow : last);
        v->Left = arrow;
    }
}

void BookPanel::SetPageNum() {
    if (PageNumText) PageNumText->text = fmt::format("{0}/{1}", _currentPage, _maxPages);
    Show(PreviousPageButton, _currentPage > 1);
    Show(NextPageButton, _currentPage < _maxPages);
}

// [SECTION] Pages and tabs

void BookPanel::SetNextPageButton(bool next) {
    const int page = _currentPage + (next ? 1 : -1);
    // Rejects a step past either end before anything changes, so the current page and its
    // selection stay.
    if (page < 1 || page > _maxPages) return;
    _currentPage = page;
    // The selection belonged to the page left behind.
    Show(SelectedObjectDetail, false);
    // No target is pending by now, so the new page comes up with nothing selected.
    SetPageData();
    SetPageNum();
    LinkFocus();
    // The arrow pressed to reach the first or the last page is gone: the focus moves to the other.
    Node* focused = _game->scene.events().currentSelectedGameObject();
    if (focused && (focused == NextPageButton || focused == PreviousPageButton) && !focused->activeSelf())
        Focus(*_game, focused == NextPageButton ? PreviousPageButton : NextPageButton);
}

void BookPanel::GamepadLB() {
    // The shoulder button obeys the arrow's visibility, so it does nothing, not even click, where
    // the arrow is not offered.
    if (!ArrowsPanel || !ArrowsPanel->activeSelf() || !PreviousPageButton || !PreviousPageButton->activeSelf()) return;
    ClickSound();
    SetNextPageButton(false);
}

void BookPanel::GamepadRB() {
    if (!ArrowsPanel || !ArrowsPanel->activeSelf() || !NextPageButton || !NextPageButton->activeSelf()) return;
    ClickSound();
    SetNextPageButton(true);
}

// The tab's own change plays the click (SetTabNum), so the trigger adds none of its own.
void BookPanel::GamepadLT() {
    // Stops at the first tab instead of wrapping round; GamepadRT stops likewise at the last.
    if (_selectedTab <= 0 || _selectedTab - 1 >= static_cast<int>(Tabs.size())) return;
    Tabs[static_cast<std::size_t>(_selectedTab - 1)]->SetIsOn(true);
}

void BookPanel::GamepadRT() {
    if (_selectedTab >= kTabCount - 1 || _selectedTab + 1 >= static_cast<int>(Tabs.size())) return;
    Tabs[static_cast<std::size_t>(_selectedTab + 1)]->SetIsOn(true);
}

// [SECTION] The detail area

void BookPanel::SetDetail(int num, BookTabs bookTab) {
    if (_dontShowDetail) return;
    // A cell of another tab's kind must not overwrite the detail area of the tab on show.
    if (static_cast<int>(bookTab) != _selectedTab) return;
    auto& profile = _game->storage.NodesData;
    GameCanvas* canvas = CanvasOf(*_game);
    const auto& fonts = _game->RichTextFonts;
    // The font is set again for each entry, following the profile; a number outside the font list
    // keeps the present font.
    if (SelectedObjectDescriptionText && profile.FontNum >= 0 && profile.FontNum < static_cast<int>(fonts.size()))
        SelectedObjectDescriptionText->font = fonts[static_cast<std::size_t>(profile.FontNum)];
    auto text = [&](const std::string& key) { return getLocalization(_game->gm.LocalizeText, profile.Language, key, _game->log); };
    // Shared ending of each case that shows an entry. LinkFocus follows the visibility changes
    // because the cells' way right depends on the title button.
    auto show = [&](const std::string& picture, const std::string& nameKey, const std::string& description, bool titleButton) {
        if (SelectedObjectDetailIcon) SelectedObjectDetailIcon->sprite = canvas ? canvas->GetSprite(picture) : nullptr;
        if (SelectedObjectNameText) SelectedObjectNameText->SetLocalizationKey(nameKey);
        if (SelectedObjectDescriptionText) SelectedObjectDescriptionText->text = description;
        Show(SetTitleButton, titleButton);
        Show(SelectedObjectDetail, true);
        LinkFocus();
    };
    switch (bookTab) {
        case BookTabs::Heroes: {
            std::string description;
            // Joins the unlocked parts in their recorded order, one per line; a hero with none
            // recorded gets an empty description.
            if (const auto* parts = _game->storage.Nodes.HeroNewDescription.find(num))
                for (int part : *parts) {
                    if (!description.empty()) description += "\r\n";
                    description += text(keys::HeroDescription(num, part));
                }
            show(keys::Hero(num), BookHeroName(*_game, num), description, false);
            break;
        }
        case BookTabs::Items:
            show(keys::Item(num), keys::Item(num), text(keys::ItemDescription(num)), false);
            break;
        case BookTabs::Skills:
            show(keys::Skill(num), keys::Skill(num), text(keys::SkillDescription(num)), false);
            break;
        case BookTabs::Titles:
            if (Has(profile.Titles, num)) {
                // Remembered for SetTitle, and only for a title the player owns. The button is
                // withheld when that title is already worn.
                _titleNum = num;
                show(keys::Title(num), keys::Title(num), text(keys::TitleDescription(num)), num != profile.LastTitle);
            } else {
                std::string description;
                // A title not owned shows its hint only once some final has been reached; before
                // that a general text stands in. Content without hints leaves the description
                // empty.
                if (_game->gm.HasTitleHint && num > 0)
                    description = profile.OpenedFinals.empty()
                                      ? text(keys::HINT_NO)
                                      : fmt::format("<size={0}>{1}</size>\r\n{2}", 50, text(keys::HINT), text(keys::TitleHint(num)));
                show("UNKNOWN_TITLE", keys::CLOSED_TITLE, description, false);
            }
            break;
        case BookTabs::Endings:
            // The cell is released at once so that choosing the same ending again counts as a new
            // change and replays it.
            ClearCells(GridObjects);
            Show(SelectedObjectDetail, false);
            // An ending not reached yet does nothing beyond releasing its cell.
            if (Has(profile.OpenedFinals, num) && canvas && canvas->FinalPanel)
                if (auto* final = canvas->FinalPanel->GetComponent<FinalPanel>()) final->CheckGameFinal(num);
            break;
    }
}

void BookPanel::SetTitle() {
    // The hidden button is what blocks a locked or already worn title: _titleNum still holds the
    // last owned title shown, so it cannot be trusted alone.
    if (!SetTitleButton || !SetTitleButton->activeSelf()) return;
    ClickSound();
    // Only the profile in memory changes here; OnDisable writes it out when the book closes.
    _game->storage.NodesData.LastTitle = _titleNum;
    _game->screenCalls->SetTitle(0);
    Show(SetTitleButton, false);
}

// [SECTION] Closing

void BookPanel::ReturnButton() {
    ClickSound();
    GameCanvas* c = CanvasOf(*_game);
    if (!c) return;
    c->uiManager.CloseInterface(&node());
    // Comes after the close, so code run by CloseInterface still sees the book's state unless it
    // changes it itself.
    _game->gm.GameState = _oldGameState;
}

void BookPanel::OnDisable() {
    auto& gm = _game->gm;
    GameCanvas* c = CanvasOf(*_game);
    if (c && c->controls) c->GetNewInput().MapButton.Enable();
    gm.MenuClosing = true;
    for (Toggle* t : Tabs)
        if (t) {
            // Leaves every tab off, so the next SetTabBookTabs starts from a clean row and
            // switches its tab on with a real change.
            if (ToggleGroup* g = t->group()) g->SetAllTogglesOff();
            t->SetIsOnWithoutNotify(false);
        }
    // Matches the tabs being off: each background is shown until SetTabNum hides the selected
    // one's.
    for (Node* bg : TabBackgrounds) Show(bg, true);
    // Compares with the title worn at opening, so switching away and back again writes nothing.
    if (_game->storage.NodesData.LastTitle != _currentTitle) _game->storage.SaveProfile();
    // Tests the state recorded at opening, since GameState may still say Book at this point.
    if (_oldGameState == States::Map && c) c->screens.travelMap->SetButtonsEnabled(true);
}

// Checked every frame, so the code that shows or hides the detail area need not touch the hint.
void BookPanel::Update() { Show(DetailHint, !SelectedObjectDetail || !SelectedObjectDetail->activeSelf()); }

void BookPanel::ClickSound() {
    if (GameCanvas* c = CanvasOf(*_game)) c->PlaySound(GameManager::SOUND_CLICK, GameManager::SOUND_CLICK_VOLUME);
}

}  // namespace qm
