/*
 * Adds the game layer to the framework's test runtime: global game state is cleared before and
 * after each runtime, and the game's component types are registered.
 */
#include "tests/support/TestRuntime.h"

#include "game/analytics/GamepulseHelper.h"
#include "game/analytics/StatbeamHelper.h"
#include "game/app/App.h"
#include "game/app/GameComponents.h"
#include "game/app/SocialNetwork.h"
#include "game/sound/SoundLibrary.h"

namespace Aeon::Testing {

void TestRuntime::ResetGameState() {
    Tessel::Aeonfold::App::Managers.Dispose();
    Tessel::Aeonfold::SocialNetwork::ResetForTests();
    Tessel::Aeonfold::Analytics::GamepulseHelper::LogToConsole = false;
    Tessel::Aeonfold::Analytics::StatbeamHelper::LogToConsole = false;
    Tessel::Aeonfold::SoundLibrary::Shutdown();
}

// Goes from the top layer down to the engine.
void ResetProcessState() {
    TestRuntime::ResetGameState();
    FrameworkTestRuntime::ResetFrameworkState();
    EngineTestRuntime::ResetEngineState();
}

TestRuntime::TestRuntime() {
    ResetGameState();
    Tessel::Aeonfold::RegisterGameComponents();
}

TestRuntime::~TestRuntime() {
    // Scenes end while the managers still exist; only then are the managers disposed.
    EndRuntime();
    ResetGameState();
}

} // namespace Aeon::Testing
