// TitleScript: one cell of the collection's grids (the book's pages and the titles panel). It
// shows an entry's picture and, for what the player has, its name; it keeps which entry and which
// book tab it shows, and tells the book when the player selects it.
//
// A cell never decides what is earned or reached by itself beyond reading the profile and the
// live record: the book fills it page by page, the titles panel title by title.
//
// Lifetimes: a component of its cell node, which the builder (or the titles panel, on demand)
// creates; the scene owns the node, the cell borrows its parts and the book.
#pragma once

#include "engine/Node.h"
#include "engine/Widgets.h"
#include "game/rules/GameManager.h"

namespace qm {

struct Game;
class Localize;
class BookPanel;

class TitleScript : public Component {
public:
    // `book`: the book whose detail area the cell feeds, nullptr in the titles panel.
    TitleScript(Game& game, BookPanel* book) : _game(&game), _book(book) {}

    // [SECTION] Parts set by the builder
    Image* Icon = nullptr;
    Node* NamePanel = nullptr;
    Localize* Name = nullptr;
    Node* Star = nullptr;  // optional: the mark of the selected cell
    Toggle* _toggle = nullptr;

    // [SECTION] Filling
    void SetCharacter(int num);
    void SetItem(int num);
    void SetSkill(int num);
    // An earned title shows its picture, and its name when `hasName`; any other the unknown one.
    void SetTitle(int num, bool hasName);
    void SetEnding(int num);

    // The cell's toggle changed: a cell switched on while shown opens its detail in the book.
    void SetBookDetail(bool on);

    int num() const { return _num; }
    BookTabs selectedTab() const { return _selectedTab; }

    void Update() override;

private:
    void Show(const std::string& picture, const std::string& nameKey);
    Game* _game;
    BookPanel* _book;
    int _num = 0;
    BookTabs _selectedTab = BookTabs::Heroes;
};

// The hero's name key in the collection: "HERO_n" once the player knows the name (the live
// record's mark, else the heroes table's default), else "HERO_UNKNOWN_n".
std::string BookHeroName(const Game& game, int hero);

}  // namespace qm
