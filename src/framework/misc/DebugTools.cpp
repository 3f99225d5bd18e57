/*
 * Decides on enable whether the developer helpers may run and, while they do, listens to the log
 * for exceptions. The listener id ties the methods together: OnEnable registers only while it is
 * zero, and OnDisable removes the listener and resets the id so that the next enable can register
 * again.
 */
#include "framework/misc/DebugTools.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Shown.h"

namespace Orvane::Common::Misc {

void DebugTools::OnEnable() {
    const Aeon::Runtime* runtime = Aeon::Runtime::Current();
    const bool devEnvironment = runtime && runtime->DeveloperMode();
    if (!devEnvironment && !_forceExecutionInNonDevEnvironment) {
        GameObject().SetActive(false);
        return;
    }
    if (_crashSignalImage) SetShown(&_crashSignalImage->GameObject(), false);
    if (!_listener) {
        _listener = Aeon::Log::AddListener([this](Aeon::LogLevel level, std::string_view) { OnLogLine(level); });
    }
    SetShown(_consoleRootObj, _console);
    SetShown(_fpsRootObj, _fps);
}

void DebugTools::OnDisable() {
    if (_listener) Aeon::Log::RemoveListener(_listener);
    _listener = 0;
}

void DebugTools::OnLogLine(Aeon::LogLevel level) {
    if (level != Aeon::LogLevel::Exception) return;
    _crashSignalled = true;
    // Without a marker image the console is shown instead, even when _console is false.
    if (!_crashSignalImage)
        SetShown(_consoleRootObj, true);
    else
        SetShown(&_crashSignalImage->GameObject(), true);
}

} // namespace Orvane::Common::Misc
