#pragma once
#include <filesystem>
#include <map>
#include <string>

#include "engine/os/DeviceClock.h"
#include "engine/os/LogSink.h"
#include "engine/os/UrlOpener.h"
#include "engine/os/VibrationService.h"
#include "engine/services/AnalyticsSink.h"
#include "engine/services/HttpClient.h"
#include "engine/services/NotificationService.h"
#include "engine/services/Settings.h"
#include "engine/storage/KeyValueStore.h"

namespace Aeon {

namespace Audio {
class AudioBackend;
}

// The operating-system and device services the game talks to. The shell (the desktop program, or a test runtime)
// owns the implementations and points these at them before the game scene loads; a service left null is simply
// absent (the game logs it once and carries on).
struct Platform {
    std::filesystem::path dataDir;
    Storage::KeyValueStore* store = nullptr;
    Os::DeviceClock* deviceClock = nullptr;
    Os::VibrationService* vibration = nullptr;
    Os::UrlOpener* urlOpener = nullptr;
    Services::HttpClient* http = nullptr;
    Services::NotificationService* notifications = nullptr;
    const Services::Settings* settings = nullptr;
    Audio::AudioBackend* audio = nullptr;
    // Analytics sinks by service name.
    std::map<std::string, Services::AnalyticsSink*, std::less<>> analytics;

    Services::AnalyticsSink* Analytics(std::string_view service) const {
        auto it = analytics.find(service);
        return it == analytics.end() ? nullptr : it->second;
    }

    static Platform& Current();
    // The calendar time from the installed device clock's wall clock, or from the system's when no device clock
    // is installed (time is never absent; a stamp from the system beats none).
    static int64_t UnixMilliseconds();
    static int64_t UnixSeconds() { return UnixMilliseconds() / 1000; }
    // A log sink for the platform layers that routes to the engine log.
    static Os::LogSink EngineLogSink();
};

} // namespace Aeon
