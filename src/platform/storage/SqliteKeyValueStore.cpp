#include "platform/storage/SqliteKeyValueStore.h"

#include "platform/core/Log.h"
#include "platform/storage/MemoryKeyValueStore.h"

#include <sqlite3.h>

#include <bit>
#include <chrono>
#include <cstdint>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>
#include <vector>

namespace Pellmoor::Platform {

namespace fs = std::filesystem;

namespace {

constexpr int kTypeInt = 1;
constexpr int kTypeFloat = 2;
constexpr int kTypeString = 3;
// How long a statement waits for a lock held by another connection before it
// gives up with SQLITE_BUSY.
constexpr int kBusyTimeoutMs = 3000;

// Finalizes a statement used during opening.
struct ScopedStatement {
    sqlite3_stmt* statement = nullptr;
    ~ScopedStatement() { sqlite3_finalize(statement); }
};

// Resets a long-lived statement and drops its bindings when a call is done.
struct ResetOnExit {
    sqlite3_stmt* statement;
    ~ResetOnExit() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

// Failures that say nothing about the file's health.
bool IsTransient(int rc) {
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_INTERRUPT:
        return true;
    default:
        return false;
    }
}

int BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (!text) return {};
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

// Runs one fixed statement (no parameters) to completion.
int RunFixed(sqlite3* db, const char* sql) {
    ScopedStatement s;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s.statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(s.statement)) == SQLITE_ROW) {
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string UtcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

bool PathExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

const char* const kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

// Moves a broken store (and any journal files beside it, which must not be
// replayed into the fresh store) to a new name that no earlier move used.
bool MoveAside(const std::string& path, std::string& movedTo, std::string& error) {
    const std::string base = path + ".corrupt-" + UtcStamp();
    std::string target = base;
    for (int n = 1; PathExists(target); ++n) target = base + "-" + std::to_string(n);

    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    movedTo = target;
    for (const char* suffix : kCompanionSuffixes) {
        const std::string companion = path + suffix;
        if (!PathExists(companion)) continue;
        fs::rename(companion, target + suffix, ec);
        if (!ec) continue;
        fs::remove(companion, ec);
        if (ec) {
            error = "cannot remove " + companion + ": " + ec.message();
            return false;
        }
    }
    return true;
}

} // namespace

struct SqliteKeyValueStore::Statements {
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
    sqlite3_stmt* eraseAll = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;

    ~Statements() {
        for (sqlite3_stmt* s : {select, upsert, erase, eraseAll, begin, commit, rollback}) sqlite3_finalize(s);
    }

    int Prepare(sqlite3* db) {
        struct Item {
            sqlite3_stmt** target;
            const char* sql;
        };
        const Item items[] = {
            {&select, "SELECT type, ivalue, svalue FROM kv WHERE key = ?1"},
            {&upsert, "INSERT OR REPLACE INTO kv(key, type, ivalue, fvalue, svalue) VALUES(?1, ?2, ?3, ?4, ?5)"},
            {&erase, "DELETE FROM kv WHERE key = ?1"},
            {&eraseAll, "DELETE FROM kv"},
            {&begin, "BEGIN IMMEDIATE"},
            {&commit, "COMMIT"},
            {&rollback, "ROLLBACK"},
        };
        for (const Item& item : items) {
            int rc = sqlite3_prepare_v3(db, item.sql, -1, SQLITE_PREPARE_PERSISTENT, item.target, nullptr);
            if (rc != SQLITE_OK) return rc;
        }
        return SQLITE_OK;
    }
};

namespace {

// Unusable files are moved aside; Unavailable ones (locked by another
// process, read-only, out of memory) are left untouched.
enum class OpenStatus { Ok, Unusable, Unavailable };

struct Opened {
    OpenStatus status = OpenStatus::Unusable;
    std::string reason;
    sqlite3* db = nullptr;
};

Opened Fail(sqlite3* db, int rc, std::string reason) {
    if (db) sqlite3_close_v2(db);
    Opened result;
    result.status = IsTransient(rc) ? OpenStatus::Unavailable : OpenStatus::Unusable;
    result.reason = std::move(reason);
    return result;
}

std::string Message(sqlite3* db, int rc) {
    return db ? std::string(sqlite3_errmsg(db)) : std::string(sqlite3_errstr(rc));
}

// Opens the database at `path` and checks it is a sound store: a database that
// passes the quick integrity check and either has no tables yet (the kv table
// is then created) or has the kv table with the expected columns.
Opened OpenDatabase(const std::string& path) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return Fail(db, rc, Message(db, rc));
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // A write-protected file opens read-only: not broken, but not usable.
    if (sqlite3_db_readonly(db, "main") == 1) return Fail(db, SQLITE_BUSY, "the file is read-only");

