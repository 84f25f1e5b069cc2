// The loading panel with a web client the test controls: the size texts, the order of its two
// routines (no network, a failure shown for 3 s, progress, the cache), and the main menu only
// once the placeholder picture can be found.
#include <gtest/gtest.h>

#include "game/content/Localize.h"
#include "game/shell/LoadingAssetBundlePanelScript.h"
#include "tests/shell/BundleZip.h"
#include "tests/shell/ShellFixture.h"

namespace qm::test {
namespace {

// Answers at once, or holds a download open until the test ends it.
struct FakeWeb : WebClient {
    // While this is false, each request ends at once with NoNetwork, whatever the other fields
    // say. A test may switch it during a run, and the next request sees the change.
    bool online = false;
    // Left empty, the header is missing from the answer altogether, which differs from a header
    // whose text is no number.
    std::optional<std::string> contentLength;
    std::string body;  // what a download delivers
    // Looked at after online and before hold, so a failure set here ends the download even when
    // hold is true.
    WebResult failWith = WebResult::Success;
    WebFailure failure = WebFailure::None;
    std::string detail;
    bool hold = false;  // downloads stay open until Complete()
    int heads = 0, downloads = 0;
    // Kept together with heldRequest, because ending the download later needs both the transfer
    // and the file paths of its request.
    WebTransferPtr held;
    FileDownload heldRequest;

    WebTransferPtr Head(const std::string& url) override {
        ++heads;
        auto t = std::make_shared<WebTransfer>();
        if (!online) {
            t->Finish(WebResult::ConnectionError, WebFailure::NoNetwork);
            return t;
        }
        std::map<std::string, std::string> h;
        if (contentLength) h["content-length"] = *contentLength;
        t->SetHeaders(h);
        t->Finish(WebResult::Success);
        return t;
    }
    WebTransferPtr Download(FileDownload d) override {
        ++downloads;
        auto t = std::make_shared<WebTransfer>();
        if (!online) {
            t->Finish(WebResult::ConnectionError, WebFailure::NoNetwork);
        } else if (failWith != WebResult::Success) {
            t->Finish(failWith, failure, detail);
        } else if (hold) {
            held = t;
            heldRequest = std::move(d);
        } else {
            Deliver(*t, d);
        }
        return t;
    }
    // Plays a whole download: the body goes to the part file, the request's check judges it there,
    // and only a file that passes is renamed to its final name. A rejected part file is deleted
    // before the transfer finishes, so the caller never sees a failed transfer with the file still
    // lying there.
    void Deliver(WebTransfer& t, const FileDownload& d) {
        WriteFile(d.partFile, body);
        t.SetReceived(body.size());
        FileCheck c = d.check ? d.check(d.partFile) : FileCheck{};
        if (c.failure != WebFailure::None) {
            std::filesystem::remove(d.partFile);
            t.Finish(WebResult::DataProcessingError, c.failure, c.detail, c.error);
            return;
        }
        std::filesystem::rename(d.partFile, d.finalFile);
        t.Finish(WebResult::Success);
    }
    // Needs a download that was held before, since held is dereferenced. It leaves hold as it is,
    // so a further download is held open again.
    void Complete() { Deliver(*held, heldRequest); }
};

struct LoadingPanel : ShellFixture {
    TempFolder dir;
    FakeWeb web;
    MemoryImageLoader images;
    LoadingAssetBundlePanelScript* panel = nullptr;
    // Card_stub is the placeholder the menu waits for; Card_lamp stands for an ordinary picture of
    // the bundle.
    const std::string bundle = MakeZip({{"Card_stub.png", "stub"}, {"Card_lamp.png", "lamp"}});

    // Connects the panel to the fakes before StartScene, so its routines never run with anything
    // else. Set the fields of web that the first attempt should see before calling this. A body
    // the test has set is kept; an empty one becomes the standard bundle.
    void Build(BundleSettings s = {}) {
        if (s.BundleURL.empty()) s.BundleURL = "http://127.0.0.1:1/pictures.zip";
        panel = BuildLoadingAssetBundlePanel(game, shell, s);
        panel->web = &web;
        panel->images = &images;
        panel->cache = BundleCache(dir.path / "cache");
        if (web.body.empty()) web.body = bundle;
        StartScene();
    }
    // Counts 60 frames to the second. Adding 0.5 rounds to the nearest frame, so a product that
    // lands just under a whole number loses none: 0.2 s gives 12 frames.
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) Frame();
    }
    // Reads the key and not the shown text, so the tests need no dictionary entry for it.
    std::string LoadingKey() { return panel->LoadingText->node().GetComponent<Localize>()->LocalizeKey; }
    bool OnMainMenu() { return canvas.MainMenuPanel->activeSelf() && !canvas.LoadingAssetBundlePanel->activeSelf(); }
};

