/*
 * Converts the game record and the player's profile to compact text and back. Writers append to
 * one output string; readers split it level by level: "$" between top-level fields, ";" between
 * entries, "#" inside an entry, and "%", "!" and "^" for the snapshots nested in the last game
 * field. Position alone identifies a field, so an empty value must still write something, usually
 * "@". Readers report bad input by throwing a Failure, which the two load functions catch; they
 * fill a scratch copy and hand it over only once the whole text has been read.
 */
#include "game/persistence/SaveText.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>

#include <fmt/format.h>

#include "base/Text.h"

namespace qm {

namespace {

// [SECTION] Field layout

constexpr int kGameFields = 33;  // 0..32; the last holds the path snapshots
constexpr int kProfileFields = 14;

// The position in this array is the field number, as in WriteGame and in ReadGame's switch, so all
// three have to change together. A name left out would leave a null pointer at the end, which the
// string concatenation in ReadGame cannot take.
constexpr const char* kGameFieldNames[kGameFields] = {
    "Parameters",
    "OpenedPaths",
    "Characters",
    "Items",
    "Skills",
    "OpenedResults",
    "FinishedRandomEvents",
    "StatsProgress",
    "DieCount",
    "LastPath",
    "CurrentMapNum",
    "Immortal",
    "RoadEventsActive",
    "MapActiveBuildings",
    "VisibleParameters",
    "HeroChange",
    "HeroMapFigure",
    "MapRandomEventTypeNum",
    "OpenedGates",
    "PathStartEventChange",
    "NewDeathTextNums",
    "EventNumChangeWhenCharacteristicX",
    "NewMapPath",
    "HeroNewDescription",
    "SavesData",
    "HeroMapFigureOld",
    "HeroKnown",
    "FlagProgressData",
    "Music",
    "CurrentFonNum",
    "NewOpenedPaths",
    "NewClosedPaths",
    "PathData",
};

// The same positional rule ties these names to SaveMobData and LoadMobData. ReservedFlag has no
// member in NodesDataV1; it travels as a separate parameter of both functions.
constexpr const char* kProfileFieldNames[kProfileFields] = {
    "Titles",         "OpenedResults", "ShowResults", "LastTitle",    "MusicVolume",   "SoundVolume", "Language",
    "WeatherEffects", "OpenedFinals",  "DieCount",    "ReservedFlag", "FonAnimations", "FontNum",     "RandomDataProgress",
};

// Characters that carry structure around a free text (the in-progress event state, the language).
// A free text must not contain them, or the record would read back with its fields shifted.
// "#" is not among them: the event state joins its numbers with it, and nothing around a free
// text splits at "#".
constexpr std::string_view kReserved = "$^;@%!";

// [SECTION] Writing

void AppendInt(std::string& out, long long v) {
    // The longest 64-bit value, with its minus sign, takes 20 characters, so the conversion cannot
    // run out of room and ec needs no check.
    char buf[24];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, ptr);
}

void AppendBool(std::string& out, bool v) { out += v ? "True" : "False"; }

// {3, 8} gives "3;8". An empty list must give "@", because the readers drop empty pieces and every
// later field would move up by one.
void AppendIntList(std::string& out, const std::vector<int>& list) {
    if (list.empty()) {
        out += '@';
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i) out += ';';
        AppendInt(out, list[i]);
    }
}

// {4: 2, 7: 1} gives "4#2;7#1". ReadIntMap insists on exactly two parts per entry.
void AppendIntMap(std::string& out, const OrderedMap<int, int>& map) {
    if (map.empty()) {
        out += '@';
        return;
    }
    bool first = true;
    for (const auto& [k, v] : map) {
        if (!first) out += ';';
        first = false;
        AppendInt(out, k);
        out += '#';
        AppendInt(out, v);
    }
}

// {5: {1, 2}, 6: {}} gives "5#1#2;6". A key with an empty list is written alone, and ReadListMap
// brings it back with an empty list.
void AppendListMap(std::string& out, const OrderedMap<int, std::vector<int>>& map) {
    if (map.empty()) {
        out += '@';
        return;
    }
    bool first = true;
    for (const auto& [k, list] : map) {
        if (!first) out += ';';
        first = false;
        AppendInt(out, k);
        for (int v : list) {
            out += '#';
            AppendInt(out, v);
        }
    }
}

