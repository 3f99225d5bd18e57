/*
 * Shows one house with its residents and level, and lets the player advance it for free. Open
 * takes the house, OnShowEnd builds the preview and binds the rows and the house's reactive
 * values, and the window is left either through ManualHide or through the back key, which ends in
 * ReleaseHouse. Both ways clear _house and set the house's InHouse flag to false, which frees it
 * to be opened again. While the tutorial runs, leaving is restricted to its stage 8, which
 * OnShowEnd begins when stage 7 completes.
 */
#include "game/ui/UIHouse.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/extensions/ContractExtension.h"
#include "framework/modules/Modules.h"
#include "framework/modules/networking/CNetworkManager.h"
#include "framework/modules/ui/CUI.h"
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
using Components::HouseInfo;
using Orvane::Common::Extensions::ContractExtension;
using Orvane::Common::Modules::Modules;
using Orvane::Common::Modules::UI::CUI;

void UIHouse::Fields(Aeon::FieldBinder& f) {
    UIBaseX::Fields(f);
    f("_openFx", _openFx);
    f("_houseNameText", _houseNameText);
    f("_backImage", _backImage);
    f("_backButton", _backButton);
    f("_upgradeButton", _upgradeButton);
    f("_readyForResetGo", _readyForResetGo);
    f("_levelIcons", _levelIcons);
    f("_hintCaption", _hintCaption);
    f("_humans", _humans);
    f("_upgradeBackImage", _upgradeBackImage);
    f("_upgradeBorderImage", _upgradeBorderImage);
    f("_upgradeBackColor", _upgradeBackColor);
    f("_upgradeBorderColor", _upgradeBorderColor);
    f("_upgradeButtonPosY", _upgradeButtonPosY);
}

std::shared_ptr<Orvane::Common::Contract<>> UIHouse::GetContract() {
    if (!_contract) _contract = ContractExtension::Get<CUIHouse>(this, "");
    return _contract;
}

void UIHouse::OnZoneLoaded() {
    GetContract();
    auto& life = LifetimeDisposables();
    life.Add(_contract->Open.Subscribe([this](HouseInfo* const& info) { Open(info); }));
    // The back key closes through here: the house lets go of the window as well, so that the next tap on it opens
    // the window again. During the tutorial the window is left by its own back button, in the stage that points at
    // it: the house opens only in the stage before, so a back key that closed it sooner would leave the tutorial
    // waiting for a window that no tap can open again.
    BindHideAndClose(
        *_contract,
        [this] {
            if (TutorialCompleted() || _leavingByBackButton) return true;
            Aeon::Log::Info("UIHouse: the back key waits for the tutorial's stage of the back button");
            return false;
        },
        [this] { ReleaseHouse(); });
    life.Add(SetUp());
}

// Button handlers are attached only after all four managers have been resolved. The upgrade
// button's resting height is read here, before ApplyLayout has a chance to move it on a later
// showing.
Aeon::Async::Task UIHouse::SetUp() {
    _config = co_await App::Managers.ResolveAsync<Managers::CConfig>();
    _userData = co_await App::Managers.ResolveAsync<CUserData>();
    _sound = co_await App::Managers.ResolveAsync<CSound>();
    _tutorial = co_await App::Managers.ResolveAsync<CTutorial>();
    auto& life = LifetimeDisposables();
    if (_upgradeButton) life.Add(_upgradeButton->OnClick().Subscribe([this] { OnUpgradeButtonClick(); }));
    if (_backButton) life.Add(_backButton->OnClick().Subscribe([this] { ManualHide(); }));
    if (auto* rect = _upgradeButton ? dynamic_cast<Aeon::RectTransform*>(&_upgradeButton->GetTransform()) : nullptr)
        _upgradeButtonDefaultPosY = rect->AnchoredPosition().y;
}

// With no tutorial resolved this returns true, so a false result also guarantees that _tutorial is
// not null. Callers rely on that when they dereference it.
bool UIHouse::TutorialCompleted() const {
    return !_tutorial || _tutorial->IsCompleted.Value();
}

