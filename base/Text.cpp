/*
 * Handles text as UTF-8 bytes and decodes characters only where their values matter. Splitting and
 * trimming return views into the caller's text, which must outlive them; the functions that change
 * text build new strings. Case mapping, validation, counting and escaping share one decoder, whose
 * length of 0 marks a byte that breaks UTF-8. Each of them then treats that byte in its own way:
 * it is copied, reported, counted as one or escaped.
 */
#include "base/Text.h"

#include <charconv>
#include <cstring>
#include <cstdint>

namespace qm::text {

std::vector<std::string_view> Split(std::string_view s, std::string_view sep) {
    std::vector<std::string_view> out;
    // An empty separator would match at the same position forever, and the loop below would never
    // end.
    if (sep.empty()) {
        out.push_back(s);
        return out;
    }
    std::size_t start = 0;
    while (true) {
        std::size_t pos = s.find(sep, start);
        if (pos == std::string_view::npos) {
            // The rest after the last separator is a piece too, even when empty: "a," gives "a"
            // and "", and an empty text gives one empty piece.
            out.push_back(s.substr(start));
            return out;
        }
        out.push_back(s.substr(start, pos - start));
        start = pos + sep.size();
    }
}

std::vector<std::string_view> SplitNonEmpty(std::string_view s, std::string_view sep) {
    auto pieces = Split(s, sep);
    std::vector<std::string_view> out;
    out.reserve(pieces.size());
    for (auto p : pieces)
        if (!p.empty()) out.push_back(p);
    return out;
}

std::string Join(const std::vector<int>& values, std::string_view sep) {
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) out += sep;
        out += std::to_string(values[i]);
    }
    return out;
}

std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to) {
    std::string out;
    if (from.empty()) return std::string(s);
    std::size_t start = 0;
    while (true) {
        std::size_t pos = s.find(from, start);
        if (pos == std::string_view::npos) {
            out.append(s.substr(start));
            return out;
        }
        out.append(s.substr(start, pos - start));
        out.append(to);
        // Goes on after the match in the source, so inserted text is not searched again: "a" to
        // "aa" turns "aba" into "aabaa".
        start = pos + from.size();
    }
}

bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && IsWhite(s[b])) ++b;
    while (e > b && IsWhite(s[e - 1])) --e;
    return s.substr(b, e - b);
}

std::optional<int> ParseIntSlow(std::string_view s) {
    s = Trim(s);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        // from_chars takes a minus itself, so without this check "+-5" would be read as -5.
        if (!s.empty() && (s.front() == '-' || s.front() == '+')) return std::nullopt;
    }
    if (s.empty()) return std::nullopt;
    int value = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // from_chars stops at the first character it cannot use, so "12x" yields 12 with ptr at the x;
    // only a number that fills the whole text is accepted. 2147483648 fails through ec.
    if (ec != std::errc{} || ptr != s.data() + s.size()) return std::nullopt;
    return value;
}

std::optional<float> ParseFloat(std::string_view s) {
    s = Trim(s);
    if (s.empty()) return std::nullopt;
    // from_chars knows only the point, so commas are changed in a copy. "1,234.5" becomes
    // "1.234.5" and is refused below, because parsing stops at the second point.
    std::string copy(s);
    for (char& c : copy)
        if (c == ',') c = '.';
    std::string_view v = copy;
    if (v.front() == '+') v.remove_prefix(1);
    if (v.empty()) return std::nullopt;
    float value = 0;
    auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), value, std::chars_format::general);
    if (ec != std::errc{} || ptr != v.data() + v.size()) return std::nullopt;
    return value;
}

