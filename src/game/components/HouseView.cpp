/*
 * Presents a house in one of two states, for sale or bought, chosen by the house's IsUnlocked.
 * Bind stores the house and starts BindAsync, which waits for the user data and the tutorial
 * before it subscribes to the house. Buy takes the price and sets IsUnlocked, and the subscription
 * to that flag moves the presentation from ShowLocked to ShowUnlocked, where the skin and the
 * badge begin to follow the house. Level, readiness and full upgrade are only read here; the view
 * writes IsUnlocked and InHouse.
 */
#include "game/components/HouseView.h"

#include "engine/core/SceneObject.h"
#include "engine/fx/AnimatorParameters.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "game/Sounds.h"
#include "game/analytics/GamepulseHelper.h"
#include "game/analytics/StatbeamHelper.h"
#include "game/app/App.h"
#include "game/components/CivilizationInfo.h"
#include "game/components/HouseInfo.h"
#include "game/components/Reminder.h"
#include "game/managers/CSound.h"
#include "game/managers/CTutorial.h"
#include "game/managers/CUserData.h"

namespace Tessel::Aeonfold::Components {

namespace {
// The tutorial stage before the house's, and the house's own: the player opens the house window.
constexpr int StageBeforeHouse = 5;
constexpr int HouseStage = 6;
} // namespace

void HouseView::Fields(Aeon::FieldBinder& f) {
    CommonFields(f);
    f("_houseButton", _houseButton);
    f("_lockedHolder", _lockedHolder);
    f("_plot", _plot);
}

void HouseView::OnEnable() {
    _animator = GetComponent<Aeon::Fx::AnimatorParameters>();
    if (_animator) _animator->SetBool("available", false);
    StopUpgradeFx();
}

void HouseView::Bind(HouseInfo& house) {
    _house = &house;
    Dress("house", _plot);
    _lifetimeDisposables.Add(BindAsync());
}

Aeon::Async::Task HouseView::BindAsync() {
    FollowVisibility(_house->CivilizationInfo.Value(), [this](bool seen) {
        if (_skeletonView) _skeletonView->SetEnabled(seen);
    });
    _userData = co_await App::Managers.ResolveAsync<CUserData>();
    _sound = App::Managers.Resolve<CSound>();
    _tutorial = co_await App::Managers.ResolveAsync<CTutorial>();
    // Read before the unlock button gets its handler, so a house bought later through this view
    // does not take part in the tutorial hook below.
    const bool unlockedAtBinding = _house->IsUnlocked.Value();
    // Ends with the locked presentation: a bought house stays bought.
    _lockedDisposables.Add(_house->IsUnlocked.Subscribe([this](const bool& unlocked) {
        if (unlocked)
            ShowUnlocked();
        else
            ShowLocked();
    }));
    if (_houseButton) _lifetimeDisposables.Add(_houseButton->OnClick().Subscribe([this] { OpenWindow(); }));
    if (!_tutorial->IsCompleted.Value() && unlockedAtBinding) {
        _lifetimeDisposables.Add(_tutorial->BeginNextStage.Subscribe([this](const int& completed) {
            // Completing stage 5 begins stage 6, pointed at the house button or, without one, at
            // the house's own object; other stages pass by.
            if (completed != StageBeforeHouse) return;
            TutorialStageInitData stage;
            stage.StageNumber = HouseStage;
            stage.StageObject = _houseButton ? &_houseButton->GameObject() : &GameObject();
            _tutorial->BeginStage.Execute(stage);
        }));
    }
    OnLanguageChanged([this] {
        const auto* config = _house ? _house->Config() : nullptr;
        if (config && !config->LevelData().empty()) ShowRequiredLevel(config->LevelData()[0].requiredLevelForUnlock);
    });
}

void HouseView::OpenWindow() {
    // During the tutorial the house opens only in the stage that teaches it.
    if (!_tutorial || (!_tutorial->IsCompleted.Value() && _tutorial->CurrentStageNumber.Value() != HouseStage)) return;
    _house->InHouse.SetValue(true);
}

void HouseView::ShowLocked() {
    ShowOnPlot(false, _lockedHolder, _plot, _houseButton);
    const auto* config = _house->Config();
    // Without a first level entry there is no price, so the unlock button gets no handler.
    if (!config || config->LevelData().empty()) return;
    BindLockPanel(config->LevelData()[0].price, config->LevelData()[0].requiredLevelForUnlock, true);
    if (_unlockButton) _lockedDisposables.Add(_unlockButton->OnClick().Subscribe([this] { Buy(); }));
}

void HouseView::Buy() {
    const auto* config = _house->Config();
    CivilizationInfo* civilization = _house->CivilizationInfo.Value();
    // Entry 0 holds the purchase, so it must exist before it is read. The unlock check keeps a
    // repeated tap from charging twice.
    if (!config || config->LevelData().empty() || _house->IsUnlocked.Value()) return;
    const float price = config->LevelData()[0].price;
    if (!MayBuy(price, config->LevelData()[0].requiredLevelForUnlock, GameObject().Path())) return;
    const int order = civilization && civilization->Config() ? civilization->Config()->OrderNumber() : 0;
    Analytics::GamepulseHelper::Track::UnlockedNewHouse(order, _house->HouseType());
    Analytics::GamepulseHelper::Track::UnlockedNewHuman(order, _house->HouseType(), Humans::Upper);
    Analytics::StatbeamHelper::Track::UnlockHuman(order);
    _userData->SubtractResources.Execute(static_cast<double>(price));
    // The house's Upper human comes with it.
    _house->IsUnlocked.SetValue(true);
    PlaySound(static_cast<int>(Sounds::BuildingBought));
    PlayUpgradeFx();
}

void HouseView::ShowUnlocked() {
    ShowOnPlot(true, _lockedHolder, _plot, _houseButton);
    _lockedDisposables.Clear();
    _lifetimeDisposables.Add(_house->Level.Subscribe([this](const int& level) { SetSkin(level); }));
    // The badge callbacks use the reminder unchecked, so they are subscribed only when it exists.
    if (!_reminder) return;
    _lifetimeDisposables.Add(_house->HumanCountReadyForUpgrade.Subscribe([this](const int&) { RefreshBadge(); }));
    _lifetimeDisposables.Add(_house->FullUpgraded.Subscribe([this](const bool& full) {
        if (full) _reminder->Hide();
    }));
    _lifetimeDisposables.Add(_house->CanUpgrade.Subscribe([this](const bool& can) {
        // Shows 1 only when no badge is up, so a count set by RefreshBadge is not overwritten.
        if (can && !_house->FullUpgraded.Value() && !_reminder->IsShown()) _reminder->Show(1, _house->Level.Value());
    }));
}

// Humans ready for an upgrade take precedence over the house's own upgrade, and a fully upgraded
// house shows nothing. With 2 humans ready the badge shows 2 even if CanUpgrade is set; with 0
// ready and CanUpgrade set it shows 1.
void HouseView::RefreshBadge() {
    const int ready = _house->HumanCountReadyForUpgrade.Value();
    const bool full = _house->FullUpgraded.Value();
    if (ready > 0 && !full)
        _reminder->Show(ready, _house->Level.Value());
    else if (_house->CanUpgrade.Value() && !full)
        _reminder->Show(1, _house->Level.Value());
    else
        _reminder->Hide();
}

} // namespace Tessel::Aeonfold::Components
