#pragma once

#include <filesystem>

namespace Aeon::Testing {

// A fresh, empty folder under the system's temporary folder, removed with everything in it when this goes away.
class TempDirectory {
public:
    TempDirectory();
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

} // namespace Aeon::Testing
