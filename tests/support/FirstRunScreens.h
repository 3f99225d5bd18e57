#pragma once
#include "tests/support/TestRuntime.h"

namespace Aeon::Testing {

// For the tests of everything but the first run's own screens, called right after the game scene is loaded: the
// privacy notice window and the tutorial overlay are switched off, so that a first start neither stops the world
// behind the notice nor dims it for the tutorial, taps reach the world, and the tutorial waits for an acceptance
// that does not come (as it did before those screens existed).
void SkipFirstRunScreens(TestRuntime& rt);

} // namespace Aeon::Testing
