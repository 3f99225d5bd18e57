#pragma once

#include "engine/os/VibrationService.h"

#include <cstddef>
#include <vector>

namespace Aeon::Os {

struct VibrationPulse {
    int64_t milliseconds = 0;
    int amplitude = 0;

    bool operator==(const VibrationPulse&) const = default;
};

// A desktop has no motor. This service keeps the pulses the game asked for, so that the game's feedback can be
// checked in tests and headless runs; it doubles as the test fake.
class DesktopVibrationService final : public VibrationService {
public:
    explicit DesktopVibrationService(bool hasVibrator = false) : _hasVibrator(hasVibrator) {}

    bool Vibrate(int64_t milliseconds, int amplitude) override;
    bool HasVibrator() const override { return _hasVibrator; }
    void Cancel() override { ++_cancelCount; }

    const std::vector<VibrationPulse>& Pulses() const { return _pulses; }
    std::size_t RefusedCount() const { return _refusedCount; }
    std::size_t CancelCount() const { return _cancelCount; }
    void Clear();

private:
    bool _hasVibrator;
    std::vector<VibrationPulse> _pulses;
    std::size_t _refusedCount = 0;
    std::size_t _cancelCount = 0;
};

} // namespace Aeon::Os
