#pragma once

#include "engine/os/WallClock.h"

namespace Aeon::Os {

// The system's calendar clock.
class DesktopWallClock final : public WallClock {
public:
    int64_t UnixMilliseconds() const override;
};

} // namespace Aeon::Os
