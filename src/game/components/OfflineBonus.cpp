#include "game/components/OfflineBonus.h"

#include <cmath>

#include "engine/core/Log.h"
#include "framework/modules/Modules.h"
#include "framework/modules/ui/CUI.h"
#include "framework/modules/ui/UIManagerX.h"
#include "game/app/App.h"
#include "game/managers/LogNumber.h"
#include "game/ui/CUIOfflineBonus.h"
#include "game/ui/UIOfflineBonus.h"

namespace Tessel::Aeonfold::Components {

using Managers::LogNumber;
using Orvane::Common::Modules::Modules;
using Orvane::Common::Modules::OfflineBonus::COfflineBonusX;
using Orvane::Common::Modules::OfflineBonus::GenerateBonusRequest;
using Orvane::Common::Modules::UI::CUI;
using Orvane::Common::Modules::UI::UIManagerX;

namespace {
// The share of the time away's income that is paid.
constexpr float OfflineShare = 0.2f;
constexpr double CheckDelaySeconds = 0.5;
} // namespace

void OfflineBonus::OnEnable() {
    // The start-up check runs once per run; a start-up cut short by a disable is taken up again.
    if (!_isInitialized) _lifetimeDisposables.Add(StartUp());
}

void OfflineBonus::OnDisable() {
    _lifetimeDisposables.Clear();
    _check.Cancel();
}

Aeon::Async::Task OfflineBonus::StartUp() {
    _config = co_await App::Managers.ResolveAsync<Managers::CConfig>();
    _offlineBonus = co_await Modules::All.ResolveAsync<COfflineBonusX>();
    _userData = co_await App::Managers.ResolveAsync<CUserData>();
    _tutorial = co_await App::Managers.ResolveAsync<CTutorial>();
    _game = co_await App::Managers.ResolveAsync<CGame>();
    _bonuses = co_await App::Managers.ResolveAsync<CBonuses>();
    _bonusX2 = co_await App::Managers.ResolveAsync<CBonusX2>();
    _isInitialized = true;
    GenerateBonus();
}

void OfflineBonus::OnApplicationPause(bool paused) {
    if (!paused) GenerateBonus();
}

void OfflineBonus::GenerateBonus() {
    if (!_offlineBonus || !_isInitialized) {
        Aeon::Log::Warning("OfflineBonus controller not initialized.");
        return;
    }
    // A second resume within the half second replaces the first: one check, with the latest stamp.
    _check.Cancel();
    _check = GenerateBonusAfterDelay();
}

Aeon::Async::Task OfflineBonus::GenerateBonusAfterDelay() {
    co_await Aeon::Async::Seconds(CheckDelaySeconds);
    const float now = _offlineBonus->GetCurrentTime();
    const float lastPlayTime = _userData->LastPlayTime.Value();
    const float perSecond = _game->TotalResourcesPerSec.Value();
    Aeon::Log::Info("OfflineBonus. Current time: " + LogNumber(now) + ", last play time: " + LogNumber(lastPlayTime) +
                    ", total resources per sec: " + LogNumber(perSecond));
    if (lastPlayTime > 0 && now < lastPlayTime)
        Aeon::Log::Warning("OfflineBonus. The device clock (" + LogNumber(now) + ") is behind the last play time (" +
                           LogNumber(lastPlayTime) +
                           "): the device restarted or its clock went back; the time away "
                           "cannot be measured and pays nothing.");
    _offlineBonus->GenerateBonus.Execute(GenerateBonusRequest{
        lastPlayTime, perSecond, [this, lastPlayTime](float bonus) { OnGeneratedBonus(bonus, lastPlayTime); }});
}

void OfflineBonus::OnGeneratedBonus(float bonus, float lastPlayTime) {
    // An amount an earlier run offered and the player never claimed (the game was quit or killed with the window
    // open) comes back with the first check of this run. Later checks find any amount of this run still in its
    // window, which pays it when it closes or opens again.
    double carried = 0;
    if (!_carriedChecked) {
        _carriedChecked = true;
        carried = _userData->UnclaimedOfflineBonus.Value();
    }
    const bool earned = std::fabs(bonus) >= 0.01f;
    if (!earned && carried < 0.01) {
        // Whatever this run's window still offers stays owed.
        _userData->SettleTimeAway.Execute(_userData->UnclaimedOfflineBonus.Value());
        if (std::fabs(lastPlayTime) < 0.01f) {
            _bonuses->Init.Execute(_config->CoreConfig().BonusesDelayFirstTime);
            _bonusX2->Suggest.Execute(_config->CoreConfig().BonusX2DelayFirstTime);
        } else {
            _bonuses->Init.Execute(0.0f);
            _bonusX2->Suggest.Execute(0.0f);
        }
        return;
    }
    if (!_tutorial->IsCompleted.Value()) {
        Aeon::Log::Warning("OfflineBonus. Tutorial not completed.");
        // The time away is dropped; an amount carried from an earlier run stays owed for a later one.
        _userData->SettleTimeAway.Execute(_userData->UnclaimedOfflineBonus.Value());
        return;
    }
    const double amount = (earned ? std::floor(bonus * OfflineShare) : 0.0) + carried;
    auto window = UIManagerX::Windows.Resolve<UI::CUIOfflineBonus>();
    if (!window) {
        // Without the window the player cannot choose the doubled amount, but the plain one is still theirs.
        Aeon::Log::Warning("OfflineBonus: the offline earnings window is not there; the plain amount is paid at once");
        _userData->AddResourcesWithoutExp.Execute(amount);
        _userData->SettleTimeAway.Execute(0.0);
        _userData->SaveSoon.Execute();
        _bonuses->Init.Execute(0.0f);
        return;
    }
    if (auto ui = Modules::All.Resolve<CUI>()) {
        // An earlier offline window still open is closed first; closing it pays what it offered.
        if (dynamic_cast<UI::UIOfflineBonus*>(ui->CurrentWindow.Value())) ui->Back.Execute();
    }
    window->Open.Execute(static_cast<float>(amount));
    // After the window has paid any earlier amount it still held: what it offers now is what stays owed.
    _userData->SettleTimeAway.Execute(amount);
}

} // namespace Tessel::Aeonfold::Components
