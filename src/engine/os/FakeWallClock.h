#pragma once

#include "engine/os/WallClock.h"

namespace Aeon::Os {

// A calendar clock the test sets by hand; it stands still unless moved.
class FakeWallClock final : public WallClock {
public:
    // 2026-01-01 00:00:00 UTC unless told otherwise.
    explicit FakeWallClock(int64_t unixMilliseconds = 1'767'225'600'000) : _milliseconds(unixMilliseconds) {}

    int64_t UnixMilliseconds() const override { return _milliseconds; }

    void Set(int64_t unixMilliseconds) { _milliseconds = unixMilliseconds; }
    void Advance(int64_t milliseconds) { _milliseconds += milliseconds; }

private:
    int64_t _milliseconds;
};

} // namespace Aeon::Os
