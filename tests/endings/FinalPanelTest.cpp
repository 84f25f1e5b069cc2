// The final panel in its four uses: chapter ends, info texts, finals with their epilogue and
// credits page, and the book's view of a final; its pictures, its closes and its content errors.
//
// The fixture pack's pages: chapter end 1 has one page (picture 0: its own number), chapter end 2
// two (picture 5); info text 4 three (picture 0), info text 5 one (picture 9); final 3 two pages.
// Epilogue page 1 needs item 15, page 2 item 16.
#include "tests/events/EventsFixture.h"

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct Final : EventsFixture {
    FinalPanel* panel = nullptr;
    Final() {
        for (const char* s : {"ChapterEnd_1_1", "ChapterEnd_5_1", "Fon_4", "Fon_9", "GameFinal_3_1", "GameFinal_1_1"}) sprites.Add(s);
        panel = endings.finalPanel;
        nodes.VisibleParameters.clear();
    }
    // The game screen on event 1's result, with `chapterEnd`, `infoText` and `final` pending as a
    // result's effects would leave them; Next opens the panel.
    void ReachResult(int chapterEnd, int infoText, int final) {
        gm.GameState = States::Game;
        Show(1);
        Choose(1);
        Wait(1.0);
        gm.ChapterEndNum = chapterEnd;
        gm.InfoTextNum = infoText;
        gm.GameFinalNum = final;
        Next();
    }
    // Waits out the fades, then presses continue; false when it never came.
    bool Continue() {
        for (int i = 0; i < 4 * 60 && !panel->GetNextBtnActive(); ++i) Frame();
        if (!panel->GetNextBtnActive()) return false;
        Click(panel->NextBtn);
        return true;
    }
    // Presses continue and waits until the next page is on (or the panel has closed).
    bool Turn() {
        if (!Continue()) return false;
        for (int i = 0; i < 4 * 60 && panel->shown() && !panel->GetNextBtnActive(); ++i) Frame();
        return panel->shown();
    }
    std::string Page() { return panel->FinalText->LocalizeKey; }
    std::string Picture() { return panel->BG->sprite ? panel->BG->sprite->name : "(none)"; }
};

TEST_F(Final, AOnePageChapterEndClosesOnTheFirstContinueAndStartsTheNextChapter) {
    ReachResult(1, 0, 0);
    ASSERT_TRUE(panel->shown());
    EXPECT_EQ(gm.GameState, States::Final);
    EXPECT_EQ(Page(), "CHAPTER_END_1_1");
    EXPECT_FALSE(panel->GetNextBtnActive()) << "hidden while the panel fades in";
    Wait(1.1);
    EXPECT_FLOAT_EQ(panel->Group->alpha, 1);
    EXPECT_FALSE(screen.panel->activeSelf()) << "the game screen closes behind the panel";
    ASSERT_EQ(prefs.Commit(PrefsTransaction().Delete("Game0")), "");
    ASSERT_TRUE(Continue());
    // The close's moves come at once: saved as finished, the next chapter's first event.
    EXPECT_EQ(gm.ChapterEndNum, 0);
    EXPECT_TRUE(prefs.HasKey("Game0"));
    EXPECT_TRUE(screen.panel->activeSelf());
    EXPECT_TRUE(gm.ControlBlocked) << "the game screen waits for the fade";
    Wait(1.1);
    EXPECT_FALSE(panel->shown());
    EXPECT_FALSE(gm.ControlBlocked);
    EXPECT_EQ(panel->pagesShown(), 1);
    EXPECT_EQ(gm.CurrentEventNum, 1);
    EXPECT_THAT(DealtAnswers(), ElementsAre(11, 12, 13));
}

TEST_F(Final, ThePageTextIsInTheProfilesFont) {
    game.Fonts = {"fonts/a.ttf", "fonts/b.ttf"};
    profile.FontNum = 1;
    ReachResult(0, 5, 0);
    Wait(0.1);
    EXPECT_EQ(panel->FinalText->node().GetComponent<Text>()->font, "fonts/b.ttf");
}

TEST_F(Final, PicturesFollowTheirTablesAndNumbersZeroOrBelowFallBack) {
    struct Case {
        int chapterEnd, infoText, final;
        const char* picture;
    };
    for (const Case& c : {Case{1, 0, 0, "ChapterEnd_1_1"}, Case{2, 0, 0, "ChapterEnd_5_1"}, Case{0, 4, 0, "Fon_4"}, Case{0, 5, 0, "Fon_9"},
                          Case{0, 0, 3, "GameFinal_3_1"}}) {
        SCOPED_TRACE(c.picture);
        ReachResult(c.chapterEnd, c.infoText, c.final);
        ASSERT_TRUE(panel->shown());
        EXPECT_EQ(Picture(), c.picture);
        canvas().uiManager.CloseInterface(endings.finalNode);
        gm.ChapterEndNum = gm.InfoTextNum = gm.GameFinalNum = 0;
    }
}

