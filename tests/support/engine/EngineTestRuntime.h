#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/os/DesktopVibrationService.h"
#include "engine/os/FakeDeviceClock.h"
#include "engine/os/RecordingUrlOpener.h"
#include "engine/platform/Platform.h"
#include "engine/services/FakeHttpClient.h"
#include "engine/services/RecordingAnalyticsSink.h"
#include "engine/services/RecordingNotificationService.h"
#include "engine/services/Settings.h"
#include "engine/storage/MemoryKeyValueStore.h"

namespace Aeon::Testing {

// Everything the log said while it was alive.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return _lines; }
    bool Contains(LogLevel level, const std::string& fragment) const;
    int Count(LogLevel level) const;
    // The lines of any level that contain `fragment`.
    int CountContaining(const std::string& fragment) const;
    void Clear() { _lines.clear(); }

private:
    int _id;
    std::vector<Line> _lines;
};

// The fakes a test runtime installs as the platform: an in-memory store, a device clock the test moves, and
// services that record what the game asked of them.
struct FakePlatform {
    Storage::MemoryKeyValueStore store;
    Os::FakeDeviceClock deviceClock{60'000};
    Os::DesktopVibrationService vibration{true};
    Os::RecordingUrlOpener urlOpener;
    Services::FakeHttpClient http;
    Services::RecordingNotificationService notifications;
    Services::RecordingAnalyticsSink gamepulse;
    Services::RecordingAnalyticsSink statbeam;
    Services::RecordingAnalyticsSink attribution;
    Services::Settings settings = Services::Settings::Empty();
    Audio::NullAudioBackend audio;

    // Points Platform::Current() at these fakes.
    void Install();
};

// A runtime for the engine's tests: the real frame loop on a virtual clock, the real resources, the engine's
// component types registered, and no window, sound device or disk unless a test adds them. The layers above derive
// their own runtimes from it, adding their component types and the process-wide state they reset.
class EngineTestRuntime {
public:
    EngineTestRuntime();
    virtual ~EngineTestRuntime();
    EngineTestRuntime(const EngineTestRuntime&) = delete;
    EngineTestRuntime& operator=(const EngineTestRuntime&) = delete;

    // The engine's caches back to their first-use state (loaded prefabs, skeleton files).
    static void ResetEngineState();

    Aeon::Runtime& Engine() { return *_runtime; }
    FakePlatform& Fakes() { return *_fakes; }
    LogCapture& Logs() { return _logs; }

    // Advances whole 1/60 s frames until `seconds` of unscaled time have passed.
    void Step(double seconds);
    void Frames(int count);
    static constexpr double FrameSeconds = 1.0 / 60.0;

    // A new empty loaded scene that becomes the active one.
    Aeon::Scene& NewScene(const std::string& name = "Test");
    // Loads resources/Scenes/<name>.json as the active scene; fails the test when it cannot.
    Aeon::Scene& LoadScene(const std::string& name);
    // Builds a prefab from JSON text and adds it as a root of the active scene (created when missing).
    Aeon::SceneObject& AddFromJson(const std::string& json);

protected:
    // Ends the frame loop and its scenes first, so that a derived runtime can reset its layer's state after it.
    void EndRuntime() { _runtime.reset(); }

private:
    LogCapture _logs;
    std::unique_ptr<FakePlatform> _fakes;
    std::unique_ptr<Aeon::Runtime> _runtime;
};

} // namespace Aeon::Testing
