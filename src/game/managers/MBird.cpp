/*
 * Moves the bird bonus between idle, offered and running, and publishes that state through its
 * contract. StartUp fills the contract, subscribes to its commands and then listens to the bonus
 * queue, whose bird offer raises Suggesting. Activation starts the ticker, and the ticker's end
 * callback returns the state to idle. The queue's own properties are written along with the
 * contract's.
 */
#include "game/managers/MBird.h"

#include "framework/extensions/ContractExtension.h"
#include "game/analytics/GamepulseHelper.h"
#include "game/analytics/StatbeamHelper.h"
#include "game/app/App.h"

namespace Tessel::Aeonfold::Managers {

void MBird::OnEnable() {
    _lifetimeDisposables.Add(StartUp());
}

void MBird::OnDisable() {
    _lifetimeDisposables.Clear();
    _tickDisposable.Stop();
}

Aeon::Async::Task MBird::StartUp() {
    _config = co_await App::Managers.ResolveAsync<CConfig>();

    _contract = Orvane::Common::Extensions::ContractExtension::Get<CBird>(this, "");
    _contract->Suggesting.SetValue(false);
    _contract->BirdTemplate = _birdTemplate;
    _contract->BirdDeathFxTemplate = _birdDeathFxTemplate;
    _contract->ActiveBonusTemplate = _activeBonusFxTemplate;
    _contract->FlightPaths = _flightPaths;
    _contract->FlightDuration = _config->CoreConfig().BirdSuggestionDuration;
    _lifetimeDisposables.Add(_contract->SuggestingFinished.Subscribe([this] { SuggestingFinished(); }));
    _lifetimeDisposables.Add(_contract->Activate.Subscribe([this] { ActivateBirdBonus(); }));
    _contract->IsActive.SetValue(false);
    // Each enable runs StartUp again, so the flag keeps the contract from being registered twice.
    // Registration comes after the fields are filled and the commands subscribed, so whoever
    // resolves it finds both in place.
    if (!_registered) {
        _registered = true;
        App::Managers.Register(_contract); // kept for the whole run
    }

    // The commands are already live during this wait, which is why the handlers check _bonuses for
    // null.
    _bonuses = co_await App::Managers.ResolveAsync<CBonuses>();
    _lifetimeDisposables.Add(_bonuses->SuggestingBonus.Subscribe([this](const Bonuses& b) {
        // Other values don't lower Suggesting; that is left to the handlers below.
        if (b == Bonuses::Bird) _contract->Suggesting.SetValue(true);
    }));
}

void MBird::ActivateBirdBonus() {
    // A repeated Activate neither restarts nor lengthens the running bonus.
    if (_contract->IsActive.Value()) return;
    Analytics::GamepulseHelper::Track::ActivatedBirdBonus();
    Analytics::StatbeamHelper::Track::ActivatedBirdBonus();
    _contract->Suggesting.SetValue(false);
    _contract->IsActive.SetValue(true);
    if (_bonuses) {
        _bonuses->ActiveBonus.SetValue(Bonuses::Bird);
        _bonuses->SuggestingBonus.SetValue(Bonuses::None);
    }
    // Start pays the first tick before it returns, so IsActive has to be true by now for listeners
    // of that tick.
    _tickDisposable.Start(
        _config->CoreConfig().BirdBonusDuration, [this] { _contract->Tick.Execute(); },
        [this] { DeactivateBirdBonus(); });
}

void MBird::DeactivateBirdBonus() {
    _contract->Suggesting.SetValue(false);
    _contract->IsActive.SetValue(false);
    _tickDisposable.Stop();
    if (_bonuses) _bonuses->ActiveBonus.SetValue(Bonuses::None);
}

void MBird::SuggestingFinished() {
    _contract->Suggesting.SetValue(false);
    if (_bonuses) _bonuses->SuggestingBonus.SetValue(Bonuses::None);
}

} // namespace Tessel::Aeonfold::Managers
