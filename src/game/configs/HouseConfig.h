#pragma once

#include "game/Enums.h"
#include "game/configs/CivilizationData.h"

#include <string>
#include <vector>

namespace Tessel::Aeonfold::Configs {

// One house level. Entry i describes level i + 1.
struct HouseLevelData {
    int requiredLevelForUnlock = 0; // player level the purchase needs
    float price = 0;                // the purchase price, the same in every entry
    float resetCost = 0;            // price of reaching level i + 1 by a house upgrade (entry 0: the purchase)
};

// What one of a civilization's three houses costs, level by level, with its localization key.
class HouseConfig {
public:
    // An empty LEVEL_REQUIREMENTS_AND_INCOME table is out_of_range; Houses::None is invalid_argument.
    HouseConfig(const CivilizationData& civilizationData, Houses houseType);

    const std::vector<HouseLevelData>& LevelData() const { return _levelData; }
    const std::string& LocalizationKey() const { return _localizationKey; }

private:
    void SetLocalizationKey(const CivilizationData& civilizationData);

    std::vector<HouseLevelData> _levelData;
    std::string _localizationKey;
};

} // namespace Tessel::Aeonfold::Configs
