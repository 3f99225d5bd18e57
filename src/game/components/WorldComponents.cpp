/*
 * Registers the world's component types with the engine's component registry, each under a string
 * name equal to its class name without the namespace. The type and its string meet only in these
 * calls: renaming a class does not change the string, so the two have to be kept in step by hand.
 * A new component needs its header included above as well as a call here.
 */
#include "game/components/WorldComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/components/AnimationStarter.h"
#include "game/components/AttentionPulse.h"
#include "game/components/BirdInfo.h"
#include "game/components/BuildingInfo.h"
#include "game/components/BuildingView.h"
#include "game/components/CameraMove.h"
#include "game/components/CivilizationArt.h"
#include "game/components/CivilizationInfo.h"
#include "game/components/CivilizationRuler.h"
#include "game/components/CivilizationView.h"
#include "game/components/Creature.h"
#include "game/components/HouseInfo.h"
#include "game/components/HouseView.h"
#include "game/components/HumanInfo.h"
#include "game/components/HumanMovement.h"
#include "game/components/HumanSkeleton.h"
#include "game/components/HumanView.h"
#include "game/components/HumanWaypoint.h"
#include "game/components/Notifications.h"
#include "game/components/OfflineBonus.h"
#include "game/components/PathInfo.h"
#include "game/components/Pearl.h"
#include "game/components/Reminder.h"
#include "game/components/StormInfo.h"
#include "game/components/TutorialHand.h"
#include "game/components/TutorialStage.h"
#include "game/components/VisibilityComponent.h"

namespace Tessel::Aeonfold {

void RegisterWorldComponents() {
    using Aeon::ComponentRegistry;
    ComponentRegistry::Register<Components::Notifications>("Notifications");
    ComponentRegistry::Register<Components::CameraMove>("CameraMove");
    // Looks for its sprite renderer on its own object in Awake, and Renderer() returns what that
    // lookup gave.
    ComponentRegistry::Register<Components::VisibilityComponent>("VisibilityComponent");
    // The name alone gives a stage without data: it waits for nothing until Init and then
    // StartWaitingForComplete are called.
    ComponentRegistry::Register<Components::TutorialStage>("TutorialStage");
    ComponentRegistry::Register<Components::TutorialHand>("TutorialHand");
    ComponentRegistry::Register<Components::CivilizationInfo>("CivilizationInfo");
    ComponentRegistry::Register<Components::CivilizationArt>("CivilizationArt");
    ComponentRegistry::Register<Components::BuildingInfo>("BuildingInfo");
    ComponentRegistry::Register<Components::HouseInfo>("HouseInfo");
    ComponentRegistry::Register<Components::HumanInfo>("HumanInfo");
    ComponentRegistry::Register<Components::HumanMovement>("HumanMovement");
    ComponentRegistry::Register<Components::HumanView>("HumanView");
    ComponentRegistry::Register<Components::HumanSkeleton>("HumanSkeleton");
    ComponentRegistry::Register<Components::HumanWaypoint>("HumanWaypoint");
    ComponentRegistry::Register<Components::PathInfo>("PathInfo");
    // Binds _pearlObject through Fields; while that is null, showing and spawning the pearl are
    // skipped.
    ComponentRegistry::Register<Components::Pearl>("Pearl");
    ComponentRegistry::Register<Components::AnimationStarter>("AnimationStarter");
    ComponentRegistry::Register<Components::AttentionPulse>("AttentionPulse");
    ComponentRegistry::Register<Components::BuildingView>("BuildingView");
    ComponentRegistry::Register<Components::CivilizationRuler>("CivilizationRuler");
    ComponentRegistry::Register<Components::CivilizationView>("CivilizationView");
    ComponentRegistry::Register<Components::Creature>("Creature");
    ComponentRegistry::Register<Components::HouseView>("HouseView");
    // Binds its holder, text and stage positions through Fields, and Show leaves out whichever of
    // them is not set.
    ComponentRegistry::Register<Components::Reminder>("Reminder");
    ComponentRegistry::Register<Components::BirdInfo>("BirdInfo");
    ComponentRegistry::Register<Components::OfflineBonus>("OfflineBonus");
    // Declares no bound fields: its cloud and paths are built in StartUp from templates named by
    // CStorm.
    ComponentRegistry::Register<Components::StormInfo>("StormInfo");
}

} // namespace Tessel::Aeonfold
