#include "game/scenarios/StartGameScenario.h"

#include "game/app/App.h"
#include "game/managers/CGame.h"
#include "game/managers/CSound.h"

namespace Tessel::Aeonfold::Scenarios {

void StartGameScenario::Run(const Aeon::Rx::Unit&) {
    std::erase_if(_running, [](const Aeon::Async::Task& t) { return t.IsDone(); });
    _running.push_back(RunAsync());
}

StartGameScenario::~StartGameScenario() {
    // The command that starts the scenario is gone: so are the waits of starts that never finished.
    for (auto& task : _running)
        task.Cancel();
}

Aeon::Async::Task StartGameScenario::RunAsync() {
    auto game = App::Managers.Resolve<CGame>();
    if (!game) {
        Aeon::Log::Error("StartGameScenario: CGame is not registered");
        co_return;
    }
    game->EnableSystems.Execute(true);
    game->EnableWorld.Execute(true);
    // The wait for the sound manager may outlast the game manager: it must not keep the game's contract (which
    // holds this scenario) alive, or neither is ever freed.
    game.reset();
    auto sound = co_await App::Managers.ResolveAsync<CSound>();
    sound->PlayBackgroundMusic.Execute();
}

} // namespace Tessel::Aeonfold::Scenarios
