// The content loader: rows, cells, tables, in the fixed load order.
//
// Budget: one pass over each file; rows and cells are views into the file text, and the only
// allocations are the records themselves. The localization's keys and texts are copied into its
// table's one text block, sized to the files up front.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <span>
#include <string_view>
#include <thread>
#include <unordered_set>

#include <fmt/format.h>

#include "base/OrderedJobs.h"
#include "base/ReadFile.h"
#include "base/Text.h"
#include "game/content/LangSystem.h"
#include "game/content/StatGrammar.h"

namespace qm {

// [SECTION] Pack settings

namespace {

using ListField = std::vector<TextAsset> LangSystem::*;
using OneField = std::optional<TextAsset> LangSystem::*;

struct FieldRef {
    const char* name;
    ListField list;
    OneField one;
};

const FieldRef kFields[] = {
    {"LocalizationFiles", &LangSystem::LocalizationFiles, nullptr},
    {"EventsFiles", &LangSystem::EventsFiles, nullptr},
    {"EventsAnswerFiles", &LangSystem::EventsAnswerFiles, nullptr},
    {"EventsAnswerResultsFiles", &LangSystem::EventsAnswerResultsFiles, nullptr},
    {"CharacteristicsFile", nullptr, &LangSystem::CharacteristicsFile},
    {"CharactersFile", nullptr, &LangSystem::CharactersFile},
    {"CardsFile", nullptr, &LangSystem::CardsFile},
    {"TitlesFile", nullptr, &LangSystem::TitlesFile},
    {"ItemsFile", nullptr, &LangSystem::ItemsFile},
    {"SkillsFile", nullptr, &LangSystem::SkillsFile},
    {"PathsFile", nullptr, &LangSystem::PathsFile},
    {"StatusesFile", nullptr, &LangSystem::StatusesFile},
    {"GameFinalInfoFile", nullptr, &LangSystem::GameFinalInfoFile},
    {"ChapterEndsFile", nullptr, &LangSystem::ChapterEndsFile},
    {"GameFinalsFile", nullptr, &LangSystem::GameFinalsFile},
    {"InfoTextsFile", nullptr, &LangSystem::InfoTextsFile},
};

// Checks that the file is inside the pack and can be opened now, so a missing file is reported
// with the settings; the text itself is read when the loader reaches the table.
std::optional<TextAsset> ReadAsset(const GamePack& pack, const std::string& relative, const char* field, Log& log) {
    auto full = pack.ResolveSetting(relative, fmt::format("LangSystem.{}", field), log);
    if (!full) return std::nullopt;
    std::string why;
    if (!CanReadFile(*full, why)) {
        log.Error("cannot open the file: " + why, relative);
        return std::nullopt;
    }
    return TextAsset{relative, {}, full->string()};
}

// From this size on, a table file is mapped rather than read.
constexpr std::uintmax_t kMapFromBytes = 1 << 20;

// Maps (or reads) a lazily named file; false (reported) when it can no longer be read.
bool EnsureText(TextAsset& asset, Log& log) {
    if (asset.path.empty() || asset.map || !asset.text.empty()) return true;
    std::error_code ec;
    auto size = std::filesystem::file_size(asset.path, ec);
    if (!ec && size < kMapFromBytes) {
        // Small tables are simply read: mapping only pays off for big ones, and a read copy is
        // immune to the file changing on disk while it is parsed.
        auto text = ReadTextFile(asset.path, asset.name, log);
        asset.path.clear();
        if (!text) return false;
        asset.text = std::move(*text);
        return true;
    }
    auto map = std::make_shared<MappedFile>();
    std::string error;
    if (!map->Open(asset.path, &error)) {
        log.Error("cannot open the file: " + error, asset.name);
        asset.path.clear();
        return false;
    }
    asset.map = std::move(map);
    return true;
}

// Drops a table's text once its rows are read.
void ReleaseText(TextAsset& asset) {
    asset.text = std::string();
    asset.map.reset();
}

}  // namespace

const std::vector<std::string>& LangSystem::FieldNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const auto& f : kFields) v.emplace_back(f.name);
        return v;
    }();
    return names;
}

void LangSystem::ReadAssets(const GamePack& pack, Log& log) {
    const auto& section = pack.Section("LangSystem");
    for (const auto& [key, value] : section.items()) {
        bool known = false;
        for (const auto& f : kFields) known = known || key == f.name;
        if (!known)
            log.Warning(fmt::format("LangSystem.{} is not a loader field and is ignored (fields: LocalizationFiles, EventsFiles, ...)", key),
                        GamePack::FileName);
    }
    for (const auto& f : kFields) {
        auto it = section.find(f.name);
        if (it == section.end()) continue;
        if (f.list) {
            auto& list = this->*f.list;
            list.clear();
            if (!it->is_array()) {
                log.Error(fmt::format("LangSystem.{} must be a list of file paths", f.name), GamePack::FileName);
                continue;
            }
            for (const auto& item : *it) {
                if (!item.is_string()) {
                    log.Error(fmt::format("LangSystem.{} must hold file paths (strings), not {}", f.name, item.dump()), GamePack::FileName);
                    continue;
                }
                if (auto asset = ReadAsset(pack, item.get<std::string>(), f.name, log)) list.push_back(std::move(*asset));
            }
        } else {
            auto& one = this->*f.one;
            one.reset();
            if (!it->is_string()) {
                log.Error(fmt::format("LangSystem.{} must be one file path (a string)", f.name), GamePack::FileName);
                continue;
            }
            one = ReadAsset(pack, it->get<std::string>(), f.name, log);
        }
    }
}

// [SECTION] Rows and cells

namespace {

// How a file's rows end: each kind of odd line end counted, with its first row, so that it is
// reported once per file.
struct LineEnds {
    struct Odd {
        int count = 0;
        int firstRow = 0;
    };
    Odd odd[4];  // by RowReader::LineEnd; [0] (CR LF) unused
    // The row (from the part's start) of a last row that ends in one CR at the end of the file:
    // an odd line end only if an earlier row of the file ended in a bare CR too. 0 = none.
    int unsureRow = 0;

    // Adds the line ends of the file's next part, whose rows are numbered from `base` on.
    void Add(const LineEnds& next, int base) {
        for (int kind = 1; kind < 4; ++kind) {
            const Odd& o = next.odd[kind];
            if (o.count > 0 && odd[kind].count == 0) odd[kind].firstRow = o.firstRow + base;
            odd[kind].count += o.count;
        }
        if (next.unsureRow && odd[2].count > 0) ++odd[2].count;
    }

