#include "engine/os/DesktopDeviceClock.h"

#include <ctime>
#include <fstream>

namespace Aeon::Os {

int64_t DesktopDeviceClock::MillisecondsSinceBoot() const {
    timespec now{};
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) {
        // Kernels without the boot-time clock still have the monotonic one; it only misses the time asleep.
        clock_gettime(CLOCK_MONOTONIC, &now);
    }
    return static_cast<int64_t>(now.tv_sec) * 1000 + static_cast<int64_t>(now.tv_nsec) / 1000000;
}

std::chrono::system_clock::time_point DesktopDeviceClock::WallClock() const {
    return std::chrono::system_clock::now();
}

std::string DesktopDeviceClock::BootId() const {
    if (!_bootIdRead) {
        _bootIdRead = true;
        std::ifstream in("/proc/sys/kernel/random/boot_id");
        std::getline(in, _bootId);
    }
    return _bootId;
}

} // namespace Aeon::Os