void UIHouse::Open(HouseInfo* hInfo) {
    if (!hInfo || !hInfo->Config()) {
        Aeon::Log::Warning("UIHouse: asked to open without a house that has its tables");
        // The flag is dropped even on refusal; otherwise the house would stay marked as being in a
        // window that never opened.
        if (hInfo) hInfo->InHouse.SetValue(false);
        return;
    }
    // The rows are emptied while the previous house is still marked as in use, and only then is it
    // let go. Opening the same house again skips this.
    if (_house && _house != hInfo) {
        ResetRows();
        _house->InHouse.SetValue(false);
    }
    _house = hInfo;
    if (_houseNameText) _houseNameText->SetText(Managers::MLocalize::Table().Get(hInfo->Config()->LocalizationKey()));
    // Shown again for another house: its preview is built anew.
    if (State() == Orvane::Common::Modules::UI::VisibilityState::Opened) DestroyPreview();
    OpenOrShowAgain();
    if (_openFx) _openFx->StartFx();
}

// A configured height of 0 means no override, so the button returns to the height read in SetUp.
// Its horizontal position is kept.
void UIHouse::ApplyLayout() {
    if (_upgradeBackImage) _upgradeBackImage->SetColor(_upgradeBackColor);
    if (_upgradeBorderImage) _upgradeBorderImage->SetColor(_upgradeBorderColor);
    if (auto* rect = _upgradeButton ? dynamic_cast<Aeon::RectTransform*>(&_upgradeButton->GetTransform()) : nullptr) {
        const Aeon::Vec2 at = rect->AnchoredPosition();
        rect->SetAnchoredPosition({at.x, _upgradeButtonPosY != 0 ? _upgradeButtonPosY : _upgradeButtonDefaultPosY});
    }
}

void UIHouse::OnShowEnd() {
    // Without a house or the player's progress nothing below is bound, so the window shows without
    // live contents.
    if (!_house || !_userData) return;
    _playUpgradeFx = false;
    ApplyLayout();
    if (_sound) _sound->PlaySoundOnce.Execute(Sounds::WindowOpening);

    auto& show = ButtonBindings();
    // Listens only when the house is unlocked and the tutorial is unfinished. When stage 7 is
    // reported complete, stage 8 begins with the back button as its object, the same number that
    // ManualHide checks.
    if (!TutorialCompleted() && _house->IsUnlocked.Value()) {
        show.Add(_tutorial->BeginNextStage.Subscribe([this](const int& completed) {
            if (completed != 7 || !_tutorial || !_backButton) return;
            TutorialStageInitData stage;
            stage.StageNumber = 8;
            stage.StageObject = &_backButton->GameObject();
            _tutorial->BeginStage.Execute(stage);
        }));
    }
    // Built once per showing: the house's level changes only as the window closes.
    if (!_preview) BindPreview();
    show.Add(_house->CanUpgrade.Subscribe([this](const bool& c) { OnReadyChanged(c); }));
    show.Add(_house->Level.Subscribe([this](const int& level) { ShowLevelIcons(level); }));
    const auto& humans = _house->Humans();
    // Rows and residents are paired by index, and the spare rows are cleared. With 3 rows and 2
    // residents, rows 0 and 1 are bound and row 2 is reset; residents beyond the last row are not
    // shown.
    for (size_t i = 0; i < _humans.size(); ++i) {
        if (!_humans[i]) continue;
        if (i < humans.size())
            _humans[i]->BindHumanInfo(humans[i]);
        else
            _humans[i]->ResetHumanInfo();
    }
    if (_upgradeButton) _upgradeButton->SetInteractable(true);
    if (auto network = Modules::All.Resolve<Orvane::Common::Modules::Networking::CNetworkManager>())
        network->UpdateConnectionStatus.Execute();
    // Reported only while the player's level is 1, at each such showing.
    if (_userData->Level.Value() == 1) GamepulseHelper::Track::Player1LevelOpenHut();
}

// Can leave the window without a preview: a missing view entry or a failed creation logs a warning
// and returns, and the rest of the window still works. On success the backdrop takes the preview's
// own colour.
void UIHouse::BindPreview() {
    DestroyPreview();
    if (!_house || !_config || !_backImage) return;
    const Components::CivilizationInfo* civilization = _house->CivilizationInfo.Value();
    const Civilizations civ = civilization ? civilization->CivilizationType() : Civilizations::None;
    // The three houses of a civilization look alike: they share the Left house's preview.
    const auto* entry = _config->ViewConfig().FindHousePreview(civ, Houses::Left);
    if (!entry) {
        Aeon::Log::Warning("Can't load preview for " + std::string(NameOf(_house->HouseType())) +
                           ". Check refs on view config!");
        return;
    }
    std::string error;
    _preview = UIPreview::Create(entry->Template, _backImage->GameObject(), error);
    if (!_preview) {
        Aeon::Log::Warning("Can't load preview for " + std::string(NameOf(_house->HouseType())) +
                           ". Check refs on view config! (" + error + ")");
        return;
    }
    _preview->BindPreview(_house->Level.Value(), true);
    _backImage->SetColor(_preview->BackColor());
}

