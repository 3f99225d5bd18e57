#pragma once

#include "engine/os/DeviceClock.h"

namespace Aeon::Os {

// The machine's boot-time clock: monotonic, and it keeps counting while the machine sleeps, which is what an
// absence must be measured with.
class DesktopDeviceClock final : public DeviceClock {
public:
    int64_t MillisecondsSinceBoot() const override;
};

} // namespace Aeon::Os
