/*
 * Tests the SQLite store against real files in a temporary directory: what survives a reopen, what
 * happens to unreadable files, and how the store behaves when the disk or a lock stops it from
 * writing. Many tests save in an inner scope, let the store close, then open the path again, so
 * the values they check must come from the file. Corruption tests replace the file's bytes between
 * the two opens. Fault tests route SQLite through FaultyFileSystem, which becomes the process
 * default and must therefore be created before the stores that use it and outlive them.
 */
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
        // ASSERT stops the test here, before _dir is set, so TearDown does not get a half-made
        // path.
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
        // EXPECT is used because ASSERT returns without a value and so cannot be used in a
        // function that returns one.
        EXPECT_NE(store, nullptr);
        return store;
    }

    // Rows in the kv table, read with a separate connection.
    int RowCount() {
        sqlite3* db = nullptr;
        // Stays -1 if the open, the prepare or the step fails, so a failure cannot pass for an
        // empty table with 0 rows.
        int count = -1;
        if (sqlite3_open_v2(_path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* s = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT count(*) FROM kv", -1, &s, nullptr) == SQLITE_OK &&
                sqlite3_step(s) == SQLITE_ROW)
                count = sqlite3_column_int(s, 0);
            // Must come before the close, since sqlite3_close refuses a connection that still has
            // statements. A failed prepare leaves s null, which finalize accepts.
            sqlite3_finalize(s);
        }
        // Also reached after a failed open, because SQLite usually hands back a handle even then
        // and it has to be released.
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

    // Finds moved-aside databases by their name prefix and skips the -wal and -shm files that can
    // lie beside them, so the result has one entry per database. The directory order is
    // unspecified; callers that compare contents must sort.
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

// The inner scope ends with three changes pending, so this also checks that closing a store does
// not save them.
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
    // "B" is readable through the store but is not in the file yet, so the second connection
    // counts just "A".
    EXPECT_EQ(RowCount(), 1);
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(RowCount(), 2);
    EXPECT_TRUE(store->Save());  // nothing pending: still a success
}

TEST_F(SqliteKeyValueStoreTest, DeleteAllThenSaveEmptiesTheFile) {
    {
        auto store = OpenStore();
        // Fifty rows are saved before DeleteAll, so the second Save has to remove rows from the
        // file and not merely drop pending writes.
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
    // Each text serves as a key and as a value. They cover SQL quoting, statement separators,
    // parameter markers, multi-byte characters and the empty string. The last one needs its
    // explicit length of 12 (8 + 1 + 3 bytes), as a plain literal would end at the embedded nul.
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
            // The value is the next text in the ring, so a key and its value differ and a mix-up
            // shows. With ten texts, index 9 wraps round to the empty string at index 0.
            store->SetString(texts[i], texts[(i + 1) % texts.size()]);
            // The prefix keeps these integer keys apart from the text keys; the empty text becomes
            // "n:".
            store->SetInt("n:" + texts[i], static_cast<int>(i));
        }
        ASSERT_TRUE(store->Save());
    }
    // Ten texts under two keys each make 20 rows. Keys that were cut or merged on the way to the
    // file would lower the count.
    EXPECT_EQ(RowCount(), static_cast<int>(2 * texts.size()));
    auto reopened = OpenStore();
    for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(texts[i]);
        EXPECT_EQ(reopened->GetString(texts[i], "missing"), texts[(i + 1) % texts.size()]);
        EXPECT_EQ(reopened->GetInt("n:" + texts[i], -1), static_cast<int>(i));
    }
}

TEST_F(SqliteKeyValueStoreTest, FloatsKeepTheirExactValue) {
    // Negative zero, a subnormal, the largest finite float, infinity and NaN are the values a
    // conversion is most likely to change. SQLite, for one, turns a NaN bound as a double into
    // NULL.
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
        // Bits are compared because == would accept 0.0 for -0.0 and would reject NaN even when it
        // came back intact.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(values[i])) << i;
    }
}

