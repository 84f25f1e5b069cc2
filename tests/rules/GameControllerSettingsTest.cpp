/*
 * Checks how game-wide settings are read from a pack's JSON and reach a GameManager. FromPack
 * turns the "GameController" object into a settings value and logs what it cannot use; Awake then
 * copies that value into the manager. The cases pass small JSON texts through PackWith and judge
 * the value used together with the messages, since a bad entry must leave a usable setting behind.
 * The last case needs no pack and follows the order Awake, then Start.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "game/rules/GameController.h"

namespace qm {
namespace {

GamePack PackWith(const char* json) {
    GamePack p;
    // parse throws on malformed JSON, so a slip in a case's text fails that case instead of
    // passing as an empty pack.
    p.Json = nlohmann::json::parse(json);
    return p;
}

TEST(GameControllerSettings, DefaultsWhenThePackSaysNothing) {
    Log log;
    GameController c;
    // The pack has content but no "GameController" object. That is a normal pack, so the defaults
    // come without an error.
    c.Settings = GameControllerSettings::FromPack(PackWith(R"({"LangSystem": {}})"), log);
    GameManager gm;
    c.Awake(gm);
    EXPECT_EQ(gm.SavesCount, 1);
    EXPECT_TRUE(gm.HasTitleHint);
    EXPECT_TRUE(gm.HasUIBookBtn);
    EXPECT_TRUE(gm.HasUIMapBtn);
    EXPECT_EQ(gm.MapType, MapTypes::ChapterMap);
    EXPECT_FALSE(gm.HealthRecoveryOnReset);
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST(GameControllerSettings, ReadsValuesAndReportsBadOnes) {
    Log log;
    auto s = GameControllerSettings::FromPack(
        PackWith(R"({"GameController": {"MapType": "MovingPointsMap", "SavesCount": 3, "RoadRandomEventChance": 0.25,
                     "HasUIMapBtn": "no"}})"),
        log);
    EXPECT_EQ(s.MapType, MapTypes::MovingPointsMap);
    EXPECT_EQ(s.SavesCount, 3);
    EXPECT_FLOAT_EQ(s.RoadRandomEventChance, 0.25f);
    EXPECT_TRUE(s.HasUIMapBtn);  // bad type keeps the default
    ASSERT_EQ(log.ErrorCount(), 1);
    EXPECT_NE(log.Entries()[0].message.find("GameController.HasUIMapBtn"), std::string::npos);

    Log log2;
    EXPECT_EQ(GameControllerSettings::FromPack(PackWith(R"({"GameController": {"MapType": 2}})"), log2).MapType,
              MapTypes::ChapterMapWithSaves);
    GameControllerSettings::FromPack(PackWith(R"({"GameController": {"MapType": "Hexes"}})"), log2);
    // Both calls share log2, so a count of 1 also proves that the numeric form 2 was accepted
    // without a message.
    EXPECT_EQ(log2.ErrorCount(), 1);
}

// The main menu looks at every slot when it starts, so a slot count is held to 1..MaxSavesCount,
// judged on the number as written (an int would wrap one past its range).
TEST(GameControllerSettings, SavesCountIsHeldToTheSlotsAPlayerCanUse) {
    struct Case {
        const char* written;
        int used;
        const char* reported;  // nullptr: nothing
    };
    // 4294967297 and -4294967295 would both wrap to 1 in a 32-bit int and look valid. The last row
    // is the largest unsigned 64-bit value, which a signed one cannot hold.
    const Case cases[] = {
        {"1", 1, nullptr},
        {"100", 100, nullptr},
        {"0", 1, "GameController.SavesCount must be at least 1, not 0; 1 is used"},
        {"-5", 1, "GameController.SavesCount must be at least 1, not -5; 1 is used"},
        {"101", 100, "GameController.SavesCount must be at most 100, not 101; 100 is used"},
        {"2000000000", 100, "GameController.SavesCount must be at most 100, not 2000000000; 100 is used"},
        {"4294967297", 100, "GameController.SavesCount must be at most 100, not 4294967297; 100 is used"},
        {"-4294967295", 1, "GameController.SavesCount must be at least 1, not -4294967295; 1 is used"},
        {"18446744073709551615", 100, "GameController.SavesCount must be at most 100, not 18446744073709551615; 100 is used"},
    };
    for (const auto& c : cases) {
        Log log;
        auto s = GameControllerSettings::FromPack(PackWith(fmt::format(R"({{"GameController": {{"SavesCount": {}}}}})", c.written).c_str()),
                                                  log);
        EXPECT_EQ(s.SavesCount, c.used) << c.written;
        if (!c.reported) {
            // The streamed text is evaluated on failure alone, so front() is not called on an
            // empty list.
            EXPECT_TRUE(log.Entries().empty()) << c.written << ": " << log.Entries().front().message;
            continue;
        }
        ASSERT_EQ(log.Entries().size(), 1u) << c.written;
        EXPECT_EQ(log.Entries()[0].message, c.reported);
        EXPECT_EQ(log.Entries()[0].file, GamePack::FileName);
    }
}

TEST(GameController, StartSizesParametersToTheCharacteristics) {
    GameManager gm;
    for (int i = 1; i <= 4; ++i) gm.CharacteristicsText.insert(i, Characteristics{});
    gm.Parameters = {9};
    GameController c;
    // Awake drops the old {9}; Start then adds one zero for each of the four characteristics.
    c.Awake(gm);  // fresh lists
    GameController::Start(gm);
    EXPECT_EQ(gm.Parameters, (std::vector<int>{0, 0, 0, 0}));
}

}  // namespace
}  // namespace qm
