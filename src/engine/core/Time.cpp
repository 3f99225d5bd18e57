/*
 * Hands out the installed clock, or a function-local static one while none is set.
 */
#include "engine/core/Time.h"

namespace Aeon {
namespace {
TimeState* g_state = nullptr;
}

TimeState& Time::State() {
    static TimeState fallback;
    return g_state ? *g_state : fallback;
}
void Time::SetState(TimeState* state) {
    g_state = state;
}

} // namespace Aeon
