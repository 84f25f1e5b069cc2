// Testing commands for input scripts (`debug NAME ARGS...` lines), run between frames on the
// game scene of a headless run. They do what an administrator's test button would, so a script
// can reach a state a clean pack never shows by itself.
//
//   goto-event N   shows story event N at once as a fresh presentation; pending random and battle
//                  events are dropped. From the map it goes back to the game screen first. An event
//                  the tables lack brings up the content-error panel and the flow stays on the last
//                  event it could show.
//   open-gate N    opens passage N (its GateNum), as content does, and shows the travel map's gates
//                  anew.
//   road-event-chance P   every walk on the travel map draws a road event with P percent chance
//                  (the pack's RoadRandomEventChance until the game ends).
//   pack-copy FROM TO   copies file FROM of the pack over file TO of the pack (both inside it), so a
//                  script can change a table under a running game and reload it in place.
//   effects LIST   applies an effect list written as a results table cell does ("2;8$2;10": items
//                  8 and 10), as an answer's result would, without showing anything new.
#pragma once

#include <string>
#include <vector>

namespace qm::app {

struct GameScene;

// "" when the command ran; otherwise what went wrong (an unknown command, a bad argument, a
// screen that is not shown).
std::string RunDebugCommand(GameScene& scene, const std::string& name, const std::vector<std::string>& args);

}  // namespace qm::app
