// The content-error panel speaks the player's language: the demo words its five reports and its
// button in each of its languages, the panel shows them and follows a change of language; a pack
// without a button text keeps the engine's "OK".
#include "game/content/LangSystem.h"
#include "game/content/TextKeys.h"
#include "tests/events/EventsFixture.h"

namespace qm::test {
namespace {

// The demo pack, from the fixtures' folder (tests/fixtures/packs/../../../games/demo).
struct DemoBugPanel : EventsFixture {
    DemoBugPanel() : EventsFixture("../../../games/demo") {}
    Text* CloseLabel() { return screen.bugPanelNode->Find("Box")->Find("CloseButton")->Find("Label")->GetComponent<Text>(); }
};

struct FixtureBugPanel : EventsFixture {
    Text* CloseLabel() { return screen.bugPanelNode->Find("Box")->Find("CloseButton")->Find("Label")->GetComponent<Text>(); }
};

TEST_F(DemoBugPanel, EveryReportAndTheButtonAreWordedInEveryLanguage) {
    ASSERT_EQ(game.lang._langArray, (std::vector<std::string>{"ru_RU", "en_US", "de_DE"}));
    std::vector<std::string> keys{keys::BUG_CLOSE};
    for (int type = 1; type <= 5; ++type) keys.push_back(keys::BugType(type));
    for (const auto& key : keys) {
        const auto* texts = gm.LocalizeText.find(key);
        ASSERT_NE(texts, nullptr) << key;
        for (const auto& lang : game.lang._langArray) {
            const std::string_view* t = texts->find(lang);
            ASSERT_NE(t, nullptr) << key << " " << lang;
            EXPECT_FALSE(t->empty()) << key << " " << lang;
            if (key != keys::BUG_CLOSE) {
                EXPECT_NE(t->find("{0}"), std::string::npos) << key << " " << lang;
            }
        }
    }
}

TEST_F(DemoBugPanel, AMissingEventIsReportedInThePlayersLanguage) {
    const struct {
        const char* lang;
        const char* report;
        const char* button;
    } cases[] = {
        {"en_US", "Event 999 is not in the events table.", "OK"},
        {"ru_RU", "События 999 нет в таблице событий.", "Понятно"},
        {"de_DE", "Ereignis 999 steht nicht in der Ereignistabelle.", "Verstanden"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        profile.Language = c.lang;
        Show(999);
        ASSERT_TRUE(BugShown());
        EXPECT_EQ(BugText(), c.report);
        EXPECT_EQ(CloseLabel()->text, c.button);
        Click(screen.bugPanelNode->Find("Box")->Find("CloseButton"));
        EXPECT_FALSE(BugShown());
    }
}

TEST_F(DemoBugPanel, TheButtonFollowsAChangeOfLanguageAndFont) {
    game.Fonts = {"Serif", "Other"};
    profile.Language = "de_DE";
    Show(999);
    ASSERT_TRUE(BugShown());
    EXPECT_EQ(CloseLabel()->text, "Verstanden");
    // The report is in the profile's font too.
    EXPECT_EQ(screen.bugPanel->BugText->font, "Serif");
    profile.Language = "ru_RU";
    profile.FontNum = 1;
    Wait(0.1);
    EXPECT_EQ(CloseLabel()->text, "Понятно");
    EXPECT_EQ(CloseLabel()->font, "Other");
}

TEST_F(FixtureBugPanel, APackWithoutTheButtonTextKeepsOK) {
    ASSERT_FALSE(containsLocalizationKey(gm.LocalizeText, keys::BUG_CLOSE));
    Show(999);
    ASSERT_TRUE(BugShown());
    EXPECT_EQ(BugText(), "Event 999 is missing.");
    EXPECT_EQ(CloseLabel()->text, "OK");
    EXPECT_FALSE(LogHas(keys::BUG_CLOSE)) << "no error for a text the pack never had";
}

}  // namespace
}  // namespace qm::test
