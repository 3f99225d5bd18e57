/*
 * Turns a building's state into what the player sees and taps, switching between a locked and a
 * bought form. Bind stores the building, dresses it and starts BindAsync, which waits for the user
 * data and then follows IsUnlocked: false leads to ShowLocked, true to ShowUnlocked. Buy never
 * switches the form itself; it sets IsUnlocked and lets that subscription do it. Subscriptions
 * belonging to the locked form sit in _lockedDisposables, the rest in _lifetimeDisposables.
 */
#include "game/components/BuildingView.h"

#include "engine/core/SceneObject.h"
#include "engine/fx/AnimatorParameters.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "game/Sounds.h"
#include "game/analytics/GamepulseHelper.h"
#include "game/app/App.h"
#include "game/components/BuildingInfo.h"
#include "game/components/CivilizationInfo.h"
#include "game/components/Reminder.h"
#include "game/managers/CSound.h"
#include "game/managers/CUserData.h"

namespace Tessel::Aeonfold::Components {

namespace {
// Any value other than Bottom or Center, including None, gives "Upper", so a building whose type
// was never set is dressed as the upper one.
const char* KindOf(Buildings type) {
    switch (type) {
    case Buildings::Bottom:
        return "Bottom";
    case Buildings::Center:
        return "Center";
    default:
        return "Upper";
    }
}
} // namespace

void BuildingView::Fields(Aeon::FieldBinder& f) {
    CommonFields(f);
    f("_buildingButton", _buildingButton);
    f("_lockedHolder", _lockedHolder);
    f("_plot", _plot);
}

void BuildingView::OnEnable() {
    _animator = GetComponent<Aeon::Fx::AnimatorParameters>();
    if (_animator) _animator->SetBool("available", false);
    StopUpgradeFx();
}

void BuildingView::Bind(BuildingInfo& building) {
    _building = &building;
    Dress(KindOf(building.BuildingType()), _plot);
    _lifetimeDisposables.Add(BindAsync());
}

Aeon::Async::Task BuildingView::BindAsync() {
    // Set up ahead of the wait below, so hiding and showing the skeleton does not depend on the
    // user data.
    FollowVisibility(_building->CivilizationInfo.Value(), [this](bool seen) {
        if (_skeletonView) _skeletonView->SetEnabled(seen);
    });
    _userData = co_await App::Managers.ResolveAsync<CUserData>();
    _sound = App::Managers.Resolve<CSound>();
    _lifetimeDisposables.Add(_building->IsUnlocked.Subscribe([this](const bool& unlocked) {
        if (unlocked)
            ShowUnlocked();
        else
            ShowLocked();
    }));
    if (_buildingButton)
        _lifetimeDisposables.Add(
            _buildingButton->OnClick().Subscribe([this] { _building->InBuilding.SetValue(true); }));
    OnLanguageChanged([this] {
        const auto* config = _building ? _building->Config() : nullptr;
        if (config && !config->LevelData().empty()) ShowRequiredLevel(config->LevelData()[0].requiredLevelForUnlock);
    });
}

void BuildingView::ShowLocked() {
    ShowOnPlot(false, _lockedHolder, _plot, _buildingButton);
    // Drops the subscriptions of an earlier locked showing; without this a second pass would leave
    // two click handlers on the unlock button.
    _lockedDisposables.Clear();
    const auto* config = _building->Config();
    if (!config || config->LevelData().empty()) return;
    const Configs::BuildingLevelData unlock = config->LevelData()[0];
    BindLockPanel(unlock.price, unlock.requiredLevelForUnlock, true);
    if (_unlockButton) _lockedDisposables.Add(_unlockButton->OnClick().Subscribe([this] { Buy(); }));
}

void BuildingView::Buy() {
    const auto* config = _building->Config();
    CivilizationInfo* civilization = _building->CivilizationInfo.Value();
    // The IsUnlocked test makes a repeated tap harmless: once bought, the price is not taken
    // again.
    if (!config || config->LevelData().empty() || _building->IsUnlocked.Value()) return;
    const Configs::BuildingLevelData unlock = config->LevelData()[0];
    // Nothing is tracked, charged or changed before this check passes.
    if (!MayBuy(unlock.price, unlock.requiredLevelForUnlock, GameObject().Path())) return;
    const int order = civilization && civilization->Config() ? civilization->Config()->OrderNumber() : 0;
    Analytics::GamepulseHelper::Track::UnlockedNewBuilding(order, _building->BuildingType());
    _userData->SubtractResources.Execute(static_cast<double>(unlock.price));
    _building->IsUnlocked.SetValue(true);
    PlaySound(static_cast<int>(Sounds::BuildingBought));
    PlayUpgradeFx();
}

void BuildingView::ShowUnlocked() {
    ShowOnPlot(true, _lockedHolder, _plot, _buildingButton);
    _lockedDisposables.Clear();
    const auto* config = _building->Config();
    const int count = config ? static_cast<int>(config->LevelData().size()) : 0;
    // The callback asks for the configuration anew on each call instead of holding a reference
    // into it. With no configuration, count is 0.
    BindStageAndBadge(_building->Prestige, _building->Level, count, [this](int level) {
        return TermsAt(_building->Config(), level, &Configs::BuildingLevelData::requiredLevelForUnlock);
    });
}

} // namespace Tessel::Aeonfold::Components
