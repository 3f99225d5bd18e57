// What only the store on disk does: keep data across runs and crashes, and refuse files it cannot use.

#include "engine/storage/SqliteKeyValueStore.h"

#include "tests/support/engine/TempDirectory.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

using namespace Aeon::Storage;
namespace fs = std::filesystem;

namespace {

// A failed open is recorded but does not stop the test, and the result is then null. The explicit
// move is needed because a member of a local object is not moved by a plain return.
std::unique_ptr<SqliteKeyValueStore> OpenOrFail(const fs::path& file) {
    SqliteOpenResult opened = SqliteKeyValueStore::Open(file);
    EXPECT_TRUE(opened.store) << opened.error;
    EXPECT_EQ(opened.error, "");
    return std::move(opened.store);
}

// Binary mode writes the bytes unchanged. The stream closes on return, so the text is on disk
// before a store opens the file.
void WriteFile(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
}

// Reads the raw bytes so that two states of a file can be compared exactly.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SqliteKeyValueStoreTest, WritesDeletesAndDeleteAllSurviveReopening) {
    Aeon::Testing::TempDirectory folder;
    const fs::path file = folder.Path() / "store.db";
    {
        // The store lives only inside these braces. Its destructor runs at the closing one, so
        // each block opens the file anew and sees only what was really written to it.
        auto store = OpenOrFail(file);
        store->Set("GameData", R"({"LevelRx":{"Value":3}})");
        store->Set("SettingsData", R"({"MusicRx":{"Value":false}})");
        store->Set("Gone", "soon");
        store->Delete("Gone");
    }
    {
        auto store = OpenOrFail(file);
        EXPECT_EQ(store->Get("GameData"), R"({"LevelRx":{"Value":3}})");
        EXPECT_EQ(store->Get("SettingsData"), R"({"MusicRx":{"Value":false}})");
        EXPECT_FALSE(store->Has("Gone"));
        // Checked after one more reopening, since an emptied table has to last like any other
        // write.
        store->DeleteAll();
    }
    auto store = OpenOrFail(file);
    EXPECT_FALSE(store->Has("GameData"));
    EXPECT_FALSE(store->Has("SettingsData"));
}

TEST(SqliteKeyValueStoreTest, WriteIsCommittedWhenSetReturnsEvenIfTheProcessDiesRightAfter) {
    // The fast style forks, so the child starts here with the same path as the parent. The
    // threadsafe style would run the test again from its start and build another temporary folder.
    GTEST_FLAG_SET(death_test_style, "fast");
    Aeon::Testing::TempDirectory folder;
    const fs::path file = folder.Path() / "store.db";
    // The child writes and dies at once: no destructor, no Flush, no orderly close of the file.
    EXPECT_EXIT(
        {
            SqliteOpenResult opened = SqliteKeyValueStore::Open(file);
            if (!opened.store) std::_Exit(2);
            opened.store->Set("GameData", "saved on pause");
            std::_Exit(opened.store->LastError().empty() ? 0 : 3);
        },
        testing::ExitedWithCode(0), "");

    // The child exits with 2 if the store did not open and with 3 if Set reported an error, so a
    // code of 0 means that the write was accepted. Reading it here shows that it also reached the
    // disk.
    auto store = OpenOrFail(file);
    EXPECT_EQ(store->Get("GameData"), "saved on pause");
}

TEST(SqliteKeyValueStoreTest, AfterFlushTheDatabaseFileAloneHoldsEverything) {
    Aeon::Testing::TempDirectory folder;
    const fs::path file = folder.Path() / "store.db";
    auto store = OpenOrFail(file);
    store->Set("GameData", "progress");
    // With a write-ahead log, committed records may still sit in the file beside the database.
    // Flush has to bring them into store.db, or the copy below would lack them.
    store->Flush();
    EXPECT_EQ(store->LastError(), "");

    // A copy of just store.db, taken while the game still runs, must carry the save.
    const fs::path copy = folder.Path() / "copy" / "store.db";
    // The copy gets a folder of its own, so no log file from the original lies next to it and
    // could supply missing records.
    fs::create_directories(copy.parent_path());
    fs::copy_file(file, copy);
    auto copied = OpenOrFail(copy);
    EXPECT_EQ(copied->Get("GameData"), "progress");
}

TEST(SqliteKeyValueStoreTest, FileHoldsTheKvTableThatOtherToolsRead) {
    Aeon::Testing::TempDirectory folder;
    // Neither folder exists yet: opening creates both and adds the file name store.db.
    auto opened = SqliteKeyValueStore::OpenInDataDir(folder.Path() / "nested" / "data");
    ASSERT_TRUE(opened.store) << opened.error;
    EXPECT_EQ(opened.store->Path(), folder.Path() / "nested" / "data" / "store.db");
    opened.store->Set("'); DROP TABLE kv;--", "quoted \"value\"");

    // A second connection, made with plain SQLite while the store is still open, reads the file as
    // another tool would.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(opened.store->Path().c_str(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    // Closes the raw connection on every way out, including a failed assertion. It is declared
    // after the store and so is closed before it.
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
    std::vector<std::string> rows;
    // Captures nothing, so that it converts to the C function pointer SQLite expects, and gets the
    // vector through the void pointer instead. SQLite passes a null pointer for a NULL column, and
    // returning anything but 0 would stop the query.
    const auto collect = [](void* out, int columns, char** values, char**) {
        for (int i = 0; i < columns; ++i) {
            static_cast<std::vector<std::string>*>(out)->emplace_back(values[i] != nullptr ? values[i] : "NULL");
        }
        return 0;
    };
    ASSERT_EQ(sqlite3_exec(db.get(), "SELECT sql FROM sqlite_master WHERE name = 'kv'", collect, &rows, nullptr),
              SQLITE_OK);
    // Appends to the same vector. The first query gives one text and this one a key and a value,
    // hence the three entries expected below.
    ASSERT_EQ(sqlite3_exec(db.get(), "SELECT key, value FROM kv", collect, &rows, nullptr), SQLITE_OK);
    // SQLite keeps the text of the statement that made a table, so even a change of spacing in the
    // store's schema fails here.
    EXPECT_EQ(rows, (std::vector<std::string>{"CREATE TABLE kv(key TEXT PRIMARY KEY, value TEXT NOT NULL)",
                                              "'); DROP TABLE kv;--", "quoted \"value\""}));
}

