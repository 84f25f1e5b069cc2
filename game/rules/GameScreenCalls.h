// GameScreenCalls: everything the rules ask of the screens.
//
// The rules change the game state directly; what the player should see of a change (a new item
// on the HUD, the book button blinking, a sound, the game screen showing the next event, the map
// opening, the music queue) is asked through this one interface. The game screen implements it
// and is the only object registered with its Game (Game::screenCalls); it hands each call on to
// the part of the screen that shows it (HUD, title bar, scene root, music player). Calls go one
// way: the rules never include a screen header, so they build and run headless, and tests record
// these calls to check which were made and in what order.
//
// Every call has a do-nothing default: until a screen is registered (a headless tool, a test),
// the rules run exactly the same and nothing is shown. The Game does not own the object it
// points at; whoever registers it keeps it alive while the game runs, and None() lives for the
// whole program.
#pragma once

#include "game/rules/GameManager.h"

namespace qm {

class GameScreenCalls {
public:
    virtual ~GameScreenCalls() = default;

    // [SECTION] HUD
    // The characteristic values or their visibility changed.
    virtual void UpdateParameters() {}
    virtual void AddItem(int num) {}
    virtual void RemoveItem(int num) {}
    virtual void RemoveAllItems() {}
    virtual void AddSkill(int num) {}
    virtual void RemoveSkill(int num) {}
    virtual void RemoveAllSkills() {}
    // The title bar shows title `num`; 0 hides it.
    virtual void SetTitle(int num) {}
    // The book has a new record: when the game screen's book button exists and is shown, the
    // book is set to open on that tab and entry next time and the button plays its "NewRecord"
    // animation; otherwise nothing. The screen decides, since only it knows whether its button
    // is visible.
    virtual void BookNewRecord(BookTabs tab, int num) {}

    // [SECTION] Storage and sound
    // The storage controller writes the profile.
    virtual void SaveProfile() {}
    // The scene root plays sound `num` at `volume`.
    virtual void PlaySound(int num, float volume) {}

    // [SECTION] Screens
    // The game screen shows the current event (UIScript.SetEvent).
    virtual void SetEvent(bool first, bool cardsReset) {}
    // Closes the map screen and opens the game screen.
    virtual void ShowGameScreen() {}
    // Closes the game screen and opens the map screen of the game's map type.
    virtual void ShowMapScreen() {}
    // Fades from the game screen to the map screen of the game's map type.
    virtual void FadeToMap() {}
    // Closes the game screen and the map screen.
    virtual void CloseGameAndMapScreens() {}
    // Closes the game screen and shows the pending info text.
    virtual void ShowInfoText() {}
    // The chapter map's return button (to the event the map was opened from).
    virtual void SetMapReturnButton(bool shown) {}
    // Forgets a road event the travel map was walking into.
    virtual void ClearRoadEvent() {}

    // [SECTION] Music player
    virtual int PlayingTrack() const { return -1; }
    virtual bool MusicPlaying() const { return false; }
    virtual bool MusicLooping() const { return false; }
    virtual void SetMusicLoop(bool loop) {}
    // Whether a timed fade-out was ever started (its handle stays stored after it ends).
    virtual bool MusicFadeOutStarted() const { return false; }
    virtual void NewMusicTrack(int num, float volume, bool loop) {}
    virtual void RemoveMusic(float time) {}
    virtual void ReplayMusicTrack() {}

    // The do-nothing screen every Game starts with.
    static GameScreenCalls& None() {
        static GameScreenCalls none;
        return none;
    }
};

}  // namespace qm
