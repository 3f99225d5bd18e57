#include "game/configs/HumanConfig.h"

#include <stdexcept>

namespace Tessel::Aeonfold::Configs {

HumanConfig::HumanConfig(const CivilizationData& civilizationData, Houses houseOrigin, Humans humanType) {
    if (houseOrigin == Houses::None || humanType == Humans::None) {
        throw std::invalid_argument("HumanConfig: a human config needs a house and a human type");
    }
    // The enumerations' values are the indices of the table's columns: Left 0 .. Right 2, Upper 0 .. Bottom 2.
    const int houseIndex = static_cast<int>(houseOrigin);
    const int humanIndex = static_cast<int>(humanType);
    SetLocalizationKey(civilizationData, houseIndex, humanIndex);

    _levelData.reserve(civilizationData.HUMANS.size());
    for (const CivilizationHumansData& row : civilizationData.HUMANS) {
        _levelData.push_back({row.Cost(houseIndex, humanIndex), row.Income(houseIndex, humanIndex)});
    }
}

void HumanConfig::SetLocalizationKey(const CivilizationData& civilizationData, int houseIndex, int humanIndex) {
    // The nine humans of a civilization are numbered 1 to 9, house by house.
    const int number = 3 * houseIndex + humanIndex + 1;
    _localizationKey = civilizationData.LocalizationKeyPrefix() + "_HUMAN_" + std::to_string(number);
}

} // namespace Tessel::Aeonfold::Configs
