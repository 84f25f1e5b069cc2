/*
 * Turns navigation, submit and button clicks on the game screen into card hovers, answers, the
 * next event and opened panels, and runs the weather, background and title fades; the last part
 * builds the HUD these act on. Update reads the input behind a chain of guards and hands what is
 * left to ChooseCards, while MoveFocusBetweenCardsAndHud decides whether the cards or a button own
 * it. The latches cardButtonPressed, MenuMoving, MenuClosing and _covered keep one press from
 * acting twice. Fades run as routines whose handles are kept so that they can be stopped.
 * BuildGameScreenHud needs the panel and UIScript made by BuildGameScreen.
 */
#include "game/events/GameScreenInput.h"
#include "game/shell/PackPicture.h"

#include <algorithm>
#include <utility>

#include "engine/Animator.h"
#include "engine/World.h"
#include "game/content/Localize.h"
#include "game/events/BigCardScript.h"
#include "game/events/CardScript.h"
#include "game/events/EventAnimations.h"
#include "game/events/GameScreenLayout.h"
#include "game/events/HudScript.h"
#include "game/events/ScrollPanelScript.h"
#include "game/events/UIScript.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/Navigation.h"

namespace qm {

namespace {

// Looks at the node's own flag, not at its parents', and takes null as not shown, so optional
// nodes need no check by the caller.
bool Shown(const Node* n) { return n && n->activeSelf(); }

bool Contains(const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }

// Removes every copy of the value and does nothing when it is absent, so the effect routines may
// call it without asking first.
void Erase(std::vector<int>& list, int v) { list.erase(std::remove(list.begin(), list.end(), v), list.end()); }

// Durations handed to the fade helpers: the weather, the background's crossfade, the sideways
// shift of its layers, and one half of a title change.
constexpr float EFFECT_FADE = 0.5f;
constexpr float BG_FADE = 0.6f;
constexpr float BG_SHIFT = 0.3f;
constexpr float TITLE_FADE = 0.1f;

}  // namespace

GameScreenInput::GameScreenInput(Game& game, UIScript& ui) : _game(&game), _ui(&ui) {}

GameScreenInput::~GameScreenInput() {

}

// May be null, so the methods that are called from outside test it before use.
GameCanvas* GameScreenInput::Canvas() const { return CanvasOf(*_game); }

// [SECTION] Created, shown, hidden
void GameScreenInput::Awake() {
    // Starts at the second card: the first keeps the state it was built or dealt with.
    for (std::size_t i = 1; i < _ui->Cards.size(); ++i)
        if (_ui->Cards[i]) _ui->Cards[i]->node().SetActive(false);
    // Puts the title bar in its unfolded state: TitleShow becomes true, the show button hides and
    // the hide button appears, where they exist.
    TitleButtons(false);
    if (_ui->BigCard) _ui->BigCard->node().SetActive(false);
    // The incoming background is active only while NewBGRoutine fades to it.
    for (Image* img : {_ui->BackgroundNew})
        if (img) img->node().SetActive(false);
    for (Node* n : {_ui->NextEventBtn, MouseBlock})
        if (n) n->SetActive(false);
    _game->gm.ControlBlocked = false;
}

void GameScreenInput::Start() {}

// Brings the screen to a known state every time it is shown: side panels closed, opacities full,
// optional buttons matched to the game's settings and the profile.
void GameScreenInput::OnEnable() {
    auto& gm = _game->gm;
    _ui->ScreenShown();
    gm.GameProcess = true;
    if (_ui->DeathPanel) _ui->DeathPanel->SetActive(false);
    if (GameCanvas* c = Canvas(); c && c->TopUIPanel) c->TopUIPanel->SetActive(true);
    gm.AnswerBigCard = false;
    if (_ui->BigCard) _ui->BigCard->node().SetActive(false);
    if (Hud) {
        if (Hud->ConsequencesPanel) Hud->ConsequencesPanel->SetActive(false);
        if (Hud->UsedItemPanel) Hud->UsedItemPanel->SetActive(false);
    }
    if (_ui->BookBtn) _ui->BookBtn->SetActive(gm.HasUIBookBtn);
    // Asks for the button, but SetMapBtn still keeps it hidden while the game has no map button or
    // no path has been opened.
    SetMapBtn(true);
    if (Title) {
        // The bar stays away until the profile holds a title. Its opacity is set to full because a
        // title change may have left it part-way.
        Title->SetActive(!_game->storage.NodesData.Titles.empty());
        if (auto* g = Title->GetComponent<CanvasGroup>()) g->alpha = 1;
    }
    // The shown picture must start opaque, whatever opacity an unfinished background fade left on
    // its group.
    if (_ui->Background)
        if (auto* g = _ui->Background->node().GetComponent<CanvasGroup>()) g->alpha = 1;
    gm.GameState = States::Game;
    if (Hud) {
        // A strip counts as filled when at least one active child carries an ItemScript; children
        // that are hidden or are something else do not count, and a missing strip counts as empty.
        auto hasEntries = [](Node* strip) {
            if (!strip) return false;
            for (auto& c : strip->children())
                if (c->activeSelf() && c->GetComponent<ItemScript>()) return true;
            return false;
        };
        if (Hud->ItemsPanel) Hud->ItemsPanel->SetActive(gm.ItemsAndSkillsOnInterface && hasEntries(Hud->ItemsPanel));
        if (Hud->SkillsPanel) Hud->SkillsPanel->SetActive(gm.ItemsAndSkillsOnInterface && hasEntries(Hud->SkillsPanel));
    }
}

void GameScreenInput::OnDisable() {
    auto& gm = _game->gm;
    gm.GameProcess = false;
    gm.CurrentFonNum = 0;
    _ui->ScreenHidden();
    // The effects are switched off outright below, so none is fading any more. An index left in
    // this list would make the next FonEffectDeactivate for it return without doing anything.
    _fonEffectsDeactivating.clear();
    if (GameCanvas* c = Canvas()) {
        for (Node* e : c->WeatherEffects)
            if (e) e->SetActive(false);
        if (c->TopUIPanel) c->TopUIPanel->SetActive(false);
    }
    // A card left hovered here would still be found by HoveredIndex when the screen comes back,
    // and a submit would answer with it.
    for (CardScript* card : _ui->Cards)
        if (card && card->CardHovered()) card->CardUnhover();
}

// [SECTION] Per-frame card choice
bool GameScreenInput::CardShown(int index) const {
    // Checks the range first, so callers may pass -1 or an index past the hand.
    return index >= 0 && index < static_cast<int>(_ui->Cards.size()) && _ui->Cards[index] && _ui->Cards[index]->node().activeSelf();
}

// Tells that no card after the first is shown. It is also true when no card is shown at all, which
// is why callers test CardShown(0) before answering.
bool GameScreenInput::LoneCard() const {
    for (int i = 1; i < static_cast<int>(_ui->Cards.size()); ++i)
        if (CardShown(i)) return false;
    return true;
}

// Gives the first card that is both shown and hovered, or -1. A hidden card that kept its hover
// flag is passed over.
int GameScreenInput::HoveredIndex() const {
    for (int i = 0; i < static_cast<int>(_ui->Cards.size()); ++i)
        if (CardShown(i) && _ui->Cards[i]->CardHovered()) return i;
    return -1;
}

void GameScreenInput::UnhoverAll() {
    for (CardScript* card : _ui->Cards)
        if (card && card->CardHovered()) card->CardUnhover();
}

// Releases the other cards before hovering the chosen one, so that one card at a time is marked.
// With a hidden or invalid index it just releases the others.
void GameScreenInput::Select(int index) {
    for (int i = 0; i < static_cast<int>(_ui->Cards.size()); ++i)
        if (i != index && _ui->Cards[i] && _ui->Cards[i]->CardHovered()) _ui->Cards[i]->CardUnhover();
    if (CardShown(index)) _ui->Cards[index]->CardHover();
}

void GameScreenInput::NextFromInput() {
    _ui->NextEventButton(false);
    UnhoverAll();
}

// Gives the selected control if it lies anywhere inside the administrator's panel or is one of the
// HudButtons. Null means that the cards own the input, whatever else may be selected.
Node* GameScreenInput::FocusedHudButton() const {
    Node* cur = _game->scene.events().currentSelectedGameObject();
    if (cur && _ui->AdminPanel && cur->IsChildOf(_ui->AdminPanel)) return cur;
    return cur && std::find(HudButtons.begin(), HudButtons.end(), cur) != HudButtons.end() ? cur : nullptr;
}

// The control that receives the focus when it enters the administrator's panel: a named button
// while the panel is open, the collapsed button otherwise, and null while the panel is not
// visible.
Node* GameScreenInput::AdminPanelEntry() const {
    if (!_ui->AdminPanel || !_ui->AdminPanel->activeInHierarchy()) return nullptr;
    if (_ui->AdminPanelIsOpen()) return _ui->AdminPanelOpened->Find("AdminNextEventBtn");
    return _ui->AdminPanelClosed;
}

// Moves the focus between the cards and the buttons on a full vertical push, and returns true when
// the push was used up. Each move sets MenuMoving, which blocks a second move by the same push,
// and cardButtonPressed, which keeps the cards from reading input until the stick or keys are at
// rest.
bool GameScreenInput::MoveFocusBetweenCardsAndHud(float y) {
    auto& gm = _game->gm;
    auto& es = _game->scene.events();
    // The administrator's panel lies above the cards: Up leads into it, Down from its bottom row
    // (or from its collapsed button) back to the cards.
    if (Node* cur = FocusedHudButton(); cur && _ui->AdminPanel && cur->IsChildOf(_ui->AdminPanel)) {
        auto* navi = cur->GetComponent<UINavi>();
        // Stays in the panel while there is a focusable control below the current one; UINavi
        // handles that step. Leaving needs a full push down from the last row.
        if (y > -1 || gm.MenuMoving || (navi && navi->Down && CanFocus(navi->Down))) return false;
        gm.MenuMoving = true;
        cardButtonPressed = true;
        // With nothing selected FocusedHudButton() gives null, and Update goes back to choosing
        // cards.
        es.SetFirstSelected(nullptr);
        es.SetSelectedGameObject(nullptr);
        return true;
    }
    // Entering needs a fresh push: cardButtonPressed is still set when the same push has already
    // chosen a card or moved the focus.
    if (Node* entry = AdminPanelEntry();
        entry && !FocusedHudButton() && y >= 1 && !gm.MenuMoving && !cardButtonPressed && CanFocus(entry)) {
        gm.MenuMoving = true;
        cardButtonPressed = true;
        // The hover is dropped as the focus leaves the cards, so a card and a button are not
        // marked together.
        UnhoverAll();
        // Turns keyboard focus on if no focus is being shown, so the player can see where the
        // selection went.
        if (GameCanvas* c = Canvas(); c && !FocusShown(*_game)) c->uiManager.KeyboardFocus = true;
        Focus(*_game, entry);
        return true;
    }
    // From the corner buttons only a full push up leaves; Left, Right and Submit belong to the
    // button that has the focus.
    if (FocusedHudButton()) {
        if (y < 1 || gm.MenuMoving) return false;
        // Up: back to the cards, which keep Left/Right/Submit again.
        gm.MenuMoving = true;
        cardButtonPressed = true;
        es.SetFirstSelected(nullptr);
        es.SetSelectedGameObject(nullptr);
        return true;
    }
    if (y > -1 || gm.MenuMoving || cardButtonPressed) return false;
    // Takes the first button in HudButtons order that accepts focus, so a hidden map or book
    // button does not stop the move. If none accepts it, the push stays unused and the method
    // returns false.
    for (Node* b : HudButtons)
        if (CanFocus(b)) {
            gm.MenuMoving = true;  // this push only moves the focus
            cardButtonPressed = true;
            UnhoverAll();
            if (GameCanvas* c = Canvas(); c && !FocusShown(*_game)) c->uiManager.KeyboardFocus = true;
            Focus(*_game, b);
            return true;
        }
    return false;
}

// Runs each frame, so it compares first and writes the material value only when the outline has to
// change.
void GameScreenInput::ShowNextButtonFocus(bool shown) {
    if (!_ui->NextEventBtn) return;
    if (auto* img = _ui->NextEventBtn->GetComponent<Image>(); img && img->outlineEnabled() != shown)
        img->SetMaterialFloat("_OutlineEnabled", shown ? 1.f : 0.f);
}

// The order of the tests matters: a covering panel, then the game's state, then the focused
// buttons, then the latches, and at last the cards. Returning early from one of them leaves the
// later latches as they are.
void GameScreenInput::Update() {
    auto& gm = _game->gm;
    GameCanvas* canvas = Canvas();
    // Done before the early returns, so the outline also goes out when a panel covers the screen
    // or the focus moves to a corner button.
    ShowNextButtonFocus(canvas && FocusShown(*_game) && Shown(_ui->NextEventBtn) && !FocusedHudButton());
    if (!canvas) return;
    // A panel on top takes the input, and the press that closed it must not reach a card (a
    // placeholder changes the game state while it is open, so this comes before that test).
    if (!InTopPanel(*_game, &node())) {
        _covered = true;
        return;
    }
    // Clears the mark and skips this one frame: if a panel covers frame 10 and is gone in frame
    // 11, frame 11 reads nothing and frame 12 is the first to reach the cards.
    if (std::exchange(_covered, false)) return;
    if (gm.GameState != States::Game || gm.ControlBlocked) return;
    auto& controls = canvas->GetNewInput();
    float x = canvas->GetUINavigationValue().x;
    // Reached both when the push has just moved the focus and while a button keeps it; in either
    // case the cards must not read the same input.
    if (MoveFocusBetweenCardsAndHud(canvas->GetUINavigationValue().y) || FocusedHudButton()) {
        // The corner buttons navigate through their UINavi and the event system submits the button.
        if (!controls.Navigate.triggered() && x == 0) cardButtonPressed = false;
        gm.MenuClosing = false;
        return;
    }
    // Input waits while an earlier push is still held, for one frame after a menu closed, and
    // while there are neither card buttons nor a next button to act on.
    bool blocked = cardButtonPressed || gm.MenuClosing || (!Shown(_ui->CardButtonsGO) && !Shown(_ui->NextEventBtn));
    if (blocked) {
        // Releases the latch once navigation is at rest. Holding Right therefore selects one card:
        // the first frame sets the latch, the frames with x at 1 are blocked, the frame with x at
        // 0 clears it, and the next push counts again.
        if (!controls.Navigate.triggered() && x == 0) cardButtonPressed = false;
        gm.MenuClosing = false;
        return;
    }
    bool unrolling = _ui->Scroll && _ui->Scroll->GetScrollOpening();
    bool submit = controls.Submit.triggered();
    // Only a full push sideways counts; a value such as 0.6 is neither left nor right.
    bool left = x <= -1, right = x >= 1;
    // A press made while the scroll unrolls is dropped. The latch is not set here, so a direction
    // still held when the scroll is open acts then.
    if (unrolling && (submit || left || right)) return;  // MenuClosing waits for a frame that reads input
    ChooseCards(left, right, submit);
    gm.MenuClosing = false;
}

// Acts on one press. The next button comes first, then a lone card, and only then the choice among
// several cards; Submit wins when it arrives together with a direction.
void GameScreenInput::ChooseCards(bool left, bool right, bool submit) {
    if (submit) {
        if (Shown(_ui->NextEventBtn)) {
            NextFromInput();
            return;
        }
        int hovered = HoveredIndex();
        // Submit answers with the hovered card or with a lone one. With several cards and none
        // hovered it only marks the first, so an answer takes a second press.
        if (hovered >= 0) _ui->Cards[hovered]->AnswerButton();
        else if (LoneCard()) {
            if (CardShown(0)) _ui->Cards[0]->AnswerButton();
        } else {
            Select(0);
        }
        return;
    }
    if (!left && !right) return;
    // Set before anything is done, so each of the branches below runs once per push.
    cardButtonPressed = true;
    if (Shown(_ui->NextEventBtn)) {
        NextFromInput();
        return;
    }
    // With one card there is nothing to choose between, so a push to either side answers with it,
    // as Submit does.
    if (LoneCard()) {
        if (CardShown(0)) _ui->Cards[0]->AnswerButton();
        return;
    }
    int hovered = HoveredIndex();
    int count = static_cast<int>(_ui->Cards.size());
    // With no card marked yet, Left starts at the first card and Right at the last one shown: in a
    // hand of two, index 2 is hidden and Right marks index 1.
    if (hovered < 0) {
        if (left) Select(0);
        else
            for (int i = count - 1; i >= 0; --i)
                if (CardShown(i)) {
                    Select(i);
                    break;
                }
        return;
    }
    // Walks from the marked card over hidden ones to the next shown card. There is no wrap: at the
    // end of the row the loop finds nothing and the mark stays.
    int step = left ? -1 : 1;
    for (int i = hovered + step; i >= 0 && i < count; i += step)
        if (CardShown(i)) {
            Select(i);
            return;
        }
}

// [SECTION] Location effects
void GameScreenInput::SetFonEffect() {
    GameCanvas* canvas = Canvas();
    if (!canvas) return;
    bool on = _game->storage.NodesData.WeatherEffects;
    for (std::size_t k = 0; k < canvas->WeatherEffects.size(); ++k) {
        Node* e = canvas->WeatherEffects[k];
        if (!e) continue;
        // The active list counts effects from 1 and the canvas from 0, so number 1 in the list
        // switches on WeatherEffects[0]. With weather turned off in the profile, every active
        // effect is sent out.
        int num = static_cast<int>(k);
        if (on && Contains(_ui->FonEffectsActive(), num + 1))
            FonEffectActivate(num);
        else if (e->activeSelf()) FonEffectDeactivate(num);
    }
}

// Starts an effect or turns back one that is on its way out. Calling it for an effect already at
// full opacity is harmless, as the routine ends at once.
void GameScreenInput::FonEffectActivate(int num) {
    if (_effectRoutines.size() <= static_cast<std::size_t>(num)) _effectRoutines.resize(num + 1);
    GameCanvas* canvas = Canvas();
    if (!canvas || num < 0 || num >= static_cast<int>(canvas->WeatherEffects.size()) || !canvas->WeatherEffects[num]) return;
    Node* e = canvas->WeatherEffects[num];
    if (e->activeSelf() && Contains(_fonEffectsDeactivating, num)) {
        // Still fading out: bring it back from where the fade stands instead of leaving it to die.
        Erase(_fonEffectsDeactivating, num);
        // The fade-out must stop first, or it would go on lowering the opacity and switch the node
        // off at its end.
        if (_effectRoutines[num]) StopRoutine(_effectRoutines[num]);
        if (auto* p = e->GetComponent<ParticleEmitter>()) {
            // The fade-out had turned looping off. With it on again, and the emitter restarted if
            // it had run dry, the particles carry on and no routine is needed.
            p->loop = true;
            if (!p->isPlaying()) p->Play();
            return;
        }
    }
    _effectRoutines[num] = StartRoutine(FonEffectActivateRoutine(num));
}

void GameScreenInput::FonEffectDeactivate(int num) {
    if (_effectRoutines.size() <= static_cast<std::size_t>(num)) _effectRoutines.resize(num + 1);
    // Already fading out: a second start would begin the fade again and put the index in the list
    // twice.
    if (Contains(_fonEffectsDeactivating, num)) return;
    // Stops a fade-in still under way, so that two routines do not write the same opacity.
    if (_effectRoutines[num]) StopRoutine(_effectRoutines[num]);
    _effectRoutines[num] = StartRoutine(FonEffectDeactivateRoutine(num));
}

// An effect with a CanvasGroup fades in by opacity; one without is simply switched on and, if it
// has an emitter, builds up by its own particles.
Routine GameScreenInput::FonEffectActivateRoutine(int num) {
    Node* e = Canvas()->WeatherEffects[num];
    auto* group = e->GetComponent<CanvasGroup>();
    if (group) {
        // A group still shown was caught fading out: go up from its current opacity.
        float done = e->activeSelf() ? group->alpha : 0;
        if (!e->activeSelf()) {
            // Opacity goes to zero before the node is activated, so it does not flash at its old
            // value.
            group->alpha = 0;
            e->SetActive(true);
        } else if (group->alpha >= 1) {
            co_return;
        }
        co_await FadeFrom(done, EFFECT_FADE, [group](float p) { group->alpha = p; });
        co_return;
    }
    if (e->activeSelf()) co_return;
    if (auto* p = e->GetComponent<ParticleEmitter>()) {
        Erase(_fonEffectsDeactivating, num);
        // An earlier fade-out leaves looping off, and without this the effect would play once and
        // run dry.
        p->loop = true;
    }
    e->SetActive(true);
}

// Takes an effect out in one of three ways: by opacity, by letting its particles die, or at once
// when it has neither. The index stays in the list until the node is off, which is how the other
// methods know that a fade-out is under way.
Routine GameScreenInput::FonEffectDeactivateRoutine(int num) {
    Node* e = Canvas()->WeatherEffects[num];
    _fonEffectsDeactivating.push_back(num);
    if (auto* group = e->GetComponent<CanvasGroup>()) {
        co_await CountdownFrom(group->alpha, EFFECT_FADE, [group](float left) { group->alpha = left; });
        e->SetActive(false);
        Erase(_fonEffectsDeactivating, num);
        co_return;
    }
    if (auto* p = e->GetComponent<ParticleEmitter>()) {
        // Stops new cycles but lets the particles in the air finish. The node goes off when none
        // is left and the emitter has stopped, since an empty moment alone may fall between two
        // bursts.
        p->loop = false;
        while (true) {
            if (!Contains(_fonEffectsDeactivating, num)) co_return;  // reactivated meanwhile
            if (p->particleCount() == 0 && !p->isPlaying()) {
                e->SetActive(false);
                Erase(_fonEffectsDeactivating, num);
                co_return;
            }
            co_await FixedStep{};
        }
    }
    e->SetActive(false);
    Erase(_fonEffectsDeactivating, num);
}

// [SECTION] Background
void GameScreenInput::SetFonAnimation() {
    // The Animator is optional: without one the flag is still kept, and no trigger is sent.
    Animator* anim = _ui->Background ? _ui->Background->node().GetComponent<Animator>() : nullptr;
    if (_game->storage.NodesData.FonAnimations) {
        // An animation that is already running is not triggered again, which would restart it; a
        // different number is, with 3 sending "FonAnim3".
        if (_fonAnimationActive && _ui->FonAnimationOld() == _ui->FonAnimation()) return;
        _fonAnimationActive = true;
        if (anim) anim->SetTrigger("FonAnim" + std::to_string(_ui->FonAnimation()));
    } else {
        if (!_fonAnimationActive) return;  // already stopped: one "FonAnim0" is enough
        _fonAnimationActive = false;
        if (anim) anim->SetTrigger("FonAnim0");
    }
}

void GameScreenInput::SetNewBG() {
    // A change during a running fade replaces it, so two routines do not fade the same group.
    if (_newBG) StopRoutine(_newBG);
    _newBG = StartRoutine(NewBGRoutine());
}

// Crossfades to the picture already placed in BackgroundNew, which lies under the shown one. The
// shown group fades out over it, takes over its sprites, and becomes opaque again.
Routine GameScreenInput::NewBGRoutine() {
    UIScript* ui = _ui;
    if (!ui->Background || !ui->BackgroundNew) co_return;
    ui->BackgroundNew->node().SetActive(true);
    auto* group = ui->Background->node().GetComponent<CanvasGroup>();
    // Without a group there is no fade and the pictures change at once.
    if (group) co_await Fade(BG_FADE, [group](float p) { group->alpha = 1 - p; });
    std::pair<Image*, Image*> pairs[] = {{ui->Background, ui->BackgroundNew},
                                         {ui->Background_Layer_2, ui->BackgroundNew_Layer_2},
                                         {ui->Background_Layer_1, ui->BackgroundNew_Layer_1}};
    for (auto [to, from] : pairs) {
        if (!to) continue;
        // A missing incoming layer clears the shown one, so a layer of the old place does not
        // remain over the new picture.
        to->sprite = from ? from->sprite : nullptr;
        if (to->sprite) to->color = Color::White();
        // Layers without a sprite are hidden, or they would draw as plain rectangles. The base
        // picture stays active in either case and keeps its colour when it has no sprite.
        if (to != ui->Background) to->node().SetActive(to->sprite != nullptr);
    }
    // Must follow the copying: opaque any earlier, the old picture would flash up. The incoming
    // one is hidden last, when the shown one already covers it with the same sprites.
    if (group) group->alpha = 1;
    ui->BackgroundNew->node().SetActive(false);
}

// Shifts the background towards the hovered card, so HoveredCardNum must be set before the call.
// It counts from 0: with three cards 0, 1 and 2 give -1, 0 and 1; with two cards 0 and 1 give -1
// and 1; a lone card brings the layers back to the middle.
void GameScreenInput::CardHover() {
    int count = _game->gm.AswersCount;
    int hovered = _game->gm.HoveredCardNum + 1;
    if (count == 3) MoveBG(hovered == 1 ? -1 : hovered == 2 ? 0 : 1);
    else if (count == 2) MoveBG(hovered == 1 ? -1 : 1);
    else if (count == 1) MoveBG(0);
}

void GameScreenInput::MoveBG(int direction) {
    if (_moveBG) StopRoutine(_moveBG);
    // Layer 1 moves twice as far as layer 2, which gives the depth: direction -1 sends them to x
    // -10 and -5. These are positions, not steps, so repeated hovers do not add up.
    _moveBG = StartRoutine(MoveBGRoutine(5.f * direction, 10.f * direction));
}

Routine GameScreenInput::MoveBGRoutine(float layer2X, float layer1X) {
    UIScript* ui = _ui;
    struct Move {
        Node* node;
        Vec2 from;
        float to;
    };
    std::vector<Move> moves;
    // The incoming layers start from the shown layers' positions, so both pictures move together
    // and do not jump if a crossfade ends during the shift.
    Vec2 start2 = ui->Background_Layer_2 ? ui->Background_Layer_2->node().localPosition : Vec2{};
    Vec2 start1 = ui->Background_Layer_1 ? ui->Background_Layer_1->node().localPosition : Vec2{};
    for (auto [img, from, to] : {std::tuple{ui->Background_Layer_2, start2, layer2X}, std::tuple{ui->BackgroundNew_Layer_2, start2, layer2X},
                                 std::tuple{ui->Background_Layer_1, start1, layer1X}, std::tuple{ui->BackgroundNew_Layer_1, start1, layer1X}})
        if (img) moves.push_back({&img->node(), from, to});
    // Holds its own copy of the moves and changes x alone. Going from -5 to 5, half way gives -5 +
    // 10 * 0.5 = 0.
    auto place = [moves](float p) {
        for (const Move& m : moves) m.node->localPosition = {m.from.x + (m.to - m.from.x) * p, m.node->localPosition.y};
    };
    place(0);  // the layers start from where they are, in this step
    co_await Fade(BG_SHIFT, place);
}

// [SECTION] Title bar
void GameScreenInput::ShowTitleKey(const std::string& key) {
    GameCanvas* canvas = Canvas();
    if (TitleIcon) TitleIcon->sprite = canvas ? canvas->GetSprite(key) : nullptr;
    if (TitleName) {
        // A Localize component receives the key itself; a plain text gets the words looked up for
        // the current language.
        if (auto* loc = TitleName->node().GetComponent<Localize>()) loc->SetLocalizationKey(key);
        else TitleName->text = getLocalization(_game->gm.LocalizeText, _game->storage.NodesData.Language, key, _game->log);
    }
}

// A positive number shows that title with a fade. Zero or less brings the bar in line with the
// profile's last title, and does nothing when that one is already shown.
void GameScreenInput::SetTitle(int num) {
    if (!Title) return;
    GameCanvas* canvas = Canvas();
    auto& profile = _game->storage.NodesData;
    // Compares sprites, so a title whose picture was not found does not count as shown and is set
    // again.
    auto shows = [&](const std::string& name) {
        return TitleIcon && TitleIcon->sprite && canvas && TitleIcon->sprite == canvas->GetSprite(name);
    };
    if (num > 0) {
        if (_title) StopRoutine(_title);
        _title = StartRoutine(TitleRoutine(num));
        return;
    }
    if (profile.LastTitle <= 0) {
        if (shows("NO_TITLE")) return;
        ShowTitleKey("NO_TITLE");
        // Without a picture for having no title, the whole bar goes away. TitleShow is set so that
        // TitleRoutine opens the bar when the first title comes.
        if (!canvas || !canvas->GetSprite("NO_TITLE")) {
            _game->gm.TitleShow = true;
            for (Node* n : {Title, TitleShowBtn, TitleHideBtn})
                if (n) n->SetActive(false);
        }
        return;
    }
    if (shows("TITLE_" + std::to_string(profile.LastTitle))) return;
    // Hidden first, so that TitleRoutine skips the fade-out and brings the bar in from zero
    // opacity. While the screen itself is inactive no routine is started.
    Title->SetActive(false);
    if (node().activeInHierarchy()) _title = StartRoutine(TitleRoutine(profile.LastTitle));
}

// Fades the old title out, changes the icon and name while they cannot be seen, and fades the new
// one in. A bar the player has folded away stays folded, as only TitleShow lets it be activated.
Routine GameScreenInput::TitleRoutine(int num) {
    auto* group = Title->GetComponent<CanvasGroup>();
    if (group && Title->activeSelf()) co_await Countdown(TITLE_FADE, [group](float left) { group->alpha = left; });
    if (num <= 0) {
        ShowTitleKey("NO_TITLE");
    } else {
        if (!Title->activeSelf() && _game->gm.TitleShow) {
            if (group) group->alpha = 0;
            Title->SetActive(true);
        }
        // Repeats the current state, which brings back the show or hide button that SetTitle may
        // have switched off with the bar.
        TitleButtons(!_game->gm.TitleShow);
        ShowTitleKey("TITLE_" + std::to_string(num));
    }
    if (!group) co_return;
    co_await FadeFrom(group->alpha, TITLE_FADE, [group](float p) { group->alpha = p; });
}

// The argument says whether the show button is visible, which is the opposite of TitleShow.
// Without that button a folded bar could not be opened again, so the bar then counts as unfolded.
void GameScreenInput::TitleButtons(bool show) {
    if (!TitleShowBtn) {
        _game->gm.TitleShow = true;
        return;
    }
    _game->gm.TitleShow = !show;
    TitleShowBtn->SetActive(show);
    if (TitleHideBtn) TitleHideBtn->SetActive(!show);
}

// Here the argument speaks of the bar itself, hence the negation: true opens the bar and leaves
// the hide button on screen.
void GameScreenInput::TitleShowButton(bool show) {
    TitleButtons(!show);
    if (Title) Title->SetActive(show);
}

void GameScreenInput::TitleButton() {
    ClickSound();
    GameCanvas* canvas = Canvas();
    if (!canvas) return;
    // A game with a book shows the titles there; one without has the titles panel.
    if (Shown(_ui->BookBtn)) {
        lastBookTab = static_cast<int>(BookTabs::Titles);
        lastBookObject = 0;
        canvas->screens.book->SetTabBookTabs(BookTabs::Titles, 0);
        if (canvas->BookPanel) canvas->uiManager.OpenInterface(canvas->BookPanel);
    } else if (canvas->TitlePanel) {
        canvas->uiManager.OpenInterface(canvas->TitlePanel);
    }
}

bool GameScreenInput::TitleShown() const { return Shown(Title); }

// [SECTION] Buttons
void GameScreenInput::ClickSound() {
    if (GameCanvas* c = Canvas()) c->PlaySound(GameManager::SOUND_CLICK, GameManager::SOUND_CLICK_VOLUME);
}

void GameScreenInput::MenuButton() {
    ClickSound();
    if (GameCanvas* c = Canvas(); c && c->MenuPanel) c->uiManager.OpenInterface(c->MenuPanel);
}

void GameScreenInput::MapButton() {
    // With no path opened there is no map to show, and the press passes without even a click
    // sound.
    if (_game->storage.Nodes.OpenedPaths.empty()) return;
    ClickSound();
    GameCanvas* c = Canvas();
    if (!c) return;
    Node* map = c->GetMapPanel();
    if (!map) return;  // no map screen in this build: stay on the event
    // From the game screen the chapter map may lead back to it.
    const auto type = _game->gm.MapType;
    if (type == MapTypes::ChapterMap || type == MapTypes::ChapterMapWithSaves) c->screens.chapterMap->SetReturnBtn(true);
    c->uiManager.OpenInterface(map);
    c->uiManager.CloseInterface(c->UIPanel);
}

void GameScreenInput::BookButton(int tab) {
    ClickSound();
    // A waiting tab comes first, then a waiting object, which belongs to the heroes' tab, and last
    // the tab the button asks for. Zero means nothing waits: after SetBookTabAndObjectNum(0, 7)
    // the book opens on the heroes' tab at object 7.
    if (_bookTab) {
        lastBookTab = _bookTab;
        lastBookObject = _bookObject;
    } else if (_bookObject) {
        lastBookTab = static_cast<int>(BookTabs::Heroes);
        lastBookObject = _bookObject;
    } else {
        lastBookTab = tab;
        lastBookObject = 0;
    }
    GameCanvas* c = Canvas();
    if (!c || !c->BookPanel) return;
    c->screens.book->SetTabBookTabs(static_cast<BookTabs>(lastBookTab), lastBookObject);
    c->uiManager.OpenInterface(c->BookPanel);
    // The new entry has been seen: the next opening starts at the first tab again.
    SetBookTabAndObjectNum(0, 0);
}

// Notes where the next BookButton press should open the book; zeros clear the note.
void GameScreenInput::SetBookTabAndObjectNum(int bookTab, int bookObject) {
    _bookTab = bookTab;
    _bookObject = bookObject;
}

void GameScreenInput::SetMapBtn(bool active) {
    // The request alone is not enough: the game must have a map button and at least one path must
    // be open.
    if (_ui->MapBtn) _ui->MapBtn->SetActive(active && _game->gm.HasUIMapBtn && !_game->storage.Nodes.OpenedPaths.empty());
}

void GameScreenInput::MapBtnInteractable(bool active) { _ui->MapBtnInteractable(active); }

// [SECTION] What the shell asks of the controls
// The gamepad's preview of a card's consequences (RB, ShortcutDispatcher), for the hovered card
// `card` counted from 0 as GameManager::HoveredCardNum is: usable while that card shows its
// consequences button, and opened as a click on the button opens it.
bool GameScreenInput::CardConsequencesUsable(int card) const {
    if (!CardShown(card)) return false;
    const Node* button = _ui->Cards[static_cast<std::size_t>(card)]->ConsequencesButton;
    return button && button->activeInHierarchy();
}
void GameScreenInput::SetConsequencesButton(int card) {
    if (CardConsequencesUsable(card)) _ui->Cards[static_cast<std::size_t>(card)]->SetConsequencesButton();
}
bool GameScreenInput::ConsequencesPanelShown() const { return Hud && Shown(Hud->ConsequencesPanel); }
void GameScreenInput::SetConsequencesPanel(bool shown) {
    if (Hud) Hud->SetConsequencesPanel(shown, nullptr);
}

}  // namespace qm

