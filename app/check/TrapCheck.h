// TrapCheck: finds death traps, the places a player can only leave by starting a new game. A
// death returns the hero to the last checkpoint with the values it recorded; when every way from
// there ends in another death before a new checkpoint, a chapter end, an info text, a final or
// the map, the player restarts into the same death for ever. Where chance deals (a battle or
// random event drawn from its pool, the answers a battle deals, the card duel), the player cannot
// choose the deal and the restart puts them back before the same draw, so a deal that kills counts
// against them: a state from which some deal leads unavoidably to death is a trap.
//
// The search plays the story with the game's own rules (EventFlow and GameController) on a game
// of its own, loaded from the pack: from each checkpoint event (an event whose start effects take a
// checkpoint) and, where a death without a checkpoint restarts the path rather than reloading the
// map, from each path start. It tries every start state that can hold there within its bounds:
// every deadly characteristic from 1 to TrapBounds::lowValues (in every mix), the other characteristics at
// their start values, and every set of the items and skills that the choices ahead ask for and
// some effect gives. From each state it tries every dealt answer, depth first, remembering states
// already decided; at each draw it follows every outcome the flow's chance can take (through
// EventFlow::chance), and it takes every card of the duel as won or lost. A way that reaches the
// search's bounds counts as a way out. When a bound cuts the search short, a warning says which
// bound and how far the search got.
//
// Findings go to the given Log with the checkpoint event's (or path's) file and row, and the event
// path that shows the death. The pack's own game is not touched.
#pragma once

#include <string>

#include "app/PackLoad.h"
#include "base/Log.h"

namespace qm::app::check {

struct TrapBounds {
    int lowValues = 3;       // deadly characteristics are tried from 1 to this
    int maxDepth = 60;       // events along one way
    int maxSteps = 200000;   // answers tried from one checkpoint, over all its start states
    int maxHeldChoices = 6;  // items and skills combined whose presence is varied
};

// Appends the trap findings for the pack in `folder` (already loaded as `loaded`) to `out`.
void CheckTraps(const std::string& folder, const LoadedPack& loaded, Log& out, TrapBounds bounds = {});

}  // namespace qm::app::check