    // The file's messages, after all of its rows'.
    void Report(const std::string& file, Log& log) const {
        static constexpr const char* kWhat[] = {
            nullptr,
            "rows are separated by bare line feeds (LF) instead of CR LF ({} of them, first at row {}); "
            "the rows were read at the line feeds, but save the file with CR LF line ends",
            "rows are separated by bare carriage returns (CR) instead of CR LF ({} of them, first at row {}); "
            "the rows were read at the carriage returns, but save the file with CR LF line ends",
            "rows end in CR CR LF, a doubled carriage return ({} of them, first at row {}); "
            "the extra CR was dropped, but save the file with CR LF line ends",
        };
        for (int kind = 1; kind < 4; ++kind)
            if (odd[kind].count > 0)
                log.Error(fmt::format(fmt::runtime(kWhat[kind]), odd[kind].count, odd[kind].firstRow), file, odd[kind].firstRow);
    }
};

// Walks one file's rows: drops the byte-order mark and empty rows, trims each row's leading
// spaces, CRs and LFs, reads rows at bare line feeds, bare carriage returns and CR CR LF too
// (reporting each kind once per file, with its first row), and skips
// rows that are not UTF-8.
//
// It can also walk one part of a file, [begin, end), where begin is the file's start or just
// after a line feed and end is the file's end or just after one: rows are then numbered from the
// part's start and the line ends are left to the caller (Ends), to add up over the file's parts.
class RowReader {
public:
    RowReader(const TextAsset& asset, Log& log) : RowReader(asset, log, 0, asset.View().size()) { _report = true; }

    RowReader(const TextAsset& asset, Log& log, std::size_t begin, std::size_t end)
        : _asset(asset), _log(&log), _text(asset.View().substr(begin, end - begin)), _offset(begin), _releasedTo(begin) {
        _fileEnd = end >= asset.View().size();
        if (begin == 0 && _text.substr(0, 3) == "\xEF\xBB\xBF") {
            _text.remove_prefix(3);
            _bom = 3;
        }
    }

    ~RowReader() {
        if (_report) _ends.Report(_asset.name, *_log);
    }

    // The rows walked so far (the line count of a whole part once Next returned false).
    int Lines() const { return _line; }
    const LineEnds& Ends() const { return _ends; }

    // Next row (trimmed, non-empty, valid UTF-8) and its 1-based line number; false at the end.
    // `transform` may rewrite the raw row before it is trimmed (the localization table turns "$"
    // into line breaks there).
    bool Next(std::string_view& row, int& line, std::string* scratch = nullptr) {
        // Every few megabytes, hand the pages behind the cursor back (the caller is done with
        // all earlier rows by now).
        if (_asset.map && _offset + _bom + _pos >= _releasedTo + kReleaseStep) {
            _asset.map->Release(_releasedTo, _offset + _bom + _pos);
            _releasedTo = _offset + _bom + _pos;
        }
        // A part that is not the file's last ends just after a line feed; only the file's end
        // has a last line with no line end.
        while (!_done && (_pos < _text.size() || (_fileEnd && _pos == _text.size()))) {
            std::string_view raw;
            LineEnd ending = NextLine(raw);
            ++_line;
            std::string_view trimmed = TrimLeading(raw);
            if (ending != LineEnd::CrLf && !trimmed.empty()) {
                // A blank line before an odd line end is harmless (the row trim would drop it
                // anyway); a row with content means the file is saved with those line ends.
                auto& odd = _ends.odd[static_cast<int>(ending)];
                if (odd.count++ == 0) odd.firstRow = _line;
            }
            if (_loneCrAtEnd && ending == LineEnd::CrLf && !trimmed.empty()) _ends.unsureRow = _line;
            if (raw.empty()) continue;
            if (trimmed.empty()) {
                if (raw.find(' ') != std::string_view::npos)
                    _log->Error("the row holds only spaces and is skipped", _asset.name, _line);
                continue;
            }
            if (auto bad = text::FindInvalidUtf8(trimmed); bad != std::string_view::npos) {
                int col = 1;
                for (std::size_t i = 0; i < bad; ++i) col += trimmed[i] == '\t';
                _log->Error(fmt::format("invalid UTF-8 (byte 0x{:02X}); the row is skipped. Save the file as UTF-8",
                                        static_cast<unsigned char>(trimmed[bad])),
                            _asset.name, _line, col);
                continue;
            }
            if (scratch && trimmed.find('$') != std::string_view::npos) {
                *scratch = text::ReplaceAll(trimmed, "$", "\r\n");
                trimmed = TrimLeading(*scratch);
                if (trimmed.empty()) continue;
            }
            row = trimmed;
            line = _line;
            return true;
        }
        return false;
    }

    const std::string& Name() const { return _asset.name; }

    enum class LineEnd { CrLf, Lf, Cr, CrCrLf };

private:
    // The next line from the cursor, without its line end, and what ended it. A CR that is not
    // followed by LF ends a line too: a file saved with CR line ends is otherwise one huge row
    // whose every cell runs into the next row's. Only the line's own bytes are scanned, so the
    // walk stays linear whatever the line ends.
    LineEnd NextLine(std::string_view& raw) {
        const char* d = _text.data();
        std::size_t lf = _text.find('\n', _pos);
        std::size_t stop = lf == std::string_view::npos ? _text.size() : lf;
        const void* found = std::memchr(d + _pos, '\r', stop - _pos);
        if (!found) {
            raw = _text.substr(_pos, stop - _pos);
            if (lf == std::string_view::npos) {
                _done = true;
                return LineEnd::CrLf;  // the last row needs no line end
            }
            _pos = lf + 1;
            return LineEnd::Lf;
        }
        std::size_t cr = static_cast<std::size_t>(static_cast<const char*>(found) - d);
        raw = _text.substr(_pos, cr - _pos);
        std::size_t run = cr;
        while (run < stop && d[run] == '\r') ++run;
        if (run == stop) {
            // CRs right before the LF, or at the end of the file: there the LF is simply missing,
            // unless the file ends all its rows with a bare CR.
            _pos = stop + 1;
            if (lf == std::string_view::npos) _done = true;
            if (run - cr > 1) return LineEnd::CrCrLf;
            if (!_done) return LineEnd::CrLf;
            _loneCrAtEnd = true;
            return _ends.odd[static_cast<int>(LineEnd::Cr)].count > 0 ? LineEnd::Cr : LineEnd::CrLf;
        }
        _pos = cr + 1;
        if (_pos >= _text.size()) _done = true;
        return LineEnd::Cr;
    }

    static std::string_view TrimLeading(std::string_view s) {
        std::size_t i = 0;
        while (i < s.size() && (s[i] == ' ' || s[i] == '\r' || s[i] == '\n')) ++i;
        return s.substr(i);
    }

    static constexpr std::size_t kReleaseStep = 4 << 20;

    const TextAsset& _asset;
    Log* _log;
    std::string_view _text;
    std::size_t _offset;  // of the part in the file
    std::size_t _bom = 0;
    std::size_t _releasedTo;  // in the file
    std::size_t _pos = 0;
    int _line = 0;
    bool _done = false;
    bool _fileEnd = true;
    bool _report = false;
    bool _loneCrAtEnd = false;
    LineEnds _ends;
};

// Splits a row at its tabs, eight bytes at a time: story rows are many short cells, and a library
// search per cell costs more than the cell itself.
void SplitCells(std::string_view row, std::vector<std::string_view>& cells) {
    cells.clear();
    const char* d = row.data();
    const std::size_t n = row.size();
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kLow7 = kOnes * 0x7F;
    std::size_t start = 0, i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, d + i, 8);
        w ^= kOnes * '\t';
        // The top bit of each byte of `tabs` is set exactly where the text holds a tab (the sum
        // stays within each byte, so no byte disturbs its neighbour).
        std::uint64_t tabs = ~(((w & kLow7) + kLow7) | w) & (kOnes * 0x80);
        for (; tabs; tabs &= tabs - 1) {
            std::size_t pos = i + static_cast<std::size_t>(__builtin_ctzll(tabs) >> 3);
            cells.emplace_back(d + start, pos - start);
            start = pos + 1;
        }
    }
    for (; i < n; ++i) {
        if (d[i] == '\t') {
            cells.emplace_back(d + start, i - start);
            start = i + 1;
        }
    }
    cells.emplace_back(d + start, n - start);
}

