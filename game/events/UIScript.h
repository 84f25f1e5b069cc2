// UIScript: the game screen's controller for showing events. It asks the story flow
// (Game::flow) which event is shown and what is dealt, and lays it out: the answers on the cards
// or on the big card, the scroll with the event text and the hero, the background and the
// location's effects, the pause or darkness an event asks for before it appears. After a result,
// the next button asks the flow where it leads and shows it: the death screen (a second press
// restarts at the checkpoint), a chapter end, an info text or a final, the map, or the next event.
//
// It changes no story state itself: every move of the story is the flow's. It is the one object
// the rules talk to (Game::screenCalls) and the one the shell talks to (GameCanvas::screens.game):
// it hands each call on to the HUD, the screen's controls, the scene root or the music player. Screens that the game does not have yet (the
// chapter-end and final screen, the chapter map, a travel map whose map file did not load) are
// stood in for by placeholder panels that go back with Cancel.
//
// Content mistakes never stop play: the flow reports them and the BugPanel shows each one.
//
// Lifetimes: a component of the game panel node, owned by the scene for the whole run. Cards, big
// card, scroll and panels are nodes of the same scene and are borrowed. The content records the
// cards point at live in the tables, which never change after loading.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Node.h"
#include "engine/Widgets.h"
#include "game/content/Records.h"
#include "game/persistence/StorageLinks.h"
#include "game/rules/EventFlow.h"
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
class FinalPanel;
struct GamePack;
class ScrollPanelScript;

class UIScript : public Component, public GameScreen, public GameScreenCalls, public GameScreenLink {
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

    // Shows a content error the flow reported on the BugPanel (the flow has logged it).
    void ShowContentError(const ContentError& error);

    // Whether the pause before an event is under way (DalayedEvent running).
    bool PauseRunning() const { return _pause && IsRoutineRunning(_pause); }

    // What the screen waits for, once nothing moves: the answer cards, the big card, the next
    // button, the death screen's press, a hand-over to another screen, the map.
    enum class Awaiting {
        Busy,       // still moving: a transition, a pause, a card turning, the scroll rolling
        Cards,      // answer cards to choose from
        BigCard,    // the big card, resolved by the next button
        NoCard,     // an event with nothing to choose and no next button
        Next,       // the next button: a result is shown
        Death,      // the death screen: the next button restarts
        HandOver,   // a chapter end, an info text or a final has the input
        Map,        // the map screen has the input
        Elsewhere,  // another screen (the main menu, a menu, the error panel) has the input
        Stuck,      // the screen can never take input again; StuckReason says why
    };
    Awaiting AwaitingInput() const;
    const std::string& StuckReason() const { return _stuck; }
    // The button of card `card` (1-based) in the layout for `count` dealt answers, or nullptr.
    Node* CardButton(int count, int card) const;
    // The cards that can be chosen now, by place (0-based), when AwaitingInput is Cards.
    std::vector<int> ChoosableCards() const;

    // The game screen was shown or hidden: it starts with no background of its own to carry
    // over, and with no death screen up.
    void ScreenShown();
    void ScreenHidden();

    // [SECTION] Read by the screen's controls and by tests
    int Location() const { return _location; }
    const std::vector<int>& FonEffectsActive() const { return _fonEffectsActive; }
    int FonAnimation() const { return _fonAnimation; }
    int FonAnimationOld() const { return _fonAnimationOld; }
    bool ScrollOpen() const { return _scrollOpen; }
    bool DeathScreenShown() const { return _isDead; }
    // The location look a screen shows without an event (a test of the controls, the death
    // screen): these effects and this background animation, following `animationOld`.
    void SetLocationLook(std::vector<int> effects, int animation, int animationOld);

    // [SECTION] Advancing and death
    // The next button: the death screen or the restart from it, a chapter end, an info text, a
    // final, the map, or the next event (the big card resolves its own answer first).
    void NextEventButton(bool cardsReset);
    // A restart button: back to the checkpoint, reloading slot 0 when a reload is due.
    void DeathButton();
    // Shows background `num` as the death background, stopping the location's effects.
    void SetDeathFon(int num);
    bool IsDead() const;
    // The hand-overs to the final panel.
    void ChapterEnd();
    void InfoText();
    void GameFinal();
    // The placeholder standing for the map screen, once one was needed (nullptr before).
    PlaceholderPanel* MapPlaceholder() const { return _mapPlaceholder; }

    // [SECTION] Handed on to the HUD and the screen's controls
    void MapBtnInteractable(bool interactable);
    void SetUsedItem(int type, int num);
    void CardHover();
    void SetConsequencesPanel(bool shown, const GameEventsAnswerResults* result);
    void SetFonEffect() override;
    void SetFonAnimation() override;
    // Sets the book's page for its next opening; the book button is given by the screen.
    void SetBookTabAndObjectNum(int bookTab, int bookObject);

