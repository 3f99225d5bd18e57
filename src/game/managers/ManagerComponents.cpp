/*
 * Binds the manager classes to text keys in the engine's component registry, so that data files
 * can name a manager without knowing its C++ type.
 */
#include "game/managers/ManagerComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/managers/MBird.h"
#include "game/managers/MBonusX2.h"
#include "game/managers/MBonuses.h"
#include "game/managers/MCamera.h"
#include "game/managers/MConfig.h"
#include "game/managers/MGame.h"
#include "game/managers/MLocalize.h"
#include "game/managers/MObject.h"
#include "game/managers/MRuler.h"
#include "game/managers/MSound.h"
#include "game/managers/MStorm.h"
#include "game/managers/MTutorial.h"
#include "game/managers/MUserData.h"

namespace Tessel::Aeonfold {

// Keeps no state of its own; the registry holds the result, so this has to run before a scene or
// window file naming a manager is loaded.
void RegisterManagerComponents() {
    using Aeon::ComponentRegistry;
    // The string is separate from the class name: a renamed class can keep its key, while a
    // changed key breaks files still using the old one.
    ComponentRegistry::Register<Managers::MGame>("MGame");
    ComponentRegistry::Register<Managers::MLocalize>("MLocalize");
    ComponentRegistry::Register<Managers::MConfig>("MConfig");
    ComponentRegistry::Register<Managers::MUserData>("MUserData");
    ComponentRegistry::Register<Managers::MSound>("MSound");
    ComponentRegistry::Register<Managers::MTutorial>("MTutorial");
    ComponentRegistry::Register<Managers::MBonuses>("MBonuses");
    ComponentRegistry::Register<Managers::MBonusX2>("MBonusX2");
    ComponentRegistry::Register<Managers::MBird>("MBird");
    ComponentRegistry::Register<Managers::MRuler>("MRuler");
    ComponentRegistry::Register<Managers::MStorm>("MStorm");
    ComponentRegistry::Register<Managers::MCamera>("MCamera");
    // Nothing here discovers classes by itself, so another manager needs its own include and its
    // own line.
    ComponentRegistry::Register<Managers::MObject>("MObject");
}

} // namespace Tessel::Aeonfold
