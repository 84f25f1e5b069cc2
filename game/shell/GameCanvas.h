// GameCanvas: the scene root. It owns (as scene nodes it is given) every screen panel, the
// darkness layer and the dimmer, and it holds the panel stack, the input-action wrapper, the
// sprite cache, the music and sound players and the process-wide focus state of one game.
//
// What it does: start-up (input actions, screen metrics, hiding the panels), the per-frame switch
// into gamepad mode (a pad's button or stick) and out of it (a touch, the mouse or a key), the
// system cursor shown only while the mouse is the pointer, the button prompts of the input family
// in use (ButtonPrompt.h), sprite lookup with language variants, the six timed transitions
// through darkness, the save icon, music with fades and a playlist, and one-shot sounds.
// What it does not: the screens themselves. Their operations are reached through `screens`
// (ShellScreens.h); until a screen registers, its calls do nothing.
//
// Lifetimes: the canvas is a component of the scene's root-level node and lives for the whole
// run. Panel nodes belong to the scene; the canvas keeps plain pointers. The image loader, the
// audio device, the preference store and the sprite sources are borrowed and must outlive it.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Audio.h"
#include "engine/Headless.h"
#include "engine/Node.h"
#include "engine/Render.h"
#include "engine/services/PrefsStore.h"
#include "game/Game.h"
#include "game/persistence/StorageLinks.h"
#include "game/shell/ButtonPrompt.h"
#include "game/shell/QuillmarkInputSystem.h"
#include "game/shell/ShellScreens.h"
#include "game/shell/SpriteCache.h"
#include "game/shell/UIManager.h"

namespace qm {

class Animator;

// A named source of pictures: the pack's built-in sprites, or the downloaded bundle.
class SpriteSource {
public:
    virtual ~SpriteSource() = default;
    virtual SpritePtr Find(const std::string& name) = 0;
    // Whether Find would give a picture, told without decoding it where the source can.
    virtual bool Has(const std::string& name) { return Find(name) != nullptr; }
};

// Pictures from a folder, found as NAME.png (then NAME.jpg) through an image loader.
class FolderSprites : public SpriteSource {
public:
    FolderSprites(std::filesystem::path folder, ImageLoader& loader) : _folder(std::move(folder)), _loader(&loader) {}
    SpritePtr Find(const std::string& name) override;
    bool Has(const std::string& name) override { return !FileOf(_folder, name).empty(); }
    // The file Find loads for a name: NAME.png, else NAME.jpg, in `folder`; empty when neither is there.
    static std::filesystem::path FileOf(const std::filesystem::path& folder, const std::string& name);

private:
    std::filesystem::path _folder;
    ImageLoader* _loader;
};

// What the darkness before an event covers: the next event, with its cards dealt anew or not, or
// a new game's reset.
enum class BeforeEventStep { NextEvent, NextEventCardsReset, ResetGame };

class GameCanvas : public Component, public SaveIconLink, public MusicVolumeLink {
public:
    explicit GameCanvas(Game& game);
    ~GameCanvas() override;
    Game& game() { return *_game; }

    // [SECTION] Fields set in the scene (nullptr when a screen does not exist yet)
    Node* UIPanel = nullptr;
    Node* SettingsPanel = nullptr;
    Node* MainMenuPanel = nullptr;
    Node* MenuPanel = nullptr;
    Node* MapChaptersPanel = nullptr;
    Node* MapMovingPointsPanel = nullptr;
    Node* TitlePanel = nullptr;
    Node* BookPanel = nullptr;
    Node* CreditsPanel = nullptr;
    Node* SaveGamePanel = nullptr;
    Node* SaveConfirmPanel = nullptr;
    Node* ResetDataPanel = nullptr;
    Node* FinalPanel = nullptr;
    Node* StatusesPanel = nullptr;
    Node* AddParameterPanel = nullptr;
    Node* BugPanel = nullptr;
    Node* OpenedPathsPanel = nullptr;
    Node* LoadingAssetBundlePanel = nullptr;
    Node* Darkness = nullptr;
    Node* DarknessRandomEventText = nullptr;
    Node* UIDarkness = nullptr;
    Node* TopUIPanel = nullptr;
    Node* GameSound = nullptr;
    std::vector<AudioClipPtr> Music;
    std::vector<AudioClipPtr> Sounds;
    std::vector<SpritePtr> IconsCharacteristicsAdd;
    std::vector<SpritePtr> IconsCharacteristicsRemove;
    std::vector<Node*> WeatherEffects;
    // The button prompts' pictures, one list per family (ButtonPrompt.h): the keyboard's, the
    // Xbox-style pads', the PlayStation pads' and the neutral set for pads of unknown make.
    // SwitchButtons is kept for a pack with Nintendo pictures; nothing shows it, as SDL types those
    // pads as unknown ones.
    std::vector<Node*> KeyboardButtons, GamepadButtons, GamepadPSButtons, GamepadGenericButtons, SwitchButtons;
    Animator* SaveGameIcon = nullptr;
    bool HasAssetBundle = false;
    Color CardNormalColor = Color::RGBA8(140, 116, 106, 255);
    Color CardOpenedColor = Color::RGBA8(68, 126, 13, 255);
    Color CardDeathColor = Color::RGBA8(140, 116, 106, 255);
    // Fonts and RichTextFonts are the Game's lists (game().Fonts), shared with text components.

