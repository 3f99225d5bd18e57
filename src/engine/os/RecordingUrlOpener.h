#pragma once

#include "engine/os/UrlOpener.h"

#include <string>
#include <vector>

namespace Aeon::Os {

// Keeps the addresses the game opened instead of starting a browser. It refuses the same addresses the desktop
// opener refuses, so a test sees the same answers the player would.
class RecordingUrlOpener final : public UrlOpener {
public:
    OpenUrlResult Open(std::string_view address) override;

    const std::vector<std::string>& Opened() const { return _opened; }
    const std::vector<std::string>& Refused() const { return _refused; }

private:
    std::vector<std::string> _opened;
    std::vector<std::string> _refused;
};

} // namespace Aeon::Os
