/*
 * Runs the game screen: it asks the flow what comes next, deals the answer to the cards, the
 * scroll and the background, and reports what the screen waits for. NextEventButton turns the
 * flow's destination into a death screen, a hand-over or the next event; SetEvent then deals at
 * once, after a pause or behind darkness, and SetEvent2 does the dealing. _isDead, _scrollOpen and
 * the location's look carry over from one event to the next, so their order of change matters.
 * Many other methods pass a call on to the HUD, the screen's controls or the canvas, and do
 * nothing when that part is absent.
 */
#include "game/events/UIScript.h"

#include <algorithm>

#include "base/Text.h"
#include "game/Game.h"
#include "game/content/LangSystem.h"
#include "game/content/TextKeys.h"
#include "game/endings/FinalPanel.h"
#include "game/events/BigCardScript.h"
#include "game/events/BugPanel.h"
#include "game/events/CardScript.h"
#include "game/events/DeathPanelScript.h"
#include "game/events/GameScreenInput.h"
#include "game/events/GameScreenLayout.h"
#include "game/events/HudScript.h"
#include "game/events/PlaceholderPanel.h"
#include "game/events/ScrollPanelScript.h"
#include "game/rules/GameController.h"
#include "game/shell/GameCanvas.h"

namespace qm {

UIScript::UIScript(Game& game) : _game(&game) {}

// Each registration is taken back only while it still points here, so a screen that has registered
// itself since keeps its place. The defaults put in their stead keep later calls from reaching a
// destroyed object.
UIScript::~UIScript() {
    if (_game->screenCalls == this) _game->screenCalls = &GameScreenCalls::None();
    if (_game->storage.GameScreen == this) _game->storage.GameScreen = NoLinks::Screen();
    if (GameCanvas* canvas = Canvas(); canvas && canvas->screens.game == this) canvas->screens.game = ShellScreens::Default<GameScreen>();
}

GameCanvas* UIScript::Canvas() const { return CanvasOf(*_game); }
bool UIScript::Admin() const { return _game->gm.AdminPanel; }

// [SECTION] The shown event

bool UIScript::IsBattleShown() const { return _game->flow.Shown() == ShownKind::Battle; }
bool UIScript::IsRandomShown() const { return _game->flow.Shown() == ShownKind::Random; }
int UIScript::ShownEventNum() const { return _game->flow.ShownEventNum(); }
const GameEvents* UIScript::ShownEvent() const { return _game->flow.ShownEvent(); }

void UIScript::ShowContentError(const ContentError& error) {
    if (Bug) Bug->SetBug(error.text);
}

// [SECTION] SetEvent

void UIScript::SetEvent(bool first, bool cardsReset) {
    // Begin decides how the event arrives, and the switch only carries that out. A missing event
    // is reported before the switch, so the message appears whichever way the dealing then goes.
    auto& gm = _game->gm;
    if (first && NextEventBtn) NextEventBtn->SetActive(false);
    EventStart start = _game->flow.Begin(first);
    if (start.missing) ShowContentError(*start.missing);
    switch (start.then) {
        case EventStart::Then::Nothing:
            // Nothing was shown in this game yet: the screen stays empty, with no card to choose.
            SetAllCardButtons(true);
            return;
        case EventStart::Then::Pause:
            // A pause still running is stopped first; otherwise both routines would deal, one
            // after the other.
            if (_pause) StopRoutine(_pause);
            _pause = StartRoutine(DalayedEvent(first, cardsReset));
            if (!_pause) {  // the screen is hidden: there is nothing to pause over
                // The routine clears this flag at its end. As none runs here, it is cleared by
                // hand before the event is dealt at once.
                gm.PauseBeforeEvent = false;
                SetEvent2(first, cardsReset);
            }
            return;
        case EventStart::Then::Darkness:
            // With a canvas the dealing is left to the darkness, which is told to go on with a
            // reset of the cards. Without one the event is dealt directly, as a first showing with
            // its cards reset.
            if (GameCanvas* canvas = Canvas())
                canvas->DarknessBeforeEvent(gm.DarknessBeforeEventTime, gm.DarknessBeforeEventDelay, BeforeEventStep::NextEventCardsReset);
            else
                SetEvent2(true, true);
            return;
        case EventStart::Then::Deal:
            SetEvent2(first, cardsReset);
            return;
    }
}

Routine UIScript::DalayedEvent(bool first, bool cardsReset) {
    // The scroll and the cards close first, so that the pause passes over a cleared table. Cards
    // already closed are left out, as they have nothing left to turn.
    CloseScroll();
    for (CardScript* card : Cards)
        if (card->node().activeInHierarchy() && card->animator && !card->animator->GetBool("Closed")) card->animator->SetTrigger("Close");
    co_await Seconds(_game->gm.PauseSeconds);
    // A card that is closed by now may still hold an unused Close trigger. It is withdrawn before
    // the new event is dealt, so that it cannot turn the new card away.
    for (CardScript* card : Cards)
        if (card->node().activeInHierarchy() && card->animator && card->animator->GetBool("Closed")) card->animator->ResetTrigger("Close");
    SetEvent2(first, cardsReset);
    // The flag falls only after the dealing, so code that runs within SetEvent2 still sees the
    // pause as under way.
    _game->gm.PauseBeforeEvent = false;
}

// [SECTION] SetEvent2

void UIScript::SetEvent2(bool first, bool cardsReset) {
    // The steps build on each other: Deal updates the flow and the counts, the cards take their
    // answers, then the scroll and background follow, and last the cards are turned in. A first
    // showing puts things in place at once, while a later one rolls the scroll and brings the
    // background in through its incoming layers.
    auto& gm = _game->gm;
    DealtEvent dealt = _game->flow.Deal(Cards.size());
    for (const ContentError& error : dealt.errors) ShowContentError(error);
    // The old animation has to be saved before the next lines overwrite it; after them the number
    // of the location being left would be lost.
    _fonAnimationOld = _fonAnimation;
    _fonEffectsActive = dealt.locationEffects;
    _fonAnimation = dealt.locationAnimation;
    _location = dealt.location;

    if (dealt.bigCard) {
        // The big card takes exactly one answer; with any other number it keeps what it had.
        if (dealt.answers.size() == 1 && BigCard) BigCard->SetCard(dealt.eventNum, dealt.answers[0]);
    } else {
        // Answers index the cards directly, which relies on Deal returning no more of them than
        // the number of cards it was given.
        for (std::size_t i = 0; i < dealt.answers.size(); ++i) Cards[i]->SetAnswer(dealt.eventNum, dealt.answers[i], first);
    }
    // Cards left over.
    std::size_t used = gm.AnswerBigCard ? 0 : static_cast<std::size_t>(std::max(0, gm.AswersCount));
    // With two answers and three cards, only the third is cleared; with a big card the count
    // starts at 0 and the cards still active are all cleared.
    for (std::size_t i = used; i < Cards.size(); ++i)
        if (Cards[i]->node().activeSelf()) Cards[i]->SetAnswer(0, nullptr, false);

    Animator* heroPanel = ScrollHeroPanel;
    if (first) {
        SetAllCardButtons(true);
        // The big card is normally shown by the answer card that turned away last; a screen that
        // starts on a big-card event has no such card, so it shows the big card itself.
        // A big card still shown (a load on the open screen) is shown again, so that it appears
        // anew: dealing it put it at scale 0, waiting for its appearance.
        if (gm.AnswerBigCard && BigCard && BigCard->answer()) {
            // Switching the node off and on again makes it go through its enabling once more,
            // which a node that is already active would not do.
            if (BigCard->node().activeSelf()) BigCard->node().SetActive(false);
            BigCard->node().SetActive(true);
        }
        // _scrollOpen is this screen's own record of the scroll. It is set even without a
        // ScrollPanel, so later events take the branch for an open scroll.
        if (!gm.AnswerBigCard && !_scrollOpen) {
            _scrollOpen = true;
            if (Admin() && ScrollPanel && ScrollPanel->GetBool("Open")) {
                RefreshScrollInPlace();
                if (Scroll) Scroll->SetScrollHeroPanel();
            } else if (ScrollPanel) {
                ScrollPanel->SetBool("Open", true);
            }
        }
        // A location below 1 leaves the background, effects and animation on screen as they are.
        if (_location >= 1) {
            SetFonEffect();
            SetFonAnimation();
            LoadBackgroundInto(_location, Background, Background_Layer_2, Background_Layer_1);
        }
        if (!gm.AnswerBigCard && Scroll) {
            // The order matters: SetFirst keeps the hero panel from rolling, SetText chooses the
            // event and hero, and SetEvent shows what was chosen. SetScrollHeroPanel comes last
            // because it turns the panel by the hero number SetText stored.
            Scroll->SetFirst();
            Scroll->SetText();
            Scroll->SetEvent();
            Scroll->SetScrollHeroPanel();
        }
    } else {
        if (_game->flow.ShownEventIsNew()) {
            // The hero panel is turned away here whoever comes next; the scroll's own SetEvent
            // opens it again if the new event has a hero.
            if (heroPanel && heroPanel->GetBool("Open")) {
                heroPanel->SetTrigger("Scroll");
                heroPanel->SetBool("Open", false);
            }
            if (!gm.AnswerBigCard) {
                // An open scroll only needs to roll to change its text, while a closed one is
                // opened and unrolls with the new text.
                if (_scrollOpen) {
                    if (Admin())
                        RefreshScrollInPlace();
                    else if (ScrollPanel)
                        ScrollPanel->SetTrigger("Scroll");
                } else {
                    _scrollOpen = true;
                    if (Admin() && ScrollPanel && ScrollPanel->GetBool("Open"))
                        RefreshScrollInPlace();
                    else if (ScrollPanel)
                        ScrollPanel->SetBool("Open", true);
                }
            } else {
                // A big card brings its own text, so the scroll rolls up and stays closed;
                // clearing _scrollOpen makes the next ordinary event open it again.
                if (_scrollOpen) {
                    if (Admin())
                        RefreshScrollInPlace();
                    else if (ScrollPanel)
                        ScrollPanel->SetTrigger("Scroll");
                }
                _scrollOpen = false;
                if (!Admin() && ScrollPanel) ScrollPanel->SetBool("Open", false);
            }
        }
        if (_location >= 1) {
            SetFonEffect();
            SetFonAnimation();
            // Unlike the first showing, which writes straight into the shown images, this goes
            // through the incoming layers so that the picture can fade over.
            ShowNewBackground(_location);
        }
    }
    int shownCards = static_cast<int>(std::count_if(Cards.begin(), Cards.end(), [](CardScript* c) { return c->node().activeSelf(); }));
    // After a first showing with a reset, this second call replaces the face-up deal with cards
    // that start closed and turn in. After a death it runs when the numbers differ: an event with
    // 3 answers and 1 card still active deals all three anew.
    if (cardsReset)
        SetAllCardButtons(false);
    else if (_isDead && gm.AswersCount != shownCards)
        SetAllCardButtons(false);
}

void UIScript::LoadBackgroundInto(int location, Image* base, Image* layer2, Image* layer1) {
    GameCanvas* canvas = Canvas();
    if (!canvas || !base) return;
    const std::string name = "Fon_" + std::to_string(location);
    auto show = [](Image* img, SpritePtr sprite) {
        if (!img) return;
        img->sprite = std::move(sprite);
        img->node().SetActive(img->sprite != nullptr);
    };
    // A location is either one whole picture or three layers. For location 7 the name Fon_7 is
    // tried first; if it is missing, Fon_7_3 becomes the base, with Fon_7_2 and Fon_7_1 over it.
    // Layers without a sprite are switched off, so none is left over from the previous location.
    if (SpritePtr whole = canvas->GetSprite(name)) {
        base->sprite = whole;
        show(layer2, nullptr);
        show(layer1, nullptr);
    } else {
        base->sprite = canvas->GetSprite(name + "_3");
        show(layer2, canvas->GetSprite(name + "_2"));
        show(layer1, canvas->GetSprite(name + "_1"));
    }
}

void UIScript::RefreshScrollInPlace() {
    if (Scroll) Scroll->RefreshInPlace();
}

// [SECTION] Cards

void UIScript::SetAllCardButtons(bool first) {
    // With first true the cards lie open at once; with false they start closed and are opened by
    // their animator, or changed on the spot in administrator mode. Cards beyond the number of
    // answers are hidden, and so is the whole hand when a big card is shown.
    auto& gm = _game->gm;
    if (CardsPanel) {
        // HandScale is asked only for one to three cards; for other counts the panel keeps its
        // last scale.
        if (gm.AswersCount >= 1 && gm.AswersCount <= 3)
            CardsPanel->localScale = {layout::HandScale(gm.AswersCount), layout::HandScale(gm.AswersCount)};
    }
    for (std::size_t i = 0; i < Cards.size(); ++i) {
        CardScript* card = Cards[i];
        Node* buttons = i < CardButtons.size() ? CardButtons[i] : nullptr;
        if (static_cast<int>(i) >= gm.AswersCount || gm.AnswerBigCard) {
            card->node().SetActive(false);
            if (buttons) buttons->SetActive(false);
            continue;
        }
        // The card is set edge-on before it is activated, so its face does not show ahead of the
        // turn.
        card->node().localRotation = {0, -90, 0};
        card->node().SetActive(true);
        // There is one button layout per hand size, and entry i serves i + 1 cards: with two
        // answers only entry 1 is shown, and it holds the buttons of both cards.
        if (buttons) buttons->SetActive(gm.AswersCount == static_cast<int>(i) + 1);
        if (first) {
            card->SetClosed(false);
            // A card still shown may rest turned away from the last result; dealt face up, it must
            // rest facing too, or choosing it would find no way to turn.
            if (!Admin() && card->animator) {
                card->animator->SetBool("Closed", false);
                card->animator->Play("Opened");
            }
            // Dealt face up: nothing will turn it, so it faces the player now.
            card->node().localRotation = {0, 0, 0};
        } else {
            // SetClosed records the state in the card and the animator is told separately; both
            // have to agree, as AwaitingInput later asks the card how it rests.
            card->SetClosed(true);
            if (Admin())
                card->ChangeCard2();
            else if (card->animator) {
                card->animator->SetBool("Closed", true);
                card->animator->SetTrigger("Open");
            }
        }
    }
}

void UIScript::SetCardButtons(bool active) {
    if (CardButtonsGO) CardButtonsGO->SetActive(active);
    MapBtnInteractable(active);
}

void UIScript::MapBtnInteractable(bool interactable) {
    for (Node* n : {MapBtn, BookBtn})
        if (n)
            if (auto* b = n->GetComponent<Button>()) b->interactable = interactable;
}

void UIScript::CloseScroll() {
    auto& gm = _game->gm;
    // When the same event comes again, its text is still right and the scroll stays open. The card
    // mini-game is excepted, since its totals change although the event does not.
    if (gm.PreviousEventNum == gm.CurrentEventNum && !gm.Game21) return;
    if (ScrollHeroPanel && ScrollHeroPanel->GetBool("Open")) {
        ScrollHeroPanel->SetTrigger("Scroll");
        ScrollHeroPanel->SetBool("Open", false);
    }
    if (_scrollOpen) {
        _scrollOpen = false;
        if (!Admin()) {
            if (ScrollPanel) {
                ScrollPanel->SetBool("Open", false);
                ScrollPanel->SetTrigger("Scroll");
            }
        } else {
            // Administrator mode has no rolling, so the text is replaced on the spot while
            // _scrollOpen already counts the scroll as closed.
            RefreshScrollInPlace();
        }
    }
}

void UIScript::SetUsedItem(int type, int num) {
    usedItemType = type;
    usedItemNum = num;
    if (Hud) Hud->SetUsedItem(type, num);
}

void UIScript::CardHover() {
    if (Input) Input->CardHover();
}

void UIScript::SetConsequencesPanel(bool shown, const GameEventsAnswerResults* result) {
    if (Hud) Hud->SetConsequencesPanel(shown, result);
}

void UIScript::SetFonEffect() {
    if (Input) Input->SetFonEffect();
}

void UIScript::SetFonAnimation() {
    if (Input) Input->SetFonAnimation();
}

void UIScript::UpdateTexts() {
    // A hidden screen is skipped, so a change of language or font reaches only what is active now.
    if (!node().activeInHierarchy()) return;
    if (Scroll) Scroll->UpdateText();
    for (CardScript* card : Cards)
        if (card && card->node().activeInHierarchy()) card->UpdateResultText();
}

void UIScript::UpdateCardLooks() {
    if (!node().activeInHierarchy()) return;
    for (CardScript* card : Cards) {
        // Cards that show a result are passed over: colour and consequences button belong to the
        // answer side.
        if (!card || !card->node().activeInHierarchy() || card->GetIsResult()) continue;
        card->SetBGColor();
        card->ConsequencesButtonActive(true);
    }
}

void UIScript::SetBookTabAndObjectNum(int bookTab, int bookObject) {
    if (Input) Input->SetBookTabAndObjectNum(bookTab, bookObject);
}

void UIScript::BookNewRecord(BookTabs tab, int num) {
    // Without a visible book button there is nothing to mark, and the tab and entry are left as
    // they were.
    if (!BookBtn || !BookBtn->activeInHierarchy()) return;
    SetBookTabAndObjectNum(static_cast<int>(tab), num);
    if (auto* anim = BookBtn->GetComponent<Animator>()) anim->SetTrigger("NewRecord");
}

// [SECTION] Next button and death

bool UIScript::IsDead() const { return GameController::IsDead(*_game); }

void UIScript::NextEventButton(bool cardsReset) {
    // The button is hidden before anything else, so a second press cannot come in while the step
    // is under way. Death takes two presses: the first shows the death screen and sets _isDead,
    // and the flow, asked again with that flag, then answers with a restart.
    auto& gm = _game->gm;
    if (NextEventBtn) NextEventBtn->SetActive(false);
    switch (_game->flow.WhereNext(_isDead)) {
        case Destination::DeathScreen:
            // The same button now restarts.
            if (NextEventBtn) NextEventBtn->SetActive(true);
            PlaySound(GameManager::SOUND_CARD_FLIP, GameManager::SOUND_CARD_FLIP_VOLUME);
            ShowDeathScreen();
            return;
        case Destination::Restart:
            if (DeathPanel) DeathPanel->SetActive(false);
            SetNextLabel("NEXT");
            PlaySound(GameManager::SOUND_CARD_FLIP, GameManager::SOUND_CARD_FLIP_VOLUME);
            // Still dead while the checkpoint's event is dealt, so its cards are re-armed when their
            // number differs from the cards the death turned away.
            _game->flow.Restart();
            _isDead = false;
            return;
        case Destination::ChapterEnd:
            ChapterEnd();
            return;
        case Destination::InfoText:
            InfoText();
            return;
        case Destination::GameFinal:
            GameFinal();
            return;
        case Destination::Map:
            _game->flow.LeaveForMap();
            return;
        case Destination::NextEvent:
            break;
    }
    // The map and book buttons are blocked from here on, so neither screen can be opened while the
    // cards change.
    MapBtnInteractable(false);
    if (!cardsReset && !gm.DarknessBeforeEvent) PlaySound(GameManager::SOUND_CARD_FLIP, GameManager::SOUND_CARD_FLIP_VOLUME);
    // A shown big card has to close first, so it receives cardsReset and SetEvent is not called
    // here.
    if (BigCard && BigCard->node().activeSelf())
        BigCard->CardClose(cardsReset);
    else
        SetEvent(false, cardsReset);
}

void UIScript::ShowDeathScreen() {
    // Clears the table for the death screen: hero panel and scroll close, active cards turn away,
    // and items and skills leave the HUD. _isDead is set here, which is what makes the next press
    // of the button a restart.
    if (ScrollHeroPanel && ScrollHeroPanel->GetBool("Open")) {
        ScrollHeroPanel->SetTrigger("Scroll");
        ScrollHeroPanel->SetBool("Open", false);
    }
    _scrollOpen = false;
    if (Admin()) {
        RefreshScrollInPlace();
    } else if (ScrollPanel) {
        ScrollPanel->SetBool("Open", false);
        ScrollPanel->SetTrigger("Scroll");
    }
    for (CardScript* card : Cards)
        if (card->node().activeSelf()) card->CardRotate(true);
    RemoveAllItems();
    RemoveAllSkills();
    _isDead = true;
    if (DeathPanelScript* panel = EnsureDeathPanel()) panel->node().SetActive(true);
    // On the death screen the next button restarts, and says so.
    SetNextLabel("DEATH_RESTART");
}

void UIScript::SetNextLabel(const std::string& key) {
    if (!NextEventBtn) return;
    if (Node* label = NextEventBtn->Find("Label"))
        if (auto* text = label->GetComponent<Localize>()) text->SetLocalizationKey(key);
}

DeathPanelScript* UIScript::EnsureDeathPanel() {
    // The panel may be absent, set without its script, or complete. It is created in the first
    // case and only looked up in the second, so a scene's own panel is kept. The result can be
    // null if that panel has no such component, which is why callers test it.
    if (!DeathPanel) {
        DeathScript = DeathPanelScript::Create(*_game, node(), *this);
        DeathPanel = &DeathScript->node();
    } else if (!DeathScript) {
        DeathScript = DeathPanel->GetComponent<DeathPanelScript>();
    }
    if (DeathScript && !DeathScript->ui) DeathScript->ui = this;
    return DeathScript;
}

void UIScript::DeathButton() {
    PlaySound(GameManager::SOUND_CLICK, GameManager::SOUND_CLICK_VOLUME);
    _game->flow.RestartFromButton();
}

void UIScript::SetDeathFon(int num) {
    // The location's effects and animation stop: death has no weather.
    _fonEffectsActive.clear();
    _fonAnimation = 0;
    SetFonEffect();
    SetFonAnimation();
    // This is zeroed after SetFonAnimation, so during that call the former number is still there.
    _fonAnimationOld = 0;
    ShowNewBackground(num);
}

void UIScript::ShowNewBackground(int location) {
    // The incoming layers start where the shown ones stand (the shift toward a card carries on).
    LoadBackgroundInto(location, BackgroundNew, BackgroundNew_Layer_2, BackgroundNew_Layer_1);
    if (BackgroundNew_Layer_2 && Background_Layer_2)
        BackgroundNew_Layer_2->node().localPosition = Background_Layer_2->node().localPosition;
    if (BackgroundNew_Layer_1 && Background_Layer_1)
        BackgroundNew_Layer_1->node().localPosition = Background_Layer_1->node().localPosition;
    // Nothing is faded without a new picture, nor when the base sprite has the same name as the
    // shown one; going from location 4 to location 4 therefore leaves the screen at rest.
    if (!BackgroundNew || !BackgroundNew->sprite || !Background) return;
    if (Background->sprite && Background->sprite->name == BackgroundNew->sprite->name) return;
    // The cross-fade runs on the screen's controls; with the screen hidden (or a scene without
    // them) there is nothing to fade from, so the picture is put in place at once.
    if (Input && Input->node().activeInHierarchy())
        Input->SetNewBG();
    else
        LoadBackgroundInto(location, Background, Background_Layer_2, Background_Layer_1);
}

// [SECTION] Hand-overs to the final panel and to the map

FinalPanel* UIScript::Final() const {
    GameCanvas* canvas = Canvas();
    return canvas && canvas->FinalPanel ? canvas->FinalPanel->GetComponent<FinalPanel>() : nullptr;
}

// Without a final panel (a scene built without the endings) the pages are passed over and the
// story moves on as each close would.
void UIScript::ChapterEnd() {
    if (FinalPanel* f = Final())
        f->ChapterEnd();
    else
        _game->flow.CloseChapterEnd();
}
void UIScript::InfoText() {
    if (FinalPanel* f = Final())
        f->InfoText();
    else
        _game->flow.CloseInfoText();
}
void UIScript::GameFinal() {
    if (FinalPanel* f = Final())
        f->GameFinal();
    else
        _game->flow.RecordFinal();
}

Node* UIScript::EnsureMapPanel() {
    GameCanvas* canvas = Canvas();
    if (!canvas) return nullptr;
    // A real map panel of the canvas goes first. Otherwise one placeholder is made on first need
    // and used for both kinds of map, with its name set again on each call.
    if (Node* map = canvas->GetMapPanel()) return map;
    if (!_mapPlaceholder) {
        // The placeholder becomes a sibling of the game screen: ShowMapScreen closes this node,
        // and a child would disappear along with it.
        Node* parent = node().parent() ? node().parent() : &node();
        _mapPlaceholder = PlaceholderPanel::Create(*_game, *parent, "MapPlaceholder");
        _mapPlaceholder->onBack = [this] {
            ShowGameScreen();
            // NextEventButton hid the button before the hand-over, so going back has to return it
            // or the player could not go on.
            if (NextEventBtn) NextEventBtn->SetActive(true);
        };
    }
    const bool travel = _game->gm.MapType == MapTypes::MovingPointsMap;
    _mapPlaceholder->SetScreenName(travel ? "Travel map" : "Chapter map");
    (travel ? canvas->MapMovingPointsPanel : canvas->MapChaptersPanel) = &_mapPlaceholder->node();
    return &_mapPlaceholder->node();
}

// [SECTION] Book and map buttons

bool UIScript::BookButtonUsable() const {
    // Over the map the game screen is hidden and the map carries the book button; it is there
    // whenever the game has a book.
    if (BookBtn && _game->gm.GameState == States::Map && !BookBtn->activeInHierarchy()) return _game->gm.HasUIBookBtn;
    if (!BookBtn || !BookBtn->activeInHierarchy()) return false;
    auto* b = BookBtn->GetComponent<Button>();
    // A node without a Button component has nothing that could block it, so being visible is
    // enough.
    return !b || b->IsInteractable();
}

bool UIScript::MapButtonUsable() const {
    if (!MapBtn || !MapBtn->activeInHierarchy()) return false;
    auto* b = MapBtn->GetComponent<Button>();
    return !b || b->IsInteractable();
}

void UIScript::BookButton() {
    if (Input) Input->BookButton();
}
void UIScript::MapButton() {
    if (Input) Input->MapButton();
}
bool UIScript::TitleShown() const { return Input && Input->TitleShown(); }
void UIScript::TitleButton() {
    if (Input) Input->TitleButton();
}
bool UIScript::CardConsequencesUsable(int card) const { return Input && Input->CardConsequencesUsable(card); }
void UIScript::SetConsequencesButton(int card) {
    if (Input) Input->SetConsequencesButton(card);
}
bool UIScript::ConsequencesPanelShown() const { return Input && Input->ConsequencesPanelShown(); }
void UIScript::SetConsequencesPanel(bool shown) {
    if (Input) Input->SetConsequencesPanel(shown);
}

// [SECTION] GameScreenCalls: the HUD and the title bar

void UIScript::UpdateParameters() {
    if (Hud) Hud->UpdateParameters();
}
void UIScript::AddItem(int num) {
    if (Hud) Hud->AddItem(num);
}
void UIScript::RemoveItem(int num) {
    if (Hud) Hud->RemoveItem(num);
}
void UIScript::RemoveAllItems() {
    if (Hud) Hud->RemoveAllItems();
}
void UIScript::AddSkill(int num) {
    if (Hud) Hud->AddSkill(num);
}
void UIScript::RemoveSkill(int num) {
    if (Hud) Hud->RemoveSkill(num);
}
void UIScript::RemoveAllSkills() {
    if (Hud) Hud->RemoveAllSkills();
}
// Title 0 is no title: the bar hides.
void UIScript::SetTitle(int num) {
    if (Input) Input->SetTitle(num);
}

// [SECTION] GameScreenCalls: storage, sound and screens

void UIScript::SaveProfile() { _game->storage.SaveProfile(); }

void UIScript::PlaySound(int num, float volume) {
    if (GameCanvas* canvas = Canvas()) canvas->PlaySound(num, volume);
}

void UIScript::ShowGameScreen() {
    GameCanvas* canvas = Canvas();
    if (!canvas) return;
    // The map is closed before the game screen opens, and the state is set last, so whatever state
    // the panel stack leaves behind is replaced by Game.
    canvas->uiManager.CloseInterface(canvas->GetMapPanel());
    canvas->uiManager.OpenInterface(&node());
    _game->gm.GameState = States::Game;
}

void UIScript::ShowMapScreen() {
    GameCanvas* canvas = Canvas();
    if (!canvas) return;
    canvas->uiManager.CloseInterface(&node());
    // EnsureMapPanel is asked here rather than the canvas, so there is a panel to open even in a
    // scene without a map.
    canvas->uiManager.OpenInterface(EnsureMapPanel());
}

void UIScript::FadeToMap() {
    // The panel has to exist before the fade begins, because DarknessGoMap is not handed one.
    EnsureMapPanel();
    if (GameCanvas* canvas = Canvas()) canvas->DarknessGoMap();
}

void UIScript::CloseGameAndMapScreens() {
    GameCanvas* canvas = Canvas();
    if (!canvas) return;
    canvas->uiManager.CloseInterface(&node());
    canvas->uiManager.CloseInterface(canvas->GetMapPanel());
}

void UIScript::SetMapReturnButton(bool shown) {
    // A map without a way back forces a choice, so the flag is the opposite of the button. It is
    // recorded even when there is no canvas to show the button on.
    ChapterMapMustPick = !shown;
    if (GameCanvas* canvas = Canvas()) canvas->screens.chapterMap->SetReturnBtn(shown);
}

void UIScript::ClearRoadEvent() {
    if (GameCanvas* canvas = Canvas()) canvas->screens.travelMap->SetRoadRandomEvent(false);
}

void UIScript::ShowInfoText() {
    if (GameCanvas* canvas = Canvas()) canvas->uiManager.CloseInterface(&node());
    InfoText();
}

int UIScript::PlayingTrack() const {
    GameCanvas* canvas = Canvas();
    // Without a canvas the answer is -1, which keeps it apart from track number 0.
    return canvas ? canvas->GetCurrentTrackNum() : -1;
}
bool UIScript::MusicPlaying() const {
    GameCanvas* canvas = Canvas();
    return canvas && canvas->GameSoundBackground() && canvas->GameSoundBackground()->isPlaying();
}
bool UIScript::MusicLooping() const {
    GameCanvas* canvas = Canvas();
    return canvas && canvas->GameSoundBackground() && canvas->GameSoundBackground()->loop();
}
void UIScript::SetMusicLoop(bool loop) {
    if (GameCanvas* canvas = Canvas(); canvas && canvas->GameSoundBackground()) canvas->GameSoundBackground()->SetLoop(loop);
}
bool UIScript::MusicFadeOutStarted() const {
    GameCanvas* canvas = Canvas();
    return canvas && canvas->RemoveMusicEverStarted();
}
void UIScript::NewMusicTrack(int num, float volume, bool loop) {
    if (GameCanvas* canvas = Canvas()) canvas->NewMusicTrack(num, volume, loop);
}
void UIScript::RemoveMusic(float time) {
    if (GameCanvas* canvas = Canvas()) canvas->RemoveMusic(time);
}
void UIScript::ReplayMusicTrack() {
    if (GameCanvas* canvas = Canvas()) canvas->ReplayMusicTrack();
}

// [SECTION] What the screen waits for

Node* UIScript::CardButton(int count, int card) const {
    // Count and card start at 1, the containers at 0: card 2 of 3 is child 1 of entry 2. Anything
    // outside that range gives null rather than another card's button.
    if (count < 1 || card < 1 || card > count || static_cast<std::size_t>(count) > CardButtons.size()) return nullptr;
    Node* layout = CardButtons[static_cast<std::size_t>(count - 1)];
    return layout ? layout->child(static_cast<std::size_t>(card - 1)) : nullptr;
}

std::vector<int> UIScript::ChoosableCards() const {
    // The result holds positions from 0, although CardButton is asked with i + 1. A card needs
    // both its own consent and a pressable button to be listed.
    std::vector<int> out;
    const int count = _game->gm.AswersCount;
    if (count <= 0 || _game->gm.AnswerBigCard || count > static_cast<int>(Cards.size())) return out;
    for (int i = 0; i < count; ++i)
        if (Cards[static_cast<std::size_t>(i)]->Choosable() && Pressable(CardButton(count, i + 1))) out.push_back(i);
    return out;
}

UIScript::Awaiting UIScript::AwaitingInput() const {
    // The first match wins, so the order of the tests is part of the answer: a stuck card is
    // reported even during a transition, a running transition hides what lies below it, and panels
    // over this screen go before its own cards and buttons.
    const auto& gm = _game->gm;
    // The reason is cleared on each call, so a text in _stuck belongs to the latest answer.
    _stuck.clear();
    // A card dealt face up must rest facing: resting turned away, choosing it would never turn it
    // and the screen would wait for ever.
    for (CardScript* c : Cards)
        if (c->node().activeSelf() && c->RestsTurnedAwayFaceUp()) {
            _stuck = "card " + std::to_string(c->CardNum) + " was dealt face up but rests turned away: choosing it would never turn it";
            return Awaiting::Stuck;
        }
    // A transition keeps the controls blocked until its darkness has faded.
    if (gm.ControlBlocked || PauseRunning()) return Awaiting::Busy;
    if (GameCanvas* canvas = Canvas()) {
        Node* top = canvas->uiManager.top();
        if (!top) return Awaiting::Busy;
        if (top == canvas->FinalPanel) return Awaiting::HandOver;
        if (top == canvas->GetMapPanel()) return Awaiting::Map;
        if (top != &node()) return Awaiting::Elsewhere;
    }
    for (CardScript* c : Cards)
        if (c->node().activeSelf() && c->Turning()) return Awaiting::Busy;
    if (BigCard && BigCard->node().activeSelf() && BigCard->Moving()) return Awaiting::Busy;
    if (Scroll && Scroll->GetScrollOpening()) return Awaiting::Busy;

    const bool next = Pressable(NextEventBtn);
    // The death screen is tested before the plain Next case because both use the same button; here
    // a press means a restart.
    if (DeathPanel && DeathPanel->activeSelf()) return next ? Awaiting::Death : Awaiting::Busy;
    if (gm.AnswerBigCard && BigCard && BigCard->node().activeSelf() && BigCard->answer()) {
        if (next) return Awaiting::BigCard;
        // Dealt anew while it was already shown, it waits for an appearance that never comes.
        if (BigCard->Lost()) {
            _stuck = "the big card was dealt anew while shown and never appears";
            return Awaiting::Stuck;
        }
        return Awaiting::Busy;
    }
    // The Next button goes before the cards, so a shown result is reported as waiting for Next
    // even if a card could still be chosen.
    if (next) return Awaiting::Next;
    const int count = gm.AswersCount;
    // The hand counts as ready only when each dealt card can be chosen: with three answers and two
    // choosable cards the answer is NoCard.
    if (count > 0 && static_cast<int>(ChoosableCards().size()) == count) return Awaiting::Cards;
    return Awaiting::NoCard;
}

// [SECTION] Shown and hidden

void UIScript::ScreenShown() {
    _game->flow.ForgetShownLocation();
    // A death does not outlast the screen: shown again, it asks the flow with _isDead false, so
    // Next is not taken for a restart.
    _isDead = false;
}

void UIScript::ScreenHidden() {
    // The look is dropped together with the flow's memory of the location, so this screen and the
    // flow agree that nothing is shown.
    _location = 0;
    _game->flow.ForgetShownLocation();
    _fonEffectsActive.clear();
    _fonAnimation = _fonAnimationOld = 0;
}

void UIScript::SetLocationLook(std::vector<int> effects, int animation, int animationOld) {
    _fonEffectsActive = std::move(effects);
    _fonAnimation = animation;
    _fonAnimationOld = animationOld;
}

}  // namespace qm
