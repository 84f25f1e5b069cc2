/*
 * Turns a successful sign-in into one endless loop that checks the achievements against the saved
 * profile. Start leads through Authenticate to ProcessAuthentication, which records the result and
 * starts the loop; each pass and each report look at that result again.
 */
#include "game/endings/GameServicesScript.h"

#include "game/Game.h"

namespace qm {

void GameServicesScript::SignIntoGameServices() {
    _services->Authenticate([this](SignInStatus status) { ProcessAuthentication(status); });
}

void GameServicesScript::ProcessAuthentication(SignInStatus status) {
    IsConnectedToGameServices = status == SignInStatus::Success;
    // `_checking` is never cleared, so a repeated sign-in cannot start a second loop. After a
    // failed one the running loop idles, its passes returning early, until a later success.
    if (!IsConnectedToGameServices || _checking) return;
    _checking = true;
    StartRoutine(CheckRoutine());
}

Routine GameServicesScript::CheckRoutine() {
    for (;;) {
        CheckAchievements();
        co_await Seconds{CheckInterval};
    }
}

void GameServicesScript::CheckAchievements() {
    if (!IsConnectedToGameServices) return;
    const NodesDataV1& profile = _game->storage.NodesData;
    for (const Achievement& a : Achievements)
        if (a.Holds(profile)) SetAchievement(a.Id, 100);
}

void GameServicesScript::SetAchievement(const std::string& achId, double progress) {
    if (IsConnectedToGameServices) _services->ReportProgress(achId, progress);
}

const Achievement* GameServicesScript::Find(const std::string& id) const {
    for (const Achievement& a : Achievements)
        if (a.Id == id) return &a;
    return nullptr;
}

GameServicesScript* BuildGameServices(Game& game, Node& parent, GameServices& services, std::vector<Achievement> achievements) {
    Node* n = parent.AddChild("GameServices");
    return n->AddComponent<GameServicesScript>(game, services, std::move(achievements));
}

}  // namespace qm
