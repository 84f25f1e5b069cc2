// Game: everything one running game owns. There are no globals: a test builds as many games as it
// needs, side by side, and components reach their game through the scene.
//
// Members are added here as subsystems arrive; each stays named as the rest of the engine knows it
// (`gm`, `lang`, `storage`, ...). The Game does not own its services' implementations (renderer,
// audio, prefs), only the headless-safe pieces: log, random source and clock.
#pragma once

#include <string>
#include <vector>

#include "base/Clock.h"
#include "base/Log.h"
#include "base/Random.h"
#include "engine/Scene.h"
#include "game/content/LangSystem.h"
#include "game/persistence/SaveLoadScript.h"
#include "game/rules/EventFlow.h"
#include "game/rules/GameManager.h"
#include "game/rules/GameScreenCalls.h"

namespace qm {

struct Game {
    Game() = default;
    // The flow and the scene hold on to their game: it never moves.
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    Log log;
    Random random{0};
    // The decorative effects' own draws (a lamp's flicker, a fish, an animation's start), kept
    // apart so that how long a screen is looked at never changes the story's random draws.
    Random effectsRandom{1};
    Clock clock;
    GameManager gm;
    LangSystem lang;
    SaveLoadScript storage;
    // The one object the rules ask to show what they did; set by the game screen, not owned.
    GameScreenCalls* screenCalls = &GameScreenCalls::None();
    // The story's moves: what is shown next, what a chosen answer does, where next leads.
    EventFlow flow{*this};
    // The scene: node tree, routines, input and event system, driven by `clock`.
    Scene scene{&clock, &log};
    // The selectable fonts of plain and rich texts (the scene root's font lists), by font number.
    // Kept here so that text components below the shell can follow the profile font.
    std::vector<std::string> Fonts;
    std::vector<std::string> RichTextFonts;
};

}  // namespace qm
