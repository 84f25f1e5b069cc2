// The libcurl client against a local server that fails on purpose: sizes, progress, a body cut
// short and resumed, the cap, error statuses, redirects off the allowed protocols, no server.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "game/shell/BundleDigest.h"
#include "game/shell/SpriteBundle.h"
#include "platform/net/CurlWebClient.h"
#include "tests/platform/BundleServer.h"
#include "tests/shell/BundleZip.h"

namespace qm::test {
namespace {

// Polls every 10 ms for at most 3000 rounds, about 30 seconds, so a transfer that never finishes
// fails the test instead of hanging it. The assertion returns from this helper only: the calling
// test goes on to its own checks.
void Wait(const WebTransferPtr& t) {
    for (int i = 0; i < 3000 && !t->done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(t->done());
}

// Members are built in the order declared and destroyed in reverse, so the client goes before the
// server it talks to, and the folder goes last.
struct Curl : ::testing::Test {
    TempFolder dir;
    // A bundle big enough to arrive in pieces.
    std::string bundle = MakeZip({{"Card_stub.png", std::string(40000, 's'), false}, {"Card_lamp.png", std::string(30000, 'l')}});
    // Has to stay below `dir`, whose path it reads while the fixture is being built.
    std::filesystem::path served = dir.path / "served.zip";
    std::unique_ptr<BundleServer> server;
    CurlWebClient web{
        CurlWebClient::Options{.connectTimeoutSeconds = 5, .lowSpeedBytes = 1, .lowSpeedSeconds = 10, .headTimeoutSeconds = 10}};

    void SetUp() override {
        ::setenv("no_proxy", "127.0.0.1", 1);  // a proxy set for the machine must not see the test's requests
        WriteFile(served, bundle);
        // The constructor returns once the script has printed its port or closed its output;
        // without a readable number the port stays 0, which the next line catches.
        server = std::make_unique<BundleServer>(served);
        ASSERT_GT(server->port(), 0);
    }
    // Each request in a test uses the same part file and final file, so a second download finds
    // what the first one left behind. The cap goes both to the transfer and to the check of the
    // file.
    FileDownload Request(const std::string& route, std::uint64_t cap = 1 << 20, std::string sha = {}) {
        FileDownload d;
        d.url = server->Url(route);
        d.partFile = dir.path / "b.zip.part";
        d.finalFile = dir.path / "b.zip";
        d.maxBytes = cap;
        // Captured by value, because the check outlives this call inside the returned request.
        d.check = [sha, cap](const std::filesystem::path& f) { return CheckBundleFile(f, sha, cap); };
        return d;
    }
};

TEST_F(Curl, HeadReadsTheSizeAndADownloadLandsUnderItsFinalName) {
    auto head = web.Head(server->Url("/bundle.zip"));
    Wait(head);
    EXPECT_EQ(head->result(), WebResult::Success);
    // The odd capitals are deliberate: the header must be found whatever its case.
    EXPECT_EQ(ParseContentLength(head->GetResponseHeader("content-LENGTH")), bundle.size());
    auto t = web.Download(Request("/bundle.zip", 1 << 20, Sha256Hex(bundle)));
    Wait(t);
    EXPECT_EQ(t->result(), WebResult::Success) << t->error();
    EXPECT_EQ(t->received(), bundle.size());
    EXPECT_EQ(ReadFileBytes(dir.path / "b.zip"), bundle);
    EXPECT_FALSE(std::filesystem::exists(dir.path / "b.zip.part"));
}

TEST_F(Curl, FailuresAreSortedIntoTheirKinds) {
    struct Case {
        const char* route;
        std::uint64_t cap;
        std::string sha;
        WebResult result;
        WebFailure failure;
        std::string detail;
    };
    // The "/cut" row must stay last: the size check after the loop reads the part file that it
    // leaves.
    const std::vector<Case> cases = {
        {"/missing", 1 << 20, "", WebResult::ProtocolError, WebFailure::HttpStatus, "404"},
        {"/bundle.zip", 1000, "", WebResult::DataProcessingError, WebFailure::TooLarge, ""},
        {"/nolength-big", 1 << 20, "", WebResult::DataProcessingError, WebFailure::TooLarge, ""},
        {"/bundle.zip", 1 << 20, std::string(64, '0'), WebResult::DataProcessingError, WebFailure::DigestMismatch, ""},
        {"/redirect-file", 1 << 20, "", WebResult::ProtocolError, WebFailure::BadAddress, ""},
        {"/cut", 1 << 20, "", WebResult::ConnectionError, WebFailure::CutShort, ""},
    };
    for (const auto& c : cases) {
        // Clears the leftovers before a case rather than after it, so no case resumes another's
        // bytes and the last part file survives the loop.
        std::filesystem::remove(dir.path / "b.zip.part");
        auto t = web.Download(Request(c.route, c.cap, c.sha));
        Wait(t);
        EXPECT_EQ(t->result(), c.result) << c.route << ": " << t->error();
        EXPECT_EQ(t->failure(), c.failure) << c.route << ": " << t->error();
        EXPECT_EQ(t->detail(), c.detail) << c.route;
        // "/cut" ends as a ConnectionError, just as an absent server does; noNetwork() is what
        // tells the two apart.
        EXPECT_FALSE(t->noNetwork()) << c.route;
        EXPECT_FALSE(std::filesystem::exists(dir.path / "b.zip")) << c.route;
    }
    // Nothing past the cap stays on disk; what was cut short stays for the resume.
    EXPECT_EQ(std::filesystem::file_size(dir.path / "b.zip.part"), bundle.size() / 2);
}

TEST_F(Curl, ADownloadCutShortResumesWhereItStopped) {
    auto first = web.Download(Request("/cut"));
    Wait(first);
    ASSERT_EQ(first->failure(), WebFailure::CutShort);
    auto second = web.Download(Request("/cut"));
    Wait(second);
    EXPECT_EQ(second->result(), WebResult::Success) << second->error();
    // Equal bytes show that the two pieces were joined without a gap or an overlap.
    EXPECT_EQ(ReadFileBytes(dir.path / "b.zip"), bundle);
}

TEST_F(Curl, AServerThatIgnoresRangesIsAskedForTheWholeFile) {
    // Leaves 107 bytes, of which only the first 100 match the bundle. Adding the whole answer
    // after them would give a wrong file, so they must be dropped.
    WriteFile(dir.path / "b.zip.part", bundle.substr(0, 100) + "garbage");
    auto t = web.Download(Request("/norange"));
    Wait(t);
    EXPECT_EQ(t->result(), WebResult::Success) << t->error();
    EXPECT_EQ(ReadFileBytes(dir.path / "b.zip"), bundle);
}

TEST_F(Curl, ASlowServerShowsProgress) {
    auto t = web.Download(Request("/slow"));
    std::vector<std::uint64_t> seen;
    for (int i = 0; i < 3000 && !t->done(); ++i) {
        // Notes a size only when it differs from the last one noted, so the count below measures
        // steps of progress and not polls.
        if (seen.empty() || seen.back() != t->received()) seen.push_back(t->received());
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Wait(t);
    EXPECT_EQ(t->result(), WebResult::Success) << t->error();
    EXPECT_GE(seen.size(), 4u);  // several sizes on the way, not only 0 and the whole
}

// An unreadable length counts as an unknown size, not as a failure of the download.
TEST_F(Curl, ASizeThatDoesNotParseReadsAsZeroAndTheFileStillArrives) {
    auto head = web.Head(server->Url("/badlength"));
    Wait(head);
    EXPECT_EQ(ParseContentLength(head->GetResponseHeader("Content-Length")), 0u);
    auto t = web.Download(Request("/badlength"));
    Wait(t);
    EXPECT_EQ(t->result(), WebResult::Success) << t->error();
}

TEST_F(Curl, NoServerMeansNoNetworkAndOtherProtocolsAreRefused) {
    // FreePort() has already closed its socket, so the connection finds no listener; the fixture's
    // own server plays no part here.
    auto t = web.Head("http://127.0.0.1:" + std::to_string(FreePort()) + "/bundle.zip");
    Wait(t);
    EXPECT_TRUE(t->noNetwork());
    EXPECT_EQ(t->result(), WebResult::ConnectionError);
    // A refused address must still bring the transfer to done(), or Wait would fail. It is
    // reported as a bad address, not as a lost connection.
    for (const char* url : {"file:///etc/hostname", "gopher://127.0.0.1/x", "", "not an address"}) {
        auto u = web.Head(url);
        Wait(u);
        EXPECT_EQ(u->result(), WebResult::ProtocolError) << url;
        EXPECT_EQ(u->failure(), WebFailure::BadAddress) << url;
    }
}

TEST_F(Curl, ATransferThatStallsIsGivenUp) {
    // The fixture's client puts up with 10 slow seconds; this one gives up after 1, which keeps
    // the test short.
    CurlWebClient impatient(
        CurlWebClient::Options{.connectTimeoutSeconds = 5, .lowSpeedBytes = 1, .lowSpeedSeconds = 1, .headTimeoutSeconds = 1});
    auto t = impatient.Download(Request("/stall"));
    Wait(t);
    EXPECT_EQ(t->result(), WebResult::ConnectionError) << t->error();
    EXPECT_EQ(t->failure(), WebFailure::TimedOut) << t->error();
    auto head = impatient.Head(server->Url("/stall"));
    Wait(head);
    EXPECT_EQ(head->result(), WebResult::Success);  // a HEAD's answer has no body to wait for
}

TEST(CurlWebClient, TheCacheFolderFollowsXdg) {
    // Stands in for the process environment, with null for an unset name. The returned pointers
    // point into the lambda's own copy of the map, so they hold only while that lambda lives.
    auto env = [](std::map<std::string, std::string> vars) {
        return [vars](const char* name) -> const char* {
            auto it = vars.find(name);
            return it == vars.end() ? nullptr : it->second.c_str();
        };
    };
    EXPECT_EQ(CurlWebClient::DefaultCacheFolder("demo", env({{"XDG_CACHE_HOME", "/c"}, {"HOME", "/h"}})), "/c/quillmark/demo");
    // A relative XDG_CACHE_HOME is passed over, and the folder falls back to .cache under HOME.
    EXPECT_EQ(CurlWebClient::DefaultCacheFolder("demo", env({{"XDG_CACHE_HOME", "rel"}, {"HOME", "/h"}})), "/h/.cache/quillmark/demo");
    // The slash in the name becomes an underscore, so "../x" turns into the single folder ".._x"
    // and cannot climb out of the cache.
    EXPECT_EQ(CurlWebClient::DefaultCacheFolder("../x", env({{"HOME", "/h"}})), "/h/.cache/quillmark/.._x");
}

}  // namespace
}  // namespace qm::test
