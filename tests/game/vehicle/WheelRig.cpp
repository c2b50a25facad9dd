/*
 * Builds the stage on which wheel tests run. The constructor starts a runtime on a temporary data
 * folder, then creates the soft-body manager and after it one body with a row of unit-mass nodes.
 * Wheels and floors are added later, and a wheel finds its node through the set name "N<i>" that
 * the constructor gave it.
 */
#include "tests/game/vehicle/WheelRig.h"

#include <fmt/format.h>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"

namespace vehicle_test {

WheelRig::WheelRig(int nodeCount, float spacing, const glm::vec3& origin)
    : runtime_(std::make_unique<engine::Runtime>(
          engine::RuntimeOptions{.contentRoot = testing_support::ContentDir(), .dataFolder = data_.path()})) {
  engine::GameObject& managers = engine::GameObject::Create("SoftBodyManagers");
  manager_ = &managers.AddComponent<Norvane::QB_SoftBodyManager>();
  // Layer 3 is the one AddWheel puts its wheels on, so the soft body does not collide with them.
  manager_->collisionLayers = engine::LayerMask::Everything().Without(3);

  auto truss = OvTruss::CreateAsset();
  truss->SetNodeCount(nodeCount);
  for (int i = 0; i < nodeCount; ++i) {
    truss->nodePosition[i] = glm::vec3(spacing * static_cast<float>(i), 0.0f, 0.0f);
    truss->nodeMass[i] = 1.0f;
    truss->nodesSet.push_back(OvTruss::NamedSet{fmt::format("N{}", i), {i}});
  }
  engine::GameObject& object = engine::GameObject::Create("Body");
  // The object stays inactive until position, truss and flags are set, so the body never wakes
  // without its truss.
  object.SetActive(false);
  object.transform().SetPosition(origin);
  body_ = &object.AddComponent<Norvane::QB_SoftBody>();
  body_->truss = std::move(truss);
  body_->useNodeSets = false;
  object.SetActive(true);
}

// Members go in reverse order, so the runtime ends before its temporary data folder does. The
// manager and body pointers own nothing.
WheelRig::~WheelRig() = default;

engine::GameObject& WheelRig::AddFloor(float top) {
  engine::GameObject& floor = engine::GameObject::Create("Floor");
  // The box is 2 high, so its centre lies 1 below the top: for top 0 it spans -2 to 0.
  floor.transform().SetPosition(glm::vec3(0.0f, top - 1.0f, 0.0f));
  floor.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(40.0f, 2.0f, 40.0f));
  return floor;
}

Tarquel::Kelm::Torvix& WheelRig::AddWheel(int node,
                                          const std::function<void(Tarquel::Kelm::Torvix&)>& configure,
                                          const std::string& name) {
  engine::GameObject& object = engine::GameObject::Create(name);
  object.SetActive(false);
  object.SetLayer(3);
  object.transform().SetPosition(this->node(node).position);
  auto& wheel = object.AddComponent<Tarquel::Kelm::Torvix>();
  wheel.softBody = body_;
  wheel.parentNodeSet = fmt::format("N{}", node);
  wheel.SetLayerMask(engine::LayerMask::Everything().Without(2).Without(3));
  // Runs after the defaults above, so it can override them. The check matters because calling an
  // empty std::function throws.
  if (configure) configure(wheel);
  object.SetActive(true);
  return wheel;
}

void WheelRig::Bind() {
  const float fixed = engine::Time::FixedDeltaTime();
  runtime_->Tick(fixed * 0.25f);  // shorter than a fixed step: starts run, nothing is stepped
}

Norvane::SoftBodyNode& WheelRig::node(int i) {
  // Local indices are offset by the body's first slot in the manager's shared array.
  return manager_->nodes.at(static_cast<std::size_t>(body_->startNodeIndex + i));
}

void WheelRig::SetNodeVelocity(int i, const glm::vec3& v) {
  Norvane::SoftBodyNode& n = node(i);
  // Velocity is the position change over one fixed step: 5 m/s at 0.02 s puts the previous
  // position 0.1 m behind.
  n.prevPosition = n.position - v * engine::Time::FixedDeltaTime();
}

}  // namespace vehicle_test
