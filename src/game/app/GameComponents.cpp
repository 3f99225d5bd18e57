#include "game/app/GameComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/fx/FxComponents.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/creator/Creators.h"
#include "framework/infosystems/Infos.h"
#include "framework/infosystems/samples/SampleSystem.h"
#include "framework/misc/EventManager.h"
#include "framework/modules/networking/AttributionController.h"
#include "framework/modules/networking/NetworkManager.h"
#include "framework/modules/notifications/NotificationManager.h"
#include "framework/modules/offlinebonus/OfflineBonusX.h"
#include "framework/modules/ui/UIManagerX.h"
#include "framework/modules/vibrations/VibrationsManager.h"
#include "game/app/Bootstrap.h"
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
#include "game/systems/SBuildings.h"
#include "game/systems/SCivilizations.h"
#include "game/systems/SHouses.h"
#include "game/systems/SHumans.h"
#include "game/ui/CustomSafeArea.h"
#include "game/ui/PearlIncomeAnimator.h"
#include "game/ui/UIBuilding.h"
#include "game/ui/UIBuildingPreview.h"
#include "game/ui/UIHouse.h"
#include "game/ui/UIHousePreview.h"
#include "game/ui/UIHuman.h"
#include "game/ui/UIHumanPreview.h"
#include "game/ui/LocalizedCaption.h"
#include "game/ui/UIBonusX2.h"
#include "game/ui/UIConfirmBonus.h"
#include "game/ui/UILevelBonus.h"
#include "game/ui/UIMain.h"
#include "game/ui/UIMovingPearl.h"
#include "game/ui/UIOfflineBonus.h"
#include "game/ui/UIParticleImage.h"
#include "game/ui/UITownHall.h"
#include "game/ui/UITownHallPreview.h"
#include "game/ui/UIRulerOffer.h"
#include "game/ui/UIStormReward.h"
#include "game/ui/UIWindowPopupFx.h"

