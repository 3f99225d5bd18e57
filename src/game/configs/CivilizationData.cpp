/*
 * Looks up values in a civilization's tables by index instead of by column name. Cost and Income
 * share one checked lookup over two grids of member pointers, and LocalizationKeyPrefix builds on
 * CivilizationRow, so it fails in the same way when that table is empty.
 */
#include "game/configs/CivilizationData.h"

#include <array>
#include <stdexcept>

namespace Tessel::Aeonfold::Configs {

namespace {

using HumanColumn = float CivilizationHumansData::*;

// [house][human] -> column, in the order of the table.
constexpr std::array<std::array<HumanColumn, 3>, 3> CostColumns = {{
    {&CivilizationHumansData::house1man1cost, &CivilizationHumansData::house1man2cost,
     &CivilizationHumansData::house1man3cost},
    {&CivilizationHumansData::house2man1cost, &CivilizationHumansData::house2man2cost,
     &CivilizationHumansData::house2man3cost},
    {&CivilizationHumansData::house3man1cost, &CivilizationHumansData::house3man2cost,
     &CivilizationHumansData::house3man3cost},
}};

// Must keep the same house and human order as CostColumns, since both are read with the same
// indices; a swapped entry would compile and return another human's income.
constexpr std::array<std::array<HumanColumn, 3>, 3> IncomeColumns = {{
    {&CivilizationHumansData::house1man1income, &CivilizationHumansData::house1man2income,
     &CivilizationHumansData::house1man3income},
    {&CivilizationHumansData::house2man1income, &CivilizationHumansData::house2man2income,
     &CivilizationHumansData::house2man3income},
    {&CivilizationHumansData::house3man1income, &CivilizationHumansData::house3man2income,
     &CivilizationHumansData::house3man3income},
}};

// The range is checked before the casts, because -1 cast to size_t would become a huge index.
HumanColumn ColumnOf(const std::array<std::array<HumanColumn, 3>, 3>& columns, int houseIndex, int humanIndex) {
    if (houseIndex < 0 || houseIndex > 2 || humanIndex < 0 || humanIndex > 2) {
        throw std::invalid_argument("CivilizationHumansData: no column for house " + std::to_string(houseIndex) +
                                    ", human " + std::to_string(humanIndex));
    }
    return columns[static_cast<std::size_t>(houseIndex)][static_cast<std::size_t>(humanIndex)];
}

} // namespace

// Indices count from 0 while column names count from 1, so Cost(1, 2) reads house2man3cost of this
// row.
float CivilizationHumansData::Cost(int houseIndex, int humanIndex) const {
    return this->*ColumnOf(CostColumns, houseIndex, humanIndex);
}

float CivilizationHumansData::Income(int houseIndex, int humanIndex) const {
    return this->*ColumnOf(IncomeColumns, houseIndex, humanIndex);
}

// The reference points into the vector, so it is valid only until the table is changed or
// destroyed.
const CivilizationLevelRequirementsAndIncomeData& CivilizationData::CivilizationRow() const {
    if (LEVEL_REQUIREMENTS_AND_INCOME.empty()) {
        throw std::out_of_range("CivilizationData: LEVEL_REQUIREMENTS_AND_INCOME has no row 0");
    }
    return LEVEL_REQUIREMENTS_AND_INCOME.front();
}

std::string CivilizationData::LocalizationKeyPrefix() const {
    return "KEY_CIVA_" + std::to_string(CivilizationRow().civilizationLocalizationID);
}

} // namespace Tessel::Aeonfold::Configs
