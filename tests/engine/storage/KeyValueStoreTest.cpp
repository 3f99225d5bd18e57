// Behaviour every store must share, run against the memory store and the SQLite store alike.

#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/storage/SqliteKeyValueStore.h"

#include "tests/support/engine/TempDirectory.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Aeon::Storage;

namespace {

// The first field only labels failure messages. The other two are strings and not C pointers,
// since the stores are given them by length.
struct StoreCase {
    const char* what;
    std::string key;
    std::string value;
};

// Builds at least 50 * 1024 = 51200 bytes. Each piece contains the length reached so far (0, then
// 24, and so on), so no two pieces are alike and a chunk lost, repeated or moved on the way to the
// store would show in the comparison.
std::string LongValue() {
    std::string value;
    while (value.size() < 50 * 1024) {
        value += "{\"LevelRx\":{\"Value\":" + std::to_string(value.size()) + "}},";
    }
    return value;
}

// Keys and values that a store which pasted text into statements, trimmed, folded case or stopped at odd
// bytes would get wrong.
std::vector<StoreCase> StoreCases() {
    return {
        {"plain record", "GameData", R"({"PlayerNameRx":{"Value":"Player"},"LevelRx":{"Value":1}})"},
        {"empty value", "Empty", ""},
        {"empty key", "", "under the empty key"},
        {"injection-looking key", "'); DROP TABLE kv;--", "still a value"},
        {"injection-looking value", "Injected", "x'); DELETE FROM kv; --"},
        {"quotes and backslashes", "\"quoted\" \\ 'single' `tick`", "\\\"\\n\" ''"},
        {"parameter-looking text", "?1 :name @p $v", "%s%n%d ?2"},
        {"case differs", "gamedata", "lower-case key is another key"},
        {"trailing space", "GameData ", "a trailing space makes another key"},
        {"Cyrillic and emoji", "Имя игрока", "Joueur \xF0\x9F\x8E\xAE \xE2\x80\x94 \xC3\xBC"},
        {"control characters", "Control\t\r\n", "\x01\x02\x1f\x7f\t\r\n"},
        {"bytes that are not UTF-8", "Bytes\xff", "\xff\xfe\x80\xc0 binary-ish"},
        {"50 KB value", "Long", LongValue()},
    };
}

enum class StoreKind { Memory, Sqlite };

// GoogleTest makes a new fixture for each test and each store kind, so every run starts with an
// empty store.
class KeyValueStoreTest : public testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        if (GetParam() == StoreKind::Memory) {
            _store = std::make_unique<MemoryKeyValueStore>();
            return;
        }
        SqliteOpenResult opened = SqliteKeyValueStore::OpenInDataDir(_folder.Path());
        // A failed assertion here makes GoogleTest skip the test body, so Store() is not reached
        // with a null pointer.
        ASSERT_TRUE(opened.store) << opened.error;
        _store = std::move(opened.store);
    }

    KeyValueStore& Store() { return *_store; }

    // Takes the value separately from the case because the second round stores a changed one. The
    // assertion leaves only this helper, so the caller's loop goes on with the next case.
    void ExpectStored(const StoreCase& c, const std::string& value) {
        SCOPED_TRACE(c.what);
        const std::optional<std::string> got = Store().Get(c.key);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(*got, value);
        EXPECT_TRUE(Store().Has(c.key));
        EXPECT_EQ(Store().LastError(), "");
    }

private:
    // Must stay above _store: members are destroyed in reverse order, so the database is closed
    // before its folder is removed.
    Aeon::Testing::TempDirectory _folder;
    std::unique_ptr<KeyValueStore> _store;
};

