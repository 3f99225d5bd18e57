#pragma once

#include "engine/os/LogSink.h"
#include "engine/os/ProcessSpawner.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace Aeon::Os {

// Starts programs with posix_spawnp and does not wait for them. Finished children are collected on the next Spawn
// or ReapFinished call so that none lingers as a zombie; one that exited with a failure is logged then. Children
// still running when this object goes away keep running and are collected by the system after the game exits.
class PosixProcessSpawner final : public ProcessSpawner {
public:
    explicit PosixProcessSpawner(LogSink log = {}) : _log(std::move(log)) {}
    PosixProcessSpawner(const PosixProcessSpawner&) = delete;
    PosixProcessSpawner& operator=(const PosixProcessSpawner&) = delete;

    SpawnResult Spawn(const std::vector<std::string>& arguments) override;

    // Collects the children that have finished, without waiting; returns how many were collected.
    std::size_t ReapFinished();
    std::size_t RunningCount() const { return _children.size(); }

private:
    struct Child {
        int processId;
        std::string program;
    };

    LogSink _log;
    std::vector<Child> _children;
};

} // namespace Aeon::Os
