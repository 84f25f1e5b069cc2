// SaveLoadScript: the storage controller. It owns the live progress record, the checkpoint record,
// the map checkpoint copy and the profile, and moves them to and from the preference store: the
// profile under "Data", game slot n under "Game" + n, each as one text in the compact save form
// (SaveText.h).
//
// What it guarantees beyond moving texts, because players must never lose a save:
//  - A game save writes its slot and the profile in one transaction: both or neither.
//  - A stored value that does not read is reported (naming key and field), the target record is
//    left fresh rather than half-filled, and the value is never silently overwritten: the first
//    write over it first copies it to "<key>.damaged" in the same transaction, so support can
//    still recover it (see `quillmark saves`). The slot list asks SaveStateOf for the damaged
//    state.
//  - A store that cannot be read at start (I/O error) is never taken for a first start: no fresh
//    profile is written over it, and every later write is refused.
//
// It does not decide when to save (the callers do: autosave moments, the slot list, settings), nor
// open the store (the platform does and hands it in with Connect).
//
// Lifetimes: one controller per Game, living as long as the Game. The GameManager, LangSystem,
// Log, PrefsStore and the links are owned elsewhere and must outlive it.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>

#include "base/Log.h"
#include "engine/services/PrefsStore.h"
#include "game/content/GamePack.h"
#include "game/content/LangSystem.h"
#include "game/persistence/SaveRecords.h"
#include "game/persistence/SaveText.h"
#include "game/persistence/StorageLinks.h"
#include "game/rules/GameManager.h"

namespace qm {

// What a stored slot or profile holds, for the slot list and the tools.
enum class SaveState {
    Missing,     // no such key
    Stored,      // a value that reads
    Damaged,     // a value that does not follow the save form; kept untouched
    Unreadable,  // the store could not be read
};

// Which stored record an operation means: game slot n ("Game" + n) or the profile ("Data").
enum class SaveKind { Profile, Game };

// How Load reads a stored record.
struct LoadOptions {
    // A read for display only (the slot list): no game state changes, and a slot that does not
    // read is not logged.
    bool displayOnly = false;
    // Whether a game's snapshots of walked paths are read too.
    bool pathData = true;
};

// The shared do-nothing links. They hold no state, so one of each serves every game.
struct NoLinks {
    static GameScreenLink* Screen() {
        static GameScreenLink none;
        return &none;
    }
    static LanguageLink* Language() {
        static LanguageLink none;
        return &none;
    }
    static SaveIconLink* SaveIcon() {
        static SaveIconLink none;
        return &none;
    }
    static MusicVolumeLink* Music() {
        static MusicVolumeLink none;
        return &none;
    }
};

class SaveLoadScript {
public:
    // [SECTION] Records (the names the rest of the game uses)
    NodesV2 Nodes;               // the live record, changed by effects as the game runs
    NodesV2 CheckpointNodes;     // taken by the checkpoint effect, laid over a reload after a death
    NodesV2 MapCheckpointNodes;  // full copy at each event start, autosave, new game and load
    NodesDataV1 NodesData;       // the player's profile

    // Scene setting: the game's short name (also names the store's folder).
    std::string GameShortName;
    // Reads GameShortName from the pack's "SaveLoadScript" section.
    void ReadSettings(const GamePack& pack, Log& log);

    // [SECTION] Wiring, before Awake. The store may be null (headless tools): then nothing is read
    // or written and Start reports it.
    void Connect(GameManager& gm, LangSystem& lang, Log& log, PrefsStore* prefs);
    // Never null: each starts as a shared do-nothing link.
    GameScreenLink* GameScreen = NoLinks::Screen();
    LanguageLink* Language = NoLinks::Language();
    SaveIconLink* SaveIcon = NoLinks::SaveIcon();
    MusicVolumeLink* MusicVolume = NoLinks::Music();
    // The device's locale ("de_AT.UTF-8"); by default read from the environment.
    std::function<std::string()> DeviceLocale;
    // The clock of save summaries; by default the local time.
    std::function<DateTime()> Now;

