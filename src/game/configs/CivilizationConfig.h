#pragma once

#include "game/configs/CivilizationData.h"

#include <string>
#include <vector>

namespace Tessel::Aeonfold::Configs {

// One town-hall level. Entry k describes level k + 1; entry 0 doubles as the unlock entry.
struct CivilizationLevelData {
    int requiredLevel = 0; // player level the level needs: the civilization's unlock level
    float price = 0;
    float moveSpeedMultiplier = 0;
    float resetCost = 0;
};

// What a civilization and its town hall cost and give, level by level, with its localization keys. Built from the
// civilization's tables each time the civilization's info component is enabled.
class CivilizationConfig {
public:
    // An empty LEVEL_REQUIREMENTS_AND_INCOME table is an authoring error (out_of_range).
    explicit CivilizationConfig(const CivilizationData& civilizationData);

    const std::vector<CivilizationLevelData>& LevelData() const { return _levelData; }
    float BaseIncomePerEnter() const { return _baseIncomePerEnter; }
    float UnlockCost() const { return _unlockCost; }
    int OrderNumber() const { return _orderNumber; }
    const std::string& CivilizationNameLocalizationKey() const { return _civilizationNameLocalizationKey; }
    const std::string& MainBuildingLocalizationKey() const { return _mainBuildingLocalizationKey; }
    const std::string& MainBuildingDescriptionLocalizationKey() const {
        return _mainBuildingDescriptionLocalizationKey;
    }

    // The locked civilization's view offers entry 0 as the unlock: its price becomes UnlockCost, and stays so.
    // The one change a configuration object accepts after construction.
    void ApplyUnlockCostToUnlockEntry();

private:
    void SetLocalizationKey(const CivilizationData& civilizationData);

    std::vector<CivilizationLevelData> _levelData;
    float _baseIncomePerEnter = 0;
    float _unlockCost = 0;
    int _orderNumber = 0;
    std::string _civilizationNameLocalizationKey;
    std::string _mainBuildingLocalizationKey;
    std::string _mainBuildingDescriptionLocalizationKey;
};

} // namespace Tessel::Aeonfold::Configs
