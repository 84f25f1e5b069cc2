/*
 * Pages through the titles table with a fixed set of reusable cells. Enabling the panel saves the
 * game state and starts again at page 1; the page buttons move _page, update each other's
 * interactable flag and refill the cells through SetTitles. ReturnButton closes the panel and puts
 * the saved state back.
 */
#include "game/book/TitlePanel.h"

#include "game/book/TitleScript.h"
#include "game/shell/GameCanvas.h"

namespace qm {

void TitlePanel::Awake() {
    const int titles = static_cast<int>(_game->gm.TitlesText.size());
    // Rounds up: 37 titles give (37 + 17) / 18 = 3 pages. An empty table gives 0, which keeps the
    // next button disabled.
    _pagesCount = (titles + TITLES_ON_PAGE - 1) / TITLES_ON_PAGE;
}

void TitlePanel::OnEnable() {
    _oldGameState = _game->gm.GameState;
    _game->gm.GameState = States::Titles;
    _page = 1;
    if (PreviousBtn) PreviousBtn->interactable = false;
    if (NextBtn) NextBtn->interactable = _page < _pagesCount;
    SetTitles();
}

void TitlePanel::OnDisable() { _game->gm.MenuClosing = true; }

void TitlePanel::SetTitles() {
    // The content's titles in table order, by their own numbers (a table may skip one).
    std::vector<int> titles;
    for (const auto& [num, gains] : _game->gm.TitlesText) titles.push_back(num);
    for (int i = 0; i < TITLES_ON_PAGE; ++i) {
        // Position in the whole table: on page 2 the first cell shows entry 18.
        const int entry = (_page - 1) * TITLES_ON_PAGE + i;
        const auto index = static_cast<std::size_t>(i);
        if (entry < static_cast<int>(titles.size())) {
            // Cells are appended in index order, so a missing one is always the next to push and
            // _cells[index] is valid afterwards.
            if (index >= _cells.size()) {
                TitleScript* cell = CellTemplate && Grid ? CellTemplate(Grid) : nullptr;
                if (!cell) return;
                _cells.push_back(cell);
            }
            _cells[index]->node().SetActive(true);
            _cells[index]->SetTitle(titles[static_cast<std::size_t>(entry)], true);
        } else if (index < _cells.size()) {
            // A short last page hides the cells left over from a fuller one.
            _cells[index]->node().SetActive(false);
        }
    }
}

void TitlePanel::ClickSound() {
    if (GameCanvas* c = CanvasOf(*_game)) c->PlaySound(GameManager::SOUND_CLICK, GameManager::SOUND_CLICK_VOLUME);
}

void TitlePanel::NextButton() {
    if (_page >= _pagesCount) return;  // a stray press of a button that no longer accepts one
    ClickSound();
    ++_page;
    if (PreviousBtn) PreviousBtn->interactable = true;
    if (_page >= _pagesCount && NextBtn) NextBtn->interactable = false;
    SetTitles();
}

void TitlePanel::PreviousButton() {
    if (_page <= 1) return;
    ClickSound();
    --_page;
    if (NextBtn) NextBtn->interactable = true;
    if (_page <= 1 && PreviousBtn) PreviousBtn->interactable = false;
    SetTitles();
}

void TitlePanel::ReturnButton() {
    ClickSound();
    GameCanvas* c = CanvasOf(*_game);
    if (!c) return;
    c->uiManager.CloseInterface(&node());
    _game->gm.GameState = _oldGameState;
}

}  // namespace qm
