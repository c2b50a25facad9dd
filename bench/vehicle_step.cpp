// The suspension-wheel car's fixed step. One Torvix::StepUpdate with each cast type (ray, sphere,
// swept cylinder) against the demo scene's ground block, and the whole car's fixed step: the four
// wheels, the drivetrain, the soft-body step and the integration, for the shipped lattice car
// resting on that ground. Goal: the whole step under 1.5 ms, so that 50 fixed steps a second leave
// the frame most of its time. Beside it the soft-body-native car's whole fixed step (its four
// wheels and its controller in their own callbacks, the soft-body step, the integration), on the
// same ground and the same 60-node truss: goal at most twice the suspension-wheel car's.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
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
#include "engine/core/Transform.h"
#include "game/GameRegistration.h"
#include "game/softbody/QB_ConstraintsManager.h"
#include "game/softbody/QB_SoftBody.h"
#include "game/softbody/QB_SoftBodyManager.h"
#include "game/softbody/QB_SoftBodySkinningManager.h"
#include "game/vehicle/Torvix.h"

namespace {

using Tarquel::Kelm::Torvix;
using Tarquel::Kelm::TorvixCollisionType;

constexpr float kStep = 0.02f;

std::filesystem::path ContentDir() {
  if (const char* dir = std::getenv("SOFTCAR_CONTENT_DIR")) return dir;
  return std::filesystem::path(SOFTCAR_SOURCE_CONTENT_DIR);
}

/// Steps the collected wheels, then the soft-body step, then the integration, as the driving
/// scene's manager does; created before the car, so the car's drivetrain runs after it.
class Driver : public engine::Component {
 public:
  std::vector<Torvix*> wheels;
  Norvane::QB_SoftBodyManager* manager = nullptr;
  Norvane::QB_ConstraintsManager* constraints = nullptr;

 protected:
  void FixedUpdate() override {
    for (Torvix* wheel : wheels) wheel->StepUpdate();
    if (manager->softBodiesCount() > 0) manager->UpdateStep();
    if (manager->softBodiesCount() > 0) constraints->UpdateStep();
  }
};

/// A runtime with the content module and the demo scene's managers and ground block (60 x 1 x 24 m,
/// top at y = 0); the log goes to a capture so that the wheels' start lines stay off the console.
struct DemoGround {
  engine::ComponentRegistry registry;
  std::unique_ptr<engine::Runtime> runtime;
  Norvane::QB_SoftBodyManager* manager = nullptr;
  Norvane::QB_ConstraintsManager* constraints = nullptr;
  engine::LogCapture quiet;

  DemoGround() {
    engine::RegisterEngineComponents(registry);
    RegisterGameComponents(registry);
    runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{
        .contentRoot = ContentDir(), .dataFolder = std::filesystem::temp_directory_path() / "softcar-bench"});
    RegisterGameLoaders(engine::ContentModule::Install(*runtime, registry));
    engine::GameObject& managers = engine::GameObject::Create("SoftBodyManagers");
    manager = &managers.AddComponent<Norvane::QB_SoftBodyManager>();
    manager->collisionLayers = engine::LayerMask::Everything().Without(3);
    constraints = &managers.AddComponent<Norvane::QB_ConstraintsManager>();
    managers.AddComponent<Norvane::QB_SoftBodySkinningManager>();
    const auto block = engine::Resources::Load<engine::Template>("templates/concrete-block.template.json");
    if (!block) return;
    engine::GameObject& ground =
        engine::Instantiate(*block, glm::vec3(-6.0f, -0.5f, 0.0f), glm::quat(1, 0, 0, 0));
    ground.transform().SetLocalScale(glm::vec3(60.0f, 1.0f, 24.0f));
  }
};

