/*
 * Registers the game's component types, Bootstrap directly and the others through one function per
 * area, then the configuration readers. It has to run before a scene that uses these names is
 * loaded.
 */
#include "game/app/GameComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/app/Bootstrap.h"
#include "game/components/WorldComponents.h"
#include "game/configs/ConfigLoader.h"
#include "game/managers/ManagerComponents.h"
#include "game/systems/SystemComponents.h"
#include "game/ui/UiComponents.h"

namespace Tessel::Aeonfold {

void RegisterGameComponents() {
    Aeon::ComponentRegistry::Register<Bootstrap>("Bootstrap");
    RegisterManagerComponents();
    RegisterWorldComponents();
    RegisterSystemComponents();
    RegisterUiComponents();
    Configs::RegisterSceneAssetReaders();
}

} // namespace Tessel::Aeonfold
