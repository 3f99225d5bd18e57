/*
 * Ties each component class of the game's screen to a text name in the engine's registry, one call
 * per class. The calls are independent of one another and keep no state here, so the list is the
 * one place where this mapping is written down. A new component takes two edits: its header among
 * the includes and its line in the function.
 */
#include "game/ui/UiComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/ui/CustomSafeArea.h"
#include "game/ui/LocalizedCaption.h"
#include "game/ui/PearlIncomeAnimator.h"
#include "game/ui/UIBonusX2.h"
#include "game/ui/UIBuilding.h"
#include "game/ui/UIBuildingPreview.h"
#include "game/ui/UIConfirmBonus.h"
#include "game/ui/UIHouse.h"
#include "game/ui/UIHousePreview.h"
#include "game/ui/UIHuman.h"
#include "game/ui/UIHumanPreview.h"
#include "game/ui/UILevelBonus.h"
#include "game/ui/UIMain.h"
#include "game/ui/UIMovingPearl.h"
#include "game/ui/UIOfflineBonus.h"
#include "game/ui/UIParticleImage.h"
#include "game/ui/UIPreview.h"
#include "game/ui/UIRulerOffer.h"
#include "game/ui/UIStormReward.h"
#include "game/ui/UITownHall.h"
#include "game/ui/UITownHallPreview.h"
#include "game/ui/UIWindowPopupFx.h"

namespace Tessel::Aeonfold {

void RegisterUiComponents() {
    using Aeon::ComponentRegistry;
    // The name is a plain string that the compiler does not compare with the class. Renaming a
    // class leaves it as it is, while changing the string cuts off the files that still use the
    // old one.
    ComponentRegistry::Register<UI::UIMain>("UIMain");
    ComponentRegistry::Register<UI::PearlIncomeAnimator>("PearlIncomeAnimator");
    ComponentRegistry::Register<UI::UIMovingPearl>("UIMovingPearl");
    ComponentRegistry::Register<UI::CustomSafeArea>("CustomSafeArea");
    ComponentRegistry::Register<UI::UIParticleImage>("UIParticleImage");
    // The settings of this one are bound by name in its Fields, such as startScale, so those keys
    // matter to the files as well.
    ComponentRegistry::Register<UI::UIWindowPopupFx>("UIWindowPopupFx");
    ComponentRegistry::Register<UI::LocalizedCaption>("LocalizedCaption");
    ComponentRegistry::Register<UI::UIBonusX2>("UIBonusX2");
    // Its shared base for upgrade windows, UIUpgradeWindow, gets no entry: it has pure virtual
    // hooks and cannot be created by itself.
    ComponentRegistry::Register<UI::UIBuilding>("UIBuilding");
    ComponentRegistry::Register<UI::UIBuildingPreview>("UIBuildingPreview");
    ComponentRegistry::Register<UI::UIConfirmBonus>("UIConfirmBonus");
    ComponentRegistry::Register<UI::UIHouse>("UIHouse");
    ComponentRegistry::Register<UI::UIHousePreview>("UIHousePreview");
    ComponentRegistry::Register<UI::UIHuman>("UIHuman");
    ComponentRegistry::Register<UI::UIHumanPreview>("UIHumanPreview");
    ComponentRegistry::Register<UI::UILevelBonus>("UILevelBonus");
    ComponentRegistry::Register<UI::UIOfflineBonus>("UIOfflineBonus");
    ComponentRegistry::Register<UI::UIPreview>("UIPreview");
    ComponentRegistry::Register<UI::UIRulerOffer>("UIRulerOffer");
    ComponentRegistry::Register<UI::UIStormReward>("UIStormReward");
    ComponentRegistry::Register<UI::UITownHall>("UITownHall");
    ComponentRegistry::Register<UI::UITownHallPreview>("UITownHallPreview");
}

} // namespace Tessel::Aeonfold
