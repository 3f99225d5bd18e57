/*
 * Finds a civilization's tables by its order number and refuses None, which has no entry in the
 * array.
 */
#include "game/configs/GameConfig.h"

#include <stdexcept>

namespace Tessel::Aeonfold::Configs {

const CivilizationData& GameConfig::CivilizationTable(Civilizations civilization) const {
    const int orderNumber = OrderNumberOf(civilization);
    if (orderNumber == 0) {
        throw std::out_of_range("GameConfig: there are no tables for civilization None");
    }
    // Order numbers count from 1 and the array from 0, so order number 1 reads entry 0.
    return CivilizationTables[static_cast<std::size_t>(orderNumber - 1)];
}

} // namespace Tessel::Aeonfold::Configs
