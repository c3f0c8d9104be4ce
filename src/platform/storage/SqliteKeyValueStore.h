#pragma once
#include "platform/storage/KeyValueStore.h"

#include <map>
#include <memory>
#include <set>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace Pellmoor::Platform {

// The key-value store on disk: one SQLite database file holding the table
//   kv(key TEXT PRIMARY KEY, type INTEGER, ivalue INTEGER, fvalue REAL, svalue TEXT)
// where type is 1 (int), 2 (float) or 3 (string). A float is kept as its exact
// 32-bit pattern in ivalue (fvalue holds the same value for people reading the
// file).
//
// The whole table is read into memory when the store opens (a profile is a few
// dozen keys), so reads never touch the disk and never wait for a lock. Set* and
// Delete* change the copy in memory and remember the key; Save() writes every
// remembered key in one transaction. Writes that were never saved never reach
// the file, and a crash leaves the last saved state. The journal is WAL with
// synchronous=NORMAL.
//
// Save() runs on the frame loop, so it waits only a few milliseconds for a lock
// another process holds: when the file is locked, full or failing, the values
// stay in memory, the failure is logged once (not at every save point) and the
// next Save() tries again.
//
// All statements are prepared once with bound parameters; keys and values are
// never spliced into SQL text.
class SqliteKeyValueStore final : public KeyValueStore {
public:
    // Opens (or creates) the store at `path`, creating a missing parent
    // directory. A file that SQLite reports as damaged (not a database,
    // malformed, fails the integrity check, or has another schema) is moved
    // aside to "<path>.corrupt-<UTC time>" (never overwriting an earlier one)
    // with an error in the log, and a fresh store begins in its place. Returns
    // nullptr (after logging why) when the file cannot be written now, for
    // example on a full disk, an I/O error, a lock held by another process or a
    // read-only file or directory; such a file is left exactly where it is.
    static std::unique_ptr<SqliteKeyValueStore> Open(const std::string& path);

    // Open(path), or, when that fails, an in-memory store: a copy of what the
    // file holds when it can still be read (the stored progress is shown), else
    // an empty one. The log says that progress will not be saved. Never returns
    // nullptr.
    static std::unique_ptr<KeyValueStore> OpenOrFallback(const std::string& path);

    // The stored rows of the file at `path`, read without writing anything (no
    // journal, no lock files), into a memory store with nothing pending. Returns
    // nullptr when the file cannot be read at all.
    static std::unique_ptr<KeyValueStore> ReadCopy(const std::string& path);

    ~SqliteKeyValueStore() override;

    bool HasKey(const std::string& key) const override;
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;

    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    bool Save() override;

    const std::string& Path() const { return _path; }
    // True while writes are waiting for Save().
    bool HasUnsavedChanges() const;
    // How long Save() waits for a lock held by another process before it keeps
    // the writes for the next save point (default 5 ms: a frame is 16 ms).
    void SetBusyTimeout(int milliseconds);
    int BusyTimeout() const { return _busyTimeoutMs; }

    struct Value {
        int type = 0;
        long long ivalue = 0;
        std::string svalue;
    };

private:
    struct Statements;
    SqliteKeyValueStore(std::string path, sqlite3* db, std::unique_ptr<Statements> statements);

    const Value* Find(const std::string& key, int type) const;
    void Put(const std::string& key, Value value);
    bool WritePending();
    void ReportSaveFailure(int rc);

    std::string _path;
    sqlite3* _db = nullptr;
    std::unique_ptr<Statements> _statements;
    std::map<std::string, Value, std::less<>> _values;
    // Keys changed since the last successful Save(); a key missing from
    // _values is a deletion.
    std::set<std::string, std::less<>> _dirty;
    bool _clearAll = false;
    int _busyTimeoutMs = 5;
    // The failure already reported (0: none), so a locked or full store is
    // reported once and not at every save point.
    int _reportedFailure = 0;
};

} // namespace Pellmoor::Platform
