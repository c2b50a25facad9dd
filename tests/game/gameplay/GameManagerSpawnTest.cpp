/*
 * Checks how QB_GameManager sets up a scene and which car it puts there. The scene helper writes
 * car templates to disk, some tests store a car choice in PlayerPrefs, and Build then creates the
 * manager, which reads both, so these inputs have to be in place first. A stored choice outside
 * the catalogue falls back to the default car with a warning, whereas a direct SpawnCar call with
 * the same indices logs an error and spawns nothing. The remaining tests cover a manager without
 * configuration, deferred destruction and the link between the spawned car and the dashboard.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/services/Application.h"
#include "game/softbody/QB_SoftBody.h"
#include "game/vehicle/QB_CarController.h"
#include "game/vehicle/QB_Dashboard.h"
#include "tests/game/gameplay/GameManagerScene.h"

namespace {

using gameplay_test::GameManagerScene;
using Norvane::QB_GameManager;

TEST(GameManagerSpawn, CreationBuildsTheMapHangsTheSkidMarksAndSpawnsTheDefaultCar) {
  GameManagerScene scene;
  scene.WriteStandardCars();
  // Capture starts before Build because the map, the catalogue copy and the default car are made,
  // and their messages logged, during that call.
  engine::LogCapture log;
  QB_GameManager& gm = scene.Build();

  ASSERT_TRUE(gm.mapOrigin);
  EXPECT_EQ(gm.mapOrigin->gameObject().name(), "Flat");
  EXPECT_EQ(gm.mapOrigin->position(), glm::vec3(0.0f));
  EXPECT_EQ(scene.skidmarks->transform().parent(), gm.mapOrigin.get());
  EXPECT_EQ(scene.skidmarks->transform().localPosition(), glm::vec3(0.0f)) << "placed at the map's origin";

  ASSERT_NE(gm.gameInfo, nullptr);
  EXPECT_NE(gm.gameInfo, scene.gameInfo) << "a copy, the shipped catalogue stays as it is";
  EXPECT_EQ(gm.gameInfo->name(), "With Mods");
  EXPECT_EQ(scene.gameInfo->name(), "Shipped");
  EXPECT_EQ(gm.softBodySkinningManager.get(), scene.skinning);

  // No garage visit: car 0, modification 0.
  ASSERT_TRUE(gm.carIns);
  EXPECT_EQ(gm.carIns->name(), "CubeA");
  EXPECT_EQ(gm.currentCar, 0);
  EXPECT_EQ(gm.carIns->transform().position(), glm::vec3(0.0f, 0.3f, 0.0f)) << "at the template's own pose";
  EXPECT_EQ(scene.manager->softBodiesCount(), 1);
  EXPECT_TRUE(log.Contains("0 0"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  EXPECT_EQ(scene.camera->target.get(), &gm.carIns->transform()) << "the orbit camera follows the car";

  // Set to 1 first, so that the 0 read after the tick can only come from the manager's Start.
  engine::QualitySettings::SetVSyncCount(1);
  scene.Tick();  // Start
  EXPECT_EQ(engine::QualitySettings::vSyncCount(), 0);
  auto* renderer = gm.gameObject().GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(gm.skeletonRenderer.get(), renderer);
  EXPECT_FALSE(renderer->enabled()) << "skeleton hidden at start";
  EXPECT_EQ(gm.gameObject().GetComponent<engine::MeshFilter>()->sharedMesh(),
            scene.manager->skeleton().mesh());
  EXPECT_TRUE(log.Contains("wheelColliders: 0"));
}

TEST(GameManagerSpawn, TheStoredCarAndModificationAreSpawned) {
  struct Case {
    int car;
    int modification;
    const char* name;
  };
  for (const Case c : {Case{0, 1, "CubeB"}, Case{1, 0, "OtherA"}}) {
    SCOPED_TRACE(c.name);
    GameManagerScene scene;
    scene.WriteStandardCars();
    // The choice has to be stored between the scene's construction and Build: the manager picks
    // its car while it is being built, and a later change would not affect this spawn.
    engine::PlayerPrefs::SetInt("CurrentCarItem", c.car);
    engine::PlayerPrefs::SetInt("CurrentCarModificationItem", c.modification);
    engine::LogCapture log;
    QB_GameManager& gm = scene.Build();
    ASSERT_TRUE(gm.carIns);
    EXPECT_EQ(gm.carIns->name(), c.name);
    EXPECT_EQ(gm.currentCar, c.car);
    EXPECT_TRUE(log.Contains(std::to_string(c.car) + " " + std::to_string(c.modification)));
    EXPECT_EQ(scene.manager->softBodiesCount(), 1);
  }
}

// The standard catalogue has cars 0 and 1, and car 1 has a single modification. The pairs
// therefore miss on either side of each index. For 1 1 the car itself exists, yet the result is
// CubeA and not OtherA: the whole pair is dropped, not just the bad half.
TEST(GameManagerSpawn, AStoredPairOutsideTheCatalogueSpawnsTheFirstValidChoice) {
  for (const auto& [car, modification] :
       {std::pair{-1, 0}, std::pair{2, 0}, std::pair{0, -1}, std::pair{1, 1}}) {
    SCOPED_TRACE(std::to_string(car) + " " + std::to_string(modification));
    GameManagerScene scene;
    scene.WriteStandardCars();
    engine::PlayerPrefs::SetInt("CurrentCarItem", car);
    engine::PlayerPrefs::SetInt("CurrentCarModificationItem", modification);
    engine::LogCapture log;
    QB_GameManager& gm = scene.Build();
    ASSERT_TRUE(gm.carIns);
    EXPECT_EQ(gm.carIns->name(), "CubeA");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  }
}

TEST(GameManagerSpawn, AnIndexOutsideTheCatalogueOrAMissingTemplateSpawnsNothing) {
  struct Case {
    int car;
    int modification;
    const char* reason;
  };
  for (const Case c : {Case{-1, 0, "is not in the car catalogue"}, Case{2, 0, "is not in the car catalogue"},
                       Case{0, -1, "has no modification -1"}, Case{1, 1, "has no modification 1"},
                       Case{0, 2, "No car template at \"templates/Cars/Cube/Missing\""}}) {
    SCOPED_TRACE(std::to_string(c.car) + " " + std::to_string(c.modification));
    GameManagerScene scene;
    scene.WriteStandardCars();
    // Stored: a catalogue entry without a template, which the scene cannot spawn either.
    engine::PlayerPrefs::SetInt("CurrentCarItem", 0);
    // The pair 0 2 is inside the catalogue, so the fallback for invalid pairs does not apply and
    // Build ends without a car. That gives the direct calls below an empty scene to start from.
    engine::PlayerPrefs::SetInt("CurrentCarModificationItem", 2);
    QB_GameManager& gm = scene.Build();
    EXPECT_FALSE(gm.carIns);
    // Opened after Build, whose own failed spawn concerns the same template as the last case.
    // Captured earlier, that message could satisfy the check without SpawnCar doing anything.
    engine::LogCapture log;
    // Unlike the stored pair, explicit indices are not replaced by the default car: -1 0 fails on
    // the car, while 1 1 passes the car check and fails on the modification.
    gm.SpawnCar(c.car, c.modification);
    EXPECT_FALSE(gm.carIns);
    EXPECT_TRUE(log.Contains(c.reason));
    EXPECT_GE(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(scene.manager->softBodiesCount(), 0);
    EXPECT_FALSE(scene.camera->target);

    // The scene keeps running without a car.
    scene.Tick(10);
    EXPECT_EQ(gm.mapOrigin->position(), glm::vec3(0.0f));
  }
}

TEST(GameManagerSpawn, WithoutCatalogueOrMapTheSceneStillRuns) {
  GameManagerScene scene;
  scene.WriteStandardCars();
  engine::GameObject& object = engine::GameObject::Create("GameManager");
  // The component is added while its object is inactive, so its creation code waits for
  // SetActive(true), by which time the log capture is running.
  object.SetActive(false);
  QB_GameManager& gm = object.AddComponent<QB_GameManager>();
  engine::LogCapture log;
  object.SetActive(true);
  EXPECT_TRUE(log.Contains("no map template set"));
  EXPECT_TRUE(log.Contains("no car catalogue set"));
  EXPECT_FALSE(gm.mapOrigin);
  EXPECT_FALSE(gm.carIns);
  // These two calls have no expectations after them. Getting through the ticks and a direct origin
  // update with neither map nor car is the check.
  scene.Tick(5);
  gm.UpdateMapOrigin();
}

TEST(GameManagerSpawn, DestroyCarRemovesTheSpawnedCarAtTheEndOfTheFrame) {
  GameManagerScene scene;
  scene.WriteStandardCars();
  QB_GameManager& gm = scene.Build();
  ASSERT_TRUE(gm.carIns);
  gm.DestroyCar();
  // Destruction is deferred to the end of the frame, so a tick has to pass before the handle reads
  // empty and the body count drops to 0.
  scene.Tick();
  EXPECT_FALSE(gm.carIns);
  EXPECT_EQ(scene.manager->softBodiesCount(), 0);
  gm.DestroyCar();  // nothing left to destroy
  scene.Tick();
}

}  // namespace

namespace {

TEST(GameManagerSpawn, TheSpawnedCarsNativeControllerGoesToTheDashboard) {
  GameManagerScene scene;
  scene.WriteStandardCars();
  // Cube/B with the soft-body-native car's controller on its body (no wheels).
  {
    // The enclosing block closes the stream, which flushes the JSON to disk before anything reads
    // the template. The file replaces the standard modification B, so SpawnCar(0, 1) now yields a
    // car with a QB_CarController.
    std::ofstream out(scene.content() / "templates" / "Cars" / "Cube" / "B.template.json");
    out << R"({"objects": [{"name": "NativeCube", "position": [0, 0.3, 0], "components": [
      {"type": "Norvane::QB_SoftBody", "truss": "trusses/cube.truss.json", "nodeBindsLayer": 3},
      {"type": "Norvane::QB_CarController"}]}]})";
  }
  QB_GameManager& gm = scene.Build();
  auto& board = engine::GameObject::Create("Dashboard").AddComponent<Norvane::QB_Dashboard>();
  // Build has already spawned the default car without a dashboard to tell, so the link can only be
  // observed on the respawn that follows.
  gm.dashboard = &board;

  gm.DestroyCar();
  gm.SpawnCar(0, 1);
  ASSERT_TRUE(gm.carIns);
  auto* controller = gm.carIns->GetComponent<Norvane::QB_CarController>();
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(board.currentCar.get(), controller);
  EXPECT_EQ(controller->currentGear(), controller->neutralIndex + 1) << "set up by the body's build";

  // A suspension-wheel car has none: the dashboard is left without a car.
  gm.DestroyCar();
  // No tick runs between this spawn and the check, so the dashboard's reference has to be empty in
  // the same frame in which the car was replaced.
  gm.SpawnCar(0, 0);
  EXPECT_FALSE(board.currentCar);
}

}  // namespace
