#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldBinder.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"

namespace Orvane::Common::Misc {

// Switches the developer's helpers on: the on-screen log console and the frame-rate counter, and a crash marker
// shown when an exception is logged (or, without a marker, the console made visible). They run in a developer
// environment (the program started for developers) or when forced; elsewhere the object switches itself off.
class DebugTools : public Aeon::Component {
public:
    void Fields(Aeon::FieldBinder& f) override {
        f("_forceExecutionInNonDevEnvironment", _forceExecutionInNonDevEnvironment);
        f("_console", _console);
        f("_fps", _fps);
        f("_crashSignalImage", _crashSignalImage);
        f("_consoleRootObj", _consoleRootObj);
        f("_fpsRootObj", _fpsRootObj);
    }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

    bool CrashSignalled() const { return _crashSignalled; }

private:
    void OnLogLine(Aeon::LogLevel level);

    bool _forceExecutionInNonDevEnvironment = false;
    bool _console = true;
    bool _fps = true;
    Aeon::Image* _crashSignalImage = nullptr;
    Aeon::SceneObject* _consoleRootObj = nullptr;
    Aeon::SceneObject* _fpsRootObj = nullptr;

    int _listener = 0;
    bool _crashSignalled = false;
};

} // namespace Orvane::Common::Misc
