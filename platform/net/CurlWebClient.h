// CurlWebClient: the game's web requests (engine/services/WebClient.h) with libcurl, on one
// worker thread of its own that takes the requests in turn, so a frame never waits for the
// network.
//
// Every transfer is limited: http, https and ftp only, also for redirects (at most 5); a
// connection must be made within the connect time-out, and a transfer that moves fewer than
// `lowSpeedBytes` a second for `lowSpeedSeconds` is given up; a HEAD request has a time limit of
// its own. A download refuses an announced "Content-Length" beyond its cap and stops a body that
// grows past it, resumes a partial file with a range request (from the start when the server
// ignores ranges), runs the caller's check on the whole file and only then renames it to its
// final name. A refused or oversized file is deleted; one cut short is kept for the next attempt.
//
// Failures are sorted for the player as the interface describes: name resolution and refused or
// unreachable connections are "no network", HTTP error statuses and unknown files protocol
// errors, the cap and the check data errors, the rest connection errors.
//
// libcurl loads when the worker takes its first request (platform/SharedLibrary.h); where it is
// missing, every request ends as a failure of the "other" kind that says so in its error.
//
// The client owns its worker; destroying it cancels what is running and waits for the worker.
#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string_view>
#include <thread>

#include "engine/services/WebClient.h"
#include "platform/XdgFolders.h"

namespace qm {

class CurlWebClient : public WebClient {
public:
    struct Options {
        long connectTimeoutSeconds = 15;
        long lowSpeedBytes = 16;
        long lowSpeedSeconds = 30;
        long headTimeoutSeconds = 30;
    };
    CurlWebClient() : CurlWebClient(Options{}) {}
    explicit CurlWebClient(Options options);
    ~CurlWebClient() override;

    WebTransferPtr Head(const std::string& url) override;
    WebTransferPtr Download(FileDownload request) override;

    // Where a game's bundles are cached: $XDG_CACHE_HOME/quillmark/<game>/ (else ~/.cache/...).
    static std::filesystem::path DefaultCacheFolder(std::string_view gameShortName, const GetEnv& getenv);
    static std::filesystem::path DefaultCacheFolder(std::string_view gameShortName);

private:
    struct Job {
        WebTransferPtr transfer;
        bool head = false;
        FileDownload download;
    };
    void Run();
    void RunHead(const Job& job);
    void RunDownload(const Job& job);

    Options _options;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Job> _jobs;
    WebTransferPtr _running;
    bool _stop = false;
    std::thread _worker;
};

}  // namespace qm
