// AdminTools: the administrator's moves on a running game, for content authors testing a pack.
//
// What the parameter panel lists and what its buttons change (items, skills and statuses of the
// live record), and the test buttons' jumps through the story: the next, previous or a random
// story event, every path and passage opened, one step up or down of a characteristic. Each move
// changes the game's state the way the story flow does; the screen then shows the event afresh
// (UIScript::SetEvent), as after any jump.
//
// What it does not do: build or show panels. The panel's entries are plain strings in the
// player's language; the panel (game/events/AddParameterPanel) shows them.
//
// No state of its own: every operation works on the Game it is given.
#pragma once

#include <string>
#include <vector>

namespace qm {

struct Game;

enum class ParameterTypes { Item = 0, Skill = 1, Status = 2 };

// The drop-down of the parameter panel: its first entry is the empty choice, entry k (k >= 1)
// stands for number data[k - 1].
struct ParameterChoice {
    std::string panelName;             // "Предмет", "Навык" or "Статус" in the player's language
    std::vector<std::string> entries;  // entries[0] is the empty choice
    std::vector<int> data;
};

namespace admin {

// The text keys of the parameter panel and of the administrator panel's buttons.
inline constexpr const char* EMPTY_KEY = "ADMIN_EMPTY";
const char* PanelNameKey(ParameterTypes type);

// What can be given: items and skills the live record lacks (and that have a text), every status.
ParameterChoice AddChoice(Game& game, ParameterTypes type);
// What can be taken: the items and skills the live record holds (with a text), its statuses.
ParameterChoice DeleteChoice(Game& game, ParameterTypes type);
// Gives or takes number `n` of the live record; the game screen's strips show an item or skill
// at once, so the author sees what the button did.
void AddParameter(Game& game, ParameterTypes type, int n);
void DeleteParameter(Game& game, ParameterTypes type, int n);

// The story event the next / previous test button jumps to, 0 when there is none: the next story
// event in table order after the shown story event; the event answered before the shown one
// (the events answered in this game, newest last), else the one before it in table order.
int NextEventNum(const Game& game);
int PreviousEventNum(Game& game);
// A story event other than the shown one, drawn with the game's random source (0: none).
int RandomEventNum(Game& game);

// Opens every path of the paths table and every passage in `gates`.
void OpenAllFlags(Game& game, const std::vector<int>& gates);
// Characteristic `index` (from 0) one step up or down, as the story's effect would change it.
void ChangeCharacteristic(Game& game, int index, int delta);

}  // namespace admin
}  // namespace qm