// One row's cells with the context needed to report a bad cell.
class RowCells {
public:
    RowCells(std::span<const std::string_view> cells, const std::string& file, int line, Log& log)
        : _cells(cells), _file(file), _line(line), _log(log) {}

    std::size_t size() const { return _cells.size(); }
    std::string_view Text(std::size_t i) const { return i < _cells.size() ? _cells[i] : std::string_view{}; }

    // The cell as a number; reports and returns false when it is not one.
    bool Int(std::size_t i, const char* field, int& out) const {
        if (auto v = text::ParseInt(Text(i))) {
            out = *v;
            return true;
        }
        return NotInt(i, field);
    }

    bool Float(std::size_t i, const char* field, float& out) const {
        auto v = text::ParseFloat(Text(i));
        if (!v) {
            _log.Error(fmt::format("{} must be a number (\".\" or \",\" as decimal separator), not '{}'; the row is skipped", field,
                                   Text(i)),
                       _file, _line, static_cast<int>(i) + 1);
            return false;
        }
        out = *v;
        return true;
    }

    ConditionList Conditions(std::size_t i) const {
        std::vector<GrammarError> errors;
        auto list = ParseConditions(Text(i), &errors);
        Report(i, errors);
        return list;
    }

    EffectList Effects(std::size_t i) const {
        std::vector<GrammarError> errors;
        auto list = ParseEffects(Text(i), &errors);
        Report(i, errors);
        return list;
    }

    // Checks the cell count. `required` cells must be there; up to `optional` more trailing
    // condition or effect cells may be missing (editors drop trailing tabs) and read as empty.
    bool HasCells(std::size_t required, std::size_t optional) const {
        if (_cells.size() >= required + optional) return true;
        if (_cells.size() >= required) {
            _log.Warning(fmt::format("the row has {} cells of {}; the missing trailing cells are read as empty", _cells.size(),
                                     required + optional),
                         _file, _line);
            return true;
        }
        _log.Error(fmt::format("the row has {} cells, but at least {} are needed; the row is skipped", _cells.size(), required),
                   _file, _line);
        return false;
    }

    void Error(std::string message, std::size_t cell) const { _log.Error(std::move(message), _file, _line, static_cast<int>(cell) + 1); }

private:
    // Kept out of line so that the number check itself stays small enough to inline.
    [[gnu::noinline]] bool NotInt(std::size_t i, const char* field) const {
        _log.Error(fmt::format("{} must be a whole number, not '{}'; the row is skipped", field, Text(i)), _file, _line,
                   static_cast<int>(i) + 1);
        return false;
    }

    void Report(std::size_t i, const std::vector<GrammarError>& errors) const {
        for (const auto& e : errors)
            _log.Error(e.message + "; the step is skipped", _file, _line, static_cast<int>(i) + 1);
    }

    std::span<const std::string_view> _cells;
    const std::string& _file;
    int _line;
    Log& _log;
};

// Calls f(cells) for every row of every asset.
// Each file's text is released as soon as its rows are read, so the load never holds every file
// and every table at once.
template <class F>
void ForEachRow(const std::vector<TextAsset*>& assets, int firstFileIndex, Log& log, F&& f) {
    std::vector<std::string_view> cells;
    cells.reserve(16);
    int fileIndex = firstFileIndex;
    for (TextAsset* asset : assets) {
        EnsureText(*asset, log);
        {
            RowReader reader(*asset, log);
            std::string_view row;
            int line = 0;
            while (reader.Next(row, line)) {
                SplitCells(row, cells);
                RowCells rc(cells, asset->name, line, log);
                f(rc, SourceRow{fileIndex, line});
            }
        }
        ReleaseText(*asset);
        ++fileIndex;
    }
}

std::vector<TextAsset*> Assets(std::vector<TextAsset>& list) {
    std::vector<TextAsset*> out;
    for (auto& a : list) out.push_back(&a);
    return out;
}

std::vector<TextAsset*> Assets(std::optional<TextAsset>& one) {
    if (!one) return {};
    return {&*one};
}

// Whether upper-casing the key would leave it as it is without looking it up letter by letter:
// keys are nearly always written in ASCII capitals already.
bool IsUpperAscii(std::string_view key) {
    for (char ch : key)
        if (static_cast<unsigned char>(ch) >= 0x80 || (ch >= 'a' && ch <= 'z')) return false;
    return true;
}

// Logs a duplicate key with the loader's message and the row's place.
void Duplicate(Log& log, const char* prefix, std::string_view key, const std::string& file, int line) {
    log.Error(std::string(prefix) + std::string(key) + "' уже существует", file, line, 1);
}

}  // namespace

// [SECTION] Big tables in parts

