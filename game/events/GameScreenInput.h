// GameScreenInput: the game screen as a panel and its own controls. It runs the screen's created,
// shown and hidden steps; each frame it turns keyboard and gamepad actions into the choice of a
// card (one step per push of the stick, nothing on the frame after a panel closed, nothing while
// the scroll unrolls); it dresses the location with its effects (fading layers, particles), starts
// the background animation, cross-fades to a new background and shifts the background layers
// toward the selected card; it keeps the title bar; and it owns the menu, map and book buttons.
//
// Focus: the cards are the screen's default and take Left/Right/Submit themselves; Down moves the
// focus from the cards to the row of HUD buttons (menu, map, book, statuses), where Left/Right
// walk the row, Submit presses the focused button and Up gives the input back to the cards. While
// another panel is on top (the statuses or the content-error panel) the cards take nothing, nor
// on the first frame after it closed, so the press that closed it chooses no card. In a focus mode
// the shown next button (the death screen's restart too) is outlined, since Submit presses it.
//
// It stands in front of the event flow for the shell: it registers itself as the scene root's
// GameScreen and hands the event calls on to the UIScript it wraps, while answering the buttons
// and the title bar itself.
//
// Lifetimes: a component of the game panel node, alive for the whole run; every pointer is a
// borrowed scene object. BuildGameScreenHud builds the HUD and these controls into a game screen
// made by BuildGameScreen, before the scene starts.
#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/Widgets.h"
#include "game/events/GameScreenBuilder.h"
#include "game/shell/ShellScreens.h"

namespace qm {

class HudScript;
class UIScript;
class GameCanvas;

class GameScreenInput : public Component {
public:
    GameScreenInput(Game& game, UIScript& ui);
    ~GameScreenInput() override;

    // [SECTION] Set in the scene
    HudScript* Hud = nullptr;
    Node* Title = nullptr;  // with a CanvasGroup
    Image* TitleIcon = nullptr;
    Text* TitleName = nullptr;
    Node* TitleShowBtn = nullptr;
    Node* TitleHideBtn = nullptr;
    Node* MouseBlock = nullptr;
    Node* MenuBtn = nullptr;
    std::vector<Node*> HudButtons;  // the corner buttons, in reading order

    // [SECTION] Lifecycle: created, shown, hidden, per frame
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // [SECTION] Location effects and background
    void SetFonEffect();
    void FonEffectActivate(int num);
    void FonEffectDeactivate(int num);
    void SetFonAnimation();
    void SetNewBG();
    void CardHover();
    void MoveBGLeft() { MoveBG(-1); }
    void MoveBGCenter() { MoveBG(0); }
    void MoveBGRight() { MoveBG(1); }

    // [SECTION] Title bar
    void SetTitle(int num);
    void TitleButtons(bool show);
    void TitleShowButton(bool show);
    void TitleButton();

    // [SECTION] Buttons
    void MenuButton();
    void MapButton();
    void BookButton() { BookButton(0); }
    void BookButton(int tab);
    void SetBookTabAndObjectNum(int bookTab, int bookObject);
    void SetMapBtn(bool active);
    void MapBtnInteractable(bool active);

    // [SECTION] What the shell asks of the screen's controls (through UIScript)
    bool TitleShown() const;
    bool CardConsequencesUsable(int card) const;
    void SetConsequencesButton(int card);
    bool ConsequencesPanelShown() const;
    void SetConsequencesPanel(bool shown);

    // [SECTION] Read by tests
    // The location effects still fading out.
    const std::vector<int>& FonEffectsDeactivating() const { return _fonEffectsDeactivating; }
    // The book's page for its next opening (SetBookTabAndObjectNum).
    int BookTab() const { return _bookTab; }
    int BookObject() const { return _bookObject; }
    bool cardButtonPressed = false;
    // What the last book request asked for (tab, object); the book screen is not built yet.
    int lastBookTab = -1;
    int lastBookObject = 0;

private:
    bool _fonAnimationActive = true;
    std::vector<int> _fonEffectsDeactivating;
    int _bookTab = 0;
    int _bookObject = 0;
    GameCanvas* Canvas() const;
    void ChooseCards(bool left, bool right, bool submit);
    // The HUD button holding the focus, or nullptr when the cards have it.
    Node* FocusedHudButton() const;
    // The control Up from the cards focuses in administrator mode, nullptr outside it.
    Node* AdminPanelEntry() const;
    // Moves the focus between the cards and the corner buttons; true when the push was used.
    bool MoveFocusBetweenCardsAndHud(float y);
    void ShowNextButtonFocus(bool shown);
    void UnhoverAll();
    void Select(int index);
    int HoveredIndex() const;
    bool CardShown(int index) const;
    bool LoneCard() const;
    void NextFromInput();
    void MoveBG(int direction);
    Routine FonEffectActivateRoutine(int num);
    Routine FonEffectDeactivateRoutine(int num);
    Routine NewBGRoutine();
    Routine MoveBGRoutine(float layer2X, float layer1X);
    Routine TitleRoutine(int num);
    void ShowTitleKey(const std::string& key);
    void ClickSound();

    Game* _game;
    UIScript* _ui;
    std::vector<RoutineHandle> _effectRoutines;
    bool _covered = false;  // another panel was on top last frame
    RoutineHandle _newBG, _moveBG, _title;
};

// Builds the HUD (characteristic rows, life row, item and skill strips, used-item flash,
// consequences and statuses panels) and the screen's controls (title bar, menu, map and book
// buttons, mouse block) into the game screen, and attaches HudScript and GameScreenInput.
struct GameScreenHud {
    HudScript* hud = nullptr;
    GameScreenInput* input = nullptr;
    Node* statusesPanel = nullptr;
};
GameScreenHud BuildGameScreenHud(Game& game, ShellScene& shell, const GameScreenNodes& screen);

}  // namespace qm
