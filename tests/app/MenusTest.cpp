// The pause menu, the save slots with their confirmation, the data reset and the settings, played
// in the demo's whole scene as `quillmark` builds it (headless services, in-memory preferences).
#include <gtest/gtest.h>

#include "app/GameSceneSetup.h"
#include "app/sim/EventFlowSim.h"
#include "engine/Headless.h"
#include "engine/services/MemoryPrefsStore.h"
#include "game/content/Localize.h"
#include "game/events/HudScript.h"
#include "game/events/ScrollPanelScript.h"
#include "game/events/UIScript.h"
#include "game/persistence/MenuScript.h"
#include "game/persistence/ResetDataPanel.h"
#include "game/persistence/SaveConfirmPanel.h"
#include "game/persistence/SaveGamePanel.h"
#include "game/shell/Navigation.h"

namespace qm::app {
namespace {

// Drives a whole built scene by calling game methods and pressing buttons directly, then ticking
// frames until the result shows. MenusTest owns the fake services, the preference store and the
// scene; its helpers start a game, play an event and save into a slot, and the tests chain them.
// The scene reaches the store through a forwarding wrapper, so saves survive when the scene is
// rebuilt. SettingsTest adds stick input to the same fixture, while the Display test builds its
// own two scenes around a platform that records calls.
constexpr double kFrame = 1.0 / 60;

// The preferences of one player across two runs of the game.
struct SharedPrefs : PrefsStore {
    // Not owned. The scene owns and destroys this wrapper, while the store behind it keeps its
    // values, so the store has to outlive every wrapper made for it.
    MemoryPrefsStore* store;
    explicit SharedPrefs(MemoryPrefsStore& s) : store(&s) {}
    PrefsRead Get(std::string_view key) override { return store->Get(key); }
    std::vector<std::string> Keys(std::string* error) override { return store->Keys(error); }
    std::string Commit(const PrefsTransaction& t) override { return store->Commit(t); }
};

struct MenusTest : ::testing::Test {
    // The scene gets this and the other fakes as plain pointers, so they are declared before it.
    FixedTextMeasure measure;
    sim::LookupImageLoader images;
    FakeAudioDevice audio;
    // Null until the scene opens its preferences, then points at stored. Tests use it to read keys
    // and count commits without going through the game.
    MemoryPrefsStore* prefs = nullptr;
    MemoryPrefsStore stored;  // outlives the scene: a second start finds the first one's saves
    // The clock the storage reads. It stands still, so save times do not depend on when the tests
    // run.
    DateTime now{2026, 12, 30, 21, 5, 0};
    // Declared last and so destroyed first, while the fakes and the store it points to still
    // exist.
    std::unique_ptr<GameScene> scene;

    void SetUp() override {
        GameSceneOptions o;
        o.pack = QM_SOURCE_DIR "/games/demo";
        o.seed = 1;
        // Replaces the device locale and the clock, so neither the starting language nor the save
        // times come from the machine that runs the tests.
        o.prepare = [this](Game& g) {
            g.storage.DeviceLocale = [] { return std::string("en_US.UTF-8"); };
            g.storage.Now = [this] { return now; };
        };
        // Each scene gets a wrapper of its own but the same store underneath. That is how a second
        // SetUp call within one test acts as a new start of the game.
        o.openPrefs = [this](const SaveLoadScript&) {
            prefs = &stored;
            return std::unique_ptr<PrefsStore>(std::make_unique<SharedPrefs>(stored));
        };
        GameSceneServices services;
        services.textMeasure = &measure;
        services.images = &images;
        services.audio = &audio;
        scene = BuildGameScene(o, services);
    }

    Game& game() { return *scene->game; }
    GameCanvas& canvas() { return scene->canvas(); }
    GameManager& gm() { return game().gm; }
    UIScript& ui() { return *scene->gameScreen.ui; }
    // Dereferences without a check, so the node must carry a component of type T.
    template <class T>
    T& Panel(Node* n) {
        return *n->GetComponent<T>();
    }
    MenuScript& menu() { return Panel<MenuScript>(canvas().MenuPanel); }
    SaveGamePanel& slots() { return Panel<SaveGamePanel>(canvas().SaveGamePanel); }
    SaveConfirmPanel& confirm() { return Panel<SaveConfirmPanel>(canvas().SaveConfirmPanel); }
    SettingsScript& settings() { return *scene->settings; }

