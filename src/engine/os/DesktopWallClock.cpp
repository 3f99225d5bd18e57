/*
 * Reads the system clock and drops whatever is finer than a millisecond.
 */
#include "engine/os/DesktopWallClock.h"

#include <chrono>

namespace Aeon::Os {

int64_t DesktopWallClock::UnixMilliseconds() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace Aeon::Os
