// Builds the collection's two panels into the shell scene, hidden: the book (BookPanel with its
// tabs, grids, detail area and page arrows) and the titles panel (TitlePanel), with their focus,
// neighbours and button prompts, and registers them with the scene root (BookPanel, TitlePanel,
// screens.book, screens.titles).
//
// The pack sets the grids' sizes in game.json, "BookPanel": "MaxCountOnPage" (cells of a page of
// heroes, items, skills and endings) and "MaxCountTitlesOnPage" (cells of a page of titles); a
// value below 1 or above 48 is an error naming the key, and the nearest bound is used.
//
// Everything built belongs to the game's scene; the returned pointers are borrowed.
#pragma once

#include "game/book/BookPanel.h"
#include "game/book/TitlePanel.h"

namespace qm {

struct GamePack;
class Log;
struct ShellScene;

struct BookSettings {
    static constexpr int MaxCellsOnPage = 48;
    int MaxCountOnPage = 8;
    int MaxCountTitlesOnPage = 12;
};
BookSettings ReadBookSettings(const GamePack& pack, Log& log);

struct BookNodes {
    Node* bookNode = nullptr;
    BookPanel* book = nullptr;
    Node* titlesNode = nullptr;
    TitlePanel* titles = nullptr;
};
BookNodes BuildBook(Game& game, ShellScene& shell, const BookSettings& settings);

}  // namespace qm