    {
        ScopedStatement check;
        rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check.statement, nullptr);
        if (rc != SQLITE_OK) return Fail(db, rc, Message(db, rc));
        rc = sqlite3_step(check.statement);
        if (rc == SQLITE_ROW) {
            std::string verdict = ColumnText(check.statement, 0);
            if (verdict != "ok") return Fail(db, SQLITE_CORRUPT, "integrity check failed: " + verdict);
        } else if (rc != SQLITE_DONE) {
            return Fail(db, rc, Message(db, rc));
        }
    }

    bool hasKv = false;
    std::vector<std::string> otherTables;
    {
        ScopedStatement tables;
        rc = sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                                -1, &tables.statement, nullptr);
        if (rc != SQLITE_OK) return Fail(db, rc, Message(db, rc));
        while ((rc = sqlite3_step(tables.statement)) == SQLITE_ROW) {
            std::string name = ColumnText(tables.statement, 0);
            if (name == "kv")
                hasKv = true;
            else
                otherTables.push_back(std::move(name));
        }
        if (rc != SQLITE_DONE) return Fail(db, rc, Message(db, rc));
    }

    if (hasKv) {
        ScopedStatement info;
        rc = sqlite3_prepare_v2(db, "PRAGMA table_info(kv)", -1, &info.statement, nullptr);
        if (rc != SQLITE_OK) return Fail(db, rc, Message(db, rc));
        bool keyIsPrimary = false;
        int expectedColumns = 0;
        while ((rc = sqlite3_step(info.statement)) == SQLITE_ROW) {
            std::string column = ColumnText(info.statement, 1);
            if (column == "key") keyIsPrimary = sqlite3_column_int(info.statement, 5) == 1;
            if (column == "type" || column == "ivalue" || column == "fvalue" || column == "svalue") ++expectedColumns;
        }
        if (rc != SQLITE_DONE) return Fail(db, rc, Message(db, rc));
        if (!keyIsPrimary || expectedColumns != 4)
            return Fail(db, SQLITE_CORRUPT, "its kv table does not have the expected columns");
    } else if (!otherTables.empty()) {
        std::string names;
        for (const auto& name : otherTables) names += (names.empty() ? "" : ", ") + name;
        return Fail(db, SQLITE_CORRUPT, "it is another kind of database (tables: " + names + ")");
    }

    // journal_mode answers with the mode in force; a file system without WAL
    // support keeps the rollback journal, which is just as safe.
    rc = RunFixed(db, "PRAGMA journal_mode=WAL");
    if (rc == SQLITE_OK) rc = RunFixed(db, "PRAGMA synchronous=NORMAL");
    if (rc == SQLITE_OK && !hasKv)
        rc = RunFixed(db, "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                          "ivalue INTEGER, fvalue REAL, svalue TEXT)");
    if (rc != SQLITE_OK) return Fail(db, rc, Message(db, rc));

    Opened result;
    result.status = OpenStatus::Ok;
    result.db = db;
    return result;
}