// A free text with the structural characters removed. The texts stored this way (event-state
// numbers, language codes) never contain them; dropping them keeps a stray one from shifting
// every later field and so damaging the whole slot.
void AppendFreeText(std::string& out, std::string_view text) {
    for (char c : text)
        if (kReserved.find(c) == std::string_view::npos) out += c;
}

void AppendTextList(std::string& out, const std::vector<std::string>& list) {
    // A list that would be written as nothing (one text, empty once cleaned) is written as the
    // empty list instead: an empty field is dropped by the reader, which would shift every later
    // field. Nothing the game stores takes that shape.
    std::size_t start = out.size();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i) out += ';';
        AppendFreeText(out, list[i]);
    }
    // The comparison is with start, not with zero, because out already holds the earlier fields.
    // Two empty texts give ";", which counts as content and gets no "@".
    if (out.size() == start) out += '@';
}

// The value must stay a float up to the formatting: 0.8f gives "0.8", but widened to double it
// would give "0.800000011920929".
void AppendFloat(std::string& out, float v) {
    // Shortest text that reads back to the same float, with a point whatever the locale.
    out += fmt::format("{}", v);
}

bool Holds(const std::vector<int>& list, int v) {
    for (int x : list)
        if (x == v) return true;
    return false;
}

// Writes all 33 fields in fixed order, for the top record and, through field 32, for each of its
// snapshots. The second separator lets a snapshot's text sit inside a "$"-separated field without
// being cut apart there. gm and date are passed on unchanged, so a snapshot gets the same chapter,
// process flag, music and time as the record around it. The date is appended as it is and must
// contain none of the separators.
void WriteGame(std::string& out, const NodesV2& n, bool topLevel, const GameManager& gm, const std::string& date) {
    const char sep = topLevel ? '$' : '^';
    auto end = [&] { out += sep; };
    AppendIntList(out, n.Parameters), end();            // 0
    AppendIntList(out, n.OpenedPaths), end();           // 1
    AppendIntList(out, n.Characters), end();            // 2
    AppendIntList(out, n.Items), end();                 // 3
    AppendIntList(out, n.Skills), end();                // 4
    AppendIntList(out, n.OpenedResults), end();         // 5
    AppendIntList(out, n.FinishedRandomEvents), end();  // 6
    AppendIntMap(out, n.StatsProgress), end();          // 7
    AppendInt(out, n.DieCount), end();                  // 8
    AppendInt(out, n.LastPath), end();                  // 9
    AppendInt(out, n.CurrentMapNum), end();             // 10
    AppendBool(out, n.Immortal), end();                 // 11
    AppendBool(out, n.RoadEventsActive), end();         // 12
    AppendIntList(out, n.MapActiveBuildings), end();    // 13
    AppendIntList(out, n.VisibleParameters), end();     // 14
    AppendIntMap(out, n.HeroChange), end();             // 15
    AppendInt(out, n.HeroMapFigure), end();             // 16
    AppendIntMap(out, n.MapRandomEventTypeNum), end();  // 17
    AppendIntList(out, n.OpenedGates), end();           // 18
    AppendIntMap(out, n.PathStartEventChange), end();   // 19

    // 20: one number per death-text step, Key * 100 + first argument. 64-bit arithmetic, so a
    // value outside the usual ranges gives a number rather than an overflow.
    if (n.NewDeathTextNums.empty()) {
        out += '@';
    } else {
        bool first = true;
        for (const auto& [k, step] : n.NewDeathTextNums) {
            if (!first) out += ';';
            first = false;
            AppendInt(out, k);
            out += '#';
            // Only the first argument of a step is stored. Key 7 with argument 25 gives 725, which
            // ReadDeathTexts splits back into 7 and 25; that holds for keys from 0 up and
            // arguments 0 to 99.
            AppendInt(out, static_cast<long long>(step.Key) * 100 + step.Arg(0));
        }
    }
    end();

    // 21: outer key, then inner key + inner value * 1000 for each inner entry.
    if (n.EventNumChangeWhenCharacteristicX.empty()) {
        out += '@';
    } else {
        bool first = true;
        for (const auto& [k, inner] : n.EventNumChangeWhenCharacteristicX) {
            if (!first) out += ';';
            first = false;
            AppendInt(out, k);
            for (const auto& [ik, iv] : inner) {
                out += '#';
                // Inner key 12 with value 3 gives 3012. The pair reads back unchanged when the key
                // lies in 0..999 and the value is not negative. Widening before the multiplication
                // avoids int overflow.
                AppendInt(out, static_cast<long long>(ik) + static_cast<long long>(iv) * 1000);
            }
        }
    }
    end();

    AppendInt(out, n.NewMapPath), end();              // 22
    AppendListMap(out, n.HeroNewDescription), end();  // 23

    // 24: the summary as of now, not the record's own.
    AppendInt(out, gm.ChapterNum);
    out += '#';
    AppendInt(out, n.LastPath);
    out += '#';
    out += date;
    out += '#';
    // True means the last path is not among the opened paths. A snapshot made by the copying
    // constructor has no opened paths, so it writes True whatever its last path is.
    AppendBool(out, !Holds(n.OpenedPaths, n.LastPath));
    out += '#';
    AppendBool(out, gm.GameProcess);
    end();

    AppendInt(out, n.HeroMapFigureOld), end();       // 25
    AppendIntMap(out, n.HeroKnown), end();           // 26
    AppendTextList(out, n.FlagProgressData), end();  // 27
    // The record's own Music is not written: the tracks come from the game manager, and ReadGame
    // loads them into Music.
    AppendIntList(out, gm.MusicTracks), end();       // 28: the music playing now
    AppendInt(out, n.CurrentFonNum), end();          // 29
    AppendIntList(out, n.NewOpenedPaths), end();     // 30
    AppendIntList(out, n.NewClosedPaths), end();     // 31

    // 32: snapshots, each "path!text", joined by "%"; a snapshot's own field 32 is always "@".
    if (topLevel && !n.PathData.empty()) {
        // Paths 12 and 15 give "12!...^@%15!...^@". Snapshots are written with topLevel false, so
        // the recursion ends after one level.
        bool first = true;
        for (const auto& [path, snapshot] : n.PathData) {
            if (!first) out += '%';
            first = false;
            AppendInt(out, path);
            out += '!';
            WriteGame(out, snapshot, false, gm, date);
        }
    } else {
        // A snapshot needs this mark too: without it the text would have 32 pieces, and ReadGame
        // would reject it as cut short.
        out += '@';
    }
}

