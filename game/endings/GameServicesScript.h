// GameServicesScript: signs the player in to the game services when the scene starts and, while
// signed in, reports every achievement whose condition the profile meets, every 5 seconds of game
// time, at 100%, in the order the pack lists them. Reports repeat on every pass; the provider
// keeps them from being announced twice (LocalGameServices). A sign-in that fails or is cancelled
// leaves the player signed out for the run, and nothing is reported.
//
// It sits on a node of its own under the scene's root that is never hidden, so the check runs
// whatever screen is shown. It borrows its Game and the provider, which outlive the scene.
#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/services/GameServices.h"
#include "game/endings/Achievements.h"

namespace qm {
struct Game;

class GameServicesScript : public Component {
public:
    static constexpr double CheckInterval = 5;

    GameServicesScript(Game& game, GameServices& services, std::vector<Achievement> achievements)
        : Achievements(std::move(achievements)), _game(&game), _services(&services) {}

    std::vector<Achievement> Achievements;
    bool IsConnectedToGameServices = false;

    void Start() override { SignIntoGameServices(); }

    void SignIntoGameServices();
    void ProcessAuthentication(SignInStatus status);
    // One pass: every achievement whose condition holds, reported at 100%.
    void CheckAchievements();
    void SetAchievement(const std::string& achId, double progress);
    // The achievement with this identifier, or null.
    const Achievement* Find(const std::string& id) const;

private:
    Routine CheckRoutine();

    Game* _game;
    GameServices* _services;
    bool _checking = false;
};

// Builds the script's node as a child of `parent` and returns the script.
GameServicesScript* BuildGameServices(Game& game, Node& parent, GameServices& services, std::vector<Achievement> achievements);

}  // namespace qm
