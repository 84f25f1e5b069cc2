// Text helpers shared by every layer: splitting, trimming, number parsing, UTF-8 checks and case
// mapping. All functions are pure and allocation is limited to their results.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm::text {

// Splits on every occurrence of `sep`, keeping empty pieces ("a,,b" -> "a", "", "b").
std::vector<std::string_view> Split(std::string_view s, std::string_view sep);
// Splits on `sep` and drops empty pieces.
std::vector<std::string_view> SplitNonEmpty(std::string_view s, std::string_view sep);
// Calls f(piece) for every piece, keeping empty ones, without building a vector.
template <class F>
void ForEachPiece(std::string_view s, char sep, F&& f) {
    std::size_t start = 0;
    while (true) {
        std::size_t pos = s.find(sep, start);
        if (pos == std::string_view::npos) {
            f(s.substr(start));
            return;
        }
        f(s.substr(start, pos - start));
        start = pos + 1;
    }
}

std::string Join(const std::vector<int>& values, std::string_view sep);
std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to);

bool IsWhite(char c);
std::string_view Trim(std::string_view s);  // white space both ends

// ParseInt's general case (white space, a "+", ten or more digits); same results.
std::optional<int> ParseIntSlow(std::string_view s);
// Decimal 32-bit integer with optional surrounding white space and one leading sign.
// Fails on anything else, including overflow.
inline std::optional<int> ParseInt(std::string_view s) {
    // The common cell, an optional minus and 1 to 9 plain digits (which cannot overflow), is read
    // inline: the loader reads millions of them, and a call per number shows in its profile.
    const char* p = s.data();
    const char* end = p + s.size();
    bool negative = p != end && *p == '-';
    p += negative;
    if (p != end && end - p <= 9) {
        int v = 0;
        for (; p != end; ++p) {
            unsigned d = static_cast<unsigned char>(*p) - unsigned{'0'};
            if (d > 9) return ParseIntSlow(s);
            v = v * 10 + static_cast<int>(d);
        }
        return negative ? -v : v;
    }
    return ParseIntSlow(s);
}
// Decimal float accepting "." or "," as the decimal separator, with surrounding white space.
std::optional<float> ParseFloat(std::string_view s);

// The longest start of `s` of at most `maxBytes` bytes that does not cut a UTF-8 character.
std::string_view Utf8Prefix(std::string_view s, std::size_t maxBytes);

// How many bytes of `s` are `c`, eight at a time (a table's line count before its rows are read).
std::size_t CountByte(std::string_view s, char c);

// Byte offset of the first byte that breaks UTF-8, or npos when the text is valid.
std::size_t FindInvalidUtf8(std::string_view s);
// Number of code points (invalid bytes count one each).
std::size_t Utf8Length(std::string_view s);
// Upper case for ASCII, Latin-1, Latin Extended-A, Greek and Cyrillic; other text unchanged.
std::string ToUpper(std::string_view s);
std::string ToLower(std::string_view s);

// The text made safe to print on a terminal: control characters (C0, DEL and C1) are written as
// escapes ("\x1b", "\0", "\t", "\n", "\r", "\u009b") and bytes that break UTF-8 as "\xNN", so
// content can never move the cursor, retitle or clear the terminal it is printed on. Everything
// else, any other valid UTF-8 included, comes out unchanged.
std::string EscapeControl(std::string_view s);

}  // namespace qm::text
