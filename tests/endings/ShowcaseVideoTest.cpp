// The attract video: it starts only after waitDelay seconds without activity, never while the
// pointer moves or a key is held; while it plays the game is paused and the gameplay objects
// hidden; the first key, pointer move or pad input stops it and brings everything back.
#include <gtest/gtest.h>

#include <fstream>

#include "game/endings/ShowcaseVideoPlayer.h"
#include "tests/shell/ShellFixture.h"

namespace qm::test {
namespace {

struct FakeDecoder : VideoDecoder {
    bool playing = false;
    int plays = 0, stops = 0;
    double lastAsked = -1;
    std::vector<std::string> opened;
    bool openFails = false;
    bool Open(const std::filesystem::path& file, std::string& error) override {
        opened.push_back(file.filename().string());
        if (openFails) error = "no decoder";
        return !openFails;
    }
    void Play() override {
        playing = true;
        ++plays;
    }
    void Stop() override {
        playing = false;
        ++stops;
    }
    bool isPlaying() const override { return playing; }
    bool FrameAt(double seconds, StreamingPicture& picture) override {
        lastAsked = seconds;
        picture.width = picture.height = 2;
        picture.rgba.assign(16, 255);
        ++picture.serial;
        return true;
    }
};

struct ShowcaseVideo : ShellFixture {
    FakeDecoder decoder;
    Node* screen = nullptr;
    Node* buttons = nullptr;
    ShowcaseVideoPlayer* player = nullptr;

    ShowcaseVideo() {
        screen = game.scene.root().AddChild("Menu");
        screen->Stretch();
        buttons = screen->AddChild("Buttons");
        game.gm.ShowcaseVideo = true;
        player = BuildShowcaseVideo(game, *screen, &decoder, 10);
        StartScene();
    }
    Mouse& mouse() { return game.scene.input().devices.mouse; }
    void Wait(double seconds, const std::function<void(int)>& each = {}) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
            if (each) each(i);
            Frame();
        }
    }
    bool VideoShown() const { return player->videoVisualization->activeSelf(); }
};

// A fresh game for each case of a table.
struct FreshShowcase : ShowcaseVideo {
    void TestBody() override {}
};

TEST_F(ShowcaseVideo, PlaysAfterTheIdleTimeWithTheGamePausedAndTheGameplayHidden) {
    Wait(9.8);
    EXPECT_FALSE(player->Playing());
    Wait(0.3);
    ASSERT_TRUE(player->Playing());
    EXPECT_EQ(decoder.plays, 1);
    EXPECT_TRUE(VideoShown());
    EXPECT_FALSE(buttons->activeSelf());
    EXPECT_EQ(game.clock.timeScale, 0);
    const double gameTime = game.clock.Time(), videoTime = decoder.lastAsked;
    Wait(2);
    EXPECT_EQ(game.clock.Time(), gameTime);               // the game stands still
    EXPECT_NEAR(decoder.lastAsked - videoTime, 2, 0.02);  // the video runs on real time
    EXPECT_EQ(player->surface->picture.width, 2);
}

TEST_F(ShowcaseVideo, NeverStartsWhileThePointerMovesOrAKeyIsHeld) {
    // Each kind of activity kept up for three times the idle time.
    Wait(30, [&](int i) { mouse().position.x = static_cast<float>(i % 2); });
    EXPECT_FALSE(player->Playing());
    Key(qm::Key::Space, true);
    Wait(30);
    EXPECT_FALSE(player->Playing());
    Key(qm::Key::Space, false);
    // The countdown starts over from the last activity.
    Wait(9.8);
    EXPECT_FALSE(player->Playing());
    Wait(0.3);
    EXPECT_TRUE(player->Playing());
    EXPECT_EQ(decoder.plays, 1);
}