TEST_F(Final, AnInfoTextTurnsItsPagesAndGoesBackToTheEvent) {
    ReachResult(0, 4, 0);
    std::vector<std::string> pages{Page()};
    while (Turn() && gm.InfoTextNum > 0) pages.push_back(Page());
    EXPECT_THAT(pages, ElementsAre("INFO_TEXT_4_1", "INFO_TEXT_4_2", "INFO_TEXT_4_3"));
    EXPECT_EQ(gm.InfoTextNum, 0);
    EXPECT_FALSE(panel->shown());
    EXPECT_EQ(gm.GameState, States::Game);
    EXPECT_EQ(ui->ShownEventNum(), 2) << "the event the result led to, shown afresh";
}

// A press during a page's fade finishes that fade and no more: a fade-out goes on to the next
// page's fade-in, a fade-in shows Continue without pressing it. The mouse presses where Continue
// will appear and lets go only once it shows.
TEST_F(Final, APressDuringAPageFadeFinishesThatFadeOnly) {
    game.scene.input().devices.AddGamepad(1, "XInput", "Xbox Controller");
    auto& devices = game.scene.input().devices;
    struct Case {
        const char* name;
        std::function<void(bool)> press;
    };
    const std::vector<Case> cases = {
        {"click",
         [&](bool down) {
             devices.mouse.position = panel->NextBtn->CanvasCenter();
             devices.mouse.buttons[0] = down;
         }},
        {"Enter", [&](bool down) { devices.keyboard.down[static_cast<int>(Key::Enter)] = down; }},
        {"pad A", [&](bool down) { devices.gamepads.at(0).buttons[static_cast<int>(GamepadButton::South)] = down; }},
    };
    auto shortly = [&](const std::function<bool()>& done) {
        for (int i = 0; i < 5 && !done(); ++i) Frame();
        return done();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReachResult(0, 4, 0);
        ASSERT_TRUE(panel->shown());
        Wait(0.2);
        // The panel's fade-in.
        c.press(true);
        Frame();
        EXPECT_TRUE(shortly([&] { return panel->GetNextBtnActive(); }));
        EXPECT_FLOAT_EQ(panel->Group->alpha, 1);
        c.press(false);
        Wait(0.2);
        EXPECT_EQ(Page(), "INFO_TEXT_4_1") << "the press did not also press Continue";
        EXPECT_TRUE(panel->GetNextBtnActive());

        // The page's fade-out: finished, the next page fades in from nothing.
        Click(panel->NextBtn);
        Wait(0.2);
        ASSERT_FALSE(panel->GetNextBtnActive());
        c.press(true);
        Frame();
        c.press(false);
        EXPECT_TRUE(shortly([&] { return Page() == "INFO_TEXT_4_2"; }));
        Frame();
        EXPECT_LT(panel->TextBG->alpha, 0.2f) << "the new page fades in";
        EXPECT_FALSE(panel->GetNextBtnActive());

        // Its fade-in, pressed and held until Continue shows.
        Wait(0.2);
        c.press(true);
        Frame();
        EXPECT_TRUE(shortly([&] { return panel->GetNextBtnActive(); }));
        EXPECT_FLOAT_EQ(panel->TextBG->alpha, 1);
        Wait(0.1);
        c.press(false);
        Wait(0.2);
        EXPECT_EQ(Page(), "INFO_TEXT_4_2");
        EXPECT_TRUE(panel->GetNextBtnActive());
        EXPECT_EQ(panel->pagesShown(), 2);
        EXPECT_EQ(gm.InfoTextNum, 4);

        canvas().uiManager.CloseInterface(endings.finalNode);
        gm.ChapterEndNum = gm.InfoTextNum = gm.GameFinalNum = 0;
    }
}

TEST_F(Final, WithAChapterEndAndAnInfoTextPendingTheChapterEndLeadsAndTheInfoTextStays) {
    // Info text 4 has more pages than chapter end 1: they must not keep the chapter end open. The
    // chapter opened the map, so no new chapter starts (which would clear every pending number).
    ReachResult(1, 4, 0);
    gm.OpenMap = true;
    EXPECT_EQ(Page(), "CHAPTER_END_1_1");
    ASSERT_TRUE(Continue());
    EXPECT_EQ(gm.ChapterEndNum, 0) << "the first continue closed the one-page chapter end";
    EXPECT_EQ(gm.InfoTextNum, 4);
    EXPECT_EQ(panel->pagesShown(), 1);
}

