/*
 * Runs queued web requests one after another on a worker thread, through libcurl functions looked
 * up at run time. Head and Download queue a job and return its transfer at once; Run takes the job
 * and hands it to RunHead or RunDownload, which end the transfer with Finish. The queue, the
 * running transfer and the stop flag are shared between threads and guarded by one mutex. During a
 * transfer, libcurl calls back into the functions here to collect headers, write the body and
 * notice a cancel.
 */
#include "platform/net/CurlWebClient.h"

// The functions are called through pointers (below), which curl's type-checking macros of the
// same names would otherwise expand over.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>

#include <fmt/format.h>

#include "platform/SharedLibrary.h"

namespace qm {

namespace {

// [SECTION] libcurl, loaded by the worker on its first request
#define QM_CURL_FUNCTIONS(X) \
    X(curl_global_init)      \
    X(curl_easy_init)        \
    X(curl_easy_cleanup)     \
    X(curl_easy_setopt)      \
    X(curl_easy_getinfo)     \
    X(curl_easy_perform)     \
    X(curl_easy_strerror)

// Holds one pointer per listed function, null until loaded.
struct CurlLibrary {
    QM_CURL_FUNCTIONS(QM_LIBRARY_FUNCTION)
};

struct LoadedCurl {
    CurlLibrary api;
    bool found = false;
    std::string error;

    // Runs once, inside Get's static, so a failed load is remembered and not tried again.
    // curl_global_init must succeed before any handle is made.
    LoadedCurl() {
        // libcurl's soname has stayed libcurl.so.4 since 7.16, through curl 8.
        auto library = SharedLibrary::Open({"libcurl.so.4"}, error);
        // When Open returns null, the right side is skipped and its error text is kept.
        found = library && QM_LOAD_LIBRARY_FUNCTIONS(QM_CURL_FUNCTIONS, api, *library, error);
        if (found && api.curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            found = false;
            error = "libcurl does not start";
        }
        if (!found) std::fprintf(stderr, "warning: libcurl cannot be loaded (%s); nothing is downloaded\n", error.c_str());
    }

    static const LoadedCurl& Get() {
        static const LoadedCurl loaded;
        return loaded;
    }
};

// Every caller runs a transfer, which starts only once the library is loaded.
const CurlLibrary& Curl() { return LoadedCurl::Get().api; }

// [SECTION] Callbacks
constexpr const char* kProtocols = "http,https,ftp";

// libcurl aborts the transfer if a callback returns anything but the length it was given, so lines
// without a colon, such as the status line, also return it. "Content-Length: 42" is stored as
// "content-length" with "42"; a repeated name keeps the last value.
size_t OnHeader(char* buffer, size_t size, size_t count, void* user) {
    const size_t length = size * count;
    auto* headers = static_cast<std::map<std::string, std::string>*>(user);
    std::string_view line(buffer, length);
    // Each response of a redirect chain starts anew; the last one's headers are the ones read.
    if (line.starts_with("HTTP/")) headers->clear();
    auto colon = line.find(':');
    if (colon == std::string_view::npos) return length;
    auto trim = [](std::string_view s) {
        while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) s.remove_suffix(1);
        return s;
    };
    std::string name(trim(line.substr(0, colon)));
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    (*headers)[name] = std::string(trim(line.substr(colon + 1)));
    return length;
}

// A non-zero return makes libcurl abort the transfer. This is how a Cancel from another thread
// reaches a running request.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) { return static_cast<WebTransfer*>(user)->cancelled() ? 1 : 0; }

// What OnWrite needs for one download attempt. A callback can only tell libcurl that it stopped,
// so the two flags keep the reason for RunDownload. A cap of 0 means no limit.
struct Sink {
    std::FILE* file = nullptr;
    std::uint64_t written = 0;  // the whole file's bytes, a resumed part included
    std::uint64_t cap = 0;
    bool overCap = false;
    bool diskError = false;
    WebTransfer* transfer = nullptr;
};

size_t OnWrite(char* data, size_t size, size_t count, void* user) {
    const size_t length = size * count;
    auto* sink = static_cast<Sink*>(user);
    // A body that grows past the cap is stopped here, whatever its headers said.
    if (sink->cap && (sink->written > sink->cap || length > sink->cap - sink->written)) {
        sink->overCap = true;
        return 0;
    }
    if (std::fwrite(data, 1, length, sink->file) != length) {
        sink->diskError = true;
        return 0;
    }
    sink->written += length;
    sink->transfer->SetReceived(sink->written);
    return length;
}

// [SECTION] Transfers
struct Easy {
    // libcurl keeps pointers to the error buffer and the header map, so this object must stay in
    // place until its transfer has ended.
    CURL* h = Curl().curl_easy_init();
    char error[CURL_ERROR_SIZE] = {};
    std::map<std::string, std::string> headers;
    ~Easy() { Curl().curl_easy_cleanup(h); }
};

// Sets what both kinds of request share; RunHead and RunDownload add their own options before
// performing.
void Setup(Easy& e, const std::string& url, const CurlWebClient::Options& o, WebTransfer& t) {
    CURL* h = e.h;
    Curl().curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    Curl().curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, kProtocols);
    Curl().curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
    // curl_easy_setopt is variadic and reads numeric options as long, so constants need the L
    // suffix and the fields of Options are long.
    Curl().curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    Curl().curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
    // Without this, libcurl may use signals for time-outs, which does not suit a worker thread in
    // a process with others.
    Curl().curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    Curl().curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, o.connectTimeoutSeconds);
    Curl().curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, o.lowSpeedBytes);
    Curl().curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, o.lowSpeedSeconds);
    // A status of 400 or more becomes CURLE_HTTP_RETURNED_ERROR, so a server's error page is not
    // written into the part file as if it were the download.
    Curl().curl_easy_setopt(h, CURLOPT_FAILONERROR, 1L);
    Curl().curl_easy_setopt(h, CURLOPT_ERRORBUFFER, e.error);
    Curl().curl_easy_setopt(h, CURLOPT_USERAGENT, "Quillmark");
    Curl().curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, OnHeader);
    Curl().curl_easy_setopt(h, CURLOPT_HEADERDATA, &e.headers);
    // Progress reports are off by default, and OnProgress would not be called without this.
    Curl().curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    Curl().curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, OnProgress);
    Curl().curl_easy_setopt(h, CURLOPT_XFERINFODATA, &t);
}

