#include "engine/platform/Platform.h"

#include "engine/core/Log.h"

namespace Aeon {

Platform& Platform::Current() {
    static Platform platform;
    return platform;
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
