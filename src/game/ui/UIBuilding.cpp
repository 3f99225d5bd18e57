/*
 * Supplies the building-specific half of an upgrade window, while UIUpgradeWindow drives the
 * shared flow through the overrides here. Open takes a BuildingInfo, stores it in _building and
 * hands its localization keys to ShowEntity. SelectNextLevel then picks a row of the level table
 * into _nextLevelData, which NextLevelTerms reads back as price and required level. Several
 * overrides dereference _building without a check, so they may run only between a successful Open
 * and ForgetEntity.
 */
#include "game/ui/UIBuilding.h"

#include "engine/core/SceneObject.h"
#include "framework/extensions/ContractExtension.h"
#include "game/analytics/GamepulseHelper.h"
#include "game/analytics/StatbeamHelper.h"
#include "game/components/BuildingInfo.h"
#include "game/components/CivilizationInfo.h"

namespace Tessel::Aeonfold::UI {

using Analytics::GamepulseHelper;
using Analytics::StatbeamHelper;
using Components::BuildingInfo;
using Orvane::Common::Extensions::ContractExtension;

// The first three keys are specific to buildings but fill text fields inherited from
// UIUpgradeWindow; only the multiplier text belongs to this class.
void UIBuilding::Fields(Aeon::FieldBinder& f) {
    UIUpgradeWindow::Fields(f);
    f("_buildingNameText", _nameText);
    f("_buildingDescriptionText", _descriptionText);
    f("_requiredTownHallLevelText", _requiredLevelText);
    f("_multiplierText", _multiplierText);
}

std::shared_ptr<Orvane::Common::Contract<>> UIBuilding::GetContract() {
    if (!_contract) _contract = ContractExtension::Get<CUIBuilding>(this, "");
    return _contract;
}

// The contract must exist before the subscription, which is why GetContract is called first and
// its result is then read from _contract.
void UIBuilding::OnZoneLoaded() {
    GetContract();
    LifetimeDisposables().Add(_contract->Open.Subscribe([this](BuildingInfo* const& info) { Open(info); }));
    BindContract(*_contract);
}

void UIBuilding::Open(BuildingInfo* bInfo) {
    if (!bInfo || !bInfo->Config()) {
        // A building without its config still passes its InBuilding flag along, so the refusal has
        // the flag to work with; with no building there is only null to pass.
        RefuseEntity(bInfo ? &bInfo->InBuilding : nullptr);
        return;
    }
    // Another building's window still up: that building lets go, this one takes the window over.
    if (_building && _building != bInfo) _building->InBuilding.SetValue(false);
    // Set before ShowEntity, because the overrides that describe the entity read _building.
    _building = bInfo;
    ShowEntity(bInfo->Config()->LocalizationKey(), bInfo->Config()->DescriptionLocalizationKey());
}

void UIBuilding::OnResetButtonClick() {
    ResetBuilding();
}

void UIBuilding::ResetBuilding() {
    AdvanceStage();
}

Aeon::Rx::ReactiveProperty<int>& UIBuilding::EntityLevel() const {
    return _building->Level;
}

Aeon::Rx::ReactiveProperty<int>& UIBuilding::EntityPrestige() const {
    return _building->Prestige;
}

// Null means that no building is held, so callers must check it, unlike the references returned by
// EntityLevel and EntityPrestige.
Aeon::Rx::ReactiveProperty<bool>* UIBuilding::InWindowFlag() const {
    return _building ? &_building->InBuilding : nullptr;
}

Components::EntityView* UIBuilding::EntityWorldView() const {
    return _building ? _building->View() : nullptr;
}

// Both pointers go together: _nextLevelData refers to a level of the building being dropped and
// would otherwise outlive its meaning.
void UIBuilding::ForgetEntity() {
    _building = nullptr;
    _nextLevelData = nullptr;
}

int UIBuilding::LevelCount() const {
    return _building && _building->Config() ? static_cast<int>(_building->Config()->LevelData().size()) : 0;
}

// Takes a zero-based index into the level table. With 3 levels, index 2 selects the last row,
// while 3 or -1 clears the selection and returns default terms. NextLevelTerms tells the two cases
// apart by returning nullopt when nothing is selected.
UIUpgradeWindow::LevelTerms UIBuilding::SelectNextLevel(int index) {
    const auto& levels = _building->Config()->LevelData();
    _nextLevelData =
        index >= 0 && index < static_cast<int>(levels.size()) ? &levels[static_cast<size_t>(index)] : nullptr;
    return NextLevelTerms().value_or(LevelTerms{});
}

std::optional<UIUpgradeWindow::LevelTerms> UIBuilding::NextLevelTerms() const {
    if (!_nextLevelData) return std::nullopt;
    return LevelTerms{_nextLevelData->price, _nextLevelData->requiredLevelForUnlock};
}

std::string UIBuilding::DescribeEntity() const {
    return "Building: " + (_building ? _building->GameObject().Path() : std::string("null"));
}

// Falls back to 0 when the building, its civilization or that civilization's config is missing, so
// tracking still goes out.
int UIBuilding::OrderNumber() const {
    const Components::CivilizationInfo* civilization = _building ? _building->CivilizationInfo.Value() : nullptr;
    return civilization && civilization->Config() ? civilization->Config()->OrderNumber() : 0;
}

void UIBuilding::TrackUpgrade(int nextLevel) {
    const int order = OrderNumber();
    GamepulseHelper::Track::UpgradeBuilding(order, _building->BuildingType(), nextLevel);
    StatbeamHelper::Track::UpgradeBuilding(order);
}

void UIBuilding::TrackStageAdvance() {
    const int order = OrderNumber();
    GamepulseHelper::Track::ResetBuilding(order, _building->BuildingType(), false);
    StatbeamHelper::Track::ResetBuilding(order);
}

// Returns a pointer into the view config's entry, or null when the pair of civilization and
// building type has none. A building without a civilization is looked up under
// Civilizations::None.
const std::string* UIBuilding::PreviewTemplate() const {
    const Components::CivilizationInfo* civilization = _building->CivilizationInfo.Value();
    const Civilizations civ = civilization ? civilization->CivilizationType() : Civilizations::None;
    const auto* entry = _config->ViewConfig().FindBuildingPreview(civ, _building->BuildingType());
    return entry ? &entry->Template : nullptr;
}

std::string UIBuilding::PreviewName() const {
    return std::string(NameOf(_building->BuildingType()));
}

void UIBuilding::ShowLevelDetails() {
    if (_multiplierText) _multiplierText->SetText("x" + GeneralFormat(_building->ResourcesMultiplier()));
}

} // namespace Tessel::Aeonfold::UI
