#pragma once

#include "game/Enums.h"
#include "game/configs/CivilizationData.h"

#include <string>
#include <vector>

namespace Tessel::Aeonfold::Configs {

// One building level. Entry k describes level k + 1; entry 0's price is the purchase price.
struct BuildingLevelData {
    int requiredLevelForUnlock = 0; // player level every level of this building needs
    float price = 0;
    float baseBonusMultiplier = 0; // income factor the building gives its civilization's humans
    float resetCost = 0;
};

// What one of a civilization's three buildings costs and gives, level by level, with its localization keys.
class BuildingConfig {
public:
    // An empty LEVEL_REQUIREMENTS_AND_INCOME table is out_of_range; Buildings::None is invalid_argument.
    BuildingConfig(const CivilizationData& civilizationData, Buildings buildingType);

    const std::vector<BuildingLevelData>& LevelData() const { return _levelData; }
    const std::string& LocalizationKey() const { return _localizationKey; }
    const std::string& DescriptionLocalizationKey() const { return _descriptionLocalizationKey; }

private:
    void SetLocalizationKey(const CivilizationData& civilizationData, Buildings buildingType);

    std::vector<BuildingLevelData> _levelData;
    std::string _localizationKey;
    std::string _descriptionLocalizationKey;
};

} // namespace Tessel::Aeonfold::Configs
