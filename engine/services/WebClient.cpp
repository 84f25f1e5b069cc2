/*
 * Holds the parts of a transfer that worker and reader share, plus header parsing. Finish
 * publishes the result fields, and the headers set before it, through one atomic flag;
 * GetResponseHeader checks that flag before it reads them.
 */
#include "engine/services/WebClient.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace qm {

const char* WebResultName(WebResult result) {
    switch (result) {
        case WebResult::InProgress:
            return "InProgress";
        case WebResult::Success:
            return "Success";
        case WebResult::ConnectionError:
            return "ConnectionError";
        case WebResult::ProtocolError:
            return "ProtocolError";
        case WebResult::DataProcessingError:
            return "DataProcessingError";
    }
    return "InProgress";
}

namespace {
std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}
}  // namespace

std::optional<std::string> WebTransfer::GetResponseHeader(std::string_view name) const {
    if (!done()) return std::nullopt;
    // Matches only if the stored names are lower case already; SetHeaders doesn't convert them.
    auto it = _headers.find(Lower(name));
    if (it == _headers.end()) return std::nullopt;
    return it->second;
}

void WebTransfer::Finish(WebResult result, WebFailure failure, std::string detail, std::string error) {
    _result = result;
    _failure = failure;
    _detail = std::move(detail);
    _error = std::move(error);
    // Stays last: the release store pairs with the acquire load in done(), so a reader that sees
    // true also sees the fields above.
    _done.store(true, std::memory_order_release);
}

std::uint64_t ParseContentLength(const std::optional<std::string>& value) {
    if (!value) return 0;
    std::string_view v = *value;
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t' || v.back() == '\r' || v.back() == '\n')) v.remove_suffix(1);
    std::uint64_t n = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    // The whole trimmed text must be digits: "12 34", "-5" and a number too big for 64 bits all
    // give 0, the same as a missing header.
    if (v.empty() || ec != std::errc() || end != v.data() + v.size()) return 0;
    return n;
}

}  // namespace qm
