// BugPanel: the content-error panel. While an event is played, a mistake in the content (more
// answers than cards, none at all, an answer without exactly one result, an event number the
// tables do not hold) is shown here in the player's language, in the pack's words (BUG_TYPE_1..5
// for the report, BUG_CLOSE for the button); the story flow has found it, logged it and gone on
// with what could be kept. The panel only shows: it never changes the flow.
//
// The panel is a node of the scene owned by the scene; the component borrows its Game and the
// text label it fills.
#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Widgets.h"

namespace qm {

struct Game;

class BugPanel : public Component {
public:
    explicit BugPanel(Game& game) : _game(&game) {}

    Text* BugText = nullptr;

    // Makes `label` the close button's label: the pack's BUG_CLOSE text in the player's language,
    // following a change of language or font; "OK" when the pack has no such text.
    void SetCloseLabel(Text* label);

    // Shows a report (ContentError::text), opened on the panel stack; a long report (the load
    // errors of a reload) asks for a smaller `fontSize` (0: the panel's own).
    void SetBug(const std::string& bugText, float fontSize = 0);
    void CloseButton();

    // Every report since the panel was created, newest last (several can come in one dealing;
    // the panel shows the newest, the log keeps them all).
    int reports() const { return _reports; }

private:
    void Open();
    Game* _game;
    int _reports = 0;
    float _fontSize = 0;  // the text's size as built
};

}  // namespace qm
