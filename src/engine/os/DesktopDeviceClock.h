#pragma once

#include "engine/os/DeviceClock.h"

namespace Aeon::Os {

// The machine's boot-time clock: monotonic, and it keeps counting while the machine sleeps, which is what an
// absence must be measured with.
class DesktopDeviceClock final : public DeviceClock {
public:
    int64_t MillisecondsSinceBoot() const override;
    std::chrono::system_clock::time_point WallClock() const override;
    // The kernel's boot identifier (/proc/sys/kernel/random/boot_id), read once.
    std::string BootId() const override;

private:
    mutable bool _bootIdRead = false;
    mutable std::string _bootId;
};

} // namespace Aeon::Os
