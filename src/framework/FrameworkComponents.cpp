/*
 * Ties each framework component class to a text name through one explicit call per class. The
 * names carry no namespace, so classes from different namespaces share one flat set and must not
 * collide.
 */
#include "framework/FrameworkComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "framework/creator/Creators.h"
#include "framework/infosystems/Infos.h"
#include "framework/misc/EventManager.h"
#include "framework/modules/networking/AttributionController.h"
#include "framework/modules/networking/NetworkManager.h"
#include "framework/modules/notifications/NotificationManager.h"
#include "framework/modules/offlinebonus/OfflineBonusX.h"
#include "framework/modules/ui/UIManagerX.h"
#include "framework/modules/vibrations/VibrationsManager.h"

namespace Orvane::Common {

void RegisterFrameworkComponents() {
    using Aeon::ComponentRegistry;
    // The creators have no behaviour, yet each needs its entry for a file to refer to it by name.
    // The string is separate from the class name, so renaming a class must leave the string as the
    // files have it.
    ComponentRegistry::Register<Creator::AppCreator>("AppCreator");
    ComponentRegistry::Register<Creator::AppManagersCreator>("AppManagersCreator");
    ComponentRegistry::Register<Creator::ModuleManagersCreator>("ModuleManagersCreator");
    ComponentRegistry::Register<Creator::SystemsCreator>("SystemsCreator");
    ComponentRegistry::Register<Creator::InfosCreator>("InfosCreator");
    ComponentRegistry::Register<Creator::UIWindowsCreator>("UIWindowsCreator");
    ComponentRegistry::Register<Creator::CreatorShared>("CreatorShared");
    // Systems look up this registry in their creation step; one that finds none is offered no
    // infos and runs on its own empty lists.
    ComponentRegistry::Register<InfoSystems::SystemImplementation::Infos>("Infos");
    ComponentRegistry::Register<Misc::EventManager>("EventManager");
    ComponentRegistry::Register<Modules::Vibrations::VibrationsManager>("VibrationsManager");
    ComponentRegistry::Register<Modules::Networking::NetworkManager>("NetworkManager");
    ComponentRegistry::Register<Modules::Networking::AttributionController>("AttributionController");
    ComponentRegistry::Register<Modules::OfflineBonus::OfflineBonusX>("OfflineBonusX");
    ComponentRegistry::Register<Modules::Notifications::NotificationManager>("NotificationManager");
    ComponentRegistry::Register<Modules::UI::UIManagerX>("UIManagerX");
}

} // namespace Orvane::Common
