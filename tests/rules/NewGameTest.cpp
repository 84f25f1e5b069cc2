// New game, restart, load and the music queue rebuild, against a recording of what the rules ask
// of the screens and the music player.
#include <algorithm>

#include <gmock/gmock.h>

#include "engine/services/MemoryPrefsStore.h"
#include "game/rules/GameController.h"
#include "tests/rules/RulesFixture.h"

namespace qm::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// Records the calls that start, restart and load a game, handing the HUD's on to the fixture's
// recorder; the music player keeps the state the real one would report.
class RecordingFlow : public GameScreenCalls {
public:
    // The HUD recorder is borrowed and must outlive this object. Its calls go into a list of their
    // own, so the order between a HUD call and a screen call cannot be read from either.
    explicit RecordingFlow(GameScreenCalls& hud) : _hud(&hud) {}
    std::vector<std::string> calls;
    // -1 stands for no track, because 0 is a valid track number.
    int playing = -1;
    bool isPlaying = false;
    bool looping = false;
    bool fadeStarted = false;

    void RemoveAllItems() override { calls.push_back("RemoveAllItems"); }
    void RemoveAllSkills() override { calls.push_back("RemoveAllSkills"); }
    void SetTitle(int num) override {
        // Title 0 means that no title is shown, so it is recorded under a name of its own and kept
        // from the HUD's recorder.
        if (num == 0)
            calls.push_back("HideTitle");
        else
            _hud->SetTitle(num);
    }
    void UpdateParameters() override { _hud->UpdateParameters(); }
    void AddItem(int num) override { _hud->AddItem(num); }
    void RemoveItem(int num) override { _hud->RemoveItem(num); }
    void AddSkill(int num) override { _hud->AddSkill(num); }
    void RemoveSkill(int num) override { _hud->RemoveSkill(num); }
    void BookNewRecord(BookTabs tab, int num) override { _hud->BookNewRecord(tab, num); }
    void SaveProfile() override { _hud->SaveProfile(); }
    void PlaySound(int num, float volume) override { _hud->PlaySound(num, volume); }
    void SetEvent(bool first, bool cardsReset) override { calls.push_back(fmt::format("SetEvent {} {}", first, cardsReset)); }
    void ShowGameScreen() override { calls.push_back("ShowGameScreen"); }
    void ShowMapScreen() override { calls.push_back("ShowMapScreen"); }
    void CloseGameAndMapScreens() override { calls.push_back("CloseGameAndMapScreens"); }
    void ShowInfoText() override { calls.push_back("ShowInfoText"); }
    void SetMapReturnButton(bool shown) override { calls.push_back(fmt::format("SetMapReturnButton {}", shown)); }
    void ClearRoadEvent() override { calls.push_back("ClearRoadEvent"); }
    int PlayingTrack() const override { return playing; }
    bool MusicPlaying() const override { return isPlaying; }
    bool MusicLooping() const override { return looping; }
    void SetMusicLoop(bool loop) override {
        // The state changes along with the record, so when the rules ask MusicLooping afterwards
        // they get the answer their own order produced.
        looping = loop;
        calls.push_back(fmt::format("SetMusicLoop {}", loop));
    }
    bool MusicFadeOutStarted() const override { return fadeStarted; }
    // Starting a track makes it the playing one but leaves `looping` as it was; the loop argument
    // is not recorded.
    void NewMusicTrack(int num, float volume, bool loop) override {
        playing = num;
        isPlaying = true;
        calls.push_back(fmt::format("NewMusicTrack {}", num));
    }
    // Records the order without ending the playback, so isPlaying stays true. A whole number of
    // seconds prints without a fraction, as in "RemoveMusic 2".
    void RemoveMusic(float time) override { calls.push_back(fmt::format("RemoveMusic {}", time)); }
    void ReplayMusicTrack() override { calls.push_back("ReplayMusicTrack"); }

    bool Called(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }

private:
    GameScreenCalls* _hud;
};

