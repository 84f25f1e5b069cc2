// ScrollPanelScript and ScrollHeroPanelScript: the event scroll with the event text, and the hero
// panel beside it with the portrait and name of the hero the event is about.
//
// The scroll's animator calls Open before the new text is needed, SetEvent while the scroll is
// rolled up (so the text changes out of sight) and Opened once it is fully open; _opening is true
// in between, and choices on the cards are ignored meanwhile. The hero panel turns edge-on when
// the event has no hero. During the card mini-game the text is a format showing the running
// totals.
//
// What it does not do: decide when the scroll rolls (UIScript does), or open the book itself
// beyond asking the book screen through the shell.
//
// Lifetimes: components of their nodes, owned by the scene; the game and the hero panel are
// borrowed.
#pragma once

#include <string>

#include "engine/Animator.h"
#include "engine/Node.h"
#include "engine/Widgets.h"
#include "game/content/Localize.h"
#include "game/rules/GameManager.h"

namespace qm {

struct Game;
class ScrollHeroPanelScript;

class ScrollPanelScript : public Component {
public:
    explicit ScrollPanelScript(Game& game) : _game(&game) {}

    RichText* EventText = nullptr;
    Animator* ScrollHeroPanel = nullptr;
    ScrollHeroPanelScript* HeroPanel = nullptr;
    Localize* ScrollHeroName = nullptr;
    Animator* animator = nullptr;  // the scroll's own ("Open", "Scroll")

    void SetText();
    void SetEvent();
    void UpdateText();
    void SetScrollHeroPanel();
    void Open();
    void Opened() { _opening = false; }
    void SetFirst() { _first = true; }
    bool GetScrollOpening() const { return _opening; }
    // Shows the current event's text and hero at once, as while opening (administrator mode
    // plays no animation).
    void RefreshInPlace() {
        _opening = true;
        SetText();
        SetEvent();
        _opening = false;
    }

    int eventNum() const { return _eventNum; }
    int heroImg() const { return _heroImg; }


    void Awake() override;
    void OnEnable() override;

private:
    bool _opening = false;
    Game* _game;
    int _eventNum = 0;
    int _heroImg = 0;
    bool _first = false;
};

class ScrollHeroPanelScript : public Component {
public:
    explicit ScrollHeroPanelScript(Game& game) : _game(&game) {}

    Image* HeroImg = nullptr;
    Node* BookBtn = nullptr;  // the game screen's book button; the portrait works only while it is shown

    void SetHero(int heroNum);
    void HeroButton();
    int heroNum() const { return _heroNum; }
    // Whether the last HeroButton opened the book, and at which tab and entry.
    bool bookOpened = false;
    BookTabs requestedBookTab = BookTabs::Heroes;
    int requestedBookEntry = 0;

private:
    Game* _game;
    int _heroNum = 0;
};

}  // namespace qm