struct Outcome {
    WebResult result = WebResult::Success;
    WebFailure failure = WebFailure::None;
    std::string detail;
};

// Sorts a finished transfer by its curl code. The choice of result has an effect beyond the
// message: RunDownload deletes the part file on a ProtocolError and keeps it on a ConnectionError.
Outcome Classify(CURLcode code, CURL* h) {
    long status = 0;
    Curl().curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    switch (code) {
        case CURLE_OK:
            return {};
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT:
            return {WebResult::ConnectionError, WebFailure::NoNetwork, {}};
        case CURLE_OPERATION_TIMEDOUT:
            return {WebResult::ConnectionError, WebFailure::TimedOut, {}};
        case CURLE_PARTIAL_FILE:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_GOT_NOTHING:
            return {WebResult::ConnectionError, WebFailure::CutShort, {}};
        case CURLE_HTTP_RETURNED_ERROR:
            // A 404 gives the detail "404".
            return {WebResult::ProtocolError, WebFailure::HttpStatus, std::to_string(status)};
        case CURLE_REMOTE_FILE_NOT_FOUND:
            return {WebResult::ProtocolError, WebFailure::NotFound, {}};
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
            return {WebResult::ProtocolError, WebFailure::BadAddress, {}};
        case CURLE_TOO_MANY_REDIRECTS:
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_REMOTE_ACCESS_DENIED:
        case CURLE_LOGIN_DENIED:
        case CURLE_FTP_COULDNT_RETR_FILE:
            return {WebResult::ProtocolError, WebFailure::Other, {}};
        case CURLE_FILESIZE_EXCEEDED:
            return {WebResult::DataProcessingError, WebFailure::TooLarge, {}};
        case CURLE_BAD_CONTENT_ENCODING:
            return {WebResult::DataProcessingError, WebFailure::BadFile, {}};
        default:
            // A cancelled transfer lands here too, as its abort code has no case of its own.
            return {WebResult::ConnectionError, WebFailure::Other, {}};
    }
}

// The error buffer has the more specific text but may be empty; then the general text for the code
// is used.
std::string ErrorText(CURLcode code, const Easy& e) {
    return e.error[0] ? std::string(e.error) : std::string(Curl().curl_easy_strerror(code));
}