// Each case sets up a record and live values, runs one entry point of GameController, and then
// compares the state with the recorded calls.
class NewGameTest : public RulesTest {
protected:
    MemoryPrefsStore prefs;
    // `screen` belongs to the base fixture, so it exists before this recorder takes its address
    // and outlives it.
    RecordingFlow flow{screen};

    NewGameTest() {
        game.screenCalls = &flow;
        game.storage.Connect(gm, game.lang, game.log, &prefs);
        game.storage.Awake();
        game.storage.Start();
        profile.Language = "en_US";
        // Path 1 starts at event 1 and gives item 16; path 4 starts at event 2.
        Paths first;
        first.EventNum = 1;
        first.Stats = ParseEffects("2;16");
        gm.PathsText.insert(1, first);
        Paths fourth;
        fourth.EventNum = 2;
        gm.PathsText.insert(4, fourth);
        // gm.Parameters are the live values and nodes.Parameters the saved ones; they start out
        // equal, so a difference later comes from the case.
        nodes.Parameters = gm.Parameters;
    }

    // Cases register recorders of their own; none may outlive its case.
    ~NewGameTest() override { game.screenCalls = &GameScreenCalls::None(); }

    // `firstEvent` is true when a path is started and false for the restart after a death; it
    // comes back as the first argument of the closing SetEvent. `saveNum` is the slot a restart
    // reloads.
    void Reset(bool firstEvent, int saveNum) { GameController::ResetSettings(game, firstEvent, saveNum); }
    // A failed ASSERT leaves this helper but not the case that called it, which then goes on
    // without its save.
    void SaveSlot(int slot) { ASSERT_TRUE(game.storage.Save(nodes, SaveKind::Game, slot)); }
    bool Warned() const {
        return std::any_of(game.log.Entries().begin(), game.log.Entries().end(), [](const auto& e) { return e.level == LogLevel::Warning; });
    }
};

TEST_F(NewGameTest, PathOneStartRestoresTheShownCharacteristicsOnly) {
    // Path 1 of a chapter map with a path opened keeps its record, so its visibility counts.
    nodes.LastPath = 1;
    nodes.OpenedPaths = {1};
    nodes.VisibleParameters = {1, 3};
    gm.Parameters = {0, 7, 0, 0};
    // Leftovers of the game before. If a start kept the chapter end or the open map, the first
    // press of next would lead there and not to the next event.
    gm.RandomEventNums = {9};
    gm.ChapterEndNum = 3;
    gm.OpenMap = true;
    gm.TestPreviousEvents = {1, 2};
    Reset(true, 0);
    // 1 and 3 back at their start values; 2, never shown, keeps its value.
    EXPECT_EQ(gm.Parameters, (std::vector<int>{10, 7, 5, 0}));
    EXPECT_EQ(nodes.Items, (std::vector<int>{16})) << "the path's start effects";
    EXPECT_EQ(gm.CurrentEventNum, 1);
    EXPECT_TRUE(gm.RandomEventNums.empty());
    EXPECT_EQ(gm.ChapterEndNum, 0);
    EXPECT_FALSE(gm.OpenMap);
    EXPECT_TRUE(gm.TestPreviousEvents.empty());
    EXPECT_TRUE(flow.Called("HideTitle"));
    EXPECT_EQ(flow.calls.back(), "SetEvent true false");
}

