// FinalPanel: the one full-screen panel that tells the story between events in pages of text over
// a picture. It serves four uses: a chapter end, an info text, a game final followed by its
// epilogue pages and a credits page, and a final viewed again from the book.
//
// Pages run from 1 until the first key the localization lacks ("CHAPTER_END_c_k", "INFO_TEXT_i_k",
// "GAME_FINAL_f_k"); each continue fades the page text out and the next one in, 1 s each on fixed
// steps, and the continue button is hidden while anything fades, so a press can never skip a page
// or double a fade. A press during a page's fade (a click, confirm, the pad's A) finishes that
// fade at once instead: a fade-out then goes on to the next page's fade-in, a fade-in shows the
// continue button, which that press does not also press. The closing fades run their full length.
// What the panel's closes do to the story (the chapter end's save and map or next chapter, the
// info text's return to the event, the final's record in the profile) are moves of the story flow
// (EventFlow); the panel only calls them and animates.
//
// A chapter end or info text whose number its table lacks is a content error: the content-error
// panel names it, and the panel closes at once as if it had no pages, so play goes on.
//
// Lifetimes: a component of the panel node that BuildEndings creates under the scene's panels;
// the node and every part it points to belong to the scene for the whole run.
#pragma once

#include <vector>

#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/Widgets.h"
#include "game/rules/GameManager.h"
#include "game/shell/ShellScreens.h"

namespace qm {

struct Game;
class Localize;

class FinalPanel : public Component, public FinalScreen {
public:
    explicit FinalPanel(Game& game) : _game(&game) {}
    ~FinalPanel() override;

    // [SECTION] Parts set by the builder
    Image* BG = nullptr;
    Localize* FinalText = nullptr;
    CanvasGroup* TextBG = nullptr;
    Image* HeroImage = nullptr;
    Localize* FinalInfoText = nullptr;
    CanvasGroup* FinalInfoBG = nullptr;
    CanvasGroup* CreditsBG = nullptr;
    Node* NextBtn = nullptr;
    CanvasGroup* Group = nullptr;  // the whole panel's fading group

    static constexpr float FADE_TIME = 1;
    static constexpr float GAME_CLOSE_WAIT = 3;

    // [SECTION] Opening: the numbers are read from the game state
    void ChapterEnd();
    void InfoText();
    void GameFinal();
    // Shows final `num` again, for the book; nothing while the panel is shown.
    void CheckGameFinal(int num);

    // [SECTION] Continue
    void NextButton() override;
    bool NextButtonActive() const override { return GetNextBtnActive(); }
    bool GetNextBtnActive() const;

    // [SECTION] What the panel shows, for tests and the sim
    bool shown() const { return node().activeSelf(); }
    bool isCredits() const { return _isCredits; }
    bool checkFinal() const { return _checkFinal; }
    int textNum() const { return _textNum; }
    const std::vector<int>& finalInfos() const { return _finalInfos; }
    // Pages shown since the panel opened: page texts, epilogue pages and the credits page.
    int pagesShown() const { return _pagesShown; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class Use { None, ChapterEnd, InfoText, GameFinal, Book };
    void Open(Use use);
    // The use whose pages show now: the book's final, else the first pending number above 0.
    Use PageUse() const;
    std::string PageKey(Use use, int page) const;
    bool HasPage(Use use, int page) const;
    void ShowPage(Use use, int page);
    void ShowNextBtn(bool shown);
    // A number its table lacks: reported on the content-error panel, and play goes on.
    void ReportMissing(Use use, int number);
    static void SetAlpha(CanvasGroup* g, float a) {
        if (g) g->alpha = a;
    }
    static float Alpha(const CanvasGroup* g) { return g ? g->alpha : 0; }

    Routine SetChapterEnd();
    Routine SetNextText();
    Routine SetChapterEndClose();
    Routine SetInfoTextClose();
    Routine SetGameInfo();
    Routine SetGameCredits();
    Routine SetGameClose();
    Routine CloseGameEnd();
    // Fades `group` from its opacity towards `to` over FADE_TIME; a page's fade (`pressFinishes`)
    // ends at the next step after a press.
    Routine FadeGroup(CanvasGroup* group, float to, bool pressFinishes = true);
    void Close();

    Game* _game;
    int _textNum = 1;
    bool _isCredits = false;
    std::vector<int> _finalInfos;
    States _oldGameState = States::MainMenu;
    bool _checkFinal = false;
    int _checkFinalNum = 0;
    int _pagesShown = 0;
    // The page fade a press may finish: counted so that the press which started it (the same
    // frame's continue) does not also finish it.
    int _pageFade = 0, _pageFadeSeen = 0;
    bool _pageFading = false, _finishFade = false;
};

}  // namespace qm
