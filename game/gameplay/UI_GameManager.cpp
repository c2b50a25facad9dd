/*
 * Builds the garage's toggle cells from the catalogue, then moves the player between a car panel
 * and a modification panel and stores the final choice. Toggle listeners drive the flow: a car
 * cell opens the modification panel, and a modification cell sets the buttons and the details.
 * Which panel is active decides which listeners respond, so the order of showing panels and
 * switching toggles matters. The preference store carries the choice across the scene reload, and
 * Awake reads it back.
 */
#include "game/gameplay/UI_GameManager.h"

#include <cstddef>

#include "engine/content/Instantiate.h"
#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/services/Application.h"
#include "engine/services/Culture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/gameplay/Cars_SO.h"
#include "game/gameplay/GameModesReport.h"
#include "game/gameplay/UI_CarElement.h"
#include "game/services/AdsManager.h"
#include "game/services/RewardedPrizeType.h"

namespace {

/// The car at `index` of the catalogue, or null outside it.
const CarItemUI* CarAt(const Cars_SO* cars, int index) {
  // The negative test comes before the cast, because a negative int turned into size_t would
  // become a huge index.
  if (!cars || index < 0 || static_cast<std::size_t>(index) >= cars->carItems.size()) return nullptr;
  return &cars->carItems[static_cast<std::size_t>(index)];
}

// Accepts a null car, so callers can chain it after CarAt and test only the final result. A
// non-null modification therefore also proves that the car exists.
const CarModificationUI* ModificationAt(const CarItemUI* car, int index) {
  if (!car || index < 0 || static_cast<std::size_t>(index) >= car->carModificationUI.size()) return nullptr;
  return &car->carModificationUI[static_cast<std::size_t>(index)];
}

void SetLabel(engine::Text* label, std::string text) {
  if (label) label->SetText(std::move(text));
}

}  // namespace

// Car 2 with modification 1 gives "car_2_modification_1". Both numbers are catalogue positions, so
// reordering cars or modifications would attach stored counters to different entries.
std::string UI_GameManager::UnlockKey(int car, int modification) {
  return "car_" + std::to_string(car) + "_modification_" + std::to_string(modification);
}

void UI_GameManager::SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

// Gate for the toggle listeners: modification cells respond only while this is true, car cells
// only while it is false. A missing panel counts as not shown.
bool UI_GameManager::ModificationsShown() const {
  const engine::GameObject* panel = panelModifications.get();
  return panel && panel->activeSelf();
}

void UI_GameManager::Awake() {
  engine::Runtime::Current().Module<GameModesReport>();
  // Read before the cells are made, because CreateCarCells switches on the cell that matches
  // currentCarItem.
  currentCarItem = engine::PlayerPrefs::GetInt("CurrentCarItem", 0);
  currentCarModificationItem = engine::PlayerPrefs::GetInt("CurrentCarModificationItem", 0);
  if (!cellTemplate) {
    engine::Log::Error("Garage \"{}\": no cell template set; the lists stay empty", gameObject().name());
  } else {
    CreateModificationCells();
    CreateCarCells();
  }
  if (engine::GameObject* ads = adsButton.get()) {
    if (auto* button = ads->GetComponent<engine::Button>()) {
      button->onClick().AddListener([] {
        // Looked up at each click rather than when the listener is added, so the button follows
        // whatever the service pointer holds at that moment.
        if (AdsManager::instance) {
          AdsManager::instance->ShowReward(RewardedPrizeType::adsCar);
        } else {
          engine::Log::Warning("Garage: there is no advert service in this run; no rewarded video is shown");
        }
      });
    }
  }
  if (engine::GameObject* select = carSelectButton.get()) {
    if (auto* button = select->GetComponent<engine::Button>()) {
      // The listener holds a Ref and tests it on each click instead of capturing a bare this
      // pointer.
      button->onClick().AddListener([self = engine::Ref<UI_GameManager>(this)] {
        if (self) self->SelectCar();
      });
    }
  }
}

void UI_GameManager::Start() {
  // A driving scene started on its own (--scene drive) has no boot scene and so no advert service.
  if (AdsManager::instance) {
    AdsManager::instance->ShowInterstitional();
  } else {
    engine::Log::Info("Garage: there is no advert service in this run; no interstitial is requested");
  }
}


// Creates a fixed pool of cells that OpenCarModifications refills for whichever car is opened.
// Modifications beyond the pool get no cell: with 10 cells, a car with 12 modifications shows
// indices 0 to 9.
void UI_GameManager::CreateModificationCells() {
  engine::Transform* parent = carModificationItemsParent.get();
  engine::ToggleGroup* group = parent ? parent->gameObject().GetComponent<engine::ToggleGroup>() : nullptr;
  for (int i = 0; i < spawnCountModificationsMax; ++i) {
    engine::GameObject& object = engine::Instantiate(*cellTemplate, parent);
    auto* cell = object.GetComponent<UI_CarElement>();
    if (!cell) {
      engine::Log::Error("Garage cell template \"{}\" has no UI_CarElement", cellTemplate->path());
      // The instance is destroyed and the loop ends, since further copies of the same template
      // would lack the component too.
      engine::Destroy(object);
      return;
    }
    cell->carIndex = i;
    carModification_UI.emplace_back(cell);
    if (engine::Toggle* toggle = cell->carToggle.get()) {
      toggle->SetGroup(group);
      toggle->onValueChanged().AddListener([self = engine::Ref<UI_GameManager>(this), i](bool on) {
        // Switching a cell off is ignored, and so is switching one on while the panel is hidden;
        // OpenCarModifications therefore shows the panel before it touches the toggles.
        if (on && self && self->ModificationsShown()) self->SelectCarModificationsToogle(i);
      });
    }
  }
}