TEST_F(NewGameTest, NewGameRecordOnPathOneRebuildsTheHud) {
    nodes.LastPath = 1;
    // No path is opened here, unlike in the case above, and that is what makes the reset build a
    // new record instead of keeping this one.
    nodes.Items = {15};
    nodes.VisibleParameters = {3};
    gm.Parameters = {0, 7, 0, 0};
    Reset(true, 0);
    // A new record: only the path's item is held, nothing is shown, so only characteristic 1
    // recovers; the HUD is emptied and gets the record's items again.
    EXPECT_EQ(game.storage.Nodes.Items, (std::vector<int>{16}));
    // The new record forgets that 3 was shown, so 3 stays at 0. Characteristic 1 gets its start
    // value 10 even though it is not shown.
    EXPECT_EQ(gm.Parameters, (std::vector<int>{10, 7, 0, 0}));
    // The HUD must be emptied before it is filled again, or old items would stay on it. The
    // AddItem calls are missing from this list because they go to `screen`.
    EXPECT_THAT(flow.calls, ElementsAre("RemoveAllItems", "RemoveAllSkills", "HideTitle", "SetEvent true false"));
    EXPECT_EQ(std::count(screen.calls.begin(), screen.calls.end(), "AddItem 16"), 2) << "once by the effect, once by the rebuild";
}

TEST_F(NewGameTest, HealthRecoveryRestoresVisibleCharacteristicsAndAlwaysTheFirst) {
    // Path 4 with recovery on: the record is kept, so its visibility counts.
    gm.HealthRecoveryOnReset = true;
    nodes.LastPath = 4;
    nodes.OpenedPaths = {4};
    nodes.VisibleParameters = {3};
    gm.Parameters = {0, 2, 1, 0};
    Reset(true, 0);
    // 3 is shown and goes from 1 to its start value 5; 1 is hidden but recovers to 10 anyway; 2
    // and 4 are left alone.
    EXPECT_EQ(gm.Parameters, (std::vector<int>{10, 2, 5, 0}));
    EXPECT_EQ(gm.CurrentEventNum, 2);
}

TEST_F(NewGameTest, RestartWithCheckpointReturnsToItsEventWithoutPathStartOrRecovery) {
    gm.MapType = MapTypes::ChapterMap;
    gm.HealthRecoveryOnReset = true;
    nodes.LastPath = 1;
    nodes.VisibleParameters = {1, 2};
    gm.Parameters = {4, 3, 0, 0};
    nodes.Parameters = gm.Parameters;
    Apply("29;1");  // checkpoint on the shown event
    // Path 1 starts at event 1, so arriving at event 2 can come from nothing but the checkpoint.
    gm.CheckpointEventNum = 2;
    game.storage.CheckpointNodes.Parameters = {4, 3, 0, 0};
    SaveSlot(0);
    // The hero dies with characteristic 1 at 0. Recovery would give 10, so the 4 expected below
    // shows that the checkpoint's values were used.
    gm.Parameters = {0, 3, 0, 0};
    Reset(false, 0);
    EXPECT_EQ(gm.CurrentEventNum, 2);
    EXPECT_EQ(gm.Parameters, (std::vector<int>{4, 3, 0, 0})) << "no recovery";
    EXPECT_TRUE(game.storage.Nodes.Items.empty()) << "no path start effects";
    EXPECT_EQ(flow.calls.back(), "SetEvent false false");
}

TEST_F(NewGameTest, TravelMapDeathWithOpenedPathsReloadsTheSlotAndGoesToTheMap) {
    gm.MapType = MapTypes::MovingPointsMap;
    nodes.LastPath = 4;
    nodes.OpenedPaths = {4};
    nodes.Items = {15};
    SaveSlot(2);
    // Item 16 is gained after the save, so its absence afterwards proves the reload. Using slot 2
    // also shows that the slot number is passed on.
    nodes.Items = {15, 16};
    Reset(false, 2);
    EXPECT_EQ(game.storage.Nodes.Items, (std::vector<int>{15})) << "slot 2 was reloaded";
    EXPECT_TRUE(flow.Called("ClearRoadEvent"));
    EXPECT_EQ(flow.calls.back(), "ShowMapScreen");
    EXPECT_FALSE(flow.Called("SetEvent false false"));
}

