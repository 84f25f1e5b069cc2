// WebClient: the web requests the game makes, answered off the main thread. There are two: a
// header-only request (HEAD) whose response headers are read, and the download of one file to
// disk, resumed from a partial copy where the server allows it, capped in size, checked and only
// then put in place under its final name.
//
// A request returns at once with a WebTransfer that the worker fills in; the main thread polls it
// each frame (`done()`, `received()`) and reads the rest once it is done. Nothing here blocks a
// frame. What a failure was is told twice: as the kind the player is shown (WebResult, WebFailure
// and a detail such as the HTTP status), and as a technical text for the log.
//
// "No network" is decided from the failure itself: a name that does not resolve, a connection
// refused or a network unreachable mean the device cannot reach the server now, and the game
// waits for the network instead of reporting an error.
//
// The platform implements the client with libcurl (platform/net/CurlWebClient); tests give the
// game a fake. Whoever creates a client owns it and must keep it alive while the game runs;
// transfers are shared between the client's worker and their reader, so either may go first.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace qm {

// How a transfer ended, in the three failure kinds a player is told apart.
enum class WebResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };
// "Success", "ConnectionError", "ProtocolError", "DataProcessingError" ("InProgress" while running).
const char* WebResultName(WebResult result);

// What went wrong, finer than the kind: the player's text is chosen by it.
enum class WebFailure {
    None,
    NoNetwork,       // the name does not resolve, the connection is refused or the network unreachable
    TimedOut,        // no connection within the time-out, or the transfer stalled
    CutShort,        // the connection ended before the whole body arrived
    HttpStatus,      // the server answered with an error status (detail: the status)
    NotFound,        // the server has no such file (an FTP server's answer)
    BadAddress,      // an address of another protocol than http, https or ftp, or one that does not parse
    TooLarge,        // the size announced or received passes the cap (detail: the cap in bytes)
    DigestMismatch,  // the file is not the one the pack names by its digest
    BadFile,         // the file arrived but is no usable bundle (detail: why)
    DiskError,       // the file could not be written
    Other,           // any other failure of the transfer
};

class WebTransfer {
public:
    // [SECTION] Read at any time
    bool done() const { return _done.load(std::memory_order_acquire); }
    // Bytes of the body received so far, a resumed download's earlier part included.
    std::uint64_t received() const { return _received.load(std::memory_order_relaxed); }
    // Asks the worker to stop; the transfer then ends as a failure soon after.
    void Cancel() { _cancel.store(true, std::memory_order_relaxed); }

    // [SECTION] Read once done
    WebResult result() const { return done() ? _result : WebResult::InProgress; }
    WebFailure failure() const { return _failure; }
    const std::string& detail() const { return _detail; }
    const std::string& error() const { return _error; }  // for the log
    bool noNetwork() const { return done() && _failure == WebFailure::NoNetwork; }
    // The response header's value (names compared without case), or none.
    std::optional<std::string> GetResponseHeader(std::string_view name) const;

    // [SECTION] Written by the worker
    bool cancelled() const { return _cancel.load(std::memory_order_relaxed); }
    void SetReceived(std::uint64_t bytes) { _received.store(bytes, std::memory_order_relaxed); }
    // Headers of the final response; a name given twice keeps the last value.
    void SetHeaders(std::map<std::string, std::string> lowerCaseNames) { _headers = std::move(lowerCaseNames); }
    // Ends the transfer; nothing may be written after it.
    void Finish(WebResult result, WebFailure failure = WebFailure::None, std::string detail = {}, std::string error = {});

private:
    std::atomic<bool> _done{false};
    std::atomic<bool> _cancel{false};
    std::atomic<std::uint64_t> _received{0};
    WebResult _result = WebResult::InProgress;
    WebFailure _failure = WebFailure::None;
    std::string _detail, _error;
    std::map<std::string, std::string> _headers;
};
using WebTransferPtr = std::shared_ptr<WebTransfer>;

// Why a downloaded file is refused, from the check the caller gives.
struct FileCheck {
    WebFailure failure = WebFailure::None;  // None: accepted
    std::string detail;
    std::string error;
};

struct FileDownload {
    std::string url;
    // Where the body is written; a copy left there by an earlier attempt is resumed.
    std::filesystem::path partFile{};
    // Where the file goes once whole and checked (renamed, on the same file system).
    std::filesystem::path finalFile{};
    // The most bytes the file may have; an announced or received size beyond it fails.
    std::uint64_t maxBytes = 0;
    // Runs on the worker once the body is whole, before the rename; a refused file is deleted.
    std::function<FileCheck(const std::filesystem::path& file)> check{};
};

class WebClient {
public:
    virtual ~WebClient() = default;
    virtual WebTransferPtr Head(const std::string& url) = 0;
    virtual WebTransferPtr Download(FileDownload request) = 0;
};

// The value of a "Content-Length" header as bytes: 0 when it is absent or not a plain number.
std::uint64_t ParseContentLength(const std::optional<std::string>& value);

}  // namespace qm