struct Row {
    bool found = false;
    int type = 0;
    sqlite3_int64 ivalue = 0;
    std::string svalue;
};

} // namespace

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::Open(const std::string& path) {
    const fs::path filePath(path);
    if (filePath.has_parent_path()) {
        std::error_code ec;
        fs::create_directories(filePath.parent_path(), ec);
        if (ec) {
            Log::Error("profile store " + path + ": cannot create its directory " + filePath.parent_path().string() +
                       " (" + ec.message() + ")");
            return nullptr;
        }
    }

    auto finish = [&](Opened& opened) -> std::unique_ptr<SqliteKeyValueStore> {
        auto statements = std::make_unique<Statements>();
        int rc = statements->Prepare(opened.db);
        if (rc != SQLITE_OK) {
            Log::Error("profile store " + path + ": cannot prepare its statements (" + sqlite3_errmsg(opened.db) + ")");
            statements.reset();
            sqlite3_close_v2(opened.db);
            return nullptr;
        }
        return std::unique_ptr<SqliteKeyValueStore>(new SqliteKeyValueStore(path, opened.db, std::move(statements)));
    };

    Opened opened = OpenDatabase(path);
    if (opened.status == OpenStatus::Ok) return finish(opened);
    if (opened.status == OpenStatus::Unavailable) {
        Log::Error("profile store " + path + " cannot be used now (" + opened.reason + "); the file was left as it is");
        return nullptr;
    }
    if (!PathExists(path)) {
        Log::Error("profile store " + path + " cannot be created (" + opened.reason + ")");
        return nullptr;
    }

    std::string movedTo;
    std::string moveError;
    if (!MoveAside(path, movedTo, moveError)) {
        Log::Error("profile store " + path + " is unreadable (" + opened.reason + ") and could not be moved aside (" +
                   moveError + ")");
        return nullptr;
    }
    Log::Error("profile store " + path + " is unreadable (" + opened.reason + "); moved it to " + movedTo +
               " and starting a fresh profile");

    opened = OpenDatabase(path);
    if (opened.status != OpenStatus::Ok) {
        Log::Error("profile store " + path + ": cannot start a fresh store (" + opened.reason + ")");
        return nullptr;
    }
    return finish(opened);
}

std::unique_ptr<KeyValueStore> SqliteKeyValueStore::OpenOrFallback(const std::string& path) {
    if (auto store = Open(path)) return store;
    Log::Error("profile store " + path + " is not available; using an in-memory profile that will not be kept");
    return std::make_unique<MemoryKeyValueStore>();
}

SqliteKeyValueStore::SqliteKeyValueStore(std::string path, sqlite3* db, std::unique_ptr<Statements> statements)
    : _path(std::move(path)), _db(db), _statements(std::move(statements)) {}

SqliteKeyValueStore::~SqliteKeyValueStore() {
    // Unsaved writes are dropped on purpose: only Save() makes them durable.
    // (No logging here: the store may be destroyed during program exit.)
    if (!sqlite3_get_autocommit(_db)) {
        sqlite3_step(_statements->rollback);
        sqlite3_reset(_statements->rollback);
    }
    _statements.reset();
    sqlite3_close_v2(_db);
}

void SqliteKeyValueStore::ReportError(const std::string& what) const {
    Log::Error("profile store " + _path + ": " + what + " (" + sqlite3_errmsg(_db) + ")");
}

bool SqliteKeyValueStore::HasUnsavedChanges() const { return !sqlite3_get_autocommit(_db); }

void SqliteKeyValueStore::SetBusyTimeout(int milliseconds) { sqlite3_busy_timeout(_db, milliseconds < 0 ? 0 : milliseconds); }

namespace {
Row Lookup(sqlite3_stmt* select, const std::string& key, bool& failed) {
    Row row;
    ResetOnExit reset{select};
    BindText(select, 1, key);
    int rc = sqlite3_step(select);
    if (rc == SQLITE_ROW) {
        row.found = true;
        row.type = sqlite3_column_int(select, 0);
        row.ivalue = sqlite3_column_int64(select, 1);
        row.svalue = ColumnText(select, 2);
    } else if (rc != SQLITE_DONE) {
        failed = true;
    }
    return row;
}
} // namespace

bool SqliteKeyValueStore::HasKey(const std::string& key) const {
    bool failed = false;
    Row row = Lookup(_statements->select, key, failed);
    if (failed) ReportError("cannot read key '" + key + "'");
    return row.found;
}

