/*
 * Runs the garage screen, UI_GameManager, inside a real engine runtime and checks its panels,
 * cells, buttons and stored choices. Constructing a Garage writes a small content folder, starts
 * the runtime and loads the scene; a test then sets PlayerPrefs or edits the catalogue, and calls
 * Build last, because the manager reads both while it is being activated. From there the tests act
 * through toggles, button clicks or direct calls, and compare the manager's current indices with
 * what the scene shows. PlayerPrefs carry the state between creation, opening a car, going back
 * and selecting, so each case starts from a new Garage.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentModule.h"
#include "engine/content/EngineComponents.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/services/Application.h"
#include "engine/services/Culture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/GameRegistration.h"
#include "game/gameplay/Cars_SO.h"
#include "game/gameplay/UI_CarElement.h"
#include "game/gameplay/UI_GameManager.h"
#include "tests/support/TempDir.h"

namespace {

// The parent folders are made first because an ofstream does not create them. The stream is a
// temporary that closes at the end of its statement, so the text is on disk when the function
// returns.
void WriteText(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// The modifications differ in name and advert count alone. The power has a fractional part so that
// the culture test can see the decimal separator ("120,5"), while 200 is to be shown without
// decimals.
CarModificationUI Modification(const std::string& name, int ads) {
  CarModificationUI m;
  m.carNameModification = name;
  m.nameResourceModification = name;
  m.power = 120.5f;
  m.maxSpeed = 200.0f;
  m.carDriveType = CarModificationUI::CarDriveType::AWD;
  // Zero means free: the modification can be selected with no video watched.
  m.countAdsOpenCar = ads;
  return m;
}

/// The garage as the driving scene holds it, built in code on an empty scene "garage" (build
/// index 0, so that Select's reload works): car 0 "Sedan" with "Base" (free) and "Sport" (two
/// videos), car 1 "Compact" with "Base" (free), car 2 "Native" with "Base" (free), a cell template
/// with label, picture and toggle, the two panels (the car list shown), the information panel,
/// two colour toggles (red, blue; both off) and the select and advert buttons.
class Garage {
 public:
  // The order matters: the content files are written before the runtime is made on that folder,
  // and the scene is loaded before Build, so that the objects Build creates go away when Select
  // reloads it. The cell count is just kept here and reaches the manager in Build.
  explicit Garage(int cells = 3) {
    WriteText(content_ / "build.json",
              R"({"scenes": [{"name": "garage", "path": "scenes/garage.scene.json"}]})");
    WriteText(content_ / "scenes" / "garage.scene.json", R"({"objects": []})");
    // The references name an object by its path from the template's root and a component by type.
    // The cell's toggle sits on the root and starts off, so a cell that is on after Build was
    // switched on by the manager.
    WriteText(content_ / "templates" / "cell.template.json", R"({"objects": [{"name": "Cell",
      "components": [{"type": "Toggle", "isOn": false},
        {"type": "UI_CarElement", "carName": {"object": "Cell/Label", "component": "Text"},
         "carImage": {"object": "Cell/Picture", "component": "Image"},
         "carToggle": {"object": "Cell", "component": "Toggle"}}],
      "children": [{"name": "Label", "components": [{"type": "Text"}]},
                   {"name": "Picture", "components": [{"type": "Image"}]}]}]})");
    // Both sets are needed before the cell template is loaded, since it mixes engine types
    // (Toggle, Text, Image) with the game's UI_CarElement.
    engine::RegisterEngineComponents(registry_);
    RegisterGameComponents(registry_);
    runtime_ = std::make_unique<engine::Runtime>(
        engine::RuntimeOptions{.contentRoot = content_, .dataFolder = dir_.path() / "data"});
    RegisterGameLoaders(engine::ContentModule::Install(*runtime_, registry_));
    runtime_->LoadSceneNow(0);
    cells_ = cells;

    // The catalogue is made here rather than in Build so that a test can still change it in
    // between, as the advert test does with the number of videos needed.
    cars = engine::CreateInstance<Cars_SO>();
    cars->carItems = {
        CarItemUI{"Sedan", "Cars/Sedan/", nullptr, {Modification("Base", 0), Modification("Sport", 2)}},
        CarItemUI{"Compact", "Cars/Compact/", nullptr, {Modification("Base", 0)}},
        CarItemUI{"Native", "Cars/Native/", nullptr, {Modification("Base", 0)}}};
  }

  // Creates the scene objects, wires the manager to them and activates it last. Stored values that
  // should affect creation must be in PlayerPrefs before this call. The returned manager belongs
  // to the scene, not to this class.
  UI_GameManager& Build() {
    panelCars = &Object("PanelCars");
    panelModifications = &Object("PanelModifications");
    panelModifications->SetActive(false);
    carList = &Object("Cars");
    // Without the permission to switch off, the group could not be left with no cell on, which is
    // the expected state when the stored index matches no car.
    carList->AddComponent<engine::ToggleGroup>().SetAllowSwitchOff(true);
    modificationList = &Object("Modifications");
    modificationList->AddComponent<engine::ToggleGroup>().SetAllowSwitchOff(true);
    select = &Object("Select");
    select->AddComponent<engine::Button>();
    ads = &Object("Ads");
    ads->AddComponent<engine::Button>();
    adsLabel = &Object("AdsLabel").AddComponent<engine::Text>();
    // The blue has an alpha of 0.5 on purpose: the stored text is expected to be "0.2:0.4:1", so a
    // fourth part would show up in the comparison.
    for (const engine::Color colour : {engine::Color{1, 0, 0, 1}, engine::Color{0.2f, 0.4f, 1.0f, 0.5f}}) {
      engine::GameObject& toggleObject = Object("Colour");
      auto& toggle = toggleObject.AddComponent<engine::Toggle>();
      toggle.SetIsOnWithoutNotify(false);
      // The colour is held by an Image on a child of the toggle. The toggle object has none
      // itself, so the manager has to look below it to find the colour it stores.
      engine::GameObject& swatch = Object("Swatch");
      swatch.transform().SetParent(&toggleObject.transform());
      swatch.AddComponent<engine::Image>().SetColor(colour);
      colours.push_back(&toggle);
    }

    engine::GameObject& object = Object("Garage");
    // While the object is inactive the manager does not start, so the fields can be filled in
    // after AddComponent. Started at once, it would find neither a catalogue nor a cell template.
    object.SetActive(false);
    garage = &object.AddComponent<UI_GameManager>();
    garage->cars_SO = cars;
    garage->spawnCountModificationsMax = cells_;
    garage->cellTemplate = engine::Resources::Load<engine::Template>("templates/cell");
    garage->carItemsParent = &carList->transform();
    garage->carModificationItemsParent = &modificationList->transform();
    garage->panelCars = panelCars;
    garage->panelModifications = panelModifications;
    garage->carName = &Object("Name").AddComponent<engine::Text>();
    garage->carModificationName = &Object("ModName").AddComponent<engine::Text>();
    garage->carModificationPower = &Object("Power").AddComponent<engine::Text>();
    garage->carModificationMaxSpeed = &Object("MaxSpeed").AddComponent<engine::Text>();
    garage->carModificationDriveType = &Object("Drive").AddComponent<engine::Text>();
    garage->carModificationImage = &Object("Picture").AddComponent<engine::Image>();
    // The list keeps the order red, blue, which decides the stored colour when both are on.
    for (engine::Toggle* toggle : colours) garage->carColorSelect.emplace_back(toggle);
    garage->carSelectButton = select;
    garage->adsButton = ads;
    garage->adsButtonText = adsLabel;
    // The manager creates its cells here, so the cell lists can be used as soon as Build returns.
    object.SetActive(true);
    return *garage;
  }

  // A reload asked for by Select is carried out during a tick, so tests that look for its effect,
  // or for its absence, run one frame first.
  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) runtime_->Tick(1.0f / 60.0f);
  }
  // at() throws for an index without a cell, including a negative one, which becomes a huge
  // size_t. A wrong index therefore fails the test instead of reading past the list.
  engine::Toggle& CarToggle(int car) {
    return *garage->carItems_UI.at(static_cast<std::size_t>(car))->carToggle;
  }
  engine::Toggle& ModToggle(int m) {
    return *garage->carModification_UI.at(static_cast<std::size_t>(m))->carToggle;
  }
  std::vector<bool> CarsOn() {
    std::vector<bool> on;
    for (auto& cell : garage->carItems_UI) on.push_back(cell->carToggle->isOn());
    return on;
  }
  // There is one entry per created cell, also for cells the open car does not use, as those are
  // hidden and not removed. activeSelf reads the cell's own flag, so a hidden panel above it does
  // not change the result.
  std::vector<bool> ModsShown() {
    std::vector<bool> shown;
    for (auto& cell : garage->carModification_UI) shown.push_back(cell->gameObject().activeSelf());
    return shown;
  }

  std::shared_ptr<Cars_SO> cars;
  // The pointers from here on do not own anything: they are null until Build, and the objects they
  // point to live in the scene. Once a reload has run they must not be followed.
  UI_GameManager* garage = nullptr;
  engine::GameObject* panelCars = nullptr;
  engine::GameObject* panelModifications = nullptr;
  engine::GameObject* carList = nullptr;
  engine::GameObject* modificationList = nullptr;
  engine::GameObject* select = nullptr;
  engine::GameObject* ads = nullptr;
  engine::Text* adsLabel = nullptr;
  std::vector<engine::Toggle*> colours;

 private:
  static engine::GameObject& Object(const std::string& name) { return engine::GameObject::Create(name); }

  // Declaration order is part of the design: content_ is computed from dir_, and destruction runs
  // backwards, so the runtime ends before the registry it was given and before its folder is
  // deleted.
  testing_support::TempDir dir_;
  std::filesystem::path content_ = dir_.path() / "content";
  engine::ComponentRegistry registry_;
  std::unique_ptr<engine::Runtime> runtime_;
  int cells_ = 3;
};

TEST(Garage, CreationMakesTheCellsAndSwitchesOnOnlyTheStoredCarWithoutOpeningAPanel) {
  struct Case {
    int storedCar;
    std::vector<bool> on;
  };
  // With three cars the valid indices are 0 to 2. The value 3 is one past the end and -1 is below
  // the start, and both must leave all cells off.
  for (const Case& c : {Case{2, {false, false, true}}, Case{0, {true, false, false}},
                        Case{3, {false, false, false}}, Case{-1, {false, false, false}}}) {
    SCOPED_TRACE(c.storedCar);
    Garage scene;
    engine::PlayerPrefs::SetInt("CurrentCarItem", c.storedCar);
    UI_GameManager& garage = scene.Build();
    EXPECT_EQ(scene.CarsOn(), c.on);
    // The modification cells are created up front, as many as the fixture asked for, although the
    // longest car has two modifications.
    EXPECT_EQ(garage.carModification_UI.size(), 3u);
    // The object takes the car's name in place of the template's "Cell".
    EXPECT_EQ(garage.carItems_UI[1]->gameObject().name(), "Compact");
    EXPECT_EQ(garage.carItems_UI[1]->carName->text(), "Compact");
    EXPECT_EQ(garage.carItems_UI[2]->carIndex, 2);
    EXPECT_EQ(garage.carModification_UI[2]->carIndex, 2);
    // Switching on the stored car's cell must not count as a click: a notified change, as in the
    // next test, opens the modifications and hides the car list.
    EXPECT_TRUE(scene.panelCars->activeSelf()) << "creating the cells opens nothing";
    EXPECT_FALSE(scene.panelModifications->activeSelf());
  }
}

TEST(Garage, ACarCellOpensItsModificationsWithTheStoredOneOnOrNoneOnView) {
  struct Case {
    int car;
    int storedModification;
    std::vector<bool> shown;
    int onView;  // -1: no cell on, both buttons hidden
    bool selectShown;
    bool adsShown;
  };
  // The first two cases are the Sedan's free Base, which offers Select, and its locked Sport,
  // which offers the advert. The others store an index the opened car lacks: 3 of two
  // modifications, 1 on the Compact, which has one, and -1.
  for (const Case& c :
       {Case{0, 0, {true, true, false}, 0, true, false}, Case{0, 1, {true, true, false}, 1, false, true},
        Case{0, 3, {true, true, false}, -1, false, false}, Case{1, 1, {true, false, false}, -1, false, false},
        Case{2, -1, {true, false, false}, -1, false, false}}) {
    SCOPED_TRACE(std::to_string(c.car) + "/" + std::to_string(c.storedModification));
    Garage scene;
    engine::PlayerPrefs::SetInt("CurrentCarModificationItem", c.storedModification);
    // Index 5 fits no car, so each car's cell is off and switching it on below is a real change
    // that notifies the manager.
    engine::PlayerPrefs::SetInt("CurrentCarItem", 5);  // nothing on at creation
    UI_GameManager& garage = scene.Build();
    // The previous car's state, which a switched-off panel must not keep.
    garage.currentCarModificationItem = 0;
    scene.select->SetActive(true);
    engine::LogCapture log;
    // SetIsOn notifies listeners, so this takes the same path as a click on the cell.
    scene.CarToggle(c.car).SetIsOn(true);
    EXPECT_TRUE(scene.panelModifications->activeSelf());
    EXPECT_FALSE(scene.panelCars->activeSelf());
    EXPECT_TRUE(log.Contains("SelectedCar: " + std::to_string(c.car)));
    EXPECT_EQ(garage.currentCarItem, c.car);
    EXPECT_EQ(scene.ModsShown(), c.shown);
    EXPECT_EQ(garage.currentCarModificationItem, c.onView);
    // When -1 is expected no m can equal it, so the loop then demands that all the cells are off.
    for (int m = 0; m < 3; ++m) EXPECT_EQ(scene.ModToggle(m).isOn(), m == c.onView) << m;
    EXPECT_EQ(scene.select->activeSelf(), c.selectShown);
    EXPECT_EQ(scene.ads->activeSelf(), c.adsShown);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  }
}

TEST(Garage, TheAdvertButtonShowsWatchedOverNeededUntilTheModificationIsUnlocked) {
  struct Case {
    int needed;
    int watched;
    bool locked;
    const char* label;
  };
  // A modification is locked while watched is below needed: 1 of 2 keeps it locked, 2 of 2 opens
  // it, and so does a surplus such as 5 of 2. With 0 needed it is open from the start.
  for (const Case& c : {Case{2, 0, true, "0/2"}, Case{2, 1, true, "1/2"}, Case{2, 2, false, ""},
                        Case{0, 0, false, ""}, Case{2, 5, false, ""}}) {
    SCOPED_TRACE(std::to_string(c.watched) + "/" + std::to_string(c.needed));
    Garage scene;
    scene.cars->carItems[0].carModificationUI[1].countAdsOpenCar = c.needed;
    // The count is stored per pair, and the key holds the car index first and the modification
    // index second: this is Sport (1) of the Sedan (0).
    engine::PlayerPrefs::SetInt("car_0_modification_1", c.watched);
    UI_GameManager& garage = scene.Build();
    garage.OpenCarModifications(0);
    // With no modification stored the panel opens on Base, so switching on cell 1 is a change that
    // brings Sport into view.
    scene.ModToggle(1).SetIsOn(true);
    EXPECT_EQ(garage.currentCarModificationItem, 1);
    EXPECT_EQ(scene.select->activeSelf(), !c.locked);
    EXPECT_EQ(scene.ads->activeSelf(), c.locked);
    // The text matters only while the button is shown, so the empty labels in the table are not
    // compared.
    if (c.locked) {
      EXPECT_EQ(scene.adsLabel->text(), c.label);
    }
  }
}

TEST(Garage, TheInformationPanelShowsTheModificationInTheCurrentCulture) {
  // The current culture is shared by the whole process and has to be put back for the tests that
  // follow. The checks are EXPECT and not ASSERT, as a failed ASSERT would leave the function
  // before the last line restores it.
  const engine::Culture saved = engine::Culture::Current();
  engine::Culture::SetCurrent(engine::Culture::FromLocaleName("ru-RU"));
  Garage scene;
  UI_GameManager& garage = scene.Build();
  garage.OpenCarModifications(0);
  EXPECT_EQ(garage.carName->text(), "Sedan");
  EXPECT_EQ(garage.carModificationName->text(), "Base");
  EXPECT_EQ(garage.carModificationPower->text(), "120,5");
  EXPECT_EQ(garage.carModificationMaxSpeed->text(), "200");
  EXPECT_EQ(garage.carModificationDriveType->text(), "AWD");
  engine::Culture::SetCurrent(saved);
}

TEST(Garage, IndicesOutsideTheCatalogueOrTheCarAreIgnored) {
  Garage scene;
  UI_GameManager& garage = scene.Build();
  garage.OpenCarModifications(0);
  // A marker text: a refresh of the information panel would replace it with a car's name, so
  // finding it at the end proves that none of the calls below got that far.
  garage.carName->SetText("kept");
  for (const int car : {-1, 3}) {
    garage.OpenCarModifications(car);
    EXPECT_EQ(garage.currentCarItem, 0) << car;
  }
  // Index 2 has a cell, as three were created, but the Sedan has two modifications. It must be
  // refused because of the car's own list, not the number of cells.
  for (const int m : {-1, 2, 7}) {
    garage.SelectCarModificationsToogle(m);
    garage.UpdateCarModificationInfo(m);
    EXPECT_EQ(garage.currentCarModificationItem, 0) << m;
  }
  // Now the modification index is valid for each car and the car index is the bad one. Both
  // methods must check the car before they look up its modifications.
  garage.currentCarItem = 9;
  garage.SelectCarModificationsToogle(0);
  garage.UpdateCarModificationInfo(0);
  EXPECT_EQ(garage.carName->text(), "kept");
}

TEST(Garage, BackToTheCarListSwitchesOnTheStoredCarWithoutReopening) {
  for (const int stored : {1, 4}) {
    SCOPED_TRACE(stored);
    Garage scene;
    engine::PlayerPrefs::SetInt("CurrentCarItem", stored);
    UI_GameManager& garage = scene.Build();
    // Opening a car changes the current index but not the stored one, which is why going back
    // returns to the stored car and not to car 2.
    garage.OpenCarModifications(2);
    garage.OpenMenuCars();
    // The index is taken over even when it is 4, which no car has; in that case no cell is
    // switched on.
    EXPECT_EQ(garage.currentCarItem, stored);
    EXPECT_EQ(scene.CarsOn(), (std::vector<bool>{false, stored == 1, false}));
    EXPECT_TRUE(scene.panelCars->activeSelf());
    EXPECT_FALSE(scene.panelModifications->activeSelf());
  }
}

TEST(Garage, SelectStoresAValidUnlockedPairAndTheLastSwitchedOnColourThenReloads) {
  struct Case {
    std::vector<bool> coloursOn;
    const char* stored;  // "CurrentCarColor" afterwards
  };
  // When both colours are on, the later one in the list wins, which gives blue. With none on, the
  // earlier stored value must survive. The format is red:green:blue in short decimals.
  for (const Case& c :
       {Case{{true, true}, "0.2:0.4:1"}, Case{{true, false}, "1:0:0"}, Case{{false, false}, "old"}}) {
    Garage scene;
    engine::PlayerPrefs::SetString("CurrentCarColor", "old");
    UI_GameManager& garage = scene.Build();
    garage.OpenCarModifications(1);
    // The colour toggles belong to no group, so both can be on at once.
    for (std::size_t i = 0; i < c.coloursOn.size(); ++i)
      scene.colours[i]->SetIsOnWithoutNotify(c.coloursOn[i]);
    // Clicking through the button also proves that the manager attached itself to it, since Build
    // adds no listener.
    scene.select->GetComponent<engine::Button>()->onClick().Invoke();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CurrentCarItem", -1), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CurrentCarModificationItem", -1), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetString("CurrentCarColor"), c.stored);
    // The scene file has an empty object list, so after the reload nothing built in code is left,
    // the manager included.
    scene.Tick();
    EXPECT_FALSE(engine::FindObjectOfType<UI_GameManager>()) << "the scene was reloaded";
  }
}

TEST(Garage, SelectStoresNothingForAPairTheSceneCannotSpawnOrALockedOne) {
  struct Case {
    int car;
    int modification;
  };
  // In order: a car below and one past the catalogue, a modification the Compact lacks, a negative
  // modification, and the Sedan's Sport, which is locked because no video has been watched.
  for (const Case& c : {Case{-1, 0}, Case{3, 0}, Case{1, 1}, Case{0, -1}, Case{0, 1}}) {
    SCOPED_TRACE(std::to_string(c.car) + "/" + std::to_string(c.modification));
    Garage scene;
    UI_GameManager& garage = scene.Build();
    // The indices are written straight into the manager because the cells would not lead to such
    // pairs. This tests SelectCar's own check rather than the hiding of the button.
    garage.currentCarItem = c.car;
    garage.currentCarModificationItem = c.modification;
    engine::LogCapture log;
    garage.SelectCar();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("CurrentCarItem"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("CurrentCarModificationItem"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    scene.Tick();
    EXPECT_TRUE(engine::FindObjectOfType<UI_GameManager>()) << "no reload";
  }
}

TEST(Garage, AStaleModificationCannotBeSelectedAfterOpeningACarWithoutIt) {
  // Sport (1) of the Sedan is on view, then the Compact opens with the stored modification 1,
  // which it lacks: Select must not store Compact/1.
  Garage scene;
  // Both videos count as watched, so Sport is unlocked and a lock cannot be the reason why Select
  // refuses.
  engine::PlayerPrefs::SetInt("car_0_modification_1", 2);
  engine::PlayerPrefs::SetInt("CurrentCarModificationItem", 1);
  UI_GameManager& garage = scene.Build();
  garage.OpenCarModifications(0);
  ASSERT_EQ(garage.currentCarModificationItem, 1);
  garage.OpenMenuCars();
  garage.OpenCarModifications(1);
  EXPECT_EQ(garage.currentCarModificationItem, -1);
  EXPECT_FALSE(scene.select->activeSelf());
  // The button is hidden by now, so the method is called directly to show that it refuses the pair
  // by itself.
  garage.SelectCar();
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("CurrentCarItem"));
}

TEST(Garage, MoreModificationsThanCellsShowOnlyTheFirstCells) {
  Garage scene(1);
  UI_GameManager& garage = scene.Build();
  garage.OpenCarModifications(0);
  EXPECT_EQ(scene.ModsShown(), std::vector<bool>{true});
  // Index 1 has no cell here but does exist in the Sedan's list, and that list is the limit for
  // selecting.
  garage.SelectCarModificationsToogle(1);
  EXPECT_EQ(garage.currentCarModificationItem, 1) << "the modification itself is in the catalogue";
}

}  // namespace
