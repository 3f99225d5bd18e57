#pragma once

#include <string>
#include <vector>

namespace Aeon::Os {

struct SpawnResult {
    int processId = -1;
    std::string error; // empty when the process started

    bool Started() const { return error.empty(); }
};

// Starts a program with an argument vector. The first element names the program (looked up on PATH); each element
// reaches the program as one argument, exactly as given: nothing is ever handed to a shell.
class ProcessSpawner {
public:
    virtual ~ProcessSpawner() = default;
    virtual SpawnResult Spawn(const std::vector<std::string>& arguments) = 0;
};

} // namespace Aeon::Os
