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

#include <optional>
#include <string>
#include <vector>

#include "base/Log.h"
#include "game/content/GamePack.h"
#include "game/content/Records.h"

namespace qm {

// A content file read as a whole string; `name` is how errors refer to it (its path in the pack).
struct TextAsset {
    std::string name;
    std::string text;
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

    // Reads the "LangSystem" section of the pack's settings and the files it names into the asset
    // fields above. A missing file is reported and its field stays empty.
    void ReadAssets(const GamePack& pack, Log& log);

    // Loads every table into `tables`, in the fixed order, then releases the text assets.
    // Messages go to `log` with the file and row; see docs/content-tables.md.
    void Load(ContentTables& tables, Log& log);

    // The names of the loader fields as the pack settings spell them, in load order.
    static const std::vector<std::string>& FieldNames();
};

}  // namespace qm
