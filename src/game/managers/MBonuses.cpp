/*
 * Runs the alternation of ruler and bird offers by watching two values of the CBonuses contract,
 * ActiveBonus and SuggestingBonus. StartUp resets both and waits for Init, whose delay leads to
 * the first offer; the queue starts watching only after that offer is out. From then on, whenever
 * both values are None, BonusQueue starts a single cool-down that ends in the next offer.
 */
#include "game/managers/MBonuses.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/rx/Operators.h"
#include "framework/extensions/ContractExtension.h"
#include "framework/modules/Modules.h"
#include "game/app/App.h"
#include "game/managers/LogNumber.h"

namespace Tessel::Aeonfold::Managers {

using Orvane::Common::Modules::Modules;
using Orvane::Common::Modules::Vibrations::CVibrationsManager;

void MBonuses::OnEnable() {
    _lifetimeDisposables.Add(StartUp());
}

void MBonuses::OnDisable() {
    _lifetimeDisposables.Clear();
    // The cool-down is held apart from the lifetime subscriptions and must be ended on its own, or
    // it would still place an offer after the disabling.
    _cooldown.Dispose();
}

Aeon::Async::Task MBonuses::StartUp() {
    _config = co_await App::Managers.ResolveAsync<CConfig>();
    _sound = co_await App::Managers.ResolveAsync<CSound>();
    _vibration = co_await Modules::All.ResolveAsync<CVibrationsManager>();

    _contract = Orvane::Common::Extensions::ContractExtension::Get<CBonuses>(this, "");
    _contract->ActiveBonus.SetValue(Bonuses::None);
    _contract->SuggestingBonus.SetValue(Bonuses::None);
    _contract->BonusQueueInited.SetValue(false);

    // Only the first Init counts in one enabling; a later one starts no second wait.
    _lifetimeDisposables.Add(Aeon::Rx::First(_contract->Init.AsObservable()).Subscribe([this](const float& delay) {
        _lifetimeDisposables.Add(InitBonusTimer(delay));
    }));
    // The current value None arrives at once and stops a happy-humans loop left from before.
    _lifetimeDisposables.Add(_contract->ActiveBonus.Subscribe([this](const Bonuses& b) { SoundManagement(b); }));

    if (_startingBonusSuggestion != Bonuses::Ruler && _startingBonusSuggestion != Bonuses::Bird) {
        Aeon::Log::Error("MBonuses: _startingBonusSuggestion must be Ruler (0) or Bird (1), not " +
                         std::to_string(static_cast<int>(_startingBonusSuggestion)) + "; the ruler is offered first");
        _startingBonusSuggestion = Bonuses::Ruler;
    }
    // A disabling may have cut off a cool-down before it cleared its flag; left true, the flag
    // would make BonusQueue turn away every later offer.
    _bonusQueuing = false;
    _initialized = false;
    _nextBonus = _startingBonusSuggestion == Bonuses::Ruler ? Bonuses::Bird : Bonuses::Ruler;

    if (!_registered) {
        _registered = true;
        App::Managers.Register(_contract); // kept for the whole run
    }
}

Aeon::Async::Task MBonuses::InitBonusTimer(float firstDelay) {
    _contract->BonusQueueInited.SetValue(true);
    const float delay = firstDelay == 0 ? _config->CoreConfig().BonusesDelay : firstDelay;
    Aeon::Log::Info("Bonus suggestions initialized with delay = " + LogNumber(delay));
    co_await Aeon::Async::Seconds(delay);
    // The offer goes out before the subscriptions exist, so their immediate delivery finds
    // SuggestingBonus set and starts no cool-down beside it.
    SuggestBonus(_startingBonusSuggestion);
    InitBonusQueueSubscriptions();
}

void MBonuses::InitBonusQueueSubscriptions() {
    if (_initialized) return;
    _initialized = true;
    Aeon::Log::Info("BonusQueueSubscriptions initialized.");
    // Each value delivers its current value when subscribed: with nothing offered or running, a turn starts now.
    _lifetimeDisposables.Add(_contract->ActiveBonus.Subscribe([this](const Bonuses& active) {
        // An offer taken up must set ActiveBonus before SuggestingBonus clears: with both None
        // even for a moment, a turn starts.
        if (active == Bonuses::None && _contract->SuggestingBonus.Value() == Bonuses::None) BonusQueue();
    }));
    _lifetimeDisposables.Add(_contract->SuggestingBonus.Subscribe([this](const Bonuses& suggesting) {
        if (suggesting == Bonuses::None && _contract->ActiveBonus.Value() == Bonuses::None) BonusQueue();
    }));
}

void MBonuses::BonusQueue() {
    Aeon::Log::Info("BonusQueue called.");
    _contract->StormQueueTime.Execute();
    if (_bonusQueuing) return;
    _bonusQueuing = true;
    Aeon::Log::Info("BonusQueue awaiting.");
    _cooldown = CooldownThenSuggest();
}

Aeon::Async::Task MBonuses::CooldownThenSuggest() {
    co_await Aeon::Async::Seconds(_config->CoreConfig().CommonBonusesCooldown);
    SuggestBonus(_nextBonus);
    _bonusQueuing = false;
    // With the ruler first, _nextBonus starts as Bird, so the offers run ruler, bird, ruler; it
    // flips only once an offer has gone out.
    _nextBonus = _nextBonus == Bonuses::Bird ? Bonuses::Ruler : Bonuses::Bird;
}

void MBonuses::SuggestBonus(Bonuses bonus) {
    _contract->SuggestingBonus.SetValue(bonus);
    if (bonus == Bonuses::Ruler) _sound->PlaySoundOnce.Execute(Sounds::RulerIconAppearance);
    Aeon::Log::Info(std::string(NameOf(bonus)) + " suggested.");
}

// Any other kind changes nothing here: a loop already playing goes on until ActiveBonus is None.
void MBonuses::SoundManagement(Bonuses activatedBonus) {
    if (activatedBonus == Bonuses::Ruler || activatedBonus == Bonuses::Bird) {
        _sound->PlayHappyHumansAudio.Execute();
        _vibration->PlayVibration.Execute(1);
    } else if (activatedBonus == Bonuses::None) {
        _sound->StopHappyHumansAudio.Execute();
    }
}

} // namespace Tessel::Aeonfold::Managers
