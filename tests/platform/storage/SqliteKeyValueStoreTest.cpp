#include "platform/core/Log.h"
#include "platform/storage/MemoryKeyValueStore.h"
#include "platform/storage/SqliteKeyValueStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

using namespace Pellmoor::Platform;
namespace fs = std::filesystem;

namespace {

class SqliteKeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "splashfin-sqlite-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _dir = pattern;
        _path = (_dir / "profile.db").string();
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(_dir, ec);
    }

    std::unique_ptr<SqliteKeyValueStore> OpenStore() {
        auto store = SqliteKeyValueStore::Open(_path);
        EXPECT_NE(store, nullptr);
        return store;
    }

    // Rows in the kv table, read with a separate connection.
    int RowCount() {
        sqlite3* db = nullptr;
        int count = -1;
        if (sqlite3_open_v2(_path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* s = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT count(*) FROM kv", -1, &s, nullptr) == SQLITE_OK &&
                sqlite3_step(s) == SQLITE_ROW)
                count = sqlite3_column_int(s, 0);
            sqlite3_finalize(s);
        }
        sqlite3_close(db);
        return count;
    }

    void WriteFile(const std::string& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    static std::string ReadFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::vector<fs::path> CorruptCopies() {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(_dir)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("profile.db.corrupt", 0) == 0 && name.find("-wal") == std::string::npos &&
                name.find("-shm") == std::string::npos)
                found.push_back(entry.path());
        }
        return found;
    }

    fs::path _dir;
    std::string _path;
};

TEST_F(SqliteKeyValueStoreTest, KeepsWhatWasSavedAndDropsWhatWasNot) {
    {
        auto store = OpenStore();
        store->SetInt("A", 1);
        store->SetString("C", "kept");
        EXPECT_TRUE(store->HasUnsavedChanges());
        ASSERT_TRUE(store->Save());
        EXPECT_FALSE(store->HasUnsavedChanges());

        store->SetInt("B", 2);        // never saved
        store->SetInt("A", 100);      // overwrite never saved
        store->DeleteKey("C");        // delete never saved
        EXPECT_EQ(store->GetInt("B"), 2);  // pending writes are visible
        EXPECT_EQ(store->GetInt("A"), 100);
        EXPECT_FALSE(store->HasKey("C"));
        EXPECT_TRUE(store->HasUnsavedChanges());
    }
    auto reopened = OpenStore();
    EXPECT_EQ(reopened->GetInt("A"), 1);
    EXPECT_FALSE(reopened->HasKey("B"));
    EXPECT_EQ(reopened->GetString("C"), "kept");
}

TEST_F(SqliteKeyValueStoreTest, UnsavedWritesAreNotVisibleToOtherReaders) {
    auto store = OpenStore();
    store->SetInt("A", 1);
    ASSERT_TRUE(store->Save());
    store->SetInt("B", 2);
    EXPECT_EQ(RowCount(), 1);
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(RowCount(), 2);
    EXPECT_TRUE(store->Save());  // nothing pending: still a success
}

TEST_F(SqliteKeyValueStoreTest, DeleteAllThenSaveEmptiesTheFile) {
    {
        auto store = OpenStore();
        for (int i = 0; i < 50; ++i) store->SetInt("key" + std::to_string(i), i);
        ASSERT_TRUE(store->Save());
        store->DeleteAll();
        ASSERT_TRUE(store->Save());
    }
    EXPECT_EQ(RowCount(), 0);
    auto reopened = OpenStore();
    EXPECT_FALSE(reopened->HasKey("key0"));
    EXPECT_FALSE(reopened->HasKey("key49"));
}

TEST_F(SqliteKeyValueStoreTest, AwkwardKeysAndValuesRoundTrip) {
    const std::vector<std::string> texts = {
        "",
        "plain",
        "it's \"quoted\"",
        "a;b;c;",
        "'; DROP TABLE kv; --",
        "\" OR 1=1 --",
        "Zürich 東京 🦆 Ελληνικά",
        "line1\nline2\r\n\ttab",
        "100% ?1 :name @x $y",
        std::string("embedded\0nul", 12),
    };
    {
        auto store = OpenStore();
        for (size_t i = 0; i < texts.size(); ++i) {
            store->SetString(texts[i], texts[(i + 1) % texts.size()]);
            store->SetInt("n:" + texts[i], static_cast<int>(i));
        }
        ASSERT_TRUE(store->Save());
    }
    EXPECT_EQ(RowCount(), static_cast<int>(2 * texts.size()));
    auto reopened = OpenStore();
    for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(texts[i]);
        EXPECT_EQ(reopened->GetString(texts[i], "missing"), texts[(i + 1) % texts.size()]);
        EXPECT_EQ(reopened->GetInt("n:" + texts[i], -1), static_cast<int>(i));
    }
}

TEST_F(SqliteKeyValueStoreTest, FloatsKeepTheirExactValue) {
    const float values[] = {0.1f, -0.0f, 1e-40f, 3.4028235e38f, std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    {
        auto store = OpenStore();
        for (size_t i = 0; i < std::size(values); ++i) store->SetFloat("f" + std::to_string(i), values[i]);
        ASSERT_TRUE(store->Save());
    }
    auto reopened = OpenStore();
    for (size_t i = 0; i < std::size(values); ++i) {
        float read = reopened->GetFloat("f" + std::to_string(i), 42.0f);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(values[i])) << i;
    }
}

