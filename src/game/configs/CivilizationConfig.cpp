/*
 * Gathers the civilization-wide values from row 0 and one town-hall level from each BUILDINGS row,
 * then derives the text keys from the localization id. An empty BUILDINGS table simply leaves no
 * levels.
 */
#include "game/configs/CivilizationConfig.h"

namespace Tessel::Aeonfold::Configs {

CivilizationConfig::CivilizationConfig(const CivilizationData& civilizationData) {
    SetLocalizationKey(civilizationData);

    const CivilizationLevelRequirementsAndIncomeData& civilization = civilizationData.CivilizationRow();
    _baseIncomePerEnter = civilization.civilizationBaseIncome;
    _unlockCost = civilization.civilizationUnlockCost;

    // Every town-hall level needs the civilization's unlock level, whatever row it comes from.
    _levelData.reserve(civilizationData.BUILDINGS.size());
    for (const CivilizationBuildingsData& row : civilizationData.BUILDINGS) {
        _levelData.push_back(
            {civilization.civilizationUnlockLevel, row.palaceCost, row.palaceSpeedMultiplier, row.palaceResetCost});
    }

    _orderNumber = civilization.civilizationLocalizationID;
}

// Replaces only the price of entry 0; its level, speed and reset cost stay. Calling it again
// changes nothing more, and without levels it does nothing.
void CivilizationConfig::ApplyUnlockCostToUnlockEntry() {
    if (!_levelData.empty()) {
        _levelData.front().price = _unlockCost;
    }
}

// Id 1 gives "KEY_CIVA_1_NAME", "KEY_CIVA_1_MAIN_BUILDING" and "KEY_CIVA_1_MAIN_BUILDING_DESC".
void CivilizationConfig::SetLocalizationKey(const CivilizationData& civilizationData) {
    const std::string prefix = civilizationData.LocalizationKeyPrefix();
    _civilizationNameLocalizationKey = prefix + "_NAME";
    _mainBuildingLocalizationKey = prefix + "_MAIN_BUILDING";
    _mainBuildingDescriptionLocalizationKey = _mainBuildingLocalizationKey + "_DESC";
}

} // namespace Tessel::Aeonfold::Configs
