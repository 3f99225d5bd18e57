#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/engine/TempDirectory.h"

namespace Aeon::Testing {

struct ProgramResult {
    int exitCode = -1;
    std::string output; // stdout and stderr together
};

// Runs the built game with the given arguments (no shell involved) and collects what it printed.
ProgramResult RunProgram(const std::vector<std::string>& args);

// A fresh, empty folder for one run, removed afterwards.
using ScratchFolder = TempDirectory;

std::string ReadFile(const std::filesystem::path& file);

} // namespace Aeon::Testing