// [SECTION] Reading

// Thrown inside the readers only; the public functions turn it into a SaveTextError.
struct Failure {
    explicit Failure(std::string m, std::string w = {}) : message(std::move(m)), where(std::move(w)) {}
    std::string message;
    std::string where;  // filled by the innermost reader that knows the field
};

// Keeps messages short and on one line: at most 40 bytes are shown, with dots when more were cut,
// and control characters such as line breaks become question marks.
std::string Quote(std::string_view s) {
    constexpr std::size_t kMax = 40;
    std::string shown(s.substr(0, kMax));
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20) c = '?';
    return "\"" + shown + (s.size() > kMax ? "...\"" : "\"");
}

int ToInt(std::string_view s) {
    auto v = text::ParseInt(s);
    if (!v) throw Failure{Quote(s) + " is not a whole number"};
    return *v;
}

// For fields that pack two numbers into one, which may not fit an int. std::from_chars takes
// neither leading blanks nor a plus sign, so both are removed first; the ptr check then refuses
// leftovers, as in "12x".
long long ToInt64(std::string_view s) {
    std::string_view t = text::Trim(s);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    long long v = 0;
    auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || ec != std::errc{} || ptr != t.data() + t.size()) throw Failure{Quote(s) + " is not a whole number"};
    return v;
}

// Checks before casting, so a value too large for the record fails the load instead of wrapping. A
// packed death text of 300000000000 gives key 3000000000, above the int limit of 2147483647, and
// is refused.
int Narrow(long long v, std::string_view from) {
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) throw Failure{Quote(from) + " is out of range"};
    return static_cast<int>(v);
}

