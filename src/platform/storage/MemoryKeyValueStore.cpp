/*
 * Keeps typed values in a map and answers typed reads through one lookup, so that a missing key
 * and a key of another type both end in the caller's default. Writes and deletes touch only the
 * live map; a successful Save copies that map whole into the snapshot and counts the call.
 */
#include "platform/storage/MemoryKeyValueStore.h"

#include "platform/core/Log.h"

namespace Pellmoor::Platform {

namespace {
template <class T>
const T* Find(const MemoryKeyValueStore::Map& values, const std::string& key) {
    auto it = values.find(key);
    if (it == values.end()) return nullptr;
    // The pointer leads into the map's own value, so it must be used before that key is rewritten
    // or erased.
    return std::get_if<T>(&it->second);
}
} // namespace

bool MemoryKeyValueStore::HasKey(const std::string& key) const { return _values.count(key) != 0; }

int MemoryKeyValueStore::GetInt(const std::string& key, int defaultValue) const {
    const int* value = Find<int>(_values, key);
    return value ? *value : defaultValue;
}

float MemoryKeyValueStore::GetFloat(const std::string& key, float defaultValue) const {
    const float* value = Find<float>(_values, key);
    return value ? *value : defaultValue;
}

std::string MemoryKeyValueStore::GetString(const std::string& key, const std::string& defaultValue) const {
    const std::string* value = Find<std::string>(_values, key);
    return value ? *value : defaultValue;
}

void MemoryKeyValueStore::SetInt(const std::string& key, int value) { _values[key] = value; }
void MemoryKeyValueStore::SetFloat(const std::string& key, float value) { _values[key] = value; }
void MemoryKeyValueStore::SetString(const std::string& key, const std::string& value) { _values[key] = value; }

void MemoryKeyValueStore::DeleteKey(const std::string& key) { _values.erase(key); }
void MemoryKeyValueStore::DeleteAll() { _values.clear(); }

bool MemoryKeyValueStore::Save() {
    // Leaving before the copy keeps the snapshot and the count as the last successful Save left
    // them.
    if (_failSaves) {
        Log::Error("in-memory store: save failed (failure injected for testing)");
        return false;
    }
    _saved = _values;
    ++_saveCount;
    return true;
}

} // namespace Pellmoor::Platform
