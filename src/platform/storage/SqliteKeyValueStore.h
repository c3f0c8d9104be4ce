#pragma once
#include "platform/storage/KeyValueStore.h"

#include <memory>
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
// Every Set*/Delete* goes into one open transaction (begun by the first write
// after a Save); Save() commits it. Writes that were never saved never reach
// the file: destroying the store rolls them back, and a crash leaves the last
// saved state. The journal is WAL with synchronous=NORMAL.
//
// All statements are prepared once with bound parameters; keys and values are
// never spliced into SQL text.
class SqliteKeyValueStore final : public KeyValueStore {
public:
    // Opens (or creates) the store at `path`, creating a missing parent
    // directory. A file that is not a usable store (not a database, fails the
    // integrity check, or has another schema) is moved aside to
    // "<path>.corrupt-<UTC time>" (never overwriting an earlier one) with an
    // error in the log, and a fresh store begins in its place. Returns nullptr
    // (after logging why) when no store can be had at that path, for example
    // when the directory cannot be created or written, or the file is
    // read-only or locked by another process (such files are left untouched).
    static std::unique_ptr<SqliteKeyValueStore> Open(const std::string& path);

    // Open(path), or, when that fails, an in-memory store (with an error in the
    // log saying progress will not be kept). Never returns nullptr.
    static std::unique_ptr<KeyValueStore> OpenOrFallback(const std::string& path);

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
    // How long a read or write waits for a lock held by another process
    // before it gives up and logs the failure (default 3000 ms).
    void SetBusyTimeout(int milliseconds);

private:
    struct Statements;
    SqliteKeyValueStore(std::string path, sqlite3* db, std::unique_ptr<Statements> statements);

    bool BeginWrite(const std::string& key);
    void RunWrite(sqlite3_stmt* statement, const std::string& key);
    void ReportError(const std::string& what) const;

    std::string _path;
    sqlite3* _db = nullptr;
    std::unique_ptr<Statements> _statements;
};

} // namespace Pellmoor::Platform
