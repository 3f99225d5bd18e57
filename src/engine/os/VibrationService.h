#pragma once

#include <cstdint>

namespace Aeon::Os {

// The device's vibration motor: one pulse of a length and an amplitude at a time.
class VibrationService {
public:
    static constexpr int MinAmplitude = 1;
    static constexpr int MaxAmplitude = 255;

    virtual ~VibrationService() = default;

    // Starts one pulse, replacing a pulse still running. A length of 0 ms or less, or an amplitude outside
    // MinAmplitude..MaxAmplitude, is refused (returns false) rather than guessed at.
    virtual bool Vibrate(int64_t milliseconds, int amplitude) = 0;
    virtual bool HasVibrator() const = 0;
    // Stops a running pulse; harmless when none runs.
    virtual void Cancel() = 0;
};

inline bool IsValidPulse(int64_t milliseconds, int amplitude) {
    return milliseconds > 0 && amplitude >= VibrationService::MinAmplitude &&
           amplitude <= VibrationService::MaxAmplitude;
}

} // namespace Aeon::Os
