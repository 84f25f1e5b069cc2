// A machine without the libraries the game loads on first use: no video plays, downloads fail
// with a reason the player is told, and the game runs silent; nothing crashes. These run in a
// process of their own with QUILLMARK_HIDE_LIBRARIES naming the libraries (tests/CMakeLists.txt),
// since a library once loaded stays loaded; run otherwise, they skip.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/FfmpegVideo.h"
#include "platform/SdlAudio.h"
#include "platform/net/CurlWebClient.h"
#include "tests/platform/HeadlessPlatform.h"
#include "tests/shell/BundleZip.h"

namespace qm {
namespace {

struct WithoutLibraries : HeadlessPlatformTest {
    void SetUp() override {
        if (!std::getenv("QUILLMARK_HIDE_LIBRARIES")) GTEST_SKIP() << "runs with QUILLMARK_HIDE_LIBRARIES set";
        HeadlessPlatformTest::SetUp();
    }
};

TEST_F(WithoutLibraries, NoVideoOpensAndTheErrorSaysWhy) {
    FfmpegVideoDecoder decoder;
    std::string error;
    EXPECT_FALSE(decoder.Open(std::filesystem::path(QM_SOURCE_DIR) / "games/demo/video/attract.webm", error));
    EXPECT_NE(error.find("this machine cannot play videos"), std::string::npos) << error;
    EXPECT_NE(error.find("libav"), std::string::npos) << error;
    EXPECT_FALSE(decoder.isPlaying());
    decoder.Play();  // nothing opened: nothing plays
    EXPECT_FALSE(decoder.isPlaying());
}

TEST_F(WithoutLibraries, EveryRequestFailsAsAnOtherFailureThatSaysWhy) {
    test::TempFolder dir;
    CurlWebClient web;
    WebTransferPtr head = web.Head("http://127.0.0.1:9/head");
    WebTransferPtr download = web.Download(
        {.url = "http://127.0.0.1:9/file", .partFile = dir.path / "file.part", .finalFile = dir.path / "file", .maxBytes = 0, .check = {}});
    for (const WebTransferPtr& t : {head, download}) {
        for (int i = 0; i < 500 && !t->done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(t->done());
        EXPECT_EQ(t->result(), WebResult::ConnectionError);
        EXPECT_EQ(t->failure(), WebFailure::Other);
        EXPECT_FALSE(t->noNetwork());
        EXPECT_NE(t->error().find("this machine cannot download"), std::string::npos) << t->error();
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path / "file.part"));
}

TEST_F(WithoutLibraries, TheGameRunsSilent) {
    EXPECT_FALSE(platform->audioReal());
    AudioDevice& audio = platform->audio();
    AudioClipPtr clip = audio.LoadClip(std::filesystem::path(QM_SOURCE_DIR) / "games/demo/sounds/bell.ogg");
    AudioDevice::Voice v = audio.CreateVoice();
    audio.Play(v, clip, 1, false);
    audio.Stop(v);
    audio.DestroyVoice(v);
    const std::string problem = CheckSoundFile(std::filesystem::path(QM_SOURCE_DIR) / "games/demo/sounds/bell.ogg");
    EXPECT_NE(problem.find("the sound mixer cannot be loaded"), std::string::npos) << problem;
}

}  // namespace
}  // namespace qm
