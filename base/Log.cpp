/*
 * Error, Warning and Info each build an entry and hand it to Add, which counts it, stores it and
 * then passes it to OnEntry.
 */
#include "base/Log.h"

#include <utility>

#include "base/Text.h"

namespace qm {

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Error: return "error";
        case LogLevel::Warning: return "warning";
        case LogLevel::Info: return "info";
    }
    return "error";
}

std::string LogEntry::Place() const {
    if (file.empty()) return {};
    std::string out = file;
    // A column is written only after a row: row 12 with column 0 gives "file:12", and row 0 drops
    // both.
    if (row > 0) {
        out += ':' + std::to_string(row);
        if (col > 0) out += ':' + std::to_string(col);
    }
    return out;
}

std::string LogEntry::Formatted() const {
    std::string place = Place();
    return text::EscapeControl(place.empty() ? message : place + ": " + message);
}

void Log::Error(std::string message, std::string file, int row, int col) {
    Add({LogLevel::Error, std::move(message), std::move(file), row, col});
}
void Log::Warning(std::string message, std::string file, int row, int col) {
    Add({LogLevel::Warning, std::move(message), std::move(file), row, col});
}
void Log::Info(std::string message, std::string file, int row, int col) {
    Add({LogLevel::Info, std::move(message), std::move(file), row, col});
}

void Log::Add(LogEntry entry) {
    if (entry.level == LogLevel::Error) ++_errors;
    if (entry.level == LogLevel::Warning) ++_warnings;
    _entries.push_back(std::move(entry));
    // Called last, so the callback finds the counts and Entries() up to date. Its reference points
    // into _entries and holds only until the list next changes.
    if (OnEntry) OnEntry(_entries.back());
}

void Log::Clear() {
    _entries.clear();
    _errors = _warnings = 0;
}

}  // namespace qm
