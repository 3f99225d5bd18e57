#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace Aeon::Os {

// One program at a time plays from a data folder. Two would each hold the player's record in memory and save it
// over the other's (every autosave, every purchase, the quit), so that whatever one of them earned is lost when the
// other writes last. The lock is the system's advisory lock on a file in the folder: it ends with the process, kill
// and crash included, so a lock is never left behind.
class DataFolderLock {
public:
    static constexpr const char* FileName = "aeonfold.lock";

    // The lock, or null with `error` saying why (another program holds it: its process id when known).
    static std::unique_ptr<DataFolderLock> Acquire(const std::filesystem::path& dataDir, std::string& error);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int fd) : _fd(fd) {}
    int _fd;
};

} // namespace Aeon::Os
