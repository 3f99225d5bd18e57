#include "engine/os/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Aeon::Os {

namespace {

std::string HolderOf(int fd) {
    char text[32] = {};
    const ssize_t read = pread(fd, text, sizeof text - 1, 0);
    if (read <= 0) return "";
    std::string pid(text, static_cast<size_t>(read));
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' '))
        pid.pop_back();
    return pid.find_first_not_of("0123456789") == std::string::npos ? pid : "";
}

} // namespace

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& dataDir, std::string& error) {
    const std::filesystem::path file = dataDir / FileName;
    const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot open the lock file " + file.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int cause = errno;
        if (cause == EWOULDBLOCK) {
            const std::string holder = HolderOf(fd);
            error = "another Aeonfold is already playing from the data folder " + dataDir.string() +
                    (holder.empty() ? std::string() : " (process " + holder + ")") +
                    "; this one does not start, so that neither saves over the other's progress";
        } else {
            error = "cannot lock " + file.string() + ": " + std::strerror(cause);
        }
        close(fd);
        return nullptr;
    }
    // Who holds it, for the message a second program gives; the lock itself does not depend on it.
    const std::string pid = std::to_string(getpid()) + "\n";
    if (ftruncate(fd, 0) != 0 || pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
        // Not knowing the holder's id is no reason to refuse the lock that is already held.
    }
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock() {
    // Closing releases the lock; the file stays, so that the next program locks the same one.
    close(_fd);
}

} // namespace Aeon::Os
