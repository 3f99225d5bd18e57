/*
 * Valid pulses are appended in call order and the others only counted, so a refused request leaves
 * the recorded list unchanged.
 */
#include "engine/os/DesktopVibrationService.h"

namespace Aeon::Os {

bool DesktopVibrationService::Vibrate(int64_t milliseconds, int amplitude) {
    if (!IsValidPulse(milliseconds, amplitude)) {
        ++_refusedCount;
        return false;
    }
    _pulses.push_back({milliseconds, amplitude});
    return true;
}

void DesktopVibrationService::Clear() {
    _pulses.clear();
    _refusedCount = 0;
    _cancelCount = 0;
}

} // namespace Aeon::Os