TEST(SqliteKeyValueStoreTest, UnusablePathIsAnErrorNamingItAndLeavesWhatIsThere) {
    // make sets up the obstacle inside the folder it is given and returns the path to open. It is
    // a function because each case gets a temporary folder of its own, made later in the loop.
    struct BadPath {
        const char* what;
        std::function<fs::path(const fs::path& folder)> make;
        const char* reason;
    };
    const std::string notADatabase = "HH:MM:SS this is a log file, not a database. It holds nothing SQLite reads.";
    const BadPath cases[] = {
        {"a folder in place of the file",
         [](const fs::path& folder) {
             fs::create_directories(folder / "store.db");
             return folder / "store.db";
         },
         "folder"},
        {"a file in place of the folder",
         [](const fs::path& folder) {
             WriteFile(folder / "data", "not a folder");
             return folder / "data" / "store.db";
         },
         "folder"},
        {"a file that is not a database",
         [&](const fs::path& folder) {
             WriteFile(folder / "store.db", notADatabase);
             return folder / "store.db";
         },
         "not a database"},
    };
    for (const BadPath& c : cases) {
        SCOPED_TRACE(c.what);
        Aeon::Testing::TempDirectory folder;
        const fs::path file = c.make(folder.Path());
        SqliteOpenResult opened = SqliteKeyValueStore::Open(file);
        EXPECT_EQ(opened.store, nullptr);
        // The message must give both the path and the reason, so that a log line is enough to find
        // the trouble.
        EXPECT_NE(opened.error.find(file.string()), std::string::npos) << opened.error;
        EXPECT_NE(opened.error.find(c.reason), std::string::npos) << opened.error;
    }

    // Repeats the last case to compare the content: a failed open must not empty, replace or
    // initialise the file.
    Aeon::Testing::TempDirectory folder;
    const fs::path file = folder.Path() / "store.db";
    WriteFile(file, notADatabase);
    EXPECT_EQ(SqliteKeyValueStore::Open(file).store, nullptr);
    EXPECT_EQ(ReadFile(file), notADatabase);

    // SQLite itself takes an empty name as a request for a temporary database, which would lose
    // everything on closing. The store has to report an error instead.
    EXPECT_NE(SqliteKeyValueStore::Open("").error, "");
}

// Another program's database is refused as it is: not switched to the write-ahead log, no table added.
TEST(SqliteKeyValueStoreTest, AForeignDatabaseIsRefusedWithoutAnyChange) {
    // In turn: no kv table, a kv table with other columns, and the right kv table next to a
    // foreign one. The third shows that a matching table alone is not enough to accept a file.
    const char* schemas[] = {
        "CREATE TABLE accounts(id INTEGER PRIMARY KEY, owner TEXT)",
        "CREATE TABLE kv(k INTEGER, v BLOB)",
        "CREATE TABLE kv(key TEXT PRIMARY KEY, value TEXT NOT NULL); CREATE TABLE notes(body TEXT)",
    };
    for (const char* schema : schemas) {
        SCOPED_TRACE(schema);
        Aeon::Testing::TempDirectory folder;
        const fs::path file = folder.Path() / "store.db";
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, schema, nullptr, nullptr, nullptr), SQLITE_OK);
        // Closed before the bytes are read, so the snapshot is complete and no connection stands
        // in the way of the store.
        sqlite3_close(db);
        const std::string before = ReadFile(file);

        SqliteOpenResult opened = SqliteKeyValueStore::Open(file);
        EXPECT_EQ(opened.store, nullptr);
        EXPECT_NE(opened.error.find(file.string()), std::string::npos) << opened.error;
        EXPECT_NE(opened.error.find("left untouched"), std::string::npos) << opened.error;
        // Comparing all bytes also catches a change of journal mode, which SQLite records in the
        // file's header.
        EXPECT_EQ(ReadFile(file), before);
        EXPECT_FALSE(fs::exists(folder.Path() / "store.db-wal"));
    }
}

TEST(SqliteKeyValueStoreTest, ReadOnlyFileIsAnError) {
    // Permission bits do not stop the superuser, so the open would succeed and the test would fail
    // for no good reason.
    if (geteuid() == 0) {
        GTEST_SKIP() << "the superuser may write a read-only file";
    }
    Aeon::Testing::TempDirectory folder;
    const fs::path file = folder.Path() / "store.db";
    // The temporary store is destroyed at the end of this statement, so the file holds a real
    // record and is closed before its permissions change.
    OpenOrFail(file)->Set("GameData", "earned");
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    SqliteOpenResult opened = SqliteKeyValueStore::Open(file);
    // The refusal must come on opening, not at the first Set, when progress would already be at
    // stake.
    EXPECT_EQ(opened.store, nullptr);
    EXPECT_NE(opened.error.find(file.string()), std::string::npos) << opened.error;
    EXPECT_NE(opened.error.find("read-only"), std::string::npos) << opened.error;
}

} // namespace