TEST_F(NewGameTest, RestartWhoseSlotIsMissingStartsThePathAfreshAndWarns) {
    gm.MapType = MapTypes::MovingPointsMap;
    nodes.LastPath = 4;
    nodes.OpenedPaths = {4};
    nodes.Items = {15};
    gm.Parameters = {0, 0, 0, 0};
    Reset(false, 3);  // slot 3 was never written
    EXPECT_TRUE(Warned());
    // Of the old record the path number is kept, so the hero starts path 4 again; items and opened
    // paths are gone.
    const NodesV2& live = game.storage.Nodes;
    EXPECT_EQ(live.LastPath, 4);
    EXPECT_TRUE(live.Items.empty());
    EXPECT_TRUE(live.OpenedPaths.empty());
    EXPECT_EQ(gm.Parameters[0], 10) << "a fresh record recovers, or the hero would die again at once";
    EXPECT_EQ(gm.CurrentEventNum, 2);
    EXPECT_EQ(flow.calls.back(), "SetEvent false false");
}

TEST_F(NewGameTest, ChapterMapWithSavesDeathRestartsFromItsPathSnapshot) {
    gm.MapType = MapTypes::ChapterMapWithSaves;
    nodes.LastPath = 4;
    nodes.OpenedPaths = {4};
    nodes.Items = {15};
    nodes.Parameters = {4, 2};
    // The snapshot is filed under the path's number and taken before item 16 is added, so the
    // restart has to lose that item.
    nodes.PathData.insert(4, NodesV2(nodes, false, true));
    nodes.Items = {15, 16};
    gm.Parameters = {0, 9};  // the hero died of characteristic 1
    Reset(false, 0);
    const NodesV2& live = game.storage.Nodes;
    EXPECT_EQ(live.Items, (std::vector<int>{15}));
    // 4 is the snapshot's value. The start value 10 would mean that the snapshot was passed over
    // for a recovery.
    EXPECT_EQ(gm.Parameters.at(0), 4) << "the hero comes back with the chapter's characteristics";
    EXPECT_EQ(gm.Parameters.at(1), 2);
    EXPECT_EQ(live.LastPath, 4);
    EXPECT_EQ(live.OpenedPaths, (std::vector<int>{4})) << "opened paths come from the live record";
    EXPECT_TRUE(live.PathData.contains(1)) << "the first path's snapshot is stored once";
    EXPECT_EQ(gm.CurrentEventNum, 2);
}

// A chapter replayed from the map: the slot a death reloads was saved when the map opened, in
// chapter 1 on path 2, while the checkpoint was reached in chapter 3 on path 3.
TEST_F(NewGameTest, CheckpointReturnOnAReplayedChapterComesBackOnTheCheckpointsPathAndChapter) {
    gm.MapType = MapTypes::ChapterMapWithSaves;
    Paths third;
    // A start event of its own lets the case tell a path start (7) from the checkpoint (18).
    third.EventNum = 7;
    gm.PathsText.insert(3, third);
    nodes.OpenedPaths = {2, 3};
    nodes.LastPath = 3;
    nodes.PathData.insert(3, NodesV2(nodes, false, true));
    nodes.LastPath = 2;
    gm.ChapterNum = 1;
    // The slot now holds path 2 and chapter 1, which differ from what the checkpoint will hold.
    SaveSlot(0);

    nodes.LastPath = 3;
    gm.ChapterNum = 3;
    gm.CurrentEventNum = 18;
    // Sets the checkpoint at event 18 while path 3 and chapter 3 are current. The reload brings
    // back path 2 and chapter 1, so the checkpoint's own path and chapter must be put over them
    // afterwards.
    Apply("29;1");
    Param(1) = 0;
    Reset(false, 0);
    EXPECT_EQ(gm.CurrentEventNum, 18);
    EXPECT_EQ(game.storage.Nodes.LastPath, 3);
    EXPECT_EQ(gm.ChapterNum, 3);
    EXPECT_EQ(gm.CheckpointChapterNum, 3);

    // Without the checkpoint, the next death starts the chapter the hero is in.
    Apply("29;0");
    Param(1) = 0;
    Reset(false, 0);
    // The slot still says path 2, so the path must be taken from the live game and not from the
    // reloaded record.
    EXPECT_EQ(game.storage.Nodes.LastPath, 3);
    EXPECT_EQ(gm.CurrentEventNum, 7);
}