namespace {

std::size_t TextBytes(const std::vector<TextAsset>& list) {
    std::size_t n = 0;
    for (const auto& a : list) {
        std::error_code ec;
        auto size = a.path.empty() ? a.text.size() : std::filesystem::file_size(a.path, ec);
        if (!ec) n += static_cast<std::size_t>(size);
    }
    return n;
}

// A stretch of whole rows of one table file. Threads read the parts of a big table at the same
// time, each into its own rows and messages; the table is then built from the parts in file order.
template <class Row>
struct Part {
    TextAsset* asset = nullptr;
    int fileIndex = 0;
    std::size_t begin = 0, end = 0;  // in the file
    bool fileStart = false, fileEnd = false;
    std::size_t job = 0;  // the job that reads it
    std::vector<Row> rows;
    Log log;  // the rows' messages in file order, rows numbered from the part's start
    int lines = 0;
    LineEnds ends;
};

// Cuts every file of a table into parts of about `partBytes`, each ending just after a line feed
// or at the file's end. Opening a file (mapping or reading it) may log; that goes first into the
// file's first part or, with `openAllFirst`, all of it into the table's first part (a table that
// sizes itself from all of its files opens them all before it reads a row).
template <class P>
std::vector<P> Cut(const std::vector<TextAsset*>& assets, int firstFileIndex, std::size_t partBytes, bool openAllFirst) {
    std::vector<P> parts;
    Log opened;
    if (openAllFirst)
        for (TextAsset* a : assets) EnsureText(*a, opened);
    int fileIndex = firstFileIndex;
    for (TextAsset* a : assets) {
        std::size_t first = parts.size();
        parts.emplace_back();
        if (!openAllFirst) EnsureText(*a, parts[first].log);
        const std::string_view v = a->View();
        std::size_t begin = 0;
        do {
            std::size_t end = v.size();
            if (v.size() - begin > partBytes) {
                const void* lf = std::memchr(v.data() + begin + partBytes, '\n', v.size() - begin - partBytes);
                if (lf) end = static_cast<std::size_t>(static_cast<const char*>(lf) - v.data()) + 1;
            }
            P& p = begin == 0 ? parts[first] : parts.emplace_back();
            p.asset = a;
            p.fileIndex = fileIndex;
            p.begin = begin;
            p.end = end;
            p.fileStart = begin == 0;
            p.fileEnd = end == v.size();
            begin = end;
        } while (begin < v.size());
        ++fileIndex;
    }
    if (openAllFirst && !parts.empty()) parts[0].log = std::move(opened);
    return parts;
}

// Reads a part's rows, each with read(cells, source, log, row) into a new row.
template <class P, class Read>
void ReadPart(P& part, Read&& read) {
    std::string_view text = part.asset->View().substr(part.begin, part.end - part.begin);
    part.rows.reserve(text::CountByte(text, '\n') + 1);
    std::vector<std::string_view> cells;
    cells.reserve(16);
    RowReader reader(*part.asset, part.log, part.begin, part.end);
    std::string_view row;
    int line = 0;
    while (reader.Next(row, line)) {
        SplitCells(row, cells);
        RowCells c(cells, part.asset->name, line, part.log);
        read(c, SourceRow{part.fileIndex, line}, part.log, part.rows.emplace_back());
    }
    part.lines = reader.Lines();
    part.ends = reader.Ends();
    // The part's pages are read again only for a message about one of its rows.
    if (part.asset->map) part.asset->map->Release(part.begin, part.end);
}

// Passes a part's messages on to the table's log in order, numbering their rows from the file's
// start.
class PartMessages {
public:
    PartMessages(const Log& part, int base, Log& to) : _entries(part.Entries()), _base(base), _to(to) {}

    // Passes on the messages before entry `end`.
    void To(std::size_t end) {
        for (; _cursor < end; ++_cursor) {
            LogEntry e = _entries[_cursor];
            if (e.row > 0) e.row += _base;
            _to.Add(std::move(e));
        }
    }
    // Drops the messages before entry `end`: those of a row the table turned away first.
    void Skip(std::size_t end) { _cursor = end; }
    void Rest() { To(_entries.size()); }

private:
    const std::vector<LogEntry>& _entries;
    int _base;
    Log& _to;
    std::size_t _cursor = 0;
};

// Takes a table's parts in order, each as soon as it is read, with link(part, messages, base)
// (base: the rows of the file before the part). After a file's last part it reports the file's
// line ends and lets go of its text.
template <class P, class Link>
void TakeParts(std::vector<P>& parts, OrderedJobs& jobs, Log& log, Link&& link) {
    LineEnds ends;
    int base = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        P& part = parts[i];
        jobs.Wait(part.job);
        if (part.fileStart) {
            ends = {};
            base = 0;
        }
        {
            PartMessages messages(part.log, base, log);
            link(part, messages, base);
            messages.Rest();
        }
        ends.Add(part.ends, base);
        base += part.lines;
        if (part.fileEnd) {
            ends.Report(part.asset->name, log);
            ReleaseText(*part.asset);
        }
        part = P();
    }
}

// About how many rows a table has, from its first part, so that it is sized once without waiting
// for the other parts (a little more, as sizing it again costs more than a few rows too many).
template <class P>
std::size_t ExpectedRows(std::vector<P>& parts, OrderedJobs& jobs) {
    if (parts.empty()) return 0;
    jobs.Wait(parts[0].job);
    const std::size_t first = parts[0].rows.size();
    if (parts.size() == 1) return first;
    std::size_t bytes = 0;
    for (const P& part : parts) bytes += part.end - part.begin;
    const double perByte = static_cast<double>(first) / static_cast<double>(std::max<std::size_t>(parts[0].end - parts[0].begin, 1));
    return static_cast<std::size_t>(perByte * static_cast<double>(bytes) * 1.05) + first;
}

// A localization row as far as it can be read alone: its cells, copied into the part's text
// store, and its key in upper case. Headers, languages and keys are the table's business.
struct PendingText {
    int line = 0;
    std::uint32_t logEnd = 0;  // the part's messages up to the row's (the row reader's own)
    std::uint32_t firstCell = 0, cellCount = 0;
    std::string_view key;
};

struct TextPart : Part<PendingText> {
    std::vector<std::string_view> cells;  // every row's cells, one row after another
    LocalizeTextStore texts;              // the rows' text; the table adopts it
};

void ReadTexts(TextPart& part) {
    std::string_view text = part.asset->View().substr(part.begin, part.end - part.begin);
    part.rows.reserve(text::CountByte(text, '\n') + 1);
    part.cells.reserve(part.rows.capacity() * 4);
    // Each row is copied once, here, and its keys and texts are views of the copy: the part's
    // text ("$" turned into line breaks, which makes it a little longer) and a margin.
    part.texts = LocalizeTextStore(text.size() + text.size() / 32 + 256);
    std::vector<std::string_view> cells;
    std::string scratch;
    RowReader reader(*part.asset, part.log, part.begin, part.end);
    std::string_view row;
    int line = 0;
    while (reader.Next(row, line, &scratch)) {
        SplitCells(part.texts.Keep(row), cells);
        PendingText& t = part.rows.emplace_back();
        t.line = line;
        t.logEnd = static_cast<std::uint32_t>(part.log.Entries().size());
        t.firstCell = static_cast<std::uint32_t>(part.cells.size());
        t.cellCount = static_cast<std::uint32_t>(cells.size());
        part.cells.insert(part.cells.end(), cells.begin(), cells.end());
        t.key = IsUpperAscii(cells[0]) ? cells[0] : part.texts.Keep(text::ToUpper(cells[0]));
    }
    part.lines = reader.Lines();
    part.ends = reader.Ends();
    // The part's pages are read again only for a message about one of its rows.
    if (part.asset->map) part.asset->map->Release(part.begin, part.end);
}

// An events row as far as it can be read alone; only the check for a repeated key is left.
struct PendingEvent {
    GameEvents e;
    std::string_view key;   // as written, for the message
    std::uint32_t end = 0;  // the part's messages up to the row's
    bool complete = false;  // read whole
};

void ReadEvent(const RowCells& c, SourceRow src, const Log& log, PendingEvent& p, std::vector<int>& effects) {
    auto read = [&] {
        if (!c.HasCells(6, 2)) return false;
        GameEvents& e = p.e;
        if (!c.Int(0, "EventNum", e.EventNum)) return false;
        if (!c.Int(1, "Location", e.Location) || !c.Int(3, "LocationAnimations", e.LocationAnimations) || !c.Int(4, "Hero", e.Hero) ||
            !c.Int(5, "EventType", e.EventType))
            return false;
        effects.clear();
        text::ForEachPiece(c.Text(2), '$', [&](std::string_view piece) {
            if (piece.empty()) return;
            auto v = text::ParseInt(piece);
            if (!v) {
                c.Error(fmt::format("LocationEffects: '{}' is not a number; it is skipped", piece), 2);
                return;
            }
            if (*v > 0) effects.push_back(*v);
        });
        if (!effects.empty()) e.LocationEffects.assign(effects.begin(), effects.end());
        e.Conditions = c.Conditions(6);
        e.Stats = c.Effects(7);
        e.Source = src;
        p.key = c.Text(0);
        return true;
    };
    p.complete = read();
    p.end = static_cast<std::uint32_t>(log.Entries().size());
}

