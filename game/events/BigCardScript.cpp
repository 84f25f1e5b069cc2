/*
 * Deals, shows and resolves the one large answer card, driven in turn by dealing, animator events
 * and a close request. The answer is resolved in CardClose, before the closing animation; the
 * change of event waits in CardClosed. Where no animation can run, CardClose calls CardClosed
 * itself, so both ways end in the same step.
 */
#include "game/events/BigCardScript.h"

#include "game/Game.h"
#include "game/events/UIScript.h"
#include "game/rules/GameController.h"
#include "game/shell/GameCanvas.h"

namespace qm {

void BigCardScript::Awake() {
    if (!animator) return;
    animator->On("CardOpened", [this] { CardOpened(); });
    animator->On("CardClosed", [this] { CardClosed(); });
}

void BigCardScript::SetCard(int eventNum, const GameEventsAnswers* answer) {
    node().localScale = {0, 0};
    _answer = answer;
    _eventNum = eventNum;
    _closing = false;
    if (!AnswerImage || !answer) return;
    GameCanvas* canvas = CanvasOf(*_game);
    SpritePtr picture = canvas && !answer->AnswerImage.empty() ? canvas->GetSprite(answer->AnswerImage) : nullptr;
    if (!picture && canvas) picture = canvas->GetSprite("Card_stub");
    AnswerImage->sprite = picture;
    AnswerImage->node().localScale = {answer->Mirror ? -1.f : 1.f, 1};
}

void BigCardScript::CardOpened() {
    if (_ui->NextEventBtn) _ui->NextEventBtn->SetActive(true);
    _ui->MapBtnInteractable(true);
}

void BigCardScript::CardClose(bool cardsReset) {
    // A second press while the card is already closing must not resolve the answer twice.
    if (_closing) return;
    _cardsReset = cardsReset;
    ResolvedBigCard resolved = _game->flow.ResolveBigCard(_answer);
    _result = resolved.result;
    if (resolved.error) _ui->ShowContentError(*resolved.error);
    // Raised before the branch below because a direct CardClosed lowers it again; raised
    // afterwards, it would stay up on a card already closed.
    _closing = true;
    if (animator && node().activeInHierarchy())
        animator->SetTrigger("Close");
    else
        CardClosed();
}

bool BigCardScript::Moving() const {
    return animator && (animator->IsInState("Closing") || animator->IsInState("Opening") || animator->IsInState("Appear"));
}

// SetCard writes an exact 0, so the comparison needs no tolerance.
bool BigCardScript::Lost() const { return animator && animator->IsInState("Shown") && node().localScale.x == 0; }

void BigCardScript::CardClosed() {
    _closing = false;
    node().SetActive(false);
    // AnswerBigCard is read only after this call, so the check sees what the change of event left
    // there.
    _ui->SetEvent(false, _cardsReset);
    if (_game->gm.AnswerBigCard) {
        // Shown again at once for a following big-card event; it grows in anew.
        node().SetActive(true);
    } else {
        _ui->SetAllCardButtons(false);
    }
}

}  // namespace qm
