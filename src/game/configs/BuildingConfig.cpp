/*
 * Picks one building's columns out of a civilization's tables and copies them into a list of
 * levels, together with the building's localization keys. All the work happens in the constructor,
 * which makes the keys first and then walks the BUILDINGS rows in order.
 */
#include "game/configs/BuildingConfig.h"

#include <stdexcept>

namespace Tessel::Aeonfold::Configs {

namespace {

// The building's digit in its keys: 1 Bottom, 2 Center, 3 Upper.
int KeyDigit(Buildings buildingType) {
    switch (buildingType) {
    case Buildings::Bottom:
        return 1;
    case Buildings::Center:
        return 2;
    case Buildings::Upper:
        return 3;
    case Buildings::None:
        break;
    }
    // Placed after the switch, so it also catches a value that matches no enumerator.
    throw std::invalid_argument("BuildingConfig: a building config needs Bottom, Center or Upper");
}

} // namespace

BuildingConfig::BuildingConfig(const CivilizationData& civilizationData, Buildings buildingType) {
    // Must stay first: KeyDigit throws for Buildings::None, which the selection below would
    // otherwise treat as Bottom.
    SetLocalizationKey(civilizationData, buildingType);

    const CivilizationLevelRequirementsAndIncomeData& civilization = civilizationData.CivilizationRow();
    // Pointers to members choose the columns once, starting from Bottom, so a single loop serves
    // all three buildings.
    int requiredLevel = civilization.bottomBuildingUnlockLevel;
    float CivilizationBuildingsData::*price = &CivilizationBuildingsData::bottomBuildingCost;
    float CivilizationBuildingsData::*resetCost = &CivilizationBuildingsData::bottomResetCost;
    if (buildingType == Buildings::Center) {
        requiredLevel = civilization.centerBuildingUnlockLevel;
        price = &CivilizationBuildingsData::centerBuildingCost;
        resetCost = &CivilizationBuildingsData::centerResetCost;
    } else if (buildingType == Buildings::Upper) {
        requiredLevel = civilization.upperBuildingUnlockLevel;
        price = &CivilizationBuildingsData::upperBuildingCost;
        resetCost = &CivilizationBuildingsData::upperResetCost;
    }

    _levelData.reserve(civilizationData.BUILDINGS.size());
    for (const CivilizationBuildingsData& row : civilizationData.BUILDINGS) {
        _levelData.push_back({requiredLevel, row.*price, row.buildingsIncomeCoef, row.*resetCost});
    }
}

void BuildingConfig::SetLocalizationKey(const CivilizationData& civilizationData, Buildings buildingType) {
    // For localization id 2 and Center this gives "KEY_CIVA_2_BUILDING_2", and the description
    // adds "_DESC".
    _localizationKey = civilizationData.LocalizationKeyPrefix() + "_BUILDING_" + std::to_string(KeyDigit(buildingType));
    _descriptionLocalizationKey = _localizationKey + "_DESC";
}

} // namespace Tessel::Aeonfold::Configs