// Path 1 shows characteristic 3 and raises it by 2, raises a status counter by 1 and gives item 16.
TEST_F(NewGameTest, ReplayingTheFirstPathFromItsSnapshotStartsItAsTheNewGameDid) {
    gm.MapType = MapTypes::ChapterMapWithSaves;
    gm.PathsText.find(1)->Stats = ParseEffects("2;16$1;3*2$25;6");
    nodes.LastPath = 1;
    Reset(true, 0);
    const std::vector<int> started = gm.Parameters;
    // Characteristic 1 starts at 10. Characteristic 3 gets its start value 5 when it is shown and
    // then the 2 from the effect, which makes 7.
    ASSERT_EQ(started, (std::vector<int>{10, 0, 7, 0}));
    NodesV2& live = game.storage.Nodes;
    ASSERT_TRUE(live.PathData.contains(1));
    const NodesV2& snapshot = *live.PathData.find(1);
    EXPECT_EQ(snapshot.Parameters, (std::vector<int>{10, 0, 0, 0})) << "the values the path starts from, not zeros";
    EXPECT_TRUE(snapshot.Items.empty()) << "taken before the start effects, which a replay applies again";

    // Played on to the map, then chapter 1 again.
    live.OpenedPaths = {1, 2};
    live.Items = {16, 15};
    // Each value differs from the start, so one that was not reset would show up in the
    // comparison.
    gm.Parameters = {4, 6, 9, 1};
    // The snapshot has to be back in place before Reset runs, because Reset applies the start
    // effects to whatever record is live.
    ASSERT_TRUE(GameController::RestorePathSnapshot(game, 1));
    Reset(true, 0);
    EXPECT_EQ(gm.Parameters, started);
    EXPECT_EQ(game.storage.Nodes.Items, (std::vector<int>{16}));
    // A snapshot taken after the start effects would already hold 1 here, and the replay would
    // make it 2.
    EXPECT_EQ(*game.storage.Nodes.StatsProgress.find(6), 1) << "the start effects count once";
}

