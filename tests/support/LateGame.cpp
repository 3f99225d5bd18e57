/*
 * Reads the late-game fixture as raw text and writes it under "GameData" in a data folder's SQLite
 * store. An unreadable fixture throws, while a store that does not open returns false.
 */
#include "tests/support/LateGame.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/storage/SqliteKeyValueStore.h"

namespace Aeon::Testing {

std::string LateGameRecord() {
    const std::filesystem::path file = std::filesystem::path(AEON_FIXTURES_DIR) / "LateGame.json";
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool SeedLateGame(const std::filesystem::path& dataDir) {
    auto opened = Storage::SqliteKeyValueStore::OpenInDataDir(dataDir);
    if (!opened.store) return false;
    opened.store->Set("GameData", LateGameRecord());
    // Flushed before LastError() is read, so a failed write shows in the result.
    opened.store->Flush();
    return opened.store->LastError().empty();
}

} // namespace Aeon::Testing
