#pragma once
#include "tests/support/engine/EngineTestRuntime.h"

namespace Aeon::Testing {

// The engine's test runtime with the framework's component types registered and its process-wide state (module
// and window lists, contracts, the info registry, the event manager) at its first-use state around each case.
class FrameworkTestRuntime : public EngineTestRuntime {
public:
    FrameworkTestRuntime();
    ~FrameworkTestRuntime() override;

    static void ResetFrameworkState();
};

} // namespace Aeon::Testing
