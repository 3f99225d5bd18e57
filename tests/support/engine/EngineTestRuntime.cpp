/*
 * Runs the engine for tests on fake platform services and captures its log. The constructor clears
 * the caches, installs the fakes and then creates the runtime; tests advance it with Step() or
 * Frames(), which tick it by a fixed 1/60 s. The destructor undoes this in reverse, so the runtime
 * never outlives the services it was given.
 */
#include "tests/support/engine/EngineTestRuntime.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/components/EngineComponents.h"
#include "engine/core/Prefab.h"
#include "engine/skeleton/SkeletonData.h"

namespace Aeon::Testing {

LogCapture::LogCapture() {
    // The listener captures this, so the object must stay at one address and remove the listener
    // before it dies.
    _id = Log::AddListener([this](LogLevel level, std::string_view text) {
        _lines.push_back({level, std::string(text)});
    });
}
LogCapture::~LogCapture() {
    Log::RemoveListener(_id);
}

bool LogCapture::Contains(LogLevel level, const std::string& fragment) const {
    for (auto& l : _lines) {
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

int LogCapture::CountContaining(const std::string& fragment) const {
    int n = 0;
    for (auto& l : _lines)
        n += l.text.find(fragment) != std::string::npos ? 1 : 0;
    return n;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (auto& l : _lines)
        n += l.level == level ? 1 : 0;
    return n;
}

void FakePlatform::Install() {
    Platform& p = Platform::Current();
    // Starts from a blank platform, so no service of an earlier test stays behind. The pointers
    // set below lead into this object, which must outlive their use.
    p = Platform{};
    p.dataDir = std::filesystem::temp_directory_path() / "aeonfold-test-data";
    p.store = &store;
    p.deviceClock = &deviceClock;
    p.vibration = &vibration;
    p.urlOpener = &urlOpener;
    p.http = &http;
    p.notifications = &notifications;
    p.settings = &settings;
    p.audio = &audio;
    p.analytics["gamepulse"] = &gamepulse;
    p.analytics["statbeam"] = &statbeam;
    p.analytics["attribution"] = &attribution;
}

void EngineTestRuntime::ResetEngineState() {
    Aeon::PrefabLoader::ClearCache();
    Aeon::Skeletal::SkeletonData::ClearCache();
}

EngineTestRuntime::EngineTestRuntime() {
    Log::SetStderr(false);
    ResetEngineState();
    _fakes = std::make_unique<FakePlatform>();
    _fakes->Install();
    _runtime = std::make_unique<Aeon::Runtime>(AEON_RESOURCES_DIR);
    // Replies and audio advance in the input phase of each tick, so a queued HTTP answer needs a
    // frame to arrive.
    _runtime->AddHook(Aeon::FramePhase::Input, [this](float dt) {
        _fakes->http.Poll();
        _fakes->audio.Update(dt);
    });
    RegisterEngineComponents();
}

EngineTestRuntime::~EngineTestRuntime() {
    _runtime.reset();
    ResetEngineState();
    Platform::Current() = Platform{};
    _fakes.reset();
}

void EngineTestRuntime::Step(double seconds) {
    // The small slack keeps rounding from adding a frame: 0.05 s is 3 frames, not 4. A time
    // between frames rounds up, so 0.02 s runs 2.
    const double end = _runtime->Clock().unscaledTime + seconds - 1e-9;
    while (_runtime->Clock().unscaledTime < end)
        _runtime->Tick(FrameSeconds);
}

void EngineTestRuntime::Frames(int count) {
    for (int i = 0; i < count; ++i)
        _runtime->Tick(FrameSeconds);
}

Aeon::Scene& EngineTestRuntime::NewScene(const std::string& name) {
    return _runtime->SetActiveScene(std::make_unique<Aeon::Scene>(name));
}

Aeon::Scene& EngineTestRuntime::LoadScene(const std::string& name) {
    if (!_runtime->LoadSceneNow(name)) {
        ADD_FAILURE() << "scene " << name << " did not load";
        // The failure is recorded without stopping the test, and an empty scene keeps the returned
        // reference valid.
        return NewScene(name);
    }
    return *_runtime->ActiveScene();
}

Aeon::SceneObject& EngineTestRuntime::AddFromJson(const std::string& json) {
    std::string error;
    auto built = Aeon::PrefabLoader::BuildFromJson(*_runtime, nlohmann::json::parse(json), "test fixture", error);
    // Text that does not parse throws earlier, from parse itself; this covers valid JSON that
    // builds no object.
    if (!built) throw std::runtime_error(error);
    Aeon::Scene* scene = _runtime->ActiveScene();
    if (!scene) scene = &NewScene();
    return scene->AddRoot(std::move(built));
}

} // namespace Aeon::Testing
