#include "game/events/UIScript.h"

#include <algorithm>

#include "base/Text.h"
#include "game/Game.h"
#include "game/content/LangSystem.h"
#include "game/content/TextKeys.h"
#include "game/events/BigCardScript.h"
#include "game/events/BugPanel.h"
#include "game/events/CardScript.h"
#include "game/events/DeathPanelScript.h"
#include "game/events/GameScreenInput.h"
#include "game/events/HudScript.h"
#include "game/events/PlaceholderPanel.h"
#include "game/events/ScrollPanelScript.h"
#include "game/rules/GameController.h"
#include "game/shell/GameCanvas.h"

namespace qm {

namespace {

bool Has(const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }

std::string JoinHash(const std::vector<int>& list) { return text::Join(list, "#"); }

// A characteristic decrease: the step that makes a battle answer harmful.
bool IsDecrease(const NewStatScript& step) { return step.Key == GameManager::STAT_CHARACTERISTICS_ADD && step.Arg(1) < 0; }

}  // namespace

UIScript::UIScript(Game& game) : _game(&game) {}

UIScript::~UIScript() {
    if (_game->screenCalls == this) _game->screenCalls = &GameScreenCalls::None();
    if (GameCanvas* canvas = Canvas()) {
        if (canvas->screens.game == this) canvas->screens.game = ShellScreens::Default<GameScreen>();
        if (canvas->screens.rules == this) canvas->screens.rules = ShellScreens::Default<RulesFlow>();
    }
}

void UIScript::Awake() {
    _game->screenCalls = this;
    if (GameCanvas* canvas = Canvas()) {
        canvas->screens.game = this;
        canvas->screens.rules = this;
    }
}

GameCanvas* UIScript::Canvas() const { return CanvasOf(*_game); }
bool UIScript::Admin() const { return _game->gm.AdminPanel; }

// [SECTION] The shown event

bool UIScript::IsBattleShown() const { return _game->gm.BattleEventNum > 0; }
bool UIScript::IsRandomShown() const { return !IsBattleShown() && !_game->gm.RandomEventNums.empty(); }

int UIScript::ShownEventNum() const {
    const auto& gm = _game->gm;
    if (gm.BattleEventNum > 0) return gm.BattleEventNum;
    if (!gm.RandomEventNums.empty()) return gm.RandomEventNums.back();
    return gm.CurrentEventNum;
}

const GameEvents* UIScript::ShownEvent() const { return _game->gm.GameEventsText.find(ShownEventNum()); }

void UIScript::ApplyStats(const EffectList& stats) {
    if (GameController::SetStats(*_game, stats)) GameController::MusicSort(*_game, *this);
}

void UIScript::ReportBug(int bugType, int num) {
    if (Bug)
        Bug->SetBug(bugType, num);
    else
        _game->log.Error("Ошибка контента " + std::to_string(bugType) + ": " + std::to_string(num));
}

// [SECTION] SetEvent

void UIScript::SetEvent(bool first, bool cardsReset) {
    auto& gm = _game->gm;
    auto& nodes = _game->storage.Nodes;
    gm.HoveredCardNum = -1;
    if (first) {
        gm.PreviousEventNum = 0;
        if (NextEventBtn) NextEventBtn->SetActive(false);
    }

    // Battle draw: the next battle event of the series, never one drawn before in it.
    if (gm.BattleEventCount > 0 && gm.BattleEventNum == 0) {
        if (!gm.BattleEvent) {
            gm.BattleEvent = true;
            gm.FinishedBattleEvents.clear();
        }
        gm.BattleEventCount -= 1;
        std::vector<int> candidates;
        for (const auto& [num, event] : gm.GameEventsText)
            if (event.EventType == gm.BattleEventType && !Has(gm.FinishedBattleEvents, num)) candidates.push_back(num);
        if (candidates.empty()) {
            gm.BattleEventNum = 0;
        } else {
            gm.BattleEventNum = candidates[static_cast<std::size_t>(_game->random.Range(0, static_cast<int>(candidates.size())))];
            gm.FinishedBattleEvents.push_back(gm.BattleEventNum);
        }
        if (gm.BattleEventNum < 1) gm.BattleEvent = false;
    } else if (gm.BattleEventNum == 0 && gm.RandomEventsCount > 0 && gm.RandomEventNums.empty()) {
        // Random draw: a random event never repeats within one game.
        gm.PreviousRandomEventNum = 0;
        gm.RandomEventsCount -= 1;
        std::vector<int> candidates;
        for (const auto& [num, event] : gm.GameEventsText)
            if (event.EventType == gm.RandomEventsType && !Has(nodes.FinishedRandomEvents, num)) candidates.push_back(num);
        if (!candidates.empty()) {
            int drawn = candidates[static_cast<std::size_t>(_game->random.Range(0, static_cast<int>(candidates.size())))];
            gm.RandomEventNums.push_back(drawn);
            nodes.FinishedRandomEvents.push_back(drawn);
        }
    }

    // An event number the tables do not hold: report it and stay on the last event that could be
    // shown, presented again as the same event (its start effects are not applied twice). The
    // pause menu stays usable, since nothing here blocks input. A screen that starts anew (a new
    // game, a load) has no last event of its own: it reports and shows nothing.
    if (first) _lastShown.valid = false;
    if (!ShownEvent()) {
        int missing = ShownEventNum();
        // Reported as a fifth kind of content error, worded by the pack when it has the text.
        const std::string key = keys::BugType(5);
        std::string text = "Event {0} is not in the events table.";
        if (containsLocalizationKey(gm.LocalizeText, key))
            text = getLocalization(gm.LocalizeText, _game->storage.NodesData.Language, key, _game->log);
        text = text::ReplaceAll(text, "{0}", std::to_string(missing));
        _game->log.Error("Событие " + std::to_string(missing) + " отсутствует в таблице событий");
        if (Bug) Bug->SetBug(text);
        if (IsBattleShown()) gm.BattleEventNum = 0;
        if (!_lastShown.valid) {
            // Nothing was shown on this screen yet: it stays empty, with no card to choose.
            gm.AswersCount = 0;
            gm.AnswerBigCard = false;
            SetAllCardButtons(true);
            return;
        }
        gm.CurrentEventNum = _lastShown.currentEventNum;
        gm.RandomEventNums = _lastShown.randomEventNums;
        gm.PreviousEventNum = gm.RandomEventNums.empty() ? gm.CurrentEventNum : _lastShown.previousEventNum;
        gm.PreviousRandomEventNum = gm.RandomEventNums.empty() ? _lastShown.previousRandomEventNum : gm.RandomEventNums.back();
        if (!ShownEvent()) return;
    }
    _lastShown = {gm.CurrentEventNum, gm.PreviousEventNum, gm.PreviousRandomEventNum, gm.RandomEventNums, true};

    // In-progress state, as it stands now, for a save made during this event.
    nodes.FlagProgressData = {std::to_string(gm.CurrentEventNum),   std::to_string(gm.BattleEventCount),
                              std::to_string(gm.BattleEventType),   std::to_string(gm.BattleEventNum),
                              std::to_string(gm.RandomEventsCount), std::to_string(gm.RandomEventsType),
                              JoinHash(gm.RandomEventNums),         JoinHash(gm.MusicTracks)};

    // Checkpoint: the state as the shown event began.
    gm.CheckpointChapterNum = gm.ChapterNum;
    nodes.Parameters = gm.Parameters;
    _game->storage.MapCheckpointNodes = NodesV2(nodes, true, false);

    // Start effects, once per shown event (a battle event's every time).
    if (const GameEvents* event = ShownEvent()) {
        if (IsBattleShown())
            ApplyStats(event->Stats);
        else if (IsRandomShown()) {
            if (gm.PreviousRandomEventNum != event->EventNum) ApplyStats(event->Stats);
        } else if (gm.PreviousEventNum != gm.CurrentEventNum) {
            ApplyStats(event->Stats);
        }
    }

    if (gm.PauseBeforeEvent) {
        if (_pause) StopRoutine(_pause);
        _pause = StartRoutine(DalayedEvent(first, cardsReset));
        if (!_pause) {  // the screen is hidden: there is nothing to pause over
            gm.PauseBeforeEvent = false;
            SetEvent2(first, cardsReset);
        }
    } else if (gm.DarknessBeforeEvent) {
        if (GameCanvas* canvas = Canvas())
            canvas->DarknessBeforeEvent(gm.DarknessBeforeEventTime, gm.DarknessBeforeEventDelay, BeforeEventStep::NextEventCardsReset);
        else
            SetEvent2(true, true);
    } else {
        SetEvent2(first, cardsReset);
    }
}

Routine UIScript::DalayedEvent(bool first, bool cardsReset) {
    CloseScroll();
    for (CardScript* card : Cards)
        if (card->node().activeInHierarchy() && card->animator && !card->animator->GetBool("Closed")) card->animator->SetTrigger("Close");
    co_await Seconds(_game->gm.PauseSeconds);
    for (CardScript* card : Cards)
        if (card->node().activeInHierarchy() && card->animator && card->animator->GetBool("Closed")) card->animator->ResetTrigger("Close");
    SetEvent2(first, cardsReset);
    _game->gm.PauseBeforeEvent = false;
}

// [SECTION] SetEvent2

std::vector<const GameEventsAnswers*> UIScript::QualifyingAnswers(const GameEvents& event) {
    std::vector<const GameEventsAnswers*> out;
    for (const auto& [num, answer] : event.GameEventsAnswersText)
        if (GameController::CheckStat(*_game, answer.Conditions)) out.push_back(&answer);
    return out;
}

void UIScript::DealStory(const GameEvents& event, int eventNum, bool bigCardAllowed, bool first) {
    auto& gm = _game->gm;
    gm.AnswerBigCard = bigCardAllowed && !containsLocalizationKey(gm.LocalizeText, keys::Event(eventNum));
    auto answers = QualifyingAnswers(event);
    gm.AswersCount = static_cast<int>(answers.size());
    if (answers.size() > Cards.size()) {
        answers.resize(Cards.size());
        gm.AswersCount = static_cast<int>(answers.size());
        ReportBug(1, eventNum);
    } else if (answers.empty()) {
        ReportBug(2, eventNum);
    }
    if (gm.AnswerBigCard) {
        if (answers.size() > 1) answers.resize(1);
        if (answers.size() == 1) {
            SetActiveResults(answers);
            ApplyStats(answers[0]->Stats);
            if (BigCard) BigCard->SetCard(eventNum, answers[0]);
        }
    } else {
        SetActiveResults(answers);
        for (std::size_t i = 0; i < answers.size(); ++i) {
            ApplyStats(answers[i]->Stats);
            Cards[i]->SetAnswer(eventNum, answers[i], first);
        }
    }
    _location = event.Location;
    _fonEffectsActive.insert(_fonEffectsActive.end(), event.LocationEffects.begin(), event.LocationEffects.end());
    _fonAnimation = event.LocationAnimations;
}

void UIScript::DealBattle(const GameEvents& event, bool first) {
    auto& gm = _game->gm;
    gm.AnswerBigCard = false;
    std::vector<const GameEventsAnswers*> safe, harmful;
    for (const auto* answer : QualifyingAnswers(event)) {
        bool inSafe = false, inHarmful = false;
        for (const auto& result : answer->GameEventsAnswerResultsText) {
            if (!GameController::CheckStat(*_game, result.Conditions)) continue;
            bool decreases = std::any_of(result.Stats.begin(), result.Stats.end(), IsDecrease);
            (decreases ? inHarmful : inSafe) = true;
        }
        if (inSafe) safe.push_back(answer);
        if (inHarmful) harmful.push_back(answer);
    }
    auto pick = [this](const std::vector<const GameEventsAnswers*>& pool) {
        return pool[static_cast<std::size_t>(_game->random.Range(0, static_cast<int>(pool.size())))];
    };
    std::vector<const GameEventsAnswers*> dealt;
    auto dealtHas = [&dealt](int answerNum) {
        return std::any_of(dealt.begin(), dealt.end(), [answerNum](const auto* a) { return a->AnswerNum == answerNum; });
    };
    if (!safe.empty()) dealt.push_back(pick(safe));
    if (!harmful.empty()) dealt.push_back(pick(harmful));
    if (_game->random.Value() > 0.5f) {
        std::vector<const GameEventsAnswers*> rest;
        for (const auto* a : harmful)
            if (!dealtHas(a->AnswerNum)) rest.push_back(a);
        if (!rest.empty()) dealt.push_back(pick(rest));
    }
    // Three cards are the least a screen has; a smaller screen keeps what fits.
    if (dealt.size() > Cards.size()) dealt.resize(Cards.size());
    gm.AswersCount = static_cast<int>(dealt.size());
    if (GameCanvas* canvas = Canvas())
        canvas->ShuffleList(dealt);
    else
        for (int i = static_cast<int>(dealt.size()) - 1; i >= 1; --i)
            std::swap(dealt[static_cast<std::size_t>(_game->random.Range(0, i + 1))], dealt[static_cast<std::size_t>(i)]);
    SetActiveResults(dealt);
    for (std::size_t i = 0; i < dealt.size(); ++i) Cards[i]->SetAnswer(gm.BattleEventNum, dealt[i], first);
}

bool UIScript::ShownEventIsNew() const {
    const auto& gm = _game->gm;
    if (IsBattleShown() || gm.Game21) return true;
    if (IsRandomShown()) return gm.RandomEventNums.back() != gm.PreviousRandomEventNum;
    return gm.PreviousEventNum != gm.CurrentEventNum;
}

void UIScript::SetEvent2(bool first, bool cardsReset) {
    auto& gm = _game->gm;
    auto& nodes = _game->storage.Nodes;
    _location = 0;
    _fonEffectsActive.clear();
    _fonAnimationOld = _fonAnimation;
    _fonAnimation = 0;

    const GameEvents* event = ShownEvent();
    if (!event) {
        // Reached only through a transition that began before the event went missing.
        gm.AswersCount = 0;
        gm.AnswerBigCard = false;
    } else if (IsBattleShown()) {
        DealBattle(*event, first);
    } else if (IsRandomShown()) {
        DealStory(*event, gm.RandomEventNums.back(), false, first);
    } else {
        DealStory(*event, gm.CurrentEventNum, true, first);
    }

    // Cards left over.
    std::size_t dealt = gm.AnswerBigCard ? 0 : static_cast<std::size_t>(std::max(0, gm.AswersCount));
    for (std::size_t i = dealt; i < Cards.size(); ++i)
        if (Cards[i]->node().activeSelf()) Cards[i]->SetAnswer(0, nullptr, false);

    // Background carry-over: an event without a location keeps (and saves) the one before.
    gm.CurrentFonNum = (_location < 1 && _oldLocation >= 1) ? _oldLocation : 0;
    if (_location < 1 && nodes.CurrentFonNum >= 1) {
        _location = nodes.CurrentFonNum;
        nodes.CurrentFonNum = 0;
    }

    Animator* heroPanel = ScrollHeroPanel;
    if (first) {
        SetAllCardButtons(true);
        // The big card is normally shown by the answer card that turned away last; a screen that
        // starts on a big-card event has no such card, so it shows the big card itself.
        // A big card still shown (a load on the open screen) is shown again, so that it appears
        // anew: dealing it put it at scale 0, waiting for its appearance.
        if (gm.AnswerBigCard && BigCard && BigCard->answer()) {
            if (BigCard->node().activeSelf()) BigCard->node().SetActive(false);
            BigCard->node().SetActive(true);
        }
        if (!gm.AnswerBigCard && !_scrollOpen) {
            _scrollOpen = true;
            if (Admin() && ScrollPanel && ScrollPanel->GetBool("Open")) {
                RefreshScrollInPlace();
                if (Scroll) Scroll->SetScrollHeroPanel();
            } else if (ScrollPanel) {
                ScrollPanel->SetBool("Open", true);
            }
        }
        if (_location >= 1) {
            SetFonEffect();
            SetFonAnimation();
            LoadBackgroundInto(_location, Background, Background_Layer_2, Background_Layer_1);
        }
        if (!gm.AnswerBigCard && Scroll) {
            Scroll->SetFirst();
            Scroll->SetText();
            Scroll->SetEvent();
            Scroll->SetScrollHeroPanel();
        }
    } else {
        if (ShownEventIsNew()) {
            if (heroPanel && heroPanel->GetBool("Open")) {
                heroPanel->SetTrigger("Scroll");
                heroPanel->SetBool("Open", false);
            }
            if (!gm.AnswerBigCard) {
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
            ShowNewBackground(_location);
        }
    }
    _oldLocation = _location;

    int shownCards = static_cast<int>(std::count_if(Cards.begin(), Cards.end(), [](CardScript* c) { return c->node().activeSelf(); }));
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
    if (!Scroll) return;
    Scroll->_opening = true;
    Scroll->SetText();
    Scroll->SetEvent();
    Scroll->_opening = false;
}

// [SECTION] Results fixed when dealt

void UIScript::SetActiveResults(const std::vector<const GameEventsAnswers*>& answers) {
    auto& gm = _game->gm;
    gm.ActiveResults.clear();
    gm.ActiveResultsNums.clear();
    for (const auto* answer : answers) {
        gm.ActiveResults.push_back(0);
        gm.ActiveResultsNums.push_back(0);
        int count = 0;
        const auto& results = answer->GameEventsAnswerResultsText;
        for (std::size_t i = 0; i < results.size(); ++i) {
            if (!GameController::CheckStat(*_game, results[i].Conditions)) continue;
            if (count == 0) {
                gm.ActiveResults.back() = static_cast<int>(i);
                gm.ActiveResultsNums.back() = results[i].ResultNum;
            }
            ++count;
        }
        if (count == 0) {
            // The first result is used; an answer with no result at all gets an empty one.
            if (!results.empty()) gm.ActiveResultsNums.back() = 0;
            ReportBug(3, answer->AnswerNum);
        } else if (count > 1) {
            ReportBug(4, answer->AnswerNum);
        }
    }
}

// [SECTION] Cards

void UIScript::SetAllCardButtons(bool first) {
    auto& gm = _game->gm;
    if (CardsPanel) {
        if (gm.AswersCount == 1 || gm.AswersCount == 2)
            CardsPanel->localScale = {1, 1};
        else if (gm.AswersCount == 3)
            CardsPanel->localScale = {0.9f, 0.9f};
    }
    for (std::size_t i = 0; i < Cards.size(); ++i) {
        CardScript* card = Cards[i];
        Node* buttons = i < CardButtons.size() ? CardButtons[i] : nullptr;
        if (static_cast<int>(i) >= gm.AswersCount || gm.AnswerBigCard) {
            card->node().SetActive(false);
            if (buttons) buttons->SetActive(false);
            continue;
        }
        card->node().localRotation = {0, -90, 0};
        card->node().SetActive(true);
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

void UIScript::SetBookTabAndObjectNum(int bookTab, int bookObject) {
    if (Input) Input->SetBookTabAndObjectNum(bookTab, bookObject);
}

void UIScript::BookNewRecord(BookTabs tab, int num) {
    if (!BookBtn || !BookBtn->activeInHierarchy()) return;
    SetBookTabAndObjectNum(static_cast<int>(tab), num);
    if (auto* anim = BookBtn->GetComponent<Animator>()) anim->SetTrigger("NewRecord");
}

// [SECTION] Leaving for the map

void UIScript::GoToMap() {
    auto& gm = _game->gm;
    auto& nodes = _game->storage.Nodes;
    gm.GameProcess = false;
    nodes.FlagProgressData.clear();
    if (gm.MapType == MapTypes::ChapterMapWithSaves) {
        for (int path : nodes.NewOpenedPaths) {
            const Paths* record = gm.PathsText.find(path);
            if (!record || !GameController::CheckStat(*_game, record->Conditions)) continue;
            if (!Has(nodes.OpenedPaths, path)) nodes.OpenedPaths.push_back(path);
            NodesV2 snapshot(nodes, false, true);
            if (NodesV2* existing = nodes.PathData.find(path))
                *existing = std::move(snapshot);
            else
                nodes.PathData.insert(path, std::move(snapshot));
            nodes.LastPath = path;
        }
        nodes.NewOpenedPaths.clear();
    }
    _game->storage.SaveGame(nodes, 0, true);
    EnsureMapPanel();
    if (GameCanvas* canvas = Canvas()) {
        // The chapter map's return button must be hidden here (the player has to pick a path);
        // the chapter map screen does not offer that call yet, so it reads ChapterMapMustPick.
        if (gm.MapType == MapTypes::ChapterMap || gm.MapType == MapTypes::ChapterMapWithSaves) ChapterMapMustPick = true;
        canvas->DarknessGoMap();
    }
}

// [SECTION] Next button and death

bool UIScript::IsDead() const { return GameController::IsDead(*_game); }

void UIScript::NextEventButton(bool cardsReset) {
    auto& gm = _game->gm;
    if (NextEventBtn) NextEventBtn->SetActive(false);
    if (IsDead()) {
        if (!_isDead) {
            // The same button now restarts.
            if (NextEventBtn) NextEventBtn->SetActive(true);
            PlaySound(GameManager::SOUND_CARD_FLIP, GameManager::SOUND_CARD_FLIP_VOLUME);
            ShowDeathScreen();
            return;
        }
        _game->storage.Nodes.AddDeath();
        if (DeathPanel) DeathPanel->SetActive(false);
        PlaySound(GameManager::SOUND_CARD_FLIP, GameManager::SOUND_CARD_FLIP_VOLUME);
        // Still dead while the checkpoint's event is dealt, so its cards are re-armed when their
        // number differs from the cards the death turned away.
        GameController::ResetSettings(*_game, *this, false, gm.LastSaveNum);
        _isDead = false;
        return;
    }
    if (gm.ChapterEndNum > 0) {
        ChapterEnd();
        return;
    }
    if (gm.InfoTextNum > 0) {
        InfoText();
        return;
    }
    if (gm.GameFinalNum > 0) {
        GameFinal();
        return;
    }
    if (gm.OpenMap) {
        GoToMap();
        return;
    }
    MapBtnInteractable(false);
    if (!cardsReset && !gm.DarknessBeforeEvent) PlaySound(GameManager::SOUND_CARD_FLIP, GameManager::SOUND_CARD_FLIP_VOLUME);
    if (BigCard && BigCard->node().activeSelf())
        BigCard->CardClose(cardsReset);
    else
        SetEvent(false, cardsReset);
}

void UIScript::ShowDeathScreen() {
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
}

DeathPanelScript* UIScript::EnsureDeathPanel() {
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
    GameController::ResetSettings(*_game, *this, false, 0);
}

void UIScript::SetDeathFon(int num) {
    // The location's effects and animation stop: death has no weather.
    _fonEffectsActive.clear();
    _fonAnimation = 0;
    SetFonEffect();
    SetFonAnimation();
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
    if (!BackgroundNew || !BackgroundNew->sprite || !Background) return;
    if (Background->sprite && Background->sprite->name == BackgroundNew->sprite->name) return;
    // The cross-fade runs on the screen's controls; with the screen hidden (or a scene without
    // them) there is nothing to fade from, so the picture is put in place at once.
    if (Input && Input->node().activeInHierarchy())
        Input->SetNewBG();
    else
        LoadBackgroundInto(location, Background, Background_Layer_2, Background_Layer_1);
}

// [SECTION] Hand-overs to screens stood in for

void UIScript::OpenFinalPlaceholder(const std::string& screenName, std::function<void()> onContinue, std::function<void()> onBack) {
    GameCanvas* canvas = Canvas();
    if (!_finalPlaceholder) {
        Node* parent = node().parent() ? node().parent() : &node();
        _finalPlaceholder = PlaceholderPanel::Create(*_game, *parent, "FinalPanel");
        if (canvas && !canvas->FinalPanel) canvas->FinalPanel = &_finalPlaceholder->node();
    }
    // Back on the game screen, the result is still shown and the next button leads here again,
    // so the player can always leave through the pause menu.
    if (!onBack)
        onBack = [this] {
            if (NextEventBtn) NextEventBtn->SetActive(true);
        };
    _finalPlaceholder->onBack = std::move(onBack);
    _finalPlaceholder->onContinue = std::move(onContinue);
    _finalPlaceholder->Open(screenName);
}

// What the info text does once read: the story goes on with the event it leads to.
void UIScript::InfoTextClose() {
    _game->gm.InfoTextNum = 0;
    ShowGameScreen();
    SetEvent(true, false);
}

// What the chapter end does once read: the chapter's progress is saved as finished, then the
// map (when the chapter opened it) or the next chapter's first event.
void UIScript::ChapterEndClose() {
    auto& gm = _game->gm;
    auto& nodes = _game->storage.Nodes;
    if (nodes.NewMapPath > 0) {
        nodes.LastPath = nodes.NewMapPath;
        nodes.NewMapPath = 0;
    }
    _game->storage.SaveGame(nodes, 0, true);
    gm.ChapterEndNum = 0;
    if (gm.OpenMap) {
        if (gm.MapType == MapTypes::ChapterMap || gm.MapType == MapTypes::ChapterMapWithSaves) ChapterMapMustPick = true;
        ShowMapScreen();
    } else {
        ShowGameScreen();
        GameController::ResetSettings(*_game, *this, true, 0);
    }
}

void UIScript::ChapterEnd() {
    OpenFinalPlaceholder("Chapter end " + std::to_string(_game->gm.ChapterEndNum), [this] { ChapterEndClose(); });
}
void UIScript::InfoText() {
    OpenFinalPlaceholder("Info text " + std::to_string(_game->gm.InfoTextNum), [this] { InfoTextClose(); });
}
void UIScript::GameFinal() {
    // Reaching a final is recorded at once, whatever the player does on its screen.
    auto& profile = _game->storage.NodesData;
    if (!Has(profile.OpenedFinals, _game->gm.GameFinalNum)) {
        profile.OpenedFinals.push_back(_game->gm.GameFinalNum);
        SaveProfile();
    }
    OpenFinalPlaceholder("Game final " + std::to_string(_game->gm.GameFinalNum), [this] {
        if (GameCanvas* canvas = Canvas()) canvas->DarknessGameEnd();
    });
}

Node* UIScript::EnsureMapPanel() {
    GameCanvas* canvas = Canvas();
    if (!canvas) return nullptr;
    if (Node* map = canvas->GetMapPanel()) return map;
    if (!_mapPlaceholder) {
        Node* parent = node().parent() ? node().parent() : &node();
        _mapPlaceholder = PlaceholderPanel::Create(*_game, *parent, "MapPlaceholder");
        _mapPlaceholder->onBack = [this] {
            ShowGameScreen();
            if (NextEventBtn) NextEventBtn->SetActive(true);
        };
    }
    const bool travel = _game->gm.MapType == MapTypes::MovingPointsMap;
    _mapPlaceholder->SetScreenName(travel ? "Travel map" : "Chapter map");
    (travel ? canvas->MapMovingPointsPanel : canvas->MapChaptersPanel) = &_mapPlaceholder->node();
    return &_mapPlaceholder->node();
}

// [SECTION] Shell and rules calls

bool UIScript::BookButtonUsable() const {
    if (!BookBtn || !BookBtn->activeInHierarchy()) return false;
    auto* b = BookBtn->GetComponent<Button>();
    return !b || b->IsInteractable();
}

bool UIScript::MapButtonUsable() const {
    if (!MapBtn || !MapBtn->activeInHierarchy()) return false;
    auto* b = MapBtn->GetComponent<Button>();
    return !b || b->IsInteractable();
}

void UIScript::SaveProfile() { _game->storage.SaveProfile(); }

void UIScript::PlaySound(int num, float volume) {
    if (GameCanvas* canvas = Canvas()) canvas->PlaySound(num, volume);
}

// [SECTION] RulesFlow

void UIScript::LoadGame(bool flagProcess) { GameController::LoadGame(*_game, *this, flagProcess); }
void UIScript::ResetSettings(bool first, int saveNum) { GameController::ResetSettings(*_game, *this, first, saveNum); }

// [SECTION] FlowCalls

void UIScript::RemoveAllItems() {
    if (Hud) Hud->RemoveAllItems();
}
void UIScript::RemoveAllSkills() {
    if (Hud) Hud->RemoveAllSkills();
}
// Title 0 is no title: the bar hides.
void UIScript::HideTitle() { _game->screenCalls->SetTitle(0); }

void UIScript::ShowGameScreen() {
    GameCanvas* canvas = Canvas();
    if (!canvas) return;
    canvas->uiManager.CloseInterface(canvas->GetMapPanel());
    canvas->uiManager.OpenInterface(&node());
    _game->gm.GameState = States::Game;
}

void UIScript::ShowMapScreen() {
    GameCanvas* canvas = Canvas();
    if (!canvas) return;
    canvas->uiManager.CloseInterface(&node());
    canvas->uiManager.OpenInterface(EnsureMapPanel());
}

void UIScript::CloseGameAndMapScreens() {
    GameCanvas* canvas = Canvas();
    if (!canvas) return;
    canvas->uiManager.CloseInterface(&node());
    canvas->uiManager.CloseInterface(canvas->GetMapPanel());
}

void UIScript::ShowInfoText() {
    if (GameCanvas* canvas = Canvas()) canvas->uiManager.CloseInterface(&node());
    // With the game screen closed, going back means the game screen, on the event the path began with.
    OpenFinalPlaceholder("Info text " + std::to_string(_game->gm.InfoTextNum), [this] { InfoTextClose(); },
                         [this] {
                             ShowGameScreen();
                             if (NextEventBtn) NextEventBtn->SetActive(true);
                         });
}

int UIScript::PlayingTrack() const {
    GameCanvas* canvas = Canvas();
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
    return canvas && static_cast<bool>(canvas->RemoveMusicTime);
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

}  // namespace qm
