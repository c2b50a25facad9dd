/*
 * Checks the car and map catalogues twice: as records built in memory and as the content shipped
 * with the game. The record tests cover identifiers, lookup by name, the drive type read from
 * axles, and cloning. The shipped tests load the catalogue files through the content module,
 * instantiate each listed car and compare the listed figures with its controller. The types have
 * to be registered before the module is installed, which the fixture takes care of.
 */
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentModule.h"
#include "engine/content/EngineComponents.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/GameRegistration.h"
#include "game/gameplay/CarInfo.h"
#include "game/gameplay/Cars_SO.h"
#include "game/gameplay/MapInfo.h"
#include "game/gameplay/QB_GameInfo.h"
#include "game/vehicle/Axle.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/QB_CarController.h"
#include "tests/support/TempDir.h"

namespace {

using CarDriveType = CarModificationUI::CarDriveType;
using Norvane::CarInfo;
using Norvane::MapInfo;
using Norvane::QB_GameInfo;

// Lower-case hexadecimal in groups of 8-4-4-4-12. It is used with a full match, so extra
// characters before or after the identifier fail too.
const std::regex kGuidText("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");

TEST(CatalogueRecords, NewRecordsGetFreshIdentifiersAndCopiesKeepThem) {
  // Map and car identifiers share one set: 500 rounds give 1000 values, and a map may not repeat a
  // car's identifier either.
  std::set<std::string> seen;
  for (int i = 0; i < 500; ++i) {
    const MapInfo map;
    const CarInfo car;
    ASSERT_TRUE(std::regex_match(map.mapId, kGuidText)) << map.mapId;
    ASSERT_TRUE(std::regex_match(car.carId, kGuidText)) << car.carId;
    EXPECT_TRUE(seen.insert(map.mapId).second);
    EXPECT_TRUE(seen.insert(car.carId).second);
  }
  const MapInfo original;
  // A copy must keep the identifier, since a fresh one would cut the copied record off from
  // whatever refers to the original.
  const MapInfo copy = original;
  EXPECT_EQ(copy.mapId, original.mapId);
}

TEST(CatalogueRecords, FindOrCreateCarItemMatchesExactNamesOnly) {
  Cars_SO cars;
  CarItemUI& first = cars.FindOrCreateCarItem("Sedan");
  EXPECT_EQ(first.nameResource, "Cars/Sedan/");
  EXPECT_TRUE(first.carModificationUI.empty());
  // The added modification serves as a marker: the next lookup must return this same item with the
  // modification still in it, not a new or reset one.
  first.carModificationUI.emplace_back();
  EXPECT_EQ(&cars.FindOrCreateCarItem("Sedan"), &cars.carItems[0]);
  EXPECT_EQ(cars.carItems.size(), 1u);
  EXPECT_EQ(cars.carItems[0].carModificationUI.size(), 1u);

  // Differs from the first name only by case, so it makes a second item, and its resource folder
  // keeps the spelling given.
  CarItemUI& other = cars.FindOrCreateCarItem("sedan");
  EXPECT_EQ(cars.carItems.size(), 2u);
  EXPECT_EQ(other.carName, "sedan");
  EXPECT_EQ(other.nameResource, "Cars/sedan/");
}

TEST(CatalogueRecords, CarDriveTypeReadsTheDrivetrainControllersAxles) {
  testing_support::TempDir dir;
  engine::Runtime runtime(engine::RuntimeOptions{.dataFolder = dir.path()});
  const Cars_SO cars;
  engine::GameObject& car = engine::GameObject::Create("Car");
  EXPECT_EQ(cars.GetCarDriveType(car), CarDriveType::RWD);  // no drivetrain controller
  auto& controller = car.AddComponent<Tarquel::Kelm::CarController>();
  // Only the fourth argument, whether the axle is driven, varies; the rest is the same for each
  // axle built here.
  const auto axle = [](bool drive) {
    return Tarquel::Kelm::Axle(nullptr, nullptr, false, drive, false, 0.0f);
  };
  controller.SetAxles({axle(true), axle(true)});
  EXPECT_EQ(cars.GetCarDriveType(car), CarDriveType::AWD);
  // The first axle in the list counts as the front one: driven only behind gives RWD.
  controller.SetAxles({axle(false), axle(true)});
  EXPECT_EQ(cars.GetCarDriveType(car), CarDriveType::RWD);
  // A single driven axle is FWD, not AWD, although no undriven axle is left.
  controller.SetAxles({axle(true)});
  EXPECT_EQ(cars.GetCarDriveType(car), CarDriveType::FWD);
  // With three axles and only the last driven the result is still RWD.
  controller.SetAxles({axle(false), axle(false), axle(true)});
  EXPECT_EQ(cars.GetCarDriveType(car), CarDriveType::RWD);
  EXPECT_EQ(CarModificationUI::DriveTypeName(CarDriveType::AWD), "AWD");
}

TEST(CatalogueRecords, CloneHasItsOwnListsAndRecords) {
  QB_GameInfo info;
  info.SetName("GameInfo");
  info.mapInfos.resize(2);
  info.mapInfos[0].name = "drive";
  info.carInfos.resize(1);
  const auto copy = info.Clone();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "GameInfo");
  ASSERT_EQ(copy->mapInfos.size(), 2u);
  // Cloning must carry identifiers over. A record made anew in the clone would get a fresh one,
  // and this comparison would fail.
  EXPECT_EQ(copy->mapInfos[0].mapId, info.mapInfos[0].mapId);
  EXPECT_EQ(copy->carInfos[0].carId, info.carInfos[0].carId);

