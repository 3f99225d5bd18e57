#include "game/managers/MGame.h"

#include "engine/core/Log.h"
#include "engine/rx/Operators.h"
#include "framework/extensions/ContractExtension.h"
#include "framework/extensions/IObservableExtensions.h"
#include "game/app/App.h"
#include "game/app/SocialNetwork.h"
#include "game/scenarios/StartGameScenario.h"

namespace Tessel::Aeonfold::Managers {

using Aeon::Rx::Observable;
using Orvane::Common::Extensions::ContractExtension;
using Orvane::Common::Extensions::IObservableExtensions;

namespace {
Observable<bool> InitializedOf(Systems::EntitySystem* system) {
    // A missing system never reports: the flag then stays without a value, which reads as false.
    if (!system) return Observable<bool>([](Aeon::Rx::Observer<bool>) { return Aeon::Rx::Disposable(); });
    return system->IsInitialized.AsObservable();
}
} // namespace

void MGame::OnEnable() {
    _contract = ContractExtension::Get<CGame>(this, "");

    _lifetimeDisposables.Add(_contract->EnableSystems.Subscribe([this](const bool& on) {
        if (_systemsHolder) _systemsHolder->SetActive(on);
    }));
    _lifetimeDisposables.Add(_contract->EnableWorld.Subscribe([this](const bool& on) {
        if (_worldHolder) _worldHolder->SetActive(on);
    }));

    // The scenario stays subscribed for the whole run, whatever happens to this component.
    if (!_scenarioSubscribed) {
        _scenarioSubscribed = true;
        IObservableExtensions::SubscribeScenario<Aeon::Rx::Unit>(_contract->Scenarios->StartGame,
                                                                 std::make_shared<Scenarios::StartGameScenario>());
    }

    if (!_buildingsSystem || !_civilizationsSystem || !_housesSystem || !_humansSystem)
        Aeon::Log::Warning("MGame: not every entity system is set; SystemsIsInitialized stays false");
    auto both = [](bool a, bool b) { return a && b; };
    auto all = Aeon::Rx::CombineLatest(
        Aeon::Rx::CombineLatest(
            Aeon::Rx::CombineLatest(InitializedOf(_buildingsSystem), InitializedOf(_civilizationsSystem), both),
            InitializedOf(_housesSystem), both),
        InitializedOf(_humansSystem), both);
    _contract->SystemsIsInitialized.Follow(all);

    if (!_registered) {
        _registered = true;
        App::Managers.Register(_contract); // kept for the whole run
    }
    _contract->Scenarios->StartGame.Execute();
    // Held by the enabling: a game manager disabled or destroyed before the next frame drops the wait with it.
    _lifetimeDisposables.Add(InitializeSocialSdkNextFrame());
}

void MGame::OnDisable() {
    _lifetimeDisposables.Clear();
}

Aeon::Async::Task MGame::InitializeSocialSdkNextFrame() {
    co_await Aeon::Async::NextFrame();
    SocialNetwork::Initialize();
}

} // namespace Tessel::Aeonfold::Managers