// [SECTION] Building the HUD and the controls
namespace qm {

namespace {

// Places a box by its centre on the 1920x1080 canvas, turned into an offset from the middle with y
// growing downwards: {960, 560} becomes {0, 20}, just below the centre.
Node* Box(Node* parent, const std::string& name, Vec2 size, Vec2 canvasCenter) {
    Node* n = parent->AddChild(name);
    n->sizeDelta = size;
    n->localPosition = {canvasCenter.x - 960, canvasCenter.y - 540};
    return n;
}

Node* Sized(Node* parent, const std::string& name, Vec2 size, Vec2 pos = {}) {
    Node* n = parent->AddChild(name);
    n->sizeDelta = size;
    n->localPosition = pos;
    return n;
}

// HUD pictures show in their own colours once found.
Image* Picture(Game& game, Node* n, const std::string& name, Color fallback, bool hits = false) {
    return AddPackPicture(game, n, name, fallback, hits, FoundTint::OwnColours);
}

Text* Caption(Node* n, float size, TextAlign align) {
    auto* t = n->AddComponent<Text>();
    t->fontSize = size;
    t->alignment = align;
    t->color = Color::White();
    // Captions do not catch the pointer, so a click on a button's letter reaches the button.
    t->raycastTarget = false;
    return t;
}

// The used-item flash: pops in, holds, fades, and hides itself at the end, restarting each time
// the panel is shown again.
class UsedItemFlash : public Component {
public:
    void OnEnable() override { StartRoutine(Flash()); }

private:
    Routine Flash() {
        auto* group = node().GetComponent<CanvasGroup>();
        float t = 0;
        while (t < 1.4f) {
            // The wait returns the length of the step, which is added up as the time since the
            // panel was shown.
            t += co_await FixedStep{};
            // Grows from 0.6 to full size in the first 0.2: at 0.1 the scale is 0.6 + 0.4 * 0.5 =
            // 0.8. Opacity holds until 1 and then falls to zero at 1.4, passing 0.5 at 1.2.
            float grow = std::min(t / 0.2f, 1.f);
            node().localScale = {0.6f + 0.4f * grow, 0.6f + 0.4f * grow};
            if (group) group->alpha = t < 1.f ? 1.f : std::max(0.f, 1 - (t - 1.f) / 0.4f);
        }
        if (auto* d = node().GetComponent<DeactivateItemScript>()) d->DeactivateGO();
    }
};

// A round HUD button's picture, looked up when the scene starts like every pack picture. A pack
// without it keeps the button's letter instead, so that the button still says what it does.
class ButtonGlyph : public Component {
public:
    ButtonGlyph(Game& game, std::string picture, Node* letter) : _game(&game), _picture(std::move(picture)), _letter(letter) {}
    void Start() override {
        GameCanvas* canvas = CanvasOf(*_game);
        auto* img = node().GetComponent<Image>();
        if (canvas && img) img->sprite = canvas->GetSprite(_picture);
        bool found = img && img->sprite;
        // The icon is built fully transparent, so it needs its colour as well as its sprite to
        // become visible.
        if (found) img->color = Color::White();
        // Exactly one of the letter and the icon stays active. The letter node must exist, since
        // it is used without a check.
        _letter->SetActive(!found);
        node().SetActive(found);
    }

private:
    Game* _game;
    std::string _picture;
    Node* _letter;
};

// Makes the button without an action; the caller adds the listener. With no picture name the
// letter is all it shows.
Node* RoundButton(Game& game, Node* parent, const std::string& name, const std::string& letter, const std::string& picture = {}) {
    Node* n = Sized(parent, name, {96, 96});
    Picture(game, n, "UI_Button", Color::RGBA8(80, 62, 50), true);
    n->AddComponent<Button>();
    Node* label = Sized(n, "Label", {96, 96});
    Caption(label, 40, TextAlign::MiddleCenter)->text = letter;
    if (!picture.empty()) {
        Node* icon = Sized(n, "Icon", {72, 72});
        auto* img = icon->AddComponent<Image>();
        img->preserveAspect = true;
        img->raycastTarget = false;
        img->color = Color{0, 0, 0, 0};  // until its picture is found
        icon->AddComponent<ButtonGlyph>(game, picture, label);
    }
    return n;
}

}  // namespace

// Adds the HUD, the statuses panel and the controls to the built game screen, and links them with
// UIScript. Returns an empty result if the panel or its UIScript is missing.
GameScreenHud BuildGameScreenHud(Game& game, ShellScene& shell, const GameScreenNodes& screen) {
    GameScreenHud out;
    Node* panel = screen.panel;
    UIScript* ui = screen.ui;
    if (!panel || !ui) return out;
    auto* hud = panel->AddComponent<HudScript>(game);
    out.hud = hud;

    // Characteristic icons: a wide picture so that rows of them overlap like a fan of cards.
    constexpr Vec2 icon{120, 64};
    hud->LifeTemplateWidth = icon.x;
    // Called later, whenever a row needs another icon, so it copies the icon size but refers to
    // the game, which must outlive the HUD.
    hud->LifeTemplate = [&game, icon](Node* row) {
        Node* n = Sized(row, "Icon", icon);
        auto* img = n->AddComponent<Image>();
        img->preserveAspect = true;
        img->raycastTarget = false;
        img->color = Color{0, 0, 0, 0};  // until it is given its icon
        n->AddComponent<ParameterIconScript>(game);
        return n;
    };
    auto row = [&](Node* parent, const std::string& name, Vec2 size, Vec2 pos) {
        Node* r = Sized(parent, name, size, pos);
        auto* layout = r->AddComponent<HorizontalLayoutGroup>();
        layout->childAlignment = TextAlign::MiddleLeft;
        return r;
    };
    // The characteristics keep to the left edge, beside the cards.
    using layout::HudColumnContentWidth, layout::HudEdgeMargin;
    hud->LifePanel = row(panel, "LifePanel", {HudColumnContentWidth, icon.y}, {});
    hud->LifePanel->PinTo({0, 0.5f}, {HudEdgeMargin, 470 - 540});
    // Room for four rows, stacked from the top without gaps for the hidden ones; more shrink
    // together (HudScript::UpdateParameters), so the block never reaches the corner buttons.
    Node* params = Sized(panel, "ParametersPanel", {HudColumnContentWidth, 4 * (icon.y + 8)});
    // The block is 4 * (64 + 8) = 288 high, so the offset is 600 - 540 - 144 = -84. The pivot is
    // then moved to the top left corner, so that the block shrinks towards that corner.
    params->PinTo({0, 0.5f}, {HudEdgeMargin, 600 - 540 - params->sizeDelta.y / 2});
    params->pivot = {0, 0};
    auto* rows = params->AddComponent<VerticalLayoutGroup>();
    rows->spacing = 8;
    hud->ParametersPanel = params;
    // Makes at least four rows, and one for each characteristic when the game has more: two
    // characteristics still give four rows, six give six.
    for (std::size_t i = 0; i < std::max<std::size_t>(game.gm.CharacteristicsText.size(), 4); ++i)
        hud->Parameters.push_back(row(params, "Parameter" + std::to_string(i + 1), {HudColumnContentWidth, icon.y}, {}));

    // Item and skill strips along the right edge, with a hidden holder for spare entries.
    auto strip = [&](const std::string& name, float y) {
        Node* s = Sized(panel, name, {layout::HudColumnContentWidth, 90});
        s->PinTo({1, 0.5f}, {-HudEdgeMargin, y - 540});
        auto* layout = s->AddComponent<HorizontalLayoutGroup>();
        layout->spacing = HudScript::StripSpacing;
        layout->childAlignment = TextAlign::MiddleRight;
        // Built hidden; OnEnable shows a strip once it has entries and the game wants them on
        // screen.
        s->SetActive(false);
        return s;
    };
    hud->ItemsPanel = strip("ItemsPanel", 470);
    hud->SkillsPanel = strip("SkillsPanel", 570);
    hud->ItemsParent = Sized(panel, "ItemsParent", {0, 0});
    hud->ItemsParent->SetActive(false);
    hud->ItemTemplate = [&game](Node* parent) {
        Node* n = Sized(parent, "Item", {80, 80});
        auto* item = n->AddComponent<ItemScript>(game);
        Node* bg = Sized(n, "BG", {80, 80});
        Picture(game, bg, "UI_ItemSlot", Color{0.3f, 0.25f, 0.2f, 0.8f});
        Node* pic = Sized(n, "ItemImage", {68, 68});
        item->ItemImage = pic->AddComponent<Image>();
        item->ItemImage->preserveAspect = true;
        item->ItemImage->raycastTarget = false;
        item->BG = bg;
        return n;
    };

    // The used-item flash below the strips it comes from; it grows from its middle.
    Node* used = Sized(panel, "UsedItemPanel", {140, 140});
    // The extra 70 is half the panel's width: its pivot is moved to the middle, and this keeps its
    // right edge at the margin.
    used->PinTo({1, 0.5f}, {-HudEdgeMargin - 70, 700 - 540});
    used->pivot = {0.5f, 0.5f};
    used->AddComponent<CanvasGroup>();
    used->AddComponent<DeactivateItemScript>();
    used->AddComponent<UsedItemFlash>();
    hud->UsedItemPanel = used;
    Node* usedPic = Sized(used, "UsedItem", {130, 130});
    hud->UsedItem = usedPic->AddComponent<Image>();
    hud->UsedItem->preserveAspect = true;
    hud->UsedItem->raycastTarget = false;
    // Must start inactive, because the flash runs from OnEnable and so needs the panel to be
    // switched on for each item.
    used->SetActive(false);

    // The consequences panel: a framed grid; children 0 and 1 are the grid's fixed decoration.
    Node* cons = Box(panel, "ConsequencesPanel", {760, 420}, {960, 560});
    Picture(game, cons, "UI_Panel", Color::RGBA8(50, 40, 36, 235), true);
    Node* grid = Sized(cons, "ConsequencesParent", {700, 360});
    auto* gl = grid->AddComponent<GridLayoutGroup>();
    // Five cells fill a row, 5 * 130 + 4 * 8 = 682 of 700, and two rows take 2 * 160 + 8 = 328 of
    // 360.
    gl->cellSize = {130, 160};
    gl->spacing = {8, 8};
    gl->childAlignment = TextAlign::MiddleCenter;
    for (const char* name : {"Decoration1", "Decoration2"}) Sized(grid, name, {0, 0})->SetActive(false);
    hud->ConsequencesPanel = cons;
    hud->ConsequencesParent = grid;
    hud->ConsequenceTemplate = [&game](Node* parent) {
        Node* n = Sized(parent, "Consequence", {130, 160});
        auto* e = n->AddComponent<ConsequenceEntryScript>(game);
        Node* pic = Sized(n, "ConsequenceImage", {110, 110}, {0, -20});
        e->ConsequenceImage = pic->AddComponent<Image>();
        e->ConsequenceImage->preserveAspect = true;
        e->ConsequenceImage->raycastTarget = false;
        Node* cross = Sized(n, "RedCross", {110, 110}, {0, -20});
        Picture(game, cross, "UI_RedCross", Color{0.8f, 0.1f, 0.1f, 0.7f});
        e->RedCross = cross;
        // Ink on the parchment; the entry sets its size for a change or a name.
        Node* name = Sized(n, "ConsequenceText", {130, 40}, {0, 60});
        e->ConsequenceText = Caption(name, 20, TextAlign::MiddleCenter);
        e->ConsequenceText->color = layout::Ink;
        e->ConsequenceText->wrap = true;
        return n;
    };
    cons->AddComponent<Button>()->onClick.AddListener([hud] { hud->SetConsequencesPanel(false, nullptr); });
    cons->SetActive(false);

    // The statuses panel, a panel of its own on the stack; a click anywhere closes it.
    Node* statuses = shell.panels->AddChild("StatusesPanel");
    statuses->Stretch();
    Node* sbox = Sized(statuses, "Box", {900, 640});
    Picture(game, sbox, "UI_Panel", Color::RGBA8(50, 40, 36, 245), true);
    auto* sp = statuses->AddComponent<StatusesPanel>(game);
    sp->StatusesText = Caption(Sized(sbox, "StatusesText", {820, 560}), 28, TextAlign::TopLeft);
    GameCanvas* canvas = shell.canvas;
    sbox->AddComponent<Button>()->onClick.AddListener([canvas, statuses] { canvas->uiManager.CloseInterface(statuses); });
    // Its one control is the close box: focused on opening, pressed by Cancel.
    auto* statusesFocus = statuses->AddComponent<SelectOnInput>(game);
    statusesFocus->selectedObject = sbox;
    statusesFocus->cancelButton = sbox;
    sbox->AddComponent<UINavi>(game);
    statuses->SetActive(false);
    canvas->StatusesPanel = statuses;
    out.statusesPanel = statuses;

    // The controls: title bar, menu, map and book buttons, and the mouse block.
    auto* input = panel->AddComponent<GameScreenInput>(game, *ui);
    out.input = input;
    input->Hud = hud;
    ui->Hud = hud;
    ui->Input = input;
    // The title bar hangs from the top edge, over the scroll's middle.
    Node* title = Sized(panel, "Title", {560, 56});
    // Pinned to the middle of the top edge, then shifted by the scroll's distance from the canvas
    // centre, so it stays over the scroll on other screen widths.
    title->PinTo({0.5f, 0}, {layout::ScrollCenter.x - 960, 4});
    Picture(game, title, "UI_TitleBar", Color{0, 0, 0, 0.5f}, true);
    title->AddComponent<CanvasGroup>();
    title->AddComponent<Button>()->onClick.AddListener([input] { input->TitleButton(); });
    // The bar reaches from -280 to 280. The icon takes -274 to -226 and the name -205 to 265, so
    // the two do not overlap.
    Node* tIcon = Sized(title, "TitleIcon", {48, 48}, {-250, 0});
    input->TitleIcon = tIcon->AddComponent<Image>();
    input->TitleIcon->preserveAspect = true;
    input->TitleIcon->raycastTarget = false;
    Node* tName = Sized(title, "TitleName", {470, 48}, {30, 0});
    input->TitleName = Caption(tName, 28, TextAlign::MiddleLeft);
    tName->AddComponent<Localize>(game);
    input->Title = title;

    // The game screen's focus: the cards by default (no selected control), the corner buttons below.
    panel->AddComponent<SelectOnInput>(game);
    // The round buttons sit two by two in the bottom-left corner, below the characteristics and
    // clear of the cards: one row of four reaches under the first card of a hand of three. The
    // shown ones close up in reading order, which is also the order Left and Right walk them. The
    // rows stand apart by a prompt's height, since each button's prompt sits above it.
    constexpr float kRowGap = 66;
    // Holds two buttons of 96 with a gap of 14 across, 206 in all, and two rows with the prompt's
    // gap between them, 258 high.
    Node* corner = Sized(panel, "HudButtons", {2 * 96 + 14, 2 * 96 + kRowGap});
    corner->PinTo({0, 1}, {22, -22});
    auto* cornerGrid = corner->AddComponent<GridLayoutGroup>();
    cornerGrid->cellSize = {96, 96};
    cornerGrid->spacing = {14, kRowGap};
    cornerGrid->constraintCount = 2;
    cornerGrid->childAlignment = TextAlign::BottomLeft;
    input->MenuBtn = RoundButton(game, corner, "MenuBtn", "=", "UI_IconMenu");
    input->MenuBtn->GetComponent<Button>()->onClick.AddListener([input] { input->MenuButton(); });
    ui->MapBtn = RoundButton(game, corner, "MapBtn", "M", "UI_IconMap");
    ui->MapBtn->GetComponent<Button>()->onClick.AddListener([input] { input->MapButton(); });
    ui->BookBtn = RoundButton(game, corner, "BookBtn", "B", "UI_IconBook");
    ui->BookBtn->GetComponent<Button>()->onClick.AddListener([input] { input->BookButton(0); });
    ui->BookBtn->AddComponent<Animator>()->controller = events::BookButtonController();
    // The scroll's portrait opens the book only while the book button is on screen.
    if (screen.heroPanel) screen.heroPanel->BookBtn = ui->BookBtn;
    Node* statusesBtn = RoundButton(game, corner, "StatusesBtn", "S", "UI_IconStatuses");
    statusesBtn->GetComponent<Button>()->onClick.AddListener([canvas, statuses] { canvas->uiManager.OpenInterface(statuses); });
    // Keep this in the order the buttons were created: the grid places them in that order, LinkRow
    // links them in this one, and a push down from the cards tries them from the front.
    input->HudButtons = {input->MenuBtn, ui->MapBtn, ui->BookBtn, statusesBtn};
    LinkRow(game, input->HudButtons);

    // Added after the rest of the panel, so it lies over the cards and the buttons. It is
    // transparent but still catches the pointer while active.
    Node* block = panel->AddChild("MouseBlock");
    block->Stretch();
    block->AddComponent<Image>()->color = Color{0, 0, 0, 0};
    block->SetActive(false);  // shown only while a sequence must not be clicked through
    input->MouseBlock = block;
    return out;
}

}  // namespace qm
