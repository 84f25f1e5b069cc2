/*
 * Exercises background music and one-shot sounds on a fake audio device, in simulated time. A test
 * fills the playlist in game.gm.MusicTracks, calls the canvas, steps 20 ms frames and then reads
 * the current player or the device's voices; the voices show an incoming or replaced player too,
 * which the current player alone cannot. The last tests connect the same canvas to the rules
 * through screenCalls, so that GameController::MusicSort acts on the canvas's own players.
 */
#include "ShellFixture.h"
#include "game/rules/GameController.h"

namespace qm::test {
namespace {

struct Music : ShellFixture {
    void SetUp() override {
        // Valid track numbers are 0 to 7, and a clip lasts 10 s.
        for (int i = 0; i < 8; ++i) canvas.Music.push_back(FakeAudioDevice::MakeClip("track" + std::to_string(i), 10));
        // Index 2 is a sound number with no clip; 3 and above are past the end.
        canvas.Sounds = {FakeAudioDevice::MakeClip("flip", 0.3f), FakeAudioDevice::MakeClip("click", 0.2f), nullptr};
        game.storage.NodesData.MusicVolume = 0.5f;
        game.storage.NodesData.SoundVolume = 1;
        StartScene();  // the main menu starts track 0
    }
    AudioPlayer& player() { return *canvas.GameSoundBackground(); }
    // Returns null when no voice plays the clip. The pointer leads into audio.voices, so use it at
    // once: a later frame can remove the voice it points to.
    const FakeAudioDevice::VoiceState* Playing(const std::string& clip) {
        for (auto& [v, s] : audio.voices)
            if (s.playing && s.clip && s.clip->name == clip) return &s;
        return nullptr;
    }
    void Seconds(double s) {
        // Adding 0.5 rounds to the nearest frame, so a product just below a whole number loses
        // none: 1.1 s gives 55 frames.
        for (int i = 0; i < static_cast<int>(s * 50 + 0.5); ++i) Frame(0.02);
    }
};

TEST_F(Music, NewTrackFadesInOverTwoSecondsToTrackTimesMusicVolume) {
    game.gm.MusicTracks = {3, 5};
    canvas.NewMusicTrack(3, 0.8f, false);  // a cross-fade from the menu's track
    Seconds(1);
    ASSERT_NE(Playing("track3"), nullptr);
    // Halfway through the fade: setting 0.5 times track volume 0.8 is 0.4, and half of that is
    // 0.2.
    EXPECT_NEAR(Playing("track3")->volume, 0.5f * 0.8f * 0.5f, 0.02f);
    Seconds(1.1);
    EXPECT_NEAR(player().volume(), 0.4f, 1e-4);
    EXPECT_EQ(player().clip->name, "track3");
    EXPECT_EQ(Playing("track0"), nullptr);  // the old player is gone
    EXPECT_FALSE(player().loop());
}

TEST_F(Music, AskingForThePlayingTrackOnlyChangesItsLoopFlag) {
    Seconds(2.1);
    // A restart would raise this count, so it must stay equal through both requests below.
    int plays = Playing("track0")->plays;
    game.gm.MusicTracks = {0, 1};
    canvas.NewMusicTrack(0, 0.3f, false);
    EXPECT_EQ(Playing("track0")->plays, plays);
    EXPECT_FALSE(player().loop());
    canvas.NewMusicTrack(0, 0.3f, true);
    EXPECT_TRUE(player().loop());
    EXPECT_EQ(Playing("track0")->plays, plays);
    EXPECT_NE(game.gm.TrackVolume, 0.3f);  // nothing else changed
}

TEST_F(Music, APlaylistOfOneLoopsEveryTrack) {
    game.gm.MusicTracks = {2};
    canvas.NewMusicTrack(2, 1, false);
    // During the cross-fade the new track may still sit in a player other than the current one, so
    // either may carry the flag.
    EXPECT_TRUE(player().loop() || Playing("track2")->loop);
    Seconds(2.1);
    EXPECT_TRUE(player().loop());
}

TEST_F(Music, ATrackThatEndsHandsOverToTheNextPlaylistEntryAndWraps) {
    game.gm.MusicTracks = {4, 7};
    // Starts on the last entry, so the next one has to wrap round to the first, track 4.
    canvas.NewMusicTrack(7, 1, false);
    Seconds(2.1);
    EXPECT_TRUE(canvas.musicRemoving());  // waiting for the end of the track
    Seconds(8.5);                         // track 7 ends after 10 s
    EXPECT_EQ(canvas.GetCurrentTrackNum(), 4);
    ASSERT_NE(Playing("track4"), nullptr);
}

TEST_F(Music, ACurrentTrackMissingFromThePlaylistMovesToTheFirstEntry) {
    game.gm.MusicTracks = {4, 7};
    canvas.NewMusicTrack(1, 1, false);
    Seconds(12.5);
    EXPECT_EQ(canvas.GetCurrentTrackNum(), 4);
}

TEST_F(Music, TimedRemoveFadesOutAndReplayFadesBackUp) {
    game.gm.MusicTracks = {0};
    Seconds(2.1);
    float full = player().volume();
    canvas.RemoveMusic(2);
    Seconds(1);
    EXPECT_NEAR(player().volume(), full / 2, 0.02f);
    canvas.ReplayMusicTrack();
    // The fade-out has to be stopped, or it would go on pulling the volume down against the
    // replay.
    EXPECT_FALSE(canvas.IsRoutineRunning(canvas.RemoveMusicTime));
    Seconds(2.1);
    EXPECT_NEAR(player().volume(), full, 1e-4);
    EXPECT_TRUE(player().isPlaying());
    canvas.RemoveMusic(1);
    Seconds(1.1);
    EXPECT_FALSE(player().isPlaying());
}

TEST_F(Music, InvalidTrackIsIgnored) {
    canvas.NewMusicTrack(99, 1, false);
    canvas.NewMusicTrack(-1, 1, false);
    EXPECT_EQ(canvas.GetCurrentTrackNum(), 0);
}

TEST_F(Music, SoundsOverlapAndFreeThemselves) {
    std::size_t voices = audio.voices.size();
    canvas.PlaySound(GameManager::SOUND_CLICK, GameManager::SOUND_CLICK_VOLUME);
    Frame(0.05);
    canvas.PlaySound(GameManager::SOUND_CLICK, GameManager::SOUND_CLICK_VOLUME);
    EXPECT_EQ(canvas.soundPlayerCount(), 2u);
    EXPECT_EQ(audio.voices.size(), voices + 2);
    // The first click is now 0.25 s old, past its 0.2 s clip; the second is 0.05 s younger and
    // still counts.
    Seconds(0.2);
    EXPECT_EQ(canvas.soundPlayerCount(), 1u);  // the first click ended
    Seconds(0.1);
    EXPECT_EQ(canvas.soundPlayerCount(), 0u);
    EXPECT_EQ(audio.voices.size(), voices);
}

TEST_F(Music, SilentOrUnknownSoundsCreateNoPlayers) {
    canvas.PlaySound(7, 1);   // past the end
    canvas.PlaySound(2, 1);   // no clip
    canvas.PlaySound(-1, 1);
    game.storage.NodesData.SoundVolume = 0;
    canvas.PlaySound(0, 1);
    EXPECT_EQ(canvas.soundPlayerCount(), 0u);
    game.storage.NodesData.SoundVolume = 0.5f;
    canvas.PlaySound(GameManager::SOUND_CARD_FLIP, GameManager::SOUND_CARD_FLIP_VOLUME);
    ASSERT_NE(Playing("flip"), nullptr);
    EXPECT_NEAR(Playing("flip")->volume, 0.15f, 1e-6);
}

}  // namespace
}  // namespace qm::test

