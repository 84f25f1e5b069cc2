// SqlitePrefsStore: the preference store on disk, one SQLite database per game, by default
// $XDG_DATA_HOME/quillmark/<GameShortName>/prefs.sqlite3 (~/.local/share when XDG_DATA_HOME is not
// set).
//
// Durability: write-ahead logging with synchronous=FULL, and every Commit is one transaction, so a
// crash or power cut leaves every key either as it was or as it was set. The file (and with it
// the log SQLite keeps beside it) is created with mode 0600: it holds the player's data only.
//
// Safety over convenience: the database is opened with an exclusive lock held for as long as the
// store is open, so a second running copy of the game (or `quillmark saves` while the game runs)
// cannot write over it. A database that is locked, unreadable, corrupt or not ours makes Open fail
// with a message for the player; it is never replaced by a fresh one. Only a missing file is
// created. When the folder is what stops the game (SQLite keeps its log beside the database, so a
// writable file in a read-only folder cannot be used either), the message says so.
//
// The inspecting tools open the store read-only: they take a shared lock (still refused while the
// game holds its exclusive one) and never create or change a file. A database whose log the game
// left behind (it stopped without closing it) is refused read-only: its last saves are in the log,
// and only a writer can take them in.
//
// Statements use bound parameters only. The store is used from one thread; the caller owns it.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/services/PrefsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace qm {

class SqlitePrefsStore final : public PrefsStore {
public:
    struct Options {
        // Create the file (and its folders) when it does not exist. Tools that only inspect an
        // existing database turn this off.
        bool createIfMissing = true;
        // Open for reading only: nothing is ever created or written, not even the schema of an
        // empty file or the journal mode, so a read-only file (or folder) can still be inspected.
        // An empty file reads as a store with no keys; Commit fails.
        bool readOnly = false;
        // How long to wait for a lock before reporting the database as in use.
        int busyTimeoutMs = 200;
    };

    // Why a store could not be opened, for the player's notice (the message says it in full).
    enum class Problem { None, InUse, Damaged, NoAccess, Unusable };

    // Opens `file`. On failure returns null and sets `error` to a message naming the file and
    // what to do, and `problem` (when given) to the kind of failure.
    static std::unique_ptr<SqlitePrefsStore> Open(const std::filesystem::path& file, std::string& error, const Options& options,
                                                  Problem* problem = nullptr);
    static std::unique_ptr<SqlitePrefsStore> Open(const std::filesystem::path& file, std::string& error) {
        return Open(file, error, Options{});
    }

    // The default database of a game. `getenv` is injectable for tests.
    static std::filesystem::path DefaultPath(std::string_view gameShortName, const std::function<const char*(const char*)>& getenv);
    static std::filesystem::path DefaultPath(std::string_view gameShortName);

    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    PrefsRead Get(std::string_view key) override;
    std::vector<std::string> Keys(std::string* error = nullptr) override;
    std::string Commit(const PrefsTransaction& t) override;

    const std::filesystem::path& Path() const { return _path; }

    // Marks our databases, so that Open never adopts someone else's SQLite file.
    static constexpr int ApplicationId = 0x51554C4D;  // "QULM"
    static constexpr int SchemaVersion = 1;

private:
    SqlitePrefsStore() = default;
    std::string Error(std::string_view what) const;

    std::filesystem::path _path;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _get = nullptr;
    sqlite3_stmt* _put = nullptr;
    sqlite3_stmt* _delete = nullptr;
    sqlite3_stmt* _keys = nullptr;
    bool _readOnly = false;
    bool _noTable = false;  // read-only, and the file is still empty: no keys
    int _lockFd = -1;       // read-only: holds the shared lock
};

}  // namespace qm
