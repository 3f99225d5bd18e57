#include "game/managers/MBonusX2.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/rx/TimeStreams.h"
#include "framework/extensions/ContractExtension.h"
#include "framework/modules/Modules.h"
#include "game/app/App.h"
#include "game/managers/LogNumber.h"

namespace Tessel::Aeonfold::Managers {

using Orvane::Common::Modules::Modules;
using Orvane::Common::Modules::OfflineBonus::COfflineBonusX;

void MBonusX2::OnEnable() {
    _lifetimeDisposables.Add(StartUp());
}

void MBonusX2::OnDisable() {
    _lifetimeDisposables.Clear();
    _settlingTimeAway = false;
    _timerUpdate.Dispose();
    _cooldown.Dispose();
    _firstSessionDisposable.Dispose();
}

Aeon::Async::Task MBonusX2::StartUp() {
    _config = co_await App::Managers.ResolveAsync<CConfig>();
    _game = co_await App::Managers.ResolveAsync<CGame>();
    _userData = co_await App::Managers.ResolveAsync<CUserData>();
    _offlineBonusX = co_await Modules::All.ResolveAsync<COfflineBonusX>();
    _sound = co_await App::Managers.ResolveAsync<CSound>();

    _contract = Orvane::Common::Extensions::ContractExtension::Get<CBonusX2>(this, "");
    _contract->Suggesting.Follow(_suggesting.AsObservable());
    _contract->SuggestingIncrease.Follow(_suggestingIncrease.AsObservable());
    _contract->IsActive.Follow(_isActive.AsObservable());
    _contract->IsIncreased.Follow(_isIncreased.AsObservable());

    // The player took the booster or its extension: kept at once, like a purchase, not half a minute later.
    _lifetimeDisposables.Add(_contract->Activate.Subscribe([this] {
        ActivateBonus(0);
        _userData->SaveSoon.Execute();
    }));
    _lifetimeDisposables.Add(_contract->IncreaseDuration.Subscribe([this] {
        IncreaseDuration();
        _userData->SaveSoon.Execute();
    }));
    _lifetimeDisposables.Add(_contract->Suggest.Subscribe([this](const float& delay) { Suggest(delay); }));
    _lifetimeDisposables.Add(_suggesting.Subscribe([this](const bool& offered) {
        if (offered) _sound->PlaySoundOnce.Execute(Sounds::X2IconAppearance);
    }));

    if (!_registered) {
        _registered = true;
        App::Managers.Register(_contract); // kept for the whole run
    }

    if (_userData->BonusTimerLeft.Value() > 0) _lifetimeDisposables.Add(CheckBonus(true));
}

void MBonusX2::OnApplicationPause(bool paused) {
    // Pausing needs nothing here: the progress manager saves the clock and the time left. Resuming settles the
    // time away. While the start's settlement is still under way it takes the time up to its own reading; a second
    // one now would measure the same stamps again and pay that time twice.
    if (!paused && _contract && _isActive.Value() && !_settlingTimeAway) _lifetimeDisposables.Add(CheckBonus(false));
}

void MBonusX2::Suggest(float delay) {
    if (_isActive.Value() || !_isAvailable) return;
    if (delay <= 0) {
        _suggesting.SetValue(true);
        return;
    }
    _firstSessionDisposable.Dispose();
    _firstSessionDisposable =
        Aeon::Rx::Timer(delay).Subscribe([this](const Aeon::Rx::Unit&) { _suggesting.SetValue(true); });
}

void MBonusX2::ActivateBonus(float leftDuration) {
    // An offer still waiting for its delay would show the start button over a running booster, and pressing it
    // would cut the booster back to a fresh duration.
    _firstSessionDisposable.Dispose();
    _suggesting.SetValue(false);
    SetTimeLeft(leftDuration > 0 ? leftDuration : _config->CoreConfig().BonusX2Duration);
    if (_timerUpdate.IsEmpty())
        _timerUpdate = Aeon::Rx::EveryUpdate().Subscribe([this](const Aeon::Rx::Unit&) { BonusUpdate(); });
    _isActive.SetValue(true);
    _isAvailable = false;
    _sound->PlaySoundOnce.Execute(Sounds::X2Apply);
}

void MBonusX2::IncreaseDuration() {
    if (!_isActive.Value()) {
        // The extension came after the booster had ended: a regular booster is started instead.
        ActivateBonus(0);
        _suggestingIncrease.SetValue(false);
        return;
    }
    // One extension per booster.
    if (_isIncreased.Value()) return;
    _suggestingIncrease.SetValue(false);
    _isIncreased.SetValue(true);
    SetTimeLeft(TimeLeft() + _config->CoreConfig().BonusX2IncreasedDuration);
}

void MBonusX2::BonusUpdate() {
    const Configs::CoreConfig& config = _config->CoreConfig();
    const double left = TimeLeft();
    if (left > 0) {
        if (!_isIncreased.Value() && left < config.BonusX2Duration - config.BonusX2IncreaseSuggestionDelay)
            _suggestingIncrease.SetValue(true);
        SetTimeLeft(left - Aeon::Time::DeltaTime());
        return;
    }
    _isIncreased.SetValue(false);
    _suggestingIncrease.SetValue(false);
    _isActive.SetValue(false);
    _timerUpdate.Dispose();
    _cooldown.Dispose();
    _cooldown = Aeon::Rx::Timer(config.BonusX2Cooldown).Subscribe([this](const Aeon::Rx::Unit&) {
        _isAvailable = true;
        _suggesting.SetValue(true);
    });
}

double MBonusX2::TimeLeft() {
    if (_contract->BonusTimer.Value() != static_cast<float>(_timeLeft)) _timeLeft = _contract->BonusTimer.Value();
    return _timeLeft;
}

void MBonusX2::SetTimeLeft(double seconds) {
    _timeLeft = seconds;
    _contract->BonusTimer.SetValue(static_cast<float>(seconds));
}

Aeon::Async::Task MBonusX2::CheckBonus(bool isStartApp) {
    _settlingTimeAway = true;
    co_await Aeon::Async::FirstTrue(_userData->IsInitialized.AsObservable());
    // The income per second is known once the world is bound.
    co_await Aeon::Async::FirstTrue(_game->SystemsIsInitialized.AsObservable());

    const float left = _userData->BonusTimerLeft.Value();
    const float now = _offlineBonusX->GetCurrentTime();
    const float leftAt = _userData->UnfocusedBonusTime.Value();
    // A clock below the stamp means the device restarted while away: its clock began again from 0.
    const float away = now >= leftAt ? now - leftAt : now;
    if (std::fabs(away) < 0.01f) {
        Aeon::Log::Warning("MBonusX2. SecondsDiff == 0.");
        TimeAwaySettled();
        co_return;
    }

    float paid = away;
    if (away > left) {
        // The booster ran out while the player was away.
        paid = left;
        SetTimeLeft(TimeLeft() - left);
    } else if (isStartApp) {
        ActivateBonus(left - away);
        co_await Aeon::Async::Seconds(0.5);
    } else {
        SetTimeLeft(TimeLeft() - away);
    }

    const double amount = static_cast<double>(paid) * _game->TotalResourcesPerSec.Value() * 2.0;
    _userData->AddResourcesWithoutExp.Execute(amount);
    Aeon::Log::Info("Check duration bonus X2. Time: " + LogNumber(now) + ", diff: " + LogNumber(paid) +
                    ", added resources: " + LogNumber(amount));
    TimeAwaySettled();
}

void MBonusX2::TimeAwaySettled() {
    _settlingTimeAway = false;
    // Paid and counted down: from here on a save takes the booster as it runs.
    _userData->BoosterTimeAwaySettled.Execute();
}

} // namespace Tessel::Aeonfold::Managers
