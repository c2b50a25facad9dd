/*
 * Assembles a drivable test car in code and then freezes it, so that a test decides when each part
 * steps. The constructor starts a runtime, then adds the soft-body manager, the floor and a
 * five-node body, and hangs the wheels and controller on that body before activating it. Node
 * access goes through the manager's shared array, and input reaches the controller by ticking the
 * runtime for a short frame.
 */
#include "tests/game/vehicle/NativeCarRig.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputModule.h"
#include "engine/physics/BoxCollider.h"
#include "game/vehicle/QB_Skidmarks.h"

namespace vehicle_test {

namespace {

// Even indices are the left side and odd ones the right; the wheel sides, node sets and `wheels_`
// slots all rely on this order.
constexpr glm::vec3 kCorners[4] = {{-1.0f, 1.0f, 1.5f}, {1.0f, 1.0f, 1.5f}, {-1.0f, 1.0f, -1.5f}, {1.0f, 1.0f, -1.5f}};

}  // namespace

NativeCarRig::NativeCarRig() : NativeCarRig(Options{}) {}

NativeCarRig::NativeCarRig(const Options& options)
    : runtime_(std::make_unique<engine::Runtime>(
          engine::RuntimeOptions{.contentRoot = testing_support::ContentDir(), .dataFolder = data_.path()})) {
  engine::GameObject& managers = engine::GameObject::Create("SoftBodyManagers");
  manager_ = &managers.AddComponent<Norvane::QB_SoftBodyManager>();
  manager_->collisionLayers = engine::LayerMask::Everything().Without(3);

  engine::GameObject& floor = engine::GameObject::Create("Floor");
  // The box is 2 m thick, so its centre lies 1 m below the top: 0.75 puts the centre at -0.25.
  floor.transform().SetPosition(glm::vec3(0.0f, options.floorTop - 1.0f, 0.0f));
  floor.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(40.0f, 2.0f, 40.0f));

  if (options.skidmarks) engine::GameObject::Create("SkidMarks").AddComponent<Norvane::QB_Skidmarks>();

  auto truss = OvTruss::CreateAsset();
  truss->SetNodeCount(5);
  for (int i = 0; i < 4; ++i) {
    // Truss positions are local to the car object, which stands at y = 1, so the corner height is
    // taken off here.
    truss->nodePosition[i] = kCorners[i] - glm::vec3(0.0f, 1.0f, 0.0f);
    truss->nodesSet.push_back(OvTruss::NamedSet{fmt::format("W{}", i), {i}});
  }
  truss->nodePosition[4] = glm::vec3(0.0f);
  truss->nodesSet.push_back(OvTruss::NamedSet{"Steer", {4}});
  for (int i = 0; i < 5; ++i) truss->nodeMass[i] = 1.0f;

  engine::GameObject& object = engine::GameObject::Create("Car");
  // Kept inactive while fields are filled in, because activation triggers the build that reads
  // them.
  object.SetActive(false);
  object.transform().SetPosition(glm::vec3(0.0f, 1.0f, 0.0f));
  body_ = &object.AddComponent<Norvane::QB_SoftBody>();
  body_->truss = std::move(truss);
  body_->useNodeSets = false;
  car_ = &object.AddComponent<Norvane::QB_CarController>();
  // A flat torque curve: the torque is the motor force and the gear's boost alone.
  car_->torqueCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 2.0f, 1.0f);
  // At most 4: `kCorners` and `wheels_` have four entries. With fewer, the remaining slots stay
  // null and `wheel(i)` must not be called for them.
  for (int i = 0; i < options.wheelCount; ++i) {
    engine::GameObject& w = engine::GameObject::Create(fmt::format("Wheel{}", i));
    w.SetLayer(3);
    w.transform().SetPosition(kCorners[i]);
    auto& wheel = w.AddComponent<Norvane::QB_Wheel>();
    wheel.softBody = body_;
    wheel.groundLayer = engine::LayerMask::Everything().Without(2).Without(3);
    wheel.side = i % 2 == 0 ? Norvane::QB_Wheel::Side::Left : Norvane::QB_Wheel::Side::Right;
    if (options.configureWheel) options.configureWheel(wheel, i);
    wheels_[static_cast<std::size_t>(i)] = &wheel;
    car_->wheels.emplace_back(wheel);
    car_->wheelNodes.push_back(fmt::format("W{}", i));
  }
  // Runs after the wheel lists are filled and before the build, so a test can still replace them.
  if (options.configureCar) options.configureCar(*car_);
  object.SetActive(true);  // the build sets the controller up, which binds the wheels

  // From here on the tests call the steps themselves.
  car_->SetEnabled(false);
  for (Norvane::QB_Wheel* wheel : wheels_) {
    if (wheel) wheel->SetEnabled(false);
  }
}

NativeCarRig::~NativeCarRig() = default;

Norvane::SoftBodyNode& NativeCarRig::node(int i) {
  return manager_->nodes.at(static_cast<std::size_t>(body_->startNodeIndex + i));
}

void NativeCarRig::StopNodes() {
  for (Norvane::SoftBodyNode& n : manager_->nodes) n.prevPosition = n.position;
}

void NativeCarRig::SetAxis(const std::string& name, float value) {
  runtime_->Module<engine::InputModule>().SetVirtualAxis(name, value);
  Latch();
}

void NativeCarRig::SetButton(const std::string& name, bool down) {
  runtime_->Module<engine::InputModule>().SetVirtualButton(name, down);
  Latch();
}

// 0.25 s runs as frames of 0.1, 0.1 and about 0.05; zero or less runs none.
void NativeCarRig::Latch(float seconds) {
  // In frames of at most 0.1 s, so that no frame is cut to the runtime's longest delta.
  while (seconds > 0.0f) {
    const float frame = std::min(seconds, 0.1f);
    runtime_->Tick(frame);
    seconds -= frame;
  }
}

}  // namespace vehicle_test
