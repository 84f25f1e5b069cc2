/*
 * Runs the panel's pages as a chain of routines driven by presses. Open resets the counters, picks
 * the picture, shows page 1 and starts the fade-in; a routine that leaves a page up ends by
 * showing the continue button, and NextButton hides it and starts the next routine. That choice
 * rests on the pending numbers in the game state, `_checkFinal`, `_isCredits` and the epilogue
 * numbers left in `_finalInfos`. Once a text page has faded in, `_textNum` names the page after
 * it. Update runs beside the routines and tells a page's fade to finish early.
 */
#include "game/endings/FinalPanel.h"

#include "engine/Scene.h"
#include "game/Game.h"
#include "game/content/LangSystem.h"
#include "game/content/Localize.h"
#include "game/content/TextKeys.h"
#include "game/events/BugPanel.h"
#include "game/rules/GameController.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/Navigation.h"

namespace qm {

FinalPanel::~FinalPanel() {
    // Gives the canvas back its default final screen so that it keeps no pointer to a destroyed
    // panel; a registration that has passed to another panel is left alone.
    if (GameCanvas* c = CanvasOf(*_game); c && c->screens.final == this) c->screens.final = ShellScreens::Default<FinalScreen>();
}

// [SECTION] Showing and hiding

void FinalPanel::OnEnable() {
    auto& gm = _game->gm;
    _isCredits = false;
    _oldGameState = gm.GameState;
    gm.GameState = States::Final;
    ShowNextBtn(false);
    _pageFading = _finishFade = false;
    // The text group starts opaque inside the transparent whole, so page 1 appears with the
    // panel's own fade; later pages fade the text group alone.
    SetAlpha(Group, 0);
    SetAlpha(TextBG, 1);
    SetAlpha(FinalInfoBG, 0);
    SetAlpha(CreditsBG, 0);
}

void FinalPanel::OnDisable() {
    // A book view puts back the state saved in OnEnable; after the other uses the state is left as
    // it stands.
    if (_checkFinal) _game->gm.GameState = _oldGameState;
}

void FinalPanel::Close() {
    if (GameCanvas* canvas = CanvasOf(*_game))
        canvas->uiManager.CloseInterface(&node());
    else
        node().SetActive(false);
}

// [SECTION] Opening

void FinalPanel::ChapterEnd() {
    const int num = _game->gm.ChapterEndNum;
    if (!_game->gm.ChapterEndsText.contains(num)) return ReportMissing(Use::ChapterEnd, num);
    Open(Use::ChapterEnd);
}

void FinalPanel::InfoText() {
    const int num = _game->gm.InfoTextNum;
    if (!_game->gm.InfoTextsText.contains(num)) return ReportMissing(Use::InfoText, num);
    Open(Use::InfoText);
}

void FinalPanel::GameFinal() { Open(Use::GameFinal); }

void FinalPanel::CheckGameFinal(int num) {
    if (node().activeSelf()) return;
    _checkFinalNum = num;
    Open(Use::Book);
}

void FinalPanel::Open(Use use) {
    auto& gm = _game->gm;
    // Set before the node is shown, because PageUse, NextButton and OnDisable read it to tell a
    // book view from the running story.
    _checkFinal = use == Use::Book;
    _finalInfos.clear();
    _textNum = 1;
    _pagesShown = 0;
    if (use == Use::GameFinal) {
        _game->flow.RecordFinal();
        for (const auto& [num, info] : gm.GameFinalInfoText)
            if (GameController::CheckStat(*_game, info.Conditions)) _finalInfos.push_back(num);
    }
    GameCanvas* canvas = CanvasOf(*_game);
    std::string picture;
    switch (use) {
        case Use::ChapterEnd: {
            const int* p = gm.ChapterEndsText.find(gm.ChapterEndNum);
            // A table value above 0 names the picture in place of the number itself: chapter end 3
            // with value 2 takes ChapterEnd_2_1, with value 0 ChapterEnd_3_1.
            picture = "ChapterEnd_" + std::to_string(p && *p > 0 ? *p : gm.ChapterEndNum) + "_1";
            break;
        }
        case Use::InfoText: {
            const int* p = gm.InfoTextsText.find(gm.InfoTextNum);
            picture = "Fon_" + std::to_string(p && *p > 0 ? *p : gm.InfoTextNum);
            break;
        }
        case Use::GameFinal:
            picture = "GameFinal_" + std::to_string(gm.GameFinalNum) + "_1";
            break;
        case Use::Book:
            picture = "GameFinal_" + std::to_string(_checkFinalNum) + "_1";
            break;
        case Use::None:
            break;
    }
    if (BG) BG->sprite = canvas ? canvas->GetSprite(picture) : nullptr;
    ShowPage(use, 1);
    if (canvas)
        canvas->uiManager.OpenInterface(&node());
    else
        node().SetActive(true);
    StartRoutine(SetChapterEnd());
}

void FinalPanel::ReportMissing(Use use, int number) {
    const bool chapterEnd = use == Use::ChapterEnd;
    ContentError error = _game->flow.Report(chapterEnd ? ContentErrorKind::MissingChapterEnd : ContentErrorKind::MissingInfoText, number);
    // The panel has nothing to show: it closes at once, as after its last page.
    if (chapterEnd)
        _game->flow.CloseChapterEnd();
    else
        _game->flow.CloseInfoText();
    // Opened last, the report is on top of whatever the close opened.
    GameCanvas* canvas = CanvasOf(*_game);
    if (auto* bug = canvas && canvas->BugPanel ? canvas->BugPanel->GetComponent<BugPanel>() : nullptr) bug->SetBug(error.text);
}

// [SECTION] Pages

FinalPanel::Use FinalPanel::PageUse() const {
    const auto& gm = _game->gm;
    if (_checkFinal) return Use::Book;
    if (gm.ChapterEndNum > 0) return Use::ChapterEnd;
    if (gm.GameFinalNum > 0) return Use::GameFinal;
    if (gm.InfoTextNum > 0) return Use::InfoText;
    return Use::None;
}

std::string FinalPanel::PageKey(Use use, int page) const {
    const auto& gm = _game->gm;
    switch (use) {
        case Use::ChapterEnd:
            return keys::ChapterEnd(gm.ChapterEndNum, page);
        case Use::InfoText:
            return keys::InfoText(gm.InfoTextNum, page);
        case Use::GameFinal:
            return keys::GameFinal(gm.GameFinalNum, page);
        case Use::Book:
            return keys::GameFinal(_checkFinalNum, page);
        case Use::None:
            break;
    }
    return {};
}

bool FinalPanel::HasPage(Use use, int page) const {
    return use != Use::None && containsLocalizationKey(_game->gm.LocalizeText, PageKey(use, page));
}

void FinalPanel::ShowPage(Use use, int page) {
    if (FinalText) FinalText->SetLocalizationKey(PageKey(use, page));
    ++_pagesShown;
}

void FinalPanel::ShowNextBtn(bool shown) {
    if (!NextBtn) return;
    NextBtn->SetActive(shown);
    // Focus moves only when the button lies in the top panel, so a panel opened over this one
    // keeps it.
    if (shown && InTopPanel(*_game, NextBtn)) Focus(*_game, NextBtn);
}

bool FinalPanel::GetNextBtnActive() const { return NextBtn && NextBtn->activeSelf(); }

// [SECTION] Continue

void FinalPanel::NextButton() {
    // Hidden while anything fades: a press then would start a second fade over the first.
    if (!GetNextBtnActive() || !node().activeSelf()) return;
    ShowNextBtn(false);
    if (GameCanvas* canvas = CanvasOf(*_game)) canvas->PlaySound(GameManager::SOUND_CLICK, GameManager::SOUND_CLICK_VOLUME);
    const auto& gm = _game->gm;
    if (_checkFinal) {
        StartRoutine(HasPage(Use::Book, _textNum) ? SetNextText() : CloseGameEnd());
        return;
    }
    if (_isCredits) {
        StartRoutine(SetGameClose());
        return;
    }
    // Only the pages of the use on show count: with a chapter end and an info text both pending,
    // an info text's later page must not keep the chapter end open on a page it lacks.
    if (HasPage(PageUse(), _textNum)) {
        StartRoutine(SetNextText());
        return;
    }
    // No text page is left. For a final with two text pages and one epilogue number, the presses
    // bring page 2, the epilogue page, the credits and then the close: `_textNum` stays at 3 after
    // page 2 while `_finalInfos` runs empty.
    if (gm.ChapterEndNum > 0)
        StartRoutine(SetChapterEndClose());
    else if (gm.InfoTextNum > 0)
        StartRoutine(SetInfoTextClose());
    else if (gm.GameFinalNum > 0)
        StartRoutine(_finalInfos.empty() ? SetGameCredits() : SetGameInfo());
}

// [SECTION] Timed routines

void FinalPanel::Update() {
    if (!_pageFading || _finishFade || _game->gm.ControlBlocked) return;
    // The first Update that sees a new fade only notes its number, so the press that started the
    // fade, still reported in that frame, is not taken.
    if (_pageFadeSeen != _pageFade) {
        _pageFadeSeen = _pageFade;
        return;
    }
    GameCanvas* canvas = CanvasOf(*_game);
    if (!canvas || !InTopPanel(*_game, &node())) return;
    auto& in = canvas->GetNewInput();
    if (in.Submit.WasPressedThisFrame() || in.Click.WasPressedThisFrame()) _finishFade = true;
}

Routine FinalPanel::FadeGroup(CanvasGroup* group, float to, bool pressFinishes) {
    // A fade runs the full span from the opposite end, 0 to 1 or 1 to 0, whatever opacity the
    // group has at that moment.
    const float from = 1 - to;
    if (!pressFinishes) {
        co_await Fade(FADE_TIME, [group, from, to](float p) { SetAlpha(group, Lerp(from, to, p)); });
        SetAlpha(group, to);
        co_return;
    }
    ++_pageFade;
    _pageFading = true;
    _finishFade = false;
    for (float t = 0; t < FADE_TIME && !_finishFade;) {
        t += co_await FixedStep{};
        // The last step can pass FADE_TIME, hence the clamp. After a press the loop ends early and
        // the SetAlpha below it jumps to `to`.
        SetAlpha(group, Lerp(from, to, Clamp01(t / FADE_TIME)));
    }
    _pageFading = false;
    _finishFade = false;
    SetAlpha(group, to);
}

// The opening routine of every use, not just the chapter end. It leaves `_textNum` at 2, the page
// the first press asks for.
Routine FinalPanel::SetChapterEnd() {
    co_await FadeGroup(Group, 1);
    _textNum += 1;
    // The game's own panel is closed only once this one has faded in over it; a book view leaves
    // it alone.
    if (GameCanvas* canvas = CanvasOf(*_game); canvas && !_checkFinal) canvas->uiManager.CloseInterface(canvas->UIPanel);
    ShowNextBtn(true);
}

Routine FinalPanel::SetNextText() {
    co_await FadeGroup(TextBG, 0);
    // Changed between the two fades, while the text is invisible, so the swap is not seen.
    ShowPage(PageUse(), _textNum);
    co_await FadeGroup(TextBG, 1);
    _textNum += 1;
    ShowNextBtn(true);
}

Routine FinalPanel::SetChapterEndClose() {
    auto& gm = _game->gm;
    // The story moves on before the fade, so what it opens is uncovered as the panel fades.
    _game->flow.CloseChapterEnd();
    // The screen opened below takes no input until the panel has faded from over it.
    gm.ControlBlocked = true;
    co_await FadeGroup(Group, 0, false);
    gm.ControlBlocked = false;
    Close();
}

Routine FinalPanel::SetInfoTextClose() {
    auto& gm = _game->gm;
    _game->flow.CloseInfoText();
    gm.ControlBlocked = true;
    co_await FadeGroup(Group, 0, false);
    gm.ControlBlocked = false;
    Close();
}

Routine FinalPanel::SetGameInfo() {
    // The first epilogue page replaces the text, a later one the epilogue page before it; the
    // opacities tell which, as a faded-out text group stays at 0.
    if (Alpha(TextBG) > 0)
        co_await FadeGroup(TextBG, 0);
    else if (Alpha(FinalInfoBG) > 0)
        co_await FadeGroup(FinalInfoBG, 0);
    if (_finalInfos.empty()) co_return;
    const int info = _finalInfos.front();
    // Taken off the list at once, so NextButton finds it empty after the last one and goes on to
    // the credits.
    _finalInfos.erase(_finalInfos.begin());
    const GameFinalInfo* record = _game->gm.GameFinalInfoText.find(info);
    GameCanvas* canvas = CanvasOf(*_game);
    if (HeroImage) HeroImage->sprite = canvas && record ? canvas->GetSprite("HERO_" + std::to_string(record->ImageNum)) : nullptr;
    if (FinalInfoText) {
        FinalInfoText->SetLocalizationKey(keys::GameFinalInfo(info));
        FinalInfoText->node().SetActive(true);
    }
    ++_pagesShown;
    co_await FadeGroup(FinalInfoBG, 1);
    ShowNextBtn(true);
}

Routine FinalPanel::SetGameCredits() {
    if (Alpha(TextBG) > 0)
        co_await FadeGroup(TextBG, 0);
    else if (Alpha(FinalInfoBG) > 0)
        co_await FadeGroup(FinalInfoBG, 0);
    ++_pagesShown;
    co_await FadeGroup(CreditsBG, 1);
    _isCredits = true;
    ShowNextBtn(true);
}

Routine FinalPanel::SetGameClose() {
    co_await FadeGroup(CreditsBG, 0, false);
    co_await Seconds{GAME_CLOSE_WAIT};
    if (GameCanvas* canvas = CanvasOf(*_game)) canvas->DarknessGameEnd();
}

// Takes three seconds: the text fades for 1 s, the picture stays alone for 1 s, then the whole
// panel fades for 1 s.
Routine FinalPanel::CloseGameEnd() {
    co_await FadeGroup(TextBG, 0, false);
    co_await Seconds{FADE_TIME};
    co_await FadeGroup(Group, 0, false);
    Close();
}

}  // namespace qm