// An answers row as far as it can be read without the events table. Its event (and whether the
// answer is new) is looked up later, in file order; the messages that come after a lookup are
// said only when it succeeds.
struct PendingAnswer {
    std::string_view eventText;  // for the "does not exist" message
    int line = 0;                // from the part's start
    int eventNum = 0, answerNum = 0;
    // Where the row's messages end in the part's log: before the event lookup, after the answer
    // number, after the whole row.
    std::uint32_t afterEvent = 0, afterNumber = 0, end = 0;
    // How far the row got: stopped before the event lookup, at a bad answer number, or complete.
    enum Stage : std::uint8_t { BeforeEvent, BadNumber, Complete } stage = BeforeEvent;
    bool startsRun = false;     // complete, and the first of its run
    bool repeatsInRun = false;  // complete, but an earlier row of its run has its number
};

// Consecutive complete answers rows of one event, read into the list the event will hold: when the
// event has no answers yet (nearly always), the list becomes its answers as it is.
struct AnswerRun {
    std::vector<std::pair<int, GameEventsAnswers>> answers;  // without the rows that repeat a number
};

struct AnswerPart : Part<PendingAnswer> {
    std::vector<AnswerRun> runs;
};

void ReadAnswers(AnswerPart& part) {
    std::vector<std::pair<int, GameEventsAnswers>> run;
    int runEvent = 0;
    auto endRun = [&] {
        if (run.empty()) return;
        auto& answers = part.runs.emplace_back().answers;
        answers.reserve(run.size());
        for (auto& a : run) answers.push_back(std::move(a));
        run.clear();
    };
    ReadPart(part, [&](const RowCells& c, SourceRow src, const Log& log, PendingAnswer& p) {
        auto at = [&] { return static_cast<std::uint32_t>(log.Entries().size()); };
        p.line = src.row;
        if (!c.HasCells(3, 3) || !c.Int(0, "event number", p.eventNum)) {
            p.afterEvent = p.afterNumber = p.end = at();
            return;
        }
        p.eventText = c.Text(0);
        p.afterEvent = at();
        p.stage = PendingAnswer::BadNumber;
        GameEventsAnswers a;
        a.Source = src;
        if (!c.Int(1, "AnswerNum", a.AnswerNum)) {
            p.afterNumber = p.end = at();
            return;
        }
        p.answerNum = a.AnswerNum;
        p.afterNumber = at();
        a.AnswerImage = std::string(c.Text(2));
        a.Mirror = c.Text(3) == "1";
        a.Conditions = c.Conditions(4);
        a.Stats = c.Effects(5);
        p.stage = PendingAnswer::Complete;
        p.end = at();
        if (run.empty() || runEvent != p.eventNum) {
            endRun();
            p.startsRun = true;
            runEvent = p.eventNum;
        }
        p.repeatsInRun = std::any_of(run.begin(), run.end(), [&](const auto& q) { return q.first == p.answerNum; });
        if (!p.repeatsInRun) run.emplace_back(p.answerNum, std::move(a));
    });
    endRun();
}

// A results row as far as it can be read without the events and answers tables: its numbers and
// messages. Linking it to its answer (and the messages that depend on whether the event and
// answer exist) comes later, in file order.
struct PendingResult {
    std::string_view eventText, answerText;  // for the "does not exist" messages
    int line = 0;                            // from the part's start
    int eventNum = 0, answerNum = 0;
    // Where the row's messages end in the part's log, in the order a direct read logs them: those
    // up to afterEvent come before the event lookup (with the row reader's own before them), then
    // up to afterAnswer between the lookups, then up to end after both.
    std::uint32_t afterEvent = 0, afterAnswer = 0, end = 0;
    // How far the row got: stopped before the event lookup, before the answer lookup, after both
    // (a bad number), or complete.
    enum Stage : std::uint8_t { BeforeEvent, BeforeAnswer, AfterAnswer, Complete } stage = BeforeEvent;
    bool startsRun = false;  // complete, and the first of its run
};

// Consecutive complete results rows of one answer, read into the list the answer will hold.
struct ResultRun {
    std::vector<GameEventsAnswerResults> results;
};

struct ResultPart : Part<PendingResult> {
    std::vector<ResultRun> runs;
};

// The table-independent part of each results row, exactly in the order a direct read does it.
void ReadResults(ResultPart& part) {
    std::vector<GameEventsAnswerResults> run;
    int runEvent = 0, runAnswer = 0;
    auto endRun = [&] {
        if (run.empty()) return;
        auto& results = part.runs.emplace_back().results;
        results.reserve(run.size());
        for (auto& r : run) results.push_back(std::move(r));
        run.clear();
    };
    ReadPart(part, [&](const RowCells& c, SourceRow src, const Log& log, PendingResult& p) {
        auto at = [&] { return static_cast<std::uint32_t>(log.Entries().size()); };
        p.line = src.row;
        if (!c.HasCells(4, 2) || !c.Int(0, "event number", p.eventNum)) {
            p.afterEvent = p.afterAnswer = p.end = at();
            return;
        }
        p.eventText = c.Text(0);
        p.answerText = c.Text(1);
        p.afterEvent = at();
        p.stage = PendingResult::BeforeAnswer;
        if (!c.Int(1, "answer number", p.answerNum)) {
            p.afterAnswer = p.end = at();
            return;
        }
        p.afterAnswer = at();
        p.stage = PendingResult::AfterAnswer;
        GameEventsAnswerResults r;
        r.Source = src;
        if (c.Int(2, "ResultNum", r.ResultNum) && c.Int(3, "NextEventNum", r.NextEventNum)) {
            r.Conditions = c.Conditions(4);
            r.Stats = c.Effects(5);
            p.stage = PendingResult::Complete;
        }
        p.end = at();
        if (p.stage != PendingResult::Complete) return;
        if (run.empty() || runEvent != p.eventNum || runAnswer != p.answerNum) {
            endRun();
            p.startsRun = true;
            runEvent = p.eventNum;
            runAnswer = p.answerNum;
        }
        run.push_back(std::move(r));
    });
    endRun();
}

