// The book: its pages and arrows, where it opens (the pending entry, the title worn), the hero
// name rule and descriptions, the title hints, the endings replayed or not, wearing a title and
// the profile's save on closing, and its pad controls.
#include "game/endings/FinalPanel.h"
#include "game/shell/Navigation.h"
#include "tests/book/BookFixture.h"

namespace qm::test {
namespace {

using ::testing::ElementsAre;

// Each test starts with event 1 on the game screen and opens the book over it. Lists, profile and
// marks are set before Open, since the book takes its page, selection and cells from them as it
// opens.
struct Book : BookFixture {
    void SetUp() override { Show(1); }
    // Both ends are included: Range(1, 5) gives five ids, one more than a page holds. A start
    // above the end gives an empty list.
    std::vector<int> Range(int from, int to) {
        std::vector<int> v;
        for (int i = from; i <= to; ++i) v.push_back(i);
        return v;
    }
};

TEST_F(Book, AFullPageHasNoArrowsAndOneEntryMoreGivesASecondPage) {
    for (int count : {4, 5}) {
        SCOPED_TRACE(count);
        nodes.Items = Range(1, count);
        Open(BookTabs::Items, 0);
        // The page count rounds up and an exact multiple adds no empty page: 4 entries on four
        // cells make one page, 5 make two.
        EXPECT_EQ(book->maxPages(), count == 4 ? 1 : 2);
        EXPECT_EQ(Shown(book->ArrowsPanel), count == 5);
        if (count == 5) {
            EXPECT_EQ(book->PageNumText->text, "1/2");
            EXPECT_FALSE(Shown(book->PreviousPageButton));
            EXPECT_TRUE(Shown(book->NextPageButton));
            Click(book->NextPageButton);
            EXPECT_EQ(book->PageNumText->text, "2/2");
            // Entries reads only active cells, so this also proves that the three cells after the
            // last entry are switched off and do not keep 2, 3 and 4 from the page before.
            EXPECT_THAT(Entries(), ElementsAre(5));
            EXPECT_TRUE(Shown(book->PreviousPageButton));
            EXPECT_FALSE(Shown(book->NextPageButton));
        }
        // Each round closes the book, so the next Open shows it anew with the changed list instead
        // of finding it already up.
        book->ReturnButton();
        Frame();
    }
}

TEST_F(Book, APendingEntryOpensItsPageWithItsCellSelected) {
    nodes.Items = {11, 12, 13, 14, 15, 16, 17, 18};
    struct Case {
        int item, page, cell;
    };
    // 14 is the last cell of the first page, 18 of the second: (position + 1) mod 4 is 0 there.
    for (const Case& c : {Case{12, 1, 1}, Case{14, 1, 3}, Case{15, 2, 0}, Case{18, 2, 3}}) {
        SCOPED_TRACE(c.item);
        // The id is handed over before the panel is shown, and the book turns it into a place in
        // the list. 15 is at index 4, so its page is 4 / 4 + 1 = 2 and its cell 4 % 4 = 0.
        Open(BookTabs::Items, c.item);
        EXPECT_EQ(book->currentPage(), c.page);
        EXPECT_EQ(Selected(), c.cell);
        EXPECT_EQ(NameKey(), "ITEM_" + std::to_string(c.item)) << "the selection opens its detail";
        book->ReturnButton();
        Frame();
    }
}

TEST_F(Book, APendingEntryThatLeftItsListOpensTheFirstPageWithNothingSelected) {
    nodes.Items = {11, 12, 13, 14, 15};
    Open(BookTabs::Items, 16);  // added, then used up
    EXPECT_EQ(book->currentPage(), 1);
    EXPECT_EQ(Selected(), -1);
    // The detail and the hint take turns: with no cell on, the detail is hidden and the hint
    // stands in its place.
    EXPECT_FALSE(Shown(book->SelectedObjectDetail));
    EXPECT_TRUE(Shown(book->DetailHint));
}

TEST_F(Book, AnEmptyListSaysSoAndShowsNoGrid) {
    nodes.Skills.clear();
    Open(BookTabs::Skills, 0);
    EXPECT_TRUE(Shown(book->NoGridObjectsText));
    // The key is compared, not the text shown, so the check does not depend on the wording in the
    // pack's string table.
    EXPECT_EQ(book->NoGridObjectsText->GetComponent<Localize>()->LocalizeKey, "NO_SKILLS");
    EXPECT_FALSE(Shown(book->Grid));
    EXPECT_FALSE(Shown(book->ArrowsPanel));
}

TEST_F(Book, TheTitlesTabOpensAtTheTitleWornAndWithNoneOnThePageOne) {
    struct Case {
        int lastTitle, page, cell;
    };
    // The tab lists every title of the content, earned or not. With 1, 4 and 5 earned, title 4 is
    // still expected in cell 3; a list of earned titles alone would put it in cell 1.
    profile.Titles = {1, 4, 5};
    for (const Case& c : {Case{0, 1, -1}, Case{4, 1, 3}, Case{5, 2, 0}}) {
        SCOPED_TRACE(c.lastTitle);
        profile.LastTitle = c.lastTitle;
        // Entry 0 asks for nothing in particular, which leaves the choice of page and cell to
        // LastTitle.
        Open(BookTabs::Titles, 0);
        EXPECT_TRUE(Shown(book->GridSmall));
        EXPECT_FALSE(Shown(book->Grid));
        EXPECT_EQ(book->currentPage(), c.page);
        EXPECT_EQ(Selected(), c.cell);
        if (c.cell >= 0) {
            EXPECT_FALSE(Shown(book->SetTitleButton)) << "the title worn is not offered again";
        }
        book->ReturnButton();
        Frame();
    }
}

TEST_F(Book, HeroNamesFollowTheGamesMarkThenTheTablesDefault) {
    // The heroes table: 1 and 3 known from the start, 2 not.
    struct Case {
        int hero;
        std::optional<int> known;
        const char* key;
    };
    // A mark set by the game wins over the table, and only the value 1 means known: hero 1 is
    // hidden by a 0 and hero 3 by a 2, though the table knows both. A hero the table does not
    // have, such as 9, counts as unknown.
    for (const Case& c : {Case{1, std::nullopt, "HERO_1"}, Case{2, std::nullopt, "HERO_UNKNOWN_2"}, Case{2, 1, "HERO_2"},
                          Case{1, 0, "HERO_UNKNOWN_1"}, Case{3, 2, "HERO_UNKNOWN_3"}, Case{9, std::nullopt, "HERO_UNKNOWN_9"}}) {
        SCOPED_TRACE(c.key);
        nodes.Characters = {c.hero};
        // The marks are emptied for each case, because a missing mark and a mark of 0 differ: only
        // the missing one falls back to the table.
        nodes.HeroKnown = {};
        if (c.known) nodes.HeroKnown[c.hero] = *c.known;
        Open(BookTabs::Heroes, c.hero);
        EXPECT_EQ(book->Cells()[0]->Name->LocalizeKey, c.key);
        EXPECT_EQ(NameKey(), c.key);
        book->ReturnButton();
        Frame();
    }
}

TEST_F(Book, AHerosDescriptionJoinsItsUnlockedPartsInOrder) {
    nodes.Characters = {1, 2};
    // The order is the one in which the parts are listed, not their numbers: {2, 1} puts part 2
    // first, with a line break between the two.
    nodes.HeroNewDescription[1] = {2, 1};
    Open(BookTabs::Heroes, 1);
    EXPECT_EQ(Description(), "Hero 1 part 2\r\nHero 1 part 1");
    EXPECT_EQ(DetailPicture(), "HERO_1");
    Click(&book->Cells()[1]->node());
    EXPECT_EQ(Description(), "") << "a hero with nothing unlocked has no description";
    // The button for wearing belongs to titles, so a selected hero must not bring it up.
    EXPECT_FALSE(Shown(book->SetTitleButton));
}

TEST_F(Book, ATitleNotEarnedShowsTheHintOnlyAfterTheFirstFinal) {
    profile.Titles = {1};
    struct Case {
        bool hints;
        std::vector<int> finals;
        const char* text;
    };
    // The first case has no final and gets the general text, the second has one and gets the
    // title's own hint. The third keeps that final, so its empty text can only come from
    // HasTitleHint being off.
    for (const Case& c :
         {Case{true, {}, "Reach an ending first"}, Case{true, {3}, "<size=50>Hint</size>\r\nTitle 2 hint"}, Case{false, {3}, ""}}) {
        SCOPED_TRACE(c.text);
        gm.HasTitleHint = c.hints;
        profile.OpenedFinals = c.finals;
        Open(BookTabs::Titles, 0);
        // Cell 1 holds title 2, which is not among the earned ones. The cell can still be
        // selected, but its name and picture stay covered.
        Click(&book->Cells()[1]->node());
        EXPECT_EQ(NameKey(), "CLOSED_TITLE");
        EXPECT_EQ(DetailPicture(), "UNKNOWN_TITLE");
        EXPECT_EQ(Description(), c.text);
        EXPECT_FALSE(Shown(book->SetTitleButton));
        book->ReturnButton();
        Frame();
    }
}

TEST_F(Book, AFinalNeverReachedOnlyClearsTheSelectionAndAReachedOneReplays) {
    profile.OpenedFinals = {3};
    Open(BookTabs::Endings, 0);
    // The content's finals are 1 and 3: the cells show them by their own numbers.
    EXPECT_THAT(Entries(), ElementsAre(1, 3));
    auto* final = endings.finalPanel;
    Click(&book->Cells()[0]->node());
    // Cells on this tab work as buttons: the click is answered by switching the cell off again,
    // whether or not a final follows. A cell left on would not report a second click on it.
    EXPECT_EQ(Selected(), -1);
    EXPECT_FALSE(final->shown());
    EXPECT_EQ(gm.GameState, States::Book);
    Click(&book->Cells()[1]->node());
    EXPECT_EQ(Selected(), -1);
    ASSERT_TRUE(final->shown());
    EXPECT_TRUE(final->checkFinal());
    EXPECT_TRUE(book->shown()) << "the final plays over the book and gives it back";
    EXPECT_GT(endings.finalNode->GetSiblingIndex(), book->node().GetSiblingIndex()) << "and is drawn above it";
    // A replay must not record the final again: the list still holds a single 3.
    EXPECT_THAT(profile.OpenedFinals, ElementsAre(3));
}

TEST_F(Book, WearingATitleShowsItOnTheBarAndOnlyAChangeSavesTheProfile) {
    ShowWithTitles({1, 2}, 1);
    // The stored profile is deleted first, so that finding the key later proves a new write. An
    // empty string from Commit means that it succeeded.
    ASSERT_EQ(prefs.Commit(PrefsTransaction().Delete("Data")), "");
    Open(BookTabs::Titles, 0);
    book->ReturnButton();
    Frame();
    EXPECT_FALSE(prefs.HasKey("Data")) << "closing without a change writes nothing";

    Open(BookTabs::Titles, 0);
    // Title 2 is earned but not worn, the one state in which the button is offered: a title not
    // earned and the title already worn both hide it.
    Click(&book->Cells()[1]->node());
    ASSERT_TRUE(Shown(book->SetTitleButton));
    Press(canvas().GetNewInput().TitleButton);  // the title action wears it
    EXPECT_EQ(profile.LastTitle, 2);
    EXPECT_FALSE(Shown(book->SetTitleButton));
    EXPECT_FALSE(prefs.HasKey("Data")) << "saved when the book closes";
    Press(canvas().GetNewInput().Cancel);
    EXPECT_FALSE(book->shown());
    EXPECT_EQ(gm.GameState, States::Game);
    EXPECT_TRUE(prefs.HasKey("Data"));
    // The bar is given time to change its picture before it is read.
    Wait(0.5);
    EXPECT_EQ(input->TitleIcon->sprite->name, "TITLE_2");
}

TEST_F(Book, ThePadTurnsPagesAndTabsWithinTheirEnds) {
    // Nine entries on four cells make three pages, so a third press to the right has nowhere to
    // go.
    nodes.Items = Range(1, 9);
    Open(BookTabs::Items, 0);
    auto& in = canvas().GetNewInput();
    Press(in.GamepadLB);
    EXPECT_EQ(book->currentPage(), 1) << "no page before the first";
    Press(in.GamepadRB);
    Press(in.GamepadRB);
    EXPECT_EQ(book->currentPage(), 3);
    Press(in.GamepadRB);
    EXPECT_EQ(book->currentPage(), 3);
    Press(in.GamepadLB);
    EXPECT_EQ(book->currentPage(), 2);
    Press(in.GamepadLT);
    // Items is tab 1, so one press to the left reaches tab 0 and the next must stay there instead
    // of wrapping round.
    EXPECT_EQ(book->selectedTab(), 0);
    EXPECT_EQ(book->currentPage(), 1) << "a new tab starts on its first page";
    Press(in.GamepadLT);
    EXPECT_EQ(book->selectedTab(), 0);
    // Four presses lead from tab 0 to tab 4; the other two show that the last tab holds as well.
    for (int i = 0; i < 6; ++i) Press(in.GamepadRT);
    EXPECT_EQ(book->selectedTab(), 4);
    EXPECT_TRUE(Shown(book->TabBackgrounds[0]));
    EXPECT_FALSE(Shown(book->TabBackgrounds[4])) << "the chosen tab shows its own face";
    // A click on a toggle that is on would normally switch it off, which would leave the book with
    // no tab chosen.
    Click(&book->Tabs[4]->node());
    EXPECT_EQ(book->selectedTab(), 4) << "a click on the open tab keeps it open";
    EXPECT_TRUE(book->Tabs[4]->isOn());
    Press(in.BookButton);
    EXPECT_FALSE(book->shown()) << "the book action closes it";
    // Closing switches every tab off, including the one that was open.
    for (Toggle* t : book->Tabs) EXPECT_FALSE(t->isOn());
}

TEST_F(Book, InGamepadModeTheSelectedCellTakesTheFocusAndShowsItsStar) {
    canvas().IsGamepadInterface = true;
    nodes.Items = {11, 12, 13};
    Open(BookTabs::Items, 13);
    // Open has already run one frame; another one passes before the focus is read, so that it can
    // follow the selection.
    Frame();
    Node* cell = &book->Cells()[2]->node();
    EXPECT_EQ(game.scene.events().currentSelectedGameObject(), cell);
    EXPECT_TRUE(book->Cells()[2]->Star->activeSelf());
    EXPECT_FALSE(book->Cells()[0]->Star->activeSelf());
}

TEST_F(Book, TheMapActionIsOffWhileTheBookIsOpen) {
    // The action belongs to the canvas's input and outlives the book. If closing did not turn it
    // on again, the map could not be opened from the game screen afterwards.
    auto& map = canvas().GetNewInput().MapButton;
    Open(BookTabs::Heroes, 0);
    EXPECT_FALSE(map.enabled());
    book->ReturnButton();
    Frame();
    EXPECT_TRUE(map.enabled());
}

TEST_F(Book, TheBookButtonOpensAtTheNewEntryOnceThenAtTheFirstTab) {
    nodes.Items = {15, 16};
    // The new record is kept until the book is next opened. The first click uses it, and 16, at
    // index 1 of the items, is selected; the second click finds nothing pending and lands on the
    // heroes.
    game.screenCalls->BookNewRecord(BookTabs::Items, 16);
    Click(ui->BookBtn);
    ASSERT_TRUE(book->shown());
    EXPECT_EQ(book->selectedTab(), static_cast<int>(BookTabs::Items));
    EXPECT_EQ(Selected(), 1);
    Press(canvas().GetNewInput().Cancel);
    Click(ui->BookBtn);
    EXPECT_EQ(book->selectedTab(), static_cast<int>(BookTabs::Heroes));
}

TEST_F(Book, TheHerosPortraitOpensTheHeroesTabAtThatHeroOnceMet) {
    // Event 1 is about hero 1.
    Node* portrait = screen.heroPanel->node().Find("Frame");
    nodes.Characters.clear();
    Click(portrait);
    EXPECT_FALSE(book->shown()) << "a hero not met opens nothing";
    // A hero counts as met once it is in Characters. Hero 3 is put first so that hero 1 sits in
    // cell 1: otherwise a book that simply took the first cell would pass too.
    nodes.Characters = {3, 1};
    Click(portrait);
    ASSERT_TRUE(book->shown());
    EXPECT_EQ(book->selectedTab(), static_cast<int>(BookTabs::Heroes));
    EXPECT_EQ(Selected(), 1);
    EXPECT_EQ(NameKey(), "HERO_1");
}

TEST_F(Book, ACellSelectedOnOnePageIsNotLeftOnForTheNext) {
    // The list's cells keep one on once the player chose one; turning the page must still clear
    // it, or the next page's first cell would be on without its detail, and a click on it dead.
    nodes.Items = Range(1, 5);
    // Items 1 and 5 both fall on cell 0 of their pages, at indexes 0 and 4, so a state left over
    // from the first page would show on the second.
    Open(BookTabs::Items, 0);
    Click(&book->Cells()[0]->node());
    ASSERT_EQ(NameKey(), "ITEM_1");
    Click(book->NextPageButton);
    EXPECT_EQ(Selected(), -1);
    Click(&book->Cells()[0]->node());
    EXPECT_TRUE(Shown(book->SelectedObjectDetail));
    EXPECT_EQ(NameKey(), "ITEM_5");
}

TEST_F(Book, TheKeysWalkFromTheTabsThroughTheCellsToTheArrowsAndClose) {
    nodes.Items = Range(1, 6);  // four cells on the first page, in one row
    Open(BookTabs::Items, 0);
    canvas().uiManager.KeyboardFocus = true;
    // Presses a key for one frame, releases it for another and returns the name of the node then
    // in focus. The release matters: Down is tapped several times, and a key still held would not
    // count as pressed anew.
    auto tap = [&](qm::Key k) {
        auto& keys = game.scene.input().devices.keyboard.down;
        keys[static_cast<int>(k)] = true;
        Frame();
        keys[static_cast<int>(k)] = false;
        Frame();
        Node* n = game.scene.events().currentSelectedGameObject();
        return n ? n->name : std::string("(none)");
    };
    // The walk starts on the open tab, Items, so that moving down leads into its own cells.
    Focus(game, &book->Tabs[1]->node());
    Frame();
    EXPECT_EQ(tap(qm::Key::Down), "Cell1");
    EXPECT_EQ(tap(qm::Key::Right), "Cell2");
    EXPECT_EQ(tap(qm::Key::Enter), "Cell2");
    EXPECT_EQ(NameKey(), "ITEM_2") << "Enter selects the focused cell";
    EXPECT_EQ(tap(qm::Key::Down), "NextPageButton");
    EXPECT_EQ(tap(qm::Key::Enter), "PreviousPageButton") << "the next arrow is gone on the last page: the focus goes back";
    EXPECT_EQ(book->currentPage(), 2);
    EXPECT_EQ(tap(qm::Key::Down), "ReturnButton");
}

TEST(BookSettings, ABadPageSizeIsNamedAndTheNearestBoundIsUsed) {
    Log log;
    GamePack pack = GamePack::Open(FixturePack("book"), log);
    // The section is replaced in memory, so the fixture's file stays as it is. One value lies
    // below the range and one inside it: only the first is changed and reported, and reading goes
    // on.
    pack.Json["BookPanel"] = {{"MaxCountOnPage", 0}, {"MaxCountTitlesOnPage", 6}};
    BookSettings s = ReadBookSettings(pack, log);
    EXPECT_EQ(s.MaxCountOnPage, 1);
    EXPECT_EQ(s.MaxCountTitlesOnPage, 6);
    ASSERT_FALSE(log.Entries().empty());
    EXPECT_EQ(log.Entries().back().message, "BookPanel.MaxCountOnPage must be at least 1, not 0; 1 is used");
    pack.Json["BookPanel"] = {{"MaxCountTitlesOnPage", 2000000000}};
    EXPECT_EQ(ReadBookSettings(pack, log).MaxCountTitlesOnPage, 48) << "every cell is built with the book";
    EXPECT_EQ(log.Entries().back().message, "BookPanel.MaxCountTitlesOnPage must be at most 48, not 2000000000; 48 is used");
}

}  // namespace
}  // namespace qm::test

