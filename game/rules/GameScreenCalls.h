// GameScreenCalls: what the rules engine asks of the screens while it applies effects.
//
// Effects change the game state directly; what the player should see of the change (a new item
// on the HUD, the book button blinking, a sound) is asked of the game screen and the scene root
// through this interface, which they implement and register with their Game. The rules engine
// never includes a screen header, so it builds and runs headless, and tests record these calls to
// check which were made and in what order.
//
// Every call has a do-nothing default: until a screen is registered (a headless simulation, a
// test), the rules run exactly the same and nothing is shown. The Game does not own the object
// it points at; whoever registers it keeps it alive while the game runs, and None() lives for the
// whole program.
#pragma once

#include "game/rules/GameManager.h"

namespace qm {

class GameScreenCalls {
public:
    virtual ~GameScreenCalls() = default;

    // Game screen: the characteristic values or their visibility changed.
    virtual void UpdateParameters() {}
    virtual void AddItem(int num) {}
    virtual void RemoveItem(int num) {}
    virtual void AddSkill(int num) {}
    virtual void RemoveSkill(int num) {}
    // The title bar shows title `num`.
    virtual void SetTitle(int num) {}
    // The book has a new record: when the game screen's book button exists and is shown, the
    // book is set to open on that tab and entry next time (SetBookTabAndObjectNum) and the button
    // plays its "NewRecord" animation; otherwise nothing. The screen decides, since only it knows
    // whether its button is visible.
    virtual void BookNewRecord(BookTabs tab, int num) {}
    // The storage controller writes the profile.
    virtual void SaveProfile() {}
    // The scene root plays sound `num` at `volume`.
    virtual void PlaySound(int num, float volume) {}

    // The do-nothing screen every Game starts with.
    static GameScreenCalls& None() {
        static GameScreenCalls none;
        return none;
    }
};

}  // namespace qm
