#include "engine/TextLayout.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

#include "base/Interrupt.h"
#include "base/Text.h"

namespace qm {

namespace {

struct Style {
    float size;
    Color color;
};

struct Atom {
    enum Kind { Word, Space, SpriteAtom, Break } kind;
    std::string text;  // word or space text; sprite name
    Style style;
    float width = 0;
};

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != std::tolower(static_cast<unsigned char>(prefix[i]))) return false;
    return true;
}

bool ParseHexColor(std::string_view v, Color& out) {
    if (!v.empty() && v[0] == '#') v.remove_prefix(1);
    if (v.size() != 6 && v.size() != 8) return false;
    unsigned vals[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < v.size() / 2; ++i) {
        char buf[3] = {v[2 * i], v[2 * i + 1], 0};
        char* end = nullptr;
        vals[i] = static_cast<unsigned>(std::strtoul(buf, &end, 16));
        if (end != buf + 2) return false;
    }
    out = Color::RGBA8(vals[0], vals[1], vals[2], vals[3]);
    return true;
}

// Splits the text into atoms, applying tags when rich.
std::vector<Atom> Tokenize(const TextLayoutInput& in) {
    std::vector<Atom> atoms;
    std::vector<Style> stack{{in.fontSize, in.color}};
    std::string word;
    auto flushWord = [&] {
        if (!word.empty()) atoms.push_back({Atom::Word, std::move(word), stack.back()});
        word.clear();
    };
    std::string_view s = in.text;
    for (std::size_t i = 0; i < s.size();) {
        char ch = s[i];
        if (ch == '\r') {
            // "\r\n" is one break; a lone "\r" is dropped.
            if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
            else {
                ++i;
                continue;
            }
        }
        if (s[i] == '\n') {
            flushWord();
            atoms.push_back({Atom::Break, {}, stack.back()});
            ++i;
            continue;
        }
        if (ch == ' ' || ch == '\t') {
            flushWord();
            atoms.push_back({Atom::Space, std::string(1, ' '), stack.back()});
            ++i;
            continue;
        }
        if (ch == '<' && in.richText) {
            auto close = s.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view tag = s.substr(i + 1, close - i - 1);
                bool handled = true;
                if (StartsWithNoCase(tag, "size=")) {
                    std::string v(tag.substr(5));
                    char* end = nullptr;
                    float n = std::strtof(v.c_str(), &end);
                    if (end == v.c_str()) handled = false;
                    else {
                        Style st = stack.back();
                        st.size = (*end == '%') ? in.fontSize * n / 100.f : n;
                        flushWord();
                        stack.push_back(st);
                    }
                } else if (StartsWithNoCase(tag, "/size") || StartsWithNoCase(tag, "/color")) {
                    flushWord();
                    if (stack.size() > 1) stack.pop_back();
                } else if (StartsWithNoCase(tag, "color=")) {
                    Color c;
                    std::string_view v = tag.substr(6);
                    if (!v.empty() && v.front() == '"') v = v.substr(1, v.size() >= 2 ? v.size() - 2 : 0);
                    if (ParseHexColor(v, c)) {
                        flushWord();
                        Style st = stack.back();
                        st.color = c;
                        stack.push_back(st);
                    } else {
                        handled = false;
                    }
                } else if (StartsWithNoCase(tag, "sprite")) {
                    auto q1 = tag.find('"');
                    auto q2 = q1 == std::string_view::npos ? q1 : tag.find('"', q1 + 1);
                    if (q2 == std::string_view::npos) handled = false;
                    else {
                        flushWord();
                        atoms.push_back({Atom::SpriteAtom, std::string(tag.substr(q1 + 1, q2 - q1 - 1)), stack.back()});
                    }
                } else if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i" || tag == "B" || tag == "/B" || tag == "I" || tag == "/I") {
                    flushWord();
                } else {
                    handled = false;
                }
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        word += ch;
        ++i;
    }
    flushWord();
    return atoms;
}

