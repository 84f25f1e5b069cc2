/*
 * Lists, shows, exports and imports the entries of a preference store, where a value is a number
 * or a text and the texts under "Data" and "Game" plus digits are save records. FormOf sorts a key
 * by its name, Decode loads the record, and GameJson, ProfileJson and Summary turn it into output.
 * Export and import carry a record as its stored text, not as the decoded JSON that show prints.
 * Import keeps a fixed order: check the file, open the store, write the backup, commit. The
 * subcommands share one Options object, and their callbacks run during the parse and leave the
 * result in the caller's exitCode.
 */
#include "app/SavesCommand.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>
#include <limits>
#include <memory>
#include <sstream>

#include <fmt/format.h>
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "base/ReadFile.h"
#include "base/Text.h"
#include "game/endings/LocalGameServices.h"
#include "game/persistence/SaveText.h"
#include "platform/prefs/SqlitePrefsStore.h"

namespace qm::app {

namespace {

using Json = nlohmann::ordered_json;

// [SECTION] Records as JSON, with the records' own field names

Json ListJson(const std::vector<int>& v) { return Json(v); }

// JSON object names must be strings, so the integer keys are written in decimal: an entry 3 -> 7
// becomes "3": 7. `value` turns one mapped value into JSON, which lets callers nest maps and
// lists. Entries keep the map's iteration order, because ordered_json keeps insertion order.
template <class V, class F>
Json MapJson(const OrderedMap<int, V>& map, F&& value) {
    Json out = Json::object();
    for (const auto& [k, v] : map) out[std::to_string(k)] = value(v);
    return out;
}

Json IntMapJson(const OrderedMap<int, int>& map) {
    return MapJson(map, [](int v) { return Json(v); });
}

// With `topLevel` set, the path snapshots are added by calling this function again with false. A
// snapshot therefore never prints a PathData of its own, and the recursion stops one level down.
Json GameJson(const NodesV2& n, bool topLevel) {
    Json j = Json::object();
    j["Parameters"] = ListJson(n.Parameters);
    j["OpenedPaths"] = ListJson(n.OpenedPaths);
    j["Characters"] = ListJson(n.Characters);
    j["Items"] = ListJson(n.Items);
    j["Skills"] = ListJson(n.Skills);
    j["OpenedResults"] = ListJson(n.OpenedResults);
    j["FinishedRandomEvents"] = ListJson(n.FinishedRandomEvents);
    j["MapActiveBuildings"] = ListJson(n.MapActiveBuildings);
    j["VisibleParameters"] = ListJson(n.VisibleParameters);
    j["StatsProgress"] = IntMapJson(n.StatsProgress);
    j["DieCount"] = n.DieCount;
    j["LastPath"] = n.LastPath;
    j["CurrentMapNum"] = n.CurrentMapNum;
    j["Immortal"] = n.Immortal;
    j["RoadEventsActive"] = n.RoadEventsActive;
    j["HeroChange"] = IntMapJson(n.HeroChange);
    j["HeroMapFigure"] = n.HeroMapFigure;
    j["HeroMapFigureOld"] = n.HeroMapFigureOld;
    j["MapRandomEventTypeNum"] = IntMapJson(n.MapRandomEventTypeNum);
    j["OpenedGates"] = ListJson(n.OpenedGates);
    j["PathStartEventChange"] = IntMapJson(n.PathStartEventChange);
    // A braced list whose elements are all pairs starting with a string becomes a JSON object, not
    // an array, so an entry reads {"Key": ..., "Value": ...}.
    j["NewDeathTextNums"] = MapJson(n.NewDeathTextNums, [](const NewStatScript& s) { return Json{{"Key", s.Key}, {"Value", s.Value}}; });
    // Passing IntMapJson as the converter gives a map of maps: 5 -> (1 -> 2) is written as "5":
    // {"1": 2}.
    j["EventNumChangeWhenCharacteristicX"] = MapJson(n.EventNumChangeWhenCharacteristicX, IntMapJson);
    j["NewMapPath"] = n.NewMapPath;
    j["HeroNewDescription"] = MapJson(n.HeroNewDescription, ListJson);
    // A game without this summary gets no "SavesData" name at all, rather than a null.
    if (n.SavesData) {
        const auto& s = *n.SavesData;
        j["SavesData"] = Json{{"ChapterNum", s.ChapterNum},
                              {"LastPath", s.LastPath},
                              {"SaveTime", s.SaveTime.ToString()},
                              {"FlagEnd", s.FlagEnd},
                              {"FlagProcess", s.FlagProcess}};
    }
    j["HeroKnown"] = IntMapJson(n.HeroKnown);
    j["FlagProgressData"] = n.FlagProgressData;
    j["Music"] = ListJson(n.Music);
    j["CurrentFonNum"] = n.CurrentFonNum;
    j["NewOpenedPaths"] = ListJson(n.NewOpenedPaths);
    j["NewClosedPaths"] = ListJson(n.NewClosedPaths);
    if (topLevel) j["PathData"] = MapJson(n.PathData, [](const NodesV2& snap) { return GameJson(snap, false); });
    return j;
}

// `reserved` comes in separately because LoadMobData returns it beside the profile record, not
// inside it.
Json ProfileJson(const NodesDataV1& d, bool reserved) {
    return Json{{"Titles", d.Titles},
                {"OpenedResults", d.OpenedResults},
                {"OpenedFinals", d.OpenedFinals},
                {"RandomDataProgress", MapJson(d.RandomDataProgress, ListJson)},
                {"ShowResults", d.ShowResults},
                {"WeatherEffects", d.WeatherEffects},
                {"LastTitle", d.LastTitle},
                {"MusicVolume", d.MusicVolume},
                {"SoundVolume", d.SoundVolume},
                {"Language", d.Language},
                {"DieCount", d.DieCount},
                {"FonAnimations", d.FonAnimations},
                {"FontNum", d.FontNum},
                {"ReservedFlag", reserved}};
}

// [SECTION] Keys and their forms

enum class KeyForm { Profile, Game, Other };

// What `saves show` takes for the list of unlocked achievements.
constexpr const char* kAchievementsKey = "Achievements";

// The name alone decides, whatever the value holds. "Game0" and "Game12" are games; plain "Game"
// is not, as at least one digit must follow, and "Game1.damaged" is not, as the rest must be
// digits only. Those two fall to Other and are never decoded.
KeyForm FormOf(const std::string& key) {
    if (key == "Data") return KeyForm::Profile;
    if (key.size() > 4 && key.compare(0, 4, "Game") == 0 &&
        std::all_of(key.begin() + 4, key.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return KeyForm::Game;
    return KeyForm::Other;
}

// A stored value of a record key decoded; `why` says what is wrong when it does not decode.
struct Decoded {
    bool ok = false;
    std::string why;
    // Only the record of the form that was asked for is filled; the other keeps its defaults, so
    // readers must pick by the same KeyForm they gave to Decode.
    NodesV2 game;
    NodesDataV1 profile;
    bool reserved = false;
};

// Takes Profile or Game only: any form but Profile is loaded as a game, so callers deal with Other
// first. Failure is reported through `ok` and `why`, not by an exception.
Decoded Decode(KeyForm form, const PrefsValue& value) {
    Decoded d;
    // get_if gives null when the variant holds the number, which makes a number under a record key
    // count as damaged.
    const std::string* text = std::get_if<std::string>(&value);
    if (!text) {
        d.why = "it holds a number, not a save text";
        return d;
    }
    SaveTextError error;
    d.ok = form == KeyForm::Profile ? LoadMobData(d.profile, d.reserved, *text, &error) : LoadMobGame(d.game, *text, true, &error);
    if (!d.ok) d.why = error.Describe();
    return d;
}

// Builds the one-line description for the list, adding parts only when they apply. Chapter 2 and
// path 14 inside an event give "chapter 2, path 14, saved <time>, inside an event"; a negative
// chapter number leaves the chapter out.
std::string Summary(const NodesV2& n) {
    if (!n.SavesData) return "no summary";
    const auto& s = *n.SavesData;
    std::string out = s.ChapterNum >= 0 ? fmt::format("chapter {}, ", s.ChapterNum) : "";
    out += fmt::format("path {}, saved {}", s.LastPath, s.SaveTime.ToString());
    if (s.FlagProcess) out += ", inside an event";
    if (s.FlagEnd) out += ", path finished";
    if (!n.PathData.empty()) out += fmt::format(", {} path snapshots", n.PathData.size());
    return out;
}

// [SECTION] Files

// Writes all of `text` to `fd`, flushes it to the disk and closes it; false (with `error` naming
// `file`) when any of it fails. The descriptor is closed either way.
bool WriteAndClose(int fd, const std::string& file, const std::string& text, std::string& error) {
    std::size_t done = 0;
    bool ok = true;
    // write may take fewer bytes than offered. If 4 of 10 go out, `done` becomes 4 and the next
    // call offers the remaining 6 from there.
    while (ok && done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        // A signal that interrupts the call before any byte is written is no failure; the same
        // range is offered again.
        if (n < 0 && errno == EINTR) continue;
        ok = n >= 0;
        if (ok) done += static_cast<std::size_t>(n);
    }
    // After a failed write the flush is skipped, so errno still belongs to the write when the
    // message is made.
    ok = ok && ::fsync(fd) == 0;
    if (!ok) error = fmt::format("cannot write {}: {}", file, std::strerror(errno));
    // close can report a late write error, so its result counts as well. An earlier failure keeps
    // its own message, being the first cause.
    if (::close(fd) != 0 && ok) {
        error = fmt::format("cannot write {}: {}", file, std::strerror(errno));
        ok = false;
    }
    return ok;
}

// Writes `text` to `file` so that a crash leaves either the old file or the whole new one.
bool WriteFileDurably(const std::string& file, const std::string& text, std::string& error) {
    // The temporary file sits beside the target, so the rename stays within one file system, where
    // it replaces the target in a single step. A leftover from an interrupted run is truncated and
    // used again.
    std::string temp = file + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = fmt::format("cannot write {}: {}", temp, std::strerror(errno));
        return false;
    }
    // The contents are flushed before the rename; the other way round, a crash could leave the
    // final name on a file whose data never reached the disk.
    if (!WriteAndClose(fd, temp, text, error)) {
        ::unlink(temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), file.c_str()) != 0) {
        error = fmt::format("cannot write {}: {}", file, std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

// Local time to the second, with no characters that need quoting in a file name. The text is 15
// characters plus the terminator for a four-digit year, well inside the buffer.
std::string Timestamp() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Writes `text` to a new file named `stem` + `suffix`; when that name is taken and `numbered`,
// to the first free one with "-2", "-3", ... before the suffix. A backup never replaces another
// one, even when two imports run within the same second: the name is claimed with O_EXCL, so two
// writers cannot pick the same one either. Returns the file's name, or "" with `error` set.
std::string WriteNewFileDurably(const std::string& stem, const std::string& suffix, const std::string& text, bool numbered,
                                std::string& error) {
    // The first try has no number. For stem "a" and suffix ".json" the names are "a.json",
    // "a-2.json", "a-3.json" and so on up to 9999. Without `numbered` the loop runs once.
    for (int n = 1; n < (numbered ? 10000 : 2); ++n) {
        std::string file = n == 1 ? stem + suffix : fmt::format("{}-{}{}", stem, n, suffix);
        int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            // Only a taken name is worth another number. A missing folder or a lack of permission
            // would fail the same way for the next name, so it ends the search.
            if (errno == EEXIST && numbered) continue;
            error = errno == EEXIST ? fmt::format("{} already exists; a backup never replaces a file", file)
                                    : fmt::format("cannot write {}: {}", file, std::strerror(errno));
            return {};
        }
        // The name is already claimed and the file exists at this point, so a failed write removes
        // it rather than leave a partial backup.
        if (!WriteAndClose(fd, file, text, error)) {
            ::unlink(file.c_str());
            return {};
        }
        return file;
    }
    error = fmt::format("cannot write a backup next to {}: every name is taken", stem);
    return {};
}

// [SECTION] The commands

struct Options {
    // When set, this path is used as it stands and `game` has no effect.
    std::string prefs;
    std::string game = "demo";
    std::string key;
    // Export writes to this file and import reads from it.
    std::string file;
    // Empty means a time-stamped name next to the database.
    std::string backup;
    bool allowDamaged = false;
    // Not owned: the streams must outlive the parse, since the callbacks write to them.
    std::ostream* out = &std::cout;
    std::ostream* err = &std::cerr;

    std::string PrefsPath() const { return prefs.empty() ? SqlitePrefsStore::DefaultPath(game).string() : prefs; }
};

// The inspecting commands open the store read-only: they work on a store the player may only
// read and never create, fill in or otherwise change a file. Import opens it for writing and
// creates it when missing.
std::unique_ptr<SqlitePrefsStore> OpenStore(const Options& o, bool write) {
    std::string error;
    SqlitePrefsStore::Options options;
    options.createIfMissing = write;
    options.readOnly = !write;
    auto store = SqlitePrefsStore::Open(o.PrefsPath(), error, options);
    if (!store) *o.err << error << "\n";
    return store;
}

// Every key and value of the store as one JSON object; false (with a message) when a read fails.
bool ExportJson(SqlitePrefsStore& store, Json& out, std::string& error) {
    out = Json::object();
    for (const auto& key : store.Keys(&error)) {
        PrefsRead r = store.Get(key);
        if (!r.ok()) {
            error = r.error;
            return false;
        }
        // A key that was listed but has no value when read is left out, not written as null.
        if (!r.exists()) continue;
        // A value that exists is a number or a text, so once number() gives null, text() can be
        // dereferenced.
        if (const int* n = r.number()) {
            out[key] = *n;
        } else {
            out[key] = *r.text();
        }
    }
    return error.empty();
}

// Indents by two spaces and leaves non-ASCII letters unescaped. The replace handler puts U+FFFD
// where a text is not valid UTF-8; the default handler would throw there, and damaged values can
// hold such bytes.
std::string Dump(const Json& j) { return j.dump(2, ' ', false, Json::error_handler_t::replace) + "\n"; }

// A key that cannot be read makes the exit code 1, but the remaining keys are still listed. A
// record that reads but does not decode is only marked "damaged" and leaves the exit code alone.
int List(const Options& o) {
    auto store = OpenStore(o, false);
    if (!store) return 1;
    std::string error;
    auto keys = store->Keys(&error);
    if (!error.empty()) {
        *o.err << error << "\n";
        return 1;
    }
    int status = 0;
    for (const auto& key : keys) {
        PrefsRead r = store->Get(key);
        if (!r.ok()) {
            *o.err << r.error << "\n";
            status = 1;
            continue;
        }
        if (!r.exists()) continue;
        KeyForm form = FormOf(key);
        std::string line;
        // The order of the tests matters: numbers are ruled out first, since the later branches
        // dereference the text.
        if (form == KeyForm::Other) {
            if (const int* n = r.number()) {
                line = std::to_string(*n);
            } else if (key.rfind(LocalGameServices::KeyPrefix, 0) == 0) {
                line = "achievement unlocked " + *r.text();
            } else if (key.find(".damaged") != std::string::npos) {
                line = fmt::format("a damaged value kept aside when its slot was saved over, {} bytes", r.text()->size());
            } else {
                line = fmt::format("text, {} bytes", r.text()->size());
            }
        } else {
            Decoded d = Decode(form, *r.value);
            if (!d.ok) {
                line = "damaged: " + d.why;
            } else if (form == KeyForm::Game) {
                line = Summary(d.game);
            } else {
                line = fmt::format("profile, language {}, {} titles, {} finals, {} deaths", d.profile.Language, d.profile.Titles.size(),
                                   d.profile.OpenedFinals.size(), d.profile.DieCount);
            }
        }
        // Keys and languages come from a file anyone may have edited: never raw to the terminal.
        *o.out << text::EscapeControl(key) << "\t" << text::EscapeControl(line) << "\n";
    }
    if (keys.empty()) *o.out << "no saved games or profile in " << store->Path().string() << "\n";
    return status;
}

// Prints a record in decoded form and any other value as a plain JSON number or string. A read
// error, an absent key and a record that does not decode all give exit code 1, but only the last
// still prints JSON.
int Show(const Options& o) {
    auto store = OpenStore(o, false);
    if (!store) return 1;
    // Not a stored key: every achievement unlocked, with its time, gathered from their own keys.
    if (o.key == kAchievementsKey) {
        std::string error;
        Json j = Json::object();
        // The error is looked at after the loop, so a list cut short by a failure is dropped
        // instead of printed as if complete.
        for (const auto& [id, time] : LocalGameServices::StoredUnlocks(*store, &error)) j[id] = time;
        if (!error.empty()) {
            *o.err << error << "\n";
            return 1;
        }
        *o.out << Dump(j);
        return 0;
    }
    PrefsRead r = store->Get(o.key);
    if (!r.ok()) {
        *o.err << r.error << "\n";
        return 1;
    }
    if (!r.exists()) {
        *o.err << "There is no key \"" << text::EscapeControl(o.key) << "\" in " << store->Path().string() << ".\n";
        return 1;
    }
    KeyForm form = FormOf(o.key);
    if (form == KeyForm::Other) {
        if (const int* n = r.number()) {
            *o.out << Dump(Json(*n));
        } else {
            *o.out << Dump(Json(*r.text()));
        }
        return 0;
    }
    Decoded d = Decode(form, *r.value);
    if (!d.ok) {
        // Support still gets the stored text, to repair by hand.
        Json j{{"key", o.key}, {"damaged", d.why}};
        // Numbers arrive here too, because Decode refuses a number under a record key.
        if (const int* n = r.number()) {
            j["value"] = *n;
        } else {
            j["value"] = *r.text();
        }
        *o.out << Dump(j);
        *o.err << "\"" << text::EscapeControl(o.key) << "\" is damaged: " << text::EscapeControl(d.why) << "\n";
        return 1;
    }
    *o.out << Dump(form == KeyForm::Game ? GameJson(d.game, true) : ProfileJson(d.profile, d.reserved));
    return 0;
}

int Export(const Options& o) {
    auto store = OpenStore(o, false);
    if (!store) return 1;
    Json j;
    std::string error;
    // The whole store is read before the target is opened, so a failed read leaves an earlier
    // export untouched.
    if (!ExportJson(*store, j, error)) {
        *o.err << error << "\n";
        return 1;
    }
    // Only the JSON goes out here, without the "exported" line, so the output can be piped into a
    // JSON reader.
    if (o.file == "-") {
        *o.out << Dump(j);
        return 0;
    }
    if (!WriteFileDurably(o.file, Dump(j), error)) {
        *o.err << error << "\n";
        return 1;
    }
    *o.out << "exported " << j.size() << " keys to " << o.file << "\n";
    return 0;
}

int Import(const Options& o) {
    // Read and check everything before the store is touched.
    Json in;
    {
        std::string why;
        auto text = ReadWholeFile(o.file, why);
        if (!text) {
            *o.err << "Cannot read " << o.file << ": " << why << ".\n";
            return 1;
        }
        in = Json::parse(*text, nullptr, false);
    }
    // With exceptions turned off, a syntax error comes back as a discarded value, which has to be
    // tested for.
    if (in.is_discarded() || !in.is_object()) {
        *o.err << o.file << " is not a JSON object of keys and values.\n";
        return 1;
    }
    // Filled while the entries are checked and handed over in one Commit at the end, so a bad
    // entry found late has changed nothing.
    PrefsTransaction t;
    bool bad = false;
    // A bad entry sets the flag and the loop goes on, so one run names all the entries that need
    // attention.
    for (const auto& [key, value] : in.items()) {
        if (value.is_string()) {
            std::string text = value.get<std::string>();
            KeyForm form = FormOf(key);
            // Only record keys have a format to check; texts under other keys are taken as they
            // are.
            if (form != KeyForm::Other && !o.allowDamaged) {
                // Decode is given a copy, which leaves `text` whole for the move into the
                // transaction below.
                Decoded d = Decode(form, PrefsValue(text));
                if (!d.ok) {
                    *o.err << "\"" << text::EscapeControl(key) << "\" is not a valid save: " << text::EscapeControl(d.why)
                           << " (--allow-damaged imports it anyway)\n";
                    bad = true;
                }
            }
            t.SetString(key, std::move(text));
        } else if (value.is_number_integer() && value.get<long long>() >= std::numeric_limits<int>::min() &&
                   value.get<long long>() <= std::numeric_limits<int>::max() &&
                   !(value.is_number_unsigned() && value.get<unsigned long long>() > std::numeric_limits<int>::max())) {
            // The range is tested as signed and as unsigned. 18446744073709551615 can read as -1
            // through long long and pass both signed limits; the unsigned comparison rejects it.
            // 2147483647 is accepted, 2147483648 is not.
            t.SetInt(key, value.get<int>());
        } else {
            *o.err << "\"" << text::EscapeControl(key) << "\" must be a string or a 32-bit whole number.\n";
            bad = true;
        }
    }
    if (bad) {
        *o.err << "Nothing was imported.\n";
        return 1;
    }

    // Opening for writing may create the database, so it waits until the input file has passed its
    // checks.
    auto store = OpenStore(o, true);
    if (!store) return 1;
    // The backup is on disk before anything is replaced.
    Json previous;
    std::string error;
    // Takes the whole store, including keys the input does not mention. A store just created gives
    // an empty object, and that is still written as the backup.
    if (!ExportJson(*store, previous, error)) {
        *o.err << error << "\nNothing was imported.\n";
        return 1;
    }
    // The default name may be numbered, as it is only a suggestion. A path given with --backup is
    // used exactly or refused: no suffix, one attempt, and an existing file is an error.
    std::string backup = o.backup.empty() ? WriteNewFileDurably(store->Path().string() + ".before-import-" + Timestamp(), ".json",
                                                                Dump(previous), true, error)
                                          : WriteNewFileDurably(o.backup, "", Dump(previous), false, error);
    if (backup.empty()) {
        *o.err << error << "\nNothing was imported.\n";
        return 1;
    }
    // Commit returns an empty string on success and the reason otherwise. After a failure here,
    // the backup file stays on disk.
    error = store->Commit(t);
    if (!error.empty()) {
        *o.err << error << "\nNothing was imported.\n";
        return 1;
    }
    *o.out << "imported " << in.size() << " keys into " << store->Path().string() << "; the previous values are in " << backup << "\n";
    return 0;
}

// Only registers the commands; they run when `cli` is parsed. The callbacks hold `o` by shared
// pointer, which keeps the option targets alive after this function returns, but `exitCode`, `out`
// and `err` are held by reference or pointer and must last until the parse is done.
CLI::App* AddSavesCommandTo(CLI::App& cli, int& exitCode, std::ostream& out, std::ostream& err) {
    auto o = std::make_shared<Options>();
    o->out = &out;
    o->err = &err;
    CLI::App* saves = cli.add_subcommand("saves", "List, show, export and import the saved games and the profile");
    saves->require_subcommand(1);
    // --prefs and --game are taken before or after the command word.
    auto common = [o](CLI::App* c) {
        c->add_option("--prefs", o->prefs, "The save database (default: the game's, in the user's data folder)");
        c->add_option("--game", o->game, "The game whose default database to use")->capture_default_str();
    };
    common(saves);
    CLI::App* list = saves->add_subcommand("list", "Each stored key with its summary, or \"damaged\"");
    common(list);
    list->callback([o, &exitCode] { exitCode = List(*o); });
    CLI::App* show = saves->add_subcommand("show", "One stored value decoded as JSON");
    show->add_option("KEY", o->key, "The key: Data, Game0, ...; Achievements lists the unlocked achievements")->required();
    common(show);
    show->callback([o, &exitCode] { exitCode = Show(*o); });
    CLI::App* exp = saves->add_subcommand("export", "Every key and value to a JSON file");
    exp->add_option("FILE", o->file, "The JSON file to write (- for standard output)")->required();
    common(exp);
    exp->callback([o, &exitCode] { exitCode = Export(*o); });
    CLI::App* imp = saves->add_subcommand("import", "Every key and value of a JSON file into the store, keeping a backup");
    imp->add_option("FILE", o->file, "The JSON file to read")->required();
    imp->add_option("--backup", o->backup, "Where to write the backup, a file that does not exist yet (default: next to the database)");
    imp->add_flag("--allow-damaged", o->allowDamaged, "Import save values even when they do not read");
    common(imp);
    imp->callback([o, &exitCode] { exitCode = Import(*o); });
    return saves;
}

}  // namespace

CLI::App* AddSavesCommand(CLI::App& cli, int& exitCode) { return AddSavesCommandTo(cli, exitCode, std::cout, std::cerr); }

// Runs the commands without a process command line: `args` starts after the word "saves", and the
// output goes to the given streams.
int Saves(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CLI::App cli{"quillmark"};
    int exitCode = 0;
    AddSavesCommandTo(cli, exitCode, out, err);
    // This overload of parse takes its words from the back of the vector, so they go in reversed
    // with the command word last: {"show", "Data"} becomes {"Data", "show", "saves"}.
    std::vector<std::string> reversed{args.rbegin(), args.rend()};
    reversed.push_back("saves");
    try {
        cli.parse(reversed);
    } catch (const CLI::ParseError& e) {
        // A request for help also arrives as a ParseError; exit prints the help to `out` and
        // returns 0, while a real mistake goes to `err` with a nonzero code.
        return cli.exit(e, out, err);
    }
    return exitCode;
}

}  // namespace qm::app
