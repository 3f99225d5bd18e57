#pragma once

#include <cstdint>

namespace Aeon::Os {

// The device's clock since it was started, sleep included. It is the clock for everything that must survive the
// game being closed; it starts again from 0 when the device restarts.
class DeviceClock {
public:
    virtual ~DeviceClock() = default;
    virtual int64_t MillisecondsSinceBoot() const = 0;
};

// Whole seconds from milliseconds, rounded to the nearest second with halves going to the even neighbour
// (1500 ms -> 2, 2500 ms -> 2, 3500 ms -> 4). Exact integer arithmetic: no precision is lost after long uptimes.
int64_t WholeSecondsHalfEven(int64_t milliseconds);

// The clock read as whole seconds since boot, the unit the game stamps and measures absences in.
inline int64_t WholeSecondsSinceBoot(const DeviceClock& clock) {
    return WholeSecondsHalfEven(clock.MillisecondsSinceBoot());
}

} // namespace Aeon::Os
