#include "game/events/BugPanel.h"

#include "base/Text.h"
#include "game/Game.h"
#include "game/content/LangSystem.h"
#include "game/content/TextKeys.h"
#include "game/shell/GameCanvas.h"

namespace qm {

void BugPanel::SetBug(int bugType, int eventNum) {
    std::string key = keys::BugType(bugType);
    std::string message;
    if (containsLocalizationKey(_game->gm.LocalizeText, key))
        message = getLocalization(_game->gm.LocalizeText, _game->storage.NodesData.Language, key, _game->log);
    else
        message = key + " {0}";  // a pack without the report texts still names the number
    message = text::ReplaceAll(message, "{0}", std::to_string(eventNum));
    _game->log.Error("Ошибка контента " + std::to_string(bugType) + ": " + message);
    if (BugText) BugText->text = message;
    Open();
}

void BugPanel::SetBug(const std::string& bugText) {
    _game->log.Error("Ошибка контента: " + bugText);
    if (BugText) BugText->text = bugText;
    Open();
}

void BugPanel::Open() {
    ++_reports;
    if (GameCanvas* canvas = CanvasOf(*_game))
        canvas->uiManager.OpenInterface(&node());
    else
        node().SetActive(true);
}

void BugPanel::CloseButton() {
    if (GameCanvas* canvas = CanvasOf(*_game))
        canvas->uiManager.CloseInterface(&node());
    else
        node().SetActive(false);
}

}  // namespace qm