    // [SECTION] GameScreen: the shell's view of this screen (registered by the screen's builder);
    // what belongs to the screen's controls is handed on to them.
    bool BookButtonUsable() const override;
    bool MapButtonUsable() const override;
    void BookButton() override;
    void MapButton() override;
    bool TitleShown() const override;
    void TitleButton() override;
    bool CardConsequencesUsable(int card) const override;
    void SetConsequencesButton(int card) override;
    bool ConsequencesPanelShown() const override;
    void SetConsequencesPanel(bool shown) override;
    void UpdateTexts() override;
    void UpdateCardLooks() override;

    // [SECTION] GameScreenCalls (what the rules ask of the screens)
    void UpdateParameters() override;
    void AddItem(int num) override;
    void RemoveItem(int num) override;
    void RemoveAllItems() override;
    void AddSkill(int num) override;
    void RemoveSkill(int num) override;
    void RemoveAllSkills() override;
    void SetTitle(int num) override;
    // A new entry in the book: when the book button is on screen, the book will open on it and
    // the button shows that something is new.
    void BookNewRecord(BookTabs tab, int num) override;
    void SaveProfile() override;
    void PlaySound(int num, float volume) override;
    void ShowGameScreen() override;
    void ShowMapScreen() override;
    void FadeToMap() override;
    void CloseGameAndMapScreens() override;
    void ShowInfoText() override;
    void SetMapReturnButton(bool shown) override;
    void ClearRoadEvent() override;
    int PlayingTrack() const override;
    bool MusicPlaying() const override;
    bool MusicLooping() const override;
    void SetMusicLoop(bool loop) override;
    bool MusicFadeOutStarted() const override;
    void NewMusicTrack(int num, float volume, bool loop) override;
    void RemoveMusic(float time) override;
    void ReplayMusicTrack() override;

    // [SECTION] Administrator mode (UIScriptAdmin.cpp)
    Node* AdminPanel = nullptr;         // shown in administrator mode
    Node* AdminPanelOpened = nullptr;   // its expanded look, with the test buttons
    Node* AdminPanelClosed = nullptr;   // its collapsed look, a button that expands it
    Node* AdminButtonsPanel = nullptr;  // one entry per characteristic, made from the template
    std::function<Node*(Node* parent)> AdminParameterTemplate;
    // The pack the tables are read again from (a scene without one reloads nothing).
    const GamePack* Pack = nullptr;
    // The travel map's passages, which every-flag opening opens too (none without a travel map).
    std::function<std::vector<int>()> MapGates;
    void SetAdminPanel() override;
    void OpenAdminPanel(bool open);
    bool AdminPanelIsOpen() const;
    // Makes one entry per characteristic of the content under AdminButtonsPanel.
    void BuildAdminParameterButtons();
    // Shows story event `event` afresh, dropping pending random and battle events.
    void JumpToEvent(int event);
    void TestNextEvent();
    void TestPreviousEvent();
    void TestRandomEvent();
    void TestOpenStatusPanel();
    void TestAddItemPanel();
    void TestRemoveItemPanel();
    void TestAddSkillPanel();
    void TestRemoveSkillPanel();
    void TestAddStatusPanel();
    void TestRemoveStatusPanel();
    void TestNextMusicTrack();
    void TestNextSound();
    void TestNextEffect();
    void TestAddParameter(int index);
    void TestRemoveParameter(int index);
    void TestOpenAllFlags();
    // Reads the pack's tables and localization again, reports the load's errors on the error
    // panel and shows the current event afresh; a pack that no longer loads keeps the old tables.
    // Returns whether the new tables were taken.
    bool TestReload();
    void UpdateAnswerTexts() override;
    int _testSoundNum = 0;
    int _testEffectNum = 0;

    // [SECTION] Run-time state
    int PressedCardNum = 0;           // the card chosen last (CardScript.PressedCardNum)
    bool ChapterMapMustPick = false;  // set when leaving for a chapter map: no way back to the event
    int usedItemType = 0;
    int usedItemNum = 0;

private:
    GameCanvas* Canvas() const;
    bool Admin() const;
    void LoadBackgroundInto(int location, Image* base, Image* layer2, Image* layer1);
    // Loads background `location` into the BackgroundNew images and brings it on screen:
    // cross-faded by the screen's controls, or at once when the scene has none.
    void ShowNewBackground(int location);
    void ShowDeathScreen();
    // The next button's label: "NEXT", or "DEATH_RESTART" while it restarts from the death screen.
    void SetNextLabel(const std::string& key);
    DeathPanelScript* EnsureDeathPanel();
    // The map screen, or a placeholder put in its place when the scene has none.
    Node* EnsureMapPanel();
    // The final panel of the scene, nullptr when it has none.
    FinalPanel* Final() const;

    Game* _game;
    int _location = 0;
    int _fonAnimation = 0;
    int _fonAnimationOld = 0;
    std::vector<int> _fonEffectsActive;
    bool _scrollOpen = false;
    bool _isDead = false;
    mutable std::string _stuck;
    RoutineHandle _pause;
    PlaceholderPanel* _mapPlaceholder = nullptr;
    // The tables the reloads replaced, kept for the run: a card dealt before a reload (one on a
    // hidden screen, or behind an event's pause) still points into them until it is dealt again.
    // Rejected: freeing them once the shown event is dealt afresh, which misses those cards.
    std::vector<std::unique_ptr<ContentTables>> _replacedTables;
};

}  // namespace qm
