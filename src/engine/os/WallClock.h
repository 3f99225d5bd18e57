#pragma once

#include <cstdint>

namespace Aeon::Os {

// The calendar clock: milliseconds since 1970-01-01 UTC. The player may set it by hand, so it only stamps things
// (names of kept copies, reminder times, report lines); absences are measured with the device clock.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual int64_t UnixMilliseconds() const = 0;
    int64_t UnixSeconds() const { return UnixMilliseconds() / 1000; }
};

} // namespace Aeon::Os