std::size_t NextCodePoint(std::string_view w, std::size_t i) {
    ++i;
    while (i < w.size() && (static_cast<unsigned char>(w[i]) & 0xC0) == 0x80) ++i;
    return i;
}

std::size_t PreviousCodePoint(std::string_view w, std::size_t i) {
    --i;
    while (i > 0 && (static_cast<unsigned char>(w[i]) & 0xC0) == 0x80) --i;
    return i;
}

struct Fit {
    std::size_t bytes;  // of the prefix that goes on the line
    float width;        // its measured width
};

// Cuts one word that is too long for its line into lines. Measuring every growing prefix until one
// overflows costs the square of the word's length; here each line's piece is first guessed from
// the advances of its code points, each measured alone once per word, and then confirmed by
// measuring the prefixes on either side of the guess. Kerning and shaping make a prefix's width
// differ a little from the sum of its advances, so the search steps on from the guess, doubling
// its steps, and halves the gap it finds. Widths are taken to grow with the prefix, as advances
// do. A line's piece thus costs a few measures of about its own length.
class WordCutter {
public:
    // `width` is the whole word's: against the sum of its advances it tells how much wider, or
    // narrower, a run of this font sets than its glyphs do alone.
    WordCutter(std::string_view word, float width, std::string_view font, float size, TextMeasure& m) : _font(font), _size(size), _m(m) {
        float sum = 0;
        for (std::size_t i = 0; i < word.size();) {
            std::size_t next = NextCodePoint(word, i);
            sum += Advance(word.substr(i, next - i));
            i = next;
        }
        if (sum > 0 && width > 0) _scale = width / sum;
    }

    // The longest prefix of `w` (a tail of the word) that fits in `room`, at least one code point,
    // or the whole of `w` when it fits in `room + slack`.
    Fit Next(std::string_view w, float room, float slack) {
        // The guess: as many code points as their advances allow, at most a few lines' worth more
        // than the longest piece so far, so an advance far off the glyphs' real widths cannot make
        // the search measure the rest of the word.
        std::size_t guess = 0, count = 0, limit = std::max<std::size_t>(256, 4 * _longest);
        for (float sum = 0; guess < w.size() && count < limit; ++count) {
            std::size_t next = NextCodePoint(w, guess);
            sum += Advance(w.substr(guess, next - guess)) * _scale;
            if (sum > room) break;
            guess = next;
        }
        if (guess == 0) guess = NextCodePoint(w, 0);

        auto measure = [&](std::size_t end) { return _m.Width(_font, _size, w.substr(0, end)); };
        Fit fits{0, 0};        // the longest prefix known to fit
        std::size_t over = 0;  // the shortest prefix known to overflow (0: none yet)
        float width = measure(guess);
        if (guess == w.size() && width <= room + slack) return Done(w, {guess, width});
        if (width <= room) {
            fits = {guess, width};
            for (std::size_t step = 1;; step *= 2) {
                std::size_t end = fits.bytes;
                for (std::size_t i = 0; i < step && end < w.size(); ++i) end = NextCodePoint(w, end);
                width = measure(end);
                if (end == w.size() && width <= room + slack) return Done(w, {end, width});
                if (width > room) {
                    over = end;
                    break;
                }
                fits = {end, width};
            }
        } else {
            over = guess;
            for (std::size_t step = 1; fits.bytes == 0;) {
                std::size_t end = over;
                for (std::size_t i = 0; i < step && end > 0; ++i) end = PreviousCodePoint(w, end);
                if (end == 0) break;
                width = measure(end);
                if (width <= room) {
                    fits = {end, width};
                } else {
                    over = end;
                }
                step *= 2;
            }
        }
        // Halve the gap between the two.
        std::vector<std::size_t> ends;
        for (std::size_t end = NextCodePoint(w, fits.bytes); end < over; end = NextCodePoint(w, end)) ends.push_back(end);
        std::size_t lo = 0, hi = ends.size();  // ends before lo fit; ends from hi on overflow
        while (lo < hi) {
            std::size_t mid = (lo + hi) / 2;
            width = measure(ends[mid]);
            if (width > room) {
                hi = mid;
            } else {
                fits = {ends[mid], width};
                lo = mid + 1;
            }
        }
        if (fits.bytes == 0) {
            std::size_t one = NextCodePoint(w, 0);
            fits = {one, measure(one)};
        }
        return Done(w, fits);
    }

private:
    float Advance(std::string_view codePoint) {
        auto it = _advances.find(codePoint);
        if (it == _advances.end()) it = _advances.emplace(codePoint, _m.Width(_font, _size, codePoint)).first;
        return it->second;
    }

