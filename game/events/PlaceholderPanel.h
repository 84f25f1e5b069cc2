// PlaceholderPanel: stands in for a screen the game hands over to but does not have yet (the
// chapter-end and final screen, the maps). It names the screen it stands for and goes back with
// Cancel or its back button, so a hand-over never leaves the player on an empty screen. When the
// screen it stands for would move the story on once read (an info text, a chapter end), it also
// offers Continue (its button or Submit), which does what that screen does when it closes.
//
// While it is shown the screen state is `Final`, for which the shortcut dispatcher has no Cancel of
// its own; the panel reads Cancel itself and closes through the panel stack, restoring the state
// it found and calling `onBack` (which puts the player back where the hand-over began).
//
// Lifetimes: a component of a panel node that the game screen creates on first need; the node
// belongs to the scene for the whole run.
#pragma once

#include <functional>
#include <string>

#include "engine/Node.h"
#include "engine/Widgets.h"
#include "game/rules/GameManager.h"

namespace qm {

struct Game;

class SelectOnInput;

class PlaceholderPanel : public Component {
public:
    explicit PlaceholderPanel(Game& game) : _game(&game) {}

    Text* Label = nullptr;
    Node* BackBtn = nullptr;
    Node* ContinueBtn = nullptr;
    SelectOnInput* Focus = nullptr;  // the panel's focus: continue when offered, else back
    std::function<void()> onBack;
    // What Continue does; without one the button is hidden and Submit does nothing.
    std::function<void()> onContinue;

    // Builds a full-screen placeholder panel under `parent`, hidden.
    static PlaceholderPanel* Create(Game& game, Node& parent, const std::string& name);

    // Puts `screenName` on the panel.
    void SetScreenName(const std::string& screenName);
    // Shows the panel through the panel stack with `screenName` on it.
    void Open(const std::string& screenName);
    // Closes it and goes back.
    void BackButton();
    // Closes it and moves the story on.
    void ContinueButton();
    const std::string& screenName() const { return _screenName; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Close();  // through the panel stack when there is one

    Game* _game;
    std::string _screenName;
    States _stateBefore = States::Game;
    bool _shown = false;
    bool _skipInput = false;
};

}  // namespace qm
