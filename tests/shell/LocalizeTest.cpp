/*
 * Checks how a Localize component turns a key into the text and font of the Text or RichText on
 * its node. The fixture holds a Game with a small dictionary and two font lists; a test adds
 * labels, starts the scene and steps it once before looking. After that, a key given to
 * SetLocalizationKey takes effect at once, while a new language or font number in the shared
 * profile reaches active labels on the next tick. Lookups that fail leave the label as it was, and
 * some of them are visible only in the log.
 */
#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "game/Game.h"
#include "game/content/Localize.h"

namespace qm {
namespace {

struct LocalizeFixture : ::testing::Test {
    Game game;
    void SetUp() override {
        // The entries differ in the languages they lack. With German chosen, only MENU_PLAY has a
        // direct translation and the others exercise the fallback.
        auto& t = game.gm.LocalizeText;
        t.insert("MENU_PLAY", {{"ru_RU", "Играть"}, {"en_US", "Play"}, {"de_DE", "Spielen"}});
        t.insert("ONLY_RU", {{"ru_RU", "Только"}});
        t.insert("RU_EN", {{"ru_RU", "Два"}, {"en_US", "Two"}});
        t.insert("NONE", {{"fr_FR", "Rien"}});
        game.storage.NodesData.Language = "de_DE";
        game.Fonts = {"serif", "sans"};
        game.RichTextFonts = {"serif-rich", "sans-rich"};
    }
    // The size has a fraction so that truncation shows. The node owns both components; out only
    // lends a pointer for later changes.
    Text* Label(const std::string& key, Localize** out = nullptr, float size = 40.7f) {
        Node* n = game.scene.root().AddChild("label");
        auto* t = n->AddComponent<Text>();
        t->fontSize = size;
        auto* l = n->AddComponent<Localize>(game, key);
        if (out) *out = l;
        return t;
    }
    void Step() { game.scene.Tick(0.02); }
    std::string LastLog() { return game.log.Entries().empty() ? "" : game.log.Entries().back().message; }
};

TEST_F(LocalizeFixture, LowerCaseKeyShowsTheUpperCaseKeysText) {
    Text* t = Label("menu_play");
    game.scene.Start();
    Step();
    EXPECT_EQ(t->text, "Spielen");
    EXPECT_EQ(t->font, "serif");
    EXPECT_EQ(t->fontSize, 40);  // the authored size, truncated
}

TEST_F(LocalizeFixture, MissingTranslationFallsBackToEnglishThenRussian) {
    Text* ru = Label("ONLY_RU");
    Text* en = Label("RU_EN");
    game.scene.Start();
    Step();
    EXPECT_EQ(ru->text, "Только");
    EXPECT_EQ(en->text, "Two");
    // LastLog sees the newest entry alone, here the one for RU_EN, the label added last.
    EXPECT_EQ(LastLog(), "Для ключа локализации RU_EN нет перевода для языка de_DE");
}

TEST_F(LocalizeFixture, MissingEmptyAndUntranslatedKeysKeepThePreviousText) {
    Localize* l = nullptr;
    Text* t = Label("MENU_PLAY", &l);
    game.scene.Start();
    Step();
    l->SetLocalizationKey("NO_SUCH_KEY");
    EXPECT_EQ(t->text, "Spielen");
    EXPECT_EQ(LastLog(), "В словаре нет ключа NO_SUCH_KEY");
    l->SetLocalizationKey("");
    EXPECT_EQ(LastLog(), " ключ локализации пуст");
    l->SetLocalizationKey("NONE");  // neither English nor Russian either
    EXPECT_EQ(t->text, "Spielen");
}

TEST_F(LocalizeFixture, UpperStyleLeavesPrefixAndPostfixAlone) {
    Localize* l = nullptr;
    Text* t = Label("", &l);
    l->textStyle = TextStyle::Upper;
    game.scene.Start();
    Step();
    l->SetPrefix("» ");
    l->SetPostfix(" (x)");
    l->SetLocalizationKey("menu_play");
    EXPECT_EQ(t->text, "» SPIELEN (x)");
    l->textStyle = TextStyle::Lower;
    game.storage.NodesData.Language = "ru_RU";
    Step();
    // The style also changes the case of Cyrillic letters: Играть becomes играть.
    EXPECT_EQ(t->text, "» играть (x)");
}

TEST_F(LocalizeFixture, LanguageAndFontChangesReachShownTextsWithinOneStep) {
    Localize* l = nullptr;
    Text* t = Label("MENU_PLAY", &l);
    Node* uniqueNode = game.scene.root().AddChild("unique");
    auto* rich = uniqueNode->AddComponent<RichText>();
    rich->font = "own";
    auto* unique = uniqueNode->AddComponent<Localize>(game, "MENU_PLAY");
    // Such a label keeps its own font but still follows the language.
    unique->UniqueFont = true;
    Text* hidden = Label("MENU_PLAY");
    game.scene.Start();
    Step();
    hidden->node().SetActive(false);
    game.storage.NodesData.Language = "en_US";
    game.storage.NodesData.FontNum = 1;
    Step();
    EXPECT_EQ(t->text, "Play");
    EXPECT_EQ(t->font, "sans");
    EXPECT_EQ(rich->text, "Play");
    EXPECT_EQ(rich->font, "own");
    EXPECT_EQ(hidden->text, "Spielen");  // hidden texts follow when shown
    // Activation alone refreshes the text; no step lies between this and the check.
    hidden->node().SetActive(true);
    EXPECT_EQ(hidden->text, "Play");
    game.storage.NodesData.FontNum = 7;  // outside the list: the font stays
    Step();
    EXPECT_EQ(t->font, "sans");
    // The number counts as applied although the list has only two fonts and none was set.
    EXPECT_EQ(l->appliedFontNum(), 7);
}

}  // namespace
}  // namespace qm
