// Every label of the main menu is drawn in the pack's font of the profile, the ones that are no
// text key (the version, the web buttons, the saving-off notice in a pack without its text) as
// well as the localized buttons, and all of them follow a change of the font.
#include "game/shell/MainScreenScript.h"
#include "tests/shell/ShellFixture.h"

namespace qm::test {
namespace {

struct MainMenuFont : ShellFixture {
    MainScreenScript* menu = nullptr;

    MainMenuFont() {
        game.Fonts = {"fonts/Garamond.otf", "fonts/Libertine.otf"};
        game.storage.NodesData.Language = "en_US";
        menu = BuildMainMenu(game, shell, "v1.2.3");
        menu->changeEvery = 0;
        menu->VkAddress = menu->TelegramAddress = "https://studio.example";  // so that the web buttons show
        Wire();
        canvas.screens.mainMenu = menu;
        game.storage.Connect(game.gm, game.lang, game.log, &prefs);
        game.scene.Start();
        Frame();
    }
    Text* Label(const char* group, const char* button) {
        return shell.mainMenu->Find(group)->Find(button)->Find("Label")->GetComponent<Text>();
    }
    std::vector<Text*> Labels() {
        return {menu->VersionText, Label("WebButtons", "ButtonVk"), Label("WebButtons", "ButtonTg"), Label("Buttons", "PlayButton"),
                Label("Buttons", "ExitBtn")};
    }
};

TEST_F(MainMenuFont, TheVersionAndTheWebButtonsUseThePacksFontAsTheMenuDoes) {
    menu->ShowSavingOff(SavingOffReason::InUse);
    Frame();
    auto labels = Labels();
    labels.push_back(menu->SavingOffNotice);
    for (Text* t : labels) EXPECT_EQ(t->font, "fonts/Garamond.otf") << t->node().name << " " << t->text;
    game.storage.NodesData.FontNum = 1;
    Steps(2);
    for (Text* t : labels) EXPECT_EQ(t->font, "fonts/Libertine.otf") << t->node().name << " " << t->text;
    EXPECT_EQ(menu->VersionText->text, "v1.2.3");
}

TEST_F(MainMenuFont, AFontNumberOutsideThePacksListKeepsTheLabelsFont) {
    game.storage.NodesData.FontNum = 7;
    Steps(2);
    for (Text* t : Labels()) EXPECT_EQ(t->font, "fonts/Garamond.otf") << t->node().name;
}

}  // namespace
}  // namespace qm::test