// Characteristics 1 and 4 are deadly (start values 10 and 3), 2 and 3 are not.
TEST_F(NewGameTest, RestartWithoutCheckpointOrRecoveryBringsTheKillerBackAtItsStartValue) {
    struct Case {
        const char* name;
        MapTypes map;
        std::vector<int> visible, before, after;
    };
    // `before` is the state at death and `after` the state once the path starts over. In the
    // second row 4 goes from 0 to its start value 3, while 2 stays at 0 because it is not deadly.
    // In the third, 0 and -2 both count as run out.
    const std::vector<Case> cases = {
        {"chapter map, died of 1", MapTypes::ChapterMap, {1, 4}, {0, 7, 2, 2}, {10, 7, 2, 2}},
        {"chapter map, died of 4; 2 is not deadly", MapTypes::ChapterMap, {1, 4}, {3, 0, 2, 0}, {3, 0, 2, 3}},
        {"chapter map, both ran out", MapTypes::ChapterMap, {1, 4}, {0, 7, 2, -2}, {10, 7, 2, 3}},
        {"a hidden characteristic at 0 did not kill", MapTypes::ChapterMap, {4}, {0, 7, 2, 1}, {0, 7, 2, 1}},
        {"chapter map with saves, no snapshot of the path", MapTypes::ChapterMapWithSaves, {1}, {0, 7, 2, 2}, {10, 7, 2, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gm.MapType = c.map;
        // A fresh record for each row, so no snapshot or checkpoint of an earlier row can take
        // part in the restart.
        game.storage.SaveGameCreate(false);
        NodesV2& live = game.storage.Nodes;
        live.LastPath = 4;
        live.OpenedPaths = {4};
        live.VisibleParameters = c.visible;
        gm.Parameters = c.before;
        Reset(false, 0);
        EXPECT_EQ(gm.Parameters, c.after);
        EXPECT_EQ(gm.CurrentEventNum, 2) << "the path starts over";
    }
}

TEST_F(NewGameTest, ChapterStartEvent) {
    // An unknown path falls back to event 1 instead of failing.
    EXPECT_EQ(GameController::GetChapterStartEvent(game, 99), 1) << "a path the table lacks";
    EXPECT_EQ(GameController::GetChapterStartEvent(game, 4), 2);
    // The record can move a path's start: its entry for path 4 wins over the event 2 in the paths
    // table.
    nodes.PathStartEventChange.insert(4, 7);
    EXPECT_EQ(GameController::GetChapterStartEvent(game, 4), 7);
}

TEST_F(NewGameTest, PathStartQueuingTracksShufflesThemIntoTheQueue) {
    Paths music;
    music.EventNum = 2;
    music.Stats = ParseEffects("55;3$55;6");  // tracks 2 and 5
    gm.PathsText.insert(5, music);
    gm.MusicTracks = {0, 7};
    GameController::GetChapterStartEvent(game, 5);
    // The new tracks join the ones already queued, and the shuffle leaves the order open, so the
    // content is compared without it.
    EXPECT_THAT(gm.MusicTracks, UnorderedElementsAre(0, 7, 2, 5));
    EXPECT_TRUE(gm.NewMusicTracks.empty());
    // Nothing was playing, so the player is given whichever track the shuffle put first.
    EXPECT_EQ(flow.calls.front(), fmt::format("NewMusicTrack {}", gm.MusicTracks[0]));
}

TEST_F(NewGameTest, PathStartEmptyingTheQueueFadesTheMusicOut) {
    Paths silence;
    silence.EventNum = 2;
    silence.Stats = ParseEffects("54;0");
    gm.PathsText.insert(5, silence);
    gm.MusicTracks = {0, 7};
    // A looping track is the harder case: the loop has to be switched off before the two-second
    // fade begins.
    flow.isPlaying = flow.looping = true;
    GameController::GetChapterStartEvent(game, 5);
    EXPECT_THAT(flow.calls, ElementsAre("SetMusicLoop false", "RemoveMusic 2"));
}

struct MusicCase {
    const char* name;
    std::vector<int> queue;
    int playing;
    bool isPlaying, looping, fadeStarted;
    std::vector<std::string> calls;  // after the shuffle; "first" stands for the queue's first track
};

TEST_F(NewGameTest, MusicSortHandsTheQueueToThePlayer) {
    // A single track is looped because nothing follows it. With two or more the loop must be off,
    // since a looping track does not end and the queue would not move on.
    const std::vector<MusicCase> cases = {
        {"one track, not playing: it starts and loops", {3}, -1, false, false, false, {"NewMusicTrack 3", "SetMusicLoop true"}},
        {"one track already playing and looping", {3}, 3, true, true, false, {}},
        {"two tracks, the playing one listed and looping: it finishes, then the queue", {3, 4}, 3, true, true, false,
         {"SetMusicLoop false", "RemoveMusic 0"}},
        {"two tracks, not looping: nothing more", {3, 4}, 3, true, false, false, {}},
        {"the playing track is listed after a fade-out: it comes back", {3}, 3, true, true, true, {"ReplayMusicTrack"}},
        {"the playing track is not listed: the first starts", {3, 4}, 9, true, false, false, {"NewMusicTrack first"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder lives for one pass, and the next pass registers its own before the rules
        // run again. The fixture's destructor clears the last pointer.
        RecordingFlow player(screen);
        game.screenCalls = &player;
        player.playing = c.playing;
        player.isPlaying = c.isPlaying;
        player.looping = c.looping;
        player.fadeStarted = c.fadeStarted;
        gm.MusicTracks = c.queue;
        GameController::MusicSort(game);
        std::vector<std::string> expected;
        // The first track is known after the shuffle alone, so the word "first" is replaced here
        // and not in the table.
        for (const auto& call : c.calls)
            expected.push_back(call == "NewMusicTrack first" ? fmt::format("NewMusicTrack {}", gm.MusicTracks[0]) : call);
        EXPECT_EQ(player.calls, expected);
        EXPECT_THAT(gm.MusicTracks, ::testing::UnorderedElementsAreArray(c.queue));
    }
}

TEST_F(NewGameTest, LoadProgressShowsTheInterruptedEventWithItsPendingRandomEvents) {
    AddEvent(gm, 57, {{571, ""}});
    // Reads as event 57, one more random event of type 3 to draw, 31 and 32 still pending, and
    // track 2 in the queue. The "#" after the last track adds no empty entry.
    nodes.FlagProgressData = {"57", "0", "0", "0", "1", "3", "31#32", "2#"};
    gm.IsDeath = true;
    GameController::LoadProgress(game);
    EXPECT_FALSE(gm.IsDeath);
    EXPECT_EQ(gm.CurrentEventNum, 57);
    EXPECT_EQ(gm.RandomEventNums, (std::vector<int>{31, 32}));
    EXPECT_EQ(gm.RandomEventsCount, 1);
    EXPECT_EQ(gm.RandomEventsType, 3);
    EXPECT_EQ(gm.MusicTracks, (std::vector<int>{2}));
    // The music is set up before the screen is shown, and the event comes last.
    EXPECT_THAT(flow.calls, ElementsAre("NewMusicTrack 2", "SetMusicLoop true", "ShowGameScreen", "HideTitle", "SetEvent true false"));
}

TEST_F(NewGameTest, LoadProgressDropsTextsThatAreNotNumbers) {
    // "x" is no number, so the current event keeps its 2, and "a" is skipped between 4 and 5. The
    // eighth field is absent, which leaves the music queue empty.
    nodes.FlagProgressData = {"x", "", "0", "0", "0", "0", "4#a#5"};
    gm.CurrentEventNum = 2;
    GameController::LoadProgress(game);
    EXPECT_EQ(gm.CurrentEventNum, 2);
    EXPECT_EQ(gm.RandomEventNums, (std::vector<int>{4, 5}));
    EXPECT_TRUE(gm.MusicTracks.empty());
}

struct LoadCase {
    const char* name;
    MapTypes map;
    bool mapOpenOnStart, opened, gameProcess, progress;
    std::vector<std::string> calls;  // the screen calls, in order, that matter to the case
};

TEST_F(NewGameTest, LoadGameContinuesOnTheMapTheEventOrThePathStart) {
    // `opened` decides whether the record has map progress. With it the map is shown, unless the
    // game was saved inside an event; without it the event or the path start is shown, or the map
    // if the game opens on it.
    const std::vector<LoadCase> cases = {
        {"no map progress, map on start, chapter map",
         MapTypes::ChapterMap,
         true,
         false,
         false,
         false,
         {"SetMapReturnButton true", "ShowMapScreen"}},
        {"no map progress, interrupted event",
         MapTypes::ChapterMap,
         false,
         false,
         true,
         true,
         {"ShowGameScreen", "HideTitle", "SetEvent true false"}},
        // The map a new game opens on never takes the place of the event a game was saved in.
        {"no map progress, map on start, interrupted event",
         MapTypes::ChapterMap,
         true,
         false,
         true,
         true,
         {"ShowGameScreen", "HideTitle", "SetEvent true false"}},
        {"no map progress, progress saved but not in an event",
         MapTypes::ChapterMap,
         false,
         false,
         false,
         true,
         {"ShowGameScreen", "HideTitle", "SetEvent true false"}},
        {"chapter map progress",
         MapTypes::ChapterMap,
         false,
         true,
         false,
         false,
         {"CloseGameAndMapScreens", "SetMapReturnButton true", "ShowMapScreen"}},
        {"travel map progress",
         MapTypes::MovingPointsMap,
         false,
         true,
         false,
         false,
         {"CloseGameAndMapScreens", "HideTitle", "ClearRoadEvent", "ShowMapScreen"}},
        {"travel map progress inside an event",
         MapTypes::MovingPointsMap,
         false,
         true,
         true,
         true,
         {"CloseGameAndMapScreens", "HideTitle", "ClearRoadEvent", "ShowGameScreen", "HideTitle", "SetEvent true false"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingFlow screens(screen);
        game.screenCalls = &screens;
        gm.MapType = c.map;
        gm.MapOpenOnStart = c.mapOpenOnStart;
        game.storage.SaveGameCreate(false);
        game.storage.Nodes.LastPath = 4;
        // An opened path in the record is what counts as map progress.
        game.storage.Nodes.OpenedPaths = c.opened ? std::vector<int>{4} : std::vector<int>{};
        game.storage.Nodes.FlagProgressData = c.progress ? std::vector<std::string>{"2", "0", "0", "0", "0", "0", "", ""}
                                                         : std::vector<std::string>{};
        // A leftover of an earlier game in the manager, which loading must clear whichever way it
        // goes.
        gm.OpenedPaths = {4};
        GameController::LoadGame(game, c.gameProcess);
        // Keeps the calls that decide what is on screen. rfind with position 0 tests for a prefix,
        // so clearing the HUD and the music orders drop out.
        std::vector<std::string> shown;
        for (const auto& call : screens.calls)
            if (call.rfind("Remove", 0) != 0 && call.rfind("SetMusic", 0) != 0 && call.rfind("NewMusic", 0) != 0) shown.push_back(call);
        EXPECT_EQ(shown, c.calls);
        EXPECT_TRUE(gm.OpenedPaths.empty());
    }
}

TEST_F(NewGameTest, LoadGameOpensAPendingInfoTextAfterThePathStart) {
    Paths informed;
    informed.EventNum = 2;
    // The path's start effects ask for an info text, so the request does not exist until the path
    // has been started.
    informed.Stats = ParseEffects("66;2");
    gm.PathsText.insert(6, informed);
    nodes.LastPath = 6;
    nodes.OpenedPaths.clear();  // no map progress: the path starts
    GameController::LoadGame(game, false);
    // If the effect had set nothing, the check of the last call would say nothing about info
    // texts, so the case stops here.
    ASSERT_GT(gm.InfoTextNum, 0);
    EXPECT_EQ(flow.calls.back(), "ShowInfoText");
}

TEST_F(NewGameTest, DeathNeedsAShownKillingCharacteristicAndNoImmortality) {
    struct Case {
        const char* name;
        std::vector<int> params, visible;
        bool immortal;
        int killer;
    };
    // Being at or below 0 is not enough: the characteristic must also be shown and deadly, and the
    // hero mortal. A killer of 0 means none. The last row lists 4 before 1 among the shown ones
    // and still expects 1, so the number decides and not the order of showing.
    const std::vector<Case> cases = {
        {"shown, kills, at 0", {0, 5, 5, 3}, {1}, false, 1},
        {"shown, kills, below 0", {5, 5, 5, -2}, {4}, false, 4},
        {"immortal", {0, 5, 5, 3}, {1}, true, 0},
        {"not shown", {0, 5, 5, 3}, {2}, false, 0},
        {"shown but does not kill", {5, 0, 5, 3}, {2}, false, 0},
        {"two at once: the lower number", {0, 5, 5, 0}, {4, 1}, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gm.Parameters = c.params;
        nodes.VisibleParameters = c.visible;
        nodes.Immortal = c.immortal;
        EXPECT_EQ(GameController::DeathCharacteristic(game), c.killer);
        EXPECT_EQ(GameController::IsDead(game), c.killer > 0);
    }
}

}  // namespace
}  // namespace qm::testing
