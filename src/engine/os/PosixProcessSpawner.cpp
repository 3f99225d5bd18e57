#include "engine/os/PosixProcessSpawner.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Aeon::Os {
namespace {

std::string ErrorText(int error) {
    return std::strerror(error);
}

// posix_spawn attributes owned for the length of one call.
class SpawnAttributes {
public:
    SpawnAttributes() { _ok = posix_spawnattr_init(&_attributes) == 0; }
    ~SpawnAttributes() {
        if (_ok) {
            posix_spawnattr_destroy(&_attributes);
        }
    }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;

    bool Ok() const { return _ok; }
    posix_spawnattr_t* Get() { return &_attributes; }

private:
    posix_spawnattr_t _attributes{};
    bool _ok = false;
};

} // namespace

SpawnResult PosixProcessSpawner::Spawn(const std::vector<std::string>& arguments) {
    ReapFinished();
    if (arguments.empty() || arguments.front().empty()) {
        return {-1, "no program given"};
    }

    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);

    SpawnAttributes attributes;
    if (!attributes.Ok()) {
        return {-1, "cannot prepare to start " + arguments.front()};
    }
    // The child starts with default signal handling and an empty mask whatever the game has set up, and in a
    // process group of its own so that an interrupt meant for the game does not reach the browser.
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(attributes.Get(), &none);
    posix_spawnattr_setsigdefault(attributes.Get(), &all);
    posix_spawnattr_setpgroup(attributes.Get(), 0);
    posix_spawnattr_setflags(attributes.Get(), POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

    pid_t processId = -1;
    const int error = posix_spawnp(&processId, argv[0], nullptr, attributes.Get(), argv.data(), environ);
    if (error != 0) {
        return {-1, "cannot start " + arguments.front() + ": " + ErrorText(error)};
    }
    _children.push_back({processId, arguments.front()});
    return {processId, {}};
}

std::size_t PosixProcessSpawner::ReapFinished() {
    std::size_t reaped = 0;
    for (std::size_t i = 0; i < _children.size();) {
        int status = 0;
        const pid_t result = waitpid(_children[i].processId, &status, WNOHANG);
        if (result == 0 || (result < 0 && errno == EINTR)) {
            ++i;
            continue;
        }
        if (result > 0) {
            if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
                Emit(_log, LogLevel::Warning,
                     _children[i].program + " exited with status " + std::to_string(WEXITSTATUS(status)));
            } else if (WIFSIGNALED(status)) {
                Emit(_log, LogLevel::Warning,
                     _children[i].program + " was ended by signal " + std::to_string(WTERMSIG(status)));
            }
        }
        // Collected now, or no longer ours to collect (someone else waited for it): either way it is gone.
        _children.erase(_children.begin() + static_cast<std::ptrdiff_t>(i));
        ++reaped;
    }
    return reaped;
}

} // namespace Aeon::Os
