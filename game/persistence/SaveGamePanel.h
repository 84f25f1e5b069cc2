// SaveGamePanel and SaveSlotScript: the list of game slots, in save mode or load mode
// (GameManager.SaveGameState), opened from the pause menu and from the main menu's Load.
//
// Each slot shows its stored summary: "-empty-" for a slot never written, "Save n" for a record
// without a chapter, else the chapter, the path, where the game stood and when it was saved, in the
// game's language (dates in that language's short form), with the autosave slot marked. A slot
// whose stored value does not read shows that it is damaged: it cannot be loaded, and saving over
// it asks first; the storage keeps the damaged value aside when it is overwritten.
//
// Save mode writes the map checkpoint copy (the game as of the last event start or autosave); the
// autosave slot 0 takes no save by hand. An empty slot is written at once; a used or damaged one
// asks the confirmation panel first, and so does every load.
//
// Lifetimes: components of the slot panel and its entries, alive for the whole run. The entries
// are made on the first showing, when the number of slots is known.
#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Widgets.h"
#include "game/persistence/SaveLoadScript.h"
#include "game/rules/GameManager.h"

namespace qm {

struct Game;
class SaveGamePanel;

// What slot `saveNum` reads in the current language: its stored state and, for a stored slot,
// its summary (none: the default summary).
std::string SlotCaption(Game& game, int saveNum, SaveState state, const NodesSaveDataV1* summary);

class SaveSlotScript : public Component {
public:
    SaveSlotScript(Game& game, SaveGamePanel& panel) : _game(&game), _panel(&panel) {}

    Text* SaveText = nullptr;

    void SetSave(int saveNum);
    void SlotButton();
    bool IsEmpty() const { return _isEmpty; }
    bool IsDamaged() const { return _damaged; }
    int SaveNum() const { return _saveNum; }

    bool _isEmpty = true;
    int _saveNum = 0;

private:
    Game* _game;
    SaveGamePanel* _panel;
    bool _damaged = false;
};

class SaveGamePanel : public Component {
public:
    explicit SaveGamePanel(Game& game) : _game(&game) {}

    Text* SaveGameText = nullptr;  // the title (a localized label)
    Node* GameSavesParent = nullptr;
    std::vector<SaveSlotScript*> GameSaves;
    Node* CancelBtn = nullptr;

    void CancelButton();
    void OnEnable() override;
    void OnDisable() override;
    // The slot buttons, top to bottom (for focus and tests).
    std::vector<Node*> SlotButtons() const;

    States _oldGameState = States::MainMenu;

private:
    void MakeEntries(int count);
    Game* _game;
};

}  // namespace qm
