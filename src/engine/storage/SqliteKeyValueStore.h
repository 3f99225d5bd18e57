#pragma once

#include "engine/storage/KeyValueStore.h"

#include <filesystem>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace Aeon::Storage {

class SqliteKeyValueStore;

// What opening a store gives: the store, or the reason it could not be opened (the line names the file).
struct SqliteOpenResult {
    std::unique_ptr<SqliteKeyValueStore> store;
    std::string error;
};

// The store on disk: one SQLite file holding the table kv(key TEXT PRIMARY KEY, value TEXT NOT NULL).
//
// Each Set, Delete and DeleteAll is its own transaction and is committed before the call returns, so a process
// killed right after a save loses nothing. The file is kept in write-ahead-log mode with normal syncing: a commit
// is written to the log but not synced (a sync costs milliseconds, and tens of them on a busy disk, which the game's
// autosaves must not wait for on the frame), so it survives the program's death but not a power cut. Flush syncs
// the log and folds it back into the database file, so that after it the one file holds everything, durably: the
// saves on pause and quit, and every few minutes of play, end with it. A power cut never damages the file; it can
// only lose the commits since the last Flush.
//
// Keys and values are always bound as statement parameters, never pasted into statement text, and are stored
// byte for byte.
class SqliteKeyValueStore final : public KeyValueStore {
    struct OpenKey {
        explicit OpenKey() = default;
    };

public:
    static constexpr const char* FileName = "store.db";

    // Opens the store at file, creating the file and its folders when they do not exist. Fails, without
    // touching what is there, when the path is a folder, the file is not a database, or it cannot be written.
    static SqliteOpenResult Open(const std::filesystem::path& file);
    // Opens <dataDir>/store.db.
    static SqliteOpenResult OpenInDataDir(const std::filesystem::path& dataDir);

    SqliteKeyValueStore(OpenKey, std::filesystem::path path, sqlite3* database);
    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    std::optional<std::string> Get(std::string_view key) override;
    bool Has(std::string_view key) override;
    void Set(std::string_view key, std::string_view value) override;
    void Delete(std::string_view key) override;
    void DeleteAll() override;
    void Flush() override;

    const std::filesystem::path& Path() const { return _path; }

private:
    struct DatabaseCloser {
        void operator()(sqlite3* database) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    // Prepares the statements the store keeps for its life; returns an error line, empty on success.
    std::string Prepare();
    void FailStep(std::string_view what, std::string_view key);

    std::filesystem::path _path;
    // Declared before the statements so that it is closed after they are finalized.
    Database _database;
    Statement _get;
    Statement _has;
    Statement _set;
    Statement _delete;
    Statement _deleteAll;
};

} // namespace Aeon::Storage