void UIHouse::OnReadyChanged(bool canUpgrade) {
    if (!_house || !_house->Config()) return;
    // The level must also be below the size of the level table. With 5 entries, level 4 can show
    // the ready mark but level 5 cannot, whatever CanUpgrade says.
    const bool ready = canUpgrade && _house->Level.Value() < static_cast<int>(_house->Config()->LevelData().size());
    UIUpgradeWindow::SetShown(_readyForResetGo, ready);
}

// Icon i is shown when i is below the level, so level 2 of 3 icons lights the first two. Level 0
// hides them all, which is how OnHideEnd clears the row.
void UIHouse::ShowLevelIcons(int level) {
    for (size_t i = 0; i < _levelIcons.size(); ++i)
        UIUpgradeWindow::SetShown(_levelIcons[i], static_cast<int>(i) < level);
    // A house at its last level has nothing left to ask of its residents.
    if (_hintCaption && _house && _house->Config()) {
        const bool full = level >= static_cast<int>(_house->Config()->LevelData().size());
        _hintCaption->SetKey(full ? "KEY_HOUSE_FULL" : "KEY_HOUSE_HINT");
    }
}

void UIHouse::OnUpgradeButtonClick() {
    ResetHouse();
}

// Advances the house by one level and then closes the window. Tracking runs first, while the house
// is still held.
void UIHouse::ResetHouse() {
    if (!_house) return;
    const Components::CivilizationInfo* civilization = _house->CivilizationInfo.Value();
    const int order = civilization && civilization->Config() ? civilization->Config()->OrderNumber() : 0;
    GamepulseHelper::Track::ResetHouse(order, _house->HouseType(), false);
    StatbeamHelper::Track::ResetHouse(order);
    // Lowered before the level rises, so observers of the new level do not find the previous
    // level's permission still standing.
    _house->CanUpgrade.SetValue(false);
    _house->Level.SetValue(_house->Level.Value() + 1);
    // Free, so nothing is spent that would save it: the advance is kept at once all the same.
    if (_userData) _userData->SaveSoon.Execute();
    // Tells ManualHide to play the upgrade effect once the window has been left; OnShowEnd clears
    // it, so it cannot carry over into another showing.
    _playUpgradeFx = true;
    ManualHide();
}

void UIHouse::ManualHide() {
    // During the tutorial the way out waits for the stage that points at it.
    if (!TutorialCompleted() && _tutorial->CurrentStageNumber.Value() != 8) return;
    // A local copy is needed because the Back command below can end in ReleaseHouse, which sets
    // _house to null before the effect and the flag are dealt with.
    HouseInfo* house = _house;
    DestroyPreview();
    // Raised just around the Back command. The hide check from OnZoneLoaded reads it, and without
    // it would refuse this exit in stage 8, when the tutorial is not yet completed.
    _leavingByBackButton = true;
    if (auto ui = Modules::All.Resolve<CUI>()) ui->Back.Execute();
    _leavingByBackButton = false;
    // The effect plays on the house in the world, so it comes after the window has been told to go
    // back.
    if (house && _playUpgradeFx) {
        if (Components::IHouseView* view = house->View()) view->PlayUpgradeFx();
        if (_sound) _sound->PlaySoundOnce.Execute(Sounds::BuildingUnlocked);
    }
    _playUpgradeFx = false;
    if (house) house->InHouse.SetValue(false);
    _house = nullptr;
    ResetRows();
}

void UIHouse::ReleaseHouse() {
    DestroyPreview();
    ResetRows();
    HouseInfo* house = _house;
    // Cleared before InHouse changes, so anything reacting to the flag finds the window already
    // without a house.
    _house = nullptr;
    if (house) house->InHouse.SetValue(false);
}

// Leaves the window blank for its next house: residents are unbound and the level icons hidden, so
// nothing of the last one shows when it opens again.
void UIHouse::OnHideEnd() {
    if (_openFx) _openFx->CancelFx();
    ResetRows();
    ShowLevelIcons(0);
}

void UIHouse::ResetRows() {
    for (UIHuman* row : _humans) {
        if (row) row->ResetHumanInfo();
    }
}

void UIHouse::DestroyPreview() {
    UIPreview::Destroy(_preview);
}

} // namespace Tessel::Aeonfold::UI