// Case and surrounding blanks do not matter, but "1" and "0" are refused, which is why profile
// field 10 goes through ToInt instead.
bool ToBool(std::string_view s) {
    std::string lower = text::ToLower(text::Trim(s));
    if (lower == "true") return true;
    if (lower == "false") return false;
    throw Failure{Quote(s) + " is neither True nor False"};
}

float ToFloat(std::string_view s) {
    auto v = text::ParseFloat(s);
    if (!v) throw Failure{Quote(s) + " is not a number"};
    return *v;
}

// For fields with a single value; later entries are ignored, so "5;9" reads as 5. The list can be
// empty in LoadMobData, where a piece made of ";" alone leaves nothing after the split.
std::string_view First(const std::vector<std::string_view>& elements) {
    if (elements.empty()) throw Failure{"the value is missing"};
    return elements.front();
}

// One entry that is not a number throws and so fails the whole load; no partial list is returned.
std::vector<int> ReadIntList(const std::vector<std::string_view>& elements) {
    std::vector<int> out;
    out.reserve(elements.size());
    for (auto e : elements) out.push_back(ToInt(e));
    return out;
}

// A key that appears twice keeps its first value. The writer never repeats a key, but values
// outside the packed ranges (a negative inner key of field 21) can make two entries read the same;
// keeping one reads on instead of declaring the player's save damaged.
template <class V>
void AddUnique(OrderedMap<int, V>& map, int key, V value) {
    map.insert(key, std::move(value));
}

OrderedMap<int, int> ReadIntMap(const std::vector<std::string_view>& elements) {
    OrderedMap<int, int> out;
    for (auto e : elements) {
        auto parts = text::SplitNonEmpty(e, "#");
        if (parts.size() != 2) throw Failure{Quote(e) + " is not a key#value entry"};
        AddUnique(out, ToInt(parts[0]), ToInt(parts[1]));
    }
    return out;
}

// Part 0 is the key and the rest is the list. A lone "6" gives key 6 with an empty list; the
// size() - 1 below relies on Split returning at least one part.
OrderedMap<int, std::vector<int>> ReadListMap(const std::vector<std::string_view>& elements) {
    OrderedMap<int, std::vector<int>> out;
    for (auto e : elements) {
        auto parts = text::Split(e, "#");
        std::vector<int> list;
        list.reserve(parts.size() - 1);
        for (std::size_t i = 1; i < parts.size(); ++i) list.push_back(ToInt(parts[i]));
        AddUnique(out, ToInt(parts[0]), std::move(list));
    }
    return out;
}

OrderedMap<int, NewStatScript> ReadDeathTexts(const std::vector<std::string_view>& elements) {
    OrderedMap<int, NewStatScript> out;
    for (auto e : elements) {
        auto parts = text::SplitNonEmpty(e, "#");
        if (parts.size() != 2) throw Failure{Quote(e) + " is not a key#value entry"};
        // The remainder of the division by 100 stays within -99..99 and needs no range check,
        // while the quotient may still exceed an int and goes through Narrow.
        long long v = ToInt64(parts[1]);
        // Truncating division and remainder, as the packed arguments are read everywhere.
        AddUnique(out, ToInt(parts[0]), NewStatScript(Narrow(v / 100, parts[1]), {static_cast<int>(v % 100)}));
    }
    return out;
}

OrderedMap<int, OrderedMap<int, int>> ReadEventChanges(const std::vector<std::string_view>& elements) {
    OrderedMap<int, OrderedMap<int, int>> out;
    for (auto e : elements) {
        auto parts = text::Split(e, "#");
        OrderedMap<int, int> inner;
        for (std::size_t i = 1; i < parts.size(); ++i) {
            long long t = ToInt64(parts[i]);
            long long value = t / 1000;
            // Quotient and remainder share the sign of t, so -3012 gives -3 and -12. The sign is
            // kept on the key alone: key -12, value 3. After the division by 1000 the negation
            // cannot overflow.
            if (value < 0) value = -value;
            AddUnique(inner, static_cast<int>(t % 1000), Narrow(value, parts[i]));
        }
        AddUnique(out, ToInt(parts[0]), std::move(inner));
    }
    return out;
}