TEST_F(SqliteKeyValueStoreTest, CreatesMissingParentDirectories) {
    // Two directory levels are missing, so Open has to create the whole chain and not just the
    // last one.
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

// One way to spoil a database. The function gets the bytes of a good file and returns the bytes to
// put in its place; some variants ignore the input.
struct BrokenFile {
    const char* name;
    std::function<std::string(const std::string& goodDatabase)> bytes;
};

// WithParamInterface adds just the parameter. The fixture already derives from testing::Test, and
// TestWithParam would bring in a second copy of that base.
class SqliteCorruptFileTest : public SqliteKeyValueStoreTest, public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(SqliteCorruptFileTest, IsMovedAsideAndAFreshStoreWorks) {
    // A real store with enough data to span several pages, as material for
    // the broken variants.
    {
        auto store = OpenStore();
        // 300 values of 200 characters give at least 60,000 bytes, so half a file, or a file
        // damaged after its first page, still has plenty of content to be wrong about.
        for (int i = 0; i < 300; ++i) store->SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
        ASSERT_TRUE(store->Save());
    }
    // Read after the store has closed, because closing the last connection moves any write-ahead
    // log into the main file.
    const std::string good = ReadFile(_path);
    const std::string broken = GetParam().bytes(good);
    fs::remove(_path);
    WriteFile(_path, broken);

    {
        LogCapture capture;
        auto store = SqliteKeyValueStore::Open(_path);
        ASSERT_NE(store, nullptr);
        // The message is checked in pieces because the reason in brackets and the suffix after
        // ".corrupt-" vary.
        EXPECT_TRUE(capture.ContainsError("profile store " + _path + " is unreadable ("));
        EXPECT_TRUE(capture.ContainsError("; moved it to " + _path + ".corrupt-"));
        EXPECT_TRUE(capture.ContainsError("and starting a fresh profile"));
        EXPECT_EQ(capture.ErrorCount(), 1u);

        auto copies = CorruptCopies();
        ASSERT_EQ(copies.size(), 1u);
        // The copy must match byte for byte: the store may move the file but must not try to
        // repair or alter it.
        EXPECT_EQ(ReadFile(copies[0]), broken);

        // Nothing is salvaged, even where the broken bytes still hold readable rows, as in the
        // truncated file.
        EXPECT_FALSE(store->HasKey("key0"));
        store->SetInt("fresh", 1);
        ASSERT_TRUE(store->Save());
    }
    LogCapture capture;
    auto reopened = OpenStore();
    // The second open must find a sound file. An error here would mean that the replacement was
    // itself judged unreadable.
    EXPECT_EQ(capture.ErrorCount(), 0u);
    EXPECT_EQ(reopened->GetInt("fresh"), 1);
}

// The header survives in the first half but describes more pages than the file now has.
std::string Truncated(const std::string& good) { return good.substr(0, good.size() / 2); }

std::string RandomBytes(const std::string&) {
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(1234);
    std::string bytes(8192, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xff);
    return bytes;
}

std::string DamagedPages(const std::string& good) {
    // Keep the header page, scribble over the b-tree pages.
    std::string bytes = good;
    // 4096 is SQLite's default page size, so the writes start at the second page. A step of 7
    // changes about 585 bytes in each page and leaves the header valid, so the damage cannot be
    // noticed from the header alone.
    for (size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(0xA5);
    return bytes;
}

std::string ForeignDatabase(const std::string&) {
    // A sound database of some other program.
    std::string path = (fs::temp_directory_path() / ("splashfin-foreign-" + std::to_string(::getpid()) + ".db")).string();
    // A file left by an interrupted run would already hold the table and make CREATE TABLE fail.
    fs::remove(path);
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('x', 1);", nullptr,
                 nullptr, nullptr);
    // Closed before the read below so that the file on disk is complete.
    sqlite3_close(db);
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses stop the compiler from reading this line as a function declaration.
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
        // The first 15 characters identify the round and the 600 that follow are padding; the
        // comparison at the end reads back just those 15.
        WriteFile(_path, "garbage round " + std::to_string(round) + std::string(600, 'x'));
        LogCapture capture;
        // The store is destroyed at the end of each round, so the next WriteFile replaces a closed
        // file.
        auto store = SqliteKeyValueStore::Open(_path);
        ASSERT_NE(store, nullptr);
    }
    auto copies = CorruptCopies();
    // The three rounds follow each other quickly, so the suffix must be unique even for moves made
    // at nearly the same moment.
    ASSERT_EQ(copies.size(), 3u);
    std::vector<std::string> contents;
    for (const auto& copy : copies) contents.push_back(ReadFile(copy).substr(0, 15));
    // Directory iteration gives no fixed order, so the contents are sorted before they are
    // compared.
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

    // Without this, messages from the failed Open above would still be in the capture when the
    // fallback is checked.
    capture.Clear();
    auto store = SqliteKeyValueStore::OpenOrFallback(_path);
    ASSERT_NE(store, nullptr);
    // The cast shows which store was returned; the interface alone would not tell a memory store
    // from a SQLite one.
    EXPECT_NE(dynamic_cast<MemoryKeyValueStore*>(store.get()), nullptr);
    EXPECT_TRUE(capture.ContainsError("in-memory profile"));
    store->SetInt("A", 1);
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(ReadFile(_dir / "blocker"), "not a directory");
}

