/*
 * Fills the list of game slots, enables the slots that can be used, and routes each press to a
 * direct save or to the confirmation panel. Each showing runs through OnEnable, which reads the
 * mode from SaveGameState, makes missing rows and has SetSave read every slot again. SetSave
 * leaves behind the flags that SlotButton later acts on, so a slot must be set before it is
 * pressed. The mode must already be chosen when the panel opens, because the title, the usable
 * slots and the starting focus all follow from it.
 */
#include "game/persistence/SaveGamePanel.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/Game.h"
#include "game/content/LangSystem.h"
#include "game/content/Localize.h"
#include "game/persistence/SaveConfirmPanel.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/Navigation.h"
#include "game/shell/PanelWidgets.h"

namespace qm {

namespace {

// The engine's own words of a slot, as the pack's table gives them in the game's language; a pack
// without the key gets the English words.
std::string EngineText(Game& game, const char* key, const char* english) {
    if (!containsLocalizationKey(game.gm.LocalizeText, key)) return english;
    return getLocalization(game.gm.LocalizeText, game.storage.NodesData.Language, key, game.log);
}

}  // namespace

std::string SlotCaption(Game& game, int saveNum, SaveState state, const NodesSaveDataV1* summary) {
    const auto& table = game.gm.LocalizeText;
    const std::string& lang = game.storage.NodesData.Language;
    auto text = [&](const std::string& key) { return getLocalization(table, lang, key, game.log); };
    switch (state) {
        case SaveState::Missing:
            return fmt::format("-{0}-", text("EMPTY"));
        case SaveState::Damaged:
        case SaveState::Unreadable:
            return fmt::format("-{0}-", EngineText(game, "SAVE_DAMAGED", "damaged"));
        case SaveState::Stored:
            break;
    }
    const NodesSaveDataV1 fallback;
    const NodesSaveDataV1& s = summary ? *summary : fallback;
    // The pattern comes from the pack at run time, so fmt::runtime is needed in place of a
    // compile-time format string. With the English words, slot 3 reads "Save 3".
    if (s.ChapterNum < 0) return fmt::format(fmt::runtime(EngineText(game, "SAVE_SLOT", "Save {0}")), saveNum);
    // FlagProcess wins when both flags are set; with neither, the game stood at the beginning.
    const char* stateKey = s.FlagProcess ? "FLAG_PROCESS" : s.FlagEnd ? "FLAG_END" : "FLAG_BEGIN";
    // Chapter 0 is shown as 1, and a LastPath of 2 looks up "PATH_2".
    std::string out =
        fmt::format("{0} {1}, {2}, {3}, {4} {5}", text("CHAPTER"), std::max(1, s.ChapterNum), text("PATH_" + std::to_string(s.LastPath)),
                    text(stateKey), s.SaveTime.ShortDate(lang), s.SaveTime.ShortTime(lang));
    if (saveNum == 0) out += ", " + EngineText(game, "AUTOSAVE", "Autosave");
    return out;
}

// [SECTION] SaveSlotScript

void SaveSlotScript::SetSave(int saveNum) {
    _saveNum = saveNum;
    auto& storage = _game->storage;
    _damaged = false;
    // Without a preference store SaveExists returns false, so the slot counts as Missing here,
    // although SaveStateOf alone would report Unreadable.
    SaveState state = storage.SaveExists(SaveKind::Game, saveNum) ? storage.SaveStateOf(SaveKind::Game, saveNum) : SaveState::Missing;
    _isEmpty = state == SaveState::Missing;
    std::optional<NodesSaveDataV1> summary;
    if (state == SaveState::Stored) {
        NodesV2 scratch;
        // Reading into a scratch record with displayOnly leaves LastSaveNum, the chapter and the
        // parameters of the running game alone; only the summary is kept.
        storage.Load(scratch, SaveKind::Game, saveNum, LoadOptions{.displayOnly = true});
        summary = scratch.SavesData ? *scratch.SavesData : NodesSaveDataV1{};
    } else if (!_isEmpty) {
        // Unreadable slots land here as well as Damaged ones, so neither counts as empty and a
        // save over either asks first.
        _damaged = true;
    }
    if (SaveText) SaveText->text = SlotCaption(*_game, saveNum, state, summary ? &*summary : nullptr);
    // What a press can do here: load a stored slot; save into any but the autosave.
    const bool load = _game->gm.SaveGameState == SaveStates::Load;
    // A damaged slot 2 is disabled in load mode but enabled in save mode; a stored slot 0 is the
    // reverse.
    const bool usable = load ? state == SaveState::Stored : saveNum != 0;
    if (auto* b = node().GetComponent<Button>()) b->interactable = usable;
}

void SaveSlotScript::SlotButton() {
    GameCanvas* c = CanvasOf(*_game);
    auto& gm = _game->gm;
    if (!c || gm.ControlBlocked) return;
    auto* confirm = c->SaveConfirmPanel ? c->SaveConfirmPanel->GetComponent<SaveConfirmPanel>() : nullptr;
    if (gm.SaveGameState == SaveStates::Load) {
        if (_isEmpty || _damaged) return;
        c->PlaySound(GameManager::SOUND_CLICK, GameManager::SOUND_CLICK_VOLUME);
        if (confirm) confirm->SetSaveNum(_saveNum, false);
        return;
    }
    if (_saveNum == 0) return;  // the autosave takes no save by hand
    c->PlaySound(GameManager::SOUND_CLICK, GameManager::SOUND_CLICK_VOLUME);
    if (_isEmpty) {
        auto& storage = _game->storage;
        // Save takes a non-const record because, while a game is in process, it first updates the
        // record's CurrentFonNum.
        storage.Save(storage.MapCheckpointNodes, SaveKind::Game, _saveNum);
        c->uiManager.CloseInterface(c->SaveGamePanel);
        return;
    }
    if (confirm) confirm->SetSaveNum(_saveNum, true);
}

// [SECTION] SaveGamePanel

void SaveGamePanel::MakeEntries(int count) {
    // Rows are only ever added, so a later showing with the same count does not duplicate rows or
    // click listeners.
    if (!GameSavesParent || static_cast<int>(GameSaves.size()) >= count) return;
    // The rows share the list's height; the demo's three get their full height.
    const float listHeight = GameSavesParent->sizeDelta.y;
    // The count must be at least 1, which OnEnable ensures. A list 600 high with 8 slots gives 75
    // per row, and with 3 slots the cap gives 100.
    const float rowHeight = std::min(100.f, listHeight / static_cast<float>(count));
    for (int i = static_cast<int>(GameSaves.size()); i < count; ++i) {
        Node* row = GameSavesParent->AddChild("Slot" + std::to_string(i));
        row->sizeDelta = {GameSavesParent->sizeDelta.x, rowHeight - 12};
        // Centres the row in its share of the list: with height 600 and rows of 100, the first
        // three sit at -250, -150 and -50.
        row->localPosition = {0, -listHeight / 2 + rowHeight * (static_cast<float>(i) + 0.5f)};
        auto* img = row->AddComponent<Image>();
        img->color = panels::kButtonColor;
        auto* slot = row->AddComponent<SaveSlotScript>(*_game, *this);
        row->AddComponent<Button>()->onClick.AddListener([slot] { slot->SlotButton(); });
        slot->SaveText = panels::AddLabel(*_game, row, "SaveText", "", {0, 0}, row->sizeDelta - Vec2{40, 4}, 30);
        if (GameCanvas* c = CanvasOf(*_game)) panels::PromptSubmitOnFocus(*c, {row}, true);
        GameSaves.push_back(slot);
    }
    std::vector<Node*> column = SlotButtons();
    if (CancelBtn) column.push_back(CancelBtn);
    LinkColumn(*_game, column);
}

// Follows slot number order and includes rows that OnEnable has hidden.
std::vector<Node*> SaveGamePanel::SlotButtons() const {
    std::vector<Node*> out;
    for (SaveSlotScript* s : GameSaves) out.push_back(&s->node());
    return out;
}

void SaveGamePanel::OnEnable() {
    auto& gm = _game->gm;
    // Must be read before the next line overwrites it, since OnDisable puts this value back.
    _oldGameState = gm.GameState;
    gm.GameState = States::Menu;
    const bool load = gm.SaveGameState == SaveStates::Load;
    if (SaveGameText)
        if (auto* l = SaveGameText->node().GetComponent<Localize>()) l->SetLocalizationKey(load ? "LOAD" : "SAVE");
    // With a SavesCount of 0 one row is still made, and the loop below then hides it.
    MakeEntries(std::max(1, gm.SavesCount));
    for (int i = 0; i < static_cast<int>(GameSaves.size()); ++i) {
        GameSaves[i]->node().SetActive(i < gm.SavesCount);
        GameSaves[i]->SetSave(i);
    }
    // The focus starts on the first slot a press can use, else on cancel.
    Node* first = CancelBtn;
    // Relies on the SetSave calls above for interactable. In save mode slot 0 is disabled, so
    // focus normally starts on slot 1.
    for (SaveSlotScript* s : GameSaves)
        if (auto* b = s->node().GetComponent<Button>(); b && b->interactable && s->node().activeSelf()) {
            first = &s->node();
            break;
        }
    if (auto* focus = node().GetComponent<SelectOnInput>()) focus->selectedObject = first;
}

// Neither CancelButton nor SlotButton restores the state; both leave it to the panel being
// disabled.
void SaveGamePanel::OnDisable() { _game->gm.GameState = _oldGameState; }

void SaveGamePanel::CancelButton() {
    if (GameCanvas* c = CanvasOf(*_game)) {
        c->PlaySound(GameManager::SOUND_CLICK, GameManager::SOUND_CLICK_VOLUME);
        c->uiManager.CloseInterface(&node());
    }
}

}  // namespace qm