TEST_F(ShowcaseVideo, TheFirstActivityStopsItAndRestoresTheGame) {
    struct Case {
        const char* what;
        std::function<void(ShowcaseVideo&)> act;
    };
    const std::vector<Case> cases = {
        {"a key", [](ShowcaseVideo& t) { t.Key(qm::Key::A, true); }},
        {"the pointer moved",
         [](ShowcaseVideo& t) {
             t.mouse().position += Vec2{0.5f, 0};
         }},
        {"a mouse button", [](ShowcaseVideo& t) { t.mouse().buttons[0] = true; }},
        {"a pad button",
         [](ShowcaseVideo& t) { t.game.scene.input().devices.AddGamepad(7, "XInput", "Xbox One Controller").buttons[0] = true; }},
        {"a stick",
         [](ShowcaseVideo& t) {
             t.game.scene.input().devices.AddGamepad(8, "HID", "PS4 Controller").leftStick = {0, 0.8f};
         }},
    };
    for (const Case& c : cases) {
        FreshShowcase t;
        t.Wait(10.5);
        ASSERT_TRUE(t.player->Playing()) << c.what;
        c.act(t);
        t.Frame();
        EXPECT_FALSE(t.player->Playing()) << c.what;
        EXPECT_EQ(t.decoder.stops, 2) << c.what;  // once at start, once now
        EXPECT_FALSE(t.VideoShown()) << c.what;
        EXPECT_TRUE(t.buttons->activeSelf()) << c.what;
        EXPECT_EQ(t.game.clock.timeScale, 1) << c.what;
        EXPECT_EQ(t.player->waitTime, 10) << c.what;
    }
}

TEST_F(ShowcaseVideo, OnlyWhatTheVideoHidComesBack) {
    Node* notice = screen->AddChild("HiddenNotice");
    player->gameplaySystems.push_back(notice);
    notice->SetActive(false);
    Wait(10.5);
    ASSERT_TRUE(player->Playing());
    Key(qm::Key::Escape, true);
    Frame();
    EXPECT_TRUE(buttons->activeSelf());
    EXPECT_FALSE(notice->activeSelf());
}

TEST_F(ShowcaseVideo, PlaysTheVideoOfThePlayersLanguageWhenThePackHasOne) {
    const auto dir = std::filesystem::temp_directory_path() / "quillmark-showcase-languages";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "attract_ru_RU.webm") << "x";
    player->videoFile = dir / "attract.webm";
    for (const char* lang : {"ru_RU", "de_DE", "ru_RU"}) {
        game.storage.NodesData.Language = lang;
        Wait(10.5);
        ASSERT_TRUE(player->Playing()) << lang;
        Key(qm::Key::A, true);
        Frame();
        Key(qm::Key::A, false);
    }
    // Russian has its own; German falls back to the pack's; each change of language opens anew.
    EXPECT_EQ(decoder.opened, (std::vector<std::string>{"attract_ru_RU.webm", "attract.webm", "attract_ru_RU.webm"}));
    std::filesystem::remove_all(dir);
}

// The video is opened at its first play, not at the start; one that cannot be (no decoder on this
// machine, a damaged file) is told once and the menu carries on as without a video.
TEST_F(ShowcaseVideo, AVideoThatCannotBeOpenedIsToldOnceAndTheMenuGoesOnWithoutIt) {
    const auto dir = std::filesystem::temp_directory_path() / "quillmark-showcase-unopened";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "attract_ru_RU.webm") << "x";
    player->videoFile = dir / "attract.webm";
    game.storage.NodesData.Language = "ru_RU";
    decoder.openFails = true;
    Wait(9.8);
    EXPECT_TRUE(decoder.opened.empty());
    Wait(30);
    // The player's language first, then the pack's own; then no more tries.
    EXPECT_EQ(decoder.opened, (std::vector<std::string>{"attract_ru_RU.webm", "attract.webm"}));
    EXPECT_FALSE(player->Playing());
    EXPECT_FALSE(VideoShown());
    EXPECT_TRUE(buttons->activeSelf());
    EXPECT_EQ(game.clock.timeScale, 1);
    EXPECT_EQ(decoder.plays, 0);
    ASSERT_EQ(game.log.Entries().size(), 2u);
    EXPECT_NE(game.log.Entries()[1].message.find("attract.webm: no decoder; the main menu shows no video"), std::string::npos)
        << game.log.Entries()[1].message;
    std::filesystem::remove_all(dir);
}

TEST_F(ShowcaseVideo, OffInThePlayersSettingsNothingPlays) {
    game.gm.ShowcaseVideo = false;
    Wait(40);
    EXPECT_FALSE(player->Playing());
    EXPECT_EQ(decoder.plays, 0);
}

TEST_F(ShowcaseVideo, LeavingTheScreenStopsItAndUnpauses) {
    Wait(10.5);
    ASSERT_TRUE(player->Playing());
    screen->SetActive(false);
    EXPECT_FALSE(player->Playing());
    EXPECT_EQ(game.clock.timeScale, 1);
}

}  // namespace
}  // namespace qm::test
