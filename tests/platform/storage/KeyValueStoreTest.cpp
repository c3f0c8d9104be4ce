/*
 * Checks the key-value store contract by running one set of parameterised tests against a memory
 * store and a SQLite store, then adds tests for the memory store's snapshots and for the
 * process-wide current store. StoreMaker supplies a factory, the fixture calls it with a fresh
 * temporary directory, and the test bodies see just the KeyValueStore interface. The last test
 * changes global state, so it resets the current store at both ends.
 */
#include "platform/core/Log.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/MemoryKeyValueStore.h"
#include "platform/storage/SqliteKeyValueStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>

using namespace Pellmoor::Platform;
namespace fs = std::filesystem;

namespace {

class TempDir {
public:
    TempDir() {
        // mkdtemp overwrites the six X characters in place, so it needs the string's own writable
        // buffer. On failure _path stays empty, which the fixture's SetUp checks.
        std::string pattern = (fs::temp_directory_path() / "splashfin-kvs-XXXXXX").string();
        if (mkdtemp(pattern.data())) _path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        if (!_path.empty()) fs::remove_all(_path, ec);
    }
    const fs::path& Path() const { return _path; }

private:
    fs::path _path;
};

// The behaviour every store shares, run against both implementations.
struct StoreMaker {
    const char* name;
    std::function<std::unique_ptr<KeyValueStore>(const fs::path& dir)> make;
};

class KeyValueStoreContract : public ::testing::TestWithParam<StoreMaker> {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes the framework skip the test body, so the bodies can
        // dereference _store without a check.
        ASSERT_FALSE(_dir.Path().empty());
        _store = GetParam().make(_dir.Path());
        ASSERT_NE(_store, nullptr);
    }
    // Declared before _store so that it is destroyed after it: the database is closed before its
    // directory is removed.
    TempDir _dir;
    std::unique_ptr<KeyValueStore> _store;
};

TEST_P(KeyValueStoreContract, TypedValuesReadBackAndMissingKeysGiveDefaults) {
    KeyValueStore& s = *_store;
    s.SetInt("coins", -42);
    s.SetFloat("volume", 0.35f);
    s.SetString("nick", "Quacker");
    s.SetInt("max", std::numeric_limits<int>::max());
    s.SetInt("min", std::numeric_limits<int>::min());

    EXPECT_EQ(s.GetInt("coins"), -42);
    EXPECT_EQ(s.GetFloat("volume"), 0.35f);
    EXPECT_EQ(s.GetString("nick"), "Quacker");
    EXPECT_EQ(s.GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(s.GetInt("min"), std::numeric_limits<int>::min());

    EXPECT_FALSE(s.HasKey("absent"));
    EXPECT_EQ(s.GetInt("absent", 7), 7);
    EXPECT_EQ(s.GetFloat("absent", 1.5f), 1.5f);
    EXPECT_EQ(s.GetString("absent", "dflt"), "dflt");
    EXPECT_EQ(s.GetString("absent"), "");
}

TEST_P(KeyValueStoreContract, ReadingWithAnotherTypeGivesTheDefault) {
    KeyValueStore& s = *_store;
    s.SetInt("i", 5);
    s.SetFloat("f", 2.5f);
    // The text looks like a number on purpose: GetInt must give -1 below, not a parsed 12.
    s.SetString("s", "12");
    EXPECT_EQ(s.GetString("i", "d"), "d");
    EXPECT_EQ(s.GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(s.GetInt("f", -1), -1);
    EXPECT_EQ(s.GetString("f", "d"), "d");
    EXPECT_EQ(s.GetInt("s", -1), -1);
    EXPECT_EQ(s.GetFloat("s", -1.0f), -1.0f);

    // Writing with another type replaces the value and its type.
    s.SetString("i", "now text");
    EXPECT_EQ(s.GetInt("i", -1), -1);
    EXPECT_EQ(s.GetString("i"), "now text");
}

TEST_P(KeyValueStoreContract, DeleteKeyAndDeleteAll) {
    KeyValueStore& s = *_store;
    s.SetInt("a", 1);
    s.SetString("b", "x");
    s.SetFloat("c", 3.0f);
    s.DeleteKey("a");
    // Deleting an absent key must be harmless and leave "b" and "c" alone.
    s.DeleteKey("never-there");
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_EQ(s.GetInt("a", 9), 9);
    EXPECT_TRUE(s.HasKey("b"));
    s.DeleteAll();
    EXPECT_FALSE(s.HasKey("b"));
    EXPECT_FALSE(s.HasKey("c"));
    // A deleted key must be writable again, and the later Save must not apply the earlier deletion
    // on top of the new value.
    s.SetInt("a", 2);
    EXPECT_EQ(s.GetInt("a"), 2);
    EXPECT_TRUE(s.Save());
    EXPECT_EQ(s.GetInt("a"), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, KeyValueStoreContract,
    ::testing::Values(StoreMaker{"Memory", [](const fs::path&) { return std::make_unique<MemoryKeyValueStore>(); }},
                      StoreMaker{"Sqlite",
                                 [](const fs::path& dir) -> std::unique_ptr<KeyValueStore> {
                                     return SqliteKeyValueStore::Open((dir / "profile.db").string());
                                 }}),
    [](const ::testing::TestParamInfo<StoreMaker>& info) { return std::string(info.param.name); });

TEST(MemoryKeyValueStore, SnapshotShowsOnlySavedValues) {
    MemoryKeyValueStore store;
    store.SetInt("a", 1);
    EXPECT_TRUE(store.SavedSnapshot().empty());
    EXPECT_TRUE(store.HasUnsavedChanges());
    ASSERT_TRUE(store.Save());
    store.SetInt("a", 2);
    store.SetString("b", "new");
    ASSERT_EQ(store.SavedSnapshot().count("a"), 1u);
    EXPECT_EQ(std::get<int>(store.SavedSnapshot().at("a")), 1);
    EXPECT_EQ(store.SavedSnapshot().count("b"), 0u);
    // One Save succeeded; the two writes after it changed the live values but neither the snapshot
    // nor this count.
    EXPECT_EQ(store.SaveCount(), 1);
}

TEST(MemoryKeyValueStore, InjectedSaveFailureLogsAndKeepsPendingWrites) {
    MemoryKeyValueStore store;
    store.SetFailSaves(true);
    store.SetInt("a", 1);
    LogCapture capture;
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(capture.ContainsError("save failed"));
    EXPECT_EQ(store.GetInt("a"), 1);
    store.SetFailSaves(false);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(std::get<int>(store.SavedSnapshot().at("a")), 1);
}

TEST(KeyValueStoreCurrent, DefaultsToMemoryStoreAndCanBeReplaced) {
    KeyValueStore::SetCurrent(nullptr);
    KeyValueStore::Current().SetInt("x", 3);
    EXPECT_EQ(KeyValueStore::Current().GetInt("x"), 3);

    auto mine = std::make_shared<MemoryKeyValueStore>();
    KeyValueStore::SetCurrent(mine);
    EXPECT_EQ(&KeyValueStore::Current(), mine.get());
    // "x" was written to the default store, so its absence shows that the replacement took over
    // without copying values.
    EXPECT_FALSE(KeyValueStore::Current().HasKey("x"));

    KeyValueStore::SetCurrent(nullptr);
    EXPECT_NE(&KeyValueStore::Current(), mine.get());
    // Going back to the default gives an empty store, not the earlier one that held x = 3.
    EXPECT_FALSE(KeyValueStore::Current().HasKey("x"));
    KeyValueStore::SetCurrent(nullptr);
}

} // namespace
