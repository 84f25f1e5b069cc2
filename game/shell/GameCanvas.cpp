#include "game/shell/GameCanvas.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/Animator.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "game/rules/GameController.h"

namespace qm {

SpritePtr FolderSprites::Find(const std::string& name) {
    auto file = FileOf(_folder, name);
    return file.empty() ? nullptr : _loader->Load(file);
}

std::filesystem::path FolderSprites::FileOf(const std::filesystem::path& folder, const std::string& name) {
    for (const char* ext : {".png", ".jpg"}) {
        auto file = folder / (name + ext);
        std::error_code ec;
        if (std::filesystem::exists(file, ec)) return file;
    }
    return {};
}

GameCanvas::GameCanvas(Game& game) : _game(&game) {}
GameCanvas::~GameCanvas() {
    // The storage controller may outlive the scene (a game is torn down member by member).
    if (_game->gm.CanvasGame == this) _game->gm.CanvasGame = nullptr;
    if (_game->storage.SaveIcon == this) _game->storage.SaveIcon = NoLinks::SaveIcon();
    if (_game->storage.MusicVolume == this) _game->storage.MusicVolume = NoLinks::Music();
}

// [SECTION] Start-up
void GameCanvas::Awake() {
    auto& gm = _game->gm;
    if (!audio) {
        _silentAudio = std::make_unique<FakeAudioDevice>();
        audio = _silentAudio.get();
    }
    _music = std::make_unique<AudioPlayer>(*audio);

    // 1. The input wrapper; the map screens enable their own actions.
    controls = std::make_unique<QuillmarkInputSystem>(scene().input());
    for (InputAction* a :
         {&controls->Navigate, &controls->Click, &controls->Point, &controls->Cancel, &controls->Submit, &controls->BookButton,
          &controls->MapButton, &controls->TitleButton, &controls->GamepadLB, &controls->GamepadRB, &controls->ConsequencesButton,
          &controls->GamepadLT, &controls->GamepadRT, &controls->AdminPanelButton, &controls->AdminReload})
        a->Enable();
    scene().events().submitAction = &controls->Submit;

    // 2. Register; the sprite cache starts empty.
    gm.CanvasGame = this;
    _sprites.Clear();
    _game->storage.SaveIcon = this;
    _game->storage.MusicVolume = this;
    uiManager.UIDarkness = UIDarkness;

    // 3. The saved screen size, else the display's.
    int w = static_cast<int>(currentResolution.x), h = static_cast<int>(currentResolution.y);
    if (prefs) {
        w = prefs->GetInt("ScreenWidth", w);
        h = prefs->GetInt("ScreenHeight", h);
    }
    // 4. The system cursor shows while the mouse is the pointer (each frame decides again).
    _lastMousePos = scene().input().devices.mouse.position;
    FollowPointerFamily();
    // 5.
    ComputeScreenMetrics(w, h);
    SetCanvasScaler();
    // 6.
    IsGamepadInterface = false;
    screens.platform->SetNeverSleep();
    // 7.
    for (auto* list : {&KeyboardButtons, &GamepadButtons, &GamepadPSButtons, &GamepadGenericButtons, &SwitchButtons})
        ShowGlyphs(*list, false);
    _promptsShown = PromptFamily::None;
    // 8.
    for (Node* p : {UIPanel, SettingsPanel, SaveGamePanel, MenuPanel, GetMapPanel(), TitlePanel, TopUIPanel, MainMenuPanel, LoadingAssetBundlePanel})
        if (p) p->SetActive(false);
    if (Darkness) Darkness->SetActive(false);
    if (UIDarkness) UIDarkness->SetActive(false);
}

void GameCanvas::Start() {
    // The first frame opens the bundle download or the main menu.
    if (HasAssetBundle && LoadingAssetBundlePanel) uiManager.OpenInterface(LoadingAssetBundlePanel);
    else SetGame();
}

void GameCanvas::ComputeScreenMetrics(int width, int height) {
    auto& gm = _game->gm;
    gm.ScreenWidth = width;
    gm.ScreenHeight = height;
    gm.ScreenSize = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.7777778f;
    gm.ScreenRatio = gm.ScreenSize / 1.7777778f;
    gm.ScreenRatioInverted = 1.7777778f / gm.ScreenSize;
    gm.ScreenRatioX = gm.ScreenRatio;
    gm.ScreenRatioY = std::min(gm.ScreenRatio, 1.f);
    gm.ScreenRatioXInverted = gm.ScreenRatioInverted;
    ScreenRatioYInverted = std::max(gm.ScreenRatioInverted, 1.f);
}

void GameCanvas::SetCanvasScaler() {
    // Narrow screens (below 1.44, e.g. 4:3) keep the width, wider ones the height.
    auto* scaler = node().GetComponent<CanvasScaler>();
    if (!scaler) scaler = scene().root().GetComponent<CanvasScaler>();
    if (!scaler) return;
    scaler->matchWidthOrHeight = _game->gm.ScreenSize < 1.44f ? 0.f : 1.f;
    scaler->Apply();
}

void GameCanvas::ScreenResized(Vec2 pixels) {
    if (pixels.x <= 0 || pixels.y <= 0) return;  // a minimised window keeps its last layout
    scene().screenSize = pixels;
    ComputeScreenMetrics(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
    SetCanvasScaler();
}

void GameCanvas::SetGame() {
    uiManager.OpenInterface(MainMenuPanel);
    NewMusicTrack(screens.mainMenu->MainMenuTrackNum(), 1, false);
}

void GameCanvas::SetCursorVisible(bool visible) {
    _cursorVisible = visible;
    screens.platform->SetCursorVisible(visible);
}

Node* GameCanvas::GetMapPanel() const {
    auto t = _game->gm.MapType;
    return t == MapTypes::MovingPointsMap ? MapMovingPointsPanel : MapChaptersPanel;
}

SpritePtr GameCanvas::GetIconsCharacteristicsAdd(int num) const {
    return num >= 0 && num < static_cast<int>(IconsCharacteristicsAdd.size()) ? IconsCharacteristicsAdd[num] : nullptr;
}
SpritePtr GameCanvas::GetIconsCharacteristicsRemove(int num) const {
    return num >= 0 && num < static_cast<int>(IconsCharacteristicsRemove.size()) ? IconsCharacteristicsRemove[num] : nullptr;
}

void GameCanvas::SaveGame() {
    if (SaveGameIcon) SaveGameIcon->SetTrigger("Save");
}

void GameCanvas::SetMusicVolume(float volume) {
    if (_music) _music->SetVolume(volume);
}

// [SECTION] Sprites
// The names a picture is looked up under, in order, each with its source and cache key: the
// player's language's own picture before the common one, the pack's before the bundle's. Each is
// cached under its own file name, so a change of language finds that language's pictures while
// the common ones stay shared. Stops at the first name `take` accepts.
template <class Take>
bool GameCanvas::EachSpriteName(const std::string& spriteName, Take take) {
    const std::string& lang = _game->storage.NodesData.Language;
    const std::string own = lang.empty() ? std::string() : spriteName + "_" + lang;
    for (SpriteSource* source : {builtInSprites, Bundle}) {
        if (!source) continue;
        const char* tag = source == builtInSprites ? "pack:" : "bundle:";
        for (const std::string* name : {&own, &spriteName})
            if (!name->empty() && take(*source, tag + *name, *name)) return true;
    }
    return false;
}

SpritePtr GameCanvas::GetSprite(const std::string& spriteName) {
    SpritePtr found;
    EachSpriteName(spriteName, [&](SpriteSource& source, const std::string& key, const std::string& name) {
        return (found = FindSprite(source, key, name)) != nullptr;
    });
    return found;
}

bool GameCanvas::HasSprite(const std::string& spriteName) {
    return EachSpriteName(spriteName, [&](SpriteSource& source, const std::string& key, const std::string& name) {
        auto cached = _sprites.Find(key);
        return cached.known ? cached.sprite != nullptr : source.Has(name);
    });
}

SpritePtr GameCanvas::FindSprite(SpriteSource& source, const std::string& key, const std::string& name) {
    if (auto cached = _sprites.Find(key); cached.known) return cached.sprite;
    SpritePtr found = source.Find(name);
    _sprites.Put(key, found);
    return found;
}

void GameCanvas::OnBundleLoaded(SpriteSource* bundle) {
    Bundle = bundle;
    _sprites.ForgetMisses();
}

GamepadType GameCanvas::GetGamepadType(const Gamepad& d) {
    switch (d.family) {
        case GamepadFamily::Xbox:
            return GamepadType::Xbox;
        case GamepadFamily::PlayStation:
            return GamepadType::PlayStation;
        case GamepadFamily::Nintendo:
        case GamepadFamily::Other:
            return GamepadType::Unknown;
        case GamepadFamily::Unknown:
            break;
    }
    // Untyped pads (virtual ones, drivers that do not know the pad) are known by their names, as
    // SDL and the pads themselves spell them ("PS4 Controller", "DualSense Wireless Controller").
    auto has = [](const std::string& s, std::string_view part) {
        return std::search(s.begin(), s.end(), part.begin(), part.end(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
               }) != s.end();
    };
    if (has(d.interfaceName, "XInput") || has(d.product, "Xbox")) return GamepadType::Xbox;
    for (std::string_view ps : {"PS3", "PS4", "PS5", "PlayStation", "DualShock", "DualSense"})
        if (has(d.product, ps)) return GamepadType::PlayStation;
    return GamepadType::Unknown;
}

// [SECTION] Input family switching
void GameCanvas::ShowGlyphs(std::vector<Node*>& list, bool shown) {
    for (Node* n : list)
        if (n) n->SetActive(shown);
}

std::vector<Node*>* GameCanvas::GlyphList(PromptFamily family) {
    switch (family) {
        case PromptFamily::Keyboard:
            return &KeyboardButtons;
        case PromptFamily::Xbox:
            return &GamepadButtons;
        case PromptFamily::PlayStation:
            return &GamepadPSButtons;
        case PromptFamily::Generic:
            return &GamepadGenericButtons;
        case PromptFamily::None:
            break;
    }
    return nullptr;
}

PromptFamily GameCanvas::PromptFamilyInUse() const {
    if (IsGamepadInterface) {
        switch (_game->gm.CurrentGamepadType) {
            case GamepadType::Xbox:
                return PromptFamily::Xbox;
            case GamepadType::PlayStation:
                return PromptFamily::PlayStation;
            // A pad of unknown make may print its letters elsewhere (A on the east button), so
            // its prompts show places, not letters.
            case GamepadType::Unknown:
                return PromptFamily::Generic;
        }
    }
    // The mouse and touch need no prompt: the player sees what to click.
    return uiManager.KeyboardFocus ? PromptFamily::Keyboard : PromptFamily::None;
}

void GameCanvas::ShowPrompts(PromptFamily family) {
    if (family == _promptsShown) return;
    if (auto* old = GlyphList(_promptsShown)) ShowGlyphs(*old, false);
    if (auto* now = GlyphList(family)) ShowGlyphs(*now, true);
    _promptsShown = family;
}

void GameCanvas::AddPromptGlyph(PromptFamily family, Node* glyph) {
    auto* list = GlyphList(family);
    if (!list || !glyph) return;
    list->push_back(glyph);
    glyph->SetActive(family == _promptsShown);
}

void GameCanvas::LateUpdate() {
    ShowPrompts(PromptFamilyInUse());
    if (IsGamepadInterface) oldGamepadType = _game->gm.CurrentGamepadType;
}

bool GameCanvas::MouseUsedThisFrame(const InputDevices& dev) {
    if (!dev.mouse.present) return false;
    bool clicked = false;
    for (std::size_t b = 0; b < _mouseButtonsLastFrame.size(); ++b) clicked |= dev.mouse.buttons[b] && !_mouseButtonsLastFrame[b];
    _mouseButtonsLastFrame = dev.mouse.buttons;
    const bool moved = !(dev.mouse.position == _lastMousePos);
    _lastMousePos = dev.mouse.position;
    return moved || clicked || !(dev.mouse.scroll == Vec2{0, 0});
}

void GameCanvas::FollowPointerFamily() {
    // A gamepad or a finger needs no system cursor (the game shows its own focus); the mouse does.
    const bool shown = !IsGamepadInterface && !_touchIsPointer && scene().input().devices.mouse.present;
    if (shown != _cursorVisible || !_cursorSet) SetCursorVisible(shown);
    _cursorSet = true;
}

void GameCanvas::Update() {
    auto& gm = _game->gm;
    auto& dev = scene().input().devices;
    const Gamepad* pad = dev.CurrentGamepad();
    auto padActive = [](const Gamepad& g) {
        return g.AnyButtonPressed() || g.leftStick.SqrMagnitude() >= 1e-10f || g.rightStick.SqrMagnitude() >= 1e-10f;
    };
    const bool touched = dev.touchscreen.present && !dev.touchscreen.touches.empty();
    const bool mouseUsed = MouseUsedThisFrame(dev);
    bool keyPressed = false;
    for (std::size_t k = 0; k < _keysLastFrame.size(); ++k) keyPressed |= dev.keyboard.down[k] && !_keysLastFrame[k];
    _keysLastFrame = dev.keyboard.down;
    if (touched)
        _touchIsPointer = true;
    else if (mouseUsed)
        _touchIsPointer = false;
    if (!IsGamepadInterface && pad) {
        if (padActive(*pad)) IsGamepadInterface = true;
    } else if (IsGamepadInterface && (touched || mouseUsed || keyPressed)) {
        // A touch, the mouse or a key leaves gamepad mode: a desktop player who put the pad down
        // plays on with the mouse or the keyboard.
        IsGamepadInterface = false;
    }
    FollowPointerFamily();
    scene().events().ignoreRestingPointer = IsGamepadInterface;
    _mousePos = controls->Point.ReadVector2();
    if (gm.MenuMoving && !controls->Navigate.triggered() && controls->Navigate.ReadVector2() == Vec2{0, 0}) gm.MenuMoving = false;
    // The glyphs follow in LateUpdate, once the frame's keyboard mode is known too.
    if (IsGamepadInterface && pad && padActive(*pad)) gm.CurrentGamepadType = GetGamepadType(*pad);
}

// [SECTION] Darkness transitions
void GameCanvas::SetDarknessOpacity(float opacity) {
    if (!Darkness) return;
    opacity = Clamp01(opacity);
    if (auto* g = Darkness->GetComponent<CanvasGroup>()) {
        g->alpha = opacity;
        return;
    }
    if (auto* img = Darkness->GetComponent<Image>()) img->color.a = opacity;
    // The road event's words come and go with the darkness they are written on.
    if (DarknessRandomEventText)
        if (auto* text = DarknessRandomEventText->GetComponent<Text>()) text->color.a = opacity;
}

void GameCanvas::LoadGameWithDarkness(int saveNum) { StartRoutine(DarknessRoutine(Transition::LoadGame, {.saveNum = saveNum})); }
void GameCanvas::DarknessRandomRoadEvent() { StartRoutine(DarknessRoutine(Transition::RoadEvent, {.timeIn = 1.5f, .timeOut = 1.5f})); }
void GameCanvas::DarknessNewMap() { StartRoutine(DarknessRoutine(Transition::NewMap, {.timeIn = 1, .timeOut = 1})); }
void GameCanvas::DarknessGoMap() { StartRoutine(DarknessRoutine(Transition::GoMap, {})); }
void GameCanvas::DarknessGameEnd() { StartRoutine(DarknessRoutine(Transition::GameEnd, {.timeIn = 2})); }
void GameCanvas::DarknessBeforeEvent(float darknessTime, float delay, BeforeEventStep step) {
    float half = darknessTime * 0.5f;
    StartRoutine(DarknessRoutine(Transition::BeforeEvent, {.timeIn = half, .timeOut = half, .delay = delay, .beforeEvent = step}));
}

void GameCanvas::Middle(Transition kind, const DarknessOptions& options) {
    auto& ui = uiManager;
    auto& gm = _game->gm;
    switch (kind) {
        case Transition::LoadGame: {
            for (Node* p : {SaveConfirmPanel, SaveGamePanel, MenuPanel, MainMenuPanel}) ui.CloseInterface(p);
            auto& storage = _game->storage;
            // A game loaded from a slot goes on from that slot's record: a checkpoint left from the
            // game played before belongs to that game, and laid over this one it would bring back
            // its hero's values and items.
            gm.IsCheckpoint = false;
            gm.CheckpointEventNum = 0;
            storage.Nodes = NodesV2{};
            storage.Nodes.Parameters.assign(gm.CharacteristicsText.size(), 0);
            if (options.saveNum >= 0)
                storage.Load(storage.Nodes, SaveKind::Game, options.saveNum);
            else if (gm.SavesCount <= 1)
                storage.Load(storage.Nodes, SaveKind::Game, 0);
            bool flagProcess = storage.Nodes.SavesData && storage.Nodes.SavesData->FlagProcess;
            GameController::LoadGame(*_game, flagProcess);
            break;
        }
        case Transition::RoadEvent:
            for (Node* p : {SaveConfirmPanel, SaveGamePanel, SettingsPanel, MenuPanel, GetMapPanel(), OpenedPathsPanel, BookPanel}) ui.CloseInterface(p);
            ui.OpenInterface(UIPanel);
            _game->screenCalls->SetTitle(0);
            screens.game->SetEvent(true, false);
            gm.GameState = States::Game;
            break;
        case Transition::GoMap:
            ui.CloseInterface(UIPanel);
            ui.OpenInterface(GetMapPanel());
            break;
        case Transition::GameEnd:
            ui.CloseInterface(FinalPanel);
            // With one slot, Play on the main menu continues the autosave; the story is over, so
            // the next Play must start it anew rather than go back to its last autosave.
            if (gm.SavesCount <= 1) {
                gm.ChapterNum = gm.CheckpointChapterNum = 0;
                _game->storage.SaveGameCreate(true);
            }
            ui.OpenInterface(MainMenuPanel);
            break;
        case Transition::BeforeEvent:
            if (options.beforeEvent == BeforeEventStep::ResetGame)
                GameController::ResetSettings(*_game, false, 0);
            else
                screens.game->SetEvent2(true, options.beforeEvent == BeforeEventStep::NextEventCardsReset);
            break;
        case Transition::NewMap:
            if (Node* map = GetMapPanel()) map->SetActive(false);
            break;
    }
}

Routine GameCanvas::DarknessRoutine(Transition kind, DarknessOptions options) {
    auto& gm = _game->gm;
    gm.ControlBlocked = true;
    SetDarknessOpacity(0);
    if (DarknessRandomEventText) DarknessRandomEventText->SetActive(kind == Transition::RoadEvent);
    if (Darkness) Darkness->SetActive(true);

    co_await Fade(options.timeIn, [this](float p) { SetDarknessOpacity(p); });
    Middle(kind, options);
    // What the middle starts (a new game's reset) may clear the block; the screen stays dark and
    // unclickable until the fade is over, or a press could start a second transition on top.
    gm.ControlBlocked = true;
    if (kind == Transition::NewMap) {
        co_await FixedStep{};
        if (Node* map = GetMapPanel()) map->SetActive(true);  // re-runs its opening steps
    } else if (kind == Transition::BeforeEvent) {
        co_await Seconds{options.delay};
    }
    // The first fade-out step falls in the step of the middle actions.
    const float timeOut = options.timeOut;
    float t = timeOut;
    while (true) {
        t -= static_cast<float>(Clock::FixedDeltaTime);
        SetDarknessOpacity(timeOut > 0 ? t / timeOut : 0);
        if (!(t > 0)) break;
        co_await FixedStep{};
    }
    SetDarknessOpacity(0);
    if (Darkness) Darkness->SetActive(false);
    gm.ControlBlocked = false;
    if (kind == Transition::BeforeEvent) gm.DarknessBeforeEvent = false;
}

// [SECTION] Music
// Music fades last 2 s. Their steps of 0.02 s add up to just over 2 on the last step; Fade caps
// the progress at 1, so a fade never ends above the volume it fades to.

float GameCanvas::FullMusicVolume() const { return _game->gm.TrackVolume * _game->storage.NodesData.MusicVolume; }

void GameCanvas::AdminPanelChange() {
    screens.game->UpdateTexts();
    screens.game->UpdateAnswerTexts();
    screens.game->SetAdminPanel();
    if (_game->gm.MapType == MapTypes::MovingPointsMap) screens.travelMap->SetAdminPanel();
}

void GameCanvas::NewMusicTrack(int num, float volume, bool loop) {
    bool loopFlag = loop || _game->gm.MusicTracks.size() < 2;
    if (_music->isPlaying() && num == _trackNum) {
        if (loopFlag != _music->loop()) _music->SetLoop(loopFlag);
        return;
    }
    if (num < 0 || num >= static_cast<int>(Music.size())) return;
    _trackNum = num;
    _game->gm.TrackVolume = volume;
    if (_music->isPlaying()) StartRoutine(ChangeMusic(loopFlag));
    else StartRoutine(PlayMusic(loopFlag));
}

Routine GameCanvas::PlayMusic(bool loop) {
    if (Music.empty()) co_return;
    _music->clip = Music[_trackNum];
    _music->SetVolume(0);
    _music->SetLoop(loop);
    _music->Play();
    co_await Fade(2, [this](float p) { _music->SetVolume(p * FullMusicVolume()); });
    if (!loop) RemoveMusic(0);
}

Routine GameCanvas::ChangeMusic(bool loop) {
    float v0 = _music->volume();
    auto next = std::make_unique<AudioPlayer>(*audio);
    next->clip = Music[_trackNum];
    next->SetVolume(0);
    next->SetLoop(loop);
    next->Play();
    AudioPlayer* incoming = next.get();
    // The new player lives in `next` until the fade ends; if the routine is stopped it goes too.
    co_await Fade(2, [this, v0, incoming](float p) {
        _music->SetVolume(v0 * (1 - p));
        incoming->SetVolume(p * FullMusicVolume());
    });
    _music->Stop();
    _music = std::move(next);
    if (!loop) RemoveMusic(0);
}

void GameCanvas::RemoveMusic(float time) {
    if (time <= 0) {
        if (_musicRemoving) return;
        StartRoutine(RemoveMusicRoutine());
        return;
    }
    _removeMusicTimeEverStarted = true;
    RemoveMusicTime = StartRoutine(RemoveMusicTimeRoutine(time));
}

Routine GameCanvas::RemoveMusicRoutine() {
    _musicRemoving = true;
    while (_music->isPlaying()) co_await NextFrame{};
    _musicRemoving = false;
    NextMusicTrack();
}

Routine GameCanvas::RemoveMusicTimeRoutine(float time) {
    float v0 = _music->volume();
    co_await Fade(time, [this, v0](float p) { _music->SetVolume(v0 * (1 - p)); });
    _music->Stop();
}

void GameCanvas::NextMusicTrack() {
    const auto& tracks = _game->gm.MusicTracks;
    if (_music->loop() || tracks.empty()) return;
    auto it = std::find(tracks.begin(), tracks.end(), _trackNum);
    std::size_t i = it == tracks.end() ? static_cast<std::size_t>(-1) : static_cast<std::size_t>(it - tracks.begin());
    int next = (i + 1 < tracks.size()) ? tracks[i + 1] : tracks[0];
    NewMusicTrack(next, 1, false);
}

void GameCanvas::ReplayMusicTrack() {
    StopRoutine(RemoveMusicTime);
    StartRoutine(ReplayMusic());
}

Routine GameCanvas::ReplayMusic() {
    float v0 = _music->volume();
    co_await Fade(2, [this, v0](float p) { _music->SetVolume(v0 + p * (FullMusicVolume() - v0)); });
}

// [SECTION] Sounds
void GameCanvas::PlaySound(int num, float volume) {
    float soundVolume = _game->storage.NodesData.SoundVolume;
    if (!(soundVolume > 0) || num < 0 || num >= static_cast<int>(Sounds.size()) || !Sounds[num]) return;
    auto player = std::make_unique<AudioPlayer>(*audio);
    player->clip = Sounds[num];
    player->SetVolume(soundVolume * volume);
    player->Play();
    AudioPlayer* raw = player.get();
    _soundPlayers.push_back(std::move(player));
    StartRoutine(RemoveSound(raw, raw->clipLength()));
}

void GameCanvas::SetSoundVolume(float volume) {
    float& stored = _game->storage.NodesData.SoundVolume;
    for (auto& player : _soundPlayers) player->SetVolume(stored > 0 ? player->volume() / stored * volume : volume);
    stored = volume;
}

Routine GameCanvas::RemoveSound(AudioPlayer* player, float length) {
    while (player->isPlaying()) co_await NextFrame{};
    std::erase_if(_soundPlayers, [player](const auto& p) { return p.get() == player; });
}

}  // namespace qm