    // [SECTION] Services, set before the scene starts
    ShellScreens screens;
    SpriteSource* builtInSprites = nullptr;  // the pack's sprites/
    SpriteSource* Bundle = nullptr;          // the downloaded bundle, once loaded
    AudioDevice* audio = nullptr;            // a silent fake device when none is given
    PrefsStore* prefs = nullptr;             // "ScreenWidth" / "ScreenHeight"
    Vec2 currentResolution{1920, 1080};      // the display's resolution

    // [SECTION] Run-time state
    UIManager uiManager;
    bool IsGamepadInterface = false;  // the gamepad-mode flag (SelectOnInput's class-wide one)
    Node* activeGO = nullptr;         // the panel whose focus is managed now
    float ScreenRatioYInverted = 0;   // max(ScreenRatioInverted, 1)
    GamepadType oldGamepadType = GamepadType::Unknown;

    // [SECTION] Lifecycle
    void Awake() override;
    void Start() override;
    void Update() override;
    // Shows the prompts of the family in use, after every component's update of the frame (the
    // keyboard mode is decided by the shortcut dispatcher's), so they switch in the same frame.
    void LateUpdate() override;

    // [SECTION] Interfaces
    QuillmarkInputSystem& GetNewInput() { return *controls; }
    InputAction& GetUINavigation() { return controls->Navigate; }
    Vec2 GetUINavigationValue() { return controls->Navigate.ReadVector2(); }
    Node* GetMapPanel() const;
    Node* GetUIPanel() const { return UIPanel; }
    SpritePtr GetSprite(const std::string& spriteName);
    // Whether GetSprite would find a picture for the name, told without loading one.
    bool HasSprite(const std::string& spriteName);
    // Its budget is the pack's (GameCanvas "SpriteCacheMegabytes").
    SpriteCache& spriteCache() { return _sprites; }
    // Forgets the names recorded as missing (the bundle may have them).
    void OnBundleLoaded(SpriteSource* bundle);
    static GamepadType GetGamepadType(const Gamepad& device);
    // The prompts shown now: none in mouse and touch play, the keyboard's after a key (keyboard
    // mode), in gamepad mode the set of the pad's type (unknown pads: the neutral set).
    PromptFamily PromptFamilyShown() const { return _promptsShown; }
    // Adds a prompt picture to its family's list, shown or hidden as that family is now.
    void AddPromptGlyph(PromptFamily family, Node* glyph);
    SpritePtr GetIconsCharacteristicsAdd(int num) const;
    SpritePtr GetIconsCharacteristicsRemove(int num) const;
    bool GetCursorVisible() const { return _cursorVisible; }
    void SetCursorVisible(bool visible);
    // Writes the screen metrics into the game state for a screen of width x height pixels.
    void ComputeScreenMetrics(int width, int height);
    void SetCanvasScaler();
    // The window now shows `pixels`: the metrics and the canvas follow it, so a resized window
    // keeps the design's proportions instead of stretching them.
    void ScreenResized(Vec2 pixels);
    void SetGame();
    // Applies GameManager::AdminPanel: the shown scroll and cards re-read their texts at once,
    // and the game screen's and the travel map's administrator controls follow the mode.
    void AdminPanelChange();
    void SaveGame() override;
    void SetMusicVolume(float volume) override;
    Vec2 mousePosition() const { return _mousePos; }