TEST(LoadingAssetBundlePanelScript, SizeTextsTruncateToWholeUnits) {
    struct Case {
        std::uint64_t bytes;
        const char* text;
    };
    // Units are powers of 1024 and the rest is cut off: 5000000000 / 2^30 is about 4.66 and reads
    // 4GB. From 2^40 bytes on there is no unit left and the text is a bare 0.
    for (auto [bytes, text] : std::vector<Case>{{0, "0B"},
                                                {1023, "1023B"},
                                                {1024, "1KB"},
                                                {1048575, "1023KB"},
                                                {1048576, "1MB"},
                                                {5000000000ull, "4GB"},
                                                {(1ull << 40) - 1, "1023GB"},
                                                {1ull << 40, "0"},
                                                {~0ull, "0"}})
        EXPECT_EQ(LoadingAssetBundlePanelScript::GetSizeFromBytes(bytes), text) << bytes;
}

TEST_F(LoadingPanel, WithoutANetworkItWaitsAndDownloadsOnceTheNetworkIsBack) {
    Build();
    EXPECT_TRUE(canvas.LoadingAssetBundlePanel->activeSelf());
    EXPECT_FALSE(canvas.MainMenuPanel->activeSelf());
    Seconds(0.5);
    EXPECT_EQ(LoadingKey(), "DATA_NO_INTERNET");
    EXPECT_EQ(web.downloads, 1);
    EXPECT_EQ(panel->ProgressText->text, "");  // no failure is shown without a network
    Seconds(4);
    EXPECT_EQ(LoadingKey(), "DATA_NO_INTERNET");
    EXPECT_EQ(web.downloads, 1);  // only size queries while there is none
    EXPECT_FALSE(canvas.MainMenuPanel->activeSelf());

    web.online = true;
    web.contentLength = std::to_string(bundle.size());
    // Leaves time for the next size query and for the download that follows it; the exact moment
    // is not tested.
    Seconds(4.5);
    EXPECT_EQ(web.downloads, 2);
    EXPECT_TRUE(OnMainMenu());
    ASSERT_NE(canvas.Bundle, nullptr);
    EXPECT_EQ(canvas.GetSprite("Card_lamp")->name, "Card_lamp");
}

TEST_F(LoadingPanel, AFailureIsShownForThreeSecondsBeforeTheNextAttempt) {
    web.online = true;
    web.failWith = WebResult::ProtocolError;
    web.failure = WebFailure::HttpStatus;
    web.detail = "404";
    web.contentLength = "100";
    Build();
    Seconds(0.2);
    EXPECT_EQ(web.downloads, 1);
    EXPECT_EQ(LoadingKey(), "DATA_LOADING");
    EXPECT_EQ(panel->ProgressText->text, "Server error - the server answered 404");
    // 0.2 + 2.6 = 2.8 s, still inside the three seconds; the 0.5 s after that lead to 3.3 s, when
    // the second attempt has been made.
    Seconds(2.6);
    EXPECT_EQ(web.downloads, 1);
    EXPECT_EQ(panel->ProgressText->text, "Server error - the server answered 404");
    Seconds(0.5);
    EXPECT_EQ(web.downloads, 2);
    EXPECT_EQ(web.heads, 1);  // the size came with the first attempt
    EXPECT_FALSE(canvas.MainMenuPanel->activeSelf());

    web.failWith = WebResult::Success;
    // The second attempt failed at about 3 s and its text stays until about 6 s. The clock stood
    // at 3.3 s, so this reaches 6.8 s, past the third attempt.
    Seconds(3.5);
    EXPECT_TRUE(OnMainMenu());
}

TEST_F(LoadingPanel, ProgressShowsTheBytesReceivedAgainstTheSize) {
    web.online = true;
    web.hold = true;
    web.contentLength = "2048";
    Build();
    Frame();
    ASSERT_TRUE(web.held);
    web.held->SetReceived(1536);
    Frame();
    // 1536 bytes are 1.5KB and are cut to 1KB, while the bar uses the exact bytes: 1536 / 2048 =
    // 0.75.
    EXPECT_EQ(panel->ProgressText->text, "1KB / 2KB");
    EXPECT_TRUE(panel->ProgressBar->activeSelf());
    EXPECT_FLOAT_EQ(panel->ProgressFill->anchorMax.x, 0.75f);
    web.Complete();
    Seconds(0.5);
    EXPECT_TRUE(OnMainMenu());
}

TEST_F(LoadingPanel, ASizeThatDoesNotParseShowsZero) {
    web.online = true;
    web.hold = true;
    web.contentLength = "lots";
    Build();
    Frame();
    web.held->SetReceived(100);
    Frame();
    // An unknown size reads 0 without a unit; a true size of zero bytes would read 0B.
    EXPECT_EQ(panel->ProgressText->text, "100B / 0");
    EXPECT_FALSE(panel->ProgressBar->activeSelf());  // no share of an unknown size
}

