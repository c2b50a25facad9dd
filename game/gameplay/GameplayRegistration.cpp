/*
 * Binds the gameplay types to the names under which the component registry knows them, and
 * connects the garage screen to the advert service. Registration pairs each quoted name with a
 * member pointer or enum value, going from enums and nested records to the assets and components
 * built on them. The advert side works through one function pointer: the service calls it to get a
 * snapshot of the current garage selection, together with a callback that refreshes the garage
 * buttons. The garage is searched for on each call, so no pointer to it is stored here between
 * scenes.
 */
#include "game/gameplay/GameplayRegistration.h"

#include "engine/audio/AudioMixer.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Template.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/gameplay/CarInfo.h"
#include "game/gameplay/CarItemUI.h"
#include "game/gameplay/CarModificationUI.h"
#include "game/gameplay/Cars_SO.h"
#include "game/gameplay/DraGTable.h"
#include "game/gameplay/MapInfo.h"
#include "game/gameplay/QB_GameInfo.h"
#include "game/gameplay/QB_GameManager.h"
#include "game/vehicle/QB_Dashboard.h"
#include "game/gameplay/QB_SoftBodyGrabber.h"
#include "game/gameplay/UI_GameManager.h"
#include "game/gameplay/TimeScaleSET.h"
#include "game/gameplay/TrampScore.h"
#include "game/gameplay/UI_CarElement.h"
#include "game/services/AdsManager.h"
#include "game/softbody/QB_ConstraintsManager.h"
#include "game/softbody/QB_SoftBodyManager.h"

namespace {

/// What the advert service's grant reads of the garage in the scene (found by type).
std::optional<AdsManager::GarageView> GarageForAds() {
  // No garage in the scene is a normal result and gives nullopt; a garage whose selection is out
  // of range still gives a view, only without its modification part.
  UI_GameManager* garage = engine::FindObjectOfType<UI_GameManager>();
  if (garage == nullptr) return std::nullopt;
  AdsManager::GarageView view;
  view.currentCarItem = garage->currentCarItem;
  view.currentCarModificationItem = garage->currentCarModificationItem;
  // The catalogue reference may be empty, and the two indices are plain ints on the screen object,
  // so all three are checked before anything is looked up.
  const Cars_SO* catalogue = garage->cars_SO.get();
  const int car = garage->currentCarItem;
  const int modification = garage->currentCarModificationItem;
  // The sign is tested before the cast, because a negative int turns into a huge std::size_t. With
  // 3 cars, indices 0 to 2 pass, while -1 and 3 leave view.modification unset.
  if (catalogue != nullptr && car >= 0 && static_cast<std::size_t>(car) < catalogue->carItems.size()) {
    const CarItemUI& item = catalogue->carItems[static_cast<std::size_t>(car)];
    // The modification index counts within the selected car's own list, so the same number can be
    // valid for one car and out of range for another.
    if (modification >= 0 && static_cast<std::size_t>(modification) < item.carModificationUI.size()) {
      const CarModificationUI& m = item.carModificationUI[static_cast<std::size_t>(modification)];
      // The initialisers are positional: advert count, car name, modification name. Reordering the
      // members of Modification would need the same change here.
      view.modification = AdsManager::GarageView::Modification{m.countAdsOpenCar, item.carName, m.carNameModification};
    }
  }
  // The callback may run after this function has returned, so it holds an engine Ref instead of
  // the raw pointer and does nothing when that Ref is empty. Its argument is passed on as the
  // modification to select.
  view.refreshButtons = [self = engine::Ref<UI_GameManager>(garage)](int m) {
    if (self) self->SelectCarModificationsToogle(m);
  };
  return view;
}

}  // namespace

using Norvane::CarInfo;
using Norvane::MapInfo;
using Norvane::QB_GameInfo;
using Norvane::QB_GameManager;
using Norvane::QB_SoftBodyGrabber;

