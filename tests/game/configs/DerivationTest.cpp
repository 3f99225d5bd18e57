// How the per-entity configurations are derived from a civilization's tables, and the enumeration helpers.

#include "game/Enums.h"
#include "game/configs/BuildingConfig.h"
#include "game/configs/CivilizationConfig.h"
#include "game/configs/HouseConfig.h"
#include "game/configs/HumanConfig.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using namespace Tessel::Aeonfold;
using namespace Tessel::Aeonfold::Configs;

// A table of 3 house levels and 20 town-hall, building and human levels in which every value differs, so that a
// value read from the wrong row or column shows. Later rows of LEVEL_REQUIREMENTS_AND_INCOME carry their own
// (ignored) unlock levels to prove that row 0 is the one read.
CivilizationData MakeTable(int localizationId) {
    CivilizationData data;
    // Unlock levels and the localization id grow by 100 a row, costs and income by 1. A house 2
    // unlock level read from row 1 would be 112 instead of 12, and its cost 201 instead of 200.
    for (int i = 0; i < 3; ++i) {
        CivilizationLevelRequirementsAndIncomeData row;
        row.civilizationUnlockLevel = 11 + 100 * i;
        row.civilizationUnlockCost = 5000.0f + i;
        row.civilizationBaseIncome = 7.0f + i;
        // House 1 has a cost but no unlock level of its own; the house test expects the
        // civilization's level, 11, for it.
        row.house1UnlockCost = 100.0f + i;
        row.house2UnlockLevel = 12 + 100 * i;
        row.house2UnlockCost = 200.0f + i;
        row.house3UnlockLevel = 14 + 100 * i;
        row.house3UnlockCost = 300.0f + i;
        row.bottomBuildingUnlockLevel = 13 + 100 * i;
        row.centerBuildingUnlockLevel = 15 + 100 * i;
        row.upperBuildingUnlockLevel = 16 + 100 * i;
        row.civilizationLocalizationID = localizationId + 100 * i;
        data.LEVEL_REQUIREMENTS_AND_INCOME.push_back(row);
    }
    for (int k = 0; k < 20; ++k) {
        const float f = static_cast<float>(k);
        // The values are given by position, so they must follow the order of the struct's fields:
        // civilization price and move speed, the Bottom, Center and Upper prices, the bonus
        // multiplier shared by the three buildings, then the reset costs of the civilization,
        // Bottom, Center and Upper.
        data.BUILDINGS.push_back(
            {1000 + f, 1 + f / 100, 2000 + f, 3000 + f, 4000 + f, 2 + f / 10, 5000 + f, 6000 + f, 7000 + f, 8000 + f});
        // Human columns: cost 10000 + 1000 x house number + 100 x human index + row, income the same + 10000.
        CivilizationHumansData humans;
        humans.house1man1cost = 11000 + f;
        humans.house1man1income = 21000 + f;
        humans.house1man2cost = 11100 + f;
        humans.house1man2income = 21100 + f;
        humans.house1man3cost = 11200 + f;
        humans.house1man3income = 21200 + f;
        humans.house2man1cost = 12000 + f;
        humans.house2man1income = 22000 + f;
        humans.house2man2cost = 12100 + f;
        humans.house2man2income = 22100 + f;
        humans.house2man3cost = 12200 + f;
        humans.house2man3income = 22200 + f;
        humans.house3man1cost = 13000 + f;
        humans.house3man1income = 23000 + f;
        humans.house3man2cost = 13100 + f;
        humans.house3man2income = 23100 + f;
        humans.house3man3cost = 13200 + f;
        humans.house3man3income = 23200 + f;
        data.HUMANS.push_back(humans);
    }
    return data;
}

TEST(CivilizationConfigTest, TakesCivilizationValuesFromRowZeroAndOneLevelPerBuildingsRow) {
    const CivilizationConfig config(MakeTable(3));

    // The 3 given to MakeTable comes back in every key and as the order number; a key built from
    // row 1 would carry 103.
    EXPECT_EQ(config.CivilizationNameLocalizationKey(), "KEY_CIVA_3_NAME");
    EXPECT_EQ(config.MainBuildingLocalizationKey(), "KEY_CIVA_3_MAIN_BUILDING");
    EXPECT_EQ(config.MainBuildingDescriptionLocalizationKey(), "KEY_CIVA_3_MAIN_BUILDING_DESC");
    EXPECT_FLOAT_EQ(config.BaseIncomePerEnter(), 7.0f);
    EXPECT_FLOAT_EQ(config.UnlockCost(), 5000.0f);
    EXPECT_EQ(config.OrderNumber(), 3);

    // The length follows the 20 BUILDINGS rows, not the 3 requirement rows. It is asserted because
    // the loop below indexes by it.
    ASSERT_EQ(config.LevelData().size(), 20u);
    for (std::size_t k = 0; k < 20; ++k) {
        const CivilizationLevelData& entry = config.LevelData()[k];
        const float f = static_cast<float>(k);
        // The required level is the same in all entries, since it comes from row 0 of the other
        // table.
        EXPECT_EQ(entry.requiredLevel, 11) << k;
        EXPECT_FLOAT_EQ(entry.price, 1000 + f);
        EXPECT_FLOAT_EQ(entry.moveSpeedMultiplier, 1 + f / 100);
        EXPECT_FLOAT_EQ(entry.resetCost, 5000 + f);
    }
}