    Fit Done(std::string_view w, Fit fit) {
        _longest = std::max(_longest, text::Utf8Length(w.substr(0, fit.bytes)));
        return fit;
    }

    std::string_view _font;
    float _size;
    TextMeasure& _m;
    std::unordered_map<std::string_view, float> _advances;  // by code point, viewing the word
    std::size_t _longest = 0;                               // code points of the longest piece so far
    float _scale = 1;
};

}  // namespace

TextLayoutResult LayoutText(const TextLayoutInput& in, TextMeasure& measure, float (*aspect)(void*, std::string_view), void* ctx) {
    TextLayoutResult out;
    auto atoms = Tokenize(in);
    for (auto& a : atoms) {
        if (a.kind == Atom::Word || a.kind == Atom::Space) a.width = measure.Width(in.font, a.style.size, a.text);
        else if (a.kind == Atom::SpriteAtom)
            a.width = measure.Metrics(in.font, a.style.size).lineHeight * (aspect ? aspect(ctx, a.text) : 1.f);
    }
    const bool wrap = in.wrap && in.width > 0;

    // Break into lines.
    std::vector<std::vector<Atom>> lines(1);
    float x = 0;
    bool hasContent = false;  // the current line holds more than spaces
    auto newLine = [&] {
        lines.emplace_back();
        x = 0;
        hasContent = false;
    };
    for (std::size_t k = 0; k < atoms.size() && !InterruptRequested(); ++k) {
        Atom& a = atoms[k];
        if (a.kind == Atom::Break) {
            newLine();
            continue;
        }
        if (a.kind == Atom::Space) {
            if (wrap && lines.back().empty() && lines.size() > 1 && k > 0 && atoms[k - 1].kind != Atom::Break) continue;  // spaces at a wrap vanish
            lines.back().push_back(std::move(a));
            x += lines.back().back().width;
            continue;
        }
        if (wrap && x + a.width > in.width + 0.01f && hasContent) {
            while (!lines.back().empty() && lines.back().back().kind == Atom::Space) lines.back().pop_back();
            newLine();
        }
        // A word wider than the whole line is cut where it overflows, one line at a time.
        if (wrap && a.kind == Atom::Word && x + a.width > in.width + 0.01f && a.text.size() > 1) {
            const std::string word = std::move(a.text);
            WordCutter cutter(word, a.width, in.font, a.style.size, measure);
            std::string_view rest = word;
            while (rest.size() > 1 && !InterruptRequested()) {
                Fit fit = cutter.Next(rest, in.width - x, 0.01f);
                if (fit.bytes >= rest.size()) {
                    a.width = fit.width;
                    break;
                }
                lines.back().push_back({Atom::Word, std::string(rest.substr(0, fit.bytes)), a.style, fit.width});
                newLine();
                rest.remove_prefix(fit.bytes);
                if (rest.size() <= 1) a.width = measure.Width(in.font, a.style.size, rest);
            }
            a.text = std::string(rest);
        }
        x += a.width;
        hasContent = true;
        lines.back().push_back(std::move(a));
    }

    // Place lines.
    float y = 0;
    float maxWidth = 0;
    struct LineBox {
        float top, ascent, height, width;
    };
    std::vector<LineBox> boxes;
    for (auto& line : lines) {
        float ascent = 0, height = 0, width = 0;
        FontMetrics base = measure.Metrics(in.font, in.fontSize);
        if (line.empty()) {
            ascent = base.ascent;
            height = base.lineHeight;
        }
        for (auto& a : line) {
            FontMetrics fm = measure.Metrics(in.font, a.style.size);
            ascent = std::max(ascent, fm.ascent);
            height = std::max(height, fm.lineHeight);
            width += a.width;
        }
        // Trailing spaces do not count for alignment.
        for (auto it = line.rbegin(); it != line.rend() && it->kind == Atom::Space; ++it) width -= it->width;
        boxes.push_back({y, ascent, height * in.lineSpacing, width});
        y += height * in.lineSpacing;
        maxWidth = std::max(maxWidth, width);
    }
    out.lineCount = static_cast<int>(lines.size());
    out.size = {maxWidth, y};

    int col = static_cast<int>(in.align) % 3;
    int row = static_cast<int>(in.align) / 3;
    float boxW = in.width > 0 ? in.width : maxWidth;
    float dy = row == 0 ? 0 : (row == 1 ? (in.height - y) / 2 : in.height - y);

    for (std::size_t li = 0; li < lines.size(); ++li) {
        auto& b = boxes[li];
        float dx = col == 0 ? 0 : (col == 1 ? (boxW - b.width) / 2 : boxW - b.width);
        float cx = dx;
        float runEnd = -1e30f;  // where the last run on this line ends
        float baseline = dy + b.top + b.ascent;
        for (auto& a : lines[li]) {
            if (a.kind == Atom::SpriteAtom) {
                const FontMetrics fm = measure.Metrics(in.font, a.style.size);
                out.sprites.push_back({a.text, {cx, baseline - fm.ascent, a.width, fm.lineHeight}, static_cast<int>(li)});
            } else if (!out.runs.empty() && out.runs.back().line == static_cast<int>(li) && out.runs.back().size == a.style.size &&
                       out.runs.back().color == a.style.color && std::abs(runEnd - cx) < 0.01f) {
                out.runs.back().text += a.text;  // same style, touching: one run
                runEnd = cx + a.width;
            } else {
                out.runs.push_back({a.text, a.style.size, {cx, baseline}, a.style.color, static_cast<int>(li)});
                runEnd = cx + a.width;
            }
            cx += a.width;
        }
        // Runs made only of spaces draw nothing.
    }
    std::erase_if(out.runs, [](const LaidRun& r) { return r.text.find_first_not_of(' ') == std::string::npos; });
    return out;
}

