#include "game/app/GameComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "framework/creator/Creators.h"
#include "framework/infosystems/Infos.h"
#include "game/app/Bootstrap.h"
#include "game/managers/MGame.h"

namespace Tessel::Aeonfold {

void RegisterGameComponents() {
    using Aeon::ComponentRegistry;
    namespace Creator = Orvane::Common::Creator;
    ComponentRegistry::Register<Creator::AppCreator>("AppCreator");
    ComponentRegistry::Register<Creator::AppManagersCreator>("AppManagersCreator");
    ComponentRegistry::Register<Creator::ModuleManagersCreator>("ModuleManagersCreator");
    ComponentRegistry::Register<Creator::SystemsCreator>("SystemsCreator");
    ComponentRegistry::Register<Creator::InfosCreator>("InfosCreator");
    ComponentRegistry::Register<Creator::UIWindowsCreator>("UIWindowsCreator");
    ComponentRegistry::Register<Creator::CreatorShared>("CreatorShared");
    ComponentRegistry::Register<Orvane::Common::InfoSystems::SystemImplementation::Infos>("Infos");

    ComponentRegistry::Register<Bootstrap>("Bootstrap");
    ComponentRegistry::Register<Managers::MGame>("MGame");
}

} // namespace Tessel::Aeonfold
