/*
 * Plays one visit to the book through the scene's own buttons and toggles, and reports the first
 * thing that goes wrong as a sentence. MaybePlay draws whether a visit happens; Play copies the
 * record and profile, browses, closes the book and compares against the copies. The order matters:
 * the copies must precede the first press, and the comparisons must wait until the game screen has
 * settled.
 */
#include "app/sim/BookSim.h"

#include <fmt/format.h>

#include "app/GameSceneSetup.h"
#include "game/book/TitleScript.h"
#include "game/events/UIScript.h"

namespace qm::app::sim {

// Returns false without running a frame when the node cannot be pressed; otherwise two frames
// pass, so callers look at the scene after the press has had time to act.
bool BookSim::PressNode(Node* node) {
    if (!Pressable(node)) return false;
    node->GetComponent<Button>()->Press();
    _frame();
    _frame();
    return true;
}

std::optional<std::string> BookSim::MaybePlay(int every) {
    BookPanel* book = _scene->book.book;
    if (!book || !_scene->gameScreen.ui->BookBtn) return std::nullopt;
    if (_random.Range(0, every) != 0) return std::nullopt;
    return Play();
}

std::optional<std::string> BookSim::Play() {
    Game& game = *_scene->game;
    UIScript* ui = _scene->gameScreen.ui;
    BookPanel* book = _scene->book.book;
    // Not being able to open the book now is no failure, so this returns nothing and leaves the
    // visit uncounted.
    if (ui->AwaitingInput() != UIScript::Awaiting::Cards || !ui->BookButtonUsable()) return std::nullopt;
    const int shown = ui->ShownEventNum();
    // These are copies, while gm below is a reference that keeps following the running game.
    const NodesV2 live = game.storage.Nodes;
    NodesDataV1 profile = game.storage.NodesData;
    const GameManager& gm = game.gm;
    const int currentEvent = gm.CurrentEventNum;

    if (!PressNode(ui->BookBtn)) return "the book button cannot be pressed";
    if (!book->shown() || gm.GameState != States::Book) return "the book button did not open the book";
    const int tab = _random.Range(0, 5);
    if (tab != book->selectedTab()) {
        Toggle* toggle = book->Tabs[static_cast<std::size_t>(tab)];
        toggle->SetIsOn(true);
        _frame();
        if (book->selectedTab() != tab) return fmt::format("tab {} of the book could not be chosen", tab);
    }
    // The coin is tossed only when the arrow is showing, so the number of random draws depends on
    // the page.
    if (book->NextPageButton && book->NextPageButton->activeInHierarchy() && _random.Range(0, 2) == 0 && !PressNode(book->NextPageButton))
        return "the book's next page arrow cannot be pressed";
    if (tab != static_cast<int>(BookTabs::Endings)) {
        std::vector<TitleScript*> cells;
        for (TitleScript* c : book->Cells())
            if (c->node().activeInHierarchy()) cells.push_back(c);
        if (!cells.empty()) {
            // The upper bound is exclusive: with 3 cells the index is 0, 1 or 2.
            TitleScript* cell = cells[static_cast<std::size_t>(_random.Range(0, static_cast<int>(cells.size())))];
            cell->_toggle->SetIsOn(true);
            _frame();
            if (!book->SelectedObjectDetail->activeSelf()) return fmt::format("entry {} of tab {} shows no detail", cell->num(), tab);
            if (book->SetTitleButton->activeInHierarchy() && _random.Range(0, 2) == 0) {
                if (!PressNode(book->SetTitleButton)) return "the book's wear-title button cannot be pressed";
                if (game.storage.NodesData.LastTitle != book->titleNum()) return "wearing a title did not make it the player's title";
            }
        }
    }
    Node* close = book->node().Find("ReturnButton");
    if (!PressNode(close)) return "the book's close button cannot be pressed";
    ++_played;
    if (book->shown()) return "the book stayed open after its close button";
    if (!_settle()) return fmt::format("after the book closed at event {} the game waits at no event", shown);
    if (ui->ShownEventNum() != shown || gm.CurrentEventNum != currentEvent)
        return fmt::format("the book opened at event {} closed at event {}", shown, ui->ShownEventNum());
    if (!(game.storage.Nodes == live)) return fmt::format("looking at the book at event {} changed the game's record", shown);
    // Takes over the title now worn, so a change from title 2 to 5 passes while any other
    // difference still fails.
    profile.LastTitle = game.storage.NodesData.LastTitle;
    if (!(game.storage.NodesData == profile))
        return fmt::format("looking at the book at event {} changed the profile beyond its title", shown);
    return std::nullopt;
}

}  // namespace qm::app::sim