TEST_F(Final, AFinalIsRecordedOnceAndRunsItsPagesEpilogueAndCreditsToTheMainMenu) {
    nodes.Items = {15, 16};
    ReachResult(0, 0, 3);
    EXPECT_THAT(profile.OpenedFinals, ElementsAre(3));
    EXPECT_THAT(panel->finalInfos(), ElementsAre(1, 2));
    // A condition that changes after the final opened changes nothing.
    nodes.Items.clear();
    std::vector<std::string> seen{Page()};
    while (Turn() && !panel->isCredits())
        seen.push_back(panel->FinalInfoBG->alpha > 0 ? panel->FinalInfoText->LocalizeKey + " " + panel->HeroImage->sprite->name : Page());
    EXPECT_THAT(seen, ElementsAre("GAME_FINAL_3_1", "GAME_FINAL_3_2", "GAME_FINAL_INFO_1 HERO_2", "GAME_FINAL_INFO_2 HERO_3"));
    EXPECT_FLOAT_EQ(panel->CreditsBG->alpha, 1);
    EXPECT_EQ(panel->pagesShown(), 5);
    // The credits page: the credits fade, 3 s pass, then the game-end transition to the main menu.
    ASSERT_TRUE(Continue());
    Wait(1.0 + 3.0 + 1.9);
    EXPECT_TRUE(panel->shown()) << "the darkness is not yet full";
    Wait(0.3);
    EXPECT_FALSE(panel->shown());
    EXPECT_TRUE(shell.mainMenu->activeSelf());
    EXPECT_EQ(gm.GameFinalNum, 3) << "the panel does not clear the final";
    Wait(0.6);
    EXPECT_FALSE(gm.ControlBlocked);
}

TEST_F(Final, AFinalReachedAgainAddsNoEntryAndSavesNoProfile) {
    profile.OpenedFinals = {3};
    ASSERT_EQ(prefs.Commit(PrefsTransaction().Delete("Data")), "");
    ReachResult(0, 0, 3);
    ASSERT_TRUE(panel->shown());
    EXPECT_THAT(profile.OpenedFinals, ElementsAre(3));
    EXPECT_FALSE(prefs.HasKey("Data"));
}

TEST_F(Final, AFinalWithNoEpilogueHoldingGoesFromItsLastPageToTheCredits) {
    ReachResult(0, 0, 3);
    EXPECT_THAT(panel->finalInfos(), IsEmpty());
    ASSERT_TRUE(Continue());
    ASSERT_TRUE(Continue());
    Wait(2.1);
    EXPECT_TRUE(panel->isCredits());
    EXPECT_FLOAT_EQ(panel->FinalInfoBG->alpha, 0);
    EXPECT_FLOAT_EQ(panel->TextBG->alpha, 0);
}

TEST_F(Final, TheBooksViewShowsThePagesOnlyAndLeavesTheGameAsItWas) {
    gm.GameState = States::Game;
    Show(1);
    nodes.Items = {15, 16};
    ASSERT_EQ(prefs.Commit(PrefsTransaction().Delete("Data")), "");
    gm.GameState = States::Book;
    panel->CheckGameFinal(3);
    ASSERT_TRUE(panel->shown());
    EXPECT_TRUE(panel->checkFinal());
    EXPECT_EQ(Picture(), "GameFinal_3_1");
    Wait(0.5);
    panel->CheckGameFinal(1);  // while shown: nothing
    EXPECT_EQ(Page(), "GAME_FINAL_3_1");
    EXPECT_EQ(Picture(), "GameFinal_3_1");
    ASSERT_TRUE(Continue());
    Wait(2.1);
    EXPECT_EQ(Page(), "GAME_FINAL_3_2");
    ASSERT_TRUE(Continue());
    Wait(3.1);  // the text fades, a second passes, the panel fades
    EXPECT_FALSE(panel->shown());
    EXPECT_FALSE(panel->isCredits());
    EXPECT_EQ(panel->pagesShown(), 2) << "no epilogue page";
    EXPECT_THAT(profile.OpenedFinals, IsEmpty());
    EXPECT_FALSE(prefs.HasKey("Data"));
    EXPECT_TRUE(screen.panel->activeSelf()) << "the game screen stays open";
    EXPECT_EQ(gm.GameState, States::Book);
}

TEST_F(Final, ANumberItsTableLacksIsReportedAndPlayGoesOn) {
    struct Case {
        int chapterEnd, infoText;
        const char* report;
    };
    for (const Case& c : {Case{7, 0, "BUG_TYPE_6 7"}, Case{0, 8, "BUG_TYPE_7 8"}}) {
        SCOPED_TRACE(c.report);
        ReachResult(c.chapterEnd, c.infoText, 0);
        EXPECT_FALSE(panel->shown());
        ASSERT_TRUE(BugShown());
        EXPECT_EQ(BugText(), c.report);
        EXPECT_EQ(canvas().uiManager.top(), screen.bugPanelNode);
        EXPECT_EQ(gm.ChapterEndNum, 0);
        EXPECT_EQ(gm.InfoTextNum, 0);
        canvas().uiManager.CloseInterface(screen.bugPanelNode);
        Wait(1.0);
        EXPECT_TRUE(screen.panel->activeSelf()) << "play goes on";
        if (BugShown()) canvas().uiManager.CloseInterface(screen.bugPanelNode);  // event 2 deals four answers
    }
}

}  // namespace
}  // namespace qm::test