// The order is the one WriteGame uses: chapter, last path, date, end flag, process flag. The
// summary contains no ";", so it arrives as a single element.
NodesSaveDataV1 ReadSummary(const std::vector<std::string_view>& elements) {
    auto parts = text::SplitNonEmpty(First(elements), "#");
    if (parts.size() < 4) throw Failure{"the summary has " + std::to_string(parts.size()) + " parts, at least 4 are needed"};
    auto time = DateTime::Parse(parts[2]);
    if (!time) throw Failure{Quote(parts[2]) + " is not a date and time"};
    // Older texts have no fifth part: they were never saved inside an event chain.
    bool process = parts.size() >= 5 ? ToBool(parts[4]) : false;
    return NodesSaveDataV1(ToInt(parts[0]), ToInt(parts[1]), *time, ToBool(parts[3]), process);
}

// Declared ahead because ReadSnapshots and ReadGame call each other. The nesting is bounded: a
// snapshot whose field 32 is anything but "@" is refused before ReadSnapshots is called again.
void ReadGame(NodesV2& n, std::string_view saveData, bool topLevel, const std::string& prefix);

// Each snapshot starts as a default record, so its "@" fields keep their defaults and take nothing
// from the record around it. One damaged snapshot fails the whole load.
OrderedMap<int, NodesV2> ReadSnapshots(std::string_view piece, const std::string& prefix) {
    OrderedMap<int, NodesV2> out;
    for (auto part : text::Split(piece, "%")) {
        auto halves = text::SplitNonEmpty(part, "!");
        if (halves.size() != 2) throw Failure{"snapshot " + Quote(part) + " is not path!text"};
        int path = ToInt(halves[0]);
        NodesV2 snapshot;
        // For path 12 the prefix becomes "PathData[12] ", so an error in the nested text is placed
        // at "PathData[12] field 8 (DieCount)".
        ReadGame(snapshot, halves[1], false, prefix + "PathData[" + std::to_string(path) + "] ");
        AddUnique(out, path, std::move(snapshot));
    }
    return out;
}

