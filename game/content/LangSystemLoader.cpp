// The content loader: rows, cells, tables, in the fixed load order.
//
// Budget: one pass over each file; rows and cells are views into the file text, and the only
// allocations are the records themselves. The localization's keys and texts are copied into its
// table's one text block, sized to the files up front.

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <unordered_set>

#include <fmt/format.h>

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

// Walks one file's rows: drops the byte-order mark and empty rows, trims each row's leading
// spaces, CRs and LFs, reads rows at bare line feeds, bare carriage returns and CR CR LF too
// (reporting each kind once per file, with its first row), and skips
// rows that are not UTF-8.
class RowReader {
public:
    RowReader(const TextAsset& asset, Log& log) : _asset(asset), _log(&log), _text(asset.View()) {
        if (_text.substr(0, 3) == "\xEF\xBB\xBF") {
            _text.remove_prefix(3);
            _bom = 3;
        }
    }

    ~RowReader() {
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
            if (const auto& odd = _odd[kind]; odd.count > 0)
                _log->Error(fmt::format(fmt::runtime(kWhat[kind]), odd.count, odd.firstRow), _asset.name, odd.firstRow);
    }

    // Next row (trimmed, non-empty, valid UTF-8) and its 1-based line number; false at the end.
    // `transform` may rewrite the raw row before it is trimmed (the localization table turns "$"
    // into line breaks there).
    bool Next(std::string_view& row, int& line, std::string* scratch = nullptr) {
        // Every few megabytes, hand the pages behind the cursor back (the caller is done with
        // all earlier rows by now).
        if (_asset.map && _pos >= _releasedTo + kReleaseStep) {
            _asset.map->Release(_releasedTo, _pos + _bom);
            _releasedTo = _pos + _bom;
        }
        while (_pos <= _text.size() && !_done) {
            std::string_view raw;
            LineEnd ending = NextLine(raw);
            ++_line;
            std::string_view trimmed = TrimLeading(raw);
            if (ending != LineEnd::CrLf && !trimmed.empty()) {
                // A blank line before an odd line end is harmless (the row trim would drop it
                // anyway); a row with content means the file is saved with those line ends.
                auto& odd = _odd[static_cast<int>(ending)];
                if (odd.count++ == 0) odd.firstRow = _line;
            }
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
    // Where the reader's own messages go from now on (a reader working ahead logs in batches).
    void SetLog(Log& log) { _log = &log; }

private:
    enum class LineEnd { CrLf, Lf, Cr, CrCrLf };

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
            return _odd[static_cast<int>(LineEnd::Cr)].count > 0 ? LineEnd::Cr : LineEnd::CrLf;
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
    std::size_t _bom = 0;
    std::size_t _releasedTo = 0;
    std::size_t _pos = 0;
    int _line = 0;
    bool _done = false;
    struct OddLineEnds {
        int count = 0;
        int firstRow = 0;
    };
    OddLineEnds _odd[4];  // by LineEnd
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
    RowCells(const std::vector<std::string_view>& cells, const std::string& file, int line, Log& log)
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

    const std::vector<std::string_view>& _cells;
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

// [SECTION] Results read ahead

namespace {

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

// Heap the results records take, per byte of their text (measured on big packs: about 2.7). The
// localization table needs no reserve: its texts and columns are a few large blocks of their own.
constexpr double kHeapPerTextByte = 2.5;

std::size_t TextBytes(const std::vector<TextAsset>& list) {
    std::size_t n = 0;
    for (const auto& a : list) {
        std::error_code ec;
        auto size = a.path.empty() ? a.text.size() : std::filesystem::file_size(a.path, ec);
        if (!ec) n += static_cast<std::size_t>(size);
    }
    return n;
}

// Adds results to their answers. An answer's results are usually consecutive rows: they are
// gathered while they follow each other and then moved into the answer's list at once, so the list
// is allocated at its final size instead of growing (and leaving the smaller copies behind as
// holes in the heap). Finish adds the last ones.
class ResultAppender {
public:
    void operator()(GameEventsAnswers* answer, GameEventsAnswerResults r) {
        if (answer != _answer) {
            Flush();
            _answer = answer;
        }
        _pending.push_back(std::move(r));
    }
    void Finish() { Flush(); }

private:
    void Flush() {
        if (!_answer) return;
        auto& results = _answer->GameEventsAnswerResultsText;
        std::size_t needed = results.size() + _pending.size();
        if (needed > results.capacity()) results.reserve(results.empty() ? needed : std::max(needed, 2 * results.capacity()));
        for (auto& r : _pending) results.push_back(std::move(r));
        _pending.clear();
    }

    GameEventsAnswers* _answer = nullptr;
    std::vector<GameEventsAnswerResults> _pending;
};

// A results row as far as it can be read without the events and answers tables: its numbers,
// steps and messages. Linking it to its answer (and the messages that depend on whether the event
// and answer exist) comes later, in file order.
struct PendingResult {
    GameEventsAnswerResults r;
    std::string_view eventText, answerText;  // for the "does not exist" messages
    int eventNum = 0, answerNum = 0;
    // Where the row's messages end in the batch log, in the order a direct read logs them: those
    // up to afterEvent come before the event lookup (with the row reader's own before them), then
    // up to afterAnswer between the lookups, then up to end after both.
    std::uint32_t afterEvent = 0, afterAnswer = 0, end = 0;
    // How far the row got: stopped before the event lookup, before the answer lookup, after both
    // (a bad number), or complete.
    enum Stage : std::uint8_t { BeforeEvent, BeforeAnswer, AfterAnswer, Complete } stage = BeforeEvent;
};

struct ResultBatch {
    std::vector<PendingResult> rows;
    Log log;  // the rows' messages and the row reader's own, in file order
};

// Reads the results files on its own thread into batches, while the events and answers are still
// being read; the consumer links the batches in order. At most kMaxWaiting batches wait, which
// bounds what reading ahead costs in memory: a million rows, so that a big story's reader is not
// held up while the answers are still being read (a waiting row costs its wrapper beyond the
// record it becomes anyway).
class ResultReader {
public:
    static constexpr std::size_t kBatchRows = 4096;
    static constexpr std::size_t kMaxWaiting = 256;

    ResultReader(std::vector<TextAsset*> assets, int firstFileIndex) : _assets(std::move(assets)), _firstFileIndex(firstFileIndex) {}

    void Run() {
        auto batch = std::make_unique<ResultBatch>();
        batch->rows.reserve(kBatchRows);
        std::vector<std::string_view> cells;
        cells.reserve(16);
        int fileIndex = _firstFileIndex;
        for (TextAsset* asset : _assets) {
            EnsureText(*asset, batch->log);
            {
                RowReader reader(*asset, batch->log);
                std::string_view row;
                int line = 0;
                while (reader.Next(row, line)) {
                    SplitCells(row, cells);
                    RowCells c(cells, asset->name, line, batch->log);
                    Read(c, SourceRow{fileIndex, line}, batch->log, batch->rows.emplace_back());
                    if (batch->rows.size() == kBatchRows) {
                        Push(std::move(batch));
                        batch = std::make_unique<ResultBatch>();
                        batch->rows.reserve(kBatchRows);
                        reader.SetLog(batch->log);
                    }
                }
            }
            ++fileIndex;
        }
        Push(std::move(batch));
        Push(nullptr);
    }

    // The next batch in file order; null after the last one.
    std::unique_ptr<ResultBatch> Pop() {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [&] { return !_waiting.empty(); });
        auto batch = std::move(_waiting.front());
        _waiting.pop_front();
        _changed.notify_all();
        return batch;
    }

private:
    // The table-independent part of a results row, exactly in the order a direct read does it.
    static void Read(const RowCells& c, SourceRow src, const Log& log, PendingResult& p) {
        auto at = [&] { return static_cast<std::uint32_t>(log.Entries().size()); };
        p.r.Source = src;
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
        if (c.Int(2, "ResultNum", p.r.ResultNum) && c.Int(3, "NextEventNum", p.r.NextEventNum)) {
            p.r.Conditions = c.Conditions(4);
            p.r.Stats = c.Effects(5);
            p.stage = PendingResult::Complete;
        }
        p.end = at();
    }

    void Push(std::unique_ptr<ResultBatch> batch) {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [&] { return _waiting.size() < kMaxWaiting || !batch; });
        _waiting.push_back(std::move(batch));
        _changed.notify_all();
    }

    std::vector<TextAsset*> _assets;
    int _firstFileIndex;
    std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<std::unique_ptr<ResultBatch>> _waiting;
};

}  // namespace

// [SECTION] Tables

namespace {

struct Loader {
    LangSystem& lang;
    ContentTables& t;
    Log& log;
    int fileIndex = 0;  // SourceRow file numbers run over all assets in load order

