#include "game/persistence/SaveLoadScript.h"

#include <cstdlib>

#include <fmt/format.h>

#include "game/content/DeviceLanguage.h"

namespace qm {

// [SECTION] Settings and wiring

void SaveLoadScript::ReadSettings(const GamePack& pack, Log& log) {
    ReadSetting(pack.Section("SaveLoadScript"), "SaveLoadScript", "GameShortName", GameShortName, log);
}

void SaveLoadScript::Connect(GameManager& gm, LangSystem& lang, Log& log, PrefsStore* prefs) {
    _gm = &gm;
    _lang = &lang;
    _log = &log;
    _prefs = prefs;
    _knownGood.clear();
    _overlaidCheckpointEvent.reset();
}

std::string SaveLoadScript::DamagedKey(const std::string& key, int n) {
    return n <= 1 ? key + ".damaged" : key + ".damaged." + std::to_string(n);
}

void SaveLoadScript::NewProfileValues(NodesDataV1& p, const std::string& language) {
    p.Titles.clear();
    p.OpenedResults.clear();
    p.OpenedFinals.clear();
    p.SavesData.clear();
    p.RandomDataProgress.clear();
    p.ShowResults = p.WeatherEffects = p.FonAnimations = true;
    p.LastTitle = p.DieCount = p.FontNum = 0;
    p.MusicVolume = p.SoundVolume = 0.5f;
    p.Language = language;
}

std::string SaveLoadScript::ProfileLanguage() {
    std::string locale;
    if (DeviceLocale) {
        locale = DeviceLocale();
    } else {
        locale = qm::DeviceLocale([](const char* name) { return std::getenv(name); });
    }
    return ChooseNewProfileLanguage(*_lang, locale);
}

// [SECTION] Lifecycle

void SaveLoadScript::Awake() {
    if (!Connected()) return;
    _gm->WEBGL_PATH_NAME = GameShortName;
    NodesData = NodesDataV1();
    Nodes = NodesV2();
}

bool SaveLoadScript::Start() {
    if (!Connected()) return false;
    _startError.clear();
    PrefsRead data;
    SaveState state = _prefs ? ReadKey(ProfileKey, data) : SaveState::Unreadable;
    if (state == SaveState::Unreadable) {
        // Never treat an unreadable store as a first start: that would write a fresh profile over
        // the player's. Play on with a profile held in memory and write nothing.
        _startError = _prefs ? fmt::format(
                                   "The saved games could not be read ({}); nothing will be saved this session so that "
                                   "they are not overwritten.",
                                   data.error)
                             : std::string("No preference store; nothing will be saved this session.");
        _log->Error(_startError);
        NewProfileValues(NodesData, ProfileLanguage());
    } else if (state == SaveState::Missing) {
        SaveDataCreate();
    } else {
        Load(Nodes, SaveKind::Profile, 0);
    }
    Language->SetLanguage(NodesData.Language);
    MusicVolume->SetMusicVolume(NodesData.MusicVolume * _gm->TrackVolume);
    return _startError.empty();
}

// [SECTION] Reading

SaveState SaveLoadScript::ReadKey(const std::string& key, PrefsRead& read) {
    read = _prefs->Get(key);
    if (!read.ok()) return SaveState::Unreadable;
    return read.exists() ? SaveState::Stored : SaveState::Missing;
}

// Whether a stored value decodes in its key's form, without touching any record.
bool SaveLoadScript::DecodeStored(const std::string& key, const PrefsRead& read, std::string* why) {
    const std::string* text = read.text();
    if (!text) {
        if (why) *why = "it holds a number, not a save text";
        return false;
    }
    SaveTextError error;
    bool ok;
    if (key == ProfileKey) {
        NodesDataV1 scratch;
        bool reserved = false;
        ok = LoadMobData(scratch, reserved, *text, &error);
    } else {
        NodesV2 scratch;
        ok = LoadMobGame(scratch, *text, true, &error);
    }
    if (!ok && why) *why = error.Describe();
    return ok;
}

bool SaveLoadScript::SaveExists(SaveKind kind, int saveNum) {
    if (!_prefs) return false;
    return _prefs->Get(KeyOf(kind, saveNum)).exists();
}

SaveState SaveLoadScript::SaveStateOf(SaveKind kind, int saveNum, std::string* why) {
    if (!_prefs) return SaveState::Unreadable;
    std::string key = KeyOf(kind, saveNum);
    PrefsRead read;
    SaveState state = ReadKey(key, read);
    if (state == SaveState::Unreadable) {
        if (why) *why = read.error;
        return state;
    }
    if (state == SaveState::Missing) return state;
    return DecodeStored(key, read, why) ? SaveState::Stored : SaveState::Damaged;
}

bool SaveLoadScript::LoadMob(NodesV2& target, std::string_view saveData, SaveKind kind, bool pathData, SaveTextError* error) {
    if (!Connected()) return false;
    if (kind == SaveKind::Game) return LoadMobGame(target, saveData, pathData, error);
    return LoadMobData(NodesData, _gm->ReservedFlag, saveData, error);
}

SaveState SaveLoadScript::Load(NodesV2& target, SaveKind kind, int saveNum, LoadOptions options) {
    if (!Connected()) return SaveState::Unreadable;
    const bool displayOnly = options.displayOnly;
    if (kind == SaveKind::Profile) {
        // The profile: reset what the text carries (volumes, language and summaries stay), then read.
        NodesData.Titles.clear();
        NodesData.OpenedResults.clear();
        NodesData.OpenedFinals.clear();
        NodesData.RandomDataProgress.clear();
        NodesData.LastTitle = 0;
        NodesData.ShowResults = NodesData.WeatherEffects = NodesData.FonAnimations = true;
        NodesData.DieCount = 0;
        NodesData.FontNum = 0;
        if (!_prefs) return SaveState::Unreadable;
        PrefsRead read;
        SaveState state = ReadKey(ProfileKey, read);
        std::string why = read.error;
        if (state == SaveState::Stored) {
            SaveTextError error;
            const std::string* text = read.text();
            if (text && LoadMob(target, *text, SaveKind::Profile, options.pathData, &error)) {
                _knownGood.insert(ProfileKey);
                return state;
            }
            why = text ? error.Describe() : "it holds a number, not a save text";
            state = SaveState::Damaged;
        }
        if (state == SaveState::Missing) return state;
        // Not a half-read profile: a new one, in memory only, until the next profile save (which
        // keeps the damaged text aside first).
        _log->Error(fmt::format("The profile \"{}\" {}: {}. A new profile is used; the stored one is kept.", ProfileKey,
                                state == SaveState::Damaged ? "is damaged" : "could not be read", why));
        NewProfileValues(NodesData, ProfileLanguage());
        return state;
    }

    GameManager& gm = *_gm;
    const std::string key = GameKey(saveNum);
    bool targetIsLive = &target == &Nodes;
    bool overlay = gm.IsCheckpoint && !displayOnly;
    if (!displayOnly) gm.LastSaveNum = saveNum;

    // The checkpoint shares maps with the live record; before the live record's maps are
    // replaced below, the checkpoint takes their current contents (see LayCheckpointOver).
    if (overlay && targetIsLive) {
        CheckpointNodes.StatsProgress = Nodes.StatsProgress;
        if (_overlaidCheckpointEvent == gm.CheckpointEventNum) {
            CheckpointNodes.HeroChange = Nodes.HeroChange;
            CheckpointNodes.HeroKnown = Nodes.HeroKnown;
            CheckpointNodes.MapRandomEventTypeNum = Nodes.MapRandomEventTypeNum;
            CheckpointNodes.PathStartEventChange = Nodes.PathStartEventChange;
            CheckpointNodes.DeathTextNums = Nodes.DeathTextNums;
        }
    }

    // Every list and map of the target starts empty; its scalars and summary stay.
    {
        NodesV2 emptied;
        emptied.DieCount = target.DieCount;
        emptied.LastPath = target.LastPath;
        emptied.CurrentMapNum = target.CurrentMapNum;
        emptied.Immortal = target.Immortal;
        emptied.RoadEventsActive = target.RoadEventsActive;
        emptied.HeroMapFigure = target.HeroMapFigure;
        emptied.HeroMapFigureOld = target.HeroMapFigureOld;
        emptied.NewMapPath = target.NewMapPath;
        emptied.CurrentFonNum = target.CurrentFonNum;
        emptied.SavesData = target.SavesData;
        target = std::move(emptied);
    }

    PrefsRead read;
    SaveState state = _prefs ? ReadKey(key, read) : SaveState::Unreadable;
    std::string why = _prefs ? read.error : "no preference store";
    if (state == SaveState::Stored) {
        SaveTextError error;
        const std::string* text = read.text();
        if (text && LoadMob(target, *text, SaveKind::Game, options.pathData, &error)) {
            _knownGood.insert(key);
        } else {
            why = text ? error.Describe() : "it holds a number, not a save text";
            state = SaveState::Damaged;
        }
    }
    if (state == SaveState::Damaged || state == SaveState::Unreadable) {
        // Never a half-read record: the target is a new one, and the stored value is kept as it
        // is until something is saved into this slot (which moves it aside first).
        target = NodesV2();
        if (!displayOnly) {
            _log->Error(fmt::format("The saved game \"{}\" {}: {}. It was not loaded; the stored value is kept.", key,
                                    state == SaveState::Damaged ? "is damaged" : "could not be read", why));
        }
    }
    // A slot that is missing (or did not read) leaves the target empty. Without a checkpoint that
    // is all; with one, the return to it still takes the checkpoint's items, skills and values:
    // stopping here would bring the hero back with the values he died with, and straight into
    // the same death.
    if (state != SaveState::Stored && !overlay) return state;

    if (state == SaveState::Stored && target.SavesData && !displayOnly)
        gm.ChapterNum = gm.CheckpointChapterNum = target.SavesData->ChapterNum;
    if (overlay) LayCheckpointOver(target, targetIsLive);
    if (displayOnly) return state;

    MapCheckpointNodes = NodesV2(target, true, false);
    gm.Parameters = target.Parameters;
    // A record from before the content gained characteristics reads the new ones as 0.
    while (gm.Parameters.size() < gm.CharacteristicsText.size()) gm.Parameters.push_back(0);
    GameScreen->UpdateParameters();
    return state;
}

// Lays the checkpoint record over a game just reloaded after a death.
//
// Some maps are shared between the two records rather than copied: changes made after the return
// reach the checkpoint, and so survive the next return too (status counters in particular, which
// the checkpoint shares with the live record from the moment it is taken). The records hold their
// collections by value, so the sharing is kept by synchronising instead: Load copies the live
// record's shared maps into the checkpoint just before it empties the live record, which is the
// only moment anyone reads them from the checkpoint. Rejected alternative: reference-counted
// collections in NodesV2, which would make every copy of a record a possible alias and break the
// rule that a copy never changes its source.
void SaveLoadScript::LayCheckpointOver(NodesV2& target, bool targetIsLive) {
    const NodesV2& cp = CheckpointNodes;
    target.Parameters = cp.Parameters;
    // The path and chapter the checkpoint was reached in (a record without a chapter is one no
    // checkpoint effect made, and says nothing about either).
    if (cp.SavesData && cp.SavesData->ChapterNum >= 0) {
        target.LastPath = cp.SavesData->LastPath;
        _gm->ChapterNum = _gm->CheckpointChapterNum = cp.SavesData->ChapterNum;
    }
    // Shared maps.
    target.StatsProgress = cp.StatsProgress;
    target.HeroChange = cp.HeroChange;
    target.HeroKnown = cp.HeroKnown;
    target.MapRandomEventTypeNum = cp.MapRandomEventTypeNum;
    target.PathStartEventChange = cp.PathStartEventChange;
    target.DeathTextNums = cp.DeathTextNums;
    if (targetIsLive) _overlaidCheckpointEvent = _gm->CheckpointEventNum;
    // Deep copies.
    target.NewDeathTextNums.clear();
    for (const auto& [k, step] : cp.NewDeathTextNums) target.NewDeathTextNums.insert(k, NewStatScript(step.Key, step.Value));
    target.EventNumChangeWhenCharacteristicX = cp.EventNumChangeWhenCharacteristicX;
    target.HeroNewDescription = cp.HeroNewDescription;
    // The checkpoint's snapshots join those just read (a path read from the slot keeps its own).
    for (const auto& [path, snapshot] : cp.PathData) target.PathData.insert(path, NodesV2(snapshot, false, true));
    // Lists taken over whole.
    target.Characters = cp.Characters;
    target.Items = cp.Items;
    target.Skills = cp.Skills;
    target.MapActiveBuildings = cp.MapActiveBuildings;
    target.VisibleParameters = cp.VisibleParameters;
    target.OpenedGates = cp.OpenedGates;
    target.FlagProgressData = cp.FlagProgressData;
    target.Music = cp.Music;
}

// [SECTION] Writing

std::string SaveLoadScript::SaveMob(const NodesV2& source, SaveKind kind, bool pathData) {
    if (!Connected()) return {};
    if (kind == SaveKind::Game) return SaveMobGame(source, pathData, *_gm, Now ? Now() : DateTime::Now());
    return SaveMobData(NodesData, _gm->ReservedFlag);
}

// Commits `t`, which writes `keys`. A key whose stored value was not yet seen whole this session
// is read first: a value that does not decode is copied to a ".damaged" key in the same
// transaction, and a value that cannot be read stops the save, so nothing is lost either way.
bool SaveLoadScript::Commit(PrefsTransaction& t, const std::vector<std::string>& keys) {
    _lastSaveError.clear();
    if (WritesRefused()) {
        _lastSaveError = _startError.empty() ? "no preference store" : _startError;
        _log->Error("Not saved: " + _lastSaveError);
        return false;
    }
    std::vector<std::string> moved;
    for (const auto& key : keys) {
        if (_knownGood.count(key)) continue;
        PrefsRead read;
        SaveState state = ReadKey(key, read);
        if (state == SaveState::Unreadable) {
            _lastSaveError = fmt::format("\"{}\" could not be read before overwriting it ({})", key, read.error);
            _log->Error("Not saved: " + _lastSaveError);
            return false;
        }
        std::string why;
        if (state == SaveState::Stored && !DecodeStored(key, read, &why)) {
            std::string aside;
            for (int n = 1;; ++n) {
                aside = DamagedKey(key, n);
                PrefsRead existing = _prefs->Get(aside);
                if (!existing.ok()) {
                    _lastSaveError = fmt::format("\"{}\" could not be read ({})", aside, existing.error);
                    _log->Error("Not saved: " + _lastSaveError);
                    return false;
                }
                if (!existing.exists()) break;
            }
            // Ahead of the new value in the same transaction: both land or neither.
            PrefsTransaction first;
            if (const int* number = read.number()) {
                first.SetInt(aside, *number);
            } else {
                first.SetString(aside, *read.text());
            }
            for (const auto& w : t.Writes()) {
                if (w.value) {
                    if (const auto* s = std::get_if<std::string>(&*w.value))
                        first.SetString(w.key, *s);
                    else
                        first.SetInt(w.key, std::get<int>(*w.value));
                } else {
                    first.Delete(w.key);
                }
            }
            t = std::move(first);
            moved.push_back(fmt::format("the damaged value of \"{}\" ({}) was kept as \"{}\"", key, why, aside));
        }
    }
    std::string error = _prefs->Commit(t);
    if (!error.empty()) {
        _lastSaveError = error;
        _log->Error("Not saved: " + error);
        return false;
    }
    for (const auto& key : keys) _knownGood.insert(key);
    for (const auto& note : moved) _log->Warning(note);
    return true;
}

bool SaveLoadScript::Save(NodesV2& source, SaveKind kind, int saveNum) {
    if (!Connected()) return false;
    GameManager& gm = *_gm;
    if (kind == SaveKind::Profile) {
        gm.LastSaveNum = saveNum;
        PrefsTransaction t;
        t.SetString(ProfileKey, SaveMob(source, SaveKind::Profile));
        return Commit(t, {ProfileKey});
    }
    if (gm.GameProcess) source.CurrentFonNum = gm.CurrentFonNum;
    gm.LastSaveNum = saveNum;
    const std::string key = GameKey(saveNum);
    PrefsTransaction t;
    t.SetString(key, SaveMob(source, SaveKind::Game));
    t.SetString(ProfileKey, SaveMob(source, SaveKind::Profile));
    if (!Commit(t, {key, ProfileKey})) return false;
    // Only a save that landed shows the icon: a player who sees it may quit.
    SaveIcon->SaveGame();
    return true;
}

bool SaveLoadScript::SaveGame(NodesV2& source, bool endFlag) {
    if (!Connected()) return false;
    GameManager& gm = *_gm;
    if (endFlag) {
        gm.OpenedPaths.insert(gm.OpenedPaths.end(), source.NewOpenedPaths.begin(), source.NewOpenedPaths.end());
        gm.ClosedPaths.insert(gm.ClosedPaths.end(), source.NewClosedPaths.begin(), source.NewClosedPaths.end());
        source.NewOpenedPaths.clear();
        source.NewClosedPaths.clear();
    }
    source.Parameters = gm.Parameters;
    MapCheckpointNodes = NodesV2(source, true, false);
    return Save(source, SaveKind::Game, 0);
}

void SaveLoadScript::SaveGameCreate(bool isSaving) {
    if (!Connected()) return;
    Nodes = NodesV2();
    Nodes.Parameters.assign(_gm->CharacteristicsText.size(), 0);
    MapCheckpointNodes = NodesV2(Nodes, true, false);
    if (isSaving) Save(Nodes, SaveKind::Game, 0);
}

bool SaveLoadScript::SaveDataCreate() {
    if (!Connected()) return false;
    NewProfileValues(NodesData, ProfileLanguage());
    return Save(Nodes, SaveKind::Profile, 0);
}

}  // namespace qm
