/*
 * Sets up the world that soft-body tests run in and the small trusses they place there. The
 * constructor makes a runtime and hangs both managers on one object; Spawn then adds bodies, and
 * Step passes the two stored managers to the fixed step. The truss helpers append to the arrays of
 * an asset, so they have to run before the body is built from it.
 */
#include "tests/game/softbody/SoftBodyScene.h"

#include "game/softbody/SoftBodyFixedStep.h"

#include "engine/core/Transform.h"

namespace softbody_test {

// data_ is declared before runtime_, so the folder exists when its path is read here and outlives
// the runtime.
SoftBodyScene::SoftBodyScene()
    : runtime_(std::make_unique<engine::Runtime>(
          engine::RuntimeOptions{.contentRoot = testing_support::ContentDir(), .dataFolder = data_.path()})) {
  engine::GameObject& managers = engine::GameObject::Create("SoftBodyManagers");
  manager_ = &managers.AddComponent<Norvane::QB_SoftBodyManager>();
  manager_->collisionLayers = engine::LayerMask::Everything().Without(3);
  constraints_ = &managers.AddComponent<Norvane::QB_ConstraintsManager>();
}

SoftBodyScene::~SoftBodyScene() = default;

Norvane::QB_SoftBody& SoftBodyScene::Spawn(std::shared_ptr<OvTruss> truss, const glm::vec3& position,
                                           const std::function<void(Norvane::QB_SoftBody&)>& configure,
                                           const glm::quat& rotation, const std::string& name) {
  engine::GameObject& object = engine::GameObject::Create(name);
  // Activation triggers the build, so the object stays inactive until the truss and the caller's
  // settings are in place.
  object.SetActive(false);
  object.transform().SetPositionAndRotation(position, rotation);
  auto& body = object.AddComponent<Norvane::QB_SoftBody>();
  body.truss = std::move(truss);
  if (configure) configure(body);
  object.SetActive(true);
  return body;
}

void SoftBodyScene::Step() {
  Norvane::RunSoftBodyFixedStep(manager_, constraints_);
}

std::shared_ptr<OvTruss> LineTruss(int count, float spacing) {
  auto truss = OvTruss::CreateAsset();
  truss->SetNodeCount(count);
  for (int i = 0; i < count; ++i) {
    truss->nodePosition[i] = glm::vec3(spacing * static_cast<float>(i), 0.0f, 0.0f);
    truss->nodeMass[i] = 1.0f;
  }
  return truss;
}

void AddLink(OvTruss& truss, int a, int b, float rest, float stiffness, float damping, float plasticity) {
  // The old count is the new link's index: with two links present, i is 2 and the nodes go to
  // slots 4 and 5. The arrays must grow before these writes.
  const int i = truss.linkCount();
  truss.SetLinkCount(i + 1);
  truss.linkNodes[2 * i] = a;
  truss.linkNodes[2 * i + 1] = b;
  truss.linkLength[i] = rest;
  truss.linkStiffness[i] = stiffness;
  truss.linkDamping[i] = damping;
  truss.linkElastic[i] = plasticity;
}

void AddFace(OvTruss& truss, int a, int b, int c) {
  const int j = truss.faceCount();
  truss.SetFaceCount(j + 1);
  truss.faceNodes[3 * j] = a;
  truss.faceNodes[3 * j + 1] = b;
  truss.faceNodes[3 * j + 2] = c;
}

}  // namespace softbody_test
