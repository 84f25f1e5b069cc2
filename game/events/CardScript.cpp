/*
 * Runs one answer card through dealing, choosing, showing its result and being dealt again.
 * SetAnswer puts an answer on it, and AnswerButton resolves the choice and builds the result face.
 * ChangeCard1 then runs with the card turned away, AfterCloseAction decides what follows, and
 * ChangeCard2 runs once it faces the player again. The flags _closed, _isResult, _death and
 * _pauseBeforeEvent carry the state between these steps, which may lie many frames apart, while
 * administrator mode runs them nested in one call. The cards share the pressed card's number
 * through UIScript.
 */
#include "game/events/CardScript.h"

#include <algorithm>
#include <cmath>

#include "game/Game.h"
#include "game/content/LangSystem.h"
#include "game/content/TextKeys.h"
#include "game/events/BigCardScript.h"
#include "game/events/GameScreenLayout.h"
#include "game/events/ScrollPanelScript.h"
#include "game/events/UIScript.h"
#include "game/rules/GameController.h"
#include "game/shell/GameCanvas.h"

namespace qm {

namespace {

bool Has(const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }

constexpr float HoverTime = 0.2f;
constexpr float HoverGrowth = 1.1f;

}  // namespace

// Returns a reference into UIScript, so a write here is seen by the other cards: each compares it
// with its own CardNum to learn whether it was the chosen one.
int& CardScript::PressedCardNum() { return _ui->PressedCardNum; }

bool CardScript::Admin() const { return _game->gm.AdminPanel; }
bool CardScript::Shown() const { return node().activeInHierarchy(); }
bool CardScript::GamepadMode() const {
    GameCanvas* canvas = CanvasOf(*_game);
    return canvas && canvas->IsGamepadInterface;
}

SpritePtr CardScript::Sprite(const std::string& name) const {
    GameCanvas* canvas = CanvasOf(*_game);
    return canvas && !name.empty() ? canvas->GetSprite(name) : nullptr;
}

void CardScript::SetScale(float s) { node().localScale = {s, s}; }

// [SECTION] Lifecycle

void CardScript::Awake() {
    for (Image* layer : AnswerSubImages)
        if (layer) layer->node().SetActive(false);
    // The built scale is kept as the base for hovering: growth is computed from it and not from
    // the current scale, so repeated hovers can't add up.
    _cardScale = node().localScale.x;
    _isResult = false;
    _hasResult = true;
    _closing = false;
    _rotatingResult = false;
    if (Answer) Answer->SetActive(true);
    if (Result) Result->SetActive(false);
    if (AnswerImage) _imageAnimator = AnswerImage->node().GetComponent<Animator>();
    if (animator) {
        animator->On("ChangeCard1", [this] { ChangeCard1(); });
        animator->On("ChangeCard2", [this] { ChangeCard2(); });
    }
}

void CardScript::OnEnable() {
    SetScale(_cardScale);
    _cardHovered = false;
    if (CardBG) CardBG->SetMaterialFloat("_OutlineEnabled", 0);
    if (const Cards* record = PictureRecord(); record && record->AnimType == 2) StartRoutine(IStopAnimation());
    _resultLocalization.clear();
    // _closing still set means the card was switched off after ChangeCard1 and before ChangeCard2.
    // It comes back turned away, and the animator is told so again.
    if (_closing) {
        _closed = true;
        SetAnimatorClosed(true);
    }
}

void CardScript::SetAnimatorClosed(bool closed) {
    if (!Admin() && animator) animator->SetBool("Closed", closed);
}

// Outside administrator mode the animator turns the card and calls back; administrator mode calls
// the handler at once, so content can be clicked through without waiting on animations.
void CardScript::TurnAway() {
    if (Admin())
        ChangeCard1();
    else if (animator)
        animator->SetTrigger("Close");
}

void CardScript::TurnBack() {
    if (Admin())
        ChangeCard2();
    else if (animator)
        animator->SetTrigger("Open");
}

// Needs _result to be set already, since the consequences button is shown or hidden by what that
// result changes.
void CardScript::AnswerFaceUp() {
    ConsequencesButtonActive(true);
    if (Answer) Answer->SetActive(true);
    if (Result) Result->SetActive(false);
}

// [SECTION] Pictures

const Cards* CardScript::PictureRecord() const {
    if (!_answer) return nullptr;
    return _game->gm.CardsText.find(_answer->AnswerImage);
}

// A picture counts as animated only if its first frame or layer exists. With AnimType 1 but no
// picture named with "_1" at its end, the card treats it as a still one.
const Cards* CardScript::AnimatedRecord() const {
    const Cards* record = PictureRecord();
    if (!record || record->AnimType <= 0) return nullptr;
    return Sprite(_answer->AnswerImage + "_1") ? record : nullptr;
}

// [SECTION] Dealing

void CardScript::SetAnswer(int eventNum, const GameEventsAnswers* answer, bool first) {
    auto& gm = _game->gm;
    _eventNum = eventNum;
    _answer = answer;
    _isResult = false;
    if (answer) {
        // Card numbers start at 1 and the lists at 0, so card 2 reads entry 1. A missing entry
        // falls back to result 0.
        std::size_t at = static_cast<std::size_t>(CardNum - 1);
        int index = at < gm.ActiveResults.size() ? gm.ActiveResults[at] : 0;
        const auto& results = answer->GameEventsAnswerResultsText;
        // An index outside the answer's results gives the shared empty result, so _result is not
        // null once an answer has been dealt.
        _result =
            (index >= 0 && static_cast<std::size_t>(index) < results.size()) ? &results[static_cast<std::size_t>(index)] : &EmptyResult();
    }
    ConsequencesButtonActive(false);
    // A first dealing drops a turn left half done; otherwise OnEnable would put the fresh card
    // back into its turned-away state.
    if (_closing && first) _closing = false;

    if (answer) {
        if (AnswerText) AnswerText->SetLocalizationKey(keys::Answer(eventNum, answer->AnswerNum));
        UpdateAnswerText();

        const std::string& name = answer->AnswerImage;
        if (AnswerImage) AnswerImage->sprite = Sprite(name);
        // Matches the "_1" frame shown below, so the frame cycle goes on with "_2".
        _cardSubNum = 1;
        // Whatever moved the last picture stops: its frames are not this one's.
        if (IsRoutineRunning(_frameCycling)) StopRoutine(_frameCycling);
        _frameCycling = {};
        StopAnswerImageAnim();
        const Cards* animated = AnimatedRecord();
        std::size_t layersShown = 0;
        if (animated && animated->AnimType == 1) {
            if (AnswerImage) AnswerImage->sprite = Sprite(name + "_1");
        } else if (animated && animated->AnimType == 2) {
            if (AnswerImage && !AnswerImage->sprite) AnswerImage->sprite = Sprite("Card_0");
            // Layers are numbered from 1 and end at the first gap: with "_1", "_2" and "_4"
            // present, two are shown.
            for (std::size_t n = 1; n <= AnswerSubImages.size(); ++n) {
                SpritePtr layer = Sprite(name + "_" + std::to_string(n));
                if (!layer) break;
                Image* img = AnswerSubImages[n - 1];
                img->sprite = layer;
                img->node().name = name + "_" + std::to_string(n);
                img->node().SetActive(true);
                layersShown = n;
            }
            // Each card's layers start at their own point of the clip, so cards never move in step.
            if (_imageAnimator && _imageAnimator->controller && !_imageAnimator->controller->states.empty()) {
                _imageAnimator->SetEnabled(true);
                _imageAnimator->Play(_imageAnimator->controller->states.front().name, _game->random.Value());
                // It holds that pose until hovered: a layered picture moves only under the pointer.
                if (!_cardHovered && node().activeInHierarchy()) StartRoutine(IStopAnimation());
            }
        }
        // Hides the layers a former picture may have left on. With 2 shown out of 3, index 2 is
        // switched off; with none shown, all are.
        for (std::size_t n = layersShown; n < AnswerSubImages.size(); ++n) AnswerSubImages[n]->node().SetActive(false);
        if (layersShown > 0) FitLayers(layersShown);
        // Only a layered picture moves; every other one stands still and straight.
        if (_imageAnimator && !(animated && animated->AnimType == 2)) {
            _imageAnimator->SetEnabled(false);
            if (AnswerImage) AnswerImage->node().localRotation = {};
        }
        if (!animated && AnswerImage && !AnswerImage->sprite) AnswerImage->sprite = Sprite("Card_stub");
        if (AnswerImage) AnswerImage->node().localScale = {answer->Mirror ? -1.f : 1.f, 1};

        // The order of these cases matters. A hidden card just takes its answer face, and one
        // turned away for a death also turns back. A card that was not pressed, or that waits in
        // _rotatingResult, changes its face without a turn. What remains is the pressed card: if
        // turned away it takes up the step a pause held back, otherwise it turns away first.
        if (first) {
            _death = false;
            SetBGColor();
            _ui->SetCardButtons(true);
            AnswerFaceUp();
        } else if (!Shown()) {
            _death = false;
            AnswerFaceUp();
        } else if (_death) {
            _death = false;
            AnswerFaceUp();
            if (_closed) TurnBack();
        } else if (CardNum != PressedCardNum() || _rotatingResult) {
            if (Admin() && animator && animator->GetBool("Closed")) animator->SetBool("Closed", false);
            AnswerFaceUp();
        } else if (_closed) {
            if (_pauseBeforeEvent) AfterCloseAction();
        } else {
            TurnAway();
        }
    } else if (CardNum == PressedCardNum()) {
        if (_closed) {
            if (_pauseBeforeEvent || gm.AnswerBigCard) AfterCloseAction();
        } else {
            TurnAway();
        }
    }
    // Both flags serve a single dealing, so they are cleared only after the branches above have
    // read them.
    _rotatingResult = false;
    _pauseBeforeEvent = false;
}

// [SECTION] Choosing

void CardScript::AnswerButton() {
    auto& profile = _game->storage.NodesData;
    if (ScrollPanelScript* scroll = _ui->GetScrollPanel(); scroll && scroll->GetScrollOpening()) return;
    // Only a card facing the player with an answer on it can be chosen: a cleared card, one turned
    // away, one already chosen or one showing its result has nothing to resolve (the confirm input
    // reaches this even while the card buttons are hidden).
    if (!_answer || !_result || _isResult || _closed || resultFaceShown()) return;

    StopAnswerImageAnim();
    _ui->PlaySound(GameManager::SOUND_CARD_FLIP, GameManager::SOUND_CARD_FLIP_VOLUME);
    // The number and _isResult are set before the turn begins, because ChangeCard1 and
    // AfterCloseAction tell the chosen card and its pending result by them.
    PressedCardNum() = CardNum;
    _isResult = true;
    const Outcome outcome = _game->flow.Choose(_eventNum, *_result, ItemImages.size());
    if (outcome.usedItemType) _ui->SetUsedItem(outcome.usedItemType, outcome.usedItemNum);
    _hasResult = outcome.hasResult;
    // Straight to the map: no face to build, no card to turn.
    if (outcome.straightToMap) return;

    GameCanvas* canvas = CanvasOf(*_game);
    const auto& richFonts = _game->RichTextFonts;
    const auto& fonts = _game->Fonts;
    // Clamped before the cast: a font number of -1 becomes 0, where a plain cast would give a huge
    // index that fails the size checks below.
    std::size_t fontNum = static_cast<std::size_t>(std::max(0, profile.FontNum));
    if (ResultText && fontNum < richFonts.size()) ResultText->font = richFonts[fontNum];
    if (fontNum < fonts.size())
        for (Text* label : ItemNames)
            if (label) label->font = fonts[fontNum];

    _ui->SetCardButtons(false);
    if (!Admin() && animator) animator->SetTrigger("Close");
    // The other visible cards turn away too. False marks this as an ordinary turn, so their
    // ChangeCard1 goes on to AfterCloseAction instead of stopping as it does for a death.
    for (CardScript* other : {SecondCard, ThirdCard}) {
        if (!other || !other->Shown()) continue;
        other->StopAnswerImageAnim();
        if (!Admin()) other->CardRotate(false);
    }

    // Clears every slot first, as the former result may have filled more of them than this one
    // will.
    for (Image* icon : ItemImages)
        if (icon) icon->node().SetActive(false);
    for (Node* cross : RedCrossIcons)
        if (cross) cross->SetActive(false);
    for (Text* label : ItemNames)
        if (label) label->node().SetActive(false);
    _resultTxt = outcome.lines;
    // The key is kept apart from the finished lines so that UpdateResultText can look it up again
    // in the current language.
    _resultLocalization = outcome.resultKey;
    for (std::size_t slot = 0; slot < outcome.icons.size() && slot < ItemImages.size(); ++slot) {
        const ResultIcon& icon = outcome.icons[slot];
        if (ItemImages[slot]) {
            ItemImages[slot]->sprite = canvas ? canvas->GetSprite(icon.picture) : nullptr;
            ItemImages[slot]->node().SetActive(true);
        }
        if (slot < RedCrossIcons.size() && RedCrossIcons[slot]) RedCrossIcons[slot]->SetActive(icon.crossed);
        if (slot < ItemNames.size() && ItemNames[slot]) {
            ItemNames[slot]->text = icon.label;
            ItemNames[slot]->node().SetActive(true);
        }
    }

    if (DeathIcon) DeathIcon->SetActive(outcome.deathShown);
    // Must be read after the loop above, which is what switches the first icon on.
    const bool slot0 = !ItemImages.empty() && ItemImages[0] && ItemImages[0]->node().activeSelf();
    if (!outcome.deathShown && slot0 && !ItemNames.empty() && ItemNames[0]) {
        // One icon stands in the middle of the face with its name across it; two share the width.
        bool two = ItemImages.size() > 1 && ItemImages[1] && ItemImages[1]->node().activeSelf();
        // A pair puts the first icon half a gap left of the middle; a single icon stands at 0. The
        // position is written in both cases because the former result may have moved it.
        const float x = two ? -0.5f * layout::ItemIconGap : 0.f;
        Node& label = ItemNames[0]->node();
        label.sizeDelta.x = two ? layout::ItemNameWidthPair : layout::ItemNameWidthAlone;
        label.localPosition.x = x;
        ItemImages[0]->node().localPosition.x = x;
        ItemNames[0]->fontSize = two ? layout::ItemNameSizePair : static_cast<float>(ITEM_NAME_HEIGHT_MAX);
    }

    // In administrator mode this can run the whole turn at once, through AfterCloseAction and
    // TurnBack to ChangeCard2. It has to follow the set-up of DeathIcon, from which ChangeCard1
    // takes the card's colour.
    if (Admin()) ChangeCard1();
    if (_hasResult) {
        bool small = outcome.deathShown || slot0;
        // The text gets the smaller height when a death or an icon takes part of the face.
        if (ResultText) ResultText->node().sizeDelta.y = static_cast<float>(small ? RESULT_TEXT_HEIGHT_SMALL : ResultTextHeightFull);
        UpdateResultText();
    } else {
        // A choice with no result face has nothing to read on the card, so the hover ends and the
        // scroll closes.
        CardUnhover();
        _ui->CloseScroll();
    }
}

bool CardScript::Turning() const {
    return animator && (animator->IsInState("Closing") || animator->IsInState("Opening") || animator->IsInState("Appear"));
}

// Tests the state that AnswerButton demands, and also that the node is switched on and not rotated
// away.
bool CardScript::Choosable() const {
    // Facing the player, whatever rest state its animator is in (a card dealt face up by code
    // keeps the state it was left in).
    const bool faceUp = std::abs(node().localRotation.y) < 1;
    return node().activeSelf() && _answer && !_closed && !_isResult && !resultFaceShown() && faceUp;
}

// Finds a card whose animator still rests in "Closed" although its flag and its rotation both say
// it faces the player.
bool CardScript::RestsTurnedAwayFaceUp() const {
    return animator && animator->IsInState("Closed") && !_closed && std::abs(node().localRotation.y) < 1;
}

// [SECTION] Turn cycle

void CardScript::CardRotate(bool death) {
    _death = death;
    if (!_closed) TurnAway();
}

// Runs when the card is turned away, called by the animator or directly by TurnAway. This is where
// the faces can be swapped out of the player's sight.
void CardScript::ChangeCard1() {
    auto& gm = _game->gm;
    GameCanvas* canvas = CanvasOf(*_game);
    // A pause counts only once the pause routine runs. A pause asked by the chosen result itself
    // has not begun yet; waiting on it here would wait for a dealing that nothing starts.
    const bool pausePending = gm.PauseBeforeEvent && _ui->PauseRunning();
    if (_isResult && !pausePending && !_death) {
        if (CardBG && canvas) CardBG->color = canvas->CardNormalColor;
        // A result without a face drops the flag here, so AfterCloseAction takes its answer-face
        // branch and asks for the next event instead of turning the card back.
        _isResult = _hasResult;
        if (_hasResult) {
            if (ConsequencesButton) ConsequencesButton->SetActive(false);
            if (Answer) Answer->SetActive(false);
            if (Result) Result->SetActive(true);
            // Comes after the normal colour set above, so a death overrides it.
            if (DeathIcon && DeathIcon->activeSelf() && CardBG && canvas) CardBG->color = canvas->CardDeathColor;
        }
    }
    _closed = true;
    SetAnimatorClosed(true);
    // Stays set until the card has turned back, so that OnEnable can recognise a turn that was cut
    // short.
    _closing = true;
    // A death ends the cycle here. With a pause running, the next step is only noted, and
    // SetAnswer takes it up at the next dealing.
    if (!_death) {
        if (pausePending)
            _pauseBeforeEvent = true;
        else
            AfterCloseAction();
    }
}

// Decides what a card that has turned away does next. A coming big card takes over, a pending
// result turns into view, a chosen card still on its answer face asks for the next event, and a
// card whose result was read gets its answer face back.
void CardScript::AfterCloseAction() {
    auto& gm = _game->gm;
    if (gm.AnswerBigCard) {
        _closing = false;
        // 0 belongs to no card, as numbering starts at 1, so no card takes itself for the pressed
        // one afterwards.
        PressedCardNum() = 0;
        if (BigCardScript* big = _ui->GetBigCard(); big && !big->node().activeSelf()) big->node().SetActive(true);
        return;
    }
    bool answerFace = Answer && Answer->activeSelf();
    if (_isResult) {
        TurnBack();
    } else if (answerFace) {
        if (CardNum == PressedCardNum()) {
            // Set before the request, so that a SetAnswer following from it finds the flag and
            // puts the new answer face up without another turn.
            _rotatingResult = true;
            _ui->NextEventButton(true);
        }
    } else {
        AnswerFaceUp();
        if (CardNum == PressedCardNum()) _ui->SetAllCardButtons(false);
    }
}

// Ends the cycle with the card facing the player again. The face that is active decides which
// controls return: the card buttons for an answer, the next and map buttons for a result.
void CardScript::ChangeCard2() {
    _closed = false;
    // Written directly because SetAnimatorClosed does nothing in administrator mode, where a true
    // left in the animator must still be cleared.
    if (animator && (!Admin() || animator->GetBool("Closed"))) animator->SetBool("Closed", false);
    _closing = false;
    _isResult = false;
    if (Answer && Answer->activeSelf()) {
        SetBGColor();
        _ui->SetCardButtons(true);
    } else {
        if (_ui->NextEventBtn) _ui->NextEventBtn->SetActive(true);
        _ui->MapBtnInteractable(true);
    }
}

// Only sends the trigger. Unlike TurnBack it doesn't call ChangeCard2 itself in administrator
// mode.
void CardScript::CardNormal() {
    if (animator) animator->SetTrigger("Open");
}

// Each layer of a layered picture keeps its own size against the base picture, at the scale that
// fits the base into the picture's box, centred on it: a layer drawn half as wide as the base covers
// half of it. Stretching every layer to the box would distort any layer not drawn at the base's size.
void CardScript::FitLayers(std::size_t shown) {
    if (!AnswerImage) return;
    const qm::Sprite* base = AnswerImage->sprite.get();
    const Vec2 box = AnswerImage->node().Size();
    // Without real sizes there is no ratio to keep, and a base of width or height 0 would mean
    // dividing by zero; the layers then fill the box.
    const bool sized = base && base->width > 0 && base->height > 0 && box.x > 0 && box.y > 0;
    // The smaller ratio makes the whole base fit. A 400x600 base in a 200x240 box gives 0.5 and
    // 0.4, so 0.4 is used, and a 200x300 layer becomes 80x120.
    const float scale = sized ? std::min(box.x / static_cast<float>(base->width), box.y / static_cast<float>(base->height)) : 0.f;
    for (std::size_t n = 0; n < shown && n < AnswerSubImages.size(); ++n) {
        Image* img = AnswerSubImages[n];
        Node& layer = img->node();
        if (!sized || !img->sprite) {
            layer.Stretch();
            continue;
        }
        layer.anchorMin = layer.anchorMax = layer.pivot = {0.5f, 0.5f};
        layer.localPosition = {};
        layer.sizeDelta = {static_cast<float>(img->sprite->width) * scale, static_cast<float>(img->sprite->height) * scale};
    }
}

// [SECTION] Faces and colours

void CardScript::SetBGColor() {
    GameCanvas* canvas = CanvasOf(*_game);
    if (!CardBG || !canvas) return;
    const auto& gm = _game->gm;
    const auto& profile = _game->storage.NodesData;
    std::size_t at = static_cast<std::size_t>(CardNum - 1);
    bool seen = _answer && profile.ShowResults && at < gm.ActiveResultsNums.size() && Has(profile.OpenedResults, gm.ActiveResultsNums[at]);
    CardBG->color = seen ? canvas->CardOpenedColor : canvas->CardNormalColor;
}

void CardScript::ConsequencesButtonActive(bool active) {
    if (!ConsequencesButton) return;
    const auto& gm = _game->gm;
    const auto& profile = _game->storage.NodesData;
    std::size_t at = static_cast<std::size_t>(CardNum - 1);
    // The size test has to come before the lookup in ActiveResultsNums: card 3 needs at least
    // three entries. Even a result opened before gets the button only if it changes a
    // characteristic, an item or a skill.
    bool show = active && profile.ShowResults && gm.ActiveResultsNums.size() >= static_cast<std::size_t>(CardNum) &&
                Has(profile.OpenedResults, gm.ActiveResultsNums[at]) && _result &&
                std::any_of(_result->Stats.begin(), _result->Stats.end(), [](const NewStatScript& s) {
                    return s.Key == GameManager::STAT_CHARACTERISTICS_ADD || s.Key == GameManager::STAT_ITEM_ADD ||
                           s.Key == GameManager::STAT_ITEM_REMOVE || s.Key == GameManager::STAT_SKILL_ADD ||
                           s.Key == GameManager::STAT_SKILL_REMOVE;
                });
    ConsequencesButton->SetActive(show);
}

void CardScript::SetConsequencesButton() { _ui->SetConsequencesPanel(true, _result); }
void CardScript::SetConsequencesButtonDisable() { _ui->SetConsequencesPanel(false, nullptr); }

void CardScript::UpdateAnswerText() {
    // The answer text is left alone while a chosen result is pending on the card.
    if (!_isResult && AnswerText) AnswerText->SetText();
}

void CardScript::UpdateResultText() {
    if (!_result || !ResultText) return;
    const auto& fonts = _game->RichTextFonts;
    std::size_t fontNum = static_cast<std::size_t>(std::max(0, _game->storage.NodesData.FontNum));
    if (fontNum < fonts.size()) ResultText->font = fonts[fontNum];
    // The localized sentence comes first and the finished lines follow it; without a key the lines
    // stand alone.
    if (_resultLocalization.empty())
        ResultText->text = _resultTxt;
    else
        ResultText->text =
            getLocalization(_game->gm.LocalizeText, _game->storage.NodesData.Language, _resultLocalization, _game->log) + _resultTxt;
}

// [SECTION] Hover

void CardScript::CardHover() {
    if (_cardHovered) return;
    // Stored counting from 0, so card 3 is written as 2.
    _game->gm.HoveredCardNum = CardNum - 1;
    _cardHovered = true;
    if (const Cards* animated = AnimatedRecord()) {
        if (animated->AnimType == 2 && _imageAnimator)
            _imageAnimator->SetEnabled(true);
        else if (animated->AnimType == 1 && !IsRoutineRunning(_frameCycling))
            _frameCycling = StartRoutine(IChangeAnswerImage());
    }
    if (GamepadMode()) {
        // Growth marks the one selected card, so the others shrink back before this one grows.
        for (CardScript* other : {SecondCard, ThirdCard})
            if (other && other->Shown()) other->CardUnhover();
        // Hover and Unhover both write the scale, so the running one is stopped before the other
        // starts; together they would pull it two ways.
        if (routineHover) StopRoutine(routineHover);
        routineHover = StartRoutine(Hover());
        _ui->CardHover();
    } else if (CardBG) {
        // Mouse look: a lit outline, with no change of size, so the layout never shifts under the
        // pointer.
        CardBG->SetMaterialFloat("_OutlineEnabled", 1);
    }
}

void CardScript::CardUnhover() {
    if (!_cardHovered) return;
    _cardHovered = false;
    StopAnswerImageAnim();
    if (CardBG) CardBG->SetMaterialFloat("_OutlineEnabled", 0);
    if (!GamepadMode()) return;
    // A hidden card gets its normal scale at once, with no fade, and is right when shown again.
    if (!Shown()) {
        SetScale(_cardScale);
        return;
    }
    if (routineHover) StopRoutine(routineHover);
    routineHover = StartRoutine(Unhover());
}

Routine CardScript::Hover() {
    co_await Fade(HoverTime, [this](float p) { SetScale(Lerp(_cardScale, HoverGrowth * _cardScale, p)); });
    SetScale(HoverGrowth * _cardScale);  // exact, where the lerp may miss by a bit
}

Routine CardScript::Unhover() {
    // Starts from the present scale, so a growth broken off halfway shrinks from there without a
    // jump.
    float from = node().localScale.x;
    co_await Fade(HoverTime, [this, from](float p) { SetScale(Lerp(from, _cardScale, p)); });
    SetScale(_cardScale);
}

// [SECTION] Picture animation

Routine CardScript::IChangeAnswerImage() {
    co_await Seconds(0.25);
    while (true) {
        if (!_answer) co_return;
        _cardSubNum += 1;
        std::string base = _answer->AnswerImage;
        SpritePtr frame = Sprite(base + "_" + std::to_string(_cardSubNum));
        // A missing frame marks the end of the cycle: with "_1" to "_3" present, number 4 is not
        // found and the count returns to 1. The loop ends when the answer is cleared or the
        // routine is stopped.
        if (!frame) {
            _cardSubNum = 1;
            frame = Sprite(base + "_1");
        }
        if (AnswerImage && frame) AnswerImage->sprite = frame;
        co_await Seconds(0.25);
    }
}

Routine CardScript::IStopAnimation() {
    co_await Seconds(0.1);
    // Hover is checked after the wait, so a card hovered in the meantime keeps moving.
    if (!_cardHovered && _imageAnimator) _imageAnimator->SetEnabled(false);
}

void CardScript::StopAnswerImageAnim() {
    const Cards* record = PictureRecord();
    if (_imageAnimator && (!_answer || !record || record->AnimType == 2)) {
        _imageAnimator->SetEnabled(false);
    } else if (IsRoutineRunning(_frameCycling) && (!_answer || !record || record->AnimType == 1)) {
        StopRoutine(_frameCycling);
        _frameCycling = {};
    }
}

}  // namespace qm
