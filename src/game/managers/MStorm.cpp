/*
 * Turns each signal of the bonus queue into a delayed storm and lowers the storm's state again
 * once it ends or is claimed. StartUp sets up and registers the contract, then ties the queue to
 * ScheduleStorm, whose waits raise IsActive. Disabling drops both the subscriptions and the
 * running waits.
 */
#include "game/managers/MStorm.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "framework/extensions/ContractExtension.h"
#include "framework/modules/ui/UIManagerX.h"
#include "game/app/App.h"
#include "game/managers/CUserData.h"
#include "game/managers/LogNumber.h"
#include "game/ui/CUIStormReward.h"

namespace Tessel::Aeonfold::Managers {

using Orvane::Common::Modules::UI::UIManagerX;

void MStorm::OnEnable() {
    _lifetimeDisposables.Add(StartUp());
}

void MStorm::OnDisable() {
    _lifetimeDisposables.Clear();
    // The waits are kept apart from the disposables, so clearing those does not stop them.
    for (auto& wait : _scheduledStorms)
        wait.Cancel();
    _scheduledStorms.clear();
}

Aeon::Async::Task MStorm::StartUp() {
    _config = co_await App::Managers.ResolveAsync<CConfig>();

    _contract = Orvane::Common::Extensions::ContractExtension::Get<CStorm>(this, "");
    _contract->IsActive.SetValue(false);
    _contract->StormTemplate = _stormTemplate;
    _contract->StormDeathFxTemplate = _stormDeathFx;
    _contract->FlightPaths = _flightPaths;
    _contract->FlightDuration = _config->CoreConfig().StormSuggestionDuration;
    // Subscribed before the storm cloud subscribes, so the manager's half of the reward runs first.
    _lifetimeDisposables.Add(_contract->Finished.Subscribe([this] { StormFinished(); }));
    _lifetimeDisposables.Add(_contract->ClaimReward.Subscribe([this] { ClaimStormBonus(); }));
    if (!_registered) {
        _registered = true;
        App::Managers.Register(_contract); // kept for the whole run
    }

    // Registering comes first, so resolving the storm contract never waits for the bonuses; until
    // they arrive _bonuses can be null, hence the checks below.
    _bonuses = co_await App::Managers.ResolveAsync<CBonuses>();
    _lifetimeDisposables.Add(_bonuses->StormQueueTime.Subscribe([this] { ScheduleStorm(); }));
}

void MStorm::ScheduleStorm() {
    const float delay = _config->CoreConfig().StormDelayAfterBonus;
    Aeon::Log::Info("Storm queue activated with delay=" + LogNumber(delay));
    // Only finished waits go; running ones may overlap. With a delay of 30, turns at 0 s and 10 s
    // fall due at 30 s and 40 s.
    std::erase_if(_scheduledStorms, [](const Aeon::Async::Task& wait) { return wait.IsDone(); });
    _scheduledStorms.push_back(StormAfterDelay(delay));
}

Aeon::Async::Task MStorm::StormAfterDelay(float delay) {
    co_await Aeon::Async::Seconds(delay);
    // A storm falling due while one is present changes nothing: the value is already true.
    _contract->IsActive.SetValue(true);
}

void MStorm::ClaimStormBonus() {
    _contract->IsActive.SetValue(false);
    if (_bonuses) {
        _bonuses->ActiveBonus.SetValue(Bonuses::None);
        _bonuses->SuggestingBonus.SetValue(Bonuses::None);
    }
    if (auto window = UIManagerX::Windows.Resolve<UI::CUIStormReward>()) {
        window->Open.Execute();
        return;
    }
    // Without the window the player cannot choose the doubled reward, but the plain one is still theirs.
    Aeon::Log::Warning("MStorm: the storm reward window is not there; the plain storm reward is paid at once");
    // False pays half the level's levelUpBonus: 50 for a bonus of 100, where true would pay 100.
    if (auto userData = App::Managers.Resolve<CUserData>()) userData->AddStormBonus.Execute(false);
}

// An unclaimed storm pays nothing and, unlike a claim, leaves ActiveBonus as it is.
void MStorm::StormFinished() {
    _contract->IsActive.SetValue(false);
    if (_bonuses) _bonuses->SuggestingBonus.SetValue(Bonuses::None);
}

} // namespace Tessel::Aeonfold::Managers
