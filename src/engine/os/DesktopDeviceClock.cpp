#include "engine/os/DesktopDeviceClock.h"

#include <ctime>

namespace Aeon::Os {

int64_t DesktopDeviceClock::MillisecondsSinceBoot() const {
    timespec now{};
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) {
        // Kernels without the boot-time clock still have the monotonic one; it only misses the time asleep.
        clock_gettime(CLOCK_MONOTONIC, &now);
    }
    return static_cast<int64_t>(now.tv_sec) * 1000 + static_cast<int64_t>(now.tv_nsec) / 1000000;
}

} // namespace Aeon::Os