// A missing or unreadable file counts as 0 bytes, which makes RunDownload start from the
// beginning.
std::uint64_t FileSize(const std::filesystem::path& f) {
    std::error_code ec;
    auto n = std::filesystem::file_size(f, ec);
    return ec ? 0 : static_cast<std::uint64_t>(n);
}

}  // namespace

// [SECTION] Client
CurlWebClient::CurlWebClient(Options options) : _options(options) {
    // Started in the body, when the mutex, queue and flags that Run uses have been constructed.
    _worker = std::thread([this] { Run(); });
}

CurlWebClient::~CurlWebClient() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
        // Run returns on _stop without looking at the queue, so waiting transfers are finished
        // here; otherwise their holders would wait for an end that never comes.
        for (auto& job : _jobs) job.transfer->Finish(WebResult::ConnectionError, WebFailure::Other, {}, "the game is closing");
        _jobs.clear();
        // Only asks the running request to stop. The worker still finishes that transfer itself,
        // and join waits for it.
        if (_running) _running->Cancel();
    }
    _wake.notify_all();
    _worker.join();
}

WebTransferPtr CurlWebClient::Head(const std::string& url) {
    auto t = std::make_shared<WebTransfer>();
    {
        std::lock_guard lock(_mutex);
        _jobs.push_back({t, true, {.url = url}});
    }
    _wake.notify_one();
    return t;
}

WebTransferPtr CurlWebClient::Download(FileDownload request) {
    auto t = std::make_shared<WebTransfer>();
    {
        std::lock_guard lock(_mutex);
        _jobs.push_back({t, false, std::move(request)});
    }
    _wake.notify_one();
    return t;
}

void CurlWebClient::Run() {
    while (true) {
        Job job;
        {
            std::unique_lock lock(_mutex);
            // The predicate is checked before sleeping, so a job queued while the worker was busy
            // is not missed.
            _wake.wait(lock, [this] { return _stop || !_jobs.empty(); });
            if (_stop) return;
            job = std::move(_jobs.front());
            _jobs.pop_front();
            // Set under the same lock that takes the job, so the destructor finds a request either
            // in the queue or here, with no gap between.
            _running = job.transfer;
        }
        // Must come before RunHead and RunDownload: they call through the pointers, which may be
        // null when loading failed.
        if (const LoadedCurl& curl = LoadedCurl::Get(); !curl.found)
            job.transfer->Finish(WebResult::ConnectionError, WebFailure::Other, {}, "this machine cannot download: " + curl.error);
        else if (job.head)
            RunHead(job);
        else
            RunDownload(job);
        std::lock_guard lock(_mutex);
        _running.reset();
    }
}

void CurlWebClient::RunHead(const Job& job) {
    WebTransfer& t = *job.transfer;
    Easy e;
    Setup(e, job.download.url, _options, t);
    Curl().curl_easy_setopt(e.h, CURLOPT_NOBODY, 1L);
    // Limits the whole request, which suits one without a body. Downloads have no total limit,
    // only the low-speed one, since a large file may rightly take long.
    Curl().curl_easy_setopt(e.h, CURLOPT_TIMEOUT, _options.headTimeoutSeconds);
    CURLcode code = Curl().curl_easy_perform(e.h);
    Outcome o = Classify(code, e.h);
    // Headers are stored before Finish, so they are in place once the transfer counts as ended.
    t.SetHeaders(std::move(e.headers));
    t.Finish(o.result, o.failure, o.detail, code == CURLE_OK ? std::string() : ErrorText(code, e));
}