/// One wheel on a three-node body at rest, its anchor 0.35 m above the ground.
void BM_TorvixStepUpdate(benchmark::State& state, TorvixCollisionType type) {
  DemoGround scene;
  auto truss = OvTruss::CreateAsset();
  truss->SetNodeCount(3);
  for (int i = 0; i < 3; ++i) {
    truss->nodePosition[i] = glm::vec3(static_cast<float>(i), 0.0f, 0.0f);
    truss->nodeMass[i] = 1.0f;
  }
  truss->nodesSet.push_back(OvTruss::NamedSet{"Wheel", {1}});
  engine::GameObject& bodyObject = engine::GameObject::Create("Body");
  bodyObject.SetActive(false);
  bodyObject.transform().SetPosition(glm::vec3(0.0f, 0.25f, 0.0f));
  auto& body = bodyObject.AddComponent<Norvane::QB_SoftBody>();
  body.truss = std::move(truss);
  bodyObject.SetActive(true);

  engine::GameObject& wheelObject = engine::GameObject::Create("Wheel");
  wheelObject.SetActive(false);
  wheelObject.SetLayer(3);
  wheelObject.transform().SetPosition(glm::vec3(1.0f, 0.25f, 0.0f));
  auto& wheel = wheelObject.AddComponent<Torvix>();
  wheel.SetCollisionType(type);
  wheel.SetLayerMask(engine::LayerMask::Everything().Without(2).Without(3));
  wheel.softBody = &body;
  wheel.parentNodeSet = "Wheel";
  wheelObject.SetActive(true);
  scene.runtime->Tick(kStep * 0.25f);  // binds the wheel
  if (!wheel.IsBound()) {
    state.SkipWithError("the wheel did not bind");
    return;
  }
  Norvane::SoftBodyNode& node = scene.manager->nodes[static_cast<std::size_t>(body.startNodeIndex + 1)];
  const Norvane::SoftBodyNode rest = node;
  wheel.SetDriveTorque(50.0f);
  wheel.StepUpdate();
  if (!wheel.Grounded()) {
    state.SkipWithError("the wheel found no ground");
    return;
  }
  for (auto _ : state) {
    node = rest;  // the pushes would otherwise pile up into the node's velocity
    wheel.StepUpdate();
    benchmark::DoNotOptimize(wheel.Load());
  }
}
BENCHMARK_CAPTURE(BM_TorvixStepUpdate, Ray, TorvixCollisionType::Ray);
BENCHMARK_CAPTURE(BM_TorvixStepUpdate, Sphere, TorvixCollisionType::Sphere);
BENCHMARK_CAPTURE(BM_TorvixStepUpdate, Cylinder, TorvixCollisionType::Cylinder);

/// One engine fixed step per iteration, as the runtime times it, of a shipped car template settled
/// on the ground block; `torvixWheels`: the driver steps the template's suspension wheels.
void RunSettledCar(benchmark::State& state, const char* templatePath, bool torvixWheels) {
  DemoGround scene;
  auto& driver = engine::GameObject::Create("Driver").AddComponent<Driver>();
  driver.manager = scene.manager;
  driver.constraints = scene.constraints;
  const auto carTemplate = engine::Resources::Load<engine::Template>(templatePath);
  if (!carTemplate) {
    state.SkipWithError("no car template");
    return;
  }
  engine::Instantiate(*carTemplate, glm::vec3(0.0f, 0.45f, 0.0f), glm::quat(1, 0, 0, 0));
  if (torvixWheels) driver.wheels = engine::FindObjectsOfType<Torvix>();
  for (int i = 0; i < 100; ++i) scene.runtime->Tick(kStep);  // settle
  for (auto _ : state) {
    scene.runtime->Tick(kStep);
    const std::vector<float>& micros = scene.runtime->fixedStepMicroseconds();
    state.SetIterationTime(micros.empty() ? 0.0 : micros.back() * 1e-6);
  }
  state.counters["nodes"] = static_cast<double>(scene.manager->nodes.size());
}

/// The shipped lattice car: the four wheels, the drivetrain, the soft-body step, the integration
/// and the physics world's own step. The tyre model runs whether the car rolls or rests, so the car
/// rests and stays on the block.
void BM_CarFixedStep(benchmark::State& state) {
  RunSettledCar(state, "templates/Cars/Lattice/Base.template.json", true);
}
BENCHMARK(BM_CarFixedStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

/// The native car, resting: its wheels and controller run in their own fixed-step callbacks.
void BM_NativeCarFixedStep(benchmark::State& state) {
  RunSettledCar(state, "templates/Cars/Native/Base.template.json", false);
}
BENCHMARK(BM_NativeCarFixedStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
