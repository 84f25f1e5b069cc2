// MainScreenScript: the main menu, the first screen of the game and the one a game returns to. It
// shows one of the pack's location backgrounds, chosen at random and cross-faded to another on
// request, behind the game's name and version, whose colour follows the background; it plays the
// menu track; and it offers new game, load, settings, credits, exit and the studio's two web pages
// (a page whose address the pack leaves empty has no button).
// When the game plays without saves, a notice at its foot says so.
//
// New game goes through the scene root's load transition with slot -1, like every start. The web
// pages are opened through `openAddress`, which the application sets to a launcher that starts the
// system's browser directly (never through a shell), and only while the main menu has the screen.
// The load, settings and credits screens are later screens: their panels are opened when the scene
// root has them.
//
// Lifetimes: a component of the main menu panel, alive for the whole run; the images, labels and
// buttons are borrowed scene objects.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/Widgets.h"
#include "game/shell/ShellScreens.h"

namespace qm {

struct Game;
struct ShellScene;

// Why the game plays without saves: the preference store could not be used. The full message goes
// to the log; the menu tells the player in a short notice.
enum class SavingOffReason { InUse, Damaged, NoAccess, Unusable };

class MainScreenScript : public Component, public MainMenuScreen {
public:
    explicit MainScreenScript(Game& game) : _game(&game) {}
    ~MainScreenScript() override;

    // [SECTION] Set in the scene
    Image* BG1 = nullptr;
    Image* BG1_Layer_2 = nullptr;
    Image* BG1_Layer_1 = nullptr;
    Image* BG2 = nullptr;
    Image* BG2_Layer_2 = nullptr;
    Image* BG2_Layer_1 = nullptr;
    Text* GameName = nullptr;  // may be absent
    Text* VersionText = nullptr;
    Node* LoadBtn = nullptr;
    Node* ExitBtn = nullptr;
    std::vector<int> Fons;
    std::vector<Color> FonTextColor;
    // The web pages; a button whose address is empty is hidden.
    std::string VkAddress, TelegramAddress;
    Node* WebVk = nullptr;
    Node* WebTg = nullptr;
    std::function<void(const std::string&)> openAddress;

    // [SECTION] Lifecycle
    void Awake() override;
    void Start() override;
    void OnEnable() override;

    // [SECTION] Buttons and the background
    void PlayButton();
    void LoadButton();
    void SettingsButton();
    void CreditsButton();
    void ExitButton() override;
    void ButtonVk();
    void ButtonTg();
    void ChangeFon();
    // Shows a notice at the foot of the menu, for the rest of the run, that saving is off and why:
    // the pack's text SAVES_OFF_IN_USE, SAVES_OFF_DAMAGED, SAVES_OFF_NO_ACCESS or
    // SAVES_OFF_UNUSABLE in the player's language, or the engine's English words when the pack
    // has no such text.
    void ShowSavingOff(SavingOffReason why);
    Text* SavingOffNotice = nullptr;  // null until shown
    int MainMenuTrackNum() const override { return _mainMenuTrackNum; }
    int GetMainMenuTrackNum() const { return _mainMenuTrackNum; }
    // The track the menu plays, from the scene's settings.
    void SetMainMenuTrackNum(int num) { _mainMenuTrackNum = num; }

    // [SECTION] Run-time state
    int _currentfonNum = 0;
    bool _firstFon = true;
    // Seconds between two background changes; 0 leaves it to whoever calls ChangeFon.
    float changeEvery = 12;

private:
    void ChooseFon();
    // Shows each web button only when its address is set, with the pack's picture for it
    // (UI_IconCommunity, UI_IconMessage) in place of its short name when the pack has one.
    void ShowWebButtons();
    void PlaceFon(int index, Image* main, Image* layer2, Image* layer1);
    void SetLabelColor(Color c);
    Color FonColor(int index) const;
    void ClickSound();
    Routine ChangeFonRoutine();
    Routine ChangeFonTimer();
    Game* _game;
    int _mainMenuTrackNum = 0;
    bool _started = false;
    RoutineHandle _change, _timer;
};

// Builds the menu into the shell's main menu panel (two background sets, version label, buttons)
// and registers it as the scene root's main menu. `version` is shown as the version label.
MainScreenScript* BuildMainMenu(Game& game, ShellScene& shell, const std::string& version);

}  // namespace qm
