/*
 * Backs the administrator's panel and test buttons by reading and changing the live record and
 * game state of the Game passed in. The two choice builders pair display strings with numbers, and
 * a number picked from them is what AddParameter or DeleteParameter then expects. The event
 * functions only work out a number, with 0 for no target, and leave the jump to the caller.
 * PreviousEventNum also uses up the answered-event history as it searches, so calling it twice can
 * give different results.
 */
#include "game/rules/AdminTools.h"

#include <algorithm>

#include "game/Game.h"
#include "game/content/LangSystem.h"
#include "game/content/TextKeys.h"
#include "game/rules/GameController.h"

namespace qm::admin {

namespace {

bool Contains(const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }

// Removes the first match only, so a number held twice is still held once afterwards; an absent
// number changes nothing.
void EraseOne(std::vector<int>& list, int v) {
    if (auto it = std::find(list.begin(), list.end(), v); it != list.end()) list.erase(it);
}

std::string Text(Game& game, const std::string& key) {
    return getLocalization(game.gm.LocalizeText, game.storage.NodesData.Language, key, game.log);
}

// The empty choice goes into entries but not into data, which sets up the offset of one between
// the two lists.
ParameterChoice Start(Game& game, ParameterTypes type) {
    ParameterChoice c;
    c.panelName = Text(game, PanelNameKey(type));
    c.entries.push_back(Text(game, EMPTY_KEY));
    return c;
}

std::string StatusText(Game& game, int n, const StatusScript& status) {
    return StatusName(game.gm.LocalizeText, game.storage.NodesData.Language, n, status, game.log);
}

// Pushes to both lists together; adding to just one would make every later entry stand for the
// wrong number.
void Append(ParameterChoice& c, int n, std::string entry) {
    c.data.push_back(n);
    c.entries.push_back(std::move(entry));
}

// Items and skills are listed only with their text, so the list never shows a missing-text error.
void AppendNamed(Game& game, ParameterChoice& c, int n, const std::string& key) {
    if (!containsLocalizationKey(game.gm.LocalizeText, key)) return;
    Append(c, n, std::to_string(n) + " - " + Text(game, key));
}

// The pack's items or skills the hero holds (`held`) or does not, in table order.
void AppendItemsOrSkills(Game& game, ParameterChoice& c, ParameterTypes type, bool held) {
    const auto& gm = game.gm;
    const auto& nodes = game.storage.Nodes;
    if (type == ParameterTypes::Item) {
        for (int n : gm.ItemsText)
            if (Contains(nodes.Items, n) == held) AppendNamed(game, c, n, keys::Item(n));
    } else if (type == ParameterTypes::Skill) {
        for (const auto& [n, needed] : gm.SkillsText)
            if (Contains(nodes.Skills, n) == held) AppendNamed(game, c, n, keys::Skill(n));
    }
}

}  // namespace

const char* PanelNameKey(ParameterTypes type) {
    switch (type) {
        case ParameterTypes::Item:
            return "ADMIN_PARAMETER_ITEM";
        case ParameterTypes::Skill:
            return "ADMIN_PARAMETER_SKILL";
        case ParameterTypes::Status:
            return "ADMIN_PARAMETER_STATUS";
    }
    return "ADMIN_PARAMETER_ITEM";
}

ParameterChoice AddChoice(Game& game, ParameterTypes type) {
    ParameterChoice c = Start(game, type);
    AppendItemsOrSkills(game, c, type, false);
    // Statuses skip the text check that items and skills get, so one without a text is still
    // listed.
    if (type == ParameterTypes::Status)
        for (const auto& [n, status] : game.gm.StatusesText) Append(c, n, std::to_string(n) + "   " + StatusText(game, n, status));
    return c;
}

ParameterChoice DeleteChoice(Game& game, ParameterTypes type) {
    ParameterChoice c = Start(game, type);
    AppendItemsOrSkills(game, c, type, true);
    // A counter whose status has no row in the table is left out, since the row is needed to build
    // its name.
    if (type == ParameterTypes::Status)
        for (const auto& [n, counter] : game.storage.Nodes.StatsProgress)
            if (const StatusScript* status = game.gm.StatusesText.find(n))
                Append(c, n, std::to_string(n) + " - " + StatusText(game, n, *status));
    return c;
}

void AddParameter(Game& game, ParameterTypes type, int n) {
    auto& nodes = game.storage.Nodes;
    switch (type) {
        case ParameterTypes::Item:
            nodes.Items.push_back(n);
            game.screenCalls->AddItem(n);
            break;
        case ParameterTypes::Skill:
            nodes.Skills.push_back(n);
            // Progress counters share the skill's number, so a skill given outright drops the
            // steps gathered towards it.
            nodes.StatsProgress.erase(n);
            game.screenCalls->AddSkill(n);
            break;
        case ParameterTypes::Status: {
            // A status not yet started is inserted at 0 and looked up again, so the increment
            // leaves it at 1; one at 3 goes to 4.
            int* counter = nodes.StatsProgress.find(n);
            if (!counter) {
                nodes.StatsProgress.insert(n, 0);
                counter = nodes.StatsProgress.find(n);
            }
            ++*counter;
            break;
        }
    }
}

void DeleteParameter(Game& game, ParameterTypes type, int n) {
    auto& nodes = game.storage.Nodes;
    switch (type) {
        case ParameterTypes::Item:
            EraseOne(nodes.Items, n);
            game.screenCalls->RemoveItem(n);
            break;
        case ParameterTypes::Skill:
            EraseOne(nodes.Skills, n);
            game.screenCalls->RemoveSkill(n);
            break;
        case ParameterTypes::Status:
            // Drops the whole counter rather than one step: a status at 3 is gone, not at 2.
            nodes.StatsProgress.erase(n);
            break;
    }
}

int NextEventNum(const Game& game) {
    const auto& events = game.gm.GameEventsText;
    if (events.empty()) return 0;
    bool found = false;
    for (const auto& [num, event] : events) {
        if (found) return num;
        // Marks the shown event so that the next pass returns its successor: with 10, 20, 30 and
        // 20 shown, the result is 30.
        found = num == game.gm.CurrentEventNum;
    }
    // The last event, or one the table lacks: the first one.
    return found ? 0 : events.begin()->first;
}

int PreviousEventNum(Game& game) {
    auto& gm = game.gm;
    auto& answered = gm.TestPreviousEvents;
    // Entries equal to the shown event or missing from the table are discarded for good. With 5,
    // 8, 8 answered and 8 shown, both 8s go and 5 is returned, also removed.
    while (!answered.empty()) {
        int last = answered.back();
        answered.pop_back();
        if (last != gm.CurrentEventNum && gm.GameEventsText.find(last)) return last;
    }
    // Stays 0 when the shown event is first in the table, which gives "none".
    int before = 0;
    for (const auto& [num, event] : gm.GameEventsText) {
        if (num == gm.CurrentEventNum) return before;
        before = num;
    }
    return 0;
}

int RandomEventNum(Game& game) {
    std::vector<int> others;
    for (const auto& [num, event] : game.gm.GameEventsText)
        if (num != game.gm.CurrentEventNum) others.push_back(num);
    // Returns before drawing, as there would be no valid index into an empty list.
    if (others.empty()) return 0;
    return others[static_cast<std::size_t>(game.random.Range(0, static_cast<int>(others.size())))];
}

void OpenAllFlags(Game& game, const std::vector<int>& gates) {
    auto& nodes = game.storage.Nodes;
    // Paths already open are skipped, so repeated use adds no duplicates.
    for (const auto& [path, row] : game.gm.PathsText)
        if (!Contains(nodes.OpenedPaths, path)) nodes.OpenedPaths.push_back(path);
    for (int gate : gates)
        if (!Contains(nodes.OpenedGates, gate)) nodes.OpenedGates.push_back(gate);
}

void ChangeCharacteristic(Game& game, int index, int delta) {
    // Characteristics are numbered from 1 in effect steps, so index 0 with delta -1 becomes the
    // arguments 1, -1. The screen is refreshed afterwards to show the changed value.
    game.flow.ApplyStats({NewStatScript(GameManager::STAT_CHARACTERISTICS_ADD, {index + 1, delta})});
    game.screenCalls->UpdateParameters();
}

}  // namespace qm::admin
