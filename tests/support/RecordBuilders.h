/*
 * Builds separate saved-data records, each a new shared object with its reactive fields set from
 * the arguments. Nothing is added to a GameData or saved here; the caller does that. Values are
 * stored as given, with no range check.
 */
#pragma once
#include <memory>

#include "game/data/BuildingData.h"
#include "game/data/CivilizationData.h"
#include "game/data/HouseData.h"
#include "game/data/HumanData.h"

// Saved records in one line each, for tests and benchmarks that set up a player's progress.
namespace Aeon::Testing::Records {

using namespace Tessel::Aeonfold;
using namespace Tessel::Aeonfold::Data;

// Level comes before prestige and both are ints, so swapped arguments still compile: (type, 3, 2)
// means level 3, prestige 2.
inline std::shared_ptr<CivilizationData> Civ(Civilizations type, int level, int prestige) {
    auto civ = std::make_shared<CivilizationData>();
    civ->CivilizationTypeRx.SetValue(type);
    civ->LevelRx.SetValue(level);
    civ->PrestigeRx.SetValue(prestige);
    return civ;
}

inline std::shared_ptr<BuildingData> Building(Civilizations civ, Buildings type, int level, int prestige) {
    auto building = std::make_shared<BuildingData>();
    building->CivilizationTypeRx.SetValue(civ);
    building->BuildingTypeRx.SetValue(type);
    building->LevelRx.SetValue(level);
    building->PrestigeRx.SetValue(prestige);
    return building;
}

inline std::shared_ptr<HouseData> House(Civilizations civ, Houses type, int level) {
    auto house = std::make_shared<HouseData>();
    house->CivilizationTypeRx.SetValue(civ);
    house->HouseTypeRx.SetValue(type);
    house->LevelRx.SetValue(level);
    return house;
}

// Takes its own type first, then the civilization and house it belongs to, unlike House() and
// Building(), which start with the civilization.
inline std::shared_ptr<HumanData> Human(Humans type, Civilizations civ, Houses house, int level) {
    auto human = std::make_shared<HumanData>();
    human->HumanTypeRx.SetValue(type);
    human->CivilizationTypeRx.SetValue(civ);
    human->HouseTypeRx.SetValue(house);
    human->LevelRx.SetValue(level);
    return human;
}

} // namespace Aeon::Testing::Records
