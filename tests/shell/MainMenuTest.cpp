// The main menu: the load button rule, background placement and the cross-fade, the web buttons
// and starting a new game through the load transition; the focus with keys and a pad alone.
#include <functional>

#include "game/shell/MainScreenScript.h"
#include "tests/shell/ShellFixture.h"

namespace qm::test {
namespace {

struct MainMenu : ShellFixture {
    MainScreenScript* menu = nullptr;
    std::vector<std::string> opened;

    MainMenu() {
        menu = BuildMainMenu(game, shell, "v1.2.3");
        menu->changeEvery = 0;  // the tests start every change themselves
        // Records the addresses in place of opening a browser.
        menu->openAddress = [this](const std::string& a) { opened.push_back(a); };
        menu->VkAddress = "https://vk.example/studio";
        menu->TelegramAddress = "https://t.example/studio";
    }
    // The two lists run in parallel: colors[i] is the label colour for background fons[i].
    // Everything is set before the scene starts, because the first background is chosen from these
    // lists.
    void Start(std::vector<int> fons, std::vector<Color> colors) {
        menu->Fons = std::move(fons);
        menu->FonTextColor = std::move(colors);
        Wire();
        canvas.screens.mainMenu = menu;
        game.storage.Connect(game.gm, game.lang, game.log, &prefs);
        game.scene.Start();
        Frame();
    }
    // The load, web and exit buttons and the background are decided when the menu opens. A test
    // that changes what they depend on calls this to have them decided again.
    void Reopen() {
        canvas.uiManager.CloseInterface(shell.mainMenu);
        canvas.uiManager.OpenInterface(shell.mainMenu);
        Frame();
    }
};

const Color Red = Color::RGBA8(255, 0, 0), Blue = Color::RGBA8(0, 0, 255);

TEST_F(MainMenu, LoadButtonNeedsSeveralSlotsAndOneStoredGame) {
    struct Case {
        int slots;
        std::vector<int> saved;
        bool shown;
    };
    Start({1}, {Red});
    // The button needs at least two slots and a stored game in one of them. One slot with a game
    // hides it, three slots with only slot 2 filled show it, and three empty slots hide it.
    for (const Case& c : {Case{1, {0}, false}, Case{3, {2}, true}, Case{3, {}, false}, Case{2, {0}, true}, Case{0, {0}, false}}) {
        // Clears all three keys first, so no case inherits the games stored by the one before.
        for (int slot = 0; slot < 3; ++slot) prefs.DeleteKey("Game" + std::to_string(slot));
        for (int slot : c.saved) prefs.SetString("Game" + std::to_string(slot), "x");
        game.gm.SavesCount = c.slots;
        Reopen();
        EXPECT_EQ(menu->LoadBtn->activeSelf(), c.shown) << c.slots << " slots";
        EXPECT_EQ(game.gm.GameState, States::MainMenu);
    }
}

TEST_F(MainMenu, LayeredAndSingleBackgrounds) {
    // Background 5 is a single picture, while 6 exists only as three layers: part 3 goes to BG1
    // itself, and parts 2 and 1 go to the layer images of the same number.
    for (const char* s : {"Fon_5", "Fon_6_3", "Fon_6_2", "Fon_6_1"}) sprites.Add(s);
    Start({5}, {Red});
    EXPECT_EQ(menu->BG1->sprite, sprites.sprites["Fon_5"]);
    EXPECT_FALSE(menu->BG1_Layer_2->node().activeSelf());
    EXPECT_FALSE(menu->BG1_Layer_1->node().activeSelf());
    EXPECT_EQ(menu->GameName->color, Red);
    EXPECT_EQ(menu->VersionText->color, Red);
    EXPECT_EQ(menu->VersionText->text, "v1.2.3");
    menu->Fons = {6};
    Reopen();
    EXPECT_EQ(menu->BG1->sprite, sprites.sprites["Fon_6_3"]);
    EXPECT_EQ(menu->BG1_Layer_2->sprite, sprites.sprites["Fon_6_2"]);
    EXPECT_EQ(menu->BG1_Layer_1->sprite, sprites.sprites["Fon_6_1"]);
    EXPECT_TRUE(menu->BG1_Layer_2->node().activeSelf());
    EXPECT_TRUE(menu->BG1_Layer_1->node().activeSelf());
}

TEST_F(MainMenu, CrossFadeBlendsTheLabelsToTheNewBackground) {
    for (const char* s : {"Fon_1", "Fon_2"}) sprites.Add(s);
    Start({1, 2}, {Red, Blue});
    // Either background may come first, so the expectations below depend on this. It is an index
    // into Fons, not a picture number: 0 means Fon_1 with Red, and 1 means Fon_2 with Blue.
    int from = menu->_currentfonNum;
    bool first = menu->_firstFon;
    menu->ChangeFon();
    EXPECT_NE(menu->_currentfonNum, from);
    // The whole fade takes about 150 steps. Here red and blue are each near 0.5, well above the
    // 0.3 asked for; the 80 further steps make 155 and lie past the end.
    Steps(75);  // halfway
    Color mid = menu->VersionText->color;
    EXPECT_GT(mid.r, 0.3f);
    EXPECT_GT(mid.b, 0.3f);
    EXPECT_NEAR(menu->BG1->node().GetComponent<CanvasGroup>()->alpha, 0.5f, 0.05f);
    Steps(80);
    Color end = from == 0 ? Blue : Red;
    EXPECT_EQ(menu->VersionText->color, end);
    // Once the fade is over, BG1 carries the new picture at full alpha and BG2 is transparent, so
    // BG1 is always the one to check at rest.
    EXPECT_EQ(menu->BG1->sprite, sprites.sprites[from == 0 ? "Fon_2" : "Fon_1"]);
    EXPECT_FLOAT_EQ(menu->BG1->node().GetComponent<CanvasGroup>()->alpha, 1);
    EXPECT_FLOAT_EQ(menu->BG2->node().GetComponent<CanvasGroup>()->alpha, 0);
    EXPECT_NE(menu->_firstFon, first);
}

TEST_F(MainMenu, OneBackgroundFadesOntoItselfAndKeepsItsColour) {
    sprites.Add("Fon_1");
    Start({1}, {Red});
    menu->ChangeFon();
    // 160 steps cover the whole fade. The colour is compared after each one, because a blend of
    // Red with Red must not drift even for a moment.
    for (int i = 0; i < 160; ++i) {
        Steps(1);
        ASSERT_EQ(menu->VersionText->color, Red);
    }
    EXPECT_EQ(menu->BG1->sprite, sprites.sprites["Fon_1"]);
}

TEST_F(MainMenu, WebButtonsOnlyFromTheMainMenu) {
    Start({1}, {Red});
    menu->ButtonVk();
    menu->ButtonTg();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://vk.example/studio", "https://t.example/studio"}));
    // In any other state the handlers do nothing, so the count stays at the two addresses opened
    // above.
    for (States s : {States::Menu, States::Credits, States::Game}) {
        game.gm.GameState = s;
        menu->ButtonVk();
        menu->ButtonTg();
    }
    EXPECT_EQ(opened.size(), 2u);
}

// A web button shows only for an address the pack gives, with the pack's picture in place of its
// short name; a pack without the pictures keeps the short names.
TEST_F(MainMenu, WebButtonsFollowTheirAddressAndShowThePacksPicture) {
    struct Case {
        const char* vk;
        const char* tg;
    };
    sprites.Add("UI_IconCommunity");
    sprites.Add("UI_IconMessage");
    Start({1}, {Red});
    for (const Case& c : {Case{"", ""}, Case{"https://vk.example/studio", ""}, Case{"", "https://t.example/studio"},
                          Case{"https://vk.example/studio", "https://t.example/studio"}}) {
        SCOPED_TRACE(std::string(c.vk) + " | " + c.tg);
        menu->VkAddress = c.vk;
        menu->TelegramAddress = c.tg;
        Reopen();
        // Looks at the first character, which is zero only for an empty address.
        EXPECT_EQ(menu->WebVk->activeSelf(), *c.vk != 0);
        EXPECT_EQ(menu->WebTg->activeSelf(), *c.tg != 0);
        for (auto [button, picture] : {std::pair{menu->WebVk, "UI_IconCommunity"}, std::pair{menu->WebTg, "UI_IconMessage"}}) {
            // activeSelf reads the node's own flag, so the picture and the label can be checked
            // even while their button is hidden.
            EXPECT_TRUE(button->Find("Icon")->activeSelf());
            EXPECT_EQ(button->Find("Icon")->GetComponent<Image>()->sprite, sprites.sprites[picture]);
            EXPECT_FALSE(button->Find("Label")->activeSelf());
        }
    }
}

TEST_F(MainMenu, WithoutThePacksPicturesTheWebButtonsKeepTheirShortNames) {
    // No sprites were added, so the picture lookup fails and the label has to stay.
    Start({1}, {Red});
    for (Node* button : {menu->WebVk, menu->WebTg}) {
        EXPECT_TRUE(button->activeInHierarchy());
        EXPECT_FALSE(button->Find("Icon")->activeSelf());
        EXPECT_TRUE(button->Find("Label")->activeInHierarchy());
    }
    EXPECT_EQ(menu->WebVk->Find("Label")->GetComponent<Text>()->text, "VK");
}

TEST_F(MainMenu, PlayStartsANewGameThroughTheLoadTransition) {
    Start({1}, {Red});
    // A leftover checkpoint, which a new game must forget.
    game.gm.IsCheckpoint = true;
    game.gm.CheckpointEventNum = 12;
    menu->PlayButton();
    // The checkpoint is cleared and control is blocked within the call itself; the screens change
    // only during the steps that follow.
    EXPECT_FALSE(game.gm.IsCheckpoint);
    EXPECT_EQ(game.gm.CheckpointEventNum, 0);
    EXPECT_TRUE(game.gm.ControlBlocked);
    Steps(30);
    // The order counts: the game screen is shown before the event is set.
    EXPECT_EQ(screens.calls, (std::vector<std::string>{"Rules.ShowGameScreen", "UI.SetEvent(1,0)"}));
    EXPECT_FALSE(shell.mainMenu->activeSelf());
}

// The notice that saving is off: the pack's text in the player's language, following a language
// change; the engine's own words when the pack lacks the text (and no missing-key error).
TEST_F(MainMenu, ANoticeTellsThePlayerThatSavingIsOffAndWhy) {
    // The only notice text in the dictionary. The other reasons therefore show the engine's
    // English words, even for a Russian player as in the Damaged case.
    game.gm.LocalizeText.insert("SAVES_OFF_IN_USE", {{"ru_RU", "Занято"}, {"en_US", "In use"}, {"de_DE", "Belegt"}});
    game.storage.NodesData.Language = "de_DE";
    Start({1}, {Red});
    EXPECT_EQ(menu->SavingOffNotice, nullptr) << "no notice while saving works";
    struct Case {
        SavingOffReason why;
        const char* language;
        const char* text;
    };
    const Case cases[] = {
        {SavingOffReason::InUse, "de_DE", "Belegt"},
        {SavingOffReason::InUse, "ru_RU", "Занято"},
        {SavingOffReason::Damaged, "ru_RU", "Saving is off: the save file is damaged. It was left as it is."},
        {SavingOffReason::NoAccess, "en_US", "Saving is off: the game is not allowed to write its save file."},
        {SavingOffReason::Unusable, "en_US", "Saving is off: the save file cannot be used. It was left as it is."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        game.storage.NodesData.Language = c.language;
        // Called again for each case: the notice made by the first call must take on the new
        // reason and language.
        menu->ShowSavingOff(c.why);
        Frame();
        ASSERT_NE(menu->SavingOffNotice, nullptr);
        EXPECT_TRUE(menu->SavingOffNotice->node().activeInHierarchy());
        EXPECT_EQ(menu->SavingOffNotice->text, c.text);
    }
    // Falling back to the engine's words must happen without a lookup that logs the absent key.
    for (const auto& e : game.log.Entries()) EXPECT_EQ(e.message.find("SAVES_OFF"), std::string::npos) << e.message;
}

// [SECTION] Focus with the keyboard and the gamepad
struct MenuFocus : MainMenu {
    // Counts the requests to quit, so the test program goes on and several rounds can run in one
    // test.
    struct Quitter : ShellPlatform {
        int quits = 0;
        bool canQuit = true;
        void Quit() override { ++quits; }
        bool CanQuit() const override { return canQuit; }
    } platform;
    int plays = 0;
    Node* Play() { return shell.mainMenu->Find("Buttons/PlayButton"); }
    Node* Settings() { return shell.mainMenu->Find("Buttons/SettingsButton"); }
    Node* Selected() { return game.scene.events().currentSelectedGameObject(); }
    bool Outlined(Node* n) { return n->GetComponent<Image>()->outlineEnabled(); }
    // Starts the menu first, then sets the platform and the click counter. Since the menu is
    // already open by then, a later change of canQuit shows only after Reopen.
    void Begin() {
        Start({1}, {Red});
        canvas.screens.platform = &platform;
        canvas.screens.mainMenu = menu;
        // Counts clicks on the button itself, whichever device caused them.
        Play()->GetComponent<Button>()->onClick.AddListener([this] { ++plays; });
        Frame();
    }
    // One full press: down for a frame, then up for a frame, so that two calls in a row count as
    // two presses. The gamepad is connected on first use, which lets a test begin without any.
    void Pad(GamepadButton b) {
        auto& devices = game.scene.input().devices;
        if (devices.gamepads.empty()) devices.AddGamepad(1, "XInput", "Xbox Controller");
        auto& pad = devices.gamepads.back();
        pad.buttons[static_cast<int>(b)] = true;
        Frame();
        pad.buttons[static_cast<int>(b)] = false;
        Frame();
    }
};

TEST_F(MenuFocus, TheKeyboardAloneWalksTheColumnOverTheHiddenLoadButtonAndStartsAGame) {
    Begin();
    ASSERT_FALSE(menu->LoadBtn->activeSelf());
    EXPECT_EQ(Selected(), nullptr);  // no key yet: nothing is highlighted
    struct Step {
        qm::Key key;
        const char* selected;
    };
    // The first Down only brings up the highlight on PlayButton. The next goes to SettingsButton,
    // as the load button is hidden. The web buttons form a row under the column: Right stops at
    // ButtonTg, and Up from there returns to ExitBtn. At the top, Up stays on PlayButton.
    for (Step s : {Step{qm::Key::Down, "PlayButton"}, Step{qm::Key::Down, "SettingsButton"}, Step{qm::Key::Down, "CreditsButton"},
                   Step{qm::Key::Down, "ExitBtn"}, Step{qm::Key::Down, "ButtonVk"}, Step{qm::Key::Right, "ButtonTg"},
                   Step{qm::Key::Right, "ButtonTg"}, Step{qm::Key::Up, "ExitBtn"}, Step{qm::Key::Up, "CreditsButton"},
                   Step{qm::Key::Up, "SettingsButton"}, Step{qm::Key::Up, "PlayButton"}, Step{qm::Key::Up, "PlayButton"}}) {
        Tap(s.key);
        ASSERT_NE(Selected(), nullptr) << s.selected;
        EXPECT_EQ(Selected()->name, s.selected);
        EXPECT_TRUE(Outlined(Selected())) << s.selected;
    }
    // The focus has passed over this button twice, and the outline must not stay behind.
    EXPECT_FALSE(Outlined(Settings()));
    EXPECT_EQ(plays, 0);
    Tap(qm::Key::Enter);
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(platform.quits, 0);
}

TEST_F(MenuFocus, WithoutAddressesDownFromExitFindsNoWebButton) {
    // Cleared before Begin, because the menu decides on opening which web buttons to show.
    menu->VkAddress.clear();
    menu->TelegramAddress.clear();
    Begin();
    // The first four presses reach PlayButton, SettingsButton, CreditsButton and ExitBtn; the last
    // two find nothing below and must not wrap round to the top.
    for (qm::Key k : {qm::Key::Down, qm::Key::Down, qm::Key::Down, qm::Key::Down, qm::Key::Down, qm::Key::Down}) Tap(k);
    ASSERT_NE(Selected(), nullptr);
    EXPECT_EQ(Selected(), menu->ExitBtn);
}

TEST_F(MenuFocus, TheFirstEnterOnlyShowsTheFocusOnNewGame) {
    Begin();
    // With nothing selected yet, this press is used up by showing the focus, so a player cannot
    // start a game without seeing what is highlighted.
    Tap(qm::Key::Enter);
    EXPECT_EQ(plays, 0);
    ASSERT_EQ(Selected(), Play());
    Tap(qm::Key::Enter);
    EXPECT_EQ(plays, 1);
}

TEST_F(MenuFocus, CancelOnlyMovesTheFocusToExitAndSubmitThenQuits) {
    struct Case {
        const char* name;
        std::function<void(MenuFocus&)> cancel, submit;
    };
    Begin();
    // The gamepad round begins with the focus still on the exit button, where the keyboard round
    // left it. Cancel must not press it even then.
    for (const Case& c :
         {Case{"keyboard", [](MenuFocus& f) { f.Tap(qm::Key::Escape); }, [](MenuFocus& f) { f.Tap(qm::Key::Enter); }},
          Case{"gamepad", [](MenuFocus& f) { f.Pad(GamepadButton::East); }, [](MenuFocus& f) { f.Pad(GamepadButton::South); }}}) {
        SCOPED_TRACE(c.name);
        platform.quits = 0;
        c.cancel(*this);
        c.cancel(*this);  // a second press does not quit either
        EXPECT_EQ(platform.quits, 0);
        ASSERT_EQ(Selected(), menu->ExitBtn);
        EXPECT_TRUE(Outlined(menu->ExitBtn));
        c.submit(*this);
        EXPECT_EQ(platform.quits, 1);
        EXPECT_EQ(plays, 0);
    }
}

// A page in a browser cannot close its tab: the menu shows no exit, the column ends at the credits,
// and Cancel leaves the focus where it is.
TEST_F(MenuFocus, WhereTheProgramCannotQuitTheMenuHasNoExit) {
    Begin();
    platform.canQuit = false;
    Reopen();
    EXPECT_FALSE(menu->ExitBtn->activeSelf());
    // PlayButton, SettingsButton, CreditsButton, then ButtonVk: the same four presses that end on
    // ExitBtn where the program can quit.
    for (qm::Key k : {qm::Key::Down, qm::Key::Down, qm::Key::Down, qm::Key::Down}) Tap(k);
    ASSERT_NE(Selected(), nullptr);
    EXPECT_EQ(Selected()->name, "ButtonVk");  // from the credits straight to the web buttons
    Tap(qm::Key::Up);
    EXPECT_EQ(Selected()->name, "CreditsButton");
    // There is no exit button to move to, so both presses leave the selection alone.
    Tap(qm::Key::Escape);
    Tap(qm::Key::Escape);
    EXPECT_EQ(Selected()->name, "CreditsButton");
    EXPECT_EQ(platform.quits, 0);
    platform.canQuit = true;
    Reopen();
    EXPECT_TRUE(menu->ExitBtn->activeSelf());
}

TEST_F(MenuFocus, AGamepadAloneStartsAGame) {
    Begin();
    Pad(GamepadButton::South);  // wakes gamepad mode: new game takes the focus
    ASSERT_EQ(Selected(), Play());
    EXPECT_EQ(plays, 0);
    // Down and up again return to PlayButton, so the last press starts the game and does not open
    // the settings.
    Pad(GamepadButton::DpadDown);
    EXPECT_EQ(Selected(), Settings());
    Pad(GamepadButton::DpadUp);
    Pad(GamepadButton::South);
    EXPECT_EQ(plays, 1);
}

TEST_F(MenuFocus, MovingTheMouseHidesTheKeyboardHighlight) {
    Begin();
    Tap(qm::Key::Down);
    ASSERT_TRUE(Outlined(Play()));
    // A changed position is enough, without a click. The outline is given two frames to go.
    game.scene.input().devices.mouse.position = {5, 5};
    Frame();
    Frame();
    EXPECT_FALSE(Outlined(Play()));
}

}  // namespace
}  // namespace qm::test
