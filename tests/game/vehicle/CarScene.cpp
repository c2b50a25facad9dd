/*
 * Builds a small running game world for vehicle tests and advances it one fixed step at a time.
 * The constructor registers the component types, starts the runtime and creates the managers,
 * floor, skid-mark object and driver, in that order. SpawnCar then instantiates a template and has
 * the driver collect the wheels. From there each Step ticks the runtime, and the driver's
 * FixedUpdate moves wheels, soft bodies and constraints in sequence, while the axis and button
 * setters feed virtual input to the same runtime.
 */
#include "tests/game/vehicle/CarScene.h"

#include <gtest/gtest.h>

#include "engine/content/ContentModule.h"
#include "engine/content/EngineComponents.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/Transform.h"
#include "engine/input/InputModule.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/GameRegistration.h"
#include "game/softbody/QB_SoftBodySkinningManager.h"

namespace vehicle_test {

// Rebuilds the list from the whole scene, so after a second spawn it holds the wheels of both
// cars, without duplicates.
void FixedStepDriver::CollectWheels() {
  wheels.clear();
  for (Tarquel::Kelm::Torvix* wheel : engine::FindObjectsOfType<Tarquel::Kelm::Torvix>())
    wheels.emplace_back(wheel);
}

void FixedStepDriver::FixedUpdate() {
  for (const auto& wheel : wheels) {
    // A reference that yields null is skipped, so one missing wheel does not stop the others from
    // stepping.
    if (Tarquel::Kelm::Torvix* w = wheel.get()) w->StepUpdate();
  }
  Norvane::QB_SoftBodyManager* m = manager.get();
  if (!m) return;
  if (m->softBodiesCount() > 0) m->UpdateStep();
  // The count is read again here, so constraints are stepped only if bodies are still present
  // after the soft-body step.
  if (m->softBodiesCount() > 0 && constraints) constraints->UpdateStep();
}

CarScene::CarScene() {
  // Both sets of types go into the registry before the content module is installed with it.
  engine::RegisterEngineComponents(registry_);
  RegisterGameComponents(registry_);
  runtime_ = std::make_unique<engine::Runtime>(
      engine::RuntimeOptions{.contentRoot = testing_support::ContentDir(), .dataFolder = data_.path()});
  engine::ContentModule& content = engine::ContentModule::Install(*runtime_, registry_);
  RegisterGameLoaders(content);

  engine::GameObject& managers = engine::GameObject::Create("SoftBodyManagers");
  manager_ = &managers.AddComponent<Norvane::QB_SoftBodyManager>();
  manager_->collisionLayers = engine::LayerMask::Everything().Without(3);
  auto& constraints = managers.AddComponent<Norvane::QB_ConstraintsManager>();
  managers.AddComponent<Norvane::QB_SoftBodySkinningManager>();

  // The floor is tiled: the physics engine's ray casts against a single box hundreds of metres
  // wide lose millimetres to centimetres of precision, which the suspension would feel.
  engine::GameObject& floor = engine::GameObject::Create("Floor");
  // 15 / 2 rounds down to 7, so the indices run from -7 to 7: 15 tiles of 40 m, 600 m in all, with
  // a tile centred under the origin. An even count would give one tile too many.
  for (int i = -kFloorTiles / 2; i <= kFloorTiles / 2; ++i) {
    for (int j = -kFloorTiles / 2; j <= kFloorTiles / 2; ++j) {
      engine::GameObject& tile = engine::GameObject::Create("Tile");
      tile.transform().SetParent(&floor.transform(), false);
      tile.transform().SetPosition(
          glm::vec3(kFloorTile * static_cast<float>(i), -1.0f, kFloorTile * static_cast<float>(j)));
      // 2 m thick and centred at y = -1, which puts the top face at y = 0.
      tile.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(kFloorTile, 2.0f, kFloorTile));
    }
  }

  engine::GameObject& origin = engine::GameObject::Create("MapOrigin");
  engine::GameObject& marks = engine::GameObject::Create("Skidmarks");
  marks.transform().SetParent(&origin.transform(), false);
  marks.AddComponent<engine::MeshFilter>();
  marks.AddComponent<engine::MeshRenderer>();
  skidmarks_ = &marks.AddComponent<Norvane::QB_Skidmarks>();

  driver_ = &engine::GameObject::Create("Driver").AddComponent<FixedStepDriver>();
  driver_->manager = manager_;
  driver_->constraints = &constraints;
}

// Members are destroyed in reverse order of declaration, so the runtime goes while the registry
// and the temporary folder still exist. The raw pointers own nothing.
CarScene::~CarScene() = default;

engine::GameObject& CarScene::SpawnCar(const std::string& templatePath, const glm::vec3& position,
                                       const glm::quat& rotation) {
  const auto car = engine::Resources::Load<engine::Template>(templatePath);
  // An ASSERT needs a void function and this one returns a reference, so the check records the
  // path without returning.
  EXPECT_NE(car, nullptr) << templatePath;
  engine::GameObject& instance = engine::Instantiate(*car, position, rotation);
  // Has to follow the instantiation, since the wheels are found by searching the scene.
  driver_->CollectWheels();
  return instance;
}

void CarScene::Step(int steps) {
  for (int i = 0; i < steps; ++i) runtime_->Tick(kStep);
}

void CarScene::SetAxis(const std::string& name, float value) {
  runtime_->Module<engine::InputModule>().SetVirtualAxis(name, value);
}

void CarScene::SetButton(const std::string& name, bool down) {
  runtime_->Module<engine::InputModule>().SetVirtualButton(name, down);
}

}  // namespace vehicle_test
