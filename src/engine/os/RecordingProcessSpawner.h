#pragma once

#include "engine/os/ProcessSpawner.h"

#include <string>
#include <utility>
#include <vector>

namespace Aeon::Os {

// Keeps every argument vector it is asked to start and starts nothing. A test can make it fail like a missing
// program would.
class RecordingProcessSpawner final : public ProcessSpawner {
public:
    SpawnResult Spawn(const std::vector<std::string>& arguments) override {
        _calls.push_back(arguments);
        if (!_failure.empty()) {
            return {-1, _failure};
        }
        return {static_cast<int>(_calls.size()) + 1000, {}};
    }

    const std::vector<std::vector<std::string>>& Calls() const { return _calls; }
    void FailWith(std::string error) { _failure = std::move(error); }

private:
    std::vector<std::vector<std::string>> _calls;
    std::string _failure;
};

} // namespace Aeon::Os
