/*
 * Fills a human's row and handles its purchases. BindHumanInfo clears the row, then starts the
 * Bind task, which resolves the managers, makes the preview and subscribes to the human's level
 * and the player's resources. Level changes run ShowLevel, which sets the price and, through
 * BindingsByLevel, the ready flag; UpdateButton weighs both against the resources. A click charges
 * the price and changes the human, and the row follows through those same subscriptions.
 * ResetHumanInfo drops them before another human is bound or when the component is disabled.
 */
#include "game/ui/UIHuman.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/tween/Tweens.h"
#include "framework/modules/Modules.h"
#include "game/analytics/GamepulseHelper.h"
#include "game/analytics/StatbeamHelper.h"
#include "game/app/App.h"
#include "game/components/CivilizationInfo.h"
#include "game/components/HouseInfo.h"
#include "game/components/HumanInfo.h"
#include "game/managers/MLocalize.h"
#include "game/ui/UIUpgradeWindow.h"

namespace Tessel::Aeonfold::UI {

using Analytics::GamepulseHelper;
using Analytics::StatbeamHelper;
using Components::HumanInfo;
using Orvane::Common::Modules::Modules;
using Orvane::Common::Modules::Vibrations::CVibrationsManager;

namespace {
// Gives 0 when the human has no civilization or the civilization has no config, so the analytics
// calls need no check of their own.
int OrderOf(const HumanInfo& human) {
    const Components::CivilizationInfo* civilization = human.CivilizationInfo.Value();
    return civilization && civilization->Config() ? civilization->Config()->OrderNumber() : 0;
}
Houses HouseTypeOf(const HumanInfo& human) {
    const Components::HouseInfo* house = human.HouseInfo.Value();
    return house ? house->HouseType() : Houses::None;
}
} // namespace

void UIHuman::Fields(Aeon::FieldBinder& f) {
    f("_stateText", _stateText);
    f("_upgradePriceText", _upgradePriceText);
    f("_priceHolder", _priceHolder);
    f("_upgradeButton", _upgradeButton);
    f("_resourcesMultiplierText", _resourcesMultiplierText);
    f("_humanPreviewHolder", _humanPreviewHolder);
    f("_humanNameText", _humanNameText);
    f("_levelText", _levelText);
    f("_lockIcon", _lockIcon);
    f("_noResourcesGo", _noResourcesGo);
    f("_readyForResetGo", _readyForResetGo);
    f("_upgradeButtonFx", _upgradeButtonFx);
}

void UIHuman::BindHumanInfo(HumanInfo* hInfo) {
    // Comes before the check, so a rejected human leaves the row unbound instead of still
    // following the former one.
    ResetHumanInfo();
    if (!hInfo || !hInfo->Config()) {
        Aeon::Log::Warning("UIHuman " + GameObject().Path() + ": no human with its tables to show");
        return;
    }
    _human = hInfo;
    if (_humanNameText) _humanNameText->SetText(Managers::MLocalize::Table().Get(hInfo->Config()->LocalizationKey()));
    // The task shares the disposables with the subscriptions it makes, so clearing them drops
    // both.
    _showtimeDisposables.Add(Bind(hInfo));
}

Aeon::Async::Task UIHuman::Bind(HumanInfo* hInfo) {
    // The managers are kept over later bindings, so a row that has them skips these waits when it
    // is bound again.
    if (!_config) _config = co_await App::Managers.ResolveAsync<Managers::CConfig>();
    if (!_userData) _userData = co_await App::Managers.ResolveAsync<CUserData>();
    if (!_sound) _sound = co_await App::Managers.ResolveAsync<CSound>();
    if (!_vibrations) _vibrations = co_await Modules::All.ResolveAsync<CVibrationsManager>();
    if (!_tutorial) _tutorial = co_await App::Managers.ResolveAsync<CTutorial>();

    DestroyPreview();
    const Components::CivilizationInfo* civilization = hInfo->CivilizationInfo.Value();
    const Civilizations civ = civilization ? civilization->CivilizationType() : Civilizations::None;
    // A human without an entry in the view config gets no picture; the rest of the row is still
    // bound.
    if (const auto* entry = _config->ViewConfig().FindHumanPreview(civ, hInfo->HumanType());
        entry && _humanPreviewHolder) {
        std::string error;
        _preview = UIPreview::Create(entry->Template, *_humanPreviewHolder, error);
        if (!_preview) Aeon::Log::Warning("UIHuman: the preview " + entry->Template + " is not made: " + error);
    }
    // An effect started for the former human may still be running: its timer goes and the
    // particles are hidden at once.
    if (_effectTimer.IsActive()) _effectTimer.Kill();
    UIUpgradeWindow::SetShown(_upgradeButtonFx, false);

    // While the tutorial runs, the end of stage 6 starts stage 7 on this row's upgrade button.
    // Humans still locked at binding time don't take part.
    if (!TutorialCompleted() && hInfo->IsUnlocked.Value()) {
        _showtimeDisposables.Add(_tutorial->BeginNextStage.Subscribe([this](const int& completed) {
            if (completed != 6 || !_tutorial || !_upgradeButton) return;
            TutorialStageInitData stage;
            stage.StageNumber = 7;
            stage.StageObject = &_upgradeButton->GameObject();
            _tutorial->BeginStage.Execute(stage);
        }));
    }
    // The level is subscribed before the resources because UpdateButton compares against the price
    // and ready flag that ShowLevel sets.
    _showtimeDisposables.Add(hInfo->Level.Subscribe([this](const int& level) { ShowLevel(level); }));
    _showtimeDisposables.Add(
        _userData->AllResourcesAmount.Subscribe([this](const double& resources) { UpdateButton(resources); }));
    if (_upgradeButton)
        _showtimeDisposables.Add(_upgradeButton->OnClick().Subscribe([this] { OnUpgradeButtonClick(); }));
}

bool UIHuman::TutorialCompleted() const {
    return !_tutorial || _tutorial->IsCompleted.Value();
}

void UIHuman::ShowLevel(int level) {
    if (!_human) return;
    const auto& levels = _human->Config()->LevelData();
    const int count = static_cast<int>(levels.size());
    // An empty table would leave levels.front() and the indexing below with nothing to read.
    if (count == 0) return;
    const bool unlocked = _human->IsUnlocked.Value();
    UIUpgradeWindow::SetShown(_resourcesMultiplierText, unlocked);
    UIUpgradeWindow::SetShown(_levelText, unlocked);
    UIUpgradeWindow::SetShown(_lockIcon, !unlocked);
    if (_stateText) _stateText->SetText(Managers::MLocalize::Table().Get(level == 0 ? "KEY_UNLOCK" : "KEY_UPGRADE"));
    const Components::CivilizationInfo* civilization = _human->CivilizationInfo.Value();
    const float baseIncome = civilization && civilization->Config() ? civilization->Config()->BaseIncomePerEnter() : 0;
    if (unlocked) {
        // Levels count from 1 and the table from 0, so level 0 would read before its start and
        // count + 1 past its end.
        if (level < 1 || level > count) {
            Aeon::Log::Error("UIHuman: level " + std::to_string(level) + " is outside the human's table");
            return;
        }
        const Configs::HumanLevelData& current = levels[static_cast<size_t>(level - 1)];
        if (_resourcesMultiplierText)
            _resourcesMultiplierText->SetText(App::FormatFloat(current.resourcesMultiplier * baseIncome));
        // The entry at index level is the next level's. At level 3 the income comes from levels[2]
        // and the price from levels[3]; at the last level the old price stays, as there is no
        // further entry.
        if (level < count) _price = levels[static_cast<size_t>(level)].price;
    } else {
        _price = levels.front().price;
    }
    // Must run before UpdateButton below, which reads the ready flag set here.
    BindingsByLevel(level);
    // A human at its last level has no next price to show; the button stays disabled then (it is ready).
    const bool atTop = unlocked && level >= count;
    if (_upgradePriceText)
        _upgradePriceText->SetText(atTop ? Managers::MLocalize::Table().Get("KEY_MAX_LEVEL")
                                         : App::FormatFloat(_price));
    ShowMaxLevel(atTop);
    if (_userData) UpdateButton(_userData->AllResourcesAmount.Value());
}

void UIHuman::ShowMaxLevel(bool atTop) {
    // With nothing left to buy the button reads "Max level" across its whole face: no "Upgrade" over a pearl.
    if (_priceHolder) UIUpgradeWindow::SetShown(_priceHolder, !atTop);
    if (!_stateText) return;
    if (atTop) _stateText->SetText(Managers::MLocalize::Table().Get("KEY_MAX_LEVEL"));
    Aeon::RectTransform* rect = _stateText->GetRectTransform();
    if (!rect || !_priceHolder) return;
    // The authored anchor is read once, before the first change. Read again after a "Max level"
    // show, it would give the 0 set below, and the caption could not return to its place.
    if (!_stateAnchorTaken) {
        _stateAnchorMin = rect->AnchorMin();
        _stateAnchorTaken = true;
    }
    rect->SetAnchorMin(atTop ? Aeon::Vec2{_stateAnchorMin.x, 0} : _stateAnchorMin);
}

// Turns the human's overall level into progress within the house's current five. In a level 2
// house a human at level 7 shows "2/5" and is not ready; at level 10 it shows "5/5" and is.
void UIHuman::BindingsByLevel(int humanLevel) {
    if (!_human) return;
    const Components::HouseInfo* house = _human->HouseInfo.Value();
    const int houseLevel = house ? house->Level.Value() : 0;
    const int count = _human->Config() ? static_cast<int>(_human->Config()->LevelData().size()) : 0;
    std::string text;
    switch (houseLevel) {
    case 1:
        text = std::to_string(humanLevel) + "/5";
        _readyForReset = humanLevel > 4;
        break;
    case 2:
        text = std::to_string(humanLevel - 5) + "/5";
        _readyForReset = humanLevel > 9;
        break;
    case 3:
        text = std::to_string(humanLevel - 10) + "/5";
        // The third house level ends where the human's table ends, not at a fixed number.
        _readyForReset = humanLevel >= count;
        break;
    // At other house levels, including the 0 used without a house, the text stays empty, so the
    // label and the ready flag keep their last values.
    default:
        break;
    }
    if (_levelText && !text.empty()) _levelText->SetText(text);
    UIUpgradeWindow::SetShown(_readyForResetGo, _readyForReset);
}

void UIHuman::UpdateButton(double resources) {
    if (!_human) return;
    bool enabled = resources >= _price && !_readyForReset;
    // A locked human can't be bought until the tutorial is completed, however large the resources.
    if (!_human->IsUnlocked.Value()) enabled = enabled && TutorialCompleted();
    if (_upgradeButton) _upgradeButton->SetInteractable(enabled);
    const bool atTop =
        _human->IsUnlocked.Value() &&
        _human->Level.Value() >= static_cast<int>(_human->Config() ? _human->Config()->LevelData().size() : 0);
    // At the last level _price is left from an earlier purchase, so being below it must not raise
    // the sign.
    UIUpgradeWindow::SetShown(_noResourcesGo, resources < _price && !atTop);
}

void UIHuman::PlayUpgradeEffect() {
    if (!_upgradeButtonFx) return;
    Aeon::Fx::ParticleEmitter* fx = _upgradeButtonFx;
    // Without this, a second click during the effect would let the first click's timer hide the
    // particles partway through the new run.
    if (_effectTimer.IsActive()) _effectTimer.Kill();
    UIUpgradeWindow::SetShown(fx, true);
    fx->Stop(true);
    fx->Play();
    _effectTimer = Aeon::Tween::Tweens::DelayedCall(fx->Duration(), [fx] { UIUpgradeWindow::SetShown(fx, false); })
                       .SetUpdate(true)
                       .SetLink(fx->GameObject());
}

void UIHuman::OnUpgradeButtonClick() {
    if (!_human || !_userData) return;
    // Setting the level or the unlock flag runs subscribers, which may rebind or reset this row;
    // the local pointer keeps the analytics on the human that was paid for.
    HumanInfo* human = _human;
    if (_sound) _sound->PlaySoundOnce.Execute(Sounds::UpgradeButtonClick);
    if (_vibrations) _vibrations->PlayVibration.Execute(3);
    // A click that comes after the resources fell below the price buys nothing: the progress manager refuses the
    // amount (and says so), and the human stays as it was.
    if (!UIUpgradeWindow::Charge(*_userData, _price)) return;
    PlayUpgradeEffect();
    const int order = OrderOf(*human);
    if (human->IsUnlocked.Value()) {
        const int level = human->Level.Value() + 1;
        human->Level.SetValue(level);
        GamepulseHelper::Track::UpgradeHuman(order, HouseTypeOf(*human), human->HumanType(), level);
        StatbeamHelper::Track::UpgradeHuman(order);
    } else {
        // The humans system gives a bought human its first level and its record.
        human->IsUnlocked.SetValue(true);
        GamepulseHelper::Track::UnlockedNewHuman(order, HouseTypeOf(*human), human->HumanType());
        StatbeamHelper::Track::UnlockHuman(order);
    }
    // If the row has moved to another human or none meanwhile, it is not refreshed with the old
    // one's level.
    if (_human != human) return;
    BindingsByLevel(human->Level.Value());
    UpdateButton(_userData->AllResourcesAmount.Value());
}

void UIHuman::DestroyPreview() {
    UIPreview::Destroy(_preview);
}

void UIHuman::ResetHumanInfo() {
    DestroyPreview();
    _showtimeDisposables.Clear();
    _human = nullptr;
    _readyForReset = false;
}

} // namespace Tessel::Aeonfold::UI
