#include "engine/storage/SqliteKeyValueStore.h"

#include <sqlite3.h>

#include <system_error>

namespace Aeon::Storage {

namespace {

// How long a write waits for another connection (a second instance, a tool reading the file) to let go of the file
// before it fails.
constexpr int BusyTimeoutMs = 2000;

std::string OpenError(const std::filesystem::path& file, std::string_view reason) {
    std::string message = "store ";
    message += file.string();
    message += " cannot be opened: ";
    message += reason;
    return message;
}

// An empty view may carry a null pointer, which SQLite would store as NULL rather than as empty text.
const char* TextPointer(std::string_view text) {
    return text.data() != nullptr ? text.data() : "";
}

bool BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text64(statement, index, TextPointer(text), text.size(), SQLITE_STATIC, SQLITE_UTF8) ==
           SQLITE_OK;
}

// Leaves a kept statement ready for its next use: resets it (which also ends its read of the file) and drops
// the bindings, which point into the caller's memory.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : _statement(statement) {}
    ~StatementUse() {
        sqlite3_reset(_statement);
        sqlite3_clear_bindings(_statement);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* _statement;
};

bool Execute(sqlite3* database, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(database, sql, nullptr, nullptr, &message) == SQLITE_OK) {
        return true;
    }
    error = message != nullptr ? message : sqlite3_errmsg(database);
    sqlite3_free(message);
    return false;
}

// True for an empty database and for one that holds the store's table and nothing else of its own; otherwise false
// with the reason. Reads only.
bool CheckSchema(sqlite3* database, std::string& error) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(database, "SELECT type, name FROM sqlite_master", -1, &raw, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(database);
        return false;
    }
    bool hasKv = false;
    std::string foreign;
    int code = SQLITE_OK;
    while ((code = sqlite3_step(raw)) == SQLITE_ROW) {
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(raw, 1));
        const std::string_view typeText = type ? type : "";
        const std::string_view nameText = name ? name : "";
        if (typeText == "table" && nameText == "kv") {
            hasKv = true;
        } else if (nameText.rfind("sqlite_", 0) != 0 && foreign.empty()) {
            foreign = std::string(typeText) + " \"" + std::string(nameText) + "\"";
        }
    }
    if (code != SQLITE_DONE) {
        error = sqlite3_errmsg(database);
        sqlite3_finalize(raw);
        return false;
    }
    sqlite3_finalize(raw);
    if (!foreign.empty()) {
        error = "it is another program's database (it holds the " + foreign + "); it is left untouched";
        return false;
    }
    if (!hasKv) {
        return true;
    }
    // The table must have the two text columns the store reads and writes.
    if (sqlite3_prepare_v2(database, "SELECT key, value FROM kv LIMIT 0", -1, &raw, nullptr) != SQLITE_OK) {
        error = std::string("its kv table is not the store's (") + sqlite3_errmsg(database) + "); it is left untouched";
        return false;
    }
    sqlite3_finalize(raw);
    return true;
}

} // namespace

void SqliteKeyValueStore::DatabaseCloser::operator()(sqlite3* database) const {
    sqlite3_close_v2(database);
}

void SqliteKeyValueStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqliteOpenResult SqliteKeyValueStore::OpenInDataDir(const std::filesystem::path& dataDir) {
    return Open(dataDir / FileName);
}

SqliteOpenResult SqliteKeyValueStore::Open(const std::filesystem::path& file) {
    SqliteOpenResult result;
    if (file.empty()) {
        result.error = OpenError(file, "no path given");
        return result;
    }

    std::error_code ec;
    const std::filesystem::path folder = file.parent_path();
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            result.error = OpenError(file, "cannot create the folder " + folder.string() + ": " + ec.message());
            return result;
        }
    }
    if (std::filesystem::is_directory(file, ec)) {
        result.error = OpenError(file, "it is a folder, not a database file");
        return result;
    }

    sqlite3* raw = nullptr;
    const int openCode = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite hands back a connection even when opening fails, so that the reason can be read from it.
    Database database(raw);
    if (openCode != SQLITE_OK) {
        result.error = OpenError(file, database ? sqlite3_errmsg(database.get()) : sqlite3_errstr(openCode));
        return result;
    }
    sqlite3_extended_result_codes(database.get(), 1);
    sqlite3_busy_timeout(database.get(), BusyTimeoutMs);

    // A file the process may not write is opened for reading only, silently; saves would then fail one by one.
    if (sqlite3_db_readonly(database.get(), "main") == 1) {
        result.error = OpenError(file, "the file is read-only");
        return result;
    }

    // The first statement only reads the file, which is where a file that is not a database shows itself; and a
    // database of some other program is refused before anything (the journal mode included) is changed in it.
    std::string error;
    if (!CheckSchema(database.get(), error)) {
        result.error = OpenError(file, error);
        return result;
    }
    if (!Execute(database.get(), "PRAGMA journal_mode=WAL", error) ||
        !Execute(database.get(), "PRAGMA synchronous=NORMAL", error) ||
        !Execute(database.get(), "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value TEXT NOT NULL)", error)) {
        result.error = OpenError(file, error);
        return result;
    }

    auto store = std::make_unique<SqliteKeyValueStore>(OpenKey{}, file, database.release());
    error = store->Prepare();
    if (!error.empty()) {
        result.error = OpenError(file, error);
        return result;
    }
    result.store = std::move(store);
    return result;
}

