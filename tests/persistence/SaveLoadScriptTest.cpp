// The storage controller on an in-memory store: start-up, slot loads (display read, checkpoint
// overlay, padding), saves, and what happens to damaged or unreadable values.
#include "game/persistence/SaveLoadScript.h"

#include <gtest/gtest.h>

#include "engine/services/MemoryPrefsStore.h"
#include "game/content/DeviceLanguage.h"

namespace qm {
namespace {

// The fixture's clock and the texts the tests expect both use this moment, so a stored save, which
// contains its date, can be compared as a whole string.
const DateTime kWhen{2024, 5, 17, 9, 30, 0};

// One object serves as all four links that SetUp attaches. It only counts calls or collects their
// arguments, so a test can check how often the controller called out and with which values,
// including that it did not call at all.
struct Recorder : GameScreenLink, LanguageLink, SaveIconLink, MusicVolumeLink {
    int parameterUpdates = 0;
    int saveIcons = 0;
    std::vector<std::string> languages;
    std::vector<float> volumes;
    void UpdateParameters() override { ++parameterUpdates; }
    void SetLanguage(const std::string& code) override { languages.push_back(code); }
    void SaveGame() override { ++saveIcons; }
    void SetMusicVolume(float v) override { volumes.push_back(v); }
};

// Connects a controller to an in-memory store and wakes it, but leaves Start to each test. That
// gap lets a test put a stored, damaged or unreadable profile in place before start-up reads it.
class Storage : public ::testing::Test {
protected:
    // Three characteristics fix the length that parameters are padded to, and the track volume of
    // 0.8 is the factor seen in the volumes sent to the link. The short name is set before Awake
    // because the tests expect it in WEBGL_PATH_NAME without calling Start.
    void SetUp() override {
        for (int k = 1; k <= 3; ++k) gm.CharacteristicsText.set(k, Characteristics{});
        gm.TrackVolume = 0.8f;
        lang._langArray = {"ru_RU", "en_US", "de_DE"};
        s.GameShortName = "demo";
        s.Connect(gm, lang, log, &prefs);
        s.GameScreen = &rec;
        s.Language = &rec;
        s.SaveIcon = &rec;
        s.MusicVolume = &rec;
        // The lambda reads the member when it is called, so a test may change `locale` after SetUp
        // and still affect the next start.
        s.DeviceLocale = [this] { return locale; };
        s.Now = [] { return kWhen; };
        s.Awake();
    }

    // Stores `n` in slot `slot` as the game would, in chapter `chapter`.
    void Store(int slot, const NodesV2& n, int chapter = 2) {
        // A separate game state supplies the chapter and music, so preparing a slot leaves `gm` as
        // the test set it. Music has to be copied there because the writer takes the tracks from
        // the game state and not from the record.
        GameManager writer;
        writer.ChapterNum = chapter;
        writer.MusicTracks = n.Music;
        // Goes straight to the store, bypassing the controller: no icon, no profile write and no
        // change of LastSaveNum.
        prefs.SetString(SaveLoadScript::GameKey(slot), SaveMobGame(n, true, writer, kWhen));
    }

    // Searches every entry logged since the fixture was built, so a match shows that a message was
    // written but not which call wrote it.
    bool LogHas(const std::string& part) const {
        for (const auto& e : log.Entries())
            if (e.message.find(part) != std::string::npos) return true;
        return false;
    }