void UI_GameManager::CreateCarCells() {
  const Cars_SO* cars = cars_SO.get();
  if (!cars) {
    engine::Log::Error("Garage \"{}\": no car catalogue set; the car list stays empty", gameObject().name());
    return;
  }
  engine::Transform* parent = carItemsParent.get();
  engine::ToggleGroup* group = parent ? parent->gameObject().GetComponent<engine::ToggleGroup>() : nullptr;
  for (std::size_t index = 0; index < cars->carItems.size(); ++index) {
    const CarItemUI& car = cars->carItems[index];
    const int i = static_cast<int>(index);
    engine::GameObject& object = engine::Instantiate(*cellTemplate, parent);
    object.SetName(car.carName);
    auto* cell = object.GetComponent<UI_CarElement>();
    if (!cell) {
      engine::Log::Error("Garage cell template \"{}\" has no UI_CarElement", cellTemplate->path());
      engine::Destroy(object);
      return;
    }
    // Added before the toggle check below, so a cell without a toggle still takes its place and a
    // position in carItems_UI equals the catalogue index. OpenMenuCars relies on that.
    carItems_UI.emplace_back(cell);
    SetLabel(cell->carName.get(), car.carName);
    if (engine::Image* image = cell->carImage.get()) image->SetSprite(car.carPreview);
    cell->carIndex = i;
    engine::Toggle* toggle = cell->carToggle.get();
    if (!toggle) continue;
    toggle->SetGroup(group);
    toggle->SetIsOn(i == currentCarItem);
    // Added after the first state, so that creating the cells opens no panel.
    toggle->onValueChanged().AddListener([self = engine::Ref<UI_GameManager>(this), i](bool on) {
      if (on && self && !self->ModificationsShown()) self->OpenCarModifications(i);
    });
  }
}

void UI_GameManager::ClearModificationOnView() {
  // With -1, ModificationAt returns null, so SelectCar stores nothing even if it is called while
  // the button is hidden.
  currentCarModificationItem = -1;
  SetShown(carSelectButton.get(), false);
  SetShown(adsButton.get(), false);
}

// Reuses the cell pool for the given car, then tries to switch on the stored modification's cell.
// An index outside the catalogue returns before any state or panel changes.
void UI_GameManager::OpenCarModifications(int index) {
  const CarItemUI* car = CarAt(cars_SO.get(), index);
  if (!car) {
    engine::Log::Warning("Garage: car {} is not in the catalogue; nothing is opened", index);
    return;
  }
  // Set before any toggle changes, because the modification listener looks up its data through
  // currentCarItem.
  currentCarItem = index;
  SetShown(panelCars.get(), false);
  SetShown(panelModifications.get(), true);
  engine::Log::Info("SelectedCar: {}", index);

  const int count = static_cast<int>(car->carModificationUI.size());
  for (const engine::Ref<UI_CarElement>& ref : carModification_UI) {
    UI_CarElement* cell = ref.get();
    if (!cell) continue;
    // Every cell is switched off first, so switching the stored one on below is a real change of
    // value.
    if (engine::Toggle* toggle = cell->carToggle.get()) toggle->SetIsOn(false);
    const CarModificationUI* modification = ModificationAt(car, cell->carIndex);
    // Cells past the end of this car's list are hidden: with 3 modifications, cells 0 to 2 stay
    // active.
    cell->gameObject().SetActive(modification != nullptr);
    if (!modification) continue;
    SetLabel(cell->carName.get(), modification->carNameModification);
    if (engine::Image* image = cell->carImage.get()) image->SetSprite(modification->carModificationPreview);
  }

  // The stored index was saved with the stored car but is applied to whichever car is opened. It
  // must fit both the pool and this car's list: a stored 3 on a car with 2 modifications selects
  // no cell.
  const int stored = engine::PlayerPrefs::GetInt("CurrentCarModificationItem", 0);
  const int cells = static_cast<int>(carModification_UI.size());
  UI_CarElement* cell = stored >= 0 && stored < cells && stored < count
                            ? carModification_UI[static_cast<std::size_t>(stored)].get()
                            : nullptr;
  engine::Toggle* toggle = cell ? cell->carToggle.get() : nullptr;
  if (!toggle) {
    // No cell on: no modification is on view, so neither button may act on the previous car's one.
    ClearModificationOnView();
    return;
  }
  // The cell's listener leads to SelectCarModificationsToogle, which sets the buttons and
  // currentCarModificationItem. The direct call after it fills only the information panel.
  toggle->SetIsOn(true);
  UpdateCarModificationInfo(stored);
}

