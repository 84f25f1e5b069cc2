/*
 * Checks how the profile's language is picked from the offered ones and how a text is looked up by
 * language and key. SetLanguage and SwitchButton move _langIndex, a position in _langArray counted
 * from 1, and SwitchButton also writes the new language into the profile string. getLocalization
 * reads a LocalizeTable directly and answers a miss with a visible error text and a log entry.
 */
#include <gmock/gmock.h>

#include "game/content/LangSystem.h"

namespace qm {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The order fixes the positions the tests expect: ru_RU is 1, en_US is 2 and de_DE is 3.
LangSystem ThreeLanguages() {
    LangSystem lang;
    lang._langArray = {"ru_RU", "en_US", "de_DE"};
    return lang;
}

// Takes entries of every level, so comparing with a full list also fails on an unexpected extra
// message.
std::vector<std::string> Messages(const Log& log) {
    std::vector<std::string> out;
    for (const auto& entry : log.Entries()) out.push_back(entry.message);
    return out;
}

TEST(LanguageChoice, SetLanguageFollowsTheProfile) {
    LangSystem lang = ThreeLanguages();
    EXPECT_EQ(lang._langIndex, 1);
    lang.SetLanguage("de_DE");
    EXPECT_EQ(lang._langIndex, 3);
    lang.SetLanguage("fr_FR");  // not offered: unchanged
    EXPECT_EQ(lang._langIndex, 3);
    lang.SetLanguage("en_US");
    EXPECT_EQ(lang._langIndex, 2);
}

TEST(LanguageChoice, SwitchButtonCyclesBothWays) {
    struct Case {
        const char* from;
        bool plus;
        const char* to;
        int index;
    };
    const Case cases[] = {
        {"de_DE", true, "ru_RU", 1},   // from the last back to the first
        {"ru_RU", false, "de_DE", 3},  // from the first to the last
        {"ru_RU", true, "en_US", 2},
        {"en_US", false, "ru_RU", 1},
    };
    for (const auto& c : cases) {
        LangSystem lang = ThreeLanguages();
        std::string profileLanguage = c.from;
        // Moves _langIndex to the starting language, since a new LangSystem stands at 1 whatever
        // the profile says.
        lang.SetLanguage(profileLanguage);
        lang.SwitchButton(c.plus, profileLanguage);
        EXPECT_EQ(profileLanguage, c.to) << c.from << (c.plus ? " +" : " -");
        EXPECT_EQ(lang._langIndex, c.index);
    }
}

TEST(LanguageChoice, SwitchButtonNeverLeavesTheList) {
    LangSystem empty;
    std::string profileLanguage = "ru_RU";
    empty.SwitchButton(true, profileLanguage);
    EXPECT_EQ(profileLanguage, "ru_RU");

    LangSystem lang = ThreeLanguages();
    lang._langIndex = 7;  // stale index from a longer list
    lang.SwitchButton(true, profileLanguage);
    EXPECT_EQ(profileLanguage, "ru_RU");
    // Positions start at 1, so 0 lies before the list; a step back must still land on an entry,
    // the last one.
    lang._langIndex = 0;
    lang.SwitchButton(false, profileLanguage);
    EXPECT_EQ(profileLanguage, "de_DE");
}

TEST(LanguageChoice, CheckLangComparesExactly) {
    LangSystem lang = ThreeLanguages();
    EXPECT_TRUE(lang.CheckLang("de_DE"));
    EXPECT_FALSE(lang.CheckLang("de"));
    EXPECT_FALSE(lang.CheckLang("DE_DE"));
    EXPECT_FALSE(LangSystem().CheckLang("en_US"));
}

class DirectLookup : public ::testing::Test {
protected:
    // ONLY_RU has just a Russian text, so a lookup can fail on the language while the key is
    // there.
    LocalizeTable table{{"EVENT_1", {{"ru_RU", "Дорога"}, {"en_US", "The road"}}}, {"ONLY_RU", {{"ru_RU", "Только"}}}};
    Log log;
};

TEST_F(DirectLookup, ReturnsTheProfileLanguagesText) {
    EXPECT_EQ(getLocalization(table, "en_US", "EVENT_1", log), "The road");
    EXPECT_EQ(getLocalization(table, "ru_RU", "EVENT_1", log), "Дорога");
    EXPECT_THAT(Messages(log), IsEmpty());
}

TEST_F(DirectLookup, ARunawayTextIsShownCutToTheLongestAnyScreenShows) {
    // A cell of one letter repeated past the bound, ending in a two-byte letter across the cut.
    std::string cell = std::string(kMaxTextBytes - 1, 'a') + "\xC3\xA9" + "tail";
    // The two-byte letter starts at the last byte the bound allows, so a cut at exactly
    // kMaxTextBytes would keep half of it and show broken UTF-8.
    table.insert("HUGE", {{"en_US", cell}});
    std::string shown = getLocalization(table, "en_US", "HUGE", log);
    EXPECT_EQ(shown, std::string(kMaxTextBytes - 1, 'a')) << "cut before the letter the bound would split";
}

TEST_F(DirectLookup, MissingKeyShowsAVisibleErrorText) {
    // No case conversion: the lower-case key is a different key.
    EXPECT_EQ(getLocalization(table, "en_US", "event_1", log), "!!! В локализации нет ключа event_1 !!! ");
    // The log gets the message without the closing " !!! " that the shown text has.
    EXPECT_THAT(Messages(log), ElementsAre("!!! В локализации нет ключа event_1"));
}

TEST_F(DirectLookup, MissingLanguageShowsAVisibleErrorTextWithoutFallback) {
    // The Russian text of this key must not stand in for the missing German one.
    EXPECT_EQ(getLocalization(table, "de_DE", "ONLY_RU", log), "!!! В локализации для ключа ONLY_RU нет языка de_DE !!! ");
    EXPECT_THAT(Messages(log), ElementsAre("!!! В локализации для ключа ONLY_RU нет языка de_DE"));
}

TEST_F(DirectLookup, ContainsComparesKeysExactly) {
    EXPECT_TRUE(containsLocalizationKey(table, "EVENT_1"));
    EXPECT_FALSE(containsLocalizationKey(table, "event_1"));
    EXPECT_FALSE(containsLocalizationKey(table, "EVENT_2"));
}

}  // namespace
}  // namespace qm
