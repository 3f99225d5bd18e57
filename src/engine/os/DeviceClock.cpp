#include "engine/os/DeviceClock.h"

namespace Aeon::Os {

int64_t WholeSecondsHalfEven(int64_t milliseconds) {
    // Division truncates towards zero, so the remainder carries the sign; rounding away from zero is one step in
    // that direction. Halves go to whichever neighbour is even.
    const int64_t seconds = milliseconds / 1000;
    const int64_t rest = milliseconds % 1000;
    const int64_t away = milliseconds < 0 ? -1 : 1;
    const int64_t restSize = rest < 0 ? -rest : rest;
    if (restSize > 500) {
        return seconds + away;
    }
    if (restSize < 500) {
        return seconds;
    }
    return seconds % 2 == 0 ? seconds : seconds + away;
}

} // namespace Aeon::Os