    // [SECTION] Lifecycle
    // Creation step: copies the short name into the game state, makes an empty profile and a new
    // live record.
    void Awake();
    // Start step: loads the profile, or creates and writes one on a first start, then applies its
    // language and music volume. Returns false when the store could not be read; the profile is
    // then a new one held in memory only, StartError says why, and nothing is ever written.
    bool Start();
    const std::string& StartError() const { return _startError; }
    bool WritesRefused() const { return !_startError.empty() || !_prefs; }

    // [SECTION] Operations
    // Whether game slot saveNum or the profile exists.
    bool SaveExists(SaveKind kind, int saveNum);
    // Reads game slot saveNum into `target`, or the profile into NodesData (then `target` and
    // saveNum are not used). Returns what was found; Damaged and Unreadable leave `target` as a
    // new record and are logged unless the read is for display only.
    SaveState Load(NodesV2& target, SaveKind kind, int saveNum, LoadOptions options = {});
    // Writes game slot saveNum and the profile together, or the profile alone. Returns false
    // (and logs why) when nothing was written.
    bool Save(NodesV2& source, SaveKind kind, int saveNum);
    bool SaveProfile() { return Save(Nodes, SaveKind::Profile, 0); }
    // The autosave into slot 0; with endFlag the chapter's new opened and closed paths are merged
    // into the game state first.
    bool SaveGame(NodesV2& source, bool endFlag);
    // A new live record (one 0 per characteristic) and its map checkpoint copy; with isSaving it
    // is also written to slot 0.
    void SaveGameCreate(bool isSaving);
    // Gives the profile the values of a new profile and writes it.
    bool SaveDataCreate();
    // The text that would be stored for `source` as a game slot, or for the profile.
    std::string SaveMob(const NodesV2& source, SaveKind kind, bool pathData = true);
    // Reads one stored text into `target` as a game slot, or into the profile; false when it
    // does not read.
    bool LoadMob(NodesV2& target, std::string_view saveData, SaveKind kind, bool pathData = true, SaveTextError* error = nullptr);

    // [SECTION] Damaged values
    // What game slot saveNum or the profile holds; `why` gets the reason for Damaged and
    // Unreadable. Reads the store; changes nothing.
    SaveState SaveStateOf(SaveKind kind, int saveNum, std::string* why = nullptr);
    // Why the last save failed ("" after a successful one).
    const std::string& LastSaveError() const { return _lastSaveError; }

    static std::string GameKey(int saveNum) { return "Game" + std::to_string(saveNum); }
    static std::string KeyOf(SaveKind kind, int saveNum) { return kind == SaveKind::Game ? GameKey(saveNum) : ProfileKey; }
    static constexpr const char* ProfileKey = "Data";
    // Where the first write over a damaged value moves it: "<key>.damaged", then ".damaged.2", ...
    static std::string DamagedKey(const std::string& key, int n);

    // Sets `profile` to the values of a new profile, with the given language.
    static void NewProfileValues(NodesDataV1& profile, const std::string& language);

private:
    // Until Connect, every operation does nothing and reports failure rather than crash.
    bool Connected() const { return _gm && _lang && _log; }
    SaveState ReadKey(const std::string& key, PrefsRead& read);
    bool DecodeStored(const std::string& key, const PrefsRead& read, std::string* why);
    bool Commit(PrefsTransaction& t, const std::vector<std::string>& keys);
    void LayCheckpointOver(NodesV2& target, bool targetIsLive);
    std::string ProfileLanguage();

    // Set by Connect; every operation but the text conversions needs them.
    GameManager* _gm = nullptr;
    LangSystem* _lang = nullptr;
    Log* _log = nullptr;
    PrefsStore* _prefs = nullptr;

    std::string _startError;
    std::string _lastSaveError;
    // Keys whose stored value this process wrote or read back whole. Only the game writes the
    // store while it runs (it holds the store's lock), so these need no check before the next
    // write; any other key is read and checked first, so a damaged value is kept, not lost.
    std::set<std::string> _knownGood;

    // The checkpoint record shares maps with the live record (see LayCheckpointOver). The event of
    // the checkpoint whose record was last laid over the live record: while it is still the
    // active checkpoint, its hero and map maps are shared too.
    std::optional<int> _overlaidCheckpointEvent;
};

}  // namespace qm
