// Game: everything one running game owns. There are no globals: a test builds as many games as it
// needs, side by side, and components reach their game through the scene.
//
// Members are added here as subsystems arrive; each stays named as the rest of the engine knows it
// (`gm`, `lang`, `storage`, ...). The Game does not own its services' implementations (renderer,
// audio, prefs), only the headless-safe pieces: log, random source and clock.
#pragma once

#include "base/Clock.h"
#include "base/Log.h"
#include "base/Random.h"
#include "game/content/LangSystem.h"
#include "game/persistence/SaveLoadScript.h"
#include "game/rules/GameManager.h"
#include "game/rules/GameScreenCalls.h"

namespace qm {

struct Game {
    Log log;
    Random random{0};
    Clock clock;
    GameManager gm;
    LangSystem lang;
    SaveLoadScript storage;
    GameScreenCalls* screenCalls = &GameScreenCalls::None();  // set by the game screen; not owned
};

}  // namespace qm
