// TableReload: reads a pack's tables and localization again from disk into a running game, so an
// author sees an edited table without restarting.
//
// The fresh tables are read beside the running ones, with their own log. Rows that are wrong are
// skipped and reported, as at start-up. A table that no longer loads at all (its file is gone or
// unreadable, or a table that had entries comes out empty) keeps the whole game on its old tables:
// half a story from new files and half from old ones would only confuse the author.
//
// The screens hold pointers into the tables (the dealt answers and their results). The replaced
// tables are therefore handed back to the caller, who keeps them alive while anything dealt from
// them may still be on a screen.
//
// What it does not do: show anything. The caller reports the errors and shows the event again.
#pragma once

#include <memory>
#include <vector>

#include "base/Log.h"
#include "game/content/Records.h"

namespace qm {

struct Game;
class GamePack;

struct TableReloadResult {
    bool applied = false;          // the game now plays on the fresh tables
    std::vector<LogEntry> errors;  // the load's errors and warnings, in load order
    // The tables replaced (when applied), to keep alive while the screens still point into them.
    std::unique_ptr<ContentTables> replaced;
};

TableReloadResult ReloadTables(Game& game, const GamePack& pack);

}  // namespace qm
