// A small game for the rules tests: four characteristics, a few skills, titles, statuses, paths
// and events whose answers test each other, a two-language text table, and a screen that
// records every call the rules make into it.
#pragma once

#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "game/Game.h"
#include "game/content/StatGrammar.h"
#include "game/rules/GameController.h"

namespace qm::testing {

// Writes each call as one line ("AddItem 15"), so a test compares the calls and their order.
class RecordingScreen : public GameScreenCalls {
public:
    std::vector<std::string> calls;

    void UpdateParameters() override { calls.push_back("UpdateParameters"); }
    void AddItem(int num) override { calls.push_back(fmt::format("AddItem {}", num)); }
    void RemoveItem(int num) override { calls.push_back(fmt::format("RemoveItem {}", num)); }
    void AddSkill(int num) override { calls.push_back(fmt::format("AddSkill {}", num)); }
    void RemoveSkill(int num) override { calls.push_back(fmt::format("RemoveSkill {}", num)); }
    void SetTitle(int num) override { calls.push_back(fmt::format("SetTitle {}", num)); }
    void BookNewRecord(BookTabs tab, int num) override { calls.push_back(fmt::format("BookNewRecord {} {}", static_cast<int>(tab), num)); }
    void SaveProfile() override { calls.push_back("SaveProfile"); }
    void PlaySound(int num, float volume) override { calls.push_back(fmt::format("PlaySound {} {:.1f}", num, volume)); }
};

inline std::string Book(BookTabs tab, int num) { return fmt::format("BookNewRecord {} {}", static_cast<int>(tab), num); }

inline std::vector<std::string> Messages(const Log& log) {
    std::vector<std::string> out;
    for (const auto& entry : log.Entries()) out.push_back(entry.message);
    return out;
}

// Adds event `num` with answers given as (answer number, condition text).
inline void AddEvent(GameManager& gm, int num, const std::vector<std::pair<int, const char*>>& answers) {
    GameEvents event;
    event.EventNum = num;
    for (const auto& [answerNum, conditions] : answers) {
        GameEventsAnswers answer;
        answer.AnswerNum = answerNum;
        answer.Conditions = ParseConditions(conditions);
        event.GameEventsAnswersText.insert(answerNum, std::move(answer));
    }
    gm.GameEventsText.insert(num, std::move(event));
}

class RulesTest : public ::testing::Test {
protected:
    Game game;
    RecordingScreen screen;
    GameManager& gm = game.gm;
    NodesV2& nodes = game.storage.Nodes;
    NodesDataV1& profile = game.storage.NodesData;

    RulesTest() {
        // Characteristic 1 and 4 kill at 0; 2 and 3 do not.
        gm.CharacteristicsText.insert(1, {1, 10, 0});
        gm.CharacteristicsText.insert(2, {0, 10, 0});
        gm.CharacteristicsText.insert(3, {0, 5, 0});
        gm.CharacteristicsText.insert(4, {1, 3, 0});
        gm.SkillsText.insert(4, 3);
        gm.SkillsText.insert(5, 1);
        gm.TitlesText.insert(8, 2);
        gm.TitlesText.insert(9, 1);
        gm.StatusesText.insert(12, {5, "Poisoned"});
        Paths guarded;
        guarded.Conditions = ParseConditions("3;15");
        gm.PathsText.insert(7, guarded);
        gm.PathsText.insert(8, Paths{});
        // Event 1: answer 11 needs item 15, answer 12 needs item 16. Event 2: answer 21 always.
        AddEvent(gm, 1, {{11, "3;15"}, {12, "3;16"}});
        AddEvent(gm, 2, {{21, ""}});

        gm.LocalizeText.insert("ITEM_ADD", {{"ru_RU", "Получен предмет"}, {"en_US", "New item"}});
        gm.LocalizeText.insert("ITEM_REMOVE", {{"en_US", "Item lost"}});
        gm.LocalizeText.insert("ITEM_15", {{"en_US", "Rope"}});
        gm.LocalizeText.insert("SKILL_ADD", {{"en_US", "New skill"}});
        gm.LocalizeText.insert("SKILL_REMOVE", {{"en_US", "Skill lost"}});
        gm.LocalizeText.insert("SKILL_4", {{"en_US", "Swimming"}});
        gm.LocalizeText.insert("TITLE_ADD", {{"en_US", "New title"}});
        gm.LocalizeText.insert("TITLE_8", {{"en_US", "Wanderer"}});
        profile.Language = "en_US";

        GameController controller;
        controller.Awake(gm);
        GameController::Start(gm);
        game.screenCalls = &screen;
    }

    bool Check(const char* conditions) { return GameController::CheckStat(game, ParseConditions(conditions)); }
    void Apply(const char* effects) { (void)GameController::SetStats(game, ParseEffects(effects)); }
    int& Param(int k) { return gm.Parameters[static_cast<std::size_t>(k - 1)]; }
};

}  // namespace qm::testing