TEST_P(KeyValueStoreTest, StoresEveryKeyAndValueByteForByte) {
    const std::vector<StoreCase> cases = StoreCases();
    for (const StoreCase& c : cases) {
        Store().Set(c.key, c.value);
        EXPECT_EQ(Store().LastError(), "") << c.what;
    }
    // Read only after every write, so that a write that hit another key shows.
    for (const StoreCase& c : cases) {
        ExpectStored(c, c.value);
    }
    // Writing again under the same keys must replace the values, not add a second record or keep
    // the first. The empty value becomes "!" here.
    for (const StoreCase& c : cases) {
        Store().Set(c.key, c.value + "!");
    }
    for (const StoreCase& c : cases) {
        ExpectStored(c, c.value + "!");
    }
    // An empty view may carry no pointer at all; it is still empty text, not a missing value.
    Store().Set("Empty", std::string_view());
    EXPECT_EQ(Store().Get("Empty"), "");
    EXPECT_EQ(Store().LastError(), "");
}

// A missing key gives nullopt, which callers can tell apart from a stored empty string.
TEST_P(KeyValueStoreTest, MissingKeyIsNotAnError) {
    Store().Set("GameData", "{}");
    EXPECT_EQ(Store().Get("SettingsData"), std::nullopt);
    EXPECT_FALSE(Store().Has("SettingsData"));
    EXPECT_EQ(Store().LastError(), "");
    // Deleting a key that is not there counts as success and leaves the other records alone.
    Store().Delete("SettingsData");
    EXPECT_EQ(Store().LastError(), "");
    EXPECT_EQ(Store().Get("GameData"), "{}");
}

TEST_P(KeyValueStoreTest, DeleteRemovesOnlyItsKeyAndDeleteAllEmptiesTheStore) {
    const std::vector<StoreCase> cases = StoreCases();
    for (const StoreCase& c : cases) {
        Store().Set(c.key, c.value);
    }
    Store().Delete("GameData");
    EXPECT_FALSE(Store().Has("GameData"));
    EXPECT_EQ(Store().Get("GameData"), std::nullopt);
    // These keys differ from the deleted one only in case and in a trailing space, so a loose
    // match in Delete would take them too.
    EXPECT_EQ(Store().Get("gamedata"), "lower-case key is another key");
    EXPECT_EQ(Store().Get("GameData "), "a trailing space makes another key");

    Store().DeleteAll();
    EXPECT_EQ(Store().LastError(), "");
    // The list includes "GameData", which was already gone, so DeleteAll also has to cope with a
    // key removed before it.
    for (const StoreCase& c : cases) {
        EXPECT_FALSE(Store().Has(c.key)) << c.what;
    }
    // The store is still usable after being emptied.
    Store().Set("GameData", "again");
    EXPECT_EQ(Store().Get("GameData"), "again");
}

// The last argument names the variants, so a failure reads as Memory or Sqlite instead of an
// index.
INSTANTIATE_TEST_SUITE_P(BothStores, KeyValueStoreTest, testing::Values(StoreKind::Memory, StoreKind::Sqlite),
                         [](const testing::TestParamInfo<StoreKind>& info) {
                             return info.param == StoreKind::Memory ? "Memory" : "Sqlite";
                         });

TEST(MemoryKeyValueStoreTest, RefusedWriteKeepsTheOldValueAndReportsOnce) {
    MemoryKeyValueStore store;
    std::vector<std::string> reported;
    store.SetErrorSink([&](std::string_view line) { reported.emplace_back(line); });
    store.Set("GameData", "earned");

    store.SetFailWrites(true);
    // A refused write leaves the record as it was and puts the quoted key into the error.
    store.Set("GameData", "lost?");
    EXPECT_NE(store.LastError().find("\"GameData\""), std::string::npos) << store.LastError();
    // Emptying the store counts as a write and is refused too, so the value has to survive this
    // call as well.
    store.DeleteAll();
    EXPECT_EQ(store.Get("GameData"), "earned");
    // The read succeeded, so it no longer carries the error of the write before it.
    EXPECT_EQ(store.LastError(), "");
    // One report for the refused Set and one for the refused DeleteAll. Reading the errors and the
    // value adds none.
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_NE(reported[0].find("GameData"), std::string::npos);

    store.SetFailWrites(false);
    // Writes work again once the switch is off, with nothing left over from the refused ones.
    store.Set("GameData", "saved");
    store.Flush();
    EXPECT_EQ(store.Get("GameData"), "saved");
    EXPECT_EQ(store.FlushCount(), 1);
}

} // namespace
