#pragma once

#include "engine/os/DeviceClock.h"

#include <cmath>

namespace Aeon::Os {

// A device clock the test moves by hand. Setting it below an earlier reading models a device restart.
class FakeDeviceClock final : public DeviceClock {
public:
    explicit FakeDeviceClock(int64_t milliseconds = 0) : _milliseconds(milliseconds) {}

    int64_t MillisecondsSinceBoot() const override { return _milliseconds; }

    void Set(int64_t milliseconds) { _milliseconds = milliseconds; }
    void Advance(int64_t milliseconds) { _milliseconds += milliseconds; }
    void AdvanceSeconds(double seconds) { _milliseconds += std::llround(seconds * 1000.0); }

private:
    int64_t _milliseconds;
};

} // namespace Aeon::Os
