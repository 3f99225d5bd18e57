#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace Aeon::Testing {

struct ProgramResult {
    int exitCode = -1;
    std::string output; // stdout and stderr together
};

// Runs the built game with the given arguments (no shell involved) and collects what it printed.
ProgramResult RunProgram(const std::vector<std::string>& args);

// A fresh, empty folder under the system's temporary folder, removed when the object goes.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

std::string ReadFile(const std::filesystem::path& file);

} // namespace Aeon::Testing
