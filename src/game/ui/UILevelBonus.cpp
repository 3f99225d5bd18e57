/*
 * Shows the bonus for the player's next level and, at payout, has the user data raise the level
 * with that bonus, plain or doubled. The contract is made on first request and bound to the
 * window's commands on load, before the managers are resolved.
 */
#include "game/ui/UILevelBonus.h"

#include "engine/core/Log.h"
#include "framework/extensions/ContractExtension.h"
#include "game/analytics/GamepulseHelper.h"
#include "game/analytics/StatbeamHelper.h"
#include "game/app/App.h"

namespace Tessel::Aeonfold::UI {

std::shared_ptr<Orvane::Common::Contract<>> UILevelBonus::GetContract() {
    if (!_contract) _contract = Orvane::Common::Extensions::ContractExtension::Get<CUILevelBonus>(this, "");
    return _contract;
}

void UILevelBonus::OnZoneLoaded() {
    GetContract();
    BindWindowCommands(*_contract);
    LifetimeDisposables().Add(SetUp());
}

Aeon::Async::Task UILevelBonus::SetUp() {
    _userData = co_await App::Managers.ResolveAsync<CUserData>();
    _sound = co_await App::Managers.ResolveAsync<CSound>();
    // Bound last, so a claim through these buttons finds the user data and sound already resolved.
    BindClaimButtons();
}

void UILevelBonus::OnShown() {
    if (_openFx) _openFx->StartFx();
}

void UILevelBonus::ShowAmount() {
    if (!_userData) return;
    // The entry at index Level describes the level being reached.
    const int level = _userData->Level.Value();
    // With 30 entries, level 29 still has a bonus to show, while level 30 would read past the end
    // and gets an empty text.
    if (level < 0 || level >= _userData->LevelsData.Count()) {
        Aeon::Log::Warning("UILevelBonus: opened at the last level; there is no bonus to show");
        SetAmountText("");
        return;
    }
    SetAmountText(App::FormatFloat(_userData->LevelsData[level].levelUpBonus));
}

void UILevelBonus::Payout() {
    // The two doubled-bonus events are sent before the level is raised; a plain claim sends
    // neither.
    if (_rewarded) {
        Analytics::StatbeamHelper::Track::GotLevelBonusX2();
        Analytics::GamepulseHelper::Track::ActivateX2LevelUp();
    }
    if (_userData) _userData->IncreaseLevel.Execute(_rewarded);
}

void UILevelBonus::OnHideBegin() {
    if (_openFx) _openFx->CancelFx();
}

} // namespace Tessel::Aeonfold::UI