int SqliteKeyValueStore::GetInt(const std::string& key, int defaultValue) const {
    bool failed = false;
    Row row = Lookup(_statements->select, key, failed);
    if (failed) ReportError("cannot read key '" + key + "'");
    if (!row.found || row.type != kTypeInt) return defaultValue;
    // Only an edited file can hold a wider value; clamp rather than wrap.
    constexpr sqlite3_int64 lo = std::numeric_limits<int>::min();
    constexpr sqlite3_int64 hi = std::numeric_limits<int>::max();
    return static_cast<int>(row.ivalue < lo ? lo : row.ivalue > hi ? hi : row.ivalue);
}

float SqliteKeyValueStore::GetFloat(const std::string& key, float defaultValue) const {
    bool failed = false;
    Row row = Lookup(_statements->select, key, failed);
    if (failed) ReportError("cannot read key '" + key + "'");
    if (!row.found || row.type != kTypeFloat) return defaultValue;
    return std::bit_cast<float>(static_cast<std::uint32_t>(row.ivalue));
}

std::string SqliteKeyValueStore::GetString(const std::string& key, const std::string& defaultValue) const {
    bool failed = false;
    Row row = Lookup(_statements->select, key, failed);
    if (failed) ReportError("cannot read key '" + key + "'");
    if (!row.found || row.type != kTypeString) return defaultValue;
    return row.svalue;
}

bool SqliteKeyValueStore::BeginWrite(const std::string& key) {
    if (!sqlite3_get_autocommit(_db)) return true;
    ResetOnExit reset{_statements->begin};
    if (sqlite3_step(_statements->begin) == SQLITE_DONE) return true;
    ReportError("cannot write key '" + key + "'");
    return false;
}

void SqliteKeyValueStore::RunWrite(sqlite3_stmt* statement, const std::string& key) {
    ResetOnExit reset{statement};
    if (sqlite3_step(statement) != SQLITE_DONE) ReportError("cannot write key '" + key + "'");
}

void SqliteKeyValueStore::SetInt(const std::string& key, int value) {
    if (!BeginWrite(key)) return;
    sqlite3_stmt* s = _statements->upsert;
    BindText(s, 1, key);
    sqlite3_bind_int(s, 2, kTypeInt);
    sqlite3_bind_int64(s, 3, value);
    RunWrite(s, key);
}

void SqliteKeyValueStore::SetFloat(const std::string& key, float value) {
    if (!BeginWrite(key)) return;
    sqlite3_stmt* s = _statements->upsert;
    BindText(s, 1, key);
    sqlite3_bind_int(s, 2, kTypeFloat);
    // The exact bits are what is read back: SQLite folds whole REAL values
    // (and so -0.0) into integers and NaN into NULL. fvalue is a readable copy.
    sqlite3_bind_int64(s, 3, static_cast<sqlite3_int64>(std::bit_cast<std::uint32_t>(value)));
    if (!std::isnan(value)) sqlite3_bind_double(s, 4, static_cast<double>(value));
    RunWrite(s, key);
}

void SqliteKeyValueStore::SetString(const std::string& key, const std::string& value) {
    if (!BeginWrite(key)) return;
    sqlite3_stmt* s = _statements->upsert;
    BindText(s, 1, key);
    sqlite3_bind_int(s, 2, kTypeString);
    BindText(s, 5, value);
    RunWrite(s, key);
}

void SqliteKeyValueStore::DeleteKey(const std::string& key) {
    if (!BeginWrite(key)) return;
    sqlite3_stmt* s = _statements->erase;
    BindText(s, 1, key);
    RunWrite(s, key);
}

void SqliteKeyValueStore::DeleteAll() {
    static const std::string kAllKeys = "(all keys)";
    if (!BeginWrite(kAllKeys)) return;
    RunWrite(_statements->eraseAll, kAllKeys);
}

bool SqliteKeyValueStore::Save() {
    if (sqlite3_get_autocommit(_db)) return true;
    ResetOnExit reset{_statements->commit};
    if (sqlite3_step(_statements->commit) == SQLITE_DONE) return true;
    // A busy commit leaves the transaction open, so a later Save() retries it.
    ReportError("save failed");
    return false;
}

} // namespace Pellmoor::Platform