// The C library gives each thread its own heap and grows it one page at a time, with a system call
// per page: tens of thousands of calls for a big table, each also stalling the other threads' page
// faults. A reader thread therefore takes about what it will need in large blocks first and gives
// them straight back, so the heap grows in a few big steps. The last block is kept until the
// thread is done: it stops the library from handing the emptied space back (and growing it again
// page by page). Only the blocks' headers are ever touched, and the records reuse those pages.
class ThreadHeapReserve {
public:
    explicit ThreadHeapReserve(std::size_t bytes) {
        constexpr std::size_t kBlock = 120 << 10;  // small enough to come from the heap, not a mapping of its own
        std::vector<void*> blocks;
        blocks.reserve(bytes / kBlock);
        for (std::size_t i = 0; i < bytes / kBlock; ++i) blocks.push_back(std::malloc(kBlock));
        if (blocks.empty()) return;
        _last = blocks.back();
        blocks.pop_back();
        for (void* b : blocks) std::free(b);
    }
    ~ThreadHeapReserve() { std::free(_last); }
    ThreadHeapReserve(const ThreadHeapReserve&) = delete;
    ThreadHeapReserve& operator=(const ThreadHeapReserve&) = delete;

private:
    void* _last = nullptr;
};

// Heap the story's records take, per byte of their text (about 5.5 in the load bench's pack). The
// localization needs little: its texts and columns are large blocks of their own.
constexpr double kHeapPerTextByte = 6;

// The four big tables cut into parts.
struct TableParts {
    std::vector<TextPart> texts;
    std::vector<Part<PendingEvent>> events;
    std::vector<AnswerPart> answers;
    std::vector<ResultPart> results;

    // The jobs that read every part, each table's in file order. The localization and the story
    // are built at the same time from their parts in order, so their parts are read side by side
    // (by their place in the table); with no threads to build them side by side, the
    // localization's come first, so that each part is read just before it is taken.
    std::vector<std::function<void()>> Jobs(bool sideBySide) {
        using Job = std::pair<std::function<void()>, std::size_t*>;  // and where the part keeps its number
        std::vector<Job> story, text;
        for (auto& p : events)
            story.emplace_back(
                [&p] {
                    std::vector<int> effects;
                    ReadPart(p, [&](const RowCells& c, SourceRow src, const Log& log, PendingEvent& row) {
                        ReadEvent(c, src, log, row, effects);
                    });
                },
                &p.job);
        for (auto& p : answers) story.emplace_back([&p] { ReadAnswers(p); }, &p.job);
        for (auto& p : results) story.emplace_back([&p] { ReadResults(p); }, &p.job);
        for (auto& p : texts) text.emplace_back([&p] { ReadTexts(p); }, &p.job);
        std::vector<std::function<void()>> jobs;
        std::size_t s = 0, x = 0;
        while (s < story.size() || x < text.size()) {
            // The next of whichever is behind, by the share of its parts taken.
            bool takeText = s == story.size() || (x < text.size() && (!sideBySide || x * story.size() <= s * text.size()));
            Job& job = takeText ? text[x++] : story[s++];
            *job.second = jobs.size();
            jobs.push_back(std::move(job.first));
        }
        return jobs;
    }
};

}  // namespace

// [SECTION] Tables

namespace {

struct Loader {
    LangSystem& lang;
    ContentTables& t;
    Log& log;
    int fileIndex = 0;  // SourceRow file numbers run over all assets in load order

    void Localization(std::vector<TextPart>& parts, OrderedJobs& jobs) {
        t.LocalizeText = {};
        t.LocalizeText.reserve(ExpectedRows(parts, jobs));
        // Column -> language for the file being read: its own header, so a file whose header
        // differs still puts every text under the right language.
        std::vector<int> columnLang;
        std::vector<std::size_t> columns;  // file column - 1 -> table column
        bool header = false;
        auto resolve = [&] {
            columns.clear();
            for (int l : columnLang) columns.push_back(t.LocalizeText.Column(lang._langArray[static_cast<std::size_t>(l)]));
        };
        TakeParts(parts, jobs, log, [&](TextPart& part, PartMessages& messages, int base) {
            if (part.fileStart) {
                columnLang.clear();
                columns.clear();
                header = false;
            }
            t.LocalizeText.Adopt(std::move(part.texts));
            const std::string& file = part.asset->name;
            for (const PendingText& text : part.rows) {
                messages.To(text.logEnd);
                std::span<const std::string_view> cells(part.cells.data() + text.firstCell, text.cellCount);
                const int line = text.line + base;
                RowCells rc(cells, file, line, log);
                if (cells[0] == "LocalizeString") {
                    Header(cells, file, line, columnLang);
                    resolve();
                    header = true;
                    continue;
                }
                if (!header) {
                    if (lang._langArray.empty()) {
                        log.Error(
                            "a text row comes before the \"LocalizeString\" header row, so its languages are unknown; the row is "
                            "skipped",
                            file, line);
                        continue;
                    }
                    // A later file without a header of its own: read it with the first file's columns.
                    columnLang.clear();
                    for (std::size_t i = 0; i < lang._langArray.size(); ++i) columnLang.push_back(static_cast<int>(i));
                    resolve();
                    header = true;
                }
                if (cells[0].empty()) {
                    log.Error("the text key (first cell) is empty; the row is skipped", file, line, 1);
                    continue;
                }
                for (std::size_t c = columns.size() + 1; c < cells.size(); ++c)
                    if (!cells[c].empty()) rc.Error("this text has no language column in the header; it is ignored", c);
                LocalizeRow* texts = t.LocalizeText.InsertKept(text.key);
                if (!texts) {
                    log.Error("Ключ локализации '" + std::string(cells[0]) + "' уже существует", file, line, 1);
                    continue;
                }
                const std::size_t n = std::min(cells.size() - 1, columns.size());
                for (std::size_t c = 0; c < n; ++c)
                    if (!cells[c + 1].empty()) t.LocalizeText.SetKeptText(*texts, columns[c], cells[c + 1]);
            }
        });
        fileIndex += static_cast<int>(lang.LocalizationFiles.size());
    }

    void Header(std::span<const std::string_view> cells, const std::string& file, int line, std::vector<int>& columnLang) {
        bool first = lang._langArray.empty();
        columnLang.clear();
        for (std::size_t c = 1; c < cells.size(); ++c) {
            std::string code(cells[c]);
            int index = -1;
            if (!first) {
                for (std::size_t i = 0; i < lang._langArray.size(); ++i)
                    if (lang._langArray[i] == code) index = static_cast<int>(i);
            }
            if (index < 0) {
                if (!first)
                    log.Error(fmt::format("language '{}' is not in the first localization file's header; it is added", code), file, line,
                              static_cast<int>(c) + 1);
                lang._langArray.push_back(code);
                index = static_cast<int>(lang._langArray.size()) - 1;
            } else if (static_cast<std::size_t>(index) != c - 1) {
                log.Warning(fmt::format("language '{}' is in another column than in the first localization file", code), file, line,
                            static_cast<int>(c) + 1);
            }
            columnLang.push_back(index);
        }
    }

    void Events(std::vector<Part<PendingEvent>>& parts, OrderedJobs& jobs) {
        t.GameEventsText = {};
        t.GameEventsText.reserve(ExpectedRows(parts, jobs));
        TakeParts(parts, jobs, log, [&](Part<PendingEvent>& part, PartMessages& messages, int base) {
            for (PendingEvent& p : part.rows) {
                messages.To(p.end);
                if (!p.complete) continue;
                p.e.Source.row += base;
                const SourceRow src = p.e.Source;
                int key = p.e.EventNum;
                if (!t.GameEventsText.insert(key, std::move(p.e))) Duplicate(log, "Ключ события '", p.key, FileName(src), src.row);
            }
        });
        fileIndex += static_cast<int>(lang.EventsFiles.size());
    }