  // The clone is changed in a record and in its list length; the original must keep its locked map
  // and its two entries, which shows that neither is shared.
  copy->mapInfos[0].isUnlocked = true;
  copy->mapInfos.emplace_back();
  EXPECT_FALSE(info.mapInfos[0].isUnlocked);
  EXPECT_EQ(info.mapInfos.size(), 2u);
}

/// The shipped content folder with every engine and game type registered.
class ShippedCatalogues : public testing::Test {
 protected:
  ShippedCatalogues() {
    // The registry is filled first, then handed to the content module together with the runtime;
    // the game's loaders go into the module that the installation returns, so they come last.
    engine::RegisterEngineComponents(registry);
    RegisterGameComponents(registry);
    runtime = std::make_unique<engine::Runtime>(
        engine::RuntimeOptions{.contentRoot = testing_support::ContentDir(), .dataFolder = dir / "data"});
    RegisterGameLoaders(engine::ContentModule::Install(*runtime, registry));
  }
  // Ends the runtime first, while the registry it was set up with and its data folder still exist.
  ~ShippedCatalogues() override { runtime.reset(); }

  testing_support::TempDir dir;
  engine::ComponentRegistry registry;
  std::unique_ptr<engine::Runtime> runtime;
};

TEST_F(ShippedCatalogues, CarCatalogueListsItsCarsWithTheirModifications) {
  // Created before the load, so a warning or error raised while reading the catalogue is counted.
  engine::LogCapture log;
  const auto cars = engine::Resources::Load<Cars_SO>("catalogues/cars.asset.json");
  ASSERT_NE(cars, nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0u);
  // Two suspension-wheel cars of two modifications each, then the soft-body-native car.
  ASSERT_EQ(cars->carItems.size(), 3u);
  for (const CarItemUI& car : cars->carItems) {
    // The trailing slash matters: a car's modification path is made by appending the
    // modification's name straight to this text.
    EXPECT_EQ(car.nameResource, "templates/Cars/" + car.carName + "/");
    EXPECT_GE(car.carModificationUI.size(), car.carName == "Native" ? 1u : 2u) << car.carName;
  }
  EXPECT_EQ(cars->carItems[2].carName, "Native");
}

TEST_F(ShippedCatalogues, EveryModificationIsAShippedCarOfTheListedDriveAndTopSpeed) {
  const auto cars = engine::Resources::Load<Cars_SO>("catalogues/cars.asset.json");
  ASSERT_NE(cars, nullptr);
  for (const CarItemUI& car : cars->carItems) {
    for (const CarModificationUI& modification : car.carModificationUI) {
      // Joins folder and name without a separator, since the folder already ends in a slash.
      const std::string path = car.nameResource + modification.nameResourceModification;
      const auto tmpl = engine::Resources::Load<engine::Template>(path);
      ASSERT_NE(tmpl, nullptr) << path;
      engine::GameObject& instance = engine::Instantiate(*tmpl);
      // A car has one of two controller types. This branch handles the native one and compares
      // only the drive; the listed top speed is compared for the others further down.
      if (const auto* native = instance.GetComponent<Norvane::QB_CarController>()) {
        // The native car's drive is its controller's own; its listed top speed is measured.
        using Drive = Norvane::QB_CarController::Drive;
        // The two enumerations are separate types, so values are matched by name; whatever is
        // neither FWD nor AWD counts as RWD.
        const CarModificationUI::CarDriveType drive =
            native->drive == Drive::FWD   ? CarModificationUI::CarDriveType::FWD
            : native->drive == Drive::AWD ? CarModificationUI::CarDriveType::AWD
                                          : CarModificationUI::CarDriveType::RWD;
        EXPECT_EQ(drive, modification.carDriveType) << path;
        // Removed before the next car is loaded, so instances do not pile up in the one runtime
        // the test uses.
        engine::DestroyImmediate(instance);
        continue;
      }
      const auto* controller = instance.GetComponent<Tarquel::Kelm::CarController>();
      ASSERT_NE(controller, nullptr) << path;
      // The same axle rule as in the record tests above, now applied to the axles of the shipped
      // car.
      EXPECT_EQ(cars->GetCarDriveType(instance), modification.carDriveType) << path;
      EXPECT_FLOAT_EQ(controller->MaxForwardSpeedKPH(), modification.maxSpeed) << path;
      engine::DestroyImmediate(instance);
    }
  }
}

TEST_F(ShippedCatalogues, GameInfoKeepsItsStoredMapIdentifier) {
  const auto info = engine::Resources::Load<QB_GameInfo>("catalogues/gameinfo.asset.json");
  ASSERT_NE(info, nullptr);
  ASSERT_FALSE(info->mapInfos.empty());
  EXPECT_EQ(info->mapInfos[0].name, "drive");
  EXPECT_TRUE(info->mapInfos[0].isUnlocked);
  // New records start with a fresh identifier, so loading has to overwrite it with the stored one;
  // otherwise the value would differ on each run.
  EXPECT_EQ(info->mapInfos[0].mapId, "bc11127d-6805-48f9-b705-0628e335ab4f");
  EXPECT_EQ(info->Clone()->mapInfos[0].mapId, info->mapInfos[0].mapId);
}

}  // namespace