TEST_F(SqliteKeyValueStoreTest, CreatesMissingParentDirectories) {
    _path = (_dir / "nested" / "deeper" / "profile.db").string();
    {
        auto store = OpenStore();
        ASSERT_NE(store, nullptr);
        store->SetInt("A", 5);
        ASSERT_TRUE(store->Save());
    }
    EXPECT_TRUE(fs::is_regular_file(_path));
    EXPECT_EQ(OpenStore()->GetInt("A"), 5);
}

struct BrokenFile {
    const char* name;
    std::function<std::string(const std::string& goodDatabase)> bytes;
};

class SqliteCorruptFileTest : public SqliteKeyValueStoreTest, public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(SqliteCorruptFileTest, IsMovedAsideAndAFreshStoreWorks) {
    // A real store with enough data to span several pages, as material for
    // the broken variants.
    {
        auto store = OpenStore();
        for (int i = 0; i < 300; ++i) store->SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
        ASSERT_TRUE(store->Save());
    }
    const std::string good = ReadFile(_path);
    const std::string broken = GetParam().bytes(good);
    fs::remove(_path);
    WriteFile(_path, broken);

    {
        LogCapture capture;
        auto store = SqliteKeyValueStore::Open(_path);
        ASSERT_NE(store, nullptr);
        EXPECT_TRUE(capture.ContainsError("profile store " + _path + " is unreadable ("));
        EXPECT_TRUE(capture.ContainsError("; moved it to " + _path + ".corrupt-"));
        EXPECT_TRUE(capture.ContainsError("and starting a fresh profile"));
        EXPECT_EQ(capture.ErrorCount(), 1u);

        auto copies = CorruptCopies();
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(ReadFile(copies[0]), broken);

        EXPECT_FALSE(store->HasKey("key0"));
        store->SetInt("fresh", 1);
        ASSERT_TRUE(store->Save());
    }
    LogCapture capture;
    auto reopened = OpenStore();
    EXPECT_EQ(capture.ErrorCount(), 0u);
    EXPECT_EQ(reopened->GetInt("fresh"), 1);
}

std::string Truncated(const std::string& good) { return good.substr(0, good.size() / 2); }

std::string RandomBytes(const std::string&) {
    std::mt19937 random(1234);
    std::string bytes(8192, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xff);
    return bytes;
}

std::string DamagedPages(const std::string& good) {
    // Keep the header page, scribble over the b-tree pages.
    std::string bytes = good;
    for (size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(0xA5);
    return bytes;
}

std::string ForeignDatabase(const std::string&) {
    // A sound database of some other program.
    std::string path = (fs::temp_directory_path() / ("splashfin-foreign-" + std::to_string(::getpid()) + ".db")).string();
    fs::remove(path);
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('x', 1);", nullptr,
                 nullptr, nullptr);
    sqlite3_close(db);
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    fs::remove(path);
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Broken, SqliteCorruptFileTest,
    ::testing::Values(BrokenFile{"Text", [](const std::string&) { return std::string("hello"); }},
                      BrokenFile{"RandomBytes", RandomBytes}, BrokenFile{"Truncated", Truncated},
                      BrokenFile{"DamagedPages", DamagedPages}, BrokenFile{"ForeignSchema", ForeignDatabase}),
    [](const ::testing::TestParamInfo<BrokenFile>& info) { return std::string(info.param.name); });

TEST_F(SqliteKeyValueStoreTest, RepeatedCorruptionNeverOverwritesAnEarlierCopy) {
    for (int round = 0; round < 3; ++round) {
        WriteFile(_path, "garbage round " + std::to_string(round) + std::string(600, 'x'));
        LogCapture capture;
        auto store = SqliteKeyValueStore::Open(_path);
        ASSERT_NE(store, nullptr);
    }
    auto copies = CorruptCopies();
    ASSERT_EQ(copies.size(), 3u);
    std::vector<std::string> contents;
    for (const auto& copy : copies) contents.push_back(ReadFile(copy).substr(0, 15));
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"garbage round 0", "garbage round 1", "garbage round 2"}));
}

TEST_F(SqliteKeyValueStoreTest, UnusablePathFallsBackToMemoryStore) {
    // The would-be parent directory is a regular file: nothing can be created.
    WriteFile((_dir / "blocker").string(), "not a directory");
    _path = (_dir / "blocker" / "profile.db").string();

    LogCapture capture;
    EXPECT_EQ(SqliteKeyValueStore::Open(_path), nullptr);
    EXPECT_TRUE(capture.ContainsError("cannot create its directory"));

    capture.Clear();
    auto store = SqliteKeyValueStore::OpenOrFallback(_path);
    ASSERT_NE(store, nullptr);
    EXPECT_NE(dynamic_cast<MemoryKeyValueStore*>(store.get()), nullptr);
    EXPECT_TRUE(capture.ContainsError("in-memory profile"));
    store->SetInt("A", 1);
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(ReadFile(_dir / "blocker"), "not a directory");
}

TEST_F(SqliteKeyValueStoreTest, WriteLockHeldElsewhereFailsCleanlyAndRecovers) {
    auto store = OpenStore();
    store->SetInt("A", 1);
    ASSERT_TRUE(store->Save());
    store->SetBusyTimeout(0);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(_path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        LogCapture capture;
        store->SetInt("B", 2);
        EXPECT_TRUE(capture.ContainsError("cannot write key 'B'"));
        EXPECT_FALSE(store->HasKey("B"));
        EXPECT_EQ(store->GetInt("A"), 1);  // reads still work
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    store->SetInt("B", 3);
    ASSERT_TRUE(store->Save());
    store.reset();
    EXPECT_EQ(OpenStore()->GetInt("B"), 3);
}

} // namespace
