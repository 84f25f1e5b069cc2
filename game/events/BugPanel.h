// BugPanel: the content-error panel. While an event is played, a mistake in the content (more
// answers than cards, none at all, an answer without exactly one result, an event number the
// tables do not hold) is shown here in the player's language and written to the log, and play
// goes on with what could be kept. The panel only reports: it never changes the event flow.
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

    // The report "BUG_TYPE_" + bugType with eventNum as its {0}, opened on the panel stack.
    void SetBug(int bugType, int eventNum);
    // A report worded by the caller.
    void SetBug(const std::string& bugText);
    void CloseButton();

    // Every report since the panel was created, newest last (several can come in one dealing;
    // the panel shows the newest, the log keeps them all).
    int reports() const { return _reports; }

private:
    void Open();
    Game* _game;
    int _reports = 0;
};

}  // namespace qm
