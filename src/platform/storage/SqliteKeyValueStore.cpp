/*
 * Keeps a key-value profile in a SQLite file, with the whole table mirrored in memory. Opening
 * checks the file, moves a damaged one aside, loads the rows and prepares the statements; if that
 * fails, the fallback serves an in-memory copy of the rows or an empty store. Reads look only at
 * the map, while writes and deletes change the map and mark what has to reach the file. Save
 * replays a pending clear and then the marked keys in one transaction, and drops the marks only
 * after the commit.
 */
#include "platform/storage/SqliteKeyValueStore.h"

#include "platform/core/Log.h"
#include "platform/storage/MemoryKeyValueStore.h"

#include <sqlite3.h>

#include <bit>
#include <cctype>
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

// These codes are stored in the type column of existing files, so changing one would make saved
// values unreadable or read as another type.
constexpr int kTypeInt = 1;
constexpr int kTypeFloat = 2;
constexpr int kTypeString = 3;

// Finalizes a statement used during opening.
struct ScopedStatement {
    sqlite3_stmt* statement = nullptr;
    // sqlite3_finalize ignores null, so a statement whose prepare failed needs no check.
    ~ScopedStatement() { sqlite3_finalize(statement); }
};

// Resets a long-lived statement and drops its bindings when a call is done.
struct ResetOnExit {
    sqlite3_stmt* statement;
    // Bindings survive a reset. Without the clear, an int written after a string would carry the
    // old text along in svalue.
    ~ResetOnExit() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

// The failures that say the file itself is damaged. Everything else (a full
// disk, an I/O error, a lock, a permission or read-only problem, lack of
// memory) says nothing about the stored progress: such a file is never moved
// aside.
bool IsDamage(int rc) {
    // The low byte of an extended result code is its primary code: SQLITE_CORRUPT_INDEX is 779,
    // and 779 & 0xff gives 11, SQLITE_CORRUPT.
    switch (rc & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return true;
    default:
        return false;
    }
}

// The open phase runs once at start-up, before the first frame, and may wait a
// little longer for another process to let go.
constexpr int kOpenBusyTimeoutMs = 1000;

int BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    // With SQLITE_STATIC SQLite keeps the pointer instead of a copy, so the string must stay alive
    // and unchanged until the statement has been stepped and its bindings are cleared.
    return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    // The text must be fetched before its size: the text call may convert the value, and the byte
    // count then belongs to the converted form. A NULL column reads as an empty string.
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
    // symlink_status does not follow links, so a dangling link still counts as a taken name. A
    // status that cannot be read counts as absent.
    return fs::exists(fs::symlink_status(path, ec));
}

const char* const kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

// Moves a broken store (and any journal files beside it, which must not be
// replayed into the fresh store) to a new name that no earlier move used.
bool MoveAside(const std::string& path, std::string& movedTo, std::string& error) {
    const std::string base = path + ".corrupt-" + UtcStamp();
    std::string target = base;
    // The stamp counts whole seconds, so a second move within the same second finds its name taken
    // and tries the suffix -1, then -2, until one is free.
    for (int n = 1; PathExists(target); ++n) target = base + "-" + std::to_string(n);

    std::error_code ec;
    // The main file goes first: if this fails, nothing has moved yet. The companions then take the
    // same new name plus their suffix, which is where SQLite looks for them when the moved file is
    // opened.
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
        // A companion that cannot be renamed is deleted instead. If even that fails, the error
        // keeps Open from creating a new database next to the old journal.
        fs::remove(companion, ec);
        if (ec) {
            error = "cannot remove " + companion + ": " + ec.message();
            return false;
        }
    }
    return true;
}

} // namespace

// The statements live as long as the connection's store. The pointers start as null, so
// destruction also works after a Prepare that stopped halfway.
struct SqliteKeyValueStore::Statements {
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
    sqlite3_stmt* eraseAll = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;

    ~Statements() {
        for (sqlite3_stmt* s : {upsert, erase, eraseAll, begin, commit, rollback}) sqlite3_finalize(s);
    }