float WidestWord(std::string_view text, std::string_view font, float size, bool rich, TextMeasure& measure) {
    float widest = 0;
    std::string word;
    auto flush = [&] {
        if (!word.empty()) widest = std::max(widest, measure.Width(font, size, word));
        word.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (rich && c == '<') {
            std::size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                i = close;
                continue;
            }
        }
        if (c == ' ' || c == '\r' || c == '\n' || c == '\t')
            flush();
        else
            word += c;
    }
    flush();
    return widest;
}

bool TextFits(const TextLayoutInput& in, TextMeasure& measure, float (*aspect)(void*, std::string_view), void* ctx) {
    TextLayoutResult laid = LayoutText(in, measure, aspect, ctx);
    const float slack = 0.5f;
    if (in.height > 0 && laid.size.y > in.height + slack) return false;
    if (in.width > 0 && laid.size.x > in.width + slack) return false;
    return !(in.width > 0 && in.wrap && WidestWord(in.text, in.font, in.fontSize, in.richText, measure) > in.width + slack);
}

float BestFitSize(TextLayoutInput in, float minSize, TextMeasure& measure, float (*aspect)(void*, std::string_view), void* ctx) {
    const float top = in.fontSize;
    if (minSize >= top || TextFits(in, measure, aspect, ctx)) return top;
    int lo = static_cast<int>(std::ceil(minSize)), hi = static_cast<int>(std::floor(top)) - 1;
    int best = lo;
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        in.fontSize = static_cast<float>(mid);
        if (TextFits(in, measure, aspect, ctx)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return static_cast<float>(best);
}

}  // namespace qm
