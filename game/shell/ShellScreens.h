// The calls the shell makes into screens that are built elsewhere (the game screen, the maps, the
// book, the settings, ...), plus what it needs from the platform (cursor, never-sleep, quit). The
// rules' own operations (a load, a restart) the shell calls directly.
//
// Each is a small interface whose every call does nothing by default, so the scene root, the
// transitions and the shortcut dispatcher run (and are tested) before those screens exist. A
// screen implements its interface and registers it in GameCanvas::screens; the shell never owns
// them and never includes their headers. The defaults live for the whole program.
#pragma once

#include <vector>

namespace qm {

enum class BookTabs;  // game/rules/GameManager.h

struct MainMenuScreen {
    virtual ~MainMenuScreen() = default;
    virtual void ExitButton() {}
    virtual int MainMenuTrackNum() const { return 0; }
};

struct SettingsScreen {
    virtual ~SettingsScreen() = default;
    virtual void OkButton(bool apply) {}
    virtual void GamepadLT() {}
    virtual void GamepadRT() {}
};

// The game screen (UIScript and its cards).
struct GameScreen {
    virtual ~GameScreen() = default;
    virtual void SetEvent(bool first, bool cardsReset) {}
    virtual void SetEvent2(bool first, bool cardReset) {}
    // Whether the book / map button exists, is shown and is enabled.
    virtual bool BookButtonUsable() const { return false; }
    virtual void BookButton() {}
    virtual bool MapButtonUsable() const { return false; }
    virtual void MapButton() {}
    virtual bool TitleShown() const { return false; }
    virtual void TitleButton() {}
    // Whether card `card` has a shown consequences button and the screen a consequences panel.
    virtual bool CardConsequencesUsable(int card) const { return false; }
    virtual void SetConsequencesButton(int card) {}
    virtual bool ConsequencesPanelShown() const { return false; }
    virtual void SetConsequencesPanel(bool shown) {}
    // After a change of language or font: the shown event's scroll and the shown cards' result
    // texts are read again (nothing when the screen is hidden).
    virtual void UpdateTexts() {}
    // After a change of the show-results switch or of the opened results: every shown card not
    // showing its result recolours its background and decides its consequences button again.
    virtual void UpdateCardLooks() {}
    // After a change of the weather or background-animation switch: the location's look again.
    virtual void SetFonEffect() {}
    virtual void SetFonAnimation() {}
    // Administrator mode was switched: the shown answers re-read their texts, and the screen's
    // administrator panel follows the mode.
    virtual void UpdateAnswerTexts() {}
    virtual void SetAdminPanel() {}
};

struct ChapterMapScreen {
    virtual ~ChapterMapScreen() = default;
    virtual void ReturnButton() {}
    virtual void SetPoint() {}
    virtual void ApplyButton() {}
    // Shows or hides the map's return button (hidden: leaving leads to the main menu).
    virtual void SetReturnBtn(bool active) {}
};

struct TravelMapScreen {
    virtual ~TravelMapScreen() = default;
    virtual void PointButton(int point) {}
    virtual void ApplyButton() {}
    // A road event's walk is forgotten (a story restarted on the map, a game loaded).
    virtual void SetRoadRandomEvent(bool value) {}
    // The map's own input actions on or off (the book turns them back on when it closes over the map).
    virtual void SetButtonsEnabled(bool enabled) {}
    // The map's administrator controls follow the mode.
    virtual void SetAdminPanel() {}
    // Whether the keyboard or pad focus is on those controls, which then take the directions,
    // confirm and back from the map.
    virtual bool AdminFocused() const { return false; }
    virtual void SetAdminFocused(bool focused) {}
};

struct OpenedPathsScreen {
    virtual ~OpenedPathsScreen() = default;
    virtual void CloseButton() {}
    virtual void SetAllOpenedPaths() {}
    // The pop-up of the paths the story opened or closed since the last one.
    virtual void SetNewOpenedPaths() {}
};

struct TitlesScreen {
    virtual ~TitlesScreen() = default;
    virtual void ReturnButton() {}
};

struct BookScreen {
    virtual ~BookScreen() = default;
    // Where the next opening starts: tab `tab` at entry `num` (0: none).
    virtual void SetTabBookTabs(BookTabs tab, int num) {}
    virtual void ReturnButton() {}
    virtual void SetTitle() {}
    virtual void GamepadLB() {}
    virtual void GamepadRB() {}
    virtual void GamepadLT() {}
    virtual void GamepadRT() {}
};

struct FinalScreen {
    virtual ~FinalScreen() = default;
    virtual bool NextButtonActive() const { return false; }
    virtual void NextButton() {}
};

// One mode of the display: its size in pixels and its refresh rate in whole hertz.
struct DisplayMode {
    int width = 0, height = 0, refreshRate = 0;
    bool operator==(const DisplayMode&) const = default;
};

struct ShellPlatform {
    virtual ~ShellPlatform() = default;
    virtual void SetCursorVisible(bool visible) {}
    virtual void SetNeverSleep() {}
    virtual void Quit() {}
    // False where the program cannot end itself (a page in a browser): the main menu then shows no
    // exit.
    virtual bool CanQuit() const { return true; }
    // The display: its modes, largest first (none without a display), full screen or a window,
    // and the window's size.
    virtual std::vector<DisplayMode> DisplayModes() { return {}; }
    virtual bool IsFullScreen() const { return false; }
    virtual void SetFullScreen(bool fullScreen) {}
    virtual void SetWindowSize(int width, int height) {}
};

// Where the shell finds the screens. Every pointer starts at a shared do-nothing instance.
struct ShellScreens {
    MainMenuScreen* mainMenu = Default<MainMenuScreen>();
    SettingsScreen* settings = Default<SettingsScreen>();
    GameScreen* game = Default<GameScreen>();
    ChapterMapScreen* chapterMap = Default<ChapterMapScreen>();
    TravelMapScreen* travelMap = Default<TravelMapScreen>();
    OpenedPathsScreen* openedPaths = Default<OpenedPathsScreen>();
    TitlesScreen* titles = Default<TitlesScreen>();
    BookScreen* book = Default<BookScreen>();
    FinalScreen* final = Default<FinalScreen>();
    ShellPlatform* platform = Default<ShellPlatform>();

    template <class T>
    static T* Default() {
        static T none;
        return &none;
    }
};

}  // namespace qm
