#pragma once
#include "platform/storage/KeyValueStore.h"

#include <functional>
#include <map>
#include <string>
#include <variant>

namespace Pellmoor::Platform {

// A key-value store that lives in memory only: the store of tests and of runs
// without a data directory. Save() keeps a copy of the values as they were at
// that moment, so tests can tell saved from unsaved values.
class MemoryKeyValueStore final : public KeyValueStore {
public:
    using Value = std::variant<int, float, std::string>;
    using Map = std::map<std::string, Value, std::less<>>;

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

    // The values now, pending writes included.
    const Map& Values() const { return _values; }
    // The values as of the last successful Save() (empty before the first).
    const Map& SavedSnapshot() const { return _saved; }
    bool HasUnsavedChanges() const { return _values != _saved; }
    // Number of successful Save() calls.
    int SaveCount() const { return _saveCount; }
    // While set, Save() fails (logs, returns false, keeps the pending writes):
    // lets tests drive their callers' error paths.
    void SetFailSaves(bool fail) { _failSaves = fail; }

private:
    Map _values;
    Map _saved;
    int _saveCount = 0;
    bool _failSaves = false;
};

} // namespace Pellmoor::Platform