TEST(CivilizationConfigTest, TheUnlockEntryTakesTheUnlockPriceAndNothingElseChanges) {
    CivilizationConfig config(MakeTable(1));
    // This changes the config in place: the price of entry 0 goes from 1000 to 5000, while its
    // speed multiplier and the price of entry 1, 1001, stay as they were.
    config.ApplyUnlockCostToUnlockEntry();
    EXPECT_FLOAT_EQ(config.LevelData()[0].price, 5000.0f);
    EXPECT_FLOAT_EQ(config.LevelData()[0].moveSpeedMultiplier, 1.0f);
    EXPECT_FLOAT_EQ(config.LevelData()[1].price, 1001.0f);
}

TEST(BuildingConfigTest, EachBuildingReadsItsOwnColumnsAndUnlockLevel) {
    const CivilizationData data = MakeTable(3);
    struct Case {
        Buildings type;
        const char* key;
        int requiredLevel;
        float price0;
        float reset0;
    };
    // The required levels are those of row 0, and the two prices are where that building's own
    // columns start. Center at row 4 must therefore cost 3004 and reset for 7004.
    const Case cases[] = {
        {Buildings::Bottom, "KEY_CIVA_3_BUILDING_1", 13, 2000, 6000},
        {Buildings::Center, "KEY_CIVA_3_BUILDING_2", 15, 3000, 7000},
        {Buildings::Upper, "KEY_CIVA_3_BUILDING_3", 16, 4000, 8000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const BuildingConfig config(data, c.type);
        EXPECT_EQ(config.LocalizationKey(), c.key);
        EXPECT_EQ(config.DescriptionLocalizationKey(), std::string(c.key) + "_DESC");
        ASSERT_EQ(config.LevelData().size(), 20u);
        for (std::size_t k = 0; k < 20; ++k) {
            const BuildingLevelData& entry = config.LevelData()[k];
            const float f = static_cast<float>(k);
            EXPECT_EQ(entry.requiredLevelForUnlock, c.requiredLevel);
            EXPECT_FLOAT_EQ(entry.price, c.price0 + f);
            EXPECT_FLOAT_EQ(entry.resetCost, c.reset0 + f);
            // The multiplier has one column for all buildings, so row 5 gives 2.5 whichever
            // building is asked for.
            EXPECT_FLOAT_EQ(entry.baseBonusMultiplier, 2 + f / 10);
        }
    }
}

TEST(HouseConfigTest, EveryEntryKeepsThePurchasePriceWhileUpgradePricesFollowTheRows) {
    const CivilizationData data = MakeTable(3);
    struct Case {
        Houses type;
        int requiredLevel;
        float price;
    };
    const Case cases[] = {{Houses::Left, 11, 100}, {Houses::Center, 12, 200}, {Houses::Right, 14, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(NameOf(c.type)));
        const HouseConfig config(data, c.type);
        EXPECT_EQ(config.LocalizationKey(), "KEY_CIVA_3_HOUSE");
        ASSERT_EQ(config.LevelData().size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(config.LevelData()[i].requiredLevelForUnlock, c.requiredLevel);
            // The price stays that of row 0 while the reset cost moves on with the row: the Center
            // house has 200 in all three entries, but reset costs of 200, 201 and 202.
            EXPECT_FLOAT_EQ(config.LevelData()[i].price, c.price);
            EXPECT_FLOAT_EQ(config.LevelData()[i].resetCost, c.price + static_cast<float>(i));
        }
    }
}

TEST(HumanConfigTest, TheNineHumansAreNumberedHouseByHouseAndReadTheirOwnColumns) {
    const CivilizationData data = MakeTable(1);
    // The number in the key runs on across the houses and does not start again at 1 for each, so
    // the count lives outside both loops and relies on the order of AllHouses and AllHumans.
    int expectedNumber = 1;
    for (Houses house : AllHouses) {
        for (Humans human : AllHumans) {
            const HumanConfig config(data, house, human);
            const std::string key = "KEY_CIVA_1_HUMAN_" + std::to_string(expectedNumber);
            SCOPED_TRACE(key);
            EXPECT_EQ(config.LocalizationKey(), key);
            ASSERT_EQ(config.LevelData().size(), 20u);
            // House and human enumerators count from 0, but the table's house numbers start at 1,
            // hence the + 1. The Center human of the Right house gives 1000 * 3 + 100 * 1 = 3100,
            // so a price of 13100 and an income of 23100 in row 0.
            const float column =
                static_cast<float>(1000 * (static_cast<int>(house) + 1) + 100 * static_cast<int>(human));
            for (std::size_t k = 0; k < 20; ++k) {
                const float f = static_cast<float>(k);
                EXPECT_FLOAT_EQ(config.LevelData()[k].price, 10000 + column + f);
                EXPECT_FLOAT_EQ(config.LevelData()[k].resourcesMultiplier, 20000 + column + f);
            }
            ++expectedNumber;
        }
    }
    // The Center human of the Right house reads house3man2.
    EXPECT_FLOAT_EQ(HumanConfig(data, Houses::Right, Humans::Center).LevelData()[4].price, 13104);
}

TEST(EntityConfigTest, AnEmptyCivilizationTableOrAMissingTypeIsAnAuthoringError) {
    CivilizationData empty = MakeTable(1);
    // Only the requirement rows go; the buildings and humans keep their 20 rows each. The
    // exceptions below thus come from the missing row 0, which even a human config needs.
    empty.LEVEL_REQUIREMENTS_AND_INCOME.clear();
    // The braces are needed: with parentheses the statement would declare a new variable named
    // empty instead of building a config from the table.
    EXPECT_THROW(CivilizationConfig{empty}, std::out_of_range);
    EXPECT_THROW(BuildingConfig(empty, Buildings::Bottom), std::out_of_range);
    EXPECT_THROW(HouseConfig(empty, Houses::Left), std::out_of_range);
    EXPECT_THROW(HumanConfig(empty, Houses::Left, Humans::Upper), std::out_of_range);

    // With a full table only the None type is left to object to, and it must give a different
    // exception from the empty table. For a human, either half of the pair being None is enough.
    const CivilizationData data = MakeTable(1);
    EXPECT_THROW(BuildingConfig(data, Buildings::None), std::invalid_argument);
    EXPECT_THROW(HouseConfig(data, Houses::None), std::invalid_argument);
    EXPECT_THROW(HumanConfig(data, Houses::None, Humans::Upper), std::invalid_argument);
    EXPECT_THROW(HumanConfig(data, Houses::Left, Humans::None), std::invalid_argument);
}

TEST(EnumsTest, NamesAndStoredIntegersRoundTripAndCivilizationsHaveNoValueFour) {
    for (Civilizations civilization : AllCivilizations) {
        EXPECT_EQ(ParseCivilization(NameOf(civilization)), civilization);
        EXPECT_EQ(CivilizationFromInt(static_cast<int>(civilization)), civilization);
        EXPECT_EQ(CivilizationByOrderNumber(OrderNumberOf(civilization)), civilization);
    }
    // Stored values and order numbers must not be computed from each other: -1 is None with order
    // number 0, whereas 5 is Indians with order number 5.
    EXPECT_EQ(static_cast<int>(Civilizations::Indians), 5);
    EXPECT_EQ(CivilizationFromInt(4), std::nullopt);
    // None is a real stored value and comes back as such, while an unknown number such as 4 gives
    // no value at all. A caller can tell the two apart.
    EXPECT_EQ(CivilizationFromInt(-1), Civilizations::None);
    EXPECT_EQ(ParseCivilization("Atlanteans"), std::nullopt);
    EXPECT_EQ(OrderNumberOf(Civilizations::Indians), 5);
    EXPECT_EQ(OrderNumberOf(Civilizations::Arabs), 8);
    EXPECT_EQ(OrderNumberOf(Civilizations::None), 0);
    // Lookup by order number has no such distinction: 0 and one past the last both give None.
    EXPECT_EQ(CivilizationByOrderNumber(0), Civilizations::None);
    EXPECT_EQ(CivilizationByOrderNumber(static_cast<int>(AllCivilizations.size()) + 1), Civilizations::None);

    for (Buildings building : AllBuildings) {
        EXPECT_EQ(BuildingFromInt(static_cast<int>(building)), building);
        EXPECT_EQ(ParseBuilding(NameOf(building)), building);
    }
    for (Houses house : AllHouses) {
        EXPECT_EQ(HouseFromInt(static_cast<int>(house)), house);
        EXPECT_EQ(ParseHouse(NameOf(house)), house);
    }
    for (Humans human : AllHumans) {
        EXPECT_EQ(HumanFromInt(static_cast<int>(human)), human);
        EXPECT_EQ(ParseHuman(NameOf(human)), human);
    }
    EXPECT_EQ(BonusFromInt(1), Bonuses::Bird);
    EXPECT_EQ(ParseBonus("Ruler"), Bonuses::Ruler);
    EXPECT_EQ(BuildingFromInt(3), std::nullopt);
    // A value outside the enumeration still gets a name, the same as None's, so the name alone
    // does not show that the stored value was valid.
    EXPECT_EQ(NameOf(static_cast<Civilizations>(4)), "None");
}

} // namespace
