/*
 * Presents a civilization as locked or unlocked and carries out its purchase. Bind sets the name
 * and ribbon, then BindAsync waits for the managers and follows IsUnlocked, which leads to
 * ShowLocked or ShowUnlocked. Unlock charges the player and sets IsUnlocked, leaving the change of
 * form to that subscription, and then hands the civilization to the game through
 * RaiseHigherCivilization. Visibility is tracked apart from this in _onScreen, and ApplyVisibility
 * joins the two.
 */
#include "game/components/CivilizationView.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/rx/Operators.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Sounds.h"
#include "game/analytics/GamepulseHelper.h"
#include "game/analytics/StatbeamHelper.h"
#include "game/app/App.h"
#include "game/components/CivilizationArt.h"
#include "game/components/CivilizationInfo.h"
#include "game/components/Reminder.h"
#include "game/managers/CBonuses.h"
#include "game/managers/CGame.h"
#include "game/managers/CSound.h"
#include "game/managers/CTutorial.h"
#include "game/managers/CUserData.h"
#include "game/managers/MLocalize.h"

namespace Tessel::Aeonfold::Components {

void CivilizationView::Fields(Aeon::FieldBinder& f) {
    CommonFields(f);
    f("_lockedPanel", _lockedPanel);
    f("_civilizationCanvasGroup", _civilizationCanvasGroup);
    f("_townHallButton", _townHallButton);
    f("_nameText", _nameText);
    f("_nameRibbon", _nameRibbon);
    f("_lockedObjects", _lockedObjects);
}

void CivilizationView::OnEnable() {
    StopUpgradeFx();
}

void CivilizationView::Bind(CivilizationInfo& civilization) {
    _civilization = &civilization;
    Dress("townhall", nullptr);
    // The ribbon has no path of its own and is taken from the background's folder: a background at
    // "art/a/back.svg" gives "art/a/name_ribbon.svg".
    if (const auto* art = GetComponent<CivilizationArt>(); art && _nameRibbon && !art->Background().Empty())
        _nameRibbon->SetSprite(
            {(std::filesystem::path(art->Background().path).parent_path() / "name_ribbon.svg").string()});
    if (_nameText && civilization.Config())
        _nameText->SetText(Managers::MLocalize::Table().Get(civilization.Config()->CivilizationNameLocalizationKey()));
    _lifetimeDisposables.Add(BindAsync());
}

Aeon::Async::Task CivilizationView::BindAsync() {
    FollowVisibility(_civilization, [this](bool seen) {
        // Recorded even while the civilization is locked, when ApplyVisibility does nothing, so
        // that ShowUnlocked can later apply the right state.
        _onScreen = seen;
        ApplyVisibility();
    });
    _userData = co_await App::Managers.ResolveAsync<CUserData>();
    _sound = co_await App::Managers.ResolveAsync<CSound>();
    _tutorial = co_await App::Managers.ResolveAsync<CTutorial>();
    if (_townHallButton) {
        _lifetimeDisposables.Add(_townHallButton->OnClick().Subscribe([this] {
            // The town hall opens only once the tutorial is over.
            if (_tutorial->IsCompleted.Value()) _civilization->InTownHall.SetValue(true);
        }));
    }
    OnLanguageChanged([this] { OnLocalizationChanged(); });
    _lifetimeDisposables.Add(_civilization->IsUnlocked.Subscribe([this](const bool& unlocked) {
        if (unlocked)
            ShowUnlocked();
        else
            ShowLocked();
    }));
}

// Sets again the texts that depend on the language: the required level of entry 0 and the
// civilization's name. Without a configuration both stay as they are.
void CivilizationView::OnLocalizationChanged() {
    if (!_civilization || !_civilization->Config()) return;
    const auto& levels = _civilization->Config()->LevelData();
    if (!levels.empty()) ShowRequiredLevel(levels[0].requiredLevel);
    if (_nameText)
        _nameText->SetText(
            Managers::MLocalize::Table().Get(_civilization->Config()->CivilizationNameLocalizationKey()));
}

// Alpha alone would leave an invisible interface that still takes taps, so interaction and raycast
// blocking are switched along with it.
void CivilizationView::SetInterface(bool shown) {
    if (!_civilizationCanvasGroup) return;
    _civilizationCanvasGroup->SetAlpha(shown ? 1.0f : 0.0f);
    _civilizationCanvasGroup->SetInteractable(shown);
    _civilizationCanvasGroup->SetBlocksRaycasts(shown);
}

void CivilizationView::ApplyVisibility() {
    // A locked civilization keeps its interface out of sight whether it is on the screen or not.
    if (!_civilization || !_civilization->IsUnlocked.Value()) return;
    if (_skeletonView) _skeletonView->SetEnabled(_onScreen);
    SetInterface(_onScreen);
}

void CivilizationView::ShowLocked() {
    if (_lockedPanel) _lockedPanel->SetActive(true);
    if (_townHallButton) _townHallButton->GameObject().SetActive(false);
    if (_skeletonView) _skeletonView->GameObject().SetActive(false);
    if (_reminder) _reminder->Hide();
    SetInterface(false);
    // Removes the click handler of an earlier locked showing before a new one is added below.
    _lockedDisposables.Clear();
    Configs::CivilizationConfig* config = _civilization->MutableConfig();
    if (!config || config->LevelData().empty()) return;
    // The unlock is offered as level entry 0 at the civilization's unlock cost.
    config->ApplyUnlockCostToUnlockEntry();
    // Reads entry 0 only after the unlock cost was written into it; in the other order the panel
    // would show the table's own price for that entry.
    BindLockPanel(config->LevelData()[0].price, config->LevelData()[0].requiredLevel, false);
    // The click belongs to the locked form, but the Unlock task goes into _lifetimeDisposables:
    // setting IsUnlocked leads to ShowUnlocked, which clears _lockedDisposables while Unlock still
    // has steps to run.
    if (_unlockButton)
        _lockedDisposables.Add(_unlockButton->OnClick().Subscribe([this] { _lifetimeDisposables.Add(Unlock()); }));
}

Aeon::Async::Task CivilizationView::Unlock() {
    const Configs::CivilizationConfig* config = _civilization->Config();
    // A tap that arrives after the purchase ends here, so the cost is taken once.
    if (!config || config->LevelData().empty() || _civilization->IsUnlocked.Value()) co_return;
    PlaySound(static_cast<int>(Sounds::WindowCelebrationOpening));
    if (!MayBuy(config->UnlockCost(), config->LevelData()[0].requiredLevel, GameObject().Path())) co_return;
    // Charges the same UnlockCost that MayBuy was asked about; the two must stay equal, or the
    // player could be charged an amount that was not checked.
    _userData->SubtractResources.Execute(static_cast<double>(config->UnlockCost()));
    _civilization->IsUnlocked.SetValue(true);
    for (Aeon::SceneObject* o : _lockedObjects) {
        if (o) o->SetActive(true);
    }
    _userData->SetLastOpenedCiv.Execute(config->OrderNumber());
    Analytics::GamepulseHelper::Track::UnlockedNewCivilization(config->OrderNumber());
    Analytics::StatbeamHelper::Track::UnlockedNewCivilization(config->OrderNumber());
    // Runs as a task of its own because it may have to wait for a bonus to end, while the purchase
    // is already complete.
    _lifetimeDisposables.Add(RaiseHigherCivilization());
}

Aeon::Async::Task CivilizationView::RaiseHigherCivilization() {
    // While the ruler or the bird runs, the camera and the bonus stay with the civilization they started on.
    if (auto bonuses = App::Managers.Resolve<CBonuses>()) {
        // Goes on once ActiveBonus is None. A civilization unlocked during a bonus is therefore
        // usable at once but becomes the higher one only afterwards.
        co_await Aeon::Async::FirstTrue(
            Aeon::Rx::Select(bonuses->ActiveBonus.AsObservable(), [](const Bonuses& b) { return b == Bonuses::None; }));
    }
    if (auto game = App::Managers.Resolve<CGame>()) game->HigherCivilization.SetValue(_civilization);
}

void CivilizationView::ShowUnlocked() {
    if (_lockedPanel) _lockedPanel->SetActive(false);
    if (_townHallButton) _townHallButton->GameObject().SetActive(true);
    if (_skeletonView) _skeletonView->GameObject().SetActive(true);
    // Repeats what Unlock does because this path also serves a civilization that becomes unlocked
    // without a tap on the button.
    for (Aeon::SceneObject* o : _lockedObjects) {
        if (o) o->SetActive(true);
    }
    _lockedDisposables.Clear();
    // Comes after the skeleton's object is activated and applies the remembered _onScreen, so a
    // civilization unlocked off the screen keeps its interface hidden.
    ApplyVisibility();
    const auto* config = _civilization->Config();
    const int count = config ? static_cast<int>(config->LevelData().size()) : 0;
    // The member pointer tells TermsAt which field holds the required level, since town hall
    // entries and building entries name it differently.
    BindStageAndBadge(_civilization->Prestige, _civilization->Level, count, [this](int level) {
        return TermsAt(_civilization->Config(), level, &Configs::CivilizationLevelData::requiredLevel);
    });
}

} // namespace Tessel::Aeonfold::Components
