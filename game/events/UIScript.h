// UIScript: the game screen's controller for showing events. It decides which event is shown (a
// pending battle event, the top of the random-event stack, or the story event), draws battle and
// random events from their pools with the game's random source, records the in-progress state and
// the map checkpoint copy, applies the event's start effects once per shown event, and lays the
// event out: the qualifying answers dealt to the cards or to the big card with their results fixed
// in advance, the scroll with the event text and the hero, and the background.
//
// After a result, the next button moves the story on: to the death screen when a shown
// characteristic that kills has run out (a second press restarts at the checkpoint), to a chapter
// end, an info text or a final, to the map, or to the next event.
//
// It is also the screen the rules and the shell talk to: it registers itself as the Game's
// GameScreenCalls (what effects ask the screen to show), as the scene root's GameScreen and
// RulesFlow (the transitions' load and restart), and it is the FlowCalls through which a new game,
// a restart and a load reach the screens and the music player. Screens that the game does not have
// yet (the chapter-end and final screen, the maps) are stood in for by placeholder panels that go
// back with Cancel.
//
// Content mistakes never stop play: they are reported on the BugPanel and in the log, surplus
// answers are dropped, and an event number the tables lack leaves the flow on the last event that
// could be shown.
//
// Lifetimes: a component of the game panel node, owned by the scene for the whole run. Cards, big
// card, scroll and panels are nodes of the same scene and are borrowed. The content records the
// cards point at live in the tables, which never change after loading.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Node.h"
#include "engine/Widgets.h"
#include "game/content/Records.h"
#include "game/rules/GameController.h"
#include "game/rules/GameScreenCalls.h"
#include "game/shell/ShellScreens.h"

namespace qm {

struct Game;
class BigCardScript;
class BugPanel;
class CardScript;
class DeathPanelScript;
class GameCanvas;
class GameScreenInput;
class HudScript;
class PlaceholderPanel;
class ScrollPanelScript;

class UIScript : public Component, public GameScreen, public GameScreenCalls, public FlowCalls, public RulesFlow {
public:
    explicit UIScript(Game& game);
    ~UIScript() override;
    Game& game() const { return *_game; }

    // [SECTION] Set in the scene
    std::vector<CardScript*> Cards;
    std::vector<Node*> CardButtons;  // entry k: the layout for k + 1 answers
    Node* CardButtonsGO = nullptr;
    Node* CardsPanel = nullptr;
    BigCardScript* BigCard = nullptr;
    Animator* ScrollPanel = nullptr;      // bool "Open", trigger "Scroll"
    Animator* ScrollHeroPanel = nullptr;  // the same parameters
    ScrollPanelScript* Scroll = nullptr;
    Image* Background = nullptr;
    Image* Background_Layer_2 = nullptr;
    Image* Background_Layer_1 = nullptr;
    Image* BackgroundNew = nullptr;
    Image* BackgroundNew_Layer_2 = nullptr;
    Image* BackgroundNew_Layer_1 = nullptr;
    Node* NextEventBtn = nullptr;
    Node* DeathPanel = nullptr;  // built under the game panel on first need when the scene has none
    DeathPanelScript* DeathScript = nullptr;
    Node* MapBtn = nullptr;
    Node* BookBtn = nullptr;
    BugPanel* Bug = nullptr;
    // The HUD and the screen's own controls, when the scene has them (a bare event-flow scene,
    // as some tests build, has neither: their calls then do nothing).
    HudScript* Hud = nullptr;
    GameScreenInput* Input = nullptr;

    // [SECTION] Event flow
    void SetEvent(bool first, bool cardsReset) override;
    void SetEvent2(bool first, bool cardsReset) override;
    Routine DalayedEvent(bool first, bool cardsReset);
    void SetActiveResults(const std::vector<const GameEventsAnswers*>& answers);
    void SetAllCardButtons(bool first);
    void SetCardButtons(bool active);
    void CloseScroll();
    // Rolls the scroll to the shown event's text at once (administrator mode plays no animation).
    void RefreshScrollInPlace();
    ScrollPanelScript* GetScrollPanel() const { return Scroll; }
    BigCardScript* GetBigCard() const { return BigCard; }
    const std::vector<CardScript*>& GetCards() const { return Cards; }

    // The shown event's number (battle, then random, then story) and its record, or nullptr.
    int ShownEventNum() const;
    const GameEvents* ShownEvent() const;
    bool IsBattleShown() const;
    bool IsRandomShown() const;

    // Applies an effect list the way the event flow does: every step in order, then the music
    // rebuild when a step queued or dropped music.
    void ApplyStats(const EffectList& stats);
    // Whether an answer's result that the player would land on is known; BugPanel when not.
    void ReportBug(int bugType, int num);

    // Whether the pause before an event is under way (DalayedEvent running).
    bool PauseRunning() const { return _pause && IsRoutineRunning(_pause); }

    // Leaving the event flow for the map (used by the cards and the next button).
    void GoToMap();