SqliteKeyValueStore::SqliteKeyValueStore(OpenKey, std::filesystem::path path, sqlite3* database)
    : _path(std::move(path)), _database(database) {}

SqliteKeyValueStore::~SqliteKeyValueStore() = default;

std::string SqliteKeyValueStore::Prepare() {
    struct Kept {
        Statement* statement;
        const char* sql;
    };
    const Kept kept[] = {
        {&_get, "SELECT value FROM kv WHERE key = ?1"},
        {&_has, "SELECT 1 FROM kv WHERE key = ?1"},
        {&_set, "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
        {&_delete, "DELETE FROM kv WHERE key = ?1"},
        {&_deleteAll, "DELETE FROM kv"},
    };
    for (const Kept& k : kept) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v3(_database.get(), k.sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) {
            return sqlite3_errmsg(_database.get());
        }
        k.statement->reset(raw);
    }
    return {};
}

void SqliteKeyValueStore::FailStep(std::string_view what, std::string_view key) {
    std::string message = "store ";
    message += _path.string();
    message += ": cannot ";
    message += what;
    if (!key.empty()) {
        message += " key \"";
        message += key;
        message += '"';
    }
    message += ": ";
    message += sqlite3_errmsg(_database.get());
    Fail(std::move(message));
}

std::optional<std::string> SqliteKeyValueStore::Get(std::string_view key) {
    BeginOperation();
    StatementUse use(_get.get());
    if (!BindText(_get.get(), 1, key)) {
        FailStep("read", key);
        return std::nullopt;
    }
    const int code = sqlite3_step(_get.get());
    if (code == SQLITE_DONE) {
        return std::nullopt;
    }
    if (code != SQLITE_ROW) {
        FailStep("read", key);
        return std::nullopt;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_get.get(), 0));
    const int size = sqlite3_column_bytes(_get.get(), 0);
    if (text == nullptr) {
        return std::string();
    }
    return std::string(text, static_cast<size_t>(size));
}

bool SqliteKeyValueStore::Has(std::string_view key) {
    BeginOperation();
    StatementUse use(_has.get());
    if (!BindText(_has.get(), 1, key)) {
        FailStep("read", key);
        return false;
    }
    const int code = sqlite3_step(_has.get());
    if (code != SQLITE_ROW && code != SQLITE_DONE) {
        FailStep("read", key);
    }
    return code == SQLITE_ROW;
}

void SqliteKeyValueStore::Set(std::string_view key, std::string_view value) {
    BeginOperation();
    StatementUse use(_set.get());
    if (!BindText(_set.get(), 1, key) || !BindText(_set.get(), 2, value) || sqlite3_step(_set.get()) != SQLITE_DONE) {
        FailStep("write", key);
    }
}

void SqliteKeyValueStore::Delete(std::string_view key) {
    BeginOperation();
    StatementUse use(_delete.get());
    if (!BindText(_delete.get(), 1, key)) {
        FailStep("delete", key);
        return;
    }
    if (sqlite3_step(_delete.get()) != SQLITE_DONE) {
        FailStep("delete", key);
    }
}

void SqliteKeyValueStore::DeleteAll() {
    BeginOperation();
    StatementUse use(_deleteAll.get());
    if (sqlite3_step(_deleteAll.get()) != SQLITE_DONE) {
        FailStep("delete all keys", {});
    }
}

void SqliteKeyValueStore::Flush() {
    BeginOperation();
    // Every commit is already synced to the log. A checkpoint that another connection's read holds back is
    // not a loss (the log keeps the data and the next checkpoint folds it in), so only real errors count.
    const int code = sqlite3_wal_checkpoint_v2(_database.get(), "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (code != SQLITE_OK && code != SQLITE_BUSY) {
        FailStep("fold the write-ahead log into the file", {});
    }
}

} // namespace Aeon::Storage