// Reads into `n` in place; the callers hand in a scratch record and keep it only on success.
void ReadGame(NodesV2& n, std::string_view saveData, bool topLevel, const std::string& prefix) {
    // Doubled or trailing separators make no pieces here. The separator has to be the one
    // WriteGame used, so topLevel must agree between saving and loading.
    auto pieces = text::SplitNonEmpty(saveData, topLevel ? "$" : "^");
    // The writer always writes every field, so fewer pieces means the text was cut short.
    if (pieces.size() < kGameFields) {
        // Drops the prefix's trailing space. This throw sits outside the try block below, so it
        // has to bring its own place; at top level the place stays empty and the message stands
        // alone.
        std::string where = prefix.empty() ? std::string() : prefix.substr(0, prefix.size() - 1);
        throw Failure{
            "the text has " + std::to_string(pieces.size()) + " fields, " + std::to_string(kGameFields) + " are needed (cut short?)",
            where};
    }
    int field = 0;
    try {
        for (field = 0; field < kGameFields; ++field) {
            std::string_view piece = pieces[field];
            if (piece == "@") continue;  // empty collection: the field stays as the caller left it
            if (field == 32) {
                // A snapshot never holds snapshots of its own.
                if (!topLevel) throw Failure{"a path snapshot holds no snapshots"};
                n.PathData = ReadSnapshots(piece, prefix);
                continue;
            }
            // Split keeps empty entries, so the text list of field 27 gets back as many texts as
            // were written, empty ones included.
            auto el = text::Split(piece, ";");
            switch (field) {
                case 0:
                    n.Parameters = ReadIntList(el);
                    break;
                case 1:
                    n.OpenedPaths = ReadIntList(el);
                    break;
                case 2:
                    n.Characters = ReadIntList(el);
                    break;
                case 3:
                    n.Items = ReadIntList(el);
                    break;
                case 4:
                    n.Skills = ReadIntList(el);
                    break;
                case 5:
                    n.OpenedResults = ReadIntList(el);
                    break;
                case 6:
                    n.FinishedRandomEvents = ReadIntList(el);
                    break;
                case 7:
                    n.StatsProgress = ReadIntMap(el);
                    break;
                case 8:
                    n.DieCount = ToInt(First(el));
                    break;
                case 9:
                    n.LastPath = ToInt(First(el));
                    break;
                case 10:
                    n.CurrentMapNum = ToInt(First(el));
                    break;
                case 11:
                    n.Immortal = ToBool(First(el));
                    break;
                case 12:
                    n.RoadEventsActive = ToBool(First(el));
                    break;
                case 13:
                    n.MapActiveBuildings = ReadIntList(el);
                    break;
                case 14:
                    n.VisibleParameters = ReadIntList(el);
                    break;
                case 15:
                    n.HeroChange = ReadIntMap(el);
                    break;
                case 16:
                    n.HeroMapFigure = ToInt(First(el));
                    break;
                case 17:
                    n.MapRandomEventTypeNum = ReadIntMap(el);
                    break;
                case 18:
                    n.OpenedGates = ReadIntList(el);
                    break;
                case 19:
                    n.PathStartEventChange = ReadIntMap(el);
                    break;
                case 20:
                    n.NewDeathTextNums = ReadDeathTexts(el);
                    break;
                case 21:
                    n.EventNumChangeWhenCharacteristicX = ReadEventChanges(el);
                    break;
                case 22:
                    n.NewMapPath = ToInt(First(el));
                    break;
                case 23:
                    n.HeroNewDescription = ReadListMap(el);
                    break;
                case 24:
                    n.SavesData = ReadSummary(el);
                    break;
                case 25:
                    n.HeroMapFigureOld = ToInt(First(el));
                    break;
                case 26:
                    n.HeroKnown = ReadIntMap(el);
                    break;
                case 27:
                    // Copies each piece into an owned string, since the views point into saveData
                    // and must not outlive it.
                    n.FlagProgressData.assign(el.begin(), el.end());
                    break;
                case 28:
                    n.Music = ReadIntList(el);
                    break;
                case 29:
                    n.CurrentFonNum = ToInt(First(el));
                    break;
                case 30:
                    n.NewOpenedPaths = ReadIntList(el);
                    break;
                case 31:
                    n.NewClosedPaths = ReadIntList(el);
                    break;
                default:
                    break;
            }
        }
    } catch (Failure& f) {
        // A snapshot's failure already names its own place.
        if (f.where.empty()) f.where = prefix + "field " + std::to_string(field) + " (" + kGameFieldNames[field] + ")";
        // Rethrows the same object, caught by non-const reference, so the place just filled in
        // travels on. The outer ReadGame then finds a snapshot's place already set and leaves it
        // alone.
        throw;
    }
    // Pieces after 32 are ignored, as earlier readers did.
}

SaveTextError ToError(const Failure& f) { return SaveTextError{f.where, f.message}; }

}  // namespace

std::string SaveTextError::Describe() const { return where.empty() ? message : where + ": " + message; }

const char* GameFieldName(int field) { return field >= 0 && field < kGameFields ? kGameFieldNames[field] : ""; }
const char* ProfileFieldName(int field) { return field >= 0 && field < kProfileFields ? kProfileFieldNames[field] : ""; }

// addPathData picks the whole format, not just whether snapshots are included: with false the
// fields are separated by "^" and field 32 is "@". LoadMobGame must be given the same value.
std::string SaveMobGame(const NodesV2& Nodes, bool addPathData, const GameManager& gm, const DateTime& saveTime) {
    std::string out;
    // Only a size guess to avoid regrowing the string. 20 list entries give 256 + 16 * 20 = 576
    // bytes, and with three snapshots 576 * 4 = 2304.
    std::size_t estimate =
        256 + 16 * (Nodes.Parameters.size() + Nodes.Items.size() + Nodes.OpenedResults.size() + Nodes.FinishedRandomEvents.size());
    out.reserve(addPathData ? estimate * (1 + Nodes.PathData.size()) : estimate);
    WriteGame(out, Nodes, addPathData, gm, saveTime.ToString());
    return out;
}

bool LoadMobGame(NodesV2& Nodes, std::string_view saveData, bool addPathData, SaveTextError* error) {
    // Starts as a copy rather than a default record, because a field written as "@" is skipped and
    // keeps what Nodes held before.
    NodesV2 scratch = Nodes;
    try {
        ReadGame(scratch, saveData, addPathData, "");
    } catch (const Failure& f) {
        if (error) *error = ToError(f);
        return false;
    }
    Nodes = std::move(scratch);
    return true;
}