    // [SECTION] Advancing and death
    // The next button: the death screen or the restart from it, a chapter end, an info text, a
    // final, the map, or the next event (the big card resolves its own answer first).
    void NextEventButton(bool cardsReset);
    // A restart button: back to the checkpoint, reloading slot 0 when a reload is due.
    void DeathButton();
    // Shows background `num` as the death background, stopping the location's effects.
    void SetDeathFon(int num);
    bool IsDead() const;
    // The hand-overs to the chapter-end and final screen.
    void ChapterEnd();
    void InfoText();
    void GameFinal();
    // The placeholder standing for the final screen, once one was needed (nullptr before).
    PlaceholderPanel* FinalPlaceholder() const { return _finalPlaceholder; }
    PlaceholderPanel* MapPlaceholder() const { return _mapPlaceholder; }

    // [SECTION] Handed on to the HUD and the screen's controls
    void MapBtnInteractable(bool interactable);
    void SetUsedItem(int type, int num);
    void CardHover();
    void SetConsequencesPanel(bool shown, const GameEventsAnswerResults* result);
    void SetFonEffect();
    void SetFonAnimation();
    // Sets the book's page for its next opening; the book button is given by the screen.
    void SetBookTabAndObjectNum(int bookTab, int bookObject);

    // [SECTION] GameScreen (the shell's view of this screen)
    bool BookButtonUsable() const override;
    bool MapButtonUsable() const override;

    // [SECTION] GameScreenCalls (what effects ask of the screen)
    void UpdateParameters() override {}
    // A new entry in the book: when the book button is on screen, the book will open on it and
    // the button shows that something is new.
    void BookNewRecord(BookTabs tab, int num) override;
    void SaveProfile() override;
    void PlaySound(int num, float volume) override;

    // [SECTION] RulesFlow (the transitions' load and restart)
    void LoadGame(bool flagProcess) override;
    void ResetSettings(bool first, int saveNum) override;

    // [SECTION] FlowCalls (what a new game, a restart and a load ask of the screens)
    void RemoveAllItems() override;
    void RemoveAllSkills() override;
    void HideTitle() override;
    void ShowGameScreen() override;
    void ShowMapScreen() override;
    void CloseGameAndMapScreens() override;
    void ShowInfoText() override;
    void SetMapReturnButton(bool shown) override { ChapterMapMustPick = !shown; }
    int PlayingTrack() const override;
    bool MusicPlaying() const override;
    bool MusicLooping() const override;
    void SetMusicLoop(bool loop) override;
    bool MusicFadeOutStarted() const override;
    void NewMusicTrack(int num, float volume, bool loop) override;
    void RemoveMusic(float time) override;
    void ReplayMusicTrack() override;

    // [SECTION] Run-time state
    int PressedCardNum = 0;  // the card chosen last (CardScript.PressedCardNum)
    int _location = 0;
    int _oldLocation = 0;
    int _fonAnimation = 0;
    int _fonAnimationOld = 0;
    std::vector<int> _fonEffectsActive;
    bool _scrollOpen = false;
    bool _isDead = false;
    bool ChapterMapMustPick = false;  // set when leaving for a chapter map: no way back to the event
    int usedItemType = 0;
    int usedItemNum = 0;

    void Awake() override;

private:
    // The event numbers of the last presentation that found its event, to fall back on.
    struct FlowPoint {
        int currentEventNum = 0;
        int previousEventNum = 0;
        int previousRandomEventNum = 0;
        std::vector<int> randomEventNums;
        bool valid = false;
    };
    GameCanvas* Canvas() const;
    bool Admin() const;
    void DealStory(const GameEvents& event, int eventNum, bool bigCardAllowed, bool first);
    void DealBattle(const GameEvents& event, bool first);
    std::vector<const GameEventsAnswers*> QualifyingAnswers(const GameEvents& event);
    void LoadBackgroundInto(int location, Image* base, Image* layer2, Image* layer1);
    bool ShownEventIsNew() const;
    void StopRoutinesOfPause();
    // Loads background `location` into the BackgroundNew images and brings it on screen:
    // cross-faded by the screen's controls, or at once when the scene has none.
    void ShowNewBackground(int location);
    void ShowDeathScreen();
    DeathPanelScript* EnsureDeathPanel();
    // The map screen, or a placeholder put in its place when the scene has none.
    Node* EnsureMapPanel();
    // Opens the stand-in for the chapter-end and final screen; Continue runs `onContinue`, Back
    // runs `onBack` (by default: back to the result, whose next button leads here again).
    void OpenFinalPlaceholder(const std::string& screenName, std::function<void()> onContinue, std::function<void()> onBack = {});
    void InfoTextClose();
    void ChapterEndClose();

    Game* _game;
    FlowPoint _lastShown;
    RoutineHandle _pause;
    PlaceholderPanel* _finalPlaceholder = nullptr;
    PlaceholderPanel* _mapPlaceholder = nullptr;
};

}  // namespace qm
