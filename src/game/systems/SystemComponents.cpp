/*
 * Puts the four world systems in the component registry, each under a string equal to its class
 * name. Files that name a system use this string, so changing it here means changing them too.
 */
#include "game/systems/SystemComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/systems/SBuildings.h"
#include "game/systems/SCivilizations.h"
#include "game/systems/SHouses.h"
#include "game/systems/SHumans.h"

namespace Tessel::Aeonfold {

void RegisterSystemComponents() {
    using Aeon::ComponentRegistry;
    ComponentRegistry::Register<Systems::SCivilizations>("SCivilizations");
    ComponentRegistry::Register<Systems::SBuildings>("SBuildings");
    ComponentRegistry::Register<Systems::SHouses>("SHouses");
    ComponentRegistry::Register<Systems::SHumans>("SHumans");
}

} // namespace Tessel::Aeonfold
