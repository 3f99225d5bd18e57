#include "game/scenarios/StartGameScenario.h"

#include "game/app/App.h"
#include "game/managers/CGame.h"
#include "game/managers/CSound.h"

namespace Tessel::Aeonfold::Scenarios {

void StartGameScenario::Run(const Aeon::Rx::Unit&) {
    RunAsync();
}

Aeon::Async::Task StartGameScenario::RunAsync() {
    auto game = App::Managers.Resolve<CGame>();
    if (!game) {
        Aeon::Log::Error("StartGameScenario: CGame is not registered");
        co_return;
    }
    game->EnableSystems.Execute(true);
    game->EnableWorld.Execute(true);
    auto sound = co_await App::Managers.ResolveAsync<CSound>();
    sound->PlayBackgroundMusic.Execute();
}

} // namespace Tessel::Aeonfold::Scenarios
