// The event scroll and the hero panel: texts, the mini-game totals, hero names and changes, the
// panel turning edge-on, and the portrait's way into the book.
#include "tests/events/EventsFixture.h"

namespace qm::test {
namespace {

struct Scroll : EventsFixture {
    ScrollPanelScript& scroll() { return *screen.scroll; }
};

TEST_F(Scroll, HeroNamesFollowWhatThePlayerKnows) {
    struct Case {
        int hero;
        std::optional<int> known;  // the game's own record
        const char* key;
    };
    const Case cases[] = {
        {1, std::nullopt, "HERO_1"},  // known from the start
        {2, std::nullopt, "HERO_UNKNOWN_2"},
        {2, 1, "HERO_2"},             // learned in this game
        {1, 0, "HERO_UNKNOWN_1"},     // the game's record wins
        {9, std::nullopt, "HERO_9"},  // in no table: the plain key, so the gap shows
    };
    gm.CurrentEventNum = 1;
    for (const auto& c : cases) {
        nodes.HeroKnown = {};
        if (c.known) nodes.HeroKnown.insert(c.hero, *c.known);
        gm.GameEventsText.find(1)->Hero = c.hero;
        scroll().SetFirst();
        scroll().SetText();
        scroll().SetEvent();
        EXPECT_EQ(scroll().ScrollHeroName->LocalizeKey, c.key) << c.hero;
    }
}

TEST_F(Scroll, AHeroChangeShowsTheSubstitute) {
    nodes.HeroChange.insert(1, 3);
    Show(1);
    EXPECT_EQ(scroll().heroImg(), 3);
    EXPECT_EQ(screen.heroPanel->HeroImg->sprite->name, "HERO_3");
    EXPECT_EQ(scroll().ScrollHeroName->LocalizeKey, "HERO_3");
}

TEST_F(Scroll, AnEventWithoutHeroTurnsThePanelAway) {
    Show(1);
    EXPECT_TRUE(ui->ScrollHeroPanel->GetBool("Open"));
    EXPECT_FLOAT_EQ(ui->ScrollHeroPanel->node().localRotation.y, 0.f);
    Choose(1);
    Wait(1.0);
    Next();  // event 2 has no hero
    Wait(1.5);
    EXPECT_FALSE(ui->ScrollHeroPanel->GetBool("Open"));
    EXPECT_FLOAT_EQ(std::abs(ui->ScrollHeroPanel->node().localRotation.y), 90.f);
}

TEST_F(Scroll, MiniGameTextShowsTheRunningTotals) {
    gm.LocalizeText.find("EVENT_1")->set("en_US", "Last {0}, total {1}");
    gm.Game21 = true;
    gm.Game21PlayerCards = {7, 5};
    Show(1);
    EXPECT_EQ(scroll().EventText->text, "Last 5, total 12");
    gm.Game21EnemyCards = {10, 9};
    scroll().UpdateText();
    EXPECT_EQ(scroll().EventText->text, "Last 12, total 19");
}

TEST_F(Scroll, ThePortraitOpensTheBookOnlyForAHeroMet) {
    Node* book = screen.panel->AddChild("BookBtn");
    screen.heroPanel->BookBtn = book;
    Show(1);
    screen.heroPanel->HeroButton();
    EXPECT_FALSE(screen.heroPanel->bookOpened);
    nodes.Characters = {1};
    screen.heroPanel->HeroButton();
    EXPECT_TRUE(screen.heroPanel->bookOpened);
    EXPECT_EQ(screen.heroPanel->requestedBookEntry, 1);
}

TEST_F(Scroll, TextChangesWhileTheScrollIsRolledUp) {
    Show(1);
    Choose(1);
    Wait(1.0);
    Next();
    Wait(0.1);  // rolling up: the old text is still there
    EXPECT_EQ(scroll().EventText->text, "A lantern flickers at the ferry.");
    Wait(0.3);  // rolled up and unrolling with the new one
    EXPECT_EQ(scroll().EventText->text, "Event 2 text.");
    EXPECT_TRUE(scroll().GetScrollOpening());
}

}  // namespace
}  // namespace qm::test
