#include "game/maps/OpenedPathsPanel.h"

#include "game/Game.h"
#include "game/maps/TravelMap.h"

namespace qm::maps {

void PathNameScript::SetPathName(int num, bool opened) {}

void OpenedPathsGroupScript::SetPaths(const std::vector<int>& paths, const std::string& pathName, bool opened) {}

OpenedPathsPanel* OpenedPathsPanel::Create(Game& game, Node& parent, const TravelMap* map) {
    Node* panel = parent.AddChild("OpenedPathsPanel");
    auto* script = panel->AddComponent<OpenedPathsPanel>(game);
    script->Map = map;
    panel->SetActive(false);
    return script;
}

void OpenedPathsPanel::SetNewOpenedPaths() {}
void OpenedPathsPanel::SetAllOpenedPaths() {}
void OpenedPathsPanel::CloseButton() {}
std::vector<OpenedPathsGroupScript*> OpenedPathsPanel::groups() const { return {}; }
void OpenedPathsPanel::OnEnable() {}
void OpenedPathsPanel::OnDisable() {}

}  // namespace qm::maps
