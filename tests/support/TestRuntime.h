#pragma once
#include "tests/support/framework/FrameworkTestRuntime.h"

namespace Aeon::Testing {

// Returns the process-wide containers, contract lists and singletons of every layer to their first-use state, so
// that each test case starts as a fresh run of the program would.
void ResetProcessState();

// A runtime for the game's tests: the real frame loop on a virtual clock, the real resources, the component types
// of every layer registered, and no window, sound device or disk unless a test adds them.
class TestRuntime : public FrameworkTestRuntime {
public:
    TestRuntime();
    ~TestRuntime() override;

    // The game's managers, social network and analytics helpers back to their first-use state.
    static void ResetGameState();
};

} // namespace Aeon::Testing