// The field order must match the switch in LoadMobData. The profile's SavesData list is neither
// written nor read.
std::string SaveMobData(const NodesDataV1& d, bool reservedFlag) {
    std::string out;
    out.reserve(128 + 12 * (d.Titles.size() + d.OpenedResults.size() + d.OpenedFinals.size()));
    AppendIntList(out, d.Titles), out += '$';
    AppendIntList(out, d.OpenedResults), out += '$';
    AppendBool(out, d.ShowResults), out += '$';
    AppendInt(out, d.LastTitle), out += '$';
    AppendFloat(out, d.MusicVolume), out += '$';
    AppendFloat(out, d.SoundVolume), out += '$';
    // An empty language would be an empty piece, which the reader drops, shifting every later
    // field; the reader's fallback language stands in for it.
    std::size_t before = out.size();
    AppendFreeText(out, d.Language);
    if (out.size() == before) out += "en_US";
    out += '$';
    AppendBool(out, d.WeatherEffects), out += '$';
    AppendIntList(out, d.OpenedFinals), out += '$';
    AppendInt(out, d.DieCount), out += '$';
    // A digit rather than a word: LoadMobData reads this field with ToInt and takes 1 as true and
    // any other number as false.
    out += reservedFlag ? '1' : '0', out += '$';
    AppendBool(out, d.FonAnimations), out += '$';
    AppendInt(out, d.FontNum), out += '$';
    AppendListMap(out, d.RandomDataProgress);
    return out;
}

// Works on local copies of both outputs and assigns them together at the end, so a failure leaves
// both unchanged. Unlike a game text, a profile text may have fewer fields: one piece is enough,
// and the missing ones keep the caller's values. error may be null.
bool LoadMobData(NodesDataV1& NodesData, bool& reservedFlag, std::string_view saveData, SaveTextError* error) {
    NodesDataV1 d = NodesData;
    bool reserved = reservedFlag;
    auto pieces = text::SplitNonEmpty(saveData, "$");
    int field = 0;
    try {
        if (pieces.empty()) throw Failure{"the text is empty"};
        for (field = 0; field < kProfileFields && field < static_cast<int>(pieces.size()); ++field) {
            std::string_view piece = pieces[field];
            // Any "@" marks the piece as empty as a whole, even next to other characters.
            if (piece.find('@') != std::string_view::npos) continue;
            auto el = text::SplitNonEmpty(piece, ";");
            switch (field) {
                case 0:
                    d.Titles = ReadIntList(el);
                    break;
                case 1:
                    d.OpenedResults = ReadIntList(el);
                    break;
                case 2:
                    d.ShowResults = ToBool(First(el));
                    break;
                case 3:
                    d.LastTitle = ToInt(First(el));
                    break;
                case 4:
                    d.MusicVolume = ToFloat(First(el));
                    break;
                case 5:
                    d.SoundVolume = ToFloat(First(el));
                    break;
                case 6:
                    // AppendFreeText removes ";" when writing, so the first entry is the whole
                    // language text.
                    d.Language = std::string(First(el));
                    break;
                case 7:
                    d.WeatherEffects = ToBool(First(el));
                    break;
                case 8:
                    d.OpenedFinals = ReadIntList(el);
                    break;
                case 9:
                    d.DieCount = ToInt(First(el));
                    break;
                case 10:
                    reserved = ToInt(First(el)) == 1;
                    break;
                case 11:
                    d.FonAnimations = ToBool(First(el));
                    break;
                case 12:
                    d.FontNum = ToInt(First(el));
                    break;
                case 13:
                    d.RandomDataProgress = ReadListMap(el);
                    break;
                default:
                    break;
            }
        }
    } catch (const Failure& f) {
        if (error) {
            // With no pieces at all, field is still 0; the place is left blank so that the message
            // does not blame Titles.
            error->where = pieces.empty() ? "" : "field " + std::to_string(field) + " (" + kProfileFieldNames[field] + ")";
            error->message = f.message;
        }
        return false;
    }
    NodesData = std::move(d);
    reservedFlag = reserved;
    return true;
}

}  // namespace qm
