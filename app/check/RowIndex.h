// RowIndex: where each row of a pack's single-file tables and localization table sits, so that a
// finding about an item, a path or a text key can name the file and row an author must open.
//
// The loader keeps file and row only on events, answers and results; every other table is a plain
// map in the game state. This index reads the same files again and records, for each table, the
// first row with each key (the loader keeps the first of duplicates too). It does not check or
// parse the rows beyond their first cell: that is the loader's job, and it has already reported
// whatever is wrong with them.
#pragma once

#include <map>
#include <string>

#include "game/content/GamePack.h"

namespace qm::app::check {

struct RowPlace {
    std::string file;  // the pack-relative name, as the loader's messages name it
    int row = 0;       // 1-based line, 0 when unknown
};

class RowIndex {
public:
    // Reads every table file that the pack's "LangSystem" section names. Files that cannot be read
    // are skipped silently (the loader has reported them).
    explicit RowIndex(const GamePack& pack);

    // The row of `key` (the first cell as written, or the upper-case text key for the
    // localization table) in the table of loader field `field` ("ItemsFile", "LocalizationFiles").
    // Without such a row: the table's first file and row 0, or an empty place.
    RowPlace Find(const std::string& field, const std::string& key) const;
    RowPlace Find(const std::string& field, int key) const { return Find(field, std::to_string(key)); }
    // The first file of a table ("" when the pack names none).
    std::string FileOf(const std::string& field) const;
    // Every key of the localization table with its row, in key order.
    const std::map<std::string, RowPlace>& TextRows() const;

private:
    std::map<std::string, std::map<std::string, RowPlace>> _rows;
    std::map<std::string, std::string> _firstFile;
};

// The 1-based line of the first occurrence of `needle` in a file's text, 0 when absent.
int LineOf(const std::string& text, const std::string& needle);

}  // namespace qm::app::check
