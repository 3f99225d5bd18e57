#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"

namespace Aeon {

// The desktop's own services: the SQLite store in the data folder, the boot clock, a vibration service without a
// motor, the browser opener, libcurl web requests, notifications and analytics kept in the data folder, and the
// service settings file. Owns them and installs them as the current platform.
class DesktopPlatform {
public:
    struct Options {
        std::filesystem::path dataDir;
        std::vector<std::string> analyticsServices;
        bool openBrowser = true; // headless runs record addresses instead of opening them
    };

    // Null with `error` when the store cannot be opened (the saved game must not silently go elsewhere) or another
    // program already plays from the same data folder.
    static std::unique_ptr<DesktopPlatform> Create(const Options& options, std::string& error);
    ~DesktopPlatform();

    // Work the services need each frame (completing web requests).
    void PollFrame();

private:
    DesktopPlatform() = default;
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Aeon
