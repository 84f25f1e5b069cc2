// SettingsScript: the settings screen, opened from the main menu and the pause menu. Three tabs:
// the game (language, font, marks of answers already seen, the author's tools, the data reset), the
// sound (music and sound volumes) and the screen (full screen, window size, weather effects,
// moving backgrounds). Every change lives in the profile at once and shows at once, on the event
// shown under the screen too (its scroll and cards re-read their texts in the new language or
// font); the profile is written when the player confirms, or on the back action, which leaves the
// screen open.
//
// Keyboard and gamepad: the rows are a column per tab, the confirm button leads up to the bottom of
// the shown tab and down to its top; on the language, font and window-size rows (and on the
// sliders) left and right change the value once per push of a held stick or key; LT and RT move
// between tabs without wrapping around.
//
// The display: the full-screen switch and the window size are the platform's (ShellPlatform); the
// sizes offered are the display's modes, largest first (a scene without a display offers none).
// Both are kept in the preference store ("FullScreen", "ScreenWidth", "ScreenHeight") when the
// profile is written, and applied at start-up (StartDisplay).
//
// Lifetimes: a component of the settings panel, alive for the whole run; every control is a
// borrowed scene object.
#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/Widgets.h"
#include "game/rules/GameManager.h"
#include "game/shell/ShellScreens.h"

namespace qm {

struct Game;
struct ShellScene;

class SettingsScript : public Component, public SettingsScreen {
public:
    explicit SettingsScript(Game& game) : _game(&game) {}
    ~SettingsScript() override;

    // [SECTION] Set in the scene
    std::vector<Toggle*> Tabs;
    std::vector<Node*> TabPages;  // entry i: the page shown while tab i is on
    std::vector<Node*> TabsTopObject, TabsBottomObject;
    Node* OkBtn = nullptr;
    Slider* MusicSlider = nullptr;
    Slider* SoundSlider = nullptr;
    Toggle* ShowResultToggle = nullptr;
    Toggle* WeatherEffectsToggle = nullptr;
    Toggle* FonAnimationsToggle = nullptr;
    Toggle* FullScreenToggle = nullptr;
    Toggle* ShowcaseVideoToggle = nullptr;
    Toggle* AdminPanelToggle = nullptr;
    Text* FontTypeText = nullptr;  // localized
    Text* ResolutionText = nullptr;
    // Whether the author's tools may be offered (the game was started in administrator mode).
    bool AdminSwitchShown = false;
    // A kiosk run: the attract video is on for the run, whatever the stored setting.
    bool Kiosk = false;
    // Whether the stored display settings are applied when the scene starts (a run asked for a
    // window on the command line keeps it).
    bool ApplyStoredDisplay = true;

    // [SECTION] Lifecycle
    // Reads the display's modes and state and applies the stored display settings; the scene's
    // start-up calls it once (the screen's own start comes only with its first showing).
    void StartDisplay();
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // [SECTION] Operations of the controls
    void LanguageChange(bool right);
    void ResolutionChange(bool right);
    void FontChange(bool right);
    void MusicChange();
    void SoundChange();
    void FullScreenChange();
    void ShowResultsChange();
    void WeatherEffectsChange();
    void FonAnimationsChange();
    void AdminPanelChange();
    void SetOkButtonNavigate(int tabNum);
    void GamepadLT() override;
    void GamepadRT() override;
    void ResetDataButton();
    void OkButton(bool isClose) override;

    // [SECTION] Run-time state
    States _oldGameState = States::MainMenu;
    std::vector<DisplayMode> _resolutions;
    int _currentResolution = 0;
    bool _buttonPressed = false;

    // The display modes offered: the platform's, read when the scene starts.
    void SetResolutions(std::vector<DisplayMode> modes);

private:
    void ClickSound();
    void ShowResolution();
    void StepSlider(Slider* slider, bool right);
    void WriteDisplay();
    int OnTab() const;
    Routine TabRoutine();
    Game* _game;
};

// Builds the settings panel with its three tabs into the shell and registers it with the scene
// root (SettingsPanel, screens.settings). The data-reset panel, when already built, stays above it.
SettingsScript* BuildSettingsScreen(Game& game, ShellScene& shell);

}  // namespace qm