namespace qm::test {
namespace {

// The music player as the game screen hands it to the rules' queue rebuild.
struct CanvasMusic : GameScreenCalls {
    // Takes the place of the fixture's recorder, so it must be created after StartScene, whose
    // Wire would overwrite the pointer.
    CanvasMusic(Game& g, GameCanvas& c) : game(&g), canvas(&c) { g.screenCalls = this; }
    // The game outlives this local object and must not keep a pointer to it.
    ~CanvasMusic() override { game->screenCalls = &GameScreenCalls::None(); }
    Game* game;
    GameCanvas* canvas;
    int PlayingTrack() const override { return canvas->GetCurrentTrackNum(); }
    bool MusicPlaying() const override { return canvas->GameSoundBackground()->isPlaying(); }
    bool MusicLooping() const override { return canvas->GameSoundBackground()->loop(); }
    void SetMusicLoop(bool loop) override { canvas->GameSoundBackground()->SetLoop(loop); }
    bool MusicFadeOutStarted() const override { return canvas->RemoveMusicEverStarted(); }
    void NewMusicTrack(int num, float volume, bool loop) override { canvas->NewMusicTrack(num, volume, loop); }
    void RemoveMusic(float time) override { canvas->RemoveMusic(time); }
    void ReplayMusicTrack() override { canvas->ReplayMusicTrack(); }
};

TEST_F(Music, RebuildMergesNewTracksAndHandsALoopingTrackToThePlaylist) {
    CanvasMusic music(game, canvas);
    game.gm.MusicTracks = {};
    Seconds(2.1);  // the menu track plays, looping (a playlist under two entries)
    ASSERT_TRUE(player().loop());
    game.gm.NewMusicTracks = {0, 5};
    GameController::MusicSort(game);
    EXPECT_TRUE(game.gm.NewMusicTracks.empty());
    // The list was empty, so both 0 and 5 are now in it.
    EXPECT_EQ(game.gm.MusicTracks.size(), 2u);
    EXPECT_FALSE(player().loop());      // 0 is listed and playing: it ends naturally
    EXPECT_EQ(canvas.GetCurrentTrackNum(), 0);
    EXPECT_TRUE(canvas.musicRemoving());
}

TEST_F(Music, RebuildWithAnEmptyPlaylistFadesTheMusicOut) {
    CanvasMusic music(game, canvas);
    Seconds(2.1);
    game.gm.MusicTracks = {};
    GameController::MusicSort(game);
    Seconds(2.1);
    EXPECT_FALSE(player().isPlaying());
}

}  // namespace
}  // namespace qm::test