TEST_F(LoadingPanel, TheCachedCopyOfTheVersionIsTakenWithoutANetwork) {
    BundleSettings s;
    s.BundleURL = "http://127.0.0.1:1/pictures.zip";
    s.BundleVersion = 3;
    // A second cache object on the panel's folder. The two share only what is on disk, so the file
    // has to be in place before Build.
    BundleCache cache(dir.path / "cache");
    std::string error;
    ASSERT_TRUE(cache.Prepare(error));
    WriteFile(cache.BundleFile(s.BundleURL, 3), bundle);
    Build(s);
    Seconds(0.5);
    EXPECT_TRUE(OnMainMenu());
    EXPECT_EQ(web.downloads, 0);
}

TEST_F(LoadingPanel, ARaisedVersionDownloadsAnewAndRemovesTheOldCopy) {
    BundleSettings s;
    s.BundleURL = "http://127.0.0.1:1/pictures.zip";
    s.BundleVersion = 2;
    BundleCache cache(dir.path / "cache");
    std::string error;
    ASSERT_TRUE(cache.Prepare(error));
    // An older version's copy under the same address, which must neither be used nor survive the
    // new download.
    WriteFile(cache.BundleFile(s.BundleURL, 1), MakeZip({{"Card_old.png", "old"}}));
    web.online = true;
    Build(s);
    Seconds(0.5);
    EXPECT_EQ(web.downloads, 1);
    EXPECT_TRUE(OnMainMenu());
    EXPECT_TRUE(cache.Has(s.BundleURL, 2));
    EXPECT_FALSE(cache.Has(s.BundleURL, 1));
}

TEST_F(LoadingPanel, AWrongDigestIsAFailedDownloadAndLeavesNothingInTheCache) {
    BundleSettings s;
    s.BundleURL = "http://127.0.0.1:1/pictures.zip";
    // A well-formed SHA-256 text that the bundle does not have, so the request's check rejects the
    // part file in Deliver.
    s.BundleSha256 = std::string(64, 'a');
    web.online = true;
    Build(s);
    Seconds(0.2);
    EXPECT_EQ(panel->ProgressText->text, "Data error - the downloaded file is not the one expected");
    EXPECT_FALSE(panel->cache.Has(s.BundleURL, 0));
    EXPECT_FALSE(std::filesystem::exists(panel->cache.PartFile(s.BundleURL, 0)));
    EXPECT_FALSE(canvas.MainMenuPanel->activeSelf());
}

TEST_F(LoadingPanel, ABuiltInPlaceholderOpensTheMenuAfterTheFirstAttempt) {
    // With the placeholder among the built-in sprites the menu does not depend on the bundle: the
    // attempt fails offline, and the menu opens with Bundle still null.
    sprites.Add("Card_stub");
    Build();
    Seconds(0.5);
    EXPECT_EQ(web.downloads, 1);
    EXPECT_TRUE(OnMainMenu());
    EXPECT_EQ(canvas.Bundle, nullptr);
}

TEST_F(LoadingPanel, ABundleWithoutThePlaceholderNeverOpensTheMenu) {
    web.online = true;
    web.hold = true;
    // A readable bundle that lacks only the placeholder: its pictures become usable, yet the menu
    // stays shut.
    web.body = MakeZip({{"Card_lamp.png", "lamp"}});
    Build();
    EXPECT_EQ(canvas.GetSprite("Card_lamp"), nullptr);  // a miss, cached
    web.Complete();
    Frame();
    EXPECT_NE(canvas.GetSprite("Card_lamp"), nullptr);  // the bundle's arrival forgot the miss
    Seconds(1);
    EXPECT_FALSE(canvas.MainMenuPanel->activeSelf());
    EXPECT_EQ(web.downloads, 2);  // fetched anew, not taken from the cache again
}

TEST_F(LoadingPanel, TheFailureTextsAreThePacksWhenItHasThem) {
    // German words under en_US cannot be confused with the built-in English texts. The result
    // gives the first half of the message and the failure the second, joined by a dash.
    game.gm.LocalizeText["DATA_ERROR_CONNECTION"]["en_US"] = "Keine Verbindung";
    game.gm.LocalizeText["DATA_FAILURE_CUT_SHORT"]["en_US"] = "abgebrochen";
    game.storage.NodesData.Language = "en_US";
    web.online = true;
    web.failWith = WebResult::ConnectionError;
    web.failure = WebFailure::CutShort;
    Build();
    Seconds(0.2);
    EXPECT_EQ(panel->ProgressText->text, "Keine Verbindung - abgebrochen");
}

TEST_F(LoadingPanel, ACacheFolderThatCannotBeMadeIsToldAndWaitedFor) {
    // A plain file of that name makes creating the folder fail, and the panel reports this before
    // it asks for any download.
    WriteFile(dir.path / "cache", "a file where the folder should be");
    web.online = true;
    Build();
    Seconds(0.5);
    EXPECT_EQ(panel->ProgressText->text, "Data error - the pictures cannot be stored on this device");
    EXPECT_EQ(web.downloads, 0);
    EXPECT_FALSE(canvas.MainMenuPanel->activeSelf());
}

}  // namespace
}  // namespace qm::test
