#pragma once

#include <string>
#include <vector>

namespace Tessel::Aeonfold::Configs {

// A row of a civilization's LEVEL_REQUIREMENTS_AND_INCOME table. Row 0 holds the civilization-wide values; the
// house columns are read row by row (row i >= 1: the price of raising that house to level i + 1). The number of
// rows is the number of house levels.
struct CivilizationLevelRequirementsAndIncomeData {
    int civilizationUnlockLevel = 0; // player level from which the civilization, its town hall and its Left
                                     // house can be unlocked
    float civilizationUnlockCost = 0;
    float civilizationBaseIncome = 0; // income of one human trip before any factor
    float house1UnlockCost = 0;       // Left house
    int house2UnlockLevel = 0;        // Center house
    float house2UnlockCost = 0;
    int house3UnlockLevel = 0; // Right house
    float house3UnlockCost = 0;
    int bottomBuildingUnlockLevel = 0;
    int centerBuildingUnlockLevel = 0;
    int upperBuildingUnlockLevel = 0;
    int civilizationLocalizationID = 0; // the order number (1 for the first civilization), used in its keys
};

// A row of the BUILDINGS table: row k describes level k + 1 of the town hall and of the three buildings.
struct CivilizationBuildingsData {
    float palaceCost = 0;            // price of town-hall level k + 1 (row 0 is replaced by the unlock price)
    float palaceSpeedMultiplier = 0; // walking-speed factor of the civilization's humans
    float bottomBuildingCost = 0;    // row 0: the purchase price
    float centerBuildingCost = 0;
    float upperBuildingCost = 0;
    float buildingsIncomeCoef = 0; // income factor of any of the three buildings at level k + 1
    float palaceResetCost = 0;     // price of the stage advance offered at level k + 1
    float bottomResetCost = 0;
    float centerResetCost = 0;
    float upperResetCost = 0;
};

// A row of the HUMANS table: row k describes level k + 1 of each of the nine humans. In a column name the digit
// after "house" is the house (1 Left, 2 Center, 3 Right) and the digit after "man" the human of that house
// (1 Upper, 2 Center, 3 Bottom). A cost column holds the price of the level (row 0: the purchase), an income
// column the human's income factor at that level.
struct CivilizationHumansData {
    float house1man1cost = 0;
    float house1man1income = 0;
    float house1man2cost = 0;
    float house1man2income = 0;
    float house1man3cost = 0;
    float house1man3income = 0;
    float house2man1cost = 0;
    float house2man1income = 0;
    float house2man2cost = 0;
    float house2man2income = 0;
    float house2man3cost = 0;
    float house2man3income = 0;
    float house3man1cost = 0;
    float house3man1income = 0;
    float house3man2cost = 0;
    float house3man2income = 0;
    float house3man3cost = 0;
    float house3man3income = 0;

    // The columns of one human: houseIndex 0 Left .. 2 Right, humanIndex 0 Upper .. 2 Bottom. Indices outside
    // 0 to 2 are an invalid_argument error.
    float Cost(int houseIndex, int humanIndex) const;
    float Income(int houseIndex, int humanIndex) const;
};

// The tables of one civilization, one asset per civilization. The order of the rows matters.
struct CivilizationData {
    std::vector<CivilizationLevelRequirementsAndIncomeData> LEVEL_REQUIREMENTS_AND_INCOME;
    std::vector<CivilizationBuildingsData> BUILDINGS;
    std::vector<CivilizationHumansData> HUMANS;

    // Row 0 of LEVEL_REQUIREMENTS_AND_INCOME; an empty table is an authoring error (out_of_range).
    const CivilizationLevelRequirementsAndIncomeData& CivilizationRow() const;
    // "KEY_CIVA_" followed by the civilization's localization id: the start of all of its localization keys.
    std::string LocalizationKeyPrefix() const;
};

} // namespace Tessel::Aeonfold::Configs