// A SQLite file system that passes everything through to the real one but
// can behave like a full disk (every write and every growth of the shared
// memory file fails) or like a read-only file in a read-only directory (as
// root, chmod cannot show that). It is made the default while a test runs, so
// the store under test opens its real file through it.
class FaultyFileSystem {
public:
    enum class Mode { PassThrough, FullDisk, ReadOnly };

    FaultyFileSystem() {
        // A null name asks for the current default, so this must run before the registration below
        // replaces it.
        _real = sqlite3_vfs_find(nullptr);
        // Copying the whole structure keeps the real functions for everything that is not
        // overridden here, such as time and randomness.
        _vfs = *_real;
        _vfs.zName = "splashfin-faulty";
        // SQLite allocates this many bytes for each open file. The block holds our File first and
        // the real file system's own record straight after it.
        _vfs.szOsFile = static_cast<int>(sizeof(File)) + _real->szOsFile;
        // The callbacks are static, so this pointer is their way back to the object.
        _vfs.pAppData = this;
        _vfs.xOpen = &FaultyFileSystem::Open;
        _vfs.xAccess = &FaultyFileSystem::Access;
        _vfs.xDelete = &FaultyFileSystem::Delete;
        // The 1 makes it the default, so stores opened by path alone go through it.
        sqlite3_vfs_register(&_vfs, 1);
    }
    // Open connections keep using this object, so they must be closed first. The tests get this by
    // declaring it before their stores.
    ~FaultyFileSystem() { sqlite3_vfs_unregister(&_vfs); }
    void SetMode(Mode mode) { _mode = mode; }

private:
    struct File {
        // Must stay the first member: SQLite passes a pointer to it, and Of casts that pointer
        // back to File.
        sqlite3_file base;
        FaultyFileSystem* owner;
        // The real record starts right behind this structure, in the extra room asked for through
        // szOsFile.
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    static FaultyFileSystem& Of(sqlite3_vfs* vfs) { return *static_cast<FaultyFileSystem*>(vfs->pAppData); }
    static File& Of(sqlite3_file* file) { return *reinterpret_cast<File*>(file); }
    static sqlite3_file* Real(sqlite3_file* file) { return Of(file).real(); }
    // The mode is looked up on each call and not stored at open, so SetMode also affects files
    // that are already open.
    static Mode ModeOf(sqlite3_file* file) { return Of(file).owner->_mode; }

    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        FaultyFileSystem& self = Of(vfs);
        File& f = Of(file);
        // SQLite calls xClose after a failed open if pMethods is set, so it has to be null before
        // the early return below.
        f.base.pMethods = nullptr;
        f.owner = &self;
        if (self._mode == Mode::ReadOnly) {
            // In read-only mode just the main database can be opened; journals and write-ahead
            // logs are refused, as they would have to be created beside it.
            if (!(flags & SQLITE_OPEN_MAIN_DB)) return SQLITE_CANTOPEN;
            // A request for read-write with create becomes a plain read-only open, while the other
            // flags, such as the file type, are kept.
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        }
        // The real file system is passed as itself, not as vfs, because it may rely on its own
        // pAppData, which our copy has replaced.
        int rc = self._real->xOpen(self._real, name, f.real(), flags, outFlags);
        // Our methods are installed just when the real file has some, since every forwarder calls
        // through them.
        if (rc == SQLITE_OK && f.real()->pMethods) f.base.pMethods = &kMethods;
        return rc;
    }
    static int Access(sqlite3_vfs* vfs, const char* name, int flags, int* result) {
        FaultyFileSystem& self = Of(vfs);
        int rc = self._real->xAccess(self._real, name, flags, result);
        // Just the writability question is answered with no. Existence checks keep their real
        // result, so the database is still found.
        if (self._mode == Mode::ReadOnly && flags == SQLITE_ACCESS_READWRITE) *result = 0;
        return rc;
    }
    static int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
        FaultyFileSystem& self = Of(vfs);
        if (self._mode == Mode::ReadOnly) return SQLITE_IOERR_DELETE;
        return self._real->xDelete(self._real, name, syncDir);
    }

    static int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
    static int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 o) { return Real(f)->pMethods->xRead(Real(f), p, n, o); }
    static int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
        // Reads have no such check, so in this mode stored data stays readable while new data is
        // refused.
        if (ModeOf(f) == Mode::FullDisk) return SQLITE_FULL;
        return Real(f)->pMethods->xWrite(Real(f), p, n, o);
    }
    static int Truncate(sqlite3_file* f, sqlite3_int64 size) {
        if (ModeOf(f) == Mode::FullDisk) return SQLITE_FULL;
        return Real(f)->pMethods->xTruncate(Real(f), size);
    }
    static int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
    static int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
    static int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
    static int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
    static int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
    static int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
    static int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
    static int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
    static int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
        // A full disk cannot give the shared-memory file its pages; a
        // read-only directory cannot hold one at all.
        if (ModeOf(f) == Mode::FullDisk) return SQLITE_IOERR_SHMSIZE;
        if (ModeOf(f) == Mode::ReadOnly) return SQLITE_IOERR_SHMOPEN;
        return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
    }
    static int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); }
    static void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
    static int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }
    static int Fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return Real(f)->pMethods->xFetch(Real(f), o, n, p); }
    static int Unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), o, p); }

    // The entries are positional and must follow SQLite's order. Version 3 tells SQLite that the
    // shared-memory methods and Fetch and Unfetch are present. One constant table serves all files
    // because the state is in each File.
    static constexpr sqlite3_io_methods kMethods = {
        3,     &Close,      &Read,       &Write,   &Truncate, &Sync,  &FileSize,   &Lock,  &Unlock,
        &CheckReservedLock, &FileControl, &SectorSize, &DeviceCharacteristics, &ShmMap, &ShmLock, &ShmBarrier,
        &ShmUnmap, &Fetch,  &Unfetch,
    };

    sqlite3_vfs* _real = nullptr;
    // SQLite holds the address of this member while it is registered, so the object must stay in
    // place.
    sqlite3_vfs _vfs{};
    Mode _mode = Mode::PassThrough;
};

