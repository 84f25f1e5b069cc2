// A headless game screen with its HUD and the collection's panels, on the book fixture pack: four
// cells a page in both grids, titles 1 to 5, finals 1 and 3, heroes 1 to 3 (2 unknown by default).
#pragma once

#include "game/book/BookBuilder.h"
#include "game/book/TitleScript.h"
#include "game/content/Localize.h"
#include "game/events/GameScreenInput.h"
#include "tests/events/EventsFixture.h"

namespace qm::test {

struct BookFixture : EventsFixture {
    BookPanel* book = nullptr;
    TitlePanel* titles = nullptr;
    GameScreenInput* input = nullptr;

    explicit BookFixture(const std::string& pack = "book", std::function<void(EventsFixture&)> more = {})
        : EventsFixture(pack, [pack, more](EventsFixture& f) {
              if (more) more(f);
              BuildGameScreenHud(f.game, f.shell, f.screen);
              GamePack p = GamePack::Open(FixturePack(pack), f.game.log);
              BuildBook(f.game, f.shell, ReadBookSettings(p, f.game.log));
          }) {
        for (const char* s : {"UNKNOWN_TITLE", "TITLE_1", "TITLE_2", "TITLE_3", "TITLE_4", "TITLE_5", "ENDING_1", "ENDING_3", "NO_TITLE"})
            sprites.Add(s);
        book = canvas().BookPanel->GetComponent<BookPanel>();
        titles = canvas().TitlePanel->GetComponent<TitlePanel>();
        input = screen.panel->GetComponent<GameScreenInput>();
        gm.GameState = States::Game;
        canvas().uiManager.OpenInterface(screen.panel);
        Frame();
    }

    // The profile holds `earned` and wears `last`; the game screen is shown afresh on event 1, so
    // its title bar follows the profile.
    void ShowWithTitles(std::vector<int> earned, int last) {
        profile.Titles = std::move(earned);
        profile.LastTitle = last;
        canvas().uiManager.CloseInterface(screen.panel);
        Show(1);
    }
    // Opens the book as the game screen's callers do: pointed at a tab and entry, then shown.
    void Open(BookTabs tab, int num) {
        book->SetTabBookTabs(tab, num);
        canvas().uiManager.OpenInterface(canvas().BookPanel);
        Frame();
    }
    // The shown cells' entries, and the index of the selected one (-1: none).
    std::vector<int> Entries() {
        std::vector<int> out;
        for (TitleScript* c : book->Cells())
            if (c->node().activeSelf()) out.push_back(c->num());
        return out;
    }
    int Selected() {
        const auto& cells = book->Cells();
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (cells[i]->node().activeSelf() && cells[i]->_toggle->isOn()) return static_cast<int>(i);
        return -1;
    }
    bool Shown(Node* n) { return n && n->activeInHierarchy(); }
    std::string NameKey() { return book->SelectedObjectNameText->LocalizeKey; }
    std::string Description() { return book->SelectedObjectDescriptionText->text; }
    std::string DetailPicture() {
        auto& s = book->SelectedObjectDetailIcon->sprite;
        return s ? s->name : "(none)";
    }
    void Press(InputAction& a) {
        a.Inject({1, 0});
        Frame();
        a.ClearInjection();
        Frame();
    }
};

}  // namespace qm::test
