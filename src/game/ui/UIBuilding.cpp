#include "game/ui/UIBuilding.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "framework/extensions/ContractExtension.h"
#include "framework/modules/Modules.h"
#include "framework/modules/networking/CNetworkManager.h"
#include "framework/modules/ui/CUI.h"
#include "game/analytics/GamepulseHelper.h"
#include "game/analytics/StatbeamHelper.h"
#include "game/app/App.h"
#include "game/components/BuildingInfo.h"
#include "game/components/CivilizationInfo.h"
#include "game/managers/MLocalize.h"

namespace Tessel::Aeonfold::UI {

using Analytics::GamepulseHelper;
using Analytics::StatbeamHelper;
using Components::BuildingInfo;
using Orvane::Common::Extensions::ContractExtension;
using Orvane::Common::Modules::Modules;
using Orvane::Common::Modules::UI::CUI;
using Orvane::Common::Modules::Vibrations::CVibrationsManager;

namespace {
std::string Localized(const char* key) {
    return Managers::MLocalize::Table().Get(key);
}
} // namespace

void UIBuilding::Fields(Aeon::FieldBinder& f) {
    UIUpgradeWindow::Fields(f);
    f("_buildingNameText", _buildingNameText);
    f("_buildingDescriptionText", _buildingDescriptionText);
    f("_requiredTownHallLevelText", _requiredTownHallLevelText);
    f("_multiplierText", _multiplierText);
}

std::shared_ptr<Orvane::Common::Contract<>> UIBuilding::GetContract() {
    if (!_contract) _contract = ContractExtension::Get<CUIBuilding>(this, "");
    return _contract;
}

void UIBuilding::OnZoneLoaded() {
    GetContract();
    auto& life = LifetimeDisposables();
    life.Add(_contract->Open.Subscribe([this](BuildingInfo* const& info) { Open(info); }));
    life.Add(_contract->Hide.Subscribe([this] { Hide(); }));
    // The back key closes through here: the building lets go of the window as well, so that the next tap on it
    // opens the window again.
    life.Add(_contract->Close.Subscribe([this] {
        Close();
        ReleaseBuilding();
    }));
    life.Add(SetUp());
}

Aeon::Async::Task UIBuilding::SetUp() {
    _config = co_await App::Managers.ResolveAsync<Managers::CConfig>();
    _userData = co_await App::Managers.ResolveAsync<CUserData>();
    _sound = co_await App::Managers.ResolveAsync<CSound>();
    _vibrations = co_await Modules::All.ResolveAsync<CVibrationsManager>();
    auto& life = LifetimeDisposables();
    if (_resetButton) life.Add(_resetButton->OnClick().Subscribe([this] { OnResetButtonClick(); }));
    if (_backButton) life.Add(_backButton->OnClick().Subscribe([this] { ManualHide(); }));
    if (_upgradeButton) life.Add(_upgradeButton->OnClick().Subscribe([this] { OnUpgradeButtonClick(); }));
    CaptureLayout();
}

int UIBuilding::LevelCount() const {
    return _building && _building->Config() ? static_cast<int>(_building->Config()->LevelData().size()) : 0;
}

int UIBuilding::OrderNumber() const {
    const Components::CivilizationInfo* civilization = _building ? _building->CivilizationInfo.Value() : nullptr;
    return civilization && civilization->Config() ? civilization->Config()->OrderNumber() : 0;
}

void UIBuilding::Open(BuildingInfo* bInfo) {
    if (!bInfo || !bInfo->Config()) {
        Aeon::Log::Warning("UIBuilding: asked to open without a building that has its tables");
        if (bInfo) bInfo->InBuilding.SetValue(false);
        return;
    }
    // Another building's window still up: that building lets go, this one takes the window over.
    if (_building && _building != bInfo) _building->InBuilding.SetValue(false);
    _building = bInfo;
    if (_buildingNameText)
        _buildingNameText->SetText(Managers::MLocalize::Table().Get(bInfo->Config()->LocalizationKey()));
    if (_buildingDescriptionText)
        _buildingDescriptionText->SetText(
            Managers::MLocalize::Table().Get(bInfo->Config()->DescriptionLocalizationKey()));
    if (State() == Orvane::Common::Modules::UI::VisibilityState::Opened) {
        ButtonBindings().Clear();
        OnShowEnd();
    } else {
        UIBaseX::Open();
    }
    if (_openFx) _openFx->StartFx();
}

void UIBuilding::OnShowEnd() {
    if (!_building || !_userData) return;
    _playUpgradeFx = false;
    ResetEffects();
    SetShown(_upgradedToMaxMark, _building->Level.Value() >= LevelCount());
    if (_sound) _sound->PlaySoundOnce.Execute(Sounds::WindowOpening);

    auto& show = ButtonBindings();
    show.Add(_building->Prestige.Subscribe([this](const int&) { BindPreview(); }));
    show.Add(_building->Level.Subscribe([this](const int& level) { OnLevelChanged(level); }));
    show.Add(_userData->AllResourcesAmount.Subscribe([this](const double&) { EnoughResources(); }));
    if (auto network = Modules::All.Resolve<Orvane::Common::Modules::Networking::CNetworkManager>())
        network->UpdateConnectionStatus.Execute();
}

void UIBuilding::OnLevelChanged(int level) {
    if (!_building) return;
    const auto& levels = _building->Config()->LevelData();
    const int count = static_cast<int>(levels.size());
    if (_currentLevelText) _currentLevelText->SetText(Localized("KEY_LEVEL") + " " + std::to_string(level));
    if (_multiplierText) _multiplierText->SetText("x" + GeneralFormat(_building->ResourcesMultiplier()));

    if (level < count) {
        if (level < 0) {
            Aeon::Log::Error("UIBuilding: level " + std::to_string(level) + " is outside the building's table");
            return;
        }
        _nextLevelData = &levels[static_cast<size_t>(level)];
        const int required = _nextLevelData->requiredLevelForUnlock;
        if (_requiredTownHallLevelText)
            _requiredTownHallLevelText->SetText(Localized("KEY_LEVEL") + " " + std::to_string(required));
        const bool needsLevel = _userData->Level.Value() < required;
        SetShown(_requiredLevelHolder, needsLevel);
        SetShown(_priceHolder, !needsLevel);
        if (_upgradePriceText) _upgradePriceText->SetText(App::FormatFloat(_nextLevelData->price));
    } else {
        SetShown(_requiredLevelHolder, false);
        SetShown(_priceHolder, false);
        _nextLevelData = count > 0 ? &levels.back() : nullptr;
        // The top level is the last stage as well: the building shows it at once, in the world.
        if (_building->Prestige.Value() < 5) {
            _building->Prestige.SetValue(5);
            _playUpgradeFx = true;
            ManualHide();
            return;
        }
    }
    CheckPrestige(level);
    EnoughResources();
}

void UIBuilding::CheckPrestige(int civLvl) {
    if (!_building) return;
    const int prestige = _building->Prestige.Value();
    const bool reset =
        (prestige == 1 && civLvl == 5) || (prestige == 2 && civLvl == 10) || (prestige == 3 && civLvl == 15);
    ApplyStageLayout(reset);
    if (reset) EnoughResources();
}

bool UIBuilding::EnoughResources() {
    if (!_nextLevelData || !_building) {
        Aeon::Log::Warning(std::string("UIBuilding. EnoughResources. NextLevelData: ") +
                           (_nextLevelData ? App::FormatFloat(_nextLevelData->price) : "null") +
                           ", Building: " + (_building ? _building->GameObject().Path() : "null"));
        if (_upgradeButton) _upgradeButton->SetInteractable(false);
        return false;
    }
    const int level = _building->Level.Value();
    const bool belowTop = level < LevelCount();
    const bool result = _userData->AllResourcesAmount.Value() >= _nextLevelData->price &&
                        _userData->Level.Value() >= _nextLevelData->requiredLevelForUnlock && belowTop;
    if (_upgradeButton) _upgradeButton->SetInteractable(result);
    SetShown(_noResourcesGo, !result && belowTop);
    return result;
}

void UIBuilding::OnUpgradeButtonClick() {
    if (!EnoughResources()) return;
    BuildingInfo* building = _building;
    const int order = OrderNumber();
    const int level = building->Level.Value();
    GamepulseHelper::Track::UpgradeBuilding(order, building->BuildingType(), level + 1);
    StatbeamHelper::Track::UpgradeBuilding(order);
    if (!Charge(*_userData, _nextLevelData->price)) return;
    // The level binding runs again at once; at the top it closes the window.
    building->Level.SetValue(level + 1);
    if (_sound) _sound->PlaySoundOnce.Execute(Sounds::UpgradeButtonClick);
    if (_vibrations) _vibrations->PlayVibration.Execute(3);
    PlayUpgradeEffects();
}

void UIBuilding::OnResetButtonClick() {
    ResetBuilding();
}

void UIBuilding::ResetBuilding() {
    if (!_building) return;
    const int order = OrderNumber();
    GamepulseHelper::Track::ResetBuilding(order, _building->BuildingType(), false);
    StatbeamHelper::Track::ResetBuilding(order);
    _building->Prestige.SetValue(_building->Prestige.Value() + 1);
    // Free, so nothing is spent that would save it: the advance is kept at once all the same.
    if (_userData) _userData->SaveSoon.Execute();
    _playUpgradeFx = true;
    ManualHide();
}

void UIBuilding::ManualHide() {
    BuildingInfo* building = _building;
    DestroyPreview();
    if (auto ui = Modules::All.Resolve<CUI>()) ui->Back.Execute();
    if (building && _playUpgradeFx) {
        if (Components::IBuildingView* view = building->View()) view->PlayUpgradeFx();
        if (_sound) _sound->PlaySoundOnce.Execute(Sounds::BuildingUnlocked);
    }
    _playUpgradeFx = false;
    if (building) building->InBuilding.SetValue(false);
    _building = nullptr;
    _nextLevelData = nullptr;
}

void UIBuilding::ReleaseBuilding() {
    DestroyPreview();
    BuildingInfo* building = _building;
    _building = nullptr;
    _nextLevelData = nullptr;
    if (building) building->InBuilding.SetValue(false);
}

void UIBuilding::OnHideBegin() {
    if (_openFx) _openFx->CancelFx();
}

void UIBuilding::BindPreview() {
    DestroyPreview();
    if (!_building || !_config || !_backImage) return;
    const Components::CivilizationInfo* civilization = _building->CivilizationInfo.Value();
    const Civilizations civ = civilization ? civilization->CivilizationType() : Civilizations::None;
    const auto* entry = _config->ViewConfig().FindBuildingPreview(civ, _building->BuildingType());
    if (!entry) {
        Aeon::Log::Warning("Can't load preview for " + std::string(NameOf(_building->BuildingType())) +
                           ". Check refs on view config!");
        return;
    }
    std::string error;
    _preview = UIPreview::Create(entry->Template, _backImage->GameObject(), error);
    if (!_preview) {
        Aeon::Log::Warning("Can't load preview for " + std::string(NameOf(_building->BuildingType())) +
                           ". Check refs on view config! (" + error + ")");
        return;
    }
    _preview->BindPreview(_building->Prestige.Value(), true);
    TintWithPreview(_buildingDescriptionText);
}

} // namespace Tessel::Aeonfold::UI