    // Audio moves on before the scene by the same step, so the tick already sees the sound
    // positions of this frame.
    void Frame() {
        audio.Advance(static_cast<float>(kFrame));
        game().scene.Tick(kFrame);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Checks before it ticks, so it returns at once when cards are already waiting. The default
    // limit of 1200 frames is 20 seconds of game time; running out gives false for the caller to
    // assert on.
    bool WaitForCards(int limit = 1200) {
        for (int i = 0; i < limit; ++i) {
            if (ui().AwaitingInput() == UIScript::Awaiting::Cards) return true;
            Frame();
        }
        return false;
    }
    // Calls the button directly, with no pointer involved, and gives the panels two frames to
    // settle. A failed assertion here leaves only this helper; the calling test goes on.
    void Press(Node* n) {
        ASSERT_NE(n, nullptr);
        n->GetComponent<Button>()->Press();
        Frames(2);
    }
    // Holds the key for exactly one frame and then leaves it up for two, so the game sees both the
    // press and the release, and the next call counts as a new press. The type is written qm::Key
    // because the method has the same name.
    void Key(qm::Key k) {
        auto& down = game().scene.input().devices.keyboard.down;
        down[static_cast<int>(k)] = true;
        Frame();
        down[static_cast<int>(k)] = false;
        Frames(2);
    }
    // The first frames let the scene come up before Play is pressed. On return the first event
    // waits for a card, which PlayOneEvent relies on.
    void StartGame() {
        Frames(3);
        scene->menu->PlayButton();
        ASSERT_TRUE(WaitForCards());
    }
    // Chooses the first card and goes on to the next event.
    void PlayOneEvent() {
        // SaveInto opens the pause menu and does not close it, so a test that saved before playing
        // on may still have it open.
        if (canvas().MenuPanel->activeSelf()) {
            menu().ReturnButton();
            Frames(2);
        }
        // ChoosableCards holds indexes from zero, while CardButton takes the number of cards and a
        // position from one: with three cards and index 0 in front, this presses CardButton(3, 1).
        ui().CardButton(static_cast<int>(ui().ChoosableCards().size()), ui().ChoosableCards().front() + 1)->GetComponent<Button>()->Press();
        // Waits at most 600 frames, or 10 seconds. The loop ends the same way on success and on
        // timeout, so the assertion after it tells the two apart.
        for (int i = 0; i < 600 && ui().AwaitingInput() != UIScript::Awaiting::Next; ++i) Frame();
        ASSERT_EQ(ui().AwaitingInput(), UIScript::Awaiting::Next);
        ui().NextEventButton(true);
        ASSERT_TRUE(WaitForCards());
    }
    // The position in the list is the save number: slot 1 is the save under the key Game1. A
    // number past the end throws instead of reading beyond the list.
    Node* SlotNode(int i) { return &slots().GameSaves.at(static_cast<std::size_t>(i))->node(); }
    // Gives an empty string both for a missing key and for one that holds no text, so a test that
    // needs a save has to check that the result is not empty.
    std::string Stored(const std::string& key) {
        PrefsRead read = prefs->Get(key);
        return read.text() ? *read.text() : std::string();
    }
    // Ends with the press on the slot. On an empty slot the save is then done; on a used one the
    // confirmation is left open, and the caller has to answer it.
    void SaveInto(int slot) {
        canvas().uiManager.OpenInterface(canvas().MenuPanel);
        Frames(2);
        Press(menu().SaveBtn);
        Press(SlotNode(slot));
    }
};

TEST_F(MenusTest, ThePauseMenuHoldsTheMenuStateAndGivesTheOldOneBack) {
    StartGame();
    Key(Key::Escape);
    ASSERT_TRUE(canvas().MenuPanel->activeSelf());
    EXPECT_EQ(gm().GameState, States::Menu);
    // No frame runs between this call and the checks, so closing the panel, restoring the state
    // and setting MenuClosing all have to happen inside it.
    menu().ReturnButton();
    EXPECT_FALSE(canvas().MenuPanel->activeSelf());
    EXPECT_EQ(gm().GameState, States::Game);
    EXPECT_TRUE(gm().MenuClosing);  // the press that closed it does nothing on the cards

    // One slot is the autosave alone: nothing to save into or pick from by hand.
    gm().SavesCount = 1;
    // The count changed while the menu was closed and no frame follows, so opening the menu is
    // what has to refresh its buttons.
    canvas().uiManager.OpenInterface(canvas().MenuPanel);
    EXPECT_FALSE(menu().SaveBtn->activeSelf());
    EXPECT_FALSE(menu().LoadBtn->activeSelf());
}

TEST_F(MenusTest, SavingIntoAnEmptySlotAsksNothingAndOverAUsedOneAsksFirst) {
    StartGame();
    SaveInto(1);
    EXPECT_FALSE(canvas().SaveConfirmPanel->activeSelf());
    EXPECT_FALSE(canvas().SaveGamePanel->activeSelf());
    // The exact stored text, kept so that later checks can tell whether the slot was written
    // again.
    const std::string first = Stored("Game1");
    ASSERT_FALSE(first.empty());

    // The clock stands still, so a second save of the same moment could give the same text.
    // Playing an event makes the two saves differ, which the later comparison needs.
    PlayOneEvent();
    SaveInto(1);
    ASSERT_TRUE(canvas().SaveConfirmPanel->activeSelf());
    // One panel asks both before saving and before loading; the localization key shows which
    // question it is asking.
    EXPECT_EQ(confirm().SaveGameText->GetComponent<Localize>()->LocalizeKey, "SAVE_CONFIRM");
    EXPECT_EQ(Stored("Game1"), first);  // nothing written before the answer
    Press(confirm().ConfirmBtn);
    EXPECT_NE(Stored("Game1"), first);
    EXPECT_FALSE(canvas().SaveConfirmPanel->activeSelf());
    EXPECT_FALSE(canvas().SaveGamePanel->activeSelf());
}

TEST_F(MenusTest, TheAutosaveSlotTakesNoSaveByHandButLoads) {
    StartGame();
    // Fills the autosave, slot 0, and leaves slot 1 empty. The two modes must then enable opposite
    // slots: saving only slot 1 of the pair, loading only slot 0.
    game().storage.SaveGame(game().storage.Nodes, false);
    canvas().uiManager.OpenInterface(canvas().MenuPanel);
    Frames(2);
    Press(menu().SaveBtn);
    EXPECT_FALSE(SlotNode(0)->GetComponent<Button>()->interactable);
    EXPECT_TRUE(SlotNode(1)->GetComponent<Button>()->interactable);
    // The same slot panel serves both modes, so it is closed and opened again from the other
    // button to have its slots set up for loading.
    Press(slots().CancelBtn);
    Press(menu().LoadBtn);
    EXPECT_TRUE(SlotNode(0)->GetComponent<Button>()->interactable);
    EXPECT_FALSE(SlotNode(1)->GetComponent<Button>()->interactable);  // empty: nothing to load
}

TEST_F(MenusTest, ALoadBringsBackTheSavedEventAndNeverTheCheckpoint) {
    StartGame();
    const int saved = ui().ShownEventNum();
    // A copy, not a reference: the event played below may change the live list.
    const auto items = game().storage.Nodes.Items;
    SaveInto(1);
    PlayOneEvent();
    // A checkpoint of the game played on: it must not reach the loaded one.
    gm().IsCheckpoint = true;
    gm().CheckpointEventNum = ui().ShownEventNum();
    // Item 99 marks the checkpoint's data. If it turns up after the load, the wrong copy was
    // restored.
    game().storage.CheckpointNodes.Items = {99};
    // One value per characteristic, so the checkpoint has the shape of a real one and could be
    // restored if the load picked it by mistake.
    game().storage.CheckpointNodes.Parameters.assign(gm().CharacteristicsText.size(), 1);

    canvas().uiManager.OpenInterface(canvas().MenuPanel);
    Frames(2);
    Press(menu().LoadBtn);
    Press(SlotNode(1));
    ASSERT_TRUE(canvas().SaveConfirmPanel->activeSelf());
    EXPECT_EQ(confirm().SaveGameText->GetComponent<Localize>()->LocalizeKey, "LOAD_CONFIRM");
    Press(confirm().ConfirmBtn);
    // Checked before waiting for the cards: the flag has to be dropped as the load begins, or the
    // new event could still start from the checkpoint.
    EXPECT_FALSE(gm().IsCheckpoint);
    ASSERT_TRUE(WaitForCards());
    EXPECT_EQ(ui().ShownEventNum(), saved);
    EXPECT_EQ(game().storage.Nodes.Items, items);
    // The manager and the storage each keep the parameters, and after a load the two have to
    // agree.
    EXPECT_EQ(gm().Parameters, game().storage.Nodes.Parameters);
    EXPECT_EQ(gm().GameState, States::Game);
    // The load was started from three panels open over each other, and all of them have to be
    // gone.
    for (Node* p : {canvas().SaveConfirmPanel, canvas().SaveGamePanel, canvas().MenuPanel}) EXPECT_FALSE(p->activeSelf()) << p->name;
}

// The game screen of a new start was never shown when the main menu loads a game: the HUD must
// still show the loaded hero's characteristics, not empty rows.
TEST_F(MenusTest, AGameLoadedAtANewStartShowsItsCharacteristics) {
    StartGame();
    SaveInto(1);
    const auto saved = gm().Parameters;
    // Destroys the first scene before the second is built. Plain assignment in SetUp would build
    // the new one while the old one still used the same fakes.
    scene.reset();
    SetUp();
    Frames(3);
    // Loads straight from the main menu. StartGame is left out on purpose, because it would show
    // the game screen first and hide the case under test.
    scene->menu->LoadButton();
    Frames(2);
    Press(SlotNode(1));
    Press(confirm().ConfirmBtn);
    ASSERT_TRUE(WaitForCards());
    EXPECT_EQ(gm().Parameters, saved);
    HudScript& hud = *scene->hud.hud;
    // One characteristic shown is the life row; more are the characteristics' rows.
    Node* row = hud.LifePanel->activeSelf() ? hud.LifePanel : hud.Parameters[0];
    ASSERT_TRUE(row->activeInHierarchy());
    int shown = 0;
    // Counts only active children, since an icon that is switched off is not seen. A first
    // characteristic of 3 needs exactly three active icons.
    for (std::size_t i = 0; i < row->childCount(); ++i) shown += row->child(i)->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, saved[0]) << "one icon per point of the first characteristic";
}

TEST_F(MenusTest, TheLoadTransitionStartsFromTheSlotEvenWithACheckpointActive) {
    StartGame();
    const int saved = ui().ShownEventNum();
    SaveInto(1);
    PlayOneEvent();
    gm().IsCheckpoint = true;
    gm().CheckpointEventNum = ui().ShownEventNum();
    game().storage.CheckpointNodes.Items = {99};
    // Starts the transition directly, without the confirmation panel, while IsCheckpoint is still
    // set. The transition itself therefore has to prefer slot 1 to the checkpoint.
    canvas().LoadGameWithDarkness(1);
    ASSERT_TRUE(WaitForCards());
    EXPECT_EQ(ui().ShownEventNum(), saved);
    // The saved game may hold no items, so an empty list passes too; only the checkpoint's 99 in
    // front fails.
    EXPECT_TRUE(game().storage.Nodes.Items.empty() || game().storage.Nodes.Items.front() != 99);
}

TEST_F(MenusTest, SlotCaptionsFollowTheSummaryAndTheLanguage) {
    Frames(2);
    const DateTime when{2026, 12, 30, 21, 5, 0};
    struct Case {
        const char* lang;
        int slot;
        SaveState state;
        NodesSaveDataV1 summary;
        const char* text;
    };
    // A summary holds the chapter, the path, the time and two flags. Chapter 0 reads as Chapter 1,
    // just as chapter 1 does, and -1 falls back to a plain "Save 2". With the last flag set the
    // hero is on the road, whatever the flag before it says; without it, that earlier flag chooses
    // "on the map" when set and "setting out" when not. The two slot 0 cases also end with the
    // autosave wording.
    const std::vector<Case> cases = {
        {"en_US", 1, SaveState::Missing, {}, "-empty-"},
        {"en_US", 2, SaveState::Stored, {-1, 1, when, false, false}, "Save 2"},
        {"en_US", 1, SaveState::Stored, {0, 1, when, false, false}, "Chapter 1, Saltgrave, setting out, 12/30/2026 9:05 PM"},
        {"en_US", 1, SaveState::Stored, {2, 3, when, true, false}, "Chapter 2, The Drowned Chapel, on the map, 12/30/2026 9:05 PM"},
        {"en_US", 0, SaveState::Stored, {1, 2, when, true, true}, "Chapter 1, Reed Ferry, on the road, 12/30/2026 9:05 PM, Autosave"},
        {"en_US", 2, SaveState::Damaged, {}, "-damaged save-"},
        {"ru_RU", 1, SaveState::Stored, {0, 1, when, false, false}, "Глава 1, Солтгрейв, в начале пути, 30.12.2026 21:05"},
        {"de_DE",
         0,
         SaveState::Stored,
         {2, 1, when, false, true},
         "Kapitel 2, Saltgrave, unterwegs, 30.12.2026 21:05, Automatisch gespeichert"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Set for each case, because the caption takes its words and its date format from the
        // profile's language: 9:05 PM in English is 21:05 in Russian and German.
        game().storage.NodesData.Language = c.lang;
        EXPECT_EQ(SlotCaption(game(), c.slot, c.state, &c.summary), c.text);
    }
}

TEST_F(MenusTest, ASaveOutsideAnEventReadsAtTheStartOfItsPathOrOnTheMap) {
    StartGame();
    struct Case {
        std::vector<int> opened;
        const char* state;
    };
    // The last path is 1 in both cases. When it is among the opened paths the save stands at its
    // start; when nothing is opened the save stands on the map.
    for (const Case& c : {Case{{1}, "setting out"}, Case{{}, "on the map"}}) {
        SCOPED_TRACE(c.state);
        // Marks the game as outside an event. StartGame left one running, and the caption would
        // then describe that instead.
        gm().GameProcess = false;
        auto& copy = game().storage.MapCheckpointNodes;
        copy.LastPath = 1;
        copy.OpenedPaths = c.opened;
        ASSERT_TRUE(game().storage.Save(copy, SaveKind::Game, 2));
        // The panel is opened directly here, not through a button of the pause menu, so its mode
        // has to be set by hand first.
        gm().SaveGameState = SaveStates::Load;
        canvas().uiManager.OpenInterface(canvas().SaveGamePanel);
        Frames(1);
        EXPECT_NE(slots().GameSaves[2]->SaveText->text.find(c.state), std::string::npos) << slots().GameSaves[2]->SaveText->text;
        // Closed on every turn, so that the next case opens the panel anew and has its caption
        // read again.
        canvas().uiManager.CloseInterface(canvas().SaveGamePanel);
    }
}

TEST_F(MenusTest, ADamagedSlotCannotBeLoadedAndIsKeptAsideWhenSavedOver) {
    StartGame();
    // Written past the storage, straight into the store, as text that does not decode as a save.
    prefs->SetString("Game2", "not a save");
    canvas().uiManager.OpenInterface(canvas().MenuPanel);
    Frames(2);
    Press(menu().LoadBtn);
    EXPECT_EQ(slots().GameSaves[2]->SaveText->text, "-damaged save-");
    EXPECT_FALSE(SlotNode(2)->GetComponent<Button>()->interactable);
    Press(slots().CancelBtn);
    Press(menu().SaveBtn);
    Press(SlotNode(2));
    ASSERT_TRUE(canvas().SaveConfirmPanel->activeSelf());  // a used slot, if a broken one
    Press(confirm().ConfirmBtn);
    // The unreadable text moves to a key of its own before the slot is overwritten, so saving over
    // it loses nothing.
    EXPECT_EQ(Stored("Game2.damaged"), "not a save");
    EXPECT_EQ(game().storage.SaveStateOf(SaveKind::Game, 2), SaveState::Stored);
}

TEST_F(MenusTest, ExitGoesToTheMainMenuWithTheProfileSavedAndLoadOffered) {
    StartGame();
    SaveInto(1);
    // Changed in memory only. The 7 can reach the store only if leaving the game saves the
    // profile.
    game().storage.NodesData.DieCount = 7;
    canvas().uiManager.OpenInterface(canvas().MenuPanel);
    Frames(2);
    Press(menu().ExitBtn);
    EXPECT_EQ(gm().GameState, States::MainMenu);
    EXPECT_FALSE(canvas().UIPanel->activeSelf());
    EXPECT_FALSE(canvas().MenuPanel->activeSelf());
    EXPECT_TRUE(canvas().MainMenuPanel->activeSelf());
    // The list of open interfaces has to hold the main menu alone; a panel left in it would still
    // count as open though it is hidden.
    EXPECT_EQ(canvas().uiManager._allInterfaces(), std::vector<Node*>{canvas().MainMenuPanel});
    NodesV2 none;
    // Wiped in memory first, so that the 7 read back below can only come from the store.
    game().storage.NodesData.DieCount = 0;
    game().storage.Load(none, SaveKind::Profile, 0);
    EXPECT_EQ(game().storage.NodesData.DieCount, 7);
    EXPECT_TRUE(scene->menu->LoadBtn->activeSelf());
    scene->menu->LoadButton();
    Frames(2);
    EXPECT_TRUE(canvas().SaveGamePanel->activeSelf());
    EXPECT_TRUE(SlotNode(1)->GetComponent<Button>()->interactable);
}

TEST_F(MenusTest, TheResetClearsWhatWasChosenAndSavesOnlyThen) {
    StartGame();
    auto& profile = game().storage.NodesData;
    auto& reset = Panel<ResetDataPanel>(canvas().ResetDataPanel);
    // Title 3 takes several steps to earn (its progress goes too), title 1 one.
    gm().TitlesText[1] = 1;
    gm().TitlesText[3] = 2;
    // Run before every case, because a reset in one case clears what the next one needs to find.
    auto prepare = [&] {
        profile.Titles = {1, 3};
        profile.LastTitle = 3;
        profile.OpenedResults = {5, 6};
        game().storage.Nodes.StatsProgress[1] = 1;
        game().storage.Nodes.StatsProgress[3] = 1;
    };
    struct Case {
        bool titles, marks;
    };
    // All four combinations of the two toggles, including neither, where the button must only
    // close the panel.
    for (const Case& c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(std::to_string(c.titles) + std::to_string(c.marks));
        prepare();
        canvas().uiManager.OpenInterface(canvas().ResetDataPanel);
        Frames(1);
        EXPECT_EQ(gm().GameState, States::ResetData);
        reset.TitleResetToggle->SetIsOn(c.titles);
        reset.MarkedCardResetToggle->SetIsOn(c.marks);
        // Counted after the toggles are set, so that only writes made by the reset button itself
        // are measured.
        const int commits = prefs->CommitCount();
        reset.ResetButton();
        EXPECT_FALSE(canvas().ResetDataPanel->activeSelf());
        // Both choices together still make one commit: with titles and marks set the count rises
        // by 1, not by 2. With neither set nothing is written.
        EXPECT_EQ(prefs->CommitCount(), commits + (c.titles || c.marks ? 1 : 0));
        EXPECT_EQ(profile.Titles.empty(), c.titles);
        EXPECT_EQ(profile.LastTitle, c.titles ? 0 : 3);
        // Progress towards title 3 goes with the titles. Title 1 takes a single step, so its entry
        // stays in all four cases, as the next check requires.
        EXPECT_EQ(game().storage.Nodes.StatsProgress.contains(3), !c.titles);
        EXPECT_TRUE(game().storage.Nodes.StatsProgress.contains(1));
        EXPECT_EQ(profile.OpenedResults.empty(), c.marks);
    }
}

// [SECTION] Settings

struct SettingsTest : MenusTest {
    void Open() {
        canvas().uiManager.OpenInterface(canvas().SettingsPanel);
        Frames(2);
    }
    // Stick input acts on the selected row, so a row has to be selected by its node name before
    // Hold.
    void Select(const char* name) { game().scene.events().SetSelectedGameObject(canvas().SettingsPanel->Find(name)); }
    // The injected value stays in force after the frames have run, so each Hold needs a Release
    // before the next push can count as a new one.
    void Hold(float x, int frames) {
        canvas().GetNewInput().Navigate.Inject({x, 0});
        Frames(frames);
    }
    // The two frames let the row see the stick at rest.
    void Release() {
        canvas().GetNewInput().Navigate.ClearInjection();
        Frames(2);
    }
};

TEST_F(SettingsTest, AHeldStickChangesTheFontOncePerPush) {
    Frames(2);
    Open();
    game().storage.NodesData.FontNum = 0;
    Select("FontBG");
    // Twenty frames of holding move the font by one step, from 0 to 1, not once per frame. After
    // the release a push of only five frames moves it again, to 2.
    Hold(1, 20);
    EXPECT_EQ(game().storage.NodesData.FontNum, 1);
    Release();
    Select("FontBG");
    Hold(1, 5);
    EXPECT_EQ(game().storage.NodesData.FontNum, 2);
    Release();
}

TEST_F(SettingsTest, TheFontWrapsAroundBothWays) {
    Frames(2);
    Open();
    // The cases below are written for three fonts, where 2 is the last index; another number of
    // fonts in the pack stops the test here.
    ASSERT_EQ(game().Fonts.size(), 3u);
    struct Case {
        int from;
        bool right;
        int to;
    };
    for (const Case& c : {Case{2, true, 0}, Case{0, false, 2}, Case{1, true, 2}}) {
        game().storage.NodesData.FontNum = c.from;
        settings().FontChange(c.right);
        EXPECT_EQ(game().storage.NodesData.FontNum, c.to);
        // The profile, the caption's key and the font on the texts have to change together; the
        // resolution text stands in for the other texts.
        EXPECT_EQ(settings().FontTypeText->node().GetComponent<Localize>()->LocalizeKey, "FONT_TYPE_" + std::to_string(c.to));
        EXPECT_EQ(settings().ResolutionText->font, game().Fonts[static_cast<std::size_t>(c.to)]);
    }
}

TEST_F(SettingsTest, WithoutADisplayTheResolutionRowChangesNothing) {
    Frames(2);
    Open();
    ASSERT_TRUE(settings()._resolutions.empty());  // this scene has no display
    const std::string shown = settings().ResolutionText->text;
    Select("ResolutionBG");
    Hold(1, 3);
    Release();
    EXPECT_EQ(settings().ResolutionText->text, shown);

    // With a list given, the row starts at its first mode. One step back wraps to the last, shown
    // as width, height and refresh rate, and one step forward returns to the first.
    settings().SetResolutions({{1920, 1080, 60}, {1600, 900, 60}, {1280, 720, 59}});
    settings().ResolutionChange(false);
    EXPECT_EQ(settings().ResolutionText->text, "1280x720x59");
    settings().ResolutionChange(true);
    EXPECT_EQ(settings().ResolutionText->text, "1920x1080x60");
}

TEST_F(SettingsTest, TheTriggersStepBetweenShownTabsWithoutWrapping) {
    Frames(2);
    Open();
    auto& tabs = settings().Tabs;
    ASSERT_TRUE(tabs[0]->isOn());
    // The first tab is already on, so stepping left has to leave it on rather than wrap to the
    // last.
    settings().GamepadLT();
    EXPECT_TRUE(tabs[0]->isOn());
    settings().GamepadRT();
    EXPECT_TRUE(tabs[1]->isOn());
    settings().GamepadRT();
    EXPECT_TRUE(tabs[2]->isOn());
    settings().GamepadRT();
    EXPECT_TRUE(tabs[2]->isOn());
    tabs[0]->SetIsOn(true);
    // With the middle tab hidden, a step from tab 0 has to land on tab 2, and the step back on tab
    // 0.
    tabs[1]->node().SetActive(false);
    settings().GamepadRT();
    EXPECT_TRUE(tabs[2]->isOn());
    settings().GamepadLT();
    EXPECT_TRUE(tabs[0]->isOn());
}

TEST_F(SettingsTest, ALanguageChangeRewritesTheShownEventAtOnce) {
    StartGame();
    canvas().uiManager.OpenInterface(canvas().MenuPanel);
    Frames(2);
    Press(menu().SettingsBtn);
    game().storage.NodesData.Language = "en_US";
    game().lang.SetLanguage("ru_RU");  // the list's place may lag behind the profile
    // The step has to start from the profile's en_US, which gives de_DE, and not from the ru_RU
    // set in the language system above.
    settings().LanguageChange(true);
    EXPECT_EQ(game().storage.NodesData.Language, "de_DE");
    const std::string german = getLocalization(gm().LocalizeText, "de_DE", "EVENT_" + std::to_string(ui().ShownEventNum()), game().log);
    // Looks for the first 20 bytes anywhere in the shown text, so whatever the panel puts around
    // the event's text does not matter. No frame runs after the change, so the text has to be
    // rewritten inside the call.
    EXPECT_NE(ui().GetScrollPanel()->EventText->text.find(german.substr(0, 20)), std::string::npos)
        << ui().GetScrollPanel()->EventText->text;
}

TEST_F(SettingsTest, BackWritesTheProfileAndLeavesTheScreenOpen) {
    Frames(2);
    Open();
    settings().MusicSlider->SetValue(0.2f);
    const int commits = prefs->CommitCount();
    Key(Key::Escape);
    // Asks for at least one commit, not an exact number, as writing the profile may take more than
    // one.
    EXPECT_GT(prefs->CommitCount(), commits);
    EXPECT_TRUE(canvas().SettingsPanel->activeSelf());
    EXPECT_EQ(gm().GameState, States::Menu);
    NodesV2 none;
    // Overwritten in memory, so the 0.2 expected below has to come from the store and shows that
    // the slider's value was saved.
    game().storage.NodesData.MusicVolume = 0.9f;
    game().storage.Load(none, SaveKind::Profile, 0);
    EXPECT_FLOAT_EQ(game().storage.NodesData.MusicVolume, 0.2f);
}

TEST_F(SettingsTest, TheAuthorsSwitchIsHiddenOutsideAdministratorMode) {
    Frames(2);
    Open();
    EXPECT_FALSE(settings().AdminPanelToggle->node().activeSelf());
    // The flag is set while the panel is closed, and opening it again is what has to show the
    // switch.
    canvas().uiManager.CloseInterface(canvas().SettingsPanel);
    settings().AdminSwitchShown = true;
    Open();
    EXPECT_TRUE(settings().AdminPanelToggle->node().activeSelf());
    // The switch turns the mode on and the game screen's panel with it.
    settings().AdminPanelToggle->SetIsOn(true);
    EXPECT_TRUE(gm().AdminPanel);
    EXPECT_TRUE(ui().AdminPanel->activeSelf());
    settings().AdminPanelToggle->SetIsOn(false);
    EXPECT_FALSE(gm().AdminPanel);
    EXPECT_FALSE(ui().AdminPanel->activeSelf());
}

TEST_F(SettingsTest, PlayingSoundsFollowTheVolumeInProportionAndFromSilence) {
    Frames(2);
    auto& profile = game().storage.NodesData;
    profile.SoundVolume = 0.5f;
    canvas().PlaySound(GameManager::SOUND_CLICK, GameManager::SOUND_CLICK_VOLUME);
    const AudioClipPtr click = canvas().GetSounds().at(GameManager::SOUND_CLICK);
    // Returns the volume of the first playing voice with the click's clip, or -1 if there is none.
    // A silenced voice gives 0, so the two cases cannot be confused.
    auto clickVolume = [&] {
        for (auto& [voice, state] : audio.voices)
            if (state.playing && state.clip == click) return state.volume;
        return -1.f;
    };
    // The click plays at 0.15 with the sound at 0.5, and going to 1 doubles it to 0.3, by the
    // ratio of new to old volume. After 0 there is no ratio to scale by, so the voice takes the
    // new volume itself: 0.8, not 0.3 times 0.8.
    EXPECT_FLOAT_EQ(clickVolume(), 0.15f);
    canvas().SetSoundVolume(1);
    EXPECT_FLOAT_EQ(clickVolume(), 0.3f);
    canvas().SetSoundVolume(0);
    EXPECT_FLOAT_EQ(clickVolume(), 0.f);
    canvas().SetSoundVolume(0.8f);
    EXPECT_FLOAT_EQ(clickVolume(), 0.8f);
}

// [SECTION] The display

// A display with three modes that records what the game asks of it.
struct FakeDisplay : ShellPlatform {
    bool fullScreen = true;
    // Holds both kinds of request in the order they came, so a test can check the sequence and
    // also that nothing was asked.
    std::vector<std::string> calls;
    std::vector<DisplayMode> DisplayModes() override { return {{2560, 1440, 144}, {1920, 1080, 60}, {1280, 720, 60}}; }
    bool IsFullScreen() const override { return fullScreen; }
    void SetFullScreen(bool on) override {
        fullScreen = on;
        calls.push_back(on ? "full screen" : "window");
    }
    void SetWindowSize(int w, int h) override { calls.push_back(std::to_string(w) + "x" + std::to_string(h)); }
};

TEST(Display, TheSwitchAndTheWindowSizeReachTheDisplayAndComeBackAtTheNextStart) {
    FixedTextMeasure measure;
    sim::LookupImageLoader images;
    FakeAudioDevice audio;
    // Lives outside both runs and is the only thing that carries the chosen settings from the
    // first start to the second.
    MemoryPrefsStore stored;
    auto run = [&](FakeDisplay& display) {
        GameSceneOptions o;
        o.pack = QM_SOURCE_DIR "/games/demo";
        o.seed = 1;
        o.openPrefs = [&](const SaveLoadScript&) { return std::unique_ptr<PrefsStore>(std::make_unique<SharedPrefs>(stored)); };
        GameSceneServices services;
        services.textMeasure = &measure;
        services.images = &images;
        services.audio = &audio;
        services.platform = &display;
        return BuildGameScene(o, services);
    };
    {
        // Declared before its scene, which holds a pointer to it, and so destroyed after it. The
        // block ends the first run before the second begins.
        FakeDisplay display;
        auto scene = run(display);
        SettingsScript& s = *scene->settings;
        EXPECT_TRUE(scene->game->gm.FullScreen);
        scene->canvas().uiManager.OpenInterface(scene->canvas().SettingsPanel);
        scene->game->scene.Tick(kFrame);
        s.ResolutionChange(true);  // in full screen the size waits for the window
        EXPECT_TRUE(display.calls.empty());
        // Leaving full screen has to switch to a window first and then apply the size chosen
        // earlier, in that order.
        s.FullScreenToggle->SetIsOn(false);
        EXPECT_EQ(display.calls, (std::vector<std::string>{"window", "1280x720"}));  // the size chosen for it
        s.ResolutionChange(true);                                                    // from the last mode round to the first
        EXPECT_EQ(display.calls.back(), "2560x1440");
        // Confirms the settings; the second start can only find what has been written to the store
        // by then.
        s.OkButton(true);
    }
    // A new display begins in full screen, so its "window" call can come only from the stored
    // setting. No frame is ticked before the checks: building the scene has to apply the mode and
    // the size.
    FakeDisplay next;
    auto scene = run(next);
    EXPECT_FALSE(scene->game->gm.FullScreen);
    EXPECT_EQ(next.calls, (std::vector<std::string>{"window", "2560x1440"}));
    EXPECT_EQ(scene->settings->ResolutionText->text, "2560x1440x144");
}

// [SECTION] One slot

TEST_F(MenusTest, WithOneSlotPlayAfterAFinalStartsAnew) {
    StartGame();
    PlayOneEvent();
    gm().SavesCount = 1;
    // Leaves an autosave from past the first event. If Play went on from it, the last check would
    // see a later event than the first path's.
    game().storage.SaveGame(game().storage.Nodes, false);
    canvas().uiManager.CloseInterface(canvas().UIPanel);
    canvas().DarknessGameEnd();
    // Four seconds of game time for the darkness to run its course and the main menu to appear.
    Frames(240);
    ASSERT_TRUE(canvas().MainMenuPanel->activeSelf());
    EXPECT_FALSE(scene->menu->LoadBtn->activeSelf());
    scene->menu->PlayButton();
    ASSERT_TRUE(WaitForCards());
    // The event of path 1 is where a new game begins.
    EXPECT_EQ(gm().CurrentEventNum, gm().PathsText.find(1)->EventNum);
}

}  // namespace
}  // namespace qm::app