    // Transitions: each starts its routine and returns at once.
    // saveNum < 0 loads slot 0 when the game has a single slot, else nothing.
    void LoadGameWithDarkness(int saveNum);
    void DarknessRandomRoadEvent();
    void DarknessNewMap();
    void DarknessGoMap();
    void DarknessGameEnd();
    void DarknessBeforeEvent(float darknessTime, float delay, BeforeEventStep step);

    // Fisher-Yates through the game's random source (so `--seed` fixes it).
    template <class T>
    void ShuffleList(std::vector<T>& list) {
        for (int i = static_cast<int>(list.size()) - 1; i >= 1; --i) {
            int j = _game->random.Range(0, i + 1);
            std::swap(list[j], list[i]);
        }
    }

    // [SECTION] Music and sound
    void NewMusicTrack(int num, float volume, bool loop);
    void NextMusicTrack();
    void RemoveMusic(float time);
    void ReplayMusicTrack();
    void PlaySound(int num, float volume);
    // The profile's sound volume becomes `volume`; the sounds playing now follow in proportion
    // (from a volume of 0, which leaves no proportion, they take `volume` itself).
    void SetSoundVolume(float volume);
    int GetCurrentTrackNum() const { return _trackNum; }
    const std::vector<AudioClipPtr>& GetSounds() const { return Sounds; }
    AudioPlayer* GameSoundBackground() { return _music.get(); }
    // One-shot players alive now.
    std::size_t soundPlayerCount() const { return _soundPlayers.size(); }
    bool musicRemoving() const { return _musicRemoving; }
    RoutineHandle RemoveMusicTime;
    // Whether a timed fade-out was ever started (RemoveMusicTime stays stored after it ends).
    bool RemoveMusicEverStarted() const { return _removeMusicTimeEverStarted; }

    std::unique_ptr<QuillmarkInputSystem> controls;

private:
    enum class Transition { LoadGame, RoadEvent, NewMap, GoMap, GameEnd, BeforeEvent };
    struct DarknessOptions {
        float timeIn = 0.5f;   // the fade into darkness, seconds
        float timeOut = 0.5f;  // the fade out of it
        int saveNum = 0;       // LoadGame: the slot
        float delay = 0;       // BeforeEvent: the wait in full darkness
        BeforeEventStep beforeEvent = BeforeEventStep::NextEvent;
    };
    Routine DarknessRoutine(Transition kind, DarknessOptions options);
    void SetDarknessOpacity(float opacity);
    void Middle(Transition kind, const DarknessOptions& options);
    void ShowGlyphs(std::vector<Node*>& list, bool shown);
    std::vector<Node*>* GlyphList(PromptFamily family);
    PromptFamily PromptFamilyInUse() const;
    void ShowPrompts(PromptFamily family);
    // Whether the mouse moved, was clicked or scrolled since the last call.
    bool MouseUsedThisFrame(const InputDevices& dev);
    // Shows the system cursor while the mouse is the pointer, hides it in gamepad mode and after a touch.
    void FollowPointerFamily();

    Routine PlayMusic(bool loop);
    Routine ChangeMusic(bool loop);
    Routine RemoveMusicRoutine();
    Routine RemoveMusicTimeRoutine(float time);
    Routine ReplayMusic();
    Routine RemoveSound(AudioPlayer* player, float length);
    float FullMusicVolume() const;

    Game* _game;
    PromptFamily _promptsShown = PromptFamily::None;
    SpritePtr FindSprite(SpriteSource& source, const std::string& key, const std::string& name);
    template <class Take>
    bool EachSpriteName(const std::string& spriteName, Take take);
    SpriteCache _sprites;
    Vec2 _mousePos;
    bool _cursorVisible = true;
    bool _cursorSet = false;       // the platform was told once
    bool _touchIsPointer = false;  // a finger touched since the mouse was used last
    Vec2 _lastMousePos;
    std::array<bool, 3> _mouseButtonsLastFrame{};
    std::array<bool, static_cast<int>(Key::Count)> _keysLastFrame{};
    std::unique_ptr<FolderSprites> _ownSprites;
    std::unique_ptr<FakeAudioDevice> _silentAudio;
    std::unique_ptr<AudioPlayer> _music;
    int _trackNum = 0;
    bool _musicRemoving = false;
    bool _removeMusicTimeEverStarted = false;
    std::vector<std::unique_ptr<AudioPlayer>> _soundPlayers;
};

// The scene root of a game, or nullptr before it is created.
inline GameCanvas* CanvasOf(Game& game) { return game.gm.CanvasGame; }

}  // namespace qm
