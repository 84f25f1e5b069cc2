// BigCardScript: the big card. An event with no text of its own shows its single answer as one
// large picture card instead of the scroll and the answer cards; the next button resolves it.
//
// Cycle: SetCard stores the answer (scale 0); the answer cards' turn step shows the card, its
// appearing animation grows it and calls CardOpened (next button shown); the next button calls
// CardClose, which has the story flow resolve the answer and plays "Close", whose end
// calls CardClosed: the card is hidden and the next event starts. Nothing of the result is shown
// here; a death shows at the next press of the next button.
//
// Lifetimes: a component of its node, owned by the scene; the answer and result point into the
// content tables, which never change after loading.
#pragma once

#include "engine/Animator.h"
#include "engine/Node.h"
#include "engine/Widgets.h"
#include "game/content/Records.h"

namespace qm {

struct Game;
class UIScript;

class BigCardScript : public Component {
public:
    BigCardScript(Game& game, UIScript& ui) : _game(&game), _ui(&ui) {}

    Image* AnswerImage = nullptr;
    Animator* animator = nullptr;  // appearing, then trigger "Close"

    void SetCard(int eventNum, const GameEventsAnswers* answer);
    void CardClose(bool cardsReset);
    void CardOpened();
    void CardClosed();

    const GameEventsAnswers* answer() const { return _answer; }
    const GameEventsAnswerResults* result() const { return _result; }
    int eventNum() const { return _eventNum; }
    // Appearing or closing.
    bool Moving() const;
    // Dealt anew while shown: it waits at scale 0 for an appearance that never comes.
    bool Lost() const;

    void Awake() override;

private:
    Game* _game;
    UIScript* _ui;
    int _eventNum = 1;
    const GameEventsAnswers* _answer = nullptr;
    const GameEventsAnswerResults* _result = nullptr;
    bool _cardsReset = false;
    bool _closing = false;
};

}  // namespace qm
