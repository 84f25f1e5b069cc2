// GameServices: the game-services platform a game reports its achievements to. The interface is
// kept to the two calls a store's client needs from the game, so another provider (a store's own
// client) can be added beside the local one without the game changing: sign the player in, and
// report an achievement's progress.
//
// The provider decides what a report means: the local one (game/endings/LocalGameServices) keeps
// each unlock with its time in the preference store and announces it the first time; a store's
// client would send it on. Reports are cheap and may repeat: the game reports every achievement
// whose condition holds on every check.
//
// Whoever creates a provider owns it; the game holds a reference for as long as it runs.
#pragma once

#include <functional>
#include <string>

namespace qm {

enum class SignInStatus { Success, Canceled, Failed };

class GameServices {
public:
    virtual ~GameServices() = default;
    // Asks the provider to sign the player in; `done` receives the result, at once or later on
    // the game's thread.
    virtual void Authenticate(std::function<void(SignInStatus)> done) = 0;
    // Reports the progress of achievement `id` in percent (100: unlocked).
    virtual void ReportProgress(const std::string& id, double percent) = 0;
};

}  // namespace qm
