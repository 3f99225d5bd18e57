#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace Aeon::Os {

// The device's clocks. The one since it was started, sleep included, is the clock for everything that must survive
// the game being closed: nobody can set it, but it starts again from 0 when the device restarts. The wall clock
// (which the user may set) and an identifier of the current boot tell a restart apart, and measure the time across
// one.
class DeviceClock {
public:
    virtual ~DeviceClock() = default;
    virtual int64_t MillisecondsSinceBoot() const = 0;
    // The calendar time: log lines, time stamps, and the time away across a restart.
    virtual std::chrono::system_clock::time_point WallClock() const = 0;
    // Differs from one boot of the device to the next; empty when the system does not say.
    virtual std::string BootId() const = 0;
};

// The wall clock as seconds since 1970 (UTC).
inline double WallSeconds(const DeviceClock& clock) {
    return std::chrono::duration<double>(clock.WallClock().time_since_epoch()).count();
}

// Whole seconds from milliseconds, rounded to the nearest second with halves going to the even neighbour
// (1500 ms -> 2, 2500 ms -> 2, 3500 ms -> 4). Exact integer arithmetic: no precision is lost after long uptimes.
int64_t WholeSecondsHalfEven(int64_t milliseconds);

// The clock read as whole seconds since boot, the unit the game stamps and measures absences in.
inline int64_t WholeSecondsSinceBoot(const DeviceClock& clock) {
    return WholeSecondsHalfEven(clock.MillisecondsSinceBoot());
}

} // namespace Aeon::Os
