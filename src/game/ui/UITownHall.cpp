#include "game/ui/UITownHall.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "framework/extensions/ContractExtension.h"
#include "framework/modules/Modules.h"
#include "framework/modules/networking/CNetworkManager.h"
#include "framework/modules/ui/CUI.h"
#include "game/analytics/GamepulseHelper.h"
#include "game/analytics/StatbeamHelper.h"
#include "game/app/App.h"
#include "game/components/CivilizationInfo.h"
#include "game/managers/MLocalize.h"

namespace Tessel::Aeonfold::UI {

using Analytics::GamepulseHelper;
using Analytics::StatbeamHelper;
using Components::CivilizationInfo;
using Orvane::Common::Extensions::ContractExtension;
using Orvane::Common::Modules::Modules;
using Orvane::Common::Modules::UI::CUI;
using Orvane::Common::Modules::Vibrations::CVibrationsManager;

namespace {
std::string Localized(const std::string& key) {
    return Managers::MLocalize::Table().Get(key);
}
} // namespace

void UITownHall::Fields(Aeon::FieldBinder& f) {
    UIUpgradeWindow::Fields(f);
    f("_townHallNameText", _townHallNameText);
    f("_townHallDescriptionText", _townHallDescriptionText);
    f("_requiredLevelText", _requiredLevelText);
    f("_speedText", _speedText);
}

std::shared_ptr<Orvane::Common::Contract<>> UITownHall::GetContract() {
    if (!_contract) _contract = ContractExtension::Get<CUITownHall>(this, "");
    return _contract;
}

void UITownHall::OnZoneLoaded() {
    GetContract();
    auto& life = LifetimeDisposables();
    life.Add(_contract->Open.Subscribe([this](CivilizationInfo* const& info) { Open(info); }));
    life.Add(_contract->Hide.Subscribe([this] { Hide(); }));
    // The back key closes through here: the town hall lets go of the window as well, so that the next tap on it
    // opens the window again.
    life.Add(_contract->Close.Subscribe([this] {
        Close();
        ReleaseCivilization();
    }));
    life.Add(SetUp());
}

Aeon::Async::Task UITownHall::SetUp() {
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

int UITownHall::LevelCount() const {
    return _civilization && _civilization->Config() ? static_cast<int>(_civilization->Config()->LevelData().size()) : 0;
}

int UITownHall::OrderNumber() const {
    return _civilization && _civilization->Config() ? _civilization->Config()->OrderNumber() : 0;
}

void UITownHall::Open(CivilizationInfo* cInfo) {
    if (!cInfo || !cInfo->Config()) {
        Aeon::Log::Warning("UITownHall: asked to open without a civilization that has its tables");
        if (cInfo) cInfo->InTownHall.SetValue(false);
        return;
    }
    if (_civilization && _civilization != cInfo) _civilization->InTownHall.SetValue(false);
    _civilization = cInfo;
    if (_townHallNameText) _townHallNameText->SetText(Localized(cInfo->Config()->MainBuildingLocalizationKey()));
    if (_townHallDescriptionText)
        _townHallDescriptionText->SetText(Localized(cInfo->Config()->MainBuildingDescriptionLocalizationKey()));
    if (State() == Orvane::Common::Modules::UI::VisibilityState::Opened) {
        ButtonBindings().Clear();
        OnShowEnd();
    } else {
        UIBaseX::Open();
    }
    if (_openFx) _openFx->StartFx();
}

void UITownHall::OnShowEnd() {
    if (!_civilization || !_userData) return;
    _playUpgradeFx = false;
    ResetEffects();
    SetShown(_upgradedToMaxMark, _civilization->Level.Value() >= LevelCount());
    if (_sound) _sound->PlaySoundOnce.Execute(Sounds::WindowOpening);

    auto& show = ButtonBindings();
    show.Add(_civilization->Prestige.Subscribe([this](const int&) { BindPreview(); }));
    show.Add(_civilization->Level.Subscribe([this](const int& level) { OnLevelChanged(level); }));
    show.Add(_userData->AllResourcesAmount.Subscribe([this](const double&) { EnoughResources(); }));
    show.Add(_civilization->MoveSpeedMultiplier.Subscribe([this](const float& speed) { ShowSpeed(speed); }));
    if (auto network = Modules::All.Resolve<Orvane::Common::Modules::Networking::CNetworkManager>())
        network->UpdateConnectionStatus.Execute();
    if (_userData->Level.Value() == 1) GamepulseHelper::Track::Player1LevelOpenCave();
}

void UITownHall::ShowSpeed(float speed) {
    if (_speedText) _speedText->SetText(Localized("KEY_SPEED") + " " + GeneralFormat(speed));
}

void UITownHall::OnLevelChanged(int level) {
    if (!_civilization) return;
    const auto& levels = _civilization->Config()->LevelData();
    const int count = static_cast<int>(levels.size());
    if (_currentLevelText) _currentLevelText->SetText(Localized("KEY_LEVEL") + " " + std::to_string(level));

    if (level < count) {
        if (level < 0) {
            Aeon::Log::Error("UITownHall: level " + std::to_string(level) + " is outside the civilization's table");
            return;
        }
        _nextLevelData = &levels[static_cast<size_t>(level)];
        const int required = _nextLevelData->requiredLevel;
        if (_requiredLevelText) _requiredLevelText->SetText(Localized("KEY_LEVEL") + " " + std::to_string(required));
        const bool needsLevel = _userData->Level.Value() < required;
        SetShown(_requiredLevelHolder, needsLevel);
        SetShown(_priceHolder, !needsLevel);
        if (_upgradePriceText) _upgradePriceText->SetText(App::FormatFloat(_nextLevelData->price));
    } else {
        SetShown(_requiredLevelHolder, false);
        SetShown(_priceHolder, false);
        _nextLevelData = count > 0 ? &levels.back() : nullptr;
        // The top level is the last stage as well: the town hall shows it at once, in the world.
        if (_civilization->Prestige.Value() < 5) {
            _civilization->Prestige.SetValue(5);
            _playUpgradeFx = true;
            ManualHide();
            return;
        }
    }
    CheckPrestige(level);
    EnoughResources();
}

void UITownHall::CheckPrestige(int civLvl) {
    if (!_civilization) return;
    const int prestige = _civilization->Prestige.Value();
    const bool reset =
        (prestige == 1 && civLvl == 5) || (prestige == 2 && civLvl == 10) || (prestige == 3 && civLvl == 15);
    ApplyStageLayout(reset);
    if (reset) EnoughResources();
}

bool UITownHall::EnoughResources() {
    if (!_nextLevelData || !_civilization) {
        Aeon::Log::Warning(std::string("UITownHall. EnoughResources. NextLevelData: ") +
                           (_nextLevelData ? App::FormatFloat(_nextLevelData->price) : "null") + ", Civ: " +
                           (_civilization ? std::string(NameOf(_civilization->CivilizationType())) : "null"));
        if (_upgradeButton) _upgradeButton->SetInteractable(false);
        return false;
    }
    const bool result = _userData->AllResourcesAmount.Value() >= _nextLevelData->price &&
                        _userData->Level.Value() >= _nextLevelData->requiredLevel &&
                        _civilization->Level.Value() < LevelCount();
    if (_upgradeButton) _upgradeButton->SetInteractable(result);
    // Unlike the building window, the marker stays at the top level too, beside the max mark.
    SetShown(_noResourcesGo, !result);
    return result;
}

void UITownHall::OnUpgradeButtonClick() {
    if (!EnoughResources()) return;
    CivilizationInfo* civilization = _civilization;
    const int order = OrderNumber();
    const int level = civilization->Level.Value();
    GamepulseHelper::Track::UpgradeMainBuilding(order, level + 1);
    StatbeamHelper::Track::UpgradeBuilding(order);
    if (!Charge(*_userData, _nextLevelData->price)) return;
    // The level binding runs again at once; at the top it closes the window.
    civilization->Level.SetValue(level + 1);
    if (_sound) _sound->PlaySoundOnce.Execute(Sounds::UpgradeButtonClick);
    if (_vibrations) _vibrations->PlayVibration.Execute(3);
    PlayUpgradeEffects();
}

void UITownHall::OnResetButtonClick() {
    ResetTownHall();
}

void UITownHall::ResetTownHall() {
    if (!_civilization) return;
    const int order = OrderNumber();
    GamepulseHelper::Track::ResetMainBuilding(order, false);
    StatbeamHelper::Track::ResetBuilding(order);
    _civilization->Prestige.SetValue(_civilization->Prestige.Value() + 1);
    // Free, so nothing is spent that would save it: the advance is kept at once all the same.
    if (_userData) _userData->SaveSoon.Execute();
    _playUpgradeFx = true;
    ManualHide();
}

void UITownHall::ManualHide() {
    CivilizationInfo* civilization = _civilization;
    DestroyPreview();
    if (auto ui = Modules::All.Resolve<CUI>()) ui->Back.Execute();
    if (civilization && _playUpgradeFx) {
        if (Components::ICivilizationView* view = civilization->View()) view->PlayUpgradeFx();
        if (_sound) _sound->PlaySoundOnce.Execute(Sounds::BuildingUnlocked);
    }
    _playUpgradeFx = false;
    if (civilization) civilization->InTownHall.SetValue(false);
    _civilization = nullptr;
    _nextLevelData = nullptr;
}

void UITownHall::ReleaseCivilization() {
    DestroyPreview();
    CivilizationInfo* civilization = _civilization;
    _civilization = nullptr;
    _nextLevelData = nullptr;
    if (civilization) civilization->InTownHall.SetValue(false);
}

void UITownHall::OnHideBegin() {
    if (_openFx) _openFx->CancelFx();
}

void UITownHall::BindPreview() {
    DestroyPreview();
    if (!_civilization || !_config || !_backImage) return;
    const Civilizations civ = _civilization->CivilizationType();
    const auto* entry = _config->ViewConfig().FindTownHallPreview(civ);
    if (!entry) {
        Aeon::Log::Warning("Can't load preview for " + std::string(NameOf(civ)) + ". Check refs on view config!");
        return;
    }
    std::string error;
    _preview = UIPreview::Create(entry->Template, _backImage->GameObject(), error);
    if (!_preview) {
        Aeon::Log::Warning("Can't load preview for " + std::string(NameOf(civ)) + ". Check refs on view config! (" +
                           error + ")");
        return;
    }
    _preview->BindPreview(_civilization->Prestige.Value(), true);
    TintWithPreview(_townHallDescriptionText);
}

} // namespace Tessel::Aeonfold::UI
