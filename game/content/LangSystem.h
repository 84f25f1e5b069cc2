// LangSystem: the content loader and the language list.
//
// The loader reads every content table once, when the scene is created, into the game state's
// tables (ContentTables, which GameManager extends). Rows that are wrong are reported to the log
// with file, row and column and skipped; everything else still loads, so one bad row never costs
// a studio the rest of its story. The language half (current language, switching, lookups) works
// on the list the loader fills.
//
// Text assets are owned by the LangSystem until Load returns; the tables own their records.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Log.h"
#include "base/MappedFile.h"
#include "game/content/GamePack.h"
#include "game/content/Records.h"

namespace qm {

// A content file read as a whole string; `name` is how errors refer to it (its path in the pack).
struct TextAsset {
    std::string name{};
    std::string text{};
    // When set, the loader maps the file itself just before it needs the rows and lets go of the
    // pages behind its cursor, so a big pack never holds all of its table text at once.
    std::string path{};
    std::shared_ptr<MappedFile> map{};

    std::string_view View() const { return map ? map->Text() : std::string_view(text); }
};

class LangSystem {
public:
    // [SECTION] Loader inputs, in load order. The list fields act as one table each.
    std::vector<TextAsset> LocalizationFiles;
    std::vector<TextAsset> EventsFiles;
    std::vector<TextAsset> EventsAnswerFiles;
    std::vector<TextAsset> EventsAnswerResultsFiles;
    std::optional<TextAsset> CharacteristicsFile;
    std::optional<TextAsset> CharactersFile;
    std::optional<TextAsset> CardsFile;
    std::optional<TextAsset> TitlesFile;
    std::optional<TextAsset> ItemsFile;
    std::optional<TextAsset> SkillsFile;
    std::optional<TextAsset> PathsFile;
    std::optional<TextAsset> StatusesFile;
    std::optional<TextAsset> GameFinalInfoFile;
    std::optional<TextAsset> ChapterEndsFile;
    std::optional<TextAsset> GameFinalsFile;
    std::optional<TextAsset> InfoTextsFile;

    // [SECTION] Language list.
    int _langIndex = 1;                  // 1-based position of the current language
    std::vector<std::string> _langArray;  // language codes in localization column order

    // [SECTION] Language choice (current language and switching).
    // The current language itself is the profile's (NodesDataV1.Language); these operations keep
    // _langIndex in step with it. They take the profile's language field, since the profile
    // belongs to the storage controller, which sits above this module.

    // _langIndex = position of `profileLanguage` in the list; unchanged when the list lacks it.
    void SetLanguage(const std::string& profileLanguage);
    // Steps cyclically forward (`plus`) or back through the list and writes the chosen code into
    // `profileLanguage`. With an empty list nothing changes.
    void SwitchButton(bool plus, std::string& profileLanguage);
    // Whether the localization table has a column for `lang`.
    bool CheckLang(std::string_view lang) const;

    // Reads the "LangSystem" section of the pack's settings and the files it names into the asset
    // fields above. A missing file is reported and its field stays empty.
    void ReadAssets(const GamePack& pack, Log& log);

    // Loads every table into `tables`, in the fixed order, then releases the text assets.
    // Messages go to `log` with the file and row; see docs/content-tables.md.
    void Load(ContentTables& tables, Log& log);

    // From this much text in the four big tables (localization, events, answers, results) on,
    // Load reads them on several threads.
    static constexpr std::size_t kParallelLoadBytes = 1 << 20;

    // How Load spreads a big pack over threads: from `fromBytes` on, each file of the four big
    // tables is cut at row starts into parts of about `partBytes`, which up to `threads` worker
    // threads read at the same time. A smaller pack (the game's own, read at start-up) is read on
    // the calling thread alone, where starting threads would cost more than they save.
    struct ParallelLoad {
        std::size_t fromBytes = kParallelLoadBytes;
        std::size_t partBytes = 1 << 20;
        unsigned threads = 7;
    };
    ParallelLoad parallel;

    // Names of the files loaded, indexed by SourceRow::file of the records.
    std::vector<std::string> SourceFiles;

    // The names of the loader fields as the pack settings spell them, in load order.
    static const std::vector<std::string>& FieldNames();
};

// [SECTION] Direct text lookup.
// For code that builds texts (effect lines, book pages, slot captions). Unlike the Localize text
// component there is no case conversion of the key and no fallback language: a missing key or
// translation is logged and the player sees a visible error text in place of the text, so a gap
// in the table is noticed in play instead of showing another language's words.

// The most of one text any screen shows. The largest box (the event scroll) holds a few thousand
// letters; a text past this is a pasted file or a broken export, never a story text. `check`
// reports one, and the game shows its first kMaxTextBytes, so a runaway cell costs neither the
// memory nor the time of laying it all out.
constexpr std::size_t kMaxTextBytes = 64 * 1024;

// The text of `localizationKey` in `language` (at most kMaxTextBytes of it), or the visible error
// text. Keys are expected in upper case already (build them with the helpers of TextKeys.h).
std::string getLocalization(const LocalizeTable& table, std::string_view language, std::string_view localizationKey, Log& log);
// Whether the table has the key, compared exactly.
bool containsLocalizationKey(const LocalizeTable& table, std::string_view localizationKey);
// A status's name as the player reads it: its "STATUS_" text when the table has one, else the
// statuses table's own label (an author's working name, in whatever language it was written).
std::string StatusName(const LocalizeTable& table, const std::string& language, int status, const StatusScript& row, Log& log);

}  // namespace qm
