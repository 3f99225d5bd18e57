/*
 * Holds the shared behaviour from which the views of town halls, buildings and houses are built,
 * driven by subscriptions to the player's data and the entity's own values. A locked entity uses
 * BindLockPanel, whose subscriptions set the markers and buttons from level and resources; an
 * owned one uses BindStageAndBadge, which dresses the skeleton and decides on the badge. The two
 * sets live in separate disposables, so the locked ones can be dropped alone at a purchase.
 * OnDisable ends both along with the effect timer, while the language listener stays until
 * OnDestroy.
 */
#include "game/components/EntityView.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Shown.h"
#include "engine/fx/AnimatorParameters.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Sounds.h"
#include "game/app/App.h"
#include "game/components/CivilizationArt.h"
#include "game/components/CivilizationInfo.h"
#include "game/components/VisibilityComponent.h"
#include "game/managers/CSound.h"
#include "game/managers/CUserData.h"
#include "game/managers/LogNumber.h"
#include "game/managers/MLocalize.h"

namespace Tessel::Aeonfold::Components {

namespace {
// An unknown kind gives null, and Dress then leaves the skeleton without data.
const Aeon::AssetPath* SkeletonOf(const CivilizationArt& art, const std::string& kind) {
    if (kind == "townhall") return &art.TownHallSkeleton();
    if (kind == "Bottom") return &art.BottomBuildingSkeleton();
    if (kind == "Center") return &art.CenterBuildingSkeleton();
    if (kind == "Upper") return &art.UpperBuildingSkeleton();
    if (kind == "house") return &art.HouseSkeleton();
    return nullptr;
}
} // namespace

void EntityView::CommonFields(Aeon::FieldBinder& f) {
    f("_unlockButton", _unlockButton);
    f("_lockPanelButton", _lockPanelButton);
    f("_unlockPriceText", _unlockPriceText);
    f("_requiredLevelText", _requiredLevelText);
    f("_skeletonView", _skeletonView);
    f("_lockedStateGo", _lockedStateGo);
    f("_noResourcesGo", _noResourcesGo);
    f("_reminder", _reminder);
    f("_upgradeFx", _upgradeFx);
    f("_interface", _interface);
}

void EntityView::OnDisable() {
    _lifetimeDisposables.Clear();
    _lockedDisposables.Clear();
    _upgradeCompletion.Dispose();
    // The timer's callback points at this view, so it must not outlive the enabled state. An id of
    // 0 means that no timer is running.
    if (_fxTimer) Aeon::Scheduler::Main().CancelTimer(_fxTimer);
    _fxTimer = 0;
}

void EntityView::OnDestroy() {
    // The table would otherwise keep a callback into a destroyed view.
    if (_languageListener) Managers::MLocalize::Table().RemoveListener(_languageListener);
    _languageListener = 0;
}

void EntityView::Dress(const std::string& kind, Aeon::SceneObject* plot) {
    const auto* art = GetComponentInParent<CivilizationArt>();
    if (!art) return;
    // The plot comes first because the skeleton check below may return early, and the plot needs
    // its picture either way. A background at "art/one/back.png" leads to "art/one/plot.svg".
    if (plot && !art->Background().Empty()) {
        // The plot picture lives beside the civilization's background.
        if (auto* sprite = plot->GetComponent<Aeon::SpriteRenderer>())
            sprite->SetSprite({(std::filesystem::path(art->Background().path).parent_path() / "plot.svg").string()});
    }
    if (!_skeletonView || _skeletonView->HasSkeleton()) return;
    const Aeon::AssetPath* path = SkeletonOf(*art, kind);
    if (!path || path->Empty()) return;
    std::string error;
    auto data = Aeon::Skeletal::SkeletonData::Load(path->path, error);
    if (!data) {
        Aeon::Log::Error(GameObject().Path() + ": " + error);
        return;
    }
    _skeletonView->SetSkeletonData(std::move(data));
    // The data has been moved away by now, so the animation is looked up through the skeleton
    // itself.
    if (_skeletonView->Skeleton().Data().FindAnimation("idle"))
        _skeletonView->AnimationState().SetAnimation(0, "idle", true);
    _skeletonView->ApplyNow();
}

void EntityView::FollowVisibility(CivilizationInfo* civilization, std::function<void(bool)> onChange) {
    // Set ahead of the subscriptions, since they deliver their current value at once and
    // RefreshInterface reads the owner.
    _owner = civilization;
    VisibilityComponent* visibility = nullptr;
    if (civilization) {
        auto found = civilization->GameObject().GetComponentsInChildren<VisibilityComponent>(true);
        // When the civilization has several visibility components, the first one found decides.
        if (!found.empty()) visibility = found.front();
        _lifetimeDisposables.Add(civilization->IsUnlocked.Subscribe([this](const bool&) { RefreshInterface(); }));
    }
    // With nothing to watch, the callback runs this one time with true and is not called again.
    if (!visibility) {
        _ownerOnScreen = true;
        RefreshInterface();
        onChange(true);
        return;
    }
    _lifetimeDisposables.Add(visibility->IsVisible.Subscribe([this, onChange](const bool& seen) {
        // Stored before the refresh, which reads it; the caller's callback comes last and finds
        // the interface already up to date.
        _ownerOnScreen = seen;
        RefreshInterface();
        onChange(seen);
    }));
}

void EntityView::RefreshInterface() {
    if (!_interface) return;
    // An unlocked civilization off the screen, or a locked one on it, keeps the interface off.
    // Without an owner the lock has no say.
    _interface->SetActive(_ownerOnScreen && (!_owner || _owner->IsUnlocked.Value()));
}

void EntityView::ShowRequiredLevel(int requiredLevel) {
    if (_requiredLevelText)
        _requiredLevelText->SetText(Managers::MLocalize::Table().Get("KEY_LEVEL") + " " +
                                    std::to_string(requiredLevel));
}

void EntityView::OnLanguageChanged(std::function<void()> refresh) {
    _languageRefresh = std::move(refresh);
    // A second call replaces the refresh but keeps the one listener, so a language change runs the
    // newest refresh once.
    if (_languageListener) return;
    // Removed only when the view goes: a language chosen while the object is switched off still shows later.
    _languageListener = Managers::MLocalize::Table().AddLanguageChangedListener([this](const std::string&) {
        if (_languageRefresh) _languageRefresh();
    });
}

// Needs _userData to be set already, as the subscriptions read it unchecked. It adds to the locked
// subscriptions without clearing them, so binding again before they are cleared would leave the
// old price and level at work beside the new.
void EntityView::BindLockPanel(float price, int requiredLevel, bool callForAttention) {
    if (_unlockPriceText) _unlockPriceText->SetText(App::FormatFloat(price));
    ShowRequiredLevel(requiredLevel);
    // The not-enough-resources marker speaks only for a purchase the player level already allows; below that
    // level the level marker says all there is to say.
    auto refreshNoResources = [this, price, requiredLevel] {
        // For a price of 500 and level 4, a player at level 3 with 100 sees just the level marker,
        // at level 4 with 100 just the resources marker, and at level 4 with 500 neither.
        const bool levelReached = _userData->Level.Value() >= requiredLevel;
        SetShown(_noResourcesGo, levelReached && _userData->AllResourcesAmount.Value() < price);
    };
    _lockedDisposables.Add(_userData->Level.Subscribe([this, requiredLevel, refreshNoResources](const int& level) {
        SetShown(_lockedStateGo, level < requiredLevel);
        if (_unlockButton) _unlockButton->GameObject().SetActive(level >= requiredLevel);
        // The panel copies the state of the unlock button, which depends on level and resources
        // both. Each subscription therefore refreshes it, and does so after changing the button.
        RefreshLockPanelButton();
        refreshNoResources();
    }));
    _lockedDisposables.Add(_userData->AllResourcesAmount.Subscribe(
        [this, price, callForAttention, refreshNoResources](const double& resources) {
            const bool affordable = resources >= price;
            if (_unlockButton) _unlockButton->SetInteractable(affordable);
            RefreshLockPanelButton();
            refreshNoResources();
            if (callForAttention) SetAvailable(affordable);
        }));
    // A player taps the panel, not only its small button: a tap anywhere on it is a press of the unlock button,
    // which goes ahead only while that button is out and enabled, and runs the purchase the button runs.
    if (_lockPanelButton && _unlockButton)
        _lockedDisposables.Add(_lockPanelButton->OnClick().Subscribe([this] { _unlockButton->Press(); }));
}

void EntityView::RefreshLockPanelButton() {
    if (!_lockPanelButton) return;
    _lockPanelButton->SetInteractable(_unlockButton && _unlockButton->GameObject().ActiveSelf() &&
                                      _unlockButton->Interactable());
}

bool EntityView::MayBuy(float price, int requiredLevel, const std::string& what) const {
    // Without user data the purchase is refused without a log entry; the refusals below are logged
    // with their numbers.
    if (!_userData) return false;
    const double resources = _userData->AllResourcesAmount.Value();
    // Exact amounts pass: 500 resources at level 4 are enough for a price of 500 that needs level
    // 4.
    if (resources < price || _userData->Level.Value() < requiredLevel) {
        Aeon::Log::Warning("Purchase of " + what + " refused: it costs " + Managers::LogNumber(price) +
                           " and needs level " + std::to_string(requiredLevel) + "; resources " +
                           Managers::LogNumber(resources) + ", level " + std::to_string(_userData->Level.Value()));
        return false;
    }
    return true;
}

void EntityView::ShowOnPlot(bool bought, Aeon::SceneObject* lockedHolder, Aeon::SceneObject* plot,
                            Aeon::Button* openButton) {
    SetShown(lockedHolder, !bought);
    SetShown(plot, !bought);
    // This brings the button out whatever the player level is. The level subscription of
    // BindLockPanel narrows it, so calling this after that binding would show the button too early
    // until the level changes.
    if (_unlockButton) _unlockButton->GameObject().SetActive(!bought);
    if (openButton) openButton->GameObject().SetActive(bought);
    // The skeleton's object is not switched on here for a bought entity; SetSkin does that when
    // the stage is bound.
    if (bought) {
        SetAvailable(false);
        return;
    }
    if (_skeletonView) _skeletonView->GameObject().SetActive(false);
    if (_reminder) _reminder->Hide();
}

void EntityView::BindStageAndBadge(Aeon::Rx::ReactiveProperty<int>& prestige, Aeon::Rx::ReactiveProperty<int>& level,
                                   int levelCount, std::function<std::optional<NextLevel>(int)> nextLevel) {
    // Plain pointers to the entity's properties, which must outlive the lifetime subscriptions.
    // They are stored first because the first value arrives while subscribing and Reminder reads
    // them.
    _stage = &prestige;
    _level = &level;
    _levelCount = levelCount;
    _lifetimeDisposables.Add(prestige.Subscribe([this](const int& stage) {
        SetSkin(stage);
        // On the first binding the next level is not known yet, so Reminder returns here without a
        // change; the level subscription below fills it in and asks again.
        Reminder(stage, _userData->Level.Value(), _userData->AllResourcesAmount.Value());
    }));
    // Without a badge the skin still follows the stage, and the remaining subscriptions are not
    // needed.
    if (!_reminder) return;
    _lifetimeDisposables.Add(level.Subscribe([this, nextLevel = std::move(nextLevel)](const int& value) {
        _nextLevelData = nextLevel(value);
        // Hidden here because Reminder returns at once when there is no next level and would leave
        // the badge as it was.
        if (!_nextLevelData) {
            _reminder->Hide();
            return;
        }
        Reminder(_stage->Value(), _userData->Level.Value(), _userData->AllResourcesAmount.Value());
    }));
    _lifetimeDisposables.Add(_userData->AllResourcesAmount.Subscribe(
        [this](const double& resources) { Reminder(_stage->Value(), _userData->Level.Value(), resources); }));
}

void EntityView::Reminder(int prestigeLvl, int level, double resources) {
    if (!_nextLevelData || !_reminder || !_level) return;
    const int entityLevel = _level->Value();
    // At stage 2 the advance is due at entity level 10 exactly, not at 9 or 11; from stage 4 on
    // none is due.
    const bool stageDue = prestigeLvl >= 1 && prestigeLvl <= 3 && entityLevel == 5 * prestigeLvl;
    // With 20 levels and a next level that costs 300 and needs player level 6, an entity at 19
    // shows the badge to a level 6 player who has 300. At 20 this condition fails whatever the
    // resources.
    const bool nextLevelAffordable =
        level >= _nextLevelData->requiredLevel && entityLevel < _levelCount && resources >= _nextLevelData->price;
    if (stageDue || nextLevelAffordable)
        _reminder->Show(1, prestigeLvl);
    else
        _reminder->Hide();
}

void EntityView::PlaySound(int sound) const {
    if (_sound) _sound->PlaySoundOnce.Execute(static_cast<Sounds>(sound));
}

void EntityView::SetAvailable(bool available) {
    if (_animator) _animator->SetBool("available", available);
}

bool EntityView::Available() const {
    return _animator && _animator->GetBool("available");
}

void EntityView::StopUpgradeFx() {
    // Cancelled even when there is no effect, so that _fxTimer never names a timer still due to
    // run.
    if (_fxTimer) Aeon::Scheduler::Main().CancelTimer(_fxTimer);
    _fxTimer = 0;
    if (!_upgradeFx) return;
    _upgradeFx->Stop(true);
    _upgradeFx->GameObject().SetActive(false);
}

void EntityView::PlayUpgradeFx() {
    if (!_upgradeFx) return;
    // The object is switched on before the effect plays, since the previous run ended by switching
    // it off.
    _upgradeFx->GameObject().SetActive(true);
    _upgradeFx->Stop(true);
    _upgradeFx->Play();
    Aeon::Scheduler& scheduler = Aeon::Scheduler::Main();
    // For an effect of length 2 started again at 1.5, the first timer would hide the second run
    // after 0.5.
    if (_fxTimer) scheduler.CancelTimer(_fxTimer);
    _fxTimer = scheduler.AddTimer(_upgradeFx->Duration(), true, [this] {
        // A timer that has fired is forgotten, so a later stop or replay does not cancel an id
        // that is no longer in use.
        _fxTimer = 0;
        if (_upgradeFx) _upgradeFx->GameObject().SetActive(false);
    });
}

void EntityView::SetSkin(int n) {
    // The object is not switched on in this case, so an entity without a skeleton logs the error
    // and shows nothing new.
    if (!_skeletonView || !_skeletonView->HasSkeleton()) {
        Aeon::Log::Error(GameObject().Path() + ": the skeleton is missing, the skin " + std::to_string(n) +
                         " cannot be set");
        return;
    }
    _skeletonView->GameObject().SetActive(true);
    Aeon::Skeletal::Skeleton& skeleton = _skeletonView->Skeleton();
    // A stage past the skeleton's last skin keeps its last one.
    std::string name = "skins_upgrade_" + std::to_string(n);
    const Aeon::Skeletal::Skin* stageSkin = skeleton.FindSkin(name);
    // With skins 1 and 2 alone, stage 4 tries 4 and 3 and then takes 2. If none fits, the skeleton
    // keeps the skin it had.
    for (int k = n - 1; !stageSkin && k >= 1; --k) {
        name = "skins_upgrade_" + std::to_string(k);
        stageSkin = skeleton.FindSkin(name);
    }
    if (!stageSkin) {
        Aeon::Log::Warning(GameObject().Path() + ": the skeleton has no skin for stage " + std::to_string(n));
        return;
    }
    Aeon::Skeletal::Skin combined("new-skin");
    combined.AddSkin(*stageSkin);
    skeleton.SetSkin(combined);
    // The worn skin is called "new-skin" whatever the stage, so the stage skin's own name is kept
    // here for ShownSkin. After a fallback it is the name of the skin found, not of the stage
    // asked for.
    _shownSkin = name;
    // Slots could otherwise hold on to attachments of the previous skin; the pose is then applied
    // at once so that the change shows without waiting for the next update.
    skeleton.SetSlotsToSetupPose();
    _skeletonView->ApplyNow();
    // Without an "upgrade" animation the new skin stands and the current animation goes on.
    if (!skeleton.Data().FindAnimation("upgrade")) return;
    auto entry = _skeletonView->AnimationState().SetAnimation(0, "upgrade", false);
    // A stage change during a running upgrade drops the earlier entry's subscription, so the
    // return to the resting animation follows the newest upgrade alone.
    _upgradeCompletion.Dispose();
    if (entry)
        _upgradeCompletion =
            entry->Complete.Subscribe([this](Aeon::Skeletal::TrackEntry* const& done) { UpgradeOnComplete(done); });
}

void EntityView::UpgradeOnComplete(Aeon::Skeletal::TrackEntry*) {
    // Unregistered first: starting the next animation ends this entry.
    _upgradeCompletion.Dispose();
    if (!_skeletonView) return;
    const bool hasDefault = _skeletonView->Skeleton().Data().FindAnimation("default") != nullptr;
    // Looped on track 0, the same track "upgrade" used, so it takes that animation's place.
    _skeletonView->AnimationState().SetAnimation(0, hasDefault ? "default" : "idle", true);
}

} // namespace Tessel::Aeonfold::Components
