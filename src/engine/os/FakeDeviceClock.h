#pragma once

#include "engine/os/DeviceClock.h"

#include <cmath>
#include <string>

namespace Aeon::Os {

// Device clocks the test moves by hand. Advancing moves the boot clock and the wall clock together; Reboot starts a
// new boot (its own identifier, the boot clock from the given reading) while the wall clock goes on; the wall clock
// can also be set on its own, as a user may.
class FakeDeviceClock final : public DeviceClock {
public:
    // The wall clock starts at 2026-01-01 00:00:00 UTC.
    static constexpr int64_t StartWallMilliseconds = 1767225600000;

    explicit FakeDeviceClock(int64_t milliseconds = 0)
        : _milliseconds(milliseconds), _wallMilliseconds(StartWallMilliseconds) {}

    int64_t MillisecondsSinceBoot() const override { return _milliseconds; }
    std::chrono::system_clock::time_point WallClock() const override {
        return std::chrono::system_clock::time_point(std::chrono::milliseconds(_wallMilliseconds));
    }
    std::string BootId() const override { return "fake-boot-" + std::to_string(_boot); }

    // The boot clock alone (the wall clock stays): an earlier reading than before models a restart the clocks
    // cannot tell apart, as on a system without a boot identifier.
    void Set(int64_t milliseconds) { _milliseconds = milliseconds; }
    void Advance(int64_t milliseconds) {
        _milliseconds += milliseconds;
        _wallMilliseconds += milliseconds;
    }
    void AdvanceSeconds(double seconds) { Advance(std::llround(seconds * 1000.0)); }
    void SetWallMilliseconds(int64_t milliseconds) { _wallMilliseconds = milliseconds; }
    int64_t WallMilliseconds() const { return _wallMilliseconds; }
    void Reboot(int64_t millisecondsSinceBoot = 0) {
        ++_boot;
        _milliseconds = millisecondsSinceBoot;
    }

private:
    int64_t _milliseconds;
    int64_t _wallMilliseconds;
    int _boot = 1;
};

} // namespace Aeon::Os