    void Answers(std::vector<AnswerPart>& parts, OrderedJobs& jobs) {
        TakeParts(parts, jobs, log, [&](AnswerPart& part, PartMessages& messages, int base) {
            // The run being linked: its event, and which of its answers are taken.
            AnswerRun* run = nullptr;
            GameEvents* runEvent = nullptr;
            std::vector<char> taken;
            std::size_t next = 0;
            auto endRun = [&] {
                if (!run || !runEvent) return;
                auto& answers = runEvent->GameEventsAnswersText;
                bool all = std::find(taken.begin(), taken.end(), 0) == taken.end();
                if (answers.empty() && all) {
                    answers.assign_unique(std::move(run->answers));
                    return;
                }
                if (answers.empty()) answers.reserve(static_cast<std::size_t>(std::count(taken.begin(), taken.end(), 1)));
                for (std::size_t i = 0; i < taken.size(); ++i)
                    if (taken[i]) answers.insert(run->answers[i].first, std::move(run->answers[i].second));
            };
            const std::string& file = FileName(SourceRow{part.fileIndex, 0});
            for (const PendingAnswer& p : part.rows) {
                messages.To(p.afterEvent);
                if (p.stage == PendingAnswer::BeforeEvent) continue;
                if (p.startsRun) {
                    endRun();
                    run = run ? run + 1 : part.runs.data();
                    runEvent = t.GameEventsText.find(p.eventNum);
                    taken.assign(run->answers.size(), 0);
                    next = 0;
                }
                // Every complete row is of the run last started.
                GameEvents* event = p.stage == PendingAnswer::Complete ? runEvent : t.GameEventsText.find(p.eventNum);
                const int line = p.line + base;
                if (!event) {
                    log.Error("Ключ события для ответа '" + std::string(p.eventText) + "' отсутствует", file, line, 1);
                    messages.Skip(p.end);
                    continue;
                }
                messages.To(p.afterNumber);
                if (p.stage == PendingAnswer::BadNumber) continue;
                // A number an earlier row of the run has, or that the event has from earlier rows.
                bool repeated = p.repeatsInRun || event->GameEventsAnswersText.contains(p.answerNum);
                if (repeated) {
                    if (!p.repeatsInRun) ++next;
                    log.Error(fmt::format("answer {} of event {} already exists; the row is skipped", p.answerNum, p.eventNum), file, line,
                              2);
                    messages.Skip(p.end);
                    continue;
                }
                run->answers[next].second.Source.row += base;
                taken[next++] = 1;
                messages.To(p.end);
            }
            endRun();
        });
        fileIndex += static_cast<int>(lang.EventsAnswerFiles.size());
    }

    void Results(std::vector<ResultPart>& parts, OrderedJobs& jobs) {
        TakeParts(parts, jobs, log, [&](ResultPart& part, PartMessages& messages, int base) {
            ResultRun* run = nullptr;
            GameEventsAnswers* runAnswer = nullptr;
            auto endRun = [&] {
                if (!run || !runAnswer) return;
                for (auto& r : run->results) r.Source.row += base;
                auto& results = runAnswer->GameEventsAnswerResultsText;
                if (results.empty()) {
                    results = std::move(run->results);
                    return;
                }
                // An answer whose results come in several runs of rows: its list grows.
                std::size_t needed = results.size() + run->results.size();
                if (needed > results.capacity()) results.reserve(std::max(needed, 2 * results.capacity()));
                for (auto& r : run->results) results.push_back(std::move(r));
            };
            const std::string& file = FileName(SourceRow{part.fileIndex, 0});
            // The last lookup, which the next row nearly always repeats.
            int lastEvent = 0;
            GameEvents* event = nullptr;
            for (const PendingResult& p : part.rows) {
                messages.To(p.afterEvent);
                if (p.stage == PendingResult::BeforeEvent) continue;
                if (!event || p.eventNum != lastEvent) {
                    event = t.GameEventsText.find(p.eventNum);
                    lastEvent = p.eventNum;
                }
                const int line = p.line + base;
                if (p.startsRun) {
                    endRun();
                    run = run ? run + 1 : part.runs.data();
                    runAnswer = nullptr;
                }
                if (!event) {
                    log.Error("Ключ события для результата '" + std::string(p.eventText) + "' отсутствует", file, line, 1);
                    messages.Skip(p.end);
                    continue;
                }
                messages.To(p.afterAnswer);
                if (p.stage == PendingResult::BeforeAnswer) continue;
                GameEventsAnswers* answer = event->GameEventsAnswersText.find(p.answerNum);
                if (!answer) {
                    log.Error("Ключ ответа для результата '" + std::string(p.answerText) + "' отсутствует", file, line, 2);
                    messages.Skip(p.end);
                    continue;
                }
                messages.To(p.end);
                if (p.startsRun) runAnswer = answer;
            }
            endRun();
        });
        fileIndex += static_cast<int>(lang.EventsAnswerResultsFiles.size());
    }

    // A single-file table keyed by the number in cell 0. `make` fills the entry from the row and
    // returns false when a cell is bad.
    template <class Table, class Make>
    void Keyed(std::optional<TextAsset>& asset, Table& table, const char* prefix, std::size_t required, std::size_t optional,
               Make make) {
        table = {};
        ForEachRow(Assets(asset), fileIndex, log, [&](const RowCells& c, SourceRow src) {
            if (!c.HasCells(required, optional)) return;
            int key = 0;
            if (!c.Int(0, "the key", key)) return;
            if (table.contains(key)) {
                Duplicate(log, prefix, c.Text(0), FileName(src), src.row);
                return;
            }
            typename std::remove_reference_t<decltype(*table.find(key))> value{};
            if (!make(c, value)) return;
            table.insert(key, std::move(value));
        });
        if (asset) ++fileIndex;
    }

    void NumberList(std::optional<TextAsset>& asset, std::vector<int>& list, const char* prefix) {
        list = {};
        std::unordered_set<int> seen;
        ForEachRow(Assets(asset), fileIndex, log, [&](const RowCells& c, SourceRow src) {
            int key = 0;
            if (!c.Int(0, "the key", key)) return;
            if (!seen.insert(key).second) {
                Duplicate(log, prefix, c.Text(0), FileName(src), src.row);
                return;
            }
            list.push_back(key);
        });
        if (asset) ++fileIndex;
    }