namespace Tessel::Aeonfold {

void RegisterGameComponents() {
    using Aeon::ComponentRegistry;
    Aeon::Skeletal::RegisterSkeletonComponents();
    Aeon::Fx::RegisterFxComponents();
    // The engine's presentation components, by the names scene and window files use.
    ComponentRegistry::Register<Aeon::Camera>("Camera");
    ComponentRegistry::Register<Aeon::SpriteRenderer>("SpriteRenderer");
    ComponentRegistry::Register<Aeon::SkeletonRenderer>("SkeletonRenderer");
    ComponentRegistry::Register<Aeon::ParticleRenderer>("ParticleRenderer");
    ComponentRegistry::Register<Aeon::BoxCollider2D>("BoxCollider2D");
    ComponentRegistry::Register<Aeon::CircleCollider2D>("CircleCollider2D");
    ComponentRegistry::Register<Aeon::RectTransform>("RectTransform");
    ComponentRegistry::Register<Aeon::Canvas>("Canvas");
    ComponentRegistry::Register<Aeon::CanvasGroup>("CanvasGroup");
    ComponentRegistry::Register<Aeon::Image>("Image");
    ComponentRegistry::Register<Aeon::Text>("Text");
    ComponentRegistry::Register<Aeon::Button>("Button");
    ComponentRegistry::Register<Aeon::Toggle>("Toggle");
    ComponentRegistry::Register<Aeon::SkeletonGraphic>("SkeletonGraphic");
    Aeon::Fx::RegisterFxComponents();

    namespace Creator = Orvane::Common::Creator;
    ComponentRegistry::Register<Creator::AppCreator>("AppCreator");
    ComponentRegistry::Register<Creator::AppManagersCreator>("AppManagersCreator");
    ComponentRegistry::Register<Creator::ModuleManagersCreator>("ModuleManagersCreator");
    ComponentRegistry::Register<Creator::SystemsCreator>("SystemsCreator");
    ComponentRegistry::Register<Creator::InfosCreator>("InfosCreator");
    ComponentRegistry::Register<Creator::UIWindowsCreator>("UIWindowsCreator");
    ComponentRegistry::Register<Creator::CreatorShared>("CreatorShared");
    ComponentRegistry::Register<Orvane::Common::InfoSystems::SystemImplementation::Infos>("Infos");
    ComponentRegistry::Register<Orvane::Common::Misc::EventManager>("EventManager");
    namespace Samples = Orvane::Common::InfoSystems::Samples;
    ComponentRegistry::Register<Samples::SampleInfo>("SampleInfo");
    ComponentRegistry::Register<Samples::SampleTagInfo>("SampleTagInfo");
    ComponentRegistry::Register<Samples::SampleSystem>("SampleSystem");
    ComponentRegistry::Register<Samples::SampleWatcher>("SampleWatcher");
    ComponentRegistry::Register<Samples::SampleUpdatingWatcher>("SampleUpdatingWatcher");

    namespace Modules = Orvane::Common::Modules;
    ComponentRegistry::Register<Modules::Vibrations::VibrationsManager>("VibrationsManager");
    ComponentRegistry::Register<Modules::Networking::NetworkManager>("NetworkManager");
    ComponentRegistry::Register<Modules::Networking::AttributionController>("AttributionController");
    ComponentRegistry::Register<Modules::OfflineBonus::OfflineBonusX>("OfflineBonusX");
    ComponentRegistry::Register<Modules::Notifications::NotificationManager>("NotificationManager");

    ComponentRegistry::Register<Bootstrap>("Bootstrap");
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
    ComponentRegistry::Register<Components::Notifications>("Notifications");

    ComponentRegistry::Register<Modules::UI::UIManagerX>("UIManagerX");
    ComponentRegistry::Register<UI::UIMain>("UIMain");
    ComponentRegistry::Register<UI::PearlIncomeAnimator>("PearlIncomeAnimator");
    ComponentRegistry::Register<UI::UIMovingPearl>("UIMovingPearl");
    ComponentRegistry::Register<UI::CustomSafeArea>("CustomSafeArea");
    ComponentRegistry::Register<UI::UIParticleImage>("UIParticleImage");
    ComponentRegistry::Register<UI::UIWindowPopupFx>("UIWindowPopupFx");
    ComponentRegistry::Register<UI::UIBuilding>("UIBuilding");
    ComponentRegistry::Register<UI::UIHouse>("UIHouse");
    ComponentRegistry::Register<UI::UIHuman>("UIHuman");
    ComponentRegistry::Register<UI::UITownHall>("UITownHall");
    ComponentRegistry::Register<UI::UIPreview>("UIPreview");
    ComponentRegistry::Register<UI::UIBuildingPreview>("UIBuildingPreview");
    ComponentRegistry::Register<UI::UIHousePreview>("UIHousePreview");
    ComponentRegistry::Register<UI::UIHumanPreview>("UIHumanPreview");
    ComponentRegistry::Register<UI::UITownHallPreview>("UITownHallPreview");
    ComponentRegistry::Register<UI::LocalizedCaption>("LocalizedCaption");
    ComponentRegistry::Register<UI::UILevelBonus>("UILevelBonus");
    ComponentRegistry::Register<UI::UIOfflineBonus>("UIOfflineBonus");
    ComponentRegistry::Register<UI::UIStormReward>("UIStormReward");
    ComponentRegistry::Register<UI::UIConfirmBonus>("UIConfirmBonus");
    ComponentRegistry::Register<UI::UIBonusX2>("UIBonusX2");
    ComponentRegistry::Register<UI::UIRulerOffer>("UIRulerOffer");
    ComponentRegistry::Register<Components::OfflineBonus>("OfflineBonus");
    ComponentRegistry::Register<Components::BirdInfo>("BirdInfo");
    ComponentRegistry::Register<Components::StormInfo>("StormInfo");
    ComponentRegistry::Register<Managers::MCamera>("MCamera");
    ComponentRegistry::Register<Components::CameraMove>("CameraMove");
    ComponentRegistry::Register<Components::VisibilityComponent>("VisibilityComponent");
    ComponentRegistry::Register<Components::TutorialStage>("TutorialStage");
    ComponentRegistry::Register<Components::TutorialHand>("TutorialHand");
    ComponentRegistry::Register<Managers::MObject>("MObject");

    // The living world: its entities, their walking and its systems.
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
    ComponentRegistry::Register<Components::Pearl>("Pearl");
    ComponentRegistry::Register<Components::CivilizationView>("CivilizationView");
    ComponentRegistry::Register<Components::CivilizationRuler>("CivilizationRuler");
    ComponentRegistry::Register<Components::BuildingView>("BuildingView");
    ComponentRegistry::Register<Components::HouseView>("HouseView");
    ComponentRegistry::Register<Components::Reminder>("Reminder");
    ComponentRegistry::Register<Components::Creature>("Creature");
    ComponentRegistry::Register<Components::AnimationStarter>("AnimationStarter");
    ComponentRegistry::Register<Components::AttentionPulse>("AttentionPulse");
    ComponentRegistry::Register<Systems::SCivilizations>("SCivilizations");
    ComponentRegistry::Register<Systems::SBuildings>("SBuildings");
    ComponentRegistry::Register<Systems::SHouses>("SHouses");
    ComponentRegistry::Register<Systems::SHumans>("SHumans");
}

} // namespace Tessel::Aeonfold
