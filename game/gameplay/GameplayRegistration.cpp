#include "game/gameplay/GameplayRegistration.h"

#include "engine/audio/AudioMixer.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "game/gameplay/CarInfo.h"
#include "game/gameplay/CarItemUI.h"
#include "game/gameplay/CarModificationUI.h"
#include "game/gameplay/Cars_SO.h"
#include "game/gameplay/MapInfo.h"
#include "game/gameplay/QB_GameInfo.h"
#include "game/gameplay/QB_GameManager.h"
#include "game/vehicle/QB_Dashboard.h"
#include "game/gameplay/QB_SoftBodyGrabber.h"
#include "game/softbody/QB_ConstraintsManager.h"
#include "game/softbody/QB_SoftBodyManager.h"

using Norvane::CarInfo;
using Norvane::MapInfo;
using Norvane::QB_GameInfo;
using Norvane::QB_GameManager;
using Norvane::QB_SoftBodyGrabber;

void RegisterGameplayComponents(engine::ComponentRegistry& registry) {
  using DriveType = CarModificationUI::CarDriveType;
  registry.Enum<DriveType>({{"RWD", DriveType::RWD}, {"AWD", DriveType::AWD}, {"FWD", DriveType::FWD}});
  registry.Record<CarModificationUI>("CarModificationUI")
      .Field("power", &CarModificationUI::power)
      .Field("maxSpeed", &CarModificationUI::maxSpeed)
      .Field("carDriveType", &CarModificationUI::carDriveType)
      .Field("carModificationPreview", &CarModificationUI::carModificationPreview)
      .Field("carNameModification", &CarModificationUI::carNameModification)
      .Field("nameResourceModification", &CarModificationUI::nameResourceModification)
      .Field("countAdsOpenCar", &CarModificationUI::countAdsOpenCar);
  registry.Record<CarItemUI>("CarItemUI")
      .Field("carName", &CarItemUI::carName)
      .Field("nameResource", &CarItemUI::nameResource)
      .Field("carPreview", &CarItemUI::carPreview)
      .Field("carModificationUI", &CarItemUI::carModificationUI);
  registry.Asset<Cars_SO>("Cars_SO").Field("carItems", &Cars_SO::carItems);

  registry.Record<MapInfo>("Norvane::MapInfo")
      .Field("name", &MapInfo::name)
      .Field("mapTemplate", &MapInfo::mapTemplate)
      .Field("mapPreview", &MapInfo::mapPreview)
      .Field("mapId", &MapInfo::mapId)
      .Field("isUnlocked", &MapInfo::isUnlocked)
      .Field("reflectionProbe", &MapInfo::reflectionProbe);
  registry.Record<CarInfo>("Norvane::CarInfo")
      .Field("name", &CarInfo::name)
      .Field("carTemplate", &CarInfo::carTemplate)
      .Field("carPreview", &CarInfo::carPreview)
      .Field("carId", &CarInfo::carId)
      .Field("isUnlocked", &CarInfo::isUnlocked);
  registry.Asset<QB_GameInfo>("Norvane::QB_GameInfo")
      .Field("noImage", &QB_GameInfo::noImage)
      .Field("mapInfos", &QB_GameInfo::mapInfos)
      .Field("carInfos", &QB_GameInfo::carInfos);
  registry.Register<QB_GameManager>("Norvane::QB_GameManager")
      .Field("timeScaleSlider", &QB_GameManager::timeScaleSlider)
      .Field("mixer", &QB_GameManager::mixer)
      .Field("pitchParameterName", &QB_GameManager::pitchParameterName)
      .Field("softBodyManager", &QB_GameManager::softBodyManager)
      .Field("constraintsManager", &QB_GameManager::constraintsManager)
      .Field("canvasGroup", &QB_GameManager::canvasGroup)
      .Field("canvasGroupButton", &QB_GameManager::canvasGroupButton)
      .Field("gameInfo", &QB_GameManager::gameInfo)
      .Field("carsList", &QB_GameManager::carsList)
      .Field("mapShiftThreshold", &QB_GameManager::mapShiftThreshold)
      .Field("mapTemplate", &QB_GameManager::mapTemplate)
      .Field("dashboard", &QB_GameManager::dashboard)
      .Method("ChangeTimeScale", &QB_GameManager::ChangeTimeScale)
      .Method("ChangeVisibility", &QB_GameManager::ChangeVisibility)
      .Method("Menu", &QB_GameManager::Menu)
      .Method("ChangeScene", &QB_GameManager::ChangeScene)
      .Method("DestroyCar", &QB_GameManager::DestroyCar);

  // Node grabber: the skeleton renderer, line renderer and layer mask are scene wiring.
  registry.Register<QB_SoftBodyGrabber>("Norvane::QB_SoftBodyGrabber")
      .Field("softBodyManager", &QB_SoftBodyGrabber::softBodyManager)
      .Field("grabRadius", &QB_SoftBodyGrabber::grabRadius)
      .Field("grabStrength", &QB_SoftBodyGrabber::grabStrength)
      .Field("maxDistance", &QB_SoftBodyGrabber::maxDistance)
      .Field("layer", &QB_SoftBodyGrabber::layer)
      .Field("skeletonRenderer", &QB_SoftBodyGrabber::skeletonRenderer)
      .Field("lineRenderer", &QB_SoftBodyGrabber::lineRenderer);
}
