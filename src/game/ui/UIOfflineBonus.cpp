/*
 * Pays out one offline amount, plain or doubled, and counts it up on screen. The contract's Open
 * stores the amount and marks it unpaid, and once the window stands the base class calls
 * ShowAmount to start the counter. A claim button leads to TakeBonus, which sends Back, and the
 * base class answers Back with Payout. The unpaid mark ties Open and Payout together, so that one
 * amount is not paid twice.
 */
#include "game/ui/UIOfflineBonus.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/rx/TimeStreams.h"
#include "framework/extensions/ContractExtension.h"
#include "framework/modules/Modules.h"
#include "game/analytics/GamepulseHelper.h"
#include "game/analytics/StatbeamHelper.h"
#include "game/app/App.h"
#include "game/managers/CBonusX2.h"

namespace Tessel::Aeonfold::UI {

std::shared_ptr<Orvane::Common::Contract<>> UIOfflineBonus::GetContract() {
    if (!_contract) _contract = Orvane::Common::Extensions::ContractExtension::Get<CUIOfflineBonus>(this, "");
    return _contract;
}

void UIOfflineBonus::OnZoneLoaded() {
    GetContract();
    auto& life = LifetimeDisposables();
    life.Add(_contract->Open.Subscribe([this](const float& bonus) { Open(bonus); }));
    life.Add(_contract->Hide.Subscribe([this] { Hide(); }));
    life.Add(_contract->Close.Subscribe([this] { Close(); }));
    // The claim buttons are bound at the end of this task, so a click cannot arrive before the
    // three managers have been awaited.
    life.Add(SetUp());
}

Aeon::Async::Task UIOfflineBonus::SetUp() {
    _userData = co_await App::Managers.ResolveAsync<CUserData>();
    _bonuses = co_await App::Managers.ResolveAsync<CBonuses>();
    _sound = co_await App::Managers.ResolveAsync<CSound>();
    BindClaimButtons();
}

void UIOfflineBonus::Open(float bonus) {
    if (_unpaid && _userData) {
        // Opened again before the last amount was claimed (another window stood over it): that amount is the
        // player's, paid plain, before the new one is shown.
        Aeon::Log::Info("UIOfflineBonus: an earlier amount was still unclaimed; it is paid before the new one");
        _userData->AddResourcesWithoutExp.Execute(static_cast<double>(_generatedBonus));
        _userData->OfflineBonusClaimed.Execute();
    }
    _generatedBonus = bonus;
    _unpaid = true;
    UIBaseX::Open();
    if (_openFx) _openFx->StartFx();
}

void UIOfflineBonus::ShowAmount() {
    SetAmountText(App::FormatFloat(0));
    _countStart = Aeon::Time::TimeSinceStart();
    // Runs while the window is shown; the hide clears it with the other bindings.
    ButtonBindings().Add(Aeon::Rx::EveryUpdate().Subscribe([this](const Aeon::Rx::Unit&) { CountUp(); }));
}

// Works from the time passed, not from the number of frames: with a bonus of 200, the text shows
// 50 after 0.25 seconds and 100 after half a second.
void UIOfflineBonus::CountUp() {
    const double elapsed = Aeon::Time::TimeSinceStart() - _countStart;
    if (elapsed < CountUpSeconds) {
        const float fraction = std::clamp(static_cast<float>(elapsed / CountUpSeconds), 0.0f, 1.0f);
        SetAmountText(App::FormatFloat(_generatedBonus * fraction));
    } else {
        // From one second on, the full amount is written directly, so the last text does not
        // depend on when the final frame fell.
        SetAmountText(App::FormatFloat(_generatedBonus));
    }
}

// The choice and Back go first, and the booster is suggested whether the claim was plain or
// doubled.
void UIOfflineBonus::TakeBonus(bool rewarded) {
    ChooseAndGoBack(rewarded);
    if (auto booster = App::Managers.Resolve<CBonusX2>()) booster->Suggest.Execute(0.0f);
}

// Runs on Back, so leaving without a claim pays too, at the plain rate. A bonus of 150 adds 150,
// or 300 when the doubled claim was chosen.
void UIOfflineBonus::Payout() {
    if (!_unpaid) return;
    // Cleared before anything is paid, so that a further Back finds nothing owed.
    _unpaid = false;
    if (_rewarded) {
        Analytics::StatbeamHelper::Track::GotOfflineBonusX2();
        Analytics::GamepulseHelper::Track::ActivateX2Offline();
    }
    if (!_userData) return;
    _userData->AddResourcesWithoutExp.Execute(_rewarded ? static_cast<double>(_generatedBonus) * 2.0
                                                        : static_cast<double>(_generatedBonus));
    // Paid: no longer owed, and kept at once.
    _userData->OfflineBonusClaimed.Execute();
}

void UIOfflineBonus::OnHideBegin() {
    if (_bonuses) _bonuses->Init.Execute(0.0f);
    if (_openFx) _openFx->CancelFx();
}

} // namespace Tessel::Aeonfold::UI