// A profile that was stored well, then a fault at start-up: the file must stay
// where it is (no move-aside, no fresh file), and the game must play from what
// is stored, saying that progress is not being saved.
class SqliteStartupFaultTest : public SqliteKeyValueStoreTest,
                               public ::testing::WithParamInterface<FaultyFileSystem::Mode> {};

TEST_P(SqliteStartupFaultTest, LeavesTheFileAndShowsTheStoredProfile) {
    {
        auto store = OpenStore();
        store->SetInt("coins", 4321);
        store->SetString("player_name", "Quackers");
        store->SetFloat("volume", 0.25f);
        ASSERT_TRUE(store->Save());
    }
    const std::string before = ReadFile(_path);

    // Created after the profile has been saved and closed, so the setup runs on the normal file
    // system and the fault starts at the next open.
    FaultyFileSystem faulty;
    faulty.SetMode(GetParam());
    LogCapture capture;
    EXPECT_EQ(SqliteKeyValueStore::Open(_path), nullptr);
    // Open gives up with null, but the fallback must still show the stored values, which an empty
    // memory store would not do.
    auto store = SqliteKeyValueStore::OpenOrFallback(_path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("coins"), 4321);
    EXPECT_EQ(store->GetString("player_name"), "Quackers");
    EXPECT_EQ(store->GetFloat("volume"), 0.25f);
    EXPECT_TRUE(capture.ContainsError("progress will NOT be saved"));
    EXPECT_FALSE(capture.Contains("moved it to"));
    EXPECT_TRUE(CorruptCopies().empty());
    // Comparing all bytes also catches a change that would leave the three values readable.
    EXPECT_EQ(ReadFile(_path), before);

    faulty.SetMode(FaultyFileSystem::Mode::PassThrough);
    // With the fault gone the same file opens normally, so the profile was not lost or replaced.
    EXPECT_EQ(OpenStore()->GetInt("coins"), 4321);
}

