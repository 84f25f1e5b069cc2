// CardScript: one answer card of the game screen, with its answer face (picture and answer text)
// and its result face (result text, effect lines, item, skill and title icons, death mark).
//
// The card turns away (edge-on) and back with its animator's "Close" and "Open"; a small state
// machine decides, each time it is edge-on, which face it shows and what follows: the chosen card
// flips to its result, a card with nothing to show starts the next event at once, a card whose
// result was read returns to its answer face and turns every dealt card back. Choosing the card
// (AnswerButton) has the story flow resolve the answer (the result recorded, the story moved on,
// the effects applied) and builds the result face from what it returns; a result that goes
// straight to the map leaves the card as it is.
//
// What it does not do: choose or deal answers (UIScript), decide where the next button leads
// (UIScript.NextEventButton), or move the background toward a hovered card.
//
// Lifetimes: the card is a component of its node, which the scene owns for the whole run. The
// answer and result it points at live in the content tables, which never change after loading.
// The other cards and the game screen are borrowed.
#pragma once

#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Node.h"
#include "engine/Widgets.h"
#include "game/content/Localize.h"
#include "game/content/Records.h"

namespace qm {

struct Game;
class UIScript;

class CardScript : public Component {
public:
    static constexpr int RESULT_TEXT_HEIGHT_SMALL = 343;
    static constexpr int ITEM_NAME_HEIGHT_MAX = 36;

    CardScript(Game& game, UIScript& ui) : _game(&game), _ui(&ui) {}

    // [SECTION] Set in the scene
    int CardNum = 1;
    Image* CardBG = nullptr;
    Node* Answer = nullptr;
    Image* AnswerImage = nullptr;
    std::vector<Image*> AnswerSubImages;
    Localize* AnswerText = nullptr;
    Node* ConsequencesButton = nullptr;
    Node* Result = nullptr;
    RichText* ResultText = nullptr;
    int ResultTextHeightFull = 572;
    std::vector<Image*> ItemImages;
    std::vector<Node*> RedCrossIcons;
    std::vector<Text*> ItemNames;
    Node* DeathIcon = nullptr;
    CardScript* SecondCard = nullptr;
    CardScript* ThirdCard = nullptr;
    Animator* animator = nullptr;  // "Closed", "Open", "Close"

    // The card chosen last (CardNum), 0 = none. Shared by the cards of one game screen, so it
    // lives on the screen rather than in a static: two games in one process keep their own.
    int& PressedCardNum();

    // [SECTION] Operations
    void SetAnswer(int eventNum, const GameEventsAnswers* answer, bool first);
    void AnswerButton();
    void CardHover();
    void CardUnhover();
    void CardRotate(bool death);
    void ChangeCard1();
    void ChangeCard2();
    void AfterCloseAction();
    void CardNormal();
    void SetClosed(bool closed) { _closed = closed; }
    void StopAnswerImageAnim();
    void UpdateAnswerText();
    void UpdateResultText();
    void SetBGColor();
    void ConsequencesButtonActive(bool active);
    void SetConsequencesButton();
    void SetConsequencesButtonDisable();
    bool GetIsResult() const { return _isResult; }
    bool CardHovered() const { return _cardHovered; }
    Node* GetConsequencesButton() const { return ConsequencesButton; }

    // [SECTION] Read by the screen and by tests
    const GameEventsAnswers* answer() const { return _answer; }
    const GameEventsAnswerResults* result() const { return _result; }
    int eventNum() const { return _eventNum; }
    bool closed() const { return _closed; }
    bool closing() const { return _closing; }
    bool hasResult() const { return _hasResult; }
    bool resultFaceShown() const { return Result && Result->activeSelf(); }
    const std::string& resultLines() const { return _resultTxt; }
    const std::string& resultKey() const { return _resultLocalization; }
    float cardScale() const { return _cardScale; }
    // Turning away or back (or appearing): its face is about to change.
    bool Turning() const;
    // Shown, facing the player with an answer, not chosen yet.
    bool Choosable() const;
    // Dealt face up while its animator rests turned away: nothing would ever turn it.
    bool RestsTurnedAwayFaceUp() const;

    // [SECTION] Hooks
    void Awake() override;
    void OnEnable() override;
    unsigned EventMask() const override { return PointerEnterExit; }
    void OnPointerEnter(const PointerEvent&) override { CardHover(); }
    void OnPointerExit(const PointerEvent&) override { CardUnhover(); }

private:
    void FitLayers(std::size_t shown);
    Routine IChangeAnswerImage();
    Routine IStopAnimation();
    Routine Hover();
    Routine Unhover();

    void TurnAway();
    void TurnBack();
    void AnswerFaceUp();
    void SetAnimatorClosed(bool closed);
    bool Admin() const;
    bool Shown() const;
    bool GamepadMode() const;
    // The record of the dealt picture, when it is animated (has a record with AnimType > 0 and a
    // first frame "_1"); nullptr otherwise.
    const Cards* AnimatedRecord() const;
    const Cards* PictureRecord() const;
    SpritePtr Sprite(const std::string& name) const;
    void SetScale(float s);

    Game* _game;
    UIScript* _ui;
    const GameEventsAnswers* _answer = nullptr;
    const GameEventsAnswerResults* _result = nullptr;
    int _eventNum = 1;
    bool _isResult = false;
    bool _hasResult = true;
    bool _closed = false;
    bool _closing = false;
    bool _death = false;
    bool _rotatingResult = false;
    bool _pauseBeforeEvent = false;
    bool _cardHovered = false;
    float _cardScale = 1;
    int _cardSubNum = 1;
    std::string _resultTxt;
    std::string _resultLocalization;
    RoutineHandle routineHover;
    RoutineHandle _frameCycling;
    Animator* _imageAnimator = nullptr;  // the layered picture's own animation, on AnswerImage
};

}  // namespace qm
