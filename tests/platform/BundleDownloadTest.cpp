// The loading panel with the real libcurl client and a local server that is not there at first:
// the no-network text, then, once the server is up, the download and the main menu.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "game/content/Localize.h"
#include "game/shell/LoadingAssetBundlePanelScript.h"
#include "platform/net/CurlWebClient.h"
#include "tests/platform/BundleServer.h"
#include "tests/shell/BundleZip.h"
#include "tests/shell/ShellFixture.h"

namespace qm::test {
namespace {

struct BundleDownload : ShellFixture {
    TempFolder dir;
    CurlWebClient web;
    MemoryImageLoader images;
    LoadingAssetBundlePanelScript* panel = nullptr;

    // Frames in step with the clock, so the worker's real-time transfers keep pace with the game.
    bool FramesUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            Frame();
            std::this_thread::sleep_for(std::chrono::microseconds(16667));
        }
        return done();
    }
    std::string LoadingKey() { return panel->LoadingText->node().GetComponent<Localize>()->LocalizeKey; }
};

TEST_F(BundleDownload, WaitsForTheServerAndOpensTheMenuOnceThePicturesArrive) {
    ::setenv("no_proxy", "127.0.0.1", 1);
    const std::string bundle = MakeZip({{"Card_stub.png", "stub"}});
    WriteFile(dir.path / "served.zip", bundle);
    const int port = FreePort();
    ASSERT_GT(port, 0);
    BundleSettings s;
    s.BundleURL = "http://127.0.0.1:" + std::to_string(port) + "/bundle.zip";
    s.BundleVersion = 7;
    panel = BuildLoadingAssetBundlePanel(game, shell, s);
    panel->web = &web;
    panel->images = &images;
    panel->cache = BundleCache(dir.path / "cache");
    StartScene();

    ASSERT_TRUE(FramesUntil([&] { return LoadingKey() == "DATA_NO_INTERNET"; }, 10));
    EXPECT_FALSE(canvas.MainMenuPanel->activeSelf());
    BundleServer server(dir.path / "served.zip", port);
    ASSERT_EQ(server.port(), port);
    ASSERT_TRUE(FramesUntil([&] { return LoadingKey() == "DATA_LOADING"; }, 10));
    ASSERT_TRUE(FramesUntil([&] { return canvas.MainMenuPanel->activeSelf(); }, 10));
    EXPECT_FALSE(canvas.LoadingAssetBundlePanel->activeSelf());
    EXPECT_EQ(ReadFileBytes(panel->cache.BundleFile(s.BundleURL, 7)), bundle);
}

}  // namespace
}  // namespace qm::test
