/*
 * Sets the target frame rate, then has the current runtime load the game scene; without a runtime
 * only the rate is set.
 */
#include "game/app/Bootstrap.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace Tessel::Aeonfold {

void Bootstrap::Awake() {
    Aeon::Time::SetTargetFrameRate(TargetFrameRate);
    if (Aeon::Runtime* runtime = Aeon::Runtime::Current()) runtime->LoadScene(GameSceneName);
}

} // namespace Tessel::Aeonfold
