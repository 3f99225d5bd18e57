#pragma once

#include "game/Enums.h"
#include "game/configs/CivilizationData.h"

#include <string>
#include <vector>

namespace Tessel::Aeonfold::Configs {

// One human level. Entry k describes level k + 1; entry 0's price is the purchase price.
struct HumanLevelData {
    float price = 0;
    float resourcesMultiplier = 0; // factor on the civilization's base income for one trip
};

// What one of a civilization's nine humans costs and gives, level by level, with its localization key.
class HumanConfig {
public:
    // An empty LEVEL_REQUIREMENTS_AND_INCOME table is out_of_range; a None house or human is invalid_argument.
    HumanConfig(const CivilizationData& civilizationData, Houses houseOrigin, Humans humanType);

    const std::vector<HumanLevelData>& LevelData() const { return _levelData; }
    const std::string& LocalizationKey() const { return _localizationKey; }

private:
    void SetLocalizationKey(const CivilizationData& civilizationData, int houseIndex, int humanIndex);

    std::vector<HumanLevelData> _levelData;
    std::string _localizationKey;
};

} // namespace Tessel::Aeonfold::Configs
