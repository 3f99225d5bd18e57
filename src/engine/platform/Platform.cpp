/*
 * Holds the one process-wide Platform that the shell fills and the game reads, along with the time
 * and logging helpers that go with it.
 */
#include "engine/platform/Platform.h"

#include "engine/core/Log.h"
#include <chrono>

namespace Aeon {

// Created empty on first use; installing a platform assigns to this same object, so references to
// it stay valid.
Platform& Platform::Current() {
    static Platform platform;
    return platform;
}

int64_t Platform::UnixMilliseconds() {
    using namespace std::chrono;
    const Os::DeviceClock* clock = Current().deviceClock;
    const system_clock::time_point now = clock ? clock->WallClock() : system_clock::now();
    return duration_cast<milliseconds>(now.time_since_epoch()).count();
}

Os::LogSink Platform::EngineLogSink() {
    // Captures nothing, so the sink does not depend on which platform is installed.
    return [](Os::LogLevel level, std::string_view text) {
        switch (level) {
        case Os::LogLevel::Info:
            Log::Info(text);
            break;
        case Os::LogLevel::Warning:
            Log::Warning(text);
            break;
        case Os::LogLevel::Error:
            Log::Error(text);
            break;
        }
    };
}

} // namespace Aeon