void CurlWebClient::RunDownload(const Job& job) {
    WebTransfer& t = *job.transfer;
    const FileDownload& d = job.download;
    std::error_code ec;
    auto fail = [&](WebResult r, WebFailure f, std::string detail, std::string error) {
        t.Finish(r, f, std::move(detail), std::move(error));
    };
    // A server that ignores the range, or finds none left to send, gets one more request from the start.
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::uint64_t resumeFrom = FileSize(d.partFile);
        // A part already beyond the cap cannot become a valid file, so it is dropped and the
        // download starts at 0.
        if (d.maxBytes && resumeFrom > d.maxBytes) {
            std::filesystem::remove(d.partFile, ec);
            resumeFrom = 0;
        }
        // Appending keeps the bytes being resumed; "wb" would empty the file.
        std::FILE* file = std::fopen(d.partFile.c_str(), resumeFrom > 0 ? "ab" : "wb");
        if (!file) {
            fail(WebResult::DataProcessingError, WebFailure::DiskError, {}, "cannot write " + d.partFile.string());
            return;
        }
        // Counting starts at the resumed size, so the cap and the reported progress cover the
        // whole file.
        Sink sink{file, resumeFrom, d.maxBytes, false, false, &t};
        t.SetReceived(resumeFrom);
        Easy e;
        Setup(e, d.url, _options, t);
        Curl().curl_easy_setopt(e.h, CURLOPT_WRITEFUNCTION, OnWrite);
        Curl().curl_easy_setopt(e.h, CURLOPT_WRITEDATA, &sink);
        if (resumeFrom > 0) Curl().curl_easy_setopt(e.h, CURLOPT_RESUME_FROM_LARGE, static_cast<curl_off_t>(resumeFrom));
        // A resumed response announces only the remaining bytes: with a cap of 100 and 60 on disk,
        // the limit is 40.
        if (d.maxBytes) Curl().curl_easy_setopt(e.h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(d.maxBytes - resumeFrom));
        CURLcode code = Curl().curl_easy_perform(e.h);
        // Closing flushes buffered bytes, so a full disk may show only here. It must happen before
        // the file is checked or renamed.
        const bool closed = std::fclose(file) == 0;
        long status = 0;
        Curl().curl_easy_getinfo(e.h, CURLINFO_RESPONSE_CODE, &status);
        t.SetHeaders(std::move(e.headers));
        // Status 416 means the range starts at or past the end, for example when the part already
        // holds the whole file. Deleting it makes the second attempt a plain request.
        if (resumeFrom > 0 && attempt == 0 && (code == CURLE_RANGE_ERROR || (code == CURLE_HTTP_RETURNED_ERROR && status == 416))) {
            std::filesystem::remove(d.partFile, ec);
            continue;
        }
        // This and the disk test come before the general one: a stop by OnWrite reaches libcurl as
        // a write error, which Classify would call a connection error.
        if (sink.overCap || code == CURLE_FILESIZE_EXCEEDED) {
            std::filesystem::remove(d.partFile, ec);
            fail(WebResult::DataProcessingError, WebFailure::TooLarge, {},
                 fmt::format("the download passes its cap of {} bytes", d.maxBytes));
            return;
        }
        if (sink.diskError || !closed) {
            fail(WebResult::DataProcessingError, WebFailure::DiskError, {}, "cannot write " + d.partFile.string());
            return;
        }
        if (code != CURLE_OK) {
            Outcome o = Classify(code, e.h);
            // What arrived of a cut transfer stays for the next attempt to resume; an error page does not.
            if (o.result == WebResult::ProtocolError) std::filesystem::remove(d.partFile, ec);
            fail(o.result, o.failure, o.detail, ErrorText(code, e));
            return;
        }
        if (d.check) {
            // The check sees the complete, closed file under its part name, so a rejected one
            // never appears under the final name.
            FileCheck c = d.check(d.partFile);
            if (c.failure != WebFailure::None) {
                std::filesystem::remove(d.partFile, ec);
                fail(WebResult::DataProcessingError, c.failure, c.detail, c.error);
                return;
            }
        }
        // On POSIX a rename within one file system replaces an existing final file in one step, so
        // readers see the old file or the new one, not a mixture.
        std::filesystem::rename(d.partFile, d.finalFile, ec);
        if (ec) {
            fail(WebResult::DataProcessingError, WebFailure::DiskError, {}, "cannot rename " + d.partFile.string() + ": " + ec.message());
            return;
        }
        t.Finish(WebResult::Success);
        return;
    }
    fail(WebResult::ProtocolError, WebFailure::Other, {}, "the server refuses to resume and to send the file anew");
}

std::filesystem::path CurlWebClient::DefaultCacheFolder(std::string_view gameShortName, const GetEnv& getenv) {
    return XdgGameFolder("XDG_CACHE_HOME", ".cache", gameShortName, getenv);
}

// Uses the process environment; the other overload takes any lookup function.
std::filesystem::path CurlWebClient::DefaultCacheFolder(std::string_view gameShortName) {
    return DefaultCacheFolder(gameShortName, [](const char* name) { return std::getenv(name); });
}

}  // namespace qm
