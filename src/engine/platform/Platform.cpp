#include "engine/platform/Platform.h"

#include "engine/core/Log.h"
#include "engine/os/DesktopWallClock.h"

namespace Aeon {

Platform& Platform::Current() {
    static Platform platform;
    return platform;
}

int64_t Platform::UnixMilliseconds() {
    if (const Os::WallClock* clock = Current().wallClock) return clock->UnixMilliseconds();
    return Os::DesktopWallClock().UnixMilliseconds();
}

Os::LogSink Platform::EngineLogSink() {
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