// The quoted names are independent of the C++ identifiers: renaming a member leaves its registered
// name as it was, while changing a string changes the name that data has to use. Unusual spellings
// are therefore part of the contract.
void RegisterGameplayComponents(engine::ComponentRegistry& registry) {
  // GarageForAds is a free function without state, so the pointer stays valid for the whole run
  // and can be set before any garage exists.
  AdsManager::SetGarageLookup(&GarageForAds);
  using DriveType = CarModificationUI::CarDriveType;
  // Each name carries its own value, so the order of this list does not have to follow the enum's
  // declaration.
  registry.Enum<DriveType>({{"RWD", DriveType::RWD}, {"AWD", DriveType::AWD}, {"FWD", DriveType::FWD}});
  // countAdsOpenCar and carNameModification are also what GarageForAds passes to the advert
  // service for the selected modification.
  registry.Record<CarModificationUI>("CarModificationUI")
      .Field("power", &CarModificationUI::power)
      .Field("maxSpeed", &CarModificationUI::maxSpeed)
      .Field("carDriveType", &CarModificationUI::carDriveType)
      .Field("carModificationPreview", &CarModificationUI::carModificationPreview)
      .Field("carNameModification", &CarModificationUI::carNameModification)
      .Field("nameResourceModification", &CarModificationUI::nameResourceModification)
      .Field("countAdsOpenCar", &CarModificationUI::countAdsOpenCar);
  // Holds the list of the record registered just above; UI_GameManager's two current indices
  // select first a car, then an entry of this list.
  registry.Record<CarItemUI>("CarItemUI")
      .Field("carName", &CarItemUI::carName)
      .Field("nameResource", &CarItemUI::nameResource)
      .Field("carPreview", &CarItemUI::carPreview)
      .Field("carModificationUI", &CarItemUI::carModificationUI);
  registry.Asset<Cars_SO>("Cars_SO").Field("carItems", &Cars_SO::carItems);

  // The mod loader fills these same fields in code. It gives every mod map one shared mapId, so
  // mapId alone cannot tell two mods apart.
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
  // LoadMods appends to mapInfos and leaves noImage and carInfos as they were.
  registry.Asset<QB_GameInfo>("Norvane::QB_GameInfo")
      .Field("noImage", &QB_GameInfo::noImage)
      .Field("mapInfos", &QB_GameInfo::mapInfos)
      .Field("carInfos", &QB_GameInfo::carInfos);
  // Fields expose data members and Methods expose member functions, each under a name that belongs
  // to this type: mapTemplate and ChangeTimeScale also appear on other types here without being
  // the same entry.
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

  // Garage: the cell and the screen.
  registry.Register<UI_CarElement>("UI_CarElement")
      .Field("carName", &UI_CarElement::carName)
      .Field("carImage", &UI_CarElement::carImage)
      .Field("carToggle", &UI_CarElement::carToggle)
      .Field("carBuyed", &UI_CarElement::carBuyed)
      .Field("carIndex", &UI_CarElement::carIndex);
  // The current car and modification indices are not registered: they are running state that
  // GarageForAds and the run report read straight from the object. SelectCarModificationsToogle is
  // likewise reached from C++ through the refresh callback, not by a registered name.
  registry.Register<UI_GameManager>("UI_GameManager")
      .Field("cars_SO", &UI_GameManager::cars_SO)
      .Field("spawnCountModificationsMax", &UI_GameManager::spawnCountModificationsMax)
      .Field("cellTemplate", &UI_GameManager::cellTemplate)
      .Field("carItemsParent", &UI_GameManager::carItemsParent)
      .Field("carModificationItemsParent", &UI_GameManager::carModificationItemsParent)
      .Field("panelCars", &UI_GameManager::panelCars)
      .Field("panelModifications", &UI_GameManager::panelModifications)
      .Field("carName", &UI_GameManager::carName)
      .Field("carModificationName", &UI_GameManager::carModificationName)
      .Field("carModificationPower", &UI_GameManager::carModificationPower)
      .Field("carModificationMaxSpeed", &UI_GameManager::carModificationMaxSpeed)
      .Field("carModificationDriveType", &UI_GameManager::carModificationDriveType)
      .Field("carModificationImage", &UI_GameManager::carModificationImage)
      .Field("carColorSelect", &UI_GameManager::carColorSelect)
      .Field("carSelectButton", &UI_GameManager::carSelectButton)
      .Field("adsButton", &UI_GameManager::adsButton)
      .Field("adsButtonText", &UI_GameManager::adsButtonText)
      .Method("SelectCar", &UI_GameManager::SelectCar)
      .Method("OpenMenuCars", &UI_GameManager::OpenMenuCars);

  // Game modes on the map and the slow-motion panel.
  registry.Register<DraGTable>("DraGTable")
      .Field("dragStartPoint", &DraGTable::dragStartPoint)
      .Field("dragEndPoint", &DraGTable::dragEndPoint)
      .Field("gray", &DraGTable::gray)
      .Field("yellow", &DraGTable::yellow)
      .Field("green", &DraGTable::green)
      .Field("tables", &DraGTable::tables)
      .Field("bestTimeText", &DraGTable::bestTimeText);
  // Gives the states their text names; the meter's own state member is not among the fields
  // registered for it below.
  registry.Enum<TrampScore::State>({{"WaitingForPass", TrampScore::State::WaitingForPass},
                                    {"WaitingAirborne", TrampScore::State::WaitingAirborne},
                                    {"Counting", TrampScore::State::Counting},
                                    {"ShowResult", TrampScore::State::ShowResult}});
  // startTrasmpline is the line from which the run report measures its tracked distance. The car,
  // state and lastDistance that the report also reads have no entry here.
  registry.Register<TrampScore>("TrampScore")
      .Field("scoreText", &TrampScore::scoreText)
      .Field("startTrasmpline", &TrampScore::startTrasmpline)
      .Field("checkInterval", &TrampScore::checkInterval)
      .Field("resultDisplayDuration", &TrampScore::resultDisplayDuration)
      .Field("resetBehindMeters", &TrampScore::resetBehindMeters);
  // The orbitalCameraController that the report reads for its follow value is not registered here,
  // and the report writes null when that reference is empty.
  registry.Register<TimeScaleSET>("TimeScaleSET")
      .Field("timeSlider", &TimeScaleSET::timeSlider)
      .Field("timeScaleSlider", &TimeScaleSET::timeScaleSlider)
      .Field("timeScaleLastValue", &TimeScaleSET::timeScaleLastValue)
      .Method("ChangeTimeScale", &TimeScaleSET::ChangeTimeScale)
      .Method("ChangeTimeScaleValue", &TimeScaleSET::ChangeTimeScaleValue);
}
