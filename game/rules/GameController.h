// GameController: the rules engine. It carries the build's rules settings (from the pack's
// "GameController" section) and copies them into the game state when the scene is created; the
// rules operations (conditions, effects, effect texts, new game and load) work on that shared
// state.
#pragma once

#include "base/Log.h"
#include "game/content/GamePack.h"
#include "game/rules/GameManager.h"

namespace qm {

struct GameControllerSettings {
    bool HealthRecoveryOnReset = false;
    bool ItemsAndSkillsOnInterface = false;
    MapTypes MapType = MapTypes::ChapterMap;
    bool MapOpenOnStart = false;
    float RoadRandomEventChance = 0;
    int SavesCount = 1;
    bool HasTitleHint = true;
    bool HasUIBookBtn = true;
    bool HasUIMapBtn = true;

    // Reads the "GameController" section; `MapType` is written by name ("MovingPointsMap") or
    // number. Bad values are reported and keep the default.
    static GameControllerSettings FromPack(const GamePack& pack, Log& log);
};

class GameController {
public:
    GameControllerSettings Settings;

    // Creation step: copies the settings into the game state and gives it fresh flow lists.
    void Awake(GameManager& gm) const;
    // Start step (after the content is loaded): one Parameters entry, 0, per characteristic.
    static void Start(GameManager& gm);
};

}  // namespace qm