namespace {

// Decodes one code point at s[i]; returns its length, or 0 when the bytes are not valid UTF-8.
std::size_t DecodeUtf8(std::string_view s, std::size_t i, char32_t& cp) {
    // Reads s[i] unchecked, so i must be inside the text. When the result is 0, cp may be unset or
    // half built and must not be used.
    auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    std::size_t len;
    // The smallest code point that needs this length; a lower result means an overlong encoding.
    char32_t min;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (i + len > s.size()) return 0;
    for (std::size_t k = 1; k < len; ++k) {
        auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: C3 9F starts as 3 and becomes (3 << 6) | 0x1F =
        // U+00DF.
        cp = (cp << 6) | (b & 0x3F);
    }
    // Refuses overlong forms (C0 80 decodes to 0, below 0x80), values past the end of Unicode, and
    // the surrogates.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

// The reverse of DecodeUtf8, choosing the length from the value. It does not check cp, so callers
// pass only decoded or case-mapped code points.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

char32_t UpperOf(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 32;      // Latin-1
    // The capital of ÿ lies outside Latin-1, so the distance of 32 does not hold for it.
    if (c == 0xFF) return 0x178;
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149) {
        // Where this is true the lower-case letters are the even ones: U+013A goes to U+0139. In
        // the rest of the block they are odd: U+0101 goes to U+0100.
        bool oddLower = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (oddLower ? (c % 2 == 0) : (c % 2 == 1)) return c - 1;  // Latin Extended-A pairs
        return c;
    }
    // Final sigma, U+03C2, is left out because 32 below it lies U+03A2, which is unassigned.
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 32;     // Greek
    if (c >= 0x430 && c <= 0x44F) return c - 32;                   // Cyrillic а..я
    if (c >= 0x450 && c <= 0x45F) return c - 80;                   // ѐ..џ
    return c;
}

char32_t LowerOf(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    return c;
}

// `map` takes one code point and returns one. The text is first mapped as ASCII; the first byte of
// 0x80 or above abandons that pass for a decoding one.
template <class Map>
std::string MapCase(std::string_view s, Map map) {
    std::string out(s);
    // Keys are nearly always ASCII: map them in place without decoding.
    bool ascii = true;
    for (char& c : out) {
        auto u = static_cast<unsigned char>(c);
        if (u >= 0x80) {
            ascii = false;
            break;
        }
        c = static_cast<char>(map(u));
    }
    if (ascii) return out;
    // The bytes before the first non-ASCII one are already mapped in `out`, so the second pass
    // starts afresh from the untouched `s`.
    out.clear();
    for (std::size_t i = 0; i < s.size();) {
        char32_t cp;
        std::size_t len = DecodeUtf8(s, i, cp);
        if (len == 0) {
            // A byte that breaks UTF-8 is copied as it is, and decoding tries again at the next
            // one.
            out += s[i++];
            continue;
        }
        if (len == 1) {
            // Both case maps keep ASCII within ASCII, so one byte holds the result.
            out += static_cast<char>(map(cp));
        } else {
            AppendUtf8(out, map(cp));
        }
        i += len;
    }
    return out;
}

}  // namespace

std::string_view Utf8Prefix(std::string_view s, std::size_t maxBytes) {
    if (s.size() <= maxBytes) return s;
    // s[end] is the first byte left out, and it exists because the text is longer than maxBytes.
    // For "é" (C3 A9) cut at 1, it is A9, so the cut moves back to 0 and the result is empty.
    std::size_t end = maxBytes;
    // Back over continuation bytes (10xxxxxx) to the start of the character the cut would split.
    while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
    return s.substr(0, end);
}

std::size_t CountByte(std::string_view s, char c) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kLow7 = kOnes * 0x7F;
    const char* d = s.data();
    const std::size_t n = s.size();
    std::size_t count = 0, i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        // memcpy allows a load from any address, aligned or not.
        std::memcpy(&w, d + i, 8);
        // Turns every byte equal to `c` into zero, so the next step only has to find zero bytes.
        w ^= kOnes * static_cast<unsigned char>(c);
        // The top bit of each byte is set exactly where the byte was `c` (the sum stays within
        // each byte, so no byte disturbs its neighbour); the multiplication adds up the bits.
        const std::uint64_t found = (~(((w & kLow7) + kLow7) | w) & (kOnes * 0x80)) >> 7;
        // The product's top byte is the sum of all eight bytes, each 0 or 1, so it is at most 8
        // and cannot overflow.
        count += static_cast<std::size_t>((found * kOnes) >> 56);
    }
    for (; i < n; ++i) count += d[i] == c;
    return count;
}

