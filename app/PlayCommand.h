// `quillmark [PACK]`: plays a game pack in a window, or headless with a scripted input sequence
// that writes PNG screenshots (see docs/engine.md, "Input scripts").
//
// Play builds one Game, its shell scene and the SDL platform, runs the start-up steps in their
// order (creation steps, then start steps) and the main loop until quit. The window loop does not
// spin: a frame whose drawing did not change is not drawn again, a fade is drawn at 30 frames a
// second (app/FrameSkip.h), and the loop sleeps until the
// next frame or the next input. A headless run ticks every frame but draws only the frames its
// script saves as screenshots (all of them with `drawEveryFrame`).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/Math.h"

namespace CLI {
class App;
class Validator;
}

namespace qm {
struct Game;
class GameCanvas;
class SdlPlatform;
}

namespace qm::app {

struct PlayOptions {
    std::string pack = "games/demo";
    bool windowed = false;
    // Pixels of the headless picture, or of the window when windowed; none: 1920x1080 headless,
    // 1280x720 in a window (full screen takes the display's).
    std::optional<Vec2> size;
    std::string prefs;         // preference database file; default: the user's data folder
    std::string lang;          // language code to play in (the profile's is used otherwise)
    std::optional<std::uint64_t> seed;
    bool admin = false;
    bool headless = false;
    bool kiosk = false;
    std::string script;        // input script file (headless)
    std::string screenshots;   // folder for the script's screenshots
    bool drawEveryFrame = false;  // headless: draw every frame, not only the ones saved
    int maxFrames = 0;         // headless without a script: frames to run (0: one second)
    int quitAfterFrames = 0;   // in a window: quit once this many frames were drawn (0: never)
    bool stats = false;        // print what the frames cost (app/FrameStatsReport.h)
    bool noComposition = false;  // draw every layer each frame (engine/Composition.h)
};

// Command-line checks shared by the commands: a pack folder holding a readable game.json; a seed
// from 0 to 2^64-1 written as a plain number (no sign, nothing past the range); a frame or step
// count from 1 to 2^31-1. Each names what is wrong, so the command refuses to start.
CLI::Validator PackFolderCheck();
CLI::Validator SeedCheck();
CLI::Validator FrameCountCheck();
// A screen size written WIDTHxHEIGHT ("1680x1050"), each from 64 to 16384 pixels.
CLI::Validator ScreenSizeCheck();
std::optional<Vec2> ParseScreenSize(const std::string& text);

// The play options. A pack given on the command line is checked there; the default one by Play.
void AddPlayOptions(CLI::App& cli, PlayOptions& options);
int Play(const PlayOptions& options);
// Follows a change of the window's size (SDL_WINDOWEVENT_SIZE_CHANGED): the screen metrics and
// the canvas take the new shape, and the renderer draws the new canvas, whose proportions are the
// window's, so nothing is stretched. True when the size had changed since the last call.
bool FollowWindowSize(SdlPlatform& platform, GameCanvas& canvas);
// The window's title: the game's name as the main menu shows it (the pack's GAME_NAME text in the
// player's language, else in English or Russian), else the pack's GameShortName, else "Quillmark".
std::string GameTitle(const Game& game);

}  // namespace qm::app
