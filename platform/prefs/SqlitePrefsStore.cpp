#include "platform/prefs/SqlitePrefsStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>

#include <fmt/format.h>

#include "platform/XdgFolders.h"

namespace qm {

namespace {

// [SECTION] Files and folders

// Creates each missing folder of `dir` with mode 0700: the folders hold nothing but player data.
bool MakeFolders(const std::filesystem::path& dir, std::string& error) {
    std::filesystem::path current;
    for (const auto& part : dir) {
        current /= part;
        if (current.empty() || current == current.root_path()) continue;
        if (::mkdir(current.c_str(), 0700) == 0 || errno == EEXIST) continue;
        error = fmt::format("cannot create the folder {}: {}", current.string(), std::strerror(errno));
        return false;
    }
    return true;
}

// [SECTION] Statements

class Statement {
public:
    Statement(sqlite3* db, const char* sql) { _rc = sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr); }
    ~Statement() { sqlite3_finalize(_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return _stmt; }
    int rc() const { return _rc; }

private:
    sqlite3_stmt* _stmt = nullptr;
    int _rc = SQLITE_OK;
};

// Runs one statement with no parameters and returns its first column of the first row as text.
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    Statement s(db, sql);
    if (s.rc() != SQLITE_OK) return s.rc();
    int rc = sqlite3_step(s.get());
    if (rc == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(s.get(), 0);
        out = t ? reinterpret_cast<const char*>(t) : "";
        while (sqlite3_step(s.get()) == SQLITE_ROW) {
        }
        return SQLITE_OK;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int QueryInt(sqlite3* db, const char* sql, long long& out) {
    Statement s(db, sql);
    if (s.rc() != SQLITE_OK) return s.rc();
    int rc = sqlite3_step(s.get());
    if (rc == SQLITE_ROW) {
        out = sqlite3_column_int64(s.get(), 0);
        return SQLITE_OK;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

using Problem = SqlitePrefsStore::Problem;

// `path` for a "file:" URI: everything but unreserved characters and "/" percent-encoded.
std::string UriPath(const std::string& path) {
    std::string out;
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += fmt::format("%{:02X}", c);
        }
    }
    return out;
}

// When the folder of `path` is what keeps the game from creating files in it (the database
// itself when missing, and always the log beside it), a message that names the folder; "" when
// the folder is fine.
std::string FolderProblem(const std::filesystem::path& path) {
    std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    if (::access(folder.c_str(), W_OK | X_OK) == 0) return {};
    std::string why = std::strerror(errno);
    struct stat st {};
    std::string mode = ::stat(folder.c_str(), &st) == 0 ? fmt::format(", mode {:o}", st.st_mode & 07777) : "";
    return fmt::format(
        "The folder {} does not let the game create files in it ({}{}); the save database {} needs its log beside it. "
        "Check the folder's permissions.",
        folder.string(), why, mode, path.string());
}

// What a failed open means for the player, by SQLite's primary result code. `writing`: the store
// was to be opened for writing, so a folder that forbids new files is the cause to name.
std::string Explain(int rc, const std::filesystem::path& path, std::string_view detail, bool writing, Problem* problem) {
    Problem kind = Problem::Unusable;
    std::string message;
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            kind = Problem::InUse;
            message = fmt::format(
                "The save database {} is in use by another running copy of the game (or a tool). Close it and start again.", path.string());
            break;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            kind = Problem::Damaged;
            message = fmt::format(
                "The save database {} is damaged ({}). It was left untouched; move it away to start with a new profile, or "
                "ask for help to recover it.",
                path.string(), detail);
            break;
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_READONLY:
        case SQLITE_AUTH:
            kind = Problem::NoAccess;
            if (writing) message = FolderProblem(path);
            if (message.empty())
                message = fmt::format("The save database {} cannot be opened for reading and writing ({}). Check its permissions.",
                                      path.string(), detail);
            break;
        default:
            // SQLite reports a log it cannot create beside the database as an I/O error.
            if (writing) message = FolderProblem(path);
            if (!message.empty()) {
                kind = Problem::NoAccess;
            } else {
                message = fmt::format("The save database {} cannot be used ({}). It was left untouched.", path.string(), detail);
            }
    }
    if (problem) *problem = kind;
    return message;
}

}  // namespace

// [SECTION] Paths

std::filesystem::path SqlitePrefsStore::DefaultPath(std::string_view gameShortName, const std::function<const char*(const char*)>& getenv) {
    return XdgGameFolder("XDG_DATA_HOME", ".local/share", gameShortName, getenv) / "prefs.sqlite3";
}

std::filesystem::path SqlitePrefsStore::DefaultPath(std::string_view gameShortName) {
    return DefaultPath(gameShortName, [](const char* name) { return std::getenv(name); });
}

// [SECTION] Opening

std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::Open(const std::filesystem::path& file, std::string& error, const Options& options,
                                                         Problem* problem) {
    std::unique_ptr<SqlitePrefsStore> store(new SqlitePrefsStore());
    store->_path = file;
    store->_readOnly = options.readOnly;
    const std::string path = file.string();
    auto refuse = [&](Problem kind, std::string message) {
        error = std::move(message);
        if (problem) *problem = kind;
        return nullptr;
    };
    // Only a store that writes needs the folder: for the database it creates and the log beside it.
    auto explain = [&](int code, std::string_view detail) {
        Problem kind = Problem::Unusable;
        error = Explain(code, file, detail, !options.readOnly, &kind);
        if (problem) *problem = kind;
        return nullptr;
    };

    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno != ENOENT) return explain(SQLITE_CANTOPEN, std::strerror(errno));
        if (!options.createIfMissing || options.readOnly)
            return refuse(Problem::Unusable, fmt::format("There is no save database at {}.", path));
        // Only a file that does not exist is created, and with the player's permissions only.
        std::string folderError;
        if (file.has_parent_path() && !MakeFolders(file.parent_path(), folderError))
            return refuse(Problem::NoAccess, fmt::format("The save database {} cannot be created: {}.", path, folderError));
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) {
            std::string why = std::strerror(errno);
            std::string folder = FolderProblem(file);
            return refuse(Problem::NoAccess,
                          folder.empty() ? fmt::format("The save database {} cannot be created: {}.", path, why) : folder);
        }
        if (fd >= 0) ::close(fd);
    } else if (!S_ISREG(st.st_mode)) {
        return refuse(Problem::Unusable, fmt::format("The save database {} is not a regular file.", path));
    } else if (::access(path.c_str(), options.readOnly ? R_OK : R_OK | W_OK) != 0) {
        std::string why = std::strerror(errno);
        return refuse(Problem::NoAccess, fmt::format("The save database {} cannot be opened for {} ({}). Check its permissions.", path,
                                                     options.readOnly ? "reading" : "reading and writing", why));
    }

    std::string target = path;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    if (options.readOnly) {
        // SQLite cannot read a write-ahead-log database read-only without creating the log and its
        // index beside it. A database the game closed has no log, so it is read as an immutable
        // file, under a shared lock taken here in SQLite's own lock bytes: the game (which holds
        // them exclusively while it runs) and this reader exclude each other as two SQLite
        // connections would. Open-file-description locks conflict with SQLite's even inside one
        // process.
        store->_lockFd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (store->_lockFd < 0) return explain(SQLITE_CANTOPEN, std::strerror(errno));
        constexpr off_t kPendingByte = 0x40000000;  // SQLite's lock bytes: pending, reserved, shared range
        struct flock lock {};
        lock.l_type = F_RDLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = kPendingByte;
        lock.l_len = 2 + 510;
        if (::fcntl(store->_lockFd, F_OFD_SETLK, &lock) != 0) {
            if (errno == EAGAIN || errno == EACCES) return explain(SQLITE_BUSY, "locked");
            return explain(SQLITE_CANTOPEN, std::strerror(errno));
        }
        struct stat log {};
        if (::stat((path + "-wal").c_str(), &log) == 0 && log.st_size > 0)
            return refuse(Problem::Unusable,
                          fmt::format("The save database {} was not closed by the game: its last saves are still in {}-wal. Start the "
                                      "game once (it takes them in), then try again. Nothing was changed.",
                                      path, path));
        target = "file:" + UriPath(path) + "?mode=ro&immutable=1";
        flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
    }
    int rc = sqlite3_open_v2(target.c_str(), &store->_db, flags, nullptr);
    if (rc != SQLITE_OK) return explain(rc, store->_db ? sqlite3_errmsg(store->_db) : sqlite3_errstr(rc));
    sqlite3* db = store->_db;
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, options.busyTimeoutMs);

    auto fail = [&](int code) { return explain(code, sqlite3_errmsg(db)); };

    // The lock is taken before anything is read and kept until the store closes: a second copy of
    // the game must fail here rather than interleave its writes with ours. With an exclusive lock
    // the write-ahead log needs no shared-memory index either. A reader holds its lock from above.
    std::string mode;
    if ((rc = QueryText(db, "PRAGMA locking_mode=EXCLUSIVE", mode)) != SQLITE_OK) return fail(rc);
    if (!options.readOnly) {
        if ((rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);
        if ((rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);
    }
    // A damaged file must be reported before anything is written into it.
    std::string check;
    if ((rc = QueryText(db, "PRAGMA quick_check", check)) != SQLITE_OK) return fail(rc);
    if (check != "ok") return explain(SQLITE_CORRUPT, check);

    long long appId = 0, version = 0, tables = 0;
    if ((rc = QueryInt(db, "PRAGMA application_id", appId)) != SQLITE_OK) return fail(rc);
    if ((rc = QueryInt(db, "PRAGMA user_version", version)) != SQLITE_OK) return fail(rc);
    if ((rc = QueryInt(db, "SELECT count(*) FROM sqlite_schema", tables)) != SQLITE_OK) return fail(rc);
    if (appId == 0 && tables == 0) {
        if (options.readOnly) {
            // An empty file (one the game created and never wrote): no keys, and it stays empty.
            store->_noTable = true;
            return store;
        }
        // A new (empty) database: ours from now on. The value column has no declared type, so
        // SQLite keeps every value exactly as bound ("007" stays text, 7 stays an integer).
        const char* schema =
            "BEGIN IMMEDIATE;"
            "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
            "PRAGMA application_id=1364544589;"
            "PRAGMA user_version=1;"
            "COMMIT;";
        static_assert(ApplicationId == 1364544589);
        if ((rc = sqlite3_exec(db, schema, nullptr, nullptr, nullptr)) != SQLITE_OK) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return fail(rc);
        }
    } else if (appId != ApplicationId) {
        return refuse(Problem::Unusable,
                      fmt::format("{} is an SQLite database of another program, not a save database. It was left untouched.", path));
    } else if (version > SchemaVersion) {
        return refuse(Problem::Unusable,
                      fmt::format("The save database {} was written by a newer version of the game. It was left untouched.", path));
    }

    if (!options.readOnly) {
        // Only now, with the file known to be ours, is its journal mode changed (which writes its
        // header). The mode is stored in the file; synchronous is per connection.
        if ((rc = QueryText(db, "PRAGMA journal_mode=WAL", mode)) != SQLITE_OK) return fail(rc);
        if (mode != "wal") return explain(SQLITE_ERROR, "write-ahead logging is not available: " + mode);
        if ((rc = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);
    }

    struct {
        sqlite3_stmt** stmt;
        const char* sql;
    } statements[] = {
        {&store->_get, "SELECT value FROM prefs WHERE key = ?1"},
        {&store->_put, "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
        {&store->_delete, "DELETE FROM prefs WHERE key = ?1"},
        {&store->_keys, "SELECT key FROM prefs ORDER BY key"},
    };
    for (auto& s : statements) {
        if ((rc = sqlite3_prepare_v3(db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr)) != SQLITE_OK) return fail(rc);
    }
    return store;
}

SqlitePrefsStore::~SqlitePrefsStore() {
    for (sqlite3_stmt* s : {_get, _put, _delete, _keys}) sqlite3_finalize(s);
    // Closing the last connection checkpoints the log into the database file.
    if (_db) sqlite3_close_v2(_db);
    if (_lockFd >= 0) ::close(_lockFd);
}

std::string SqlitePrefsStore::Error(std::string_view what) const {
    return fmt::format("{} in {}: {}", what, _path.string(), sqlite3_errmsg(_db));
}

// [SECTION] Reading and writing

PrefsRead SqlitePrefsStore::Get(std::string_view key) {
    PrefsRead r;
    if (_noTable) return r;
    sqlite3_reset(_get);
    sqlite3_bind_text(_get, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(_get);
    if (rc == SQLITE_ROW) {
        switch (sqlite3_column_type(_get, 0)) {
            case SQLITE_INTEGER: {
                sqlite3_int64 v = sqlite3_column_int64(_get, 0);
                if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
                    r.error = fmt::format("reading \"{}\" in {}: the number {} is out of range", key, _path.string(), v);
                } else {
                    r.value = PrefsValue(static_cast<int>(v));
                }
                break;
            }
            case SQLITE_TEXT:
            case SQLITE_BLOB: {
                const void* data = sqlite3_column_blob(_get, 0);
                int size = sqlite3_column_bytes(_get, 0);
                r.value = PrefsValue(std::string(static_cast<const char*>(data), data ? static_cast<std::size_t>(size) : 0));
                break;
            }
            default:
                r.error = fmt::format("reading \"{}\" in {}: the value is neither text nor a whole number", key, _path.string());
        }
    } else if (rc != SQLITE_DONE) {
        r.error = Error(fmt::format("reading \"{}\"", key));
    }
    sqlite3_reset(_get);
    sqlite3_clear_bindings(_get);
    return r;
}

std::vector<std::string> SqlitePrefsStore::Keys(std::string* error) {
    std::vector<std::string> keys;
    if (_noTable) return keys;
    sqlite3_reset(_keys);
    int rc;
    while ((rc = sqlite3_step(_keys)) == SQLITE_ROW) {
        const void* data = sqlite3_column_blob(_keys, 0);
        int size = sqlite3_column_bytes(_keys, 0);
        keys.emplace_back(static_cast<const char*>(data), data ? static_cast<std::size_t>(size) : 0);
    }
    if (rc != SQLITE_DONE) {
        if (error) *error = Error("listing the keys");
        keys.clear();
    }
    sqlite3_reset(_keys);
    return keys;
}

std::string SqlitePrefsStore::Commit(const PrefsTransaction& t) {
    if (t.empty()) return {};
    if (_readOnly) return fmt::format("saving in {}: the store was opened for reading only", _path.string());
    if (sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return Error("starting a save");
    for (const auto& w : t.Writes()) {
        sqlite3_stmt* s = w.value ? _put : _delete;
        sqlite3_reset(s);
        sqlite3_bind_text(s, 1, w.key.data(), static_cast<int>(w.key.size()), SQLITE_STATIC);
        if (w.value) {
            if (const auto* text = std::get_if<std::string>(&*w.value)) {
                sqlite3_bind_text(s, 2, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
            } else {
                sqlite3_bind_int(s, 2, std::get<int>(*w.value));
            }
        }
        int rc = sqlite3_step(s);
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        if (rc != SQLITE_DONE) {
            std::string message = Error(fmt::format("writing \"{}\"", w.key));
            sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
            return message;
        }
    }
    if (sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::string message = Error("finishing a save");
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return message;
    }
    return {};
}

}  // namespace qm