std::size_t FindInvalidUtf8(std::string_view s) {
    const std::size_t n = s.size();
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    for (std::size_t i = 0; i < n;) {
        // Eight ASCII bytes at a time: most table text is ASCII digits, tabs and Latin words. A
        // word that is not all ASCII is skipped up to its first non-ASCII byte.
        if (i + 8 <= n) {
            std::uint64_t word;
            std::memcpy(&word, s.data() + i, 8);
            std::uint64_t high = word & 0x8080808080808080ull;
            if (!high) {
                i += 8;
                continue;
            }
            // The lowest set bit belongs to the first non-ASCII byte, given that the first byte in
            // memory is the lowest (little-endian). If that is the third byte, the bit is 23 and
            // 23 >> 3 skips 2 bytes.
            i += static_cast<std::size_t>(__builtin_ctzll(high) >> 3);
        } else if (byte(i) < 0x80) {
            ++i;
            continue;
        }
        // Two-byte sequences (Cyrillic, Greek, Latin accents) are most of the non-ASCII text and
        // come in runs; C2..DF followed by a continuation byte is always valid (C0 and C1 would
        // be overlong).
        while (i + 1 < n && byte(i) >= 0xC2 && byte(i) <= 0xDF && (byte(i + 1) & 0xC0) == 0x80) i += 2;
        if (i >= n) break;
        // The run of pairs may end at ASCII text, which goes back to the word-at-a-time step.
        if (byte(i) < 0x80) {
            ++i;
            continue;
        }
        char32_t cp;
        std::size_t len = DecodeUtf8(s, i, cp);
        // This is the offset of the sequence's first byte, not of the byte that spoiled it: "a"
        // followed by a cut-off E2 82 gives 1.
        if (len == 0) return i;
        i += len;
    }
    return std::string_view::npos;
}

std::size_t Utf8Length(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size();) {
        char32_t cp;
        std::size_t len = DecodeUtf8(s, i, cp);
        // Stepping one byte over invalid input keeps the loop moving: C3 A9 FF counts as 2.
        i += len ? len : 1;
        ++n;
    }
    return n;
}

// One code point maps to one, so "ß" stays as it is instead of becoming "SS".
std::string ToUpper(std::string_view s) { return MapCase(s, UpperOf); }
std::string ToLower(std::string_view s) { return MapCase(s, LowerOf); }

std::string EscapeControl(std::string_view s) {
    // The backslash counts as plain and is not doubled, so an escape in the output cannot be told
    // from the same characters in the input.
    auto isPlain = [](unsigned char c) { return c >= 0x20 && c < 0x7F; };
    std::size_t i = 0;
    while (i < s.size() && isPlain(static_cast<unsigned char>(s[i]))) ++i;
    if (i == s.size()) return std::string(s);  // the common message: printable ASCII only
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out(s.substr(0, i));
    out.reserve(s.size() + 16);
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        if (isPlain(c)) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        char32_t cp;
        std::size_t len = DecodeUtf8(s, i, cp);
        // The length is tested before cp, which may be unset when decoding fails.
        if (len > 1 && cp >= 0xA0) {
            out.append(s.substr(i, len));
        } else if (len > 1) {  // C1 controls: terminals may read U+009B as the start of a command
            out += "\\u00";
            // Only U+0080 to U+009F get here, so two hex digits are enough: U+009B gives 9 and b.
            out += kHex[cp >> 4];
            out += kHex[cp & 0xF];
        } else if (c == 0) {
            out += "\\0";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else {  // other C0 controls, DEL, and bytes that are not UTF-8
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
        // After a failed decode only one byte is passed over, so each broken byte gets its own
        // escape and a valid character after it is still recognised.
        i += len > 1 ? len : 1;
    }
    return out;
}

}  // namespace qm::text
