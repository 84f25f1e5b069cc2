// SaveConfirmPanel: asks before a slot is loaded ("LOAD_CONFIRM") or a used slot is saved over
// ("SAVE_CONFIRM"). Confirming a load clears the checkpoint first, so it is never laid over the
// loaded game, and loads through the scene root's load transition (which closes these panels);
// confirming a save writes the map checkpoint copy into the slot and closes the slot panel too.
// Cancel closes this panel only.
//
// Lifetimes: a component of its panel, alive for the whole run.
#pragma once

#include "engine/Node.h"
#include "engine/Widgets.h"

namespace qm {

struct Game;

class SaveConfirmPanel : public Component {
public:
    explicit SaveConfirmPanel(Game& game) : _game(&game) {}

    Node* SaveGameText = nullptr;  // the question (a localized label)
    Node* ConfirmBtn = nullptr;
    Node* CancelBtn = nullptr;

    // Remembers the slot and whether it holds a save, and opens the panel.
    void SetSaveNum(int saveNum, bool saveExist);
    void ConfirmButton();
    void CancelButton();
    void OnEnable() override;

    int _saveNum = 0;
    bool _saveExist = false;

private:
    Game* _game;
};

}  // namespace qm