INSTANTIATE_TEST_SUITE_P(Faults, SqliteStartupFaultTest,
                         ::testing::Values(FaultyFileSystem::Mode::FullDisk, FaultyFileSystem::Mode::ReadOnly),
                         [](const ::testing::TestParamInfo<FaultyFileSystem::Mode>& info) {
                             return std::string(info.param == FaultyFileSystem::Mode::FullDisk ? "FullDisk" : "ReadOnly");
                         });

TEST_F(SqliteKeyValueStoreTest, AFullDiskDuringPlayKeepsTheValuesAndSavesOnceThereIsRoom) {
    FaultyFileSystem faulty;
    // Opened while the mode is still PassThrough; the fault then hits a store that is already
    // running.
    auto store = OpenStore();
    store->SetInt("coins", 10);
    ASSERT_TRUE(store->Save());

    faulty.SetMode(FaultyFileSystem::Mode::FullDisk);
    LogCapture capture;
    store->SetInt("coins", 20);
    EXPECT_FALSE(store->Save());
    store->SetInt("coins", 30);
    EXPECT_FALSE(store->Save());
    EXPECT_EQ(store->GetInt("coins"), 30);
    EXPECT_EQ(capture.ErrorCount(), 1u);  // said once, not at every save point
    EXPECT_TRUE(capture.ContainsError("progress is kept in memory"));

    faulty.SetMode(FaultyFileSystem::Mode::PassThrough);
    // The two failed saves left their changes pending, so this one writes 30, the latest value,
    // without another SetInt.
    EXPECT_TRUE(store->Save());
    EXPECT_TRUE(capture.Contains("progress saved again"));
    // Closes the store so that the 30 read next comes from the file and not from memory.
    store.reset();
    EXPECT_EQ(OpenStore()->GetInt("coins"), 30);
    EXPECT_TRUE(CorruptCopies().empty());
}

TEST_F(SqliteKeyValueStoreTest, AWriteLockHeldElsewhereNeverStallsAndTheValuesAreKept) {
    auto store = OpenStore();
    store->SetInt("A", 1);
    ASSERT_TRUE(store->Save());
    // A save point runs inside a frame: it may wait a few milliseconds for a
    // lock, never the seconds another program can hold one.
    EXPECT_LE(store->BusyTimeout(), 8);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(_path.c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once, where a plain BEGIN would wait for its first write.
    // Other connections can still read.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        LogCapture capture;
        store->SetInt("B", 2);
        EXPECT_FALSE(store->Save());
        store->SetInt("B", 3);
        EXPECT_FALSE(store->Save());
        // Counted before the second store is opened, since that open may log messages of its own.
        // Two failed saves give one error.
        EXPECT_EQ(capture.ErrorCount(), 1u);
        EXPECT_TRUE(capture.ContainsError("is locked by another program"));
        EXPECT_EQ(store->GetInt("B"), 3);  // the value is kept in memory
        EXPECT_EQ(store->GetInt("A"), 1);

        // A store opened while the lock is held shows what is stored.
        auto second = SqliteKeyValueStore::OpenOrFallback(_path);
        EXPECT_EQ(second->GetInt("A"), 1);
    }
    // Releases the lock without having changed anything, so the Save below can write the pending B
    // = 3.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    ASSERT_TRUE(store->Save());
    store.reset();
    EXPECT_EQ(OpenStore()->GetInt("B"), 3);
}

} // namespace