namespace qm::test {
namespace {

TEST_F(Book, TheBookStaysOnEveryScreenShape) {
    nodes.Items = Range(1, 9);
    for (Vec2 screenSize : {Vec2{1555, 1080}, Vec2{1920, 1080}, Vec2{2560, 1080}, Vec2{1440, 1080}, Vec2{1080, 1920}}) {
        game.scene.screenSize = screenSize;
        canvas().ComputeScreenMetrics(static_cast<int>(screenSize.x), static_cast<int>(screenSize.y));
        canvas().SetCanvasScaler();
        // Item 5 is on page 2 of 3, so there is a page on either side and the arrows panel is
        // measured with both directions in use.
        Open(BookTabs::Items, 5);
        Frame();
        // The corners are compared with the canvas's size and not with the screen's pixels, as the
        // scaler can make the two differ.
        const Vec2 size = game.scene.canvasSize();
        std::vector<Node*> controls{book->node().Find("Box"), book->ArrowsPanel, book->ReturnBtn};
        for (Toggle* t : book->Tabs) controls.push_back(&t->node());
        for (Node* n : controls) {
            const RectF r = n->LocalRect();
            // Two opposite corners are taken to canvas space. The checks below use the smaller and
            // the larger of each coordinate, so it does not matter which corner ends up on the
            // left or on top.
            const Vec2 a = n->WorldMatrix().Apply({r.x, r.y}), b = n->WorldMatrix().Apply({r.x + r.w, r.y + r.h});
            const std::string where =
                n->name + " on " + std::to_string(static_cast<int>(screenSize.x)) + "x" + std::to_string(static_cast<int>(screenSize.y));
            EXPECT_GE(std::min(a.x, b.x), 0) << where;
            EXPECT_GE(std::min(a.y, b.y), 0) << where;
            EXPECT_LE(std::max(a.x, b.x), size.x) << where;
            EXPECT_LE(std::max(a.y, b.y), size.y) << where;
        }
        book->ReturnButton();
        Frame();
    }
}

}  // namespace
}  // namespace qm::test
