/*
 * Fills the error label and opens or closes the panel through the canvas's interface manager, or
 * by switching the node itself when there is no canvas. Every SetBug ends in Open, which counts
 * the report even if no text label is set.
 */
#include "game/events/BugPanel.h"

#include "base/Text.h"
#include "game/Game.h"
#include "game/content/LangSystem.h"
#include "game/content/Localize.h"
#include "game/content/TextKeys.h"
#include "game/shell/GameCanvas.h"

namespace qm {

void BugPanel::SetCloseLabel(Text* label) {
    if (!label) return;
    label->text = "OK";
    if (containsLocalizationKey(_game->gm.LocalizeText, keys::BUG_CLOSE) && !label->node().GetComponent<Localize>())
        label->node().AddComponent<Localize>(*_game, keys::BUG_CLOSE);
}

void BugPanel::SetBug(const std::string& bugText, float fontSize) {
    if (BugText) {
        // The first report saves the built size before it is overwritten: after a call with size
        // 20, a later call with 0 brings the saved size back.
        if (_fontSize == 0) _fontSize = BugText->fontSize;
        BugText->fontSize = fontSize > 0 ? fontSize : _fontSize;
        BugText->text = bugText;
        // In the profile's font of the pack, as the localized texts are.
        int fontNum = _game->storage.NodesData.FontNum;
        if (fontNum >= 0 && fontNum < static_cast<int>(_game->Fonts.size())) BugText->font = _game->Fonts[fontNum];
    }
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
