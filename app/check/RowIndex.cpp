/*
 * Finds the line on which a table key is first defined. The constructor reads each table file
 * named in the pack and fills two maps: key to place for each table, and table to its first file.
 * The lookups only read those maps, so a RowIndex is a snapshot of the files as they were when it
 * was built.
 */
#include "app/check/RowIndex.h"

#include "base/ReadFile.h"
#include "game/content/LangSystem.h"

namespace qm::app::check {

namespace {

std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// Leaves tabs alone, because a leading tab marks an empty first cell: in "\t5" the key comes out
// empty and the row is skipped.
std::string Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\r' || s.front() == '\n')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.remove_suffix(1);
    return std::string(s);
}

}  // namespace

int LineOf(const std::string& text, const std::string& needle) {
    auto at = text.find(needle);
    if (at == std::string::npos) return 0;
    int line = 1;
    // Counts the newlines before the match: in "a\nb" the needle "b" sits at offset 2, after one
    // newline, so the line is 2.
    for (std::size_t i = 0; i < at; ++i) line += text[i] == '\n';
    return line;
}

RowIndex::RowIndex(const GamePack& pack) {
    const auto& section = pack.Section("LangSystem");
    for (const auto& field : LangSystem::FieldNames()) {
        auto it = section.find(field);
        if (it == section.end()) continue;
        std::vector<std::string> files;
        if (it->is_string()) files.push_back(it->get<std::string>());
        if (it->is_array())
            for (const auto& f : *it)
                if (f.is_string()) files.push_back(f.get<std::string>());
        bool isText = field == "LocalizationFiles";
        auto& rows = _rows[field];
        for (const auto& rel : files) {
            auto path = pack.Resolve(rel);
            std::string name = pack.DisplayName(path);
            // Set before the file is read, so FileOf still names a file that could not be opened.
            if (!_firstFile.contains(field)) _firstFile[field] = name;
            std::string why;
            auto read = ReadWholeFile(path, why);
            if (!read) continue;  // the loader has reported it
            std::string text = std::move(*read);
            // A byte order mark left in place would become part of the first key, and lookups of
            // that key would miss.
            if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
            int line = 0;
            std::size_t pos = 0;
            while (pos <= text.size()) {
                std::size_t end = text.find('\n', pos);
                std::string_view raw = std::string_view(text).substr(pos, end == std::string::npos ? std::string::npos : end - pos);
                ++line;
                std::string row = Trimmed(raw);
                if (!row.empty()) {
                    std::string key = row.substr(0, row.find('\t'));
                    key = Trimmed(key);
                    if (isText) key = Upper(key);
                    if (!key.empty() && !rows.contains(key)) rows[key] = {name, line};
                }
                // The last line may lack a newline. Text that ends in one gives a final empty
                // piece, which the empty test above skips.
                if (end == std::string::npos) break;
                pos = end + 1;
            }
        }
    }
}

RowPlace RowIndex::Find(const std::string& field, const std::string& key) const {
    if (auto t = _rows.find(field); t != _rows.end())
        if (auto r = t->second.find(key); r != t->second.end()) return r->second;
    return {FileOf(field), 0};
}

std::string RowIndex::FileOf(const std::string& field) const {
    auto it = _firstFile.find(field);
    return it == _firstFile.end() ? "" : it->second;
}

const std::map<std::string, RowPlace>& RowIndex::TextRows() const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::map<std::string, RowPlace> none;
    auto it = _rows.find("LocalizationFiles");
    return it == _rows.end() ? none : it->second;
}

}  // namespace qm::app::check