    void Localization() {
        t.LocalizeText = {};
        // The keys and texts take at most the files' bytes (less the tabs and line ends), so the
        // table's text fits one block.
        t.LocalizeText.reserve(Lines(lang.LocalizationFiles), TextBytes(lang.LocalizationFiles));
        std::vector<std::string_view> cells;
        std::string scratch;
        for (auto& asset : lang.LocalizationFiles) {
            Texts(asset, cells, scratch);
            ReleaseText(asset);
            ++fileIndex;
        }
    }

    void Texts(const TextAsset& asset, std::vector<std::string_view>& cells, std::string& scratch) {
        {
            RowReader reader(asset, log);
            // Column -> language for this file: its own header, so a file whose header differs still
            // puts every text under the right language.
            std::vector<int> columnLang;
            std::vector<std::size_t> columns;  // file column - 1 -> table column
            auto resolve = [&] {
                columns.clear();
                for (int l : columnLang) columns.push_back(t.LocalizeText.Column(lang._langArray[static_cast<std::size_t>(l)]));
            };
            std::string upper;
            bool header = false;
            std::string_view row;
            int line = 0;
            while (reader.Next(row, line, &scratch)) {
                SplitCells(row, cells);
                RowCells rc(cells, asset.name, line, log);
                if (cells[0] == "LocalizeString") {
                    Header(cells, asset.name, line, columnLang);
                    resolve();
                    header = true;
                    continue;
                }
                if (!header) {
                    if (lang._langArray.empty()) {
                        log.Error("a text row comes before the \"LocalizeString\" header row, so its languages are unknown; the row is "
                                  "skipped",
                                  asset.name, line);
                        continue;
                    }
                    // A later file without a header of its own: read it with the first file's columns.
                    columnLang.clear();
                    for (std::size_t i = 0; i < lang._langArray.size(); ++i) columnLang.push_back(static_cast<int>(i));
                    resolve();
                    header = true;
                }
                if (cells[0].empty()) {
                    log.Error("the text key (first cell) is empty; the row is skipped", asset.name, line, 1);
                    continue;
                }
                for (std::size_t c = columns.size() + 1; c < cells.size(); ++c)
                    if (!cells[c].empty()) rc.Error("this text has no language column in the header; it is ignored", c);
                std::string_view key = cells[0];
                if (!IsUpperAscii(key)) {
                    upper = text::ToUpper(key);
                    key = upper;
                }
                LocalizeRow* texts = t.LocalizeText.insert(key);
                if (!texts) {
                    log.Error("Ключ локализации '" + std::string(cells[0]) + "' уже существует", asset.name, line, 1);
                    continue;
                }
                const std::size_t n = std::min(cells.size() - 1, columns.size());
                for (std::size_t c = 0; c < n; ++c)
                    if (!cells[c + 1].empty()) t.LocalizeText.SetText(*texts, columns[c], cells[c + 1]);
            }
        }
    }

