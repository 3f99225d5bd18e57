/*
 * Runs the timed ruler offer and the bonus that can follow it. StartUp publishes the contract,
 * then waits for the configuration and the bonus queue; the queue's SuggestingBonus turning to
 * Ruler starts an offer, which ends through Activate, SuggestingFinished or its own timer. The
 * contract's Suggesting and IsActive carry the state, and the queue is told by setting its values
 * back to None.
 */
#include "game/managers/MRuler.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/rx/TimeStreams.h"
#include "framework/extensions/ContractExtension.h"
#include "framework/modules/ui/UIManagerX.h"
#include "game/analytics/GamepulseHelper.h"
#include "game/analytics/StatbeamHelper.h"
#include "game/app/App.h"

namespace Tessel::Aeonfold::Managers {

using Orvane::Common::Modules::UI::UIManagerX;

void MRuler::OnEnable() {
    _lifetimeDisposables.Add(StartUp());
}

void MRuler::OnDisable() {
    _lifetimeDisposables.Clear();
    // These three are not held by the composite, so clearing it does not end them.
    _offerTimer.Dispose();
    _progressUpdate.Dispose();
    _tickDisposable.Stop();
}

Aeon::Async::Task MRuler::StartUp() {
    _contract = Orvane::Common::Extensions::ContractExtension::Get<CRuler>(this, "");
    _contract->Suggesting.SetValue(false);
    _lifetimeDisposables.Add(_contract->Activate.Subscribe([this] { ActivateRuler(); }));
    _lifetimeDisposables.Add(_contract->SuggestingFinished.Subscribe([this] { SuggestingFinished(); }));
    if (!_registered) {
        _registered = true;
        App::Managers.Register(_contract); // kept for the whole run
    }

    _config = co_await App::Managers.ResolveAsync<CConfig>();
    _bonuses = co_await App::Managers.ResolveAsync<CBonuses>();
    // The offer and its ticks need only the configuration and the queue. The confirmation window is asked only
    // whether it is open when the offer time runs out, so the offers are served before it is there.
    _lifetimeDisposables.Add(_bonuses->SuggestingBonus.Subscribe([this](const Bonuses& b) {
        if (b == Bonuses::Ruler) SuggestBonus();
    }));
    _confirmBonus = co_await UIManagerX::Windows.ResolveAsync<UI::CUIConfirmBonus>();
}

void MRuler::SuggestBonus() {
    // An offer that already stands keeps its start time and its timer.
    if (_contract->Suggesting.Value()) return;
    _contract->Suggesting.SetValue(true);
    _suggestionStartTime = Aeon::Time::TimeSinceStart();
    UpdateSuggestingProgress();
    _progressUpdate.Dispose();
    _progressUpdate = Aeon::Rx::EveryUpdate().Subscribe([this](const Aeon::Rx::Unit&) {
        // The per-frame update ends itself on the first frame that finds the offer gone, so the
        // methods that end an offer only have to clear Suggesting.
        if (!_contract->Suggesting.Value()) {
            _progressUpdate.Dispose();
            return;
        }
        UpdateSuggestingProgress();
    });
    _offerTimer.Dispose();
    _offerTimer = Aeon::Rx::Timer(_config->CoreConfig().RulerOfferDuration).Subscribe([this](const Aeon::Rx::Unit&) {
        OfferTimeOver();
    });
}

void MRuler::UpdateSuggestingProgress() {
    const float duration = _config->CoreConfig().RulerOfferDuration;
    // A duration of zero counts as fully elapsed, which also keeps the division below away from
    // zero.
    if (duration <= 0) {
        _contract->SuggestingProgress.SetValue(1);
        return;
    }
    const float elapsed = static_cast<float>(Aeon::Time::TimeSinceStart() - _suggestionStartTime);
    // Rises from 0 to 1: with a duration of 10 and 4 seconds elapsed it is 1 - 6 / 10 = 0.4. The
    // clamp holds it at 1 when a frame lands after the end.
    _contract->SuggestingProgress.SetValue(std::clamp(1 - (duration - elapsed) / duration, 0.0f, 1.0f));
}

void MRuler::OfferTimeOver() {
    _offerTimer.Dispose();
    _contract->Suggesting.SetValue(false);
    // While the confirmation window is open, the player's answer decides.
    if (_confirmBonus && _confirmBonus->Opened) return;
    SuggestingFinished();
}

void MRuler::ActivateRuler() {
    // A second activation during a running bonus would be tracked again and restart the ticks.
    if (_contract->IsActive.Value()) return;
    // The offer is taken: its running-out can no longer end anything.
    _offerTimer.Dispose();
    Analytics::GamepulseHelper::Track::ActivatedRulerBonus();
    Analytics::StatbeamHelper::Track::ActivatedRulerBonus();
    _contract->Suggesting.SetValue(false);
    _contract->IsActive.SetValue(true);
    if (_bonuses) {
        _bonuses->ActiveBonus.SetValue(Bonuses::Ruler);
        _bonuses->SuggestingBonus.SetValue(Bonuses::None);
    }
    // Activate is subscribed before the configuration is awaited, so an activation can come first;
    // it then runs for 30 seconds.
    const float duration = _config ? _config->CoreConfig().RulerDuration : 30.0f;
    _tickDisposable.Start(
        duration, [this] { _contract->Tick.Execute(); }, [this] { DeactivateRuler(); });
}

void MRuler::DeactivateRuler() {
    _contract->Suggesting.SetValue(false);
    _contract->IsActive.SetValue(false);
    _tickDisposable.Stop();
    if (_bonuses) _bonuses->ActiveBonus.SetValue(Bonuses::None);
}

void MRuler::SuggestingFinished() {
    _offerTimer.Dispose();
    _contract->Suggesting.SetValue(false);
    if (_bonuses) _bonuses->SuggestingBonus.SetValue(Bonuses::None);
}

} // namespace Tessel::Aeonfold::Managers