    void SingleFileTables() {
        auto intValue = [](const RowCells& c, int& v) { return c.Int(1, "the value", v); };
        Keyed(lang.CharacteristicsFile, t.CharacteristicsText, "Ключ характеристики '", 4, 0, [](const RowCells& c, Characteristics& v) {
            return c.Int(1, "IsDeath", v.IsDeath) && c.Int(2, "StartValue", v.StartValue) && c.Int(3, "DeathFon", v.DeathFon);
        });
        Keyed(lang.CharactersFile, t.CharactersText, "Ключ персонажа '", 2, 0, intValue);
        Cards();
        Keyed(lang.TitlesFile, t.TitlesText, "Ключ титула '", 2, 0, intValue);
        NumberList(lang.ItemsFile, t.ItemsText, "Ключ предмета '");
        Keyed(lang.SkillsFile, t.SkillsText, "Ключ навыка '", 2, 0, intValue);
        Keyed(lang.PathsFile, t.PathsText, "Ключ пути '", 2, 2, [](const RowCells& c, Paths& v) {
            if (!c.Int(1, "EventNum", v.EventNum)) return false;
            v.Conditions = c.Conditions(2);
            v.Stats = c.Effects(3);
            return true;
        });
        Keyed(lang.StatusesFile, t.StatusesText, "Ключ статуса '", 3, 0, [](const RowCells& c, StatusScript& v) {
            if (!c.Int(1, "Point", v.Point)) return false;
            v.Name = std::string(c.Text(2));
            return true;
        });
        Keyed(lang.GameFinalInfoFile, t.GameFinalInfoText, "Ключ инфо финала '", 2, 1, [](const RowCells& c, GameFinalInfo& v) {
            if (!c.Int(1, "ImageNum", v.ImageNum)) return false;
            v.Conditions = c.Conditions(2);
            return true;
        });
        Keyed(lang.ChapterEndsFile, t.ChapterEndsText, "Ключ концовки главы '", 2, 0, intValue);
        NumberList(lang.GameFinalsFile, t.GameFinalsText, "Ключ финала игры '");
        Keyed(lang.InfoTextsFile, t.InfoTextsText, "Ключ инфо текста '", 2, 0, intValue);
    }

    void Cards() {
        t.CardsText = {};
        ForEachRow(Assets(lang.CardsFile), fileIndex, log, [&](const RowCells& c, SourceRow src) {
            if (!c.HasCells(3, 0)) return;
            std::string key(c.Text(0));
            if (t.CardsText.contains(key)) {
                Duplicate(log, "Ключ карточки '", c.Text(0), FileName(src), src.row);
                return;
            }
            qm::Cards card;
            if (!c.Int(1, "AnimType", card.AnimType) || !c.Float(2, "AnimSpeed", card.AnimSpeed)) return;
            t.CardsText.insert(key, card);
        });
        if (lang.CardsFile) ++fileIndex;
    }

    const std::string& FileName(SourceRow src) const { return files[static_cast<std::size_t>(src.file)]; }
    std::vector<std::string> files;
};

}  // namespace

void LangSystem::Load(ContentTables& tables, Log& log) {
    if (LocalizationFiles.empty()) {
        log.Error("Файлы локализаций отсутствует");
        return;
    }
    std::vector<std::string> files;
    for (const auto* list : {&LocalizationFiles, &EventsFiles, &EventsAnswerFiles, &EventsAnswerResultsFiles})
        for (const auto& a : *list) files.push_back(a.name);
    for (const auto* one : {&CharacteristicsFile, &CharactersFile, &CardsFile, &TitlesFile, &ItemsFile, &SkillsFile, &PathsFile,
                            &StatusesFile, &GameFinalInfoFile, &ChapterEndsFile, &GameFinalsFile, &InfoTextsFile})
        if (*one) files.push_back((*one)->name);

    // The localization table shares nothing with the story tables (different tables, different
    // files, its own language list), so it is built on a second thread while this one builds the
    // story. Each side logs into its own log and the entries are added in load order afterwards.
    // A big pack's four big tables are also cut into parts that a few threads read at the same
    // time; each table is then built from its parts in file order. So the tables and the log come
    // out exactly as reading the files one row after another gives them.
    Log locLog, storyLog;
    Loader texts{*this, tables, locLog, 0, files};
    Loader story{*this, tables, storyLog, static_cast<int>(LocalizationFiles.size()), files};
    std::size_t bytes = 0;
    for (const auto* list : {&LocalizationFiles, &EventsFiles, &EventsAnswerFiles, &EventsAnswerResultsFiles}) bytes += TextBytes(*list);
    // A small pack (the game's own, read at start-up) is read on this thread alone: starting
    // threads would cost more than they save.
    const unsigned threads = bytes >= parallel.fromBytes ? OrderedJobs::UsefulThreads(parallel.threads) : 0;
    // Parts also bound what a table holds read but not yet taken when there are no threads.
    const std::size_t partBytes = std::max<std::size_t>(parallel.partBytes, 1);
    const int eventsFile = story.fileIndex, answersFile = eventsFile + static_cast<int>(EventsFiles.size());
    const int resultsFile = answersFile + static_cast<int>(EventsAnswerFiles.size());
    TableParts parts;
    parts.texts = Cut<TextPart>(Assets(LocalizationFiles), 0, partBytes, true);
    parts.events = Cut<Part<PendingEvent>>(Assets(EventsFiles), eventsFile, partBytes, true);
    parts.answers = Cut<AnswerPart>(Assets(EventsAnswerFiles), answersFile, partBytes, false);
    parts.results = Cut<ResultPart>(Assets(EventsAnswerResultsFiles), resultsFile, partBytes, false);
    {
        // Each thread reads a share of the story's rows, so its heap is grown to about that share
        // at once.
        std::size_t storyBytes = 0;
        for (const auto* list : {&EventsFiles, &EventsAnswerFiles, &EventsAnswerResultsFiles}) storyBytes += TextBytes(*list);
        const auto heapShare = static_cast<std::size_t>(static_cast<double>(storyBytes) * kHeapPerTextByte / (threads + 2));
        auto withHeap = [heapShare](const std::function<void()>& work) {
            ThreadHeapReserve heap(heapShare);
            work();
        };
        OrderedJobs jobs(parts.Jobs(threads > 0), threads, withHeap);
        auto localization = [&] { texts.Localization(parts.texts, jobs); };
        std::thread second;
        if (jobs.Threads() > 0) {
            try {
                second = std::thread([&] { withHeap(localization); });
            } catch (const std::system_error&) {
            }
        }
        if (!second.joinable()) localization();
        story.Events(parts.events, jobs);
        story.Answers(parts.answers, jobs);
        story.Results(parts.results, jobs);
        if (second.joinable()) second.join();
    }
    story.SingleFileTables();
    // An event whose answers came in separate runs of rows has an answer list that grew; give back
    // the slack now that the lists are complete.
    for (auto& [num, event] : tables.GameEventsText) event.GameEventsAnswersText.shrink_to_fit();
    for (const auto* part : {&locLog, &storyLog})
        for (const auto& entry : part->Entries()) log.Add(entry);
    SourceFiles = std::move(files);

    // The tables own everything they need; the file texts are not kept.
    for (auto* list : {&LocalizationFiles, &EventsFiles, &EventsAnswerFiles, &EventsAnswerResultsFiles}) list->clear();
    for (auto* one : {&CharacteristicsFile, &CharactersFile, &CardsFile, &TitlesFile, &ItemsFile, &SkillsFile, &PathsFile,
                      &StatusesFile, &GameFinalInfoFile, &ChapterEndsFile, &GameFinalsFile, &InfoTextsFile})
        one->reset();
}

}  // namespace qm