    void Header(const std::vector<std::string_view>& cells, const std::string& file, int line, std::vector<int>& columnLang) {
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

    // Line count of a table's files (read now if they are not yet), to size the table once.
    std::size_t Lines(std::vector<TextAsset>& list) {
        std::size_t n = 0;
        for (auto& a : list) {
            EnsureText(a, log);
            std::string_view v = a.View();
            n += text::CountByte(v, '\n') + 1;
            // Counting touched every page; let them go until the rows are read.
            if (a.map) a.map->Release(0, v.size());
        }
        return n;
    }

    void Events() {
        t.GameEventsText = {};
        t.GameEventsText.reserve(Lines(lang.EventsFiles));
        std::vector<int> effects;  // one row's location effects, copied into the event at their exact size
        ForEachRow(Assets(lang.EventsFiles), fileIndex, log, [&](const RowCells& c, SourceRow src) {
            if (!c.HasCells(6, 2)) return;
            GameEvents e;
            if (!c.Int(0, "EventNum", e.EventNum)) return;
            if (!c.Int(1, "Location", e.Location) || !c.Int(3, "LocationAnimations", e.LocationAnimations) || !c.Int(4, "Hero", e.Hero) ||
                !c.Int(5, "EventType", e.EventType))
                return;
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
            int key = e.EventNum;
            if (!t.GameEventsText.insert(key, std::move(e))) Duplicate(log, "Ключ события '", c.Text(0), FileName(src), src.row);
        });
        fileIndex += static_cast<int>(lang.EventsFiles.size());
    }

    void Answers() {
        // An event's answers are usually consecutive rows: they are gathered here and added to the
        // event together, so its answer list is allocated once at its final size instead of growing
        // (and leaving the smaller copies behind as holes in the heap).
        GameEvents* pendingEvent = nullptr;
        std::vector<std::pair<int, GameEventsAnswers>> pending;
        auto flush = [&] {
            if (!pendingEvent) return;
            auto& answers = pendingEvent->GameEventsAnswersText;
            if (answers.empty()) answers.reserve(pending.size());
            for (auto& [num, answer] : pending) answers.insert(num, std::move(answer));
            pending.clear();
        };
        ForEachRow(Assets(lang.EventsAnswerFiles), fileIndex, log, [&](const RowCells& c, SourceRow src) {
            if (!c.HasCells(3, 3)) return;
            int eventNum = 0;
            if (!c.Int(0, "event number", eventNum)) return;
            GameEvents* event = t.GameEventsText.find(eventNum);
            if (!event) {
                log.Error("Ключ события для ответа '" + std::string(c.Text(0)) + "' отсутствует", FileName(src), src.row, 1);
                return;
            }
            GameEventsAnswers a;
            if (!c.Int(1, "AnswerNum", a.AnswerNum)) return;
            if (event != pendingEvent) {
                flush();
                pendingEvent = event;
            }
            bool repeated = event->GameEventsAnswersText.contains(a.AnswerNum) ||
                            std::any_of(pending.begin(), pending.end(), [&](const auto& p) { return p.first == a.AnswerNum; });
            if (repeated) {
                c.Error(fmt::format("answer {} of event {} already exists; the row is skipped", a.AnswerNum, eventNum), 1);
                return;
            }
            a.AnswerImage = std::string(c.Text(2));
            a.Mirror = c.Text(3) == "1";
            a.Conditions = c.Conditions(4);
            a.Stats = c.Effects(5);
            a.Source = src;
            int num = a.AnswerNum;
            pending.emplace_back(num, std::move(a));
        });
        flush();
        fileIndex += static_cast<int>(lang.EventsAnswerFiles.size());
    }

    void Results() {
        ResultAppender append;
        ForEachRow(Assets(lang.EventsAnswerResultsFiles), fileIndex, log, [&](const RowCells& c, SourceRow src) {
            if (!c.HasCells(4, 2)) return;
            int eventNum = 0, answerNum = 0;
            if (!c.Int(0, "event number", eventNum)) return;
            GameEvents* event = t.GameEventsText.find(eventNum);
            if (!event) {
                log.Error("Ключ события для результата '" + std::string(c.Text(0)) + "' отсутствует", FileName(src), src.row, 1);
                return;
            }
            if (!c.Int(1, "answer number", answerNum)) return;
            GameEventsAnswers* answer = event->GameEventsAnswersText.find(answerNum);
            if (!answer) {
                log.Error("Ключ ответа для результата '" + std::string(c.Text(1)) + "' отсутствует", FileName(src), src.row, 2);
                return;
            }
            GameEventsAnswerResults r;
            if (!c.Int(2, "ResultNum", r.ResultNum) || !c.Int(3, "NextEventNum", r.NextEventNum)) return;
            r.Conditions = c.Conditions(4);
            r.Stats = c.Effects(5);
            r.Source = src;
            append(answer, std::move(r));
        });
        append.Finish();
        fileIndex += static_cast<int>(lang.EventsAnswerResultsFiles.size());
    }

    // Links the rows a ResultReader read ahead, in file order, logging exactly what Results() logs.
    void LinkResults(ResultReader& reader) {
        ResultAppender append;
        while (auto batch = reader.Pop()) {
            const auto& entries = batch->log.Entries();
            std::size_t cursor = 0;
            auto emit = [&](std::size_t to) {
                for (; cursor < to; ++cursor) log.Add(entries[cursor]);
            };
            for (auto& p : batch->rows) {
                emit(p.afterEvent);
                if (p.stage == PendingResult::BeforeEvent) continue;
                const SourceRow src = p.r.Source;
                GameEvents* event = t.GameEventsText.find(p.eventNum);
                if (!event) {
                    log.Error("Ключ события для результата '" + std::string(p.eventText) + "' отсутствует", FileName(src), src.row, 1);
                    cursor = p.end;
                    continue;
                }
                emit(p.afterAnswer);
                if (p.stage == PendingResult::BeforeAnswer) continue;
                GameEventsAnswers* answer = event->GameEventsAnswersText.find(p.answerNum);
                if (!answer) {
                    log.Error("Ключ ответа для результата '" + std::string(p.answerText) + "' отсутствует", FileName(src), src.row, 2);
                    cursor = p.end;
                    continue;
                }
                emit(p.end);
                if (p.stage == PendingResult::Complete) append(answer, std::move(p.r));
            }
            emit(entries.size());
        }
        append.Finish();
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
    // files, its own language list), so a big one is read on a second thread while this one reads
    // the story tables. Each side logs into its own log and the entries are added in load order
    // afterwards, so the log reads exactly as a one-thread load would.
    Log locLog, storyLog;
    Loader texts{*this, tables, locLog, 0, files};
    Loader story{*this, tables, storyLog, static_cast<int>(LocalizationFiles.size()), files};
    std::size_t locBytes = TextBytes(LocalizationFiles);
    // One processor (or a build without threads, which reports one: WebAssembly in a page) gains
    // nothing from the helpers, and there starting one would fail.
    if (locBytes >= kParallelLoadBytes && std::thread::hardware_concurrency() > 1) {
        // The results rows need the events and answers only to be linked to them; a third thread
        // reads them meanwhile, and this one links them, in file order, once the answers are in.
        // (On two cores the three threads share the time, so neither the localization nor the
        // story side is left waiting for the other.)
        ResultReader results(Assets(EventsAnswerResultsFiles),
                             story.fileIndex + static_cast<int>(EventsFiles.size() + EventsAnswerFiles.size()));
        std::size_t resultBytes = TextBytes(EventsAnswerResultsFiles);
        std::thread second([&texts] { texts.Localization(); });
        std::thread third([&results, resultBytes] {
            ThreadHeapReserve heap(static_cast<std::size_t>(static_cast<double>(resultBytes) * kHeapPerTextByte));
            results.Run();
        });
        story.Events();
        story.Answers();
        story.LinkResults(results);
        third.join();
        second.join();
        for (auto& asset : EventsAnswerResultsFiles) ReleaseText(asset);
    } else {
        texts.Localization();
        story.Events();
        story.Answers();
        story.Results();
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
