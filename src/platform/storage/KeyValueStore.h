#pragma once
#include <memory>
#include <string>

namespace Pellmoor::Platform {

// The persistent key-value store that holds the player's progress: string
// keys, each holding one int, float or string value.
//
// Values are typed: a key remembers the type it was last written with, and
// reading it as another type returns the default (an int key read with
// GetString gives the default, not its decimal text). Writing a key with a new
// type replaces the old value.
//
// Writes are pending until Save(), the flush. Reads always see pending writes.
// What happens to unsaved writes when the store goes away depends on the
// implementation: the SQLite store drops them.
class KeyValueStore {
public:
    KeyValueStore() = default;
    virtual ~KeyValueStore() = default;
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    virtual bool HasKey(const std::string& key) const = 0;
    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual float GetFloat(const std::string& key, float defaultValue = 0.0f) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;

    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;

    // Makes every pending write durable. Returns false (and logs) on failure;
    // the pending writes are then kept so a later Save() can retry.
    virtual bool Save() = 0;

    // The store the game reads and writes. Until SetCurrent is called (or after
    // it is called with nullptr) this is a fresh in-memory store. The reference
    // stays valid until the next SetCurrent.
    static KeyValueStore& Current();
    static void SetCurrent(std::shared_ptr<KeyValueStore> store);
};

} // namespace Pellmoor::Platform