    int Prepare(sqlite3* db) {
        struct Item {
            sqlite3_stmt** target;
            const char* sql;
        };
        // INSERT OR REPLACE swaps the whole row, so a key that changes its type keeps nothing of
        // the old value. BEGIN IMMEDIATE asks for the write lock at once, so another program's
        // write lock shows at the first step and not in the middle of the changes.
        const Item items[] = {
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

// Unusable files are moved aside; Unavailable ones (full disk, I/O error,
// locked by another process, read-only) are left untouched.
enum class OpenStatus { Ok, Unusable, Unavailable };

// db is set only together with Ok, and the receiver must then close it or hand it on. For the
// other outcomes Fail has already closed the connection.
struct Opened {
    OpenStatus status = OpenStatus::Unusable;
    std::string reason;
    sqlite3* db = nullptr;
};

// sqlite3_open_v2 can hand back a connection even when it fails, so that one is closed here too.
// The reason arrives as an own string because the text from sqlite3_errmsg does not outlive the
// connection.
Opened Fail(sqlite3* db, int rc, std::string reason) {
    if (db) sqlite3_close_v2(db);
    Opened result;
    result.status = IsDamage(rc) ? OpenStatus::Unusable : OpenStatus::Unavailable;
    result.reason = std::move(reason);
    return result;
}

// The connection is null when SQLite could not allocate one; the text then comes from the result
// code alone.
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
    sqlite3_busy_timeout(db, kOpenBusyTimeoutMs);
    // A write-protected file opens read-only: not broken, but not writable.
    if (sqlite3_db_readonly(db, "main") == 1) return Fail(db, SQLITE_READONLY, "the file is read-only");

    {
        ScopedStatement check;
        rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check.statement, nullptr);
        if (rc != SQLITE_OK) return Fail(db, rc, Message(db, rc));
        // One step is enough: a sound database answers with the single row "ok", and otherwise the
        // first row already names a problem.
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
        // The escape makes the underscore literal, so only SQLite's own sqlite_ tables are left
        // out. Unescaped, it would match any character and also hide a table called sqliteXdata.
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
        // In table_info, column 1 is the column's name and column 5 its place in the primary key,
        // counted from 1, with 0 for none. Extra columns are accepted, but if one of the four
        // value columns is missing the count stops at 3 and the table is refused.
        while ((rc = sqlite3_step(info.statement)) == SQLITE_ROW) {
            std::string column = ColumnText(info.statement, 1);
            if (column == "key") keyIsPrimary = sqlite3_column_int(info.statement, 5) == 1;
            if (column == "type" || column == "ivalue" || column == "fvalue" || column == "svalue") ++expectedColumns;
        }
        if (rc != SQLITE_DONE) return Fail(db, rc, Message(db, rc));
        if (!keyIsPrimary || expectedColumns != 4)
            return Fail(db, SQLITE_CORRUPT, "its kv table does not have the expected columns");
    } else if (!otherTables.empty()) {
        // The file may be sound, yet it is reported as SQLITE_CORRUPT, because Fail turns only
        // damage codes into Unusable, the status that lets Open move the file away and start
        // afresh.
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

using ValueMap = std::map<std::string, SqliteKeyValueStore::Value, std::less<>>;

// Reads every row of the kv table. A database without the table reads as
// empty.
int ReadAll(sqlite3* db, ValueMap& values) {
    ScopedStatement s;
    // fvalue is not read, since a float is restored from the bits kept in ivalue.
    int rc = sqlite3_prepare_v2(db, "SELECT key, type, ivalue, svalue FROM kv", -1, &s.statement, nullptr);
    if (rc != SQLITE_OK) {
        // A missing table also makes the prepare fail. If the probe runs and ends without a row,
        // the schema was readable and has no kv table, so the store is empty; any other outcome
        // returns the first error.
        ScopedStatement probe;
        if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'kv'", -1,
                               &probe.statement, nullptr) == SQLITE_OK &&
            sqlite3_step(probe.statement) == SQLITE_DONE)
            return SQLITE_OK;
        return rc;
    }
    while ((rc = sqlite3_step(s.statement)) == SQLITE_ROW) {
        SqliteKeyValueStore::Value value;
        // The code is not checked here. A row with a code outside the three is loaded as well:
        // HasKey finds it, the typed getters do not.
        value.type = sqlite3_column_int(s.statement, 1);
        value.ivalue = sqlite3_column_int64(s.statement, 2);
        value.svalue = ColumnText(s.statement, 3);
        values[ColumnText(s.statement, 0)] = std::move(value);
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// "file:" URI of a path, for the query parameters that only URIs can carry.
std::string FileUri(const std::string& path) {
    std::string uri = "file:";
    static const char* hex = "0123456789ABCDEF";
    // Other bytes become a percent sign and two hex digits: a space (0x20) gives %20 and a
    // question mark (0x3F) gives %3F. A raw question mark would end the path and start the query.
    // The unsigned type keeps bytes above 127 valid for isalnum and for the shift.
    for (unsigned char c : fs::absolute(path).string()) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri;
}

// With a 32-bit int, 3000000000 comes back as 2147483647, the nearest value that fits.
int ClampToInt(long long value) {
    constexpr long long lo = std::numeric_limits<int>::min();
    constexpr long long hi = std::numeric_limits<int>::max();
    return static_cast<int>(value < lo ? lo : value > hi ? hi : value);
}

} // namespace

// Returns null when the file cannot be used. Only an Unusable file is moved and replaced; an
// Unavailable one ends the call at once, since its progress may be readable later.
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

    // Takes charge of the open connection: on failure it is closed here, on success it belongs to
    // the returned store, whose destructor closes it.
    auto finish = [&](Opened& opened) -> std::unique_ptr<SqliteKeyValueStore> {
        ValueMap values;
        int rc = ReadAll(opened.db, values);
        if (rc != SQLITE_OK) {
            Log::Error("profile store " + path + " cannot be read now (" + sqlite3_errmsg(opened.db) +
                       "); the file was left as it is");
            sqlite3_close_v2(opened.db);
            return nullptr;
        }
        auto statements = std::make_unique<Statements>();
        rc = statements->Prepare(opened.db);
        if (rc != SQLITE_OK) {
            Log::Error("profile store " + path + ": cannot prepare its statements (" + sqlite3_errmsg(opened.db) + ")");
            statements.reset();
            sqlite3_close_v2(opened.db);
            return nullptr;
        }
        std::unique_ptr<SqliteKeyValueStore> store(new SqliteKeyValueStore(path, opened.db, std::move(statements)));
        store->_values = std::move(values);
        // Replaces the waiting time of the opening phase with the store's own, which then limits
        // how long a Save waits for a lock.
        store->SetBusyTimeout(store->_busyTimeoutMs);
        return store;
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

    // The path is free now, so this creates an empty database with its kv table. A second failure
    // returns null instead of moving again, so there is no loop.
    opened = OpenDatabase(path);
    if (opened.status != OpenStatus::Ok) {
        Log::Error("profile store " + path + ": cannot start a fresh store (" + opened.reason + ")");
        return nullptr;
    }
    return finish(opened);
}

std::unique_ptr<KeyValueStore> SqliteKeyValueStore::ReadCopy(const std::string& path) {
    // A plain read-only connection sees a journal left by a crash; a file in a
    // read-only directory or on a full disk cannot get its lock file, so the
    // second try reads the file as it stands, promising SQLite nobody writes it.
    const std::string immutable = FileUri(path) + "?immutable=1";
    const std::pair<const char*, int> attempts[] = {
        {path.c_str(), SQLITE_OPEN_READONLY},
        {immutable.c_str(), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI},
    };
    for (const auto& [name, flags] : attempts) {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(name, &db, flags, nullptr);
        // Each attempt gets its own map, so rows from a first read that broke off cannot mix with
        // those of the second.
        ValueMap values;
        if (rc == SQLITE_OK) rc = ReadAll(db, values);
        sqlite3_close_v2(db);
        if (rc != SQLITE_OK) continue;

        auto copy = std::make_unique<MemoryKeyValueStore>();
        // The conversions match those of the typed getters, so the copy gives the same values as
        // the SQLite store would. Rows with another type code are left out.
        for (const auto& [key, value] : values) {
            if (value.type == kTypeInt)
                copy->SetInt(key, ClampToInt(value.ivalue));
            else if (value.type == kTypeFloat)
                copy->SetFloat(key, std::bit_cast<float>(static_cast<std::uint32_t>(value.ivalue)));
            else if (value.type == kTypeString)
                copy->SetString(key, value.svalue);
        }
        copy->Save();  // the copy starts with nothing pending
        return copy;
    }
    return nullptr;
}

// Tries the file itself, then a copy of its rows, then an empty profile. The result is never null,
// but only the first of these writes to disk.
std::unique_ptr<KeyValueStore> SqliteKeyValueStore::OpenOrFallback(const std::string& path) {
    if (auto store = Open(path)) return store;
    // The path can be empty here, for example when Open moved a damaged file away and then could
    // not create the new one; that leaves only the empty profile.
    if (PathExists(path)) {
        if (auto copy = ReadCopy(path)) {
            Log::Error("profile store " + path +
                       ": playing from a copy of the stored profile; progress will NOT be saved until the file can be "
                       "written again (free disk space, close the program holding it, or make it writable) and the "
                       "game is restarted");
            return copy;
        }
    }
    Log::Error("profile store " + path + " is not available; using an in-memory profile that will not be kept");
    return std::make_unique<MemoryKeyValueStore>();
}

SqliteKeyValueStore::SqliteKeyValueStore(std::string path, sqlite3* db, std::unique_ptr<Statements> statements)
    : _path(std::move(path)), _db(db), _statements(std::move(statements)) {}

SqliteKeyValueStore::~SqliteKeyValueStore() {
    // Unsaved writes are dropped on purpose: only Save() makes them durable.
    // (No logging here: the store may be destroyed during program exit.)
    _statements.reset();
    // The statements are finalized before this, so the close takes effect at once;
    // sqlite3_close_v2 would otherwise put it off until the last one is gone.
    sqlite3_close_v2(_db);
}

// The flag needs its own test because DeleteAll empties the dirty set while the clear itself is
// still pending.
bool SqliteKeyValueStore::HasUnsavedChanges() const { return _clearAll || !_dirty.empty(); }

void SqliteKeyValueStore::SetBusyTimeout(int milliseconds) {
    _busyTimeoutMs = milliseconds < 0 ? 0 : milliseconds;
    sqlite3_busy_timeout(_db, _busyTimeoutMs);
}

// A key held with another type gives null just like a missing one, which sends the typed getters
// to their default.
const SqliteKeyValueStore::Value* SqliteKeyValueStore::Find(const std::string& key, int type) const {
    auto it = _values.find(key);
    if (it == _values.end() || it->second.type != type) return nullptr;
    return &it->second;
}

bool SqliteKeyValueStore::HasKey(const std::string& key) const { return _values.count(key) != 0; }

int SqliteKeyValueStore::GetInt(const std::string& key, int defaultValue) const {
    const Value* value = Find(key, kTypeInt);
    // Only an edited file can hold a wider value; clamp rather than wrap.
    return value ? ClampToInt(value->ivalue) : defaultValue;
}

float SqliteKeyValueStore::GetFloat(const std::string& key, float defaultValue) const {
    const Value* value = Find(key, kTypeFloat);
    return value ? std::bit_cast<float>(static_cast<std::uint32_t>(value->ivalue)) : defaultValue;
}

std::string SqliteKeyValueStore::GetString(const std::string& key, const std::string& defaultValue) const {
    const Value* value = Find(key, kTypeString);
    return value ? value->svalue : defaultValue;
}

// The map takes the new value at once, while the dirty set notes only the key. Ten writes to one
// key before a Save therefore become one row with the last value.
void SqliteKeyValueStore::Put(const std::string& key, Value value) {
    _values[key] = std::move(value);
    _dirty.insert(key);
}

void SqliteKeyValueStore::SetInt(const std::string& key, int value) { Put(key, Value{kTypeInt, value, {}}); }

void SqliteKeyValueStore::SetFloat(const std::string& key, float value) {
    // 1.0f has the bits 0x3F800000 and is held as 1065353216. The unsigned step keeps the number
    // non-negative even when the sign bit is set: -0.0f is held as 2147483648. GetFloat reverses
    // both casts.
    Put(key, Value{kTypeFloat, static_cast<long long>(std::bit_cast<std::uint32_t>(value)), {}});
}

void SqliteKeyValueStore::SetString(const std::string& key, const std::string& value) {
    Put(key, Value{kTypeString, 0, value});
}

// The key is marked even if it was absent. WritePending takes a marked key without a value as a
// deletion, and a Set before the next Save turns it back into an ordinary write.
void SqliteKeyValueStore::DeleteKey(const std::string& key) {
    _values.erase(key);
    _dirty.insert(key);
}

// Earlier marks can go, since the pending clear removes their rows anyway. Keys set afterwards are
// marked anew and written after the clear: SetInt on a, DeleteAll, SetInt on b leaves only b in
// the file.
void SqliteKeyValueStore::DeleteAll() {
    _values.clear();
    _dirty.clear();
    _clearAll = true;
}

// Writes every pending change in one transaction; on any failure the
// transaction is rolled back and the changes stay pending.
bool SqliteKeyValueStore::WritePending() {
    auto step = [](sqlite3_stmt* statement) {
        ResetOnExit reset{statement};
        return sqlite3_step(statement) == SQLITE_DONE;
    };
    bool ok = step(_statements->begin);
    if (ok && _clearAll) ok = step(_statements->eraseAll);
    for (auto it = _dirty.begin(); ok && it != _dirty.end(); ++it) {
        const std::string& key = *it;
        auto found = _values.find(key);
        if (found == _values.end()) {
            BindText(_statements->erase, 1, key);
            ok = step(_statements->erase);
            continue;
        }
        const Value& value = found->second;
        sqlite3_stmt* s = _statements->upsert;
        BindText(s, 1, key);
        sqlite3_bind_int(s, 2, value.type);
        if (value.type == kTypeString) {
            BindText(s, 5, value.svalue);
        } else {
            sqlite3_bind_int64(s, 3, value.ivalue);
            // The exact bits are what is read back: SQLite folds whole REAL
            // values (and so -0.0) into integers and NaN into NULL. fvalue is a
            // readable copy.
            if (value.type == kTypeFloat) {
                float f = std::bit_cast<float>(static_cast<std::uint32_t>(value.ivalue));
                if (!std::isnan(f)) sqlite3_bind_double(s, 4, static_cast<double>(f));
            }
        }
        ok = step(s);
    }
    if (ok) ok = step(_statements->commit);
    if (!ok) {
        // The code is read before the rollback, whose own result would replace it.
        const int rc = sqlite3_extended_errcode(_db);
        // Autocommit is off only inside a transaction. When BEGIN failed, or SQLite has already
        // rolled back by itself, it is on and there is nothing to undo.
        if (!sqlite3_get_autocommit(_db)) step(_statements->rollback);
        ReportSaveFailure(rc);
        return false;
    }
    return true;
}

// Logs a run of equal failures once: five Saves against a locked file give one message. Another
// kind of failure is logged again, and a later successful write sets the kind back to 0, so the
// next lock is reported anew.
void SqliteKeyValueStore::ReportSaveFailure(int rc) {
    const int kind = rc & 0xff;
    if (kind == _reportedFailure) return;
    _reportedFailure = kind;
    if (kind == SQLITE_BUSY || kind == SQLITE_LOCKED)
        Log::Error("profile store " + _path +
                   " is locked by another program: progress is kept in memory and will be saved once the lock is gone");
    else
        Log::Error("profile store " + _path + ": save failed (" + sqlite3_errstr(rc) +
                   "); progress is kept in memory and will be saved at the next chance");
}

bool SqliteKeyValueStore::Save() {
    if (!HasUnsavedChanges()) return true;
    if (!WritePending()) return false;
    // The marks go only once the commit has succeeded. After a failed Save they remain, and the
    // next one writes the same keys with the values they hold by then.
    _dirty.clear();
    _clearAll = false;
    if (_reportedFailure != 0) {
        _reportedFailure = 0;
        Log::Info("profile store " + _path + ": progress saved again");
    }
    return true;
}

} // namespace Pellmoor::Platform
