#include "game/configs/HouseConfig.h"

#include <stdexcept>

namespace Tessel::Aeonfold::Configs {

HouseConfig::HouseConfig(const CivilizationData& civilizationData, Houses houseType) {
    if (houseType == Houses::None) {
        throw std::invalid_argument("HouseConfig: a house config needs Left, Center or Right");
    }
    SetLocalizationKey(civilizationData);

    // The Left house comes with its civilization, so it needs the civilization's unlock level; the other two have
    // their own unlock levels. Every entry carries the purchase price; the rows give the upgrade prices.
    using Row = CivilizationLevelRequirementsAndIncomeData;
    const Row& civilization = civilizationData.CivilizationRow();
    int requiredLevel = civilization.civilizationUnlockLevel;
    float Row::*cost = &Row::house1UnlockCost;
    if (houseType == Houses::Center) {
        requiredLevel = civilization.house2UnlockLevel;
        cost = &Row::house2UnlockCost;
    } else if (houseType == Houses::Right) {
        requiredLevel = civilization.house3UnlockLevel;
        cost = &Row::house3UnlockCost;
    }

    _levelData.reserve(civilizationData.LEVEL_REQUIREMENTS_AND_INCOME.size());
    for (const Row& row : civilizationData.LEVEL_REQUIREMENTS_AND_INCOME) {
        _levelData.push_back({requiredLevel, civilization.*cost, row.*cost});
    }
}

void HouseConfig::SetLocalizationKey(const CivilizationData& civilizationData) {
    // One name for the three houses of a civilization.
    _localizationKey = civilizationData.LocalizationKeyPrefix() + "_HOUSE";
}

} // namespace Tessel::Aeonfold::Configs
