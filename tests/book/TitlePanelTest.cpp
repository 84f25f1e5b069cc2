// The titles panel of a game without a book button: its pages, its buttons' press rules, its cells
// made on demand, and the title bar's way to it (or to the book's titles tab when there is a book).
#include "tests/book/BookFixture.h"

namespace qm::test {
namespace {

using ::testing::ElementsAre;

// The titles table holds `count` titles when the panels are created.
struct Titles : BookFixture {
    // The table is filled in a callback handed to the base constructor, not in this constructor's
    // body, because the panel works out its page count when it is created; titles added after that
    // would not be counted. The numbers run from 1 to `count` without gaps.
    explicit Titles(int count)
        : BookFixture("book_no_button", [count](EventsFixture& f) {
              f.gm.TitlesText = {};
              for (int t = 1; t <= count; ++t) f.gm.TitlesText[t] = 1;
          }) {}
    // Cells stay in the list when a page needs fewer of them, so the inactive ones are skipped: on
    // page 2 of 19 titles there are 18 cells and the result is {19}.
    std::vector<int> ShownTitles() {
        std::vector<int> out;
        for (TitleScript* c : titles->cells())
            if (c->node().activeSelf()) out.push_back(c->num());
        return out;
    }
};

TEST(TitlesPanel, EighteenTitlesFillOnePageAndNineteenGiveASecondPageOfOne) {
    struct Case {
        int titles, pages;
        std::size_t lastPageCells;
    };
    // A page holds 18 cells, so these two cases sit on either side of the boundary: 19 titles
    // leave 19 - 18 = 1 for page 2.
    for (const Case& c : {Case{18, 1, 18}, Case{19, 2, 1}}) {
        SCOPED_TRACE(c.titles);
        // A fixture without a TestBody is abstract, so the empty override is what lets each case
        // build its own panel with its own count. GoogleTest does not run SetUp or TearDown on
        // such a local object; its setup has to happen in constructors.
        struct Panel : Titles {
            using Titles::Titles;
            void TestBody() override {}
        } f(c.titles);
        f.canvas().uiManager.OpenInterface(f.canvas().TitlePanel);
        f.Frame();
        EXPECT_EQ(f.gm.GameState, States::Titles);
        EXPECT_EQ(f.titles->pagesCount(), c.pages);
        EXPECT_EQ(f.ShownTitles().size(), 18u);
        EXPECT_FALSE(f.titles->PreviousBtn->interactable);
        EXPECT_EQ(f.titles->NextBtn->interactable, c.pages > 1);
        if (c.pages > 1) {
            f.Click(&f.titles->NextBtn->node());
            EXPECT_EQ(f.titles->page(), 2);
            EXPECT_EQ(f.ShownTitles().size(), c.lastPageCells);
            EXPECT_EQ(f.ShownTitles().front(), 19);
            EXPECT_TRUE(f.titles->PreviousBtn->interactable);
            EXPECT_FALSE(f.titles->NextBtn->interactable);
            EXPECT_EQ(f.titles->cells().size(), 18u) << "cells are reused, never made twice";
            f.Click(&f.titles->PreviousBtn->node());
            EXPECT_EQ(f.titles->page(), 1);
            EXPECT_FALSE(f.titles->PreviousBtn->interactable);
        }
    }
}

TEST(TitlesPanel, ThePageCountIsFixedWhenThePanelIsCreated) {
    struct Panel : Titles {
        using Titles::Titles;
        void TestBody() override {}
    } f(18);
    // Counted now, 19 titles would need two pages; the panel keeps the one page it worked out for
    // 18.
    f.gm.TitlesText[19] = 1;  // content loaded after the panel was made
    f.canvas().uiManager.OpenInterface(f.canvas().TitlePanel);
    f.Frame();
    EXPECT_EQ(f.titles->pagesCount(), 1);
    EXPECT_FALSE(f.titles->NextBtn->interactable);
}

struct NoBookButton : BookFixture {
    NoBookButton() : BookFixture("book_no_button") {}
};

TEST_F(NoBookButton, TheTitleBarOpensTheTitlesPanelAndEarnedTitlesShowTheirNames) {
    ShowWithTitles({2}, 2);
    ASSERT_FALSE(Shown(ui->BookBtn)) << "the pack has no book button";
    ASSERT_TRUE(Shown(input->Title));
    Click(input->Title);
    ASSERT_TRUE(Shown(canvas().TitlePanel));
    EXPECT_FALSE(Shown(canvas().BookPanel));
    const auto& cells = titles->cells();
    // Cells are indexed from 0 and titles from 1, so cells[1] is title 2, the earned one, and
    // cells[0] is title 1.
    ASSERT_GE(cells.size(), 2u);
    EXPECT_EQ(cells[1]->Icon->sprite->name, "TITLE_2");
    EXPECT_TRUE(cells[1]->NamePanel->activeSelf());
    EXPECT_EQ(cells[0]->Icon->sprite->name, "UNKNOWN_TITLE");
    EXPECT_FALSE(cells[0]->NamePanel->activeSelf()) << "a title not earned has no name";
    // Cancel closes it and gives the game screen back.
    Press(canvas().GetNewInput().Cancel);
    EXPECT_FALSE(Shown(canvas().TitlePanel));
    EXPECT_EQ(gm.GameState, States::Game);
}

struct WithBookButton : BookFixture {};

TEST_F(WithBookButton, TheTitleBarOpensTheBooksTitlesTabAtTheTitleWorn) {
    ShowWithTitles({1, 5}, 5);
    ASSERT_TRUE(Shown(ui->BookBtn));
    Click(input->Title);
    EXPECT_FALSE(Shown(canvas().TitlePanel));
    ASSERT_TRUE(book->shown());
    EXPECT_EQ(book->selectedTab(), static_cast<int>(BookTabs::Titles));
    // Page 2 holds title 5 alone, so the title worn is the entry at index 0.
    EXPECT_EQ(book->currentPage(), 2);
    EXPECT_THAT(Entries(), ElementsAre(5));
    EXPECT_EQ(Selected(), 0);
}

}  // namespace
}  // namespace qm::test