// An index outside the car's list returns early and leaves the buttons and the modification on
// view as they were.
void UI_GameManager::SelectCarModificationsToogle(int indexModification) {
  const CarItemUI* car = CarAt(cars_SO.get(), currentCarItem);
  const CarModificationUI* modification = ModificationAt(car, indexModification);
  if (!modification) return;
  const int watched = engine::PlayerPrefs::GetInt(UnlockKey(currentCarItem, indexModification), 0);
  // With 3 videos needed, a count of 2 is locked and shows "2/3", while 3 unlocks. A requirement
  // of 0 is never locked, since a missing counter reads as 0.
  const bool locked = watched < modification->countAdsOpenCar;
  SetShown(carSelectButton.get(), !locked);
  SetShown(adsButton.get(), locked);
  if (locked) {
    SetLabel(adsButtonText.get(),
             std::to_string(watched) + "/" + std::to_string(modification->countAdsOpenCar));
  }
  currentCarModificationItem = indexModification;
  UpdateCarModificationInfo(indexModification);
}

// Writes labels and the picture only; the buttons and the current selection are left to
// SelectCarModificationsToogle.
void UI_GameManager::UpdateCarModificationInfo(int indexModification) {
  const CarItemUI* car = CarAt(cars_SO.get(), currentCarItem);
  const CarModificationUI* modification = ModificationAt(car, indexModification);
  if (!modification) return;
  const engine::Culture culture = engine::Culture::Current();
  SetLabel(carName.get(), car->carName);
  SetLabel(carModificationName.get(), modification->carNameModification);
  SetLabel(carModificationPower.get(), culture.FormatFloat(modification->power));
  SetLabel(carModificationMaxSpeed.get(), culture.FormatFloat(modification->maxSpeed));
  SetLabel(carModificationDriveType.get(),
           std::string(CarModificationUI::DriveTypeName(modification->carDriveType)));
  if (engine::Image* image = carModificationImage.get())
    image->SetSprite(modification->carModificationPreview);
}

void UI_GameManager::OpenMenuCars() {
  // Drops a car that was only browsed: after opening car 4 with car 1 stored, the list returns to
  // car 1.
  currentCarItem = engine::PlayerPrefs::GetInt("CurrentCarItem", 0);
  for (const engine::Ref<UI_CarElement>& ref : carItems_UI) {
    if (UI_CarElement* cell = ref.get(); cell && cell->carToggle) cell->carToggle->SetIsOn(false);
  }
  // Switched on while the modification panel is still shown, so its listener opens nothing.
  if (CarAt(cars_SO.get(), currentCarItem) && static_cast<std::size_t>(currentCarItem) < carItems_UI.size()) {
    UI_CarElement* cell = carItems_UI[static_cast<std::size_t>(currentCarItem)].get();
    if (cell && cell->carToggle) cell->carToggle->SetIsOn(true);
  }
  SetShown(panelCars.get(), true);
  SetShown(panelModifications.get(), false);
}

// Checks the pair and its lock again from the catalogue and the store, rather than relying on
// which button is visible. Both checks come before the first write, so a refused choice leaves the
// stored one whole.
void UI_GameManager::SelectCar() {
  const CarItemUI* car = CarAt(cars_SO.get(), currentCarItem);
  const CarModificationUI* modification = ModificationAt(car, currentCarModificationItem);
  if (!modification) {
    engine::Log::Warning("Garage: car {} modification {} is not in the catalogue; nothing is stored",
                         currentCarItem, currentCarModificationItem);
    return;
  }
  const int watched = engine::PlayerPrefs::GetInt(UnlockKey(currentCarItem, currentCarModificationItem), 0);
  if (watched < modification->countAdsOpenCar) {
    engine::Log::Warning("Garage: car {} modification {} is locked ({}/{}); nothing is stored",
                         currentCarItem, currentCarModificationItem, watched, modification->countAdsOpenCar);
    return;
  }
  engine::PlayerPrefs::SetInt("CurrentCarItem", currentCarItem);
  engine::PlayerPrefs::SetInt("CurrentCarModificationItem", currentCarModificationItem);
  // Each switched-on toggle overwrites the same key, so the last one in the list wins. With none
  // on, the previously stored colour stays.
  for (const engine::Ref<engine::Toggle>& ref : carColorSelect) {
    const engine::Toggle* toggle = ref.get();
    if (!toggle || !toggle->isOn()) continue;
    const auto* image = toggle->gameObject().GetComponentInChildren<engine::Image>(true);
    // A toggle without any image stores white.
    const std::string text = ColorToHex(image ? image->color() : engine::Color::white);
    engine::PlayerPrefs::SetString("CurrentCarColor", text);
    engine::Log::Info("CurrentCarColor: {}", text);
  }
  // A failed save is logged but does not stop the reload.
  if (!engine::PlayerPrefs::Save()) engine::Log::Error("Garage: the preference store could not be saved");
  // Comes last, after the choice has been written, because the reloaded scene reads it from the
  // preferences.
  engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex);
}