    GameManager gm;
    LangSystem lang;
    Log log;
    MemoryPrefsStore prefs;
    Recorder rec;
    SaveLoadScript s;
    std::string locale = "de_DE.UTF-8";
};

// [SECTION] Start-up

TEST_F(Storage, FirstStartCreatesAndWritesANewProfileInTheDeviceLanguage) {
    EXPECT_EQ(gm.WEBGL_PATH_NAME, "demo");
    // Any value but 0 would do: it makes the reset to slot 0 during the first start visible.
    gm.LastSaveNum = 3;
    ASSERT_TRUE(s.Start());
    std::string expectedLanguage = ChooseNewProfileLanguage(lang, locale);
    NodesDataV1 expected;
    SaveLoadScript::NewProfileValues(expected, expectedLanguage);
    EXPECT_EQ(s.NodesData, expected);
    EXPECT_EQ(prefs.GetString("Data"), SaveMobData(expected, false));
    EXPECT_EQ(gm.LastSaveNum, 0);
    EXPECT_EQ(rec.languages, std::vector<std::string>{expectedLanguage});
    ASSERT_EQ(rec.volumes.size(), 1u);
    // The link receives the profile's volume times the track volume, here 0.5 * 0.8 = 0.4, not the
    // profile's value alone.
    EXPECT_FLOAT_EQ(rec.volumes[0], 0.5f * 0.8f);
}

TEST_F(Storage, NewProfileLanguageFollowsTheDeviceWithinTheTablesLanguages) {
    struct Case {
        std::vector<std::string> columns;
        std::string locale;
        std::string expected;
    };
    const Case cases[] = {
        // Ukrainian without a Ukrainian column reads Russian, even where Russian is missing too.
        {{"en_US", "de_DE"}, "uk_UA.UTF-8", "ru_RU"},
        {{"en_US", "ua_UA"}, "uk_UA.UTF-8", "ua_UA"},
        // A device language whose code the table lacks.
        {{"en_US", "ru_RU"}, "fr_FR.UTF-8", "en_US"},
        {{"en_US", "fr_FR"}, "fr_CA.UTF-8", "fr_FR"},
    };
    for (const auto& c : cases) {
        // Each case needs an empty store of its own. With a shared one the second case would find
        // the profile the first case wrote, and no language would be chosen.
        MemoryPrefsStore fresh;
        lang._langArray = c.columns;
        locale = c.locale;
        s.Connect(gm, lang, log, &fresh);
        s.Awake();
        ASSERT_TRUE(s.Start());
        EXPECT_EQ(s.NodesData.Language, c.expected) << c.locale;
        // The dollar signs on both sides make this match a whole field of the stored text and not
        // a part of some other value.
        EXPECT_NE(fresh.GetString("Data").find("$" + c.expected + "$"), std::string::npos);
    }
}

TEST_F(Storage, StartLoadsTheStoredProfileAndWritesNothing) {
    // Counting from 0, field 9 holds the 17 deaths and field 10 the reserved flag, written as 1.
    // The volume of 0.25 in field 4 reaches the link as 0.25 * 0.8 = 0.2.
    prefs.SetString("Data", "4;5$@$False$2$0.25$1$ru_RU$True$3$17$1$False$1$@");
    // Taken after the test's own write, so the comparison at the end covers only what Start did.
    int commits = prefs.CommitCount();
    ASSERT_TRUE(s.Start());
    EXPECT_EQ(s.NodesData.Titles, (std::vector<int>{4, 5}));
    EXPECT_FALSE(s.NodesData.ShowResults);
    EXPECT_EQ(s.NodesData.DieCount, 17);
    EXPECT_TRUE(gm.ReservedFlag);
    EXPECT_EQ(rec.languages, std::vector<std::string>{"ru_RU"});
    EXPECT_FLOAT_EQ(rec.volumes.at(0), 0.25f * 0.8f);
    EXPECT_EQ(prefs.CommitCount(), commits);
}

TEST_F(Storage, UnreadableStoreAtStartIsNeverTakenForAFirstStart) {
    prefs.SetString("Data", "the player's profile");
    // While this text is not empty, reads fail with it as the reason. It is set after the profile
    // is stored, so the store holds a value that start-up cannot see.
    prefs.FailReads = "disk I/O error";
    EXPECT_FALSE(s.Start());
    EXPECT_NE(s.StartError().find("disk I/O error"), std::string::npos);
    EXPECT_TRUE(s.WritesRefused());
    // Reads work again before the saves are tried. Their refusal therefore comes from what the
    // controller remembers of the failed start, not from a new read error.
    prefs.FailReads.clear();

    // Playing on is allowed, saving is not: nothing may overwrite what could not be read.
    EXPECT_FALSE(s.SaveGame(s.Nodes, false));
    EXPECT_FALSE(s.SaveProfile());
    EXPECT_EQ(rec.saveIcons, 0);
    EXPECT_EQ(prefs.GetString("Data"), "the player's profile");
    EXPECT_FALSE(prefs.HasKey("Game0"));
}

TEST_F(Storage, DamagedProfileIsKeptAsideOnTheFirstProfileSave) {
    // The text stops after field 6, which alone is no error, since fields missing at the end keep
    // their values. Only "loud" in field 4, where a number belongs, makes it damaged.
    prefs.SetString("Data", "@$@$True$0$loud$0.5$en_US");
    ASSERT_TRUE(s.Start()) << "a damaged profile is not a store failure";
    EXPECT_TRUE(LogHas("\"Data\"")) << "the error names the key";
    EXPECT_TRUE(LogHas("field 4 (MusicVolume)")) << "and the field";
    EXPECT_EQ(s.NodesData.MusicVolume, 0.5f) << "a new profile, not a half-read one";
    EXPECT_EQ(prefs.GetString("Data"), "@$@$True$0$loud$0.5$en_US") << "untouched until a save";
    EXPECT_EQ(s.SaveStateOf(SaveKind::Profile, 0), SaveState::Damaged);

    s.NodesData.DieCount = 1;
    ASSERT_TRUE(s.SaveProfile());
    // The save moves the unreadable text to a key of its own before the new profile takes its
    // place, so the player's old data can still be recovered by hand.
    EXPECT_EQ(prefs.GetString("Data.damaged"), "@$@$True$0$loud$0.5$en_US");
    EXPECT_EQ(s.SaveStateOf(SaveKind::Profile, 0), SaveState::Stored);
}

// [SECTION] Loading a slot

TEST_F(Storage, DisplayReadChangesNoGameState) {
    // Everything stored differs from the live state set below: slot 1 against 2, chapter 7 against
    // 5, other parameters. Any value that leaked from the display read into the game would show.
    NodesV2 stored;
    stored.Parameters = {4, 5, 6};
    stored.Items = {1};
    Store(1, stored, 7);
    gm.LastSaveNum = 2;
    gm.ChapterNum = 5;
    gm.CheckpointChapterNum = 5;
    gm.Parameters = {1, 1, 1};
    // With an active checkpoint an ordinary load would replace the items by 99, so the scratch
    // record's 1 proves that the overlay was skipped.
    gm.IsCheckpoint = true;
    s.CheckpointNodes.Items = {99};
    s.MapCheckpointNodes.Items = {42};
    const NodesV2 mapCopy = s.MapCheckpointNodes;

    NodesV2 scratch;
    EXPECT_EQ(s.Load(scratch, SaveKind::Game, 1, {.displayOnly = true}), SaveState::Stored);
    EXPECT_EQ(scratch.Items, (std::vector<int>{1})) << "no checkpoint overlay on a display read";
    EXPECT_EQ(scratch.SavesData->ChapterNum, 7);
    EXPECT_EQ(gm.LastSaveNum, 2);
    EXPECT_EQ(gm.ChapterNum, 5);
    EXPECT_EQ(gm.CheckpointChapterNum, 5);
    EXPECT_EQ(gm.Parameters, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(s.MapCheckpointNodes, mapCopy);
    EXPECT_EQ(rec.parameterUpdates, 0);
}

TEST_F(Storage, LoadSetsTheGameStateAndPadsParameters) {
    NodesV2 stored;
    stored.Parameters = {8};  // saved before the content had three characteristics
    stored.Items = {3};
    stored.OpenedPaths = {1, 2};
    stored.PathData.set(2, NodesV2());
    Store(2, stored, 4);

    s.Nodes.DieCount = 9;
    EXPECT_EQ(s.Load(s.Nodes, SaveKind::Game, 2), SaveState::Stored);
    EXPECT_EQ(gm.LastSaveNum, 2);
    EXPECT_EQ(gm.ChapterNum, 4);
    EXPECT_EQ(gm.CheckpointChapterNum, 4);
    EXPECT_EQ(gm.Parameters, (std::vector<int>{8, 0, 0}));
    EXPECT_EQ(s.Nodes.Parameters, (std::vector<int>{8})) << "the record keeps what was stored";
    EXPECT_EQ(rec.parameterUpdates, 1);
    // A load also refreshes the copy that manual saves write. The comparison goes through the copy
    // constructor because a full copy drops the summary, so comparing with the loaded record
    // itself would fail.
    EXPECT_EQ(s.MapCheckpointNodes, NodesV2(s.Nodes, true, false));
    EXPECT_EQ(s.MapCheckpointNodes.PathData.size(), 1u);
}

// The opposite of a damaged slot, which resets the whole record: here only the collections are
// emptied. The slot still becomes the current one, and an empty slot is an ordinary case that logs
// nothing.
TEST_F(Storage, MissingSlotEmptiesCollectionsKeepsScalarsAndReportsNothing) {
    s.Nodes.Items = {1, 2};
    s.Nodes.PathData.set(1, NodesV2());
    s.Nodes.LastPath = 6;
    s.Nodes.DieCount = 3;
    EXPECT_EQ(s.Load(s.Nodes, SaveKind::Game, 4), SaveState::Missing);
    EXPECT_TRUE(s.Nodes.Items.empty());
    EXPECT_TRUE(s.Nodes.PathData.empty());
    EXPECT_EQ(s.Nodes.LastPath, 6);
    EXPECT_EQ(s.Nodes.DieCount, 3);
    EXPECT_EQ(gm.LastSaveNum, 4);
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(Storage, DamagedSlotIsReportedLeftFreshAndKeptUntilSavedOver) {
    NodesV2 stored;
    stored.Parameters = {1, 2, 3};
    Store(2, stored);
    std::string damaged = prefs.GetString("Game2");
    // Parameters are the first field of the text, so the first match is theirs. The replacement
    // has the same length and leaves every separator in place, so only the middle number becomes
    // unreadable.
    damaged.replace(damaged.find("1;2;3"), 5, "1;?;3");
    prefs.SetString("Game2", damaged);

    s.Nodes.Items = {5};
    s.Nodes.LastPath = 8;
    EXPECT_EQ(s.Load(s.Nodes, SaveKind::Game, 2), SaveState::Damaged);
    NodesV2 fresh;
    ASSERT_TRUE(s.Nodes.SavesData);
    // Chapter -1 is the default of a new record's summary, which shows that the summary was reset
    // too and does not come from the chapter 2 that was stored.
    EXPECT_EQ(s.Nodes.SavesData->ChapterNum, -1);
    fresh.SavesData = s.Nodes.SavesData;  // made a moment apart: only the time may differ
    EXPECT_EQ(s.Nodes, fresh) << "a fresh record, never half-filled";
    EXPECT_TRUE(LogHas("\"Game2\""));
    EXPECT_TRUE(LogHas("field 0 (Parameters)"));

    std::string why;
    EXPECT_EQ(s.SaveStateOf(SaveKind::Game, 2, &why), SaveState::Damaged);
    EXPECT_NE(why.find("Parameters"), std::string::npos);
    EXPECT_EQ(s.SaveStateOf(SaveKind::Game, 0), SaveState::Missing);
    EXPECT_EQ(prefs.GetString("Game2"), damaged);

    // Saving into the slot keeps the damaged value aside in the same commit.
    int commits = prefs.CommitCount();
    s.MapCheckpointNodes.Parameters = {7, 7, 7};
    ASSERT_TRUE(s.Save(s.MapCheckpointNodes, SaveKind::Game, 2));
    // One commit covers both the value kept aside and the new save. With two, a crash between them
    // could leave the store with only half of the change.
    EXPECT_EQ(prefs.CommitCount(), commits + 1);
    EXPECT_EQ(prefs.GetString("Game2.damaged"), damaged);
    EXPECT_EQ(s.SaveStateOf(SaveKind::Game, 2), SaveState::Stored);
    EXPECT_TRUE(LogHas("Game2.damaged"));
}

TEST_F(Storage, DamagedValueNeverSeenThisSessionIsStillKeptAside) {
    // Nothing loads this slot before the save, so the save itself must look at the old value and
    // find it damaged instead of relying on an earlier load.
    prefs.SetString("Game0", "not a save");
    prefs.SetString("Game0.damaged", "an older damaged save");
    ASSERT_TRUE(s.Start());
    ASSERT_TRUE(s.SaveGame(s.Nodes, false));
    EXPECT_EQ(prefs.GetString("Game0.damaged"), "an older damaged save");
    // A key already in use is not overwritten: with "Game0.damaged" taken, the next value goes to
    // "Game0.damaged.2", and both damaged saves survive.
    EXPECT_EQ(prefs.GetString("Game0.damaged.2"), "not a save");
}

TEST_F(Storage, UnreadableSlotIsNotOverwritten) {
    // Start has to succeed while reads still work. Otherwise the refusal below would come from the
    // unreadable profile and would prove nothing about the slot.
    ASSERT_TRUE(s.Start());
    prefs.SetString("Game0", "the player's game");
    prefs.FailReads = "database is locked";
    EXPECT_EQ(s.Load(s.Nodes, SaveKind::Game, 0), SaveState::Unreadable);
    EXPECT_FALSE(s.SaveGame(s.Nodes, false));
    EXPECT_NE(s.LastSaveError().find("database is locked"), std::string::npos);
    prefs.FailReads.clear();
    EXPECT_EQ(prefs.GetString("Game0"), "the player's game");
}

// [SECTION] The checkpoint overlay

class Checkpoint : public Storage {
protected:
    // Prepares slot 0 and a checkpoint that disagree in nearly every field, such as items 1
    // against 7 and skills 2 against 8, so each value after a load shows where it came from. The
    // base SetUp must run first, since it connects the controller and the store.
    void SetUp() override {
        Storage::SetUp();
        NodesV2 stored;
        stored.Parameters = {1, 1, 1};
        stored.Items = {1};
        stored.Skills = {2};
        stored.Characters = {5};
        stored.OpenedPaths = {1, 3};
        stored.HeroKnown.set(4, 1);
        stored.StatsProgress.set(1, 1);
        stored.HeroNewDescription[4] = {1};
        stored.PathData.set(3, NodesV2());
        Store(0, stored);

        // What the checkpoint effect makes: items, skills and parameters, status counters shared.
        s.Nodes.StatsProgress.set(1, 2);
        s.CheckpointNodes = NodesV2();
        s.CheckpointNodes.Items = {7};
        s.CheckpointNodes.Skills = {8};
        s.CheckpointNodes.Parameters = {9, 9, 9};
        s.CheckpointNodes.StatsProgress = s.Nodes.StatsProgress;
        s.CheckpointNodes.PathData.set(6, NodesV2());
        gm.IsCheckpoint = true;
        // The event number tells one checkpoint from the next: loads with 40 are returns to the
        // same checkpoint, while 41 stands for a new one.
        gm.CheckpointEventNum = 40;
    }
};

TEST_F(Checkpoint, ReloadTakesTheCheckpointsItemsSkillsParametersAndHeroKnowledge) {
    s.Load(s.Nodes, SaveKind::Game, 0);
    EXPECT_EQ(s.Nodes.Items, (std::vector<int>{7}));
    EXPECT_EQ(s.Nodes.Skills, (std::vector<int>{8}));
    EXPECT_EQ(s.Nodes.Parameters, (std::vector<int>{9, 9, 9}));
    EXPECT_EQ(gm.Parameters, (std::vector<int>{9, 9, 9}));
    EXPECT_TRUE(s.Nodes.HeroKnown.empty()) << "the checkpoint record's, empty unless filled since";
    EXPECT_TRUE(s.Nodes.Characters.empty());
    EXPECT_TRUE(s.Nodes.HeroNewDescription.empty());
    EXPECT_EQ(s.Nodes.OpenedPaths, (std::vector<int>{1, 3})) << "not overlaid";
    // Snapshots are merged, not replaced: path 3 comes from the stored slot and path 6 from the
    // checkpoint.
    ASSERT_EQ(s.Nodes.PathData.size(), 2u);
    EXPECT_TRUE(s.Nodes.PathData.contains(3));
    EXPECT_TRUE(s.Nodes.PathData.contains(6));
    EXPECT_EQ(s.MapCheckpointNodes.Items, (std::vector<int>{7})) << "the copy is taken after the overlay";
}

TEST_F(Checkpoint, SharedMapsKeepChangesMadeAfterTheCheckpointCopiedOnesDoNot) {
    // Status counters changed after the checkpoint remain changed after a return to it.
    s.Nodes.StatsProgress.set(1, 5);
    s.Load(s.Nodes, SaveKind::Game, 0);
    // Three values compete here: 1 in the slot, 2 when the checkpoint was made and 5 in the live
    // record. The live one wins because the counters are shared with the checkpoint.
    EXPECT_EQ(*s.Nodes.StatsProgress.find(1), 5);

    // After a return the hero maps are shared too; the description lists are copies.
    s.Nodes.HeroKnown.set(3, 1);
    s.Nodes.HeroChange.set(2, 6);
    s.Nodes.HeroNewDescription[3] = {2};
    s.Nodes.StatsProgress.set(1, 6);
    s.Load(s.Nodes, SaveKind::Game, 0);
    // This is the second return to event 40, so the entry added after the first return stays,
    // while the stored entry for 4 does not come back.
    EXPECT_EQ(s.Nodes.HeroKnown, (OrderedMap<int, int>{{3, 1}}));
    EXPECT_EQ(s.Nodes.HeroChange, (OrderedMap<int, int>{{2, 6}}));
    EXPECT_EQ(*s.Nodes.StatsProgress.find(1), 6);
    EXPECT_TRUE(s.Nodes.HeroNewDescription.empty());

    // A new checkpoint at another event starts with its own hero maps again.
    gm.CheckpointEventNum = 41;
    s.CheckpointNodes = NodesV2();
    s.Nodes.HeroKnown.set(8, 1);
    s.Load(s.Nodes, SaveKind::Game, 0);
    // Under event 41 the live entries are no longer carried over, and the map is that of the new
    // checkpoint record, which is empty.
    EXPECT_TRUE(s.Nodes.HeroKnown.empty());
}

TEST_F(Checkpoint, ReturnWithoutAStoredSlotStillTakesTheCheckpoint) {
    // Dying after a checkpoint but before the first autosave: nothing to reload, yet the hero must
    // not come back with the values he died with.
    gm.Parameters = {0, 4, 4};
    s.Nodes.Items = {1, 2};
    EXPECT_EQ(s.Load(s.Nodes, SaveKind::Game, 5), SaveState::Missing);
    EXPECT_EQ(s.Nodes.Items, (std::vector<int>{7}));
    EXPECT_EQ(gm.Parameters, (std::vector<int>{9, 9, 9}));
    // The copy for manual saves is refreshed even though nothing was loaded, so a save made right
    // after the return holds the checkpoint's items and not 1 and 2.
    EXPECT_EQ(s.MapCheckpointNodes.Items, (std::vector<int>{7}));
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(Checkpoint, NoOverlayWithoutAnActiveCheckpoint) {
    // The checkpoint record stays filled, so the flag alone decides whether it is laid over the
    // slot.
    gm.IsCheckpoint = false;
    s.Load(s.Nodes, SaveKind::Game, 0);
    EXPECT_EQ(s.Nodes.Items, (std::vector<int>{1}));
    EXPECT_EQ(s.Nodes.HeroKnown, (OrderedMap<int, int>{{4, 1}}));
}

// [SECTION] Saving

TEST_F(Storage, GameSaveWritesSlotAndProfileTogetherAndShowsTheIcon) {
    ASSERT_TRUE(s.Start());
    int commits = prefs.CommitCount();
    gm.GameProcess = true;
    gm.CurrentFonNum = 12;
    gm.ChapterNum = 3;
    s.NodesData.DieCount = 4;
    NodesV2 n;
    n.Parameters = {1, 2, 3};
    ASSERT_TRUE(s.Save(n, SaveKind::Game, 2));
    EXPECT_EQ(prefs.CommitCount(), commits + 1) << "one transaction";
    EXPECT_EQ(rec.saveIcons, 1);
    EXPECT_EQ(gm.LastSaveNum, 2);
    // Save writes the current background number into the record it is given. The expected text
    // below is built from `n` after the call and matches only because of that.
    EXPECT_EQ(n.CurrentFonNum, 12);
    EXPECT_EQ(prefs.GetString("Game2"), SaveMobGame(n, true, gm, kWhen));
    EXPECT_EQ(prefs.GetString("Data"), SaveMobData(s.NodesData, false));

    // After any profile save the next death reloads slot 0.
    ASSERT_TRUE(s.SaveProfile());
    EXPECT_EQ(gm.LastSaveNum, 0);
    EXPECT_EQ(rec.saveIcons, 1) << "a profile save shows no icon";
}

TEST_F(Storage, FailedSaveShowsNoIconAndSaysWhy) {
    ASSERT_TRUE(s.Start());
    // Set after Start, whose write of the new profile must still succeed.
    prefs.FailCommits = "disk full";
    EXPECT_FALSE(s.SaveGame(s.Nodes, false));
    EXPECT_EQ(rec.saveIcons, 0);
    EXPECT_EQ(s.LastSaveError(), "disk full");
    EXPECT_TRUE(LogHas("disk full"));
}

TEST_F(Storage, AutosaveMergesTheChaptersPathsAndCopiesTheRecord) {
    ASSERT_TRUE(s.Start());
    gm.Parameters = {5, 6, 7};
    gm.OpenedPaths = {1};
    s.Nodes.NewOpenedPaths = {2, 3};
    s.Nodes.NewClosedPaths = {4};
    ASSERT_TRUE(s.SaveGame(s.Nodes, true));
    // With endFlag the chapter's new paths are appended to those in the game state, {1} and {2, 3}
    // giving {1, 2, 3}, and the record's list is then emptied so that the next save cannot add
    // them twice.
    EXPECT_EQ(gm.OpenedPaths, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(gm.ClosedPaths, (std::vector<int>{4}));
    EXPECT_TRUE(s.Nodes.NewOpenedPaths.empty());
    EXPECT_EQ(s.Nodes.Parameters, (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(s.MapCheckpointNodes, NodesV2(s.Nodes, true, false));
    EXPECT_EQ(gm.LastSaveNum, 0);

    NodesV2 back;
    // A display read checks what was stored without disturbing the slot number and the live state
    // the rest of the test depends on.
    EXPECT_EQ(s.Load(back, SaveKind::Game, 0, {.displayOnly = true}), SaveState::Stored);
    EXPECT_EQ(back.Parameters, (std::vector<int>{5, 6, 7}));

    // Without endFlag the chapter's lists stay for later.
    s.Nodes.NewOpenedPaths = {9};
    ASSERT_TRUE(s.SaveGame(s.Nodes, false));
    EXPECT_EQ(s.Nodes.NewOpenedPaths, (std::vector<int>{9}));
}

TEST_F(Storage, NewGameRecord) {
    s.Nodes.Items = {4};
    s.SaveGameCreate(false);
    // One zero for each of the three characteristics, while everything left from the previous
    // game, such as item 4, is gone.
    EXPECT_EQ(s.Nodes.Parameters, (std::vector<int>{0, 0, 0}));
    EXPECT_TRUE(s.Nodes.Items.empty());
    EXPECT_EQ(s.MapCheckpointNodes, NodesV2(s.Nodes, true, false));
    // With false the record is only built in memory; the call with true below also writes slot 0.
    EXPECT_FALSE(prefs.HasKey("Game0"));

    ASSERT_TRUE(s.Start());
    s.SaveGameCreate(true);
    EXPECT_TRUE(prefs.HasKey("Game0"));
    EXPECT_TRUE(s.SaveExists(SaveKind::Game, 0));
    EXPECT_FALSE(s.SaveExists(SaveKind::Game, 1));
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// Without Connect there is no store to work on. Each call must return its failure value instead of
// crashing.
TEST(StorageUnconnected, DoesNothingAndSaysSo) {
    SaveLoadScript lone;
    lone.Awake();
    EXPECT_FALSE(lone.Start());
    EXPECT_FALSE(lone.SaveGame(lone.Nodes, false));
    // Unreadable and not Missing: having no store must not look like an empty slot, which the game
    // could take as free to write.
    EXPECT_EQ(lone.Load(lone.Nodes, SaveKind::Game, 0), SaveState::Unreadable);
    EXPECT_FALSE(lone.SaveExists(SaveKind::Game, 0));
}

}  // namespace
}  // namespace qm
