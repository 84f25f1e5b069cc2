// Program log: error and warning entries, each with an optional place (file, 1-based row and column).
//
// Content, save and input errors never throw to the player; they are written here and the game goes
// on. The message text is kept apart from its place so that tools can print "file:row:col: message"
// while machine-readable dumps keep the message exactly as the engine words it.
// A Log is owned by whoever runs the game (one per Game); it is not thread-safe and needs no locks,
// since the whole game runs on one thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace qm {

enum class LogLevel { Error, Warning, Info };

const char* LogLevelName(LogLevel level);

struct LogEntry {
    LogLevel level = LogLevel::Error;
    std::string message;  // exactly as the engine words it
    std::string file;     // empty when the entry has no place
    int row = 0;          // 1-based, 0 = none
    int col = 0;          // 1-based, 0 = none

    // "file:row:col", leaving out the parts that are not set; "" without a file.
    std::string Place() const;
    // "file:row:col: message", leaving out the parts that are not set, with the control
    // characters of both escaped (text::EscapeControl): this is the form printed on a terminal,
    // where a cell's raw escape codes would retitle or clear it.
    std::string Formatted() const;
};

class Log {
public:
    void Error(std::string message, std::string file = {}, int row = 0, int col = 0);
    void Warning(std::string message, std::string file = {}, int row = 0, int col = 0);
    void Info(std::string message, std::string file = {}, int row = 0, int col = 0);
    void Add(LogEntry entry);

    const std::vector<LogEntry>& Entries() const { return _entries; }
    int ErrorCount() const { return _errors; }
    int WarningCount() const { return _warnings; }
    void Clear();

    // Called for every new entry (for example to echo to stderr); may be empty.
    std::function<void(const LogEntry&)> OnEntry;

private:
    std::vector<LogEntry> _entries;
    int _errors = 0;
    int _warnings = 0;
};

}  // namespace qm
