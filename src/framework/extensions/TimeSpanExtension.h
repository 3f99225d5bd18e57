#pragma once
#include <chrono>

#include "engine/async/Task.h"

namespace Orvane::Common::Extensions {

// A duration that a task can await: `co_await TimeSpan::FromSeconds(30)` waits 30 s of scaled game time (it
// stands still while the time scale is 0) and resumes on the main thread.
struct TimeSpan {
    double seconds = 0;
    static TimeSpan FromSeconds(double s) { return TimeSpan{s}; }
    static TimeSpan FromMilliseconds(double ms) { return TimeSpan{ms / 1000.0}; }
    double TotalSeconds() const { return seconds; }
};

struct TimeSpanExtension {
    static Aeon::Async::Seconds GetAwaiter(TimeSpan t) { return Aeon::Async::Seconds(t.seconds); }
};

inline Aeon::Async::Seconds operator co_await(TimeSpan t) {
    return TimeSpanExtension::GetAwaiter(t);
}

} // namespace Orvane::Common::Extensions
