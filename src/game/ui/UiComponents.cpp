#include "game/ui/UiComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/ui/CustomSafeArea.h"
#include "game/ui/PearlIncomeAnimator.h"
#include "game/ui/UIMain.h"
#include "game/ui/UIMovingPearl.h"
#include "game/ui/UIParticleImage.h"
#include "game/ui/UIWindowPopupFx.h"

namespace Tessel::Aeonfold {

void RegisterUiComponents() {
    using Aeon::ComponentRegistry;
    ComponentRegistry::Register<UI::UIMain>("UIMain");
    ComponentRegistry::Register<UI::PearlIncomeAnimator>("PearlIncomeAnimator");
    ComponentRegistry::Register<UI::UIMovingPearl>("UIMovingPearl");
    ComponentRegistry::Register<UI::CustomSafeArea>("CustomSafeArea");
    ComponentRegistry::Register<UI::UIParticleImage>("UIParticleImage");
    ComponentRegistry::Register<UI::UIWindowPopupFx>("UIWindowPopupFx");
}

} // namespace Tessel::Aeonfold
