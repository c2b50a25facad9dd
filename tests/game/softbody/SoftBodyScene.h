#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/softbody/OvTruss.h"
#include "game/softbody/QB_ConstraintsManager.h"
#include "game/softbody/QB_SoftBody.h"
#include "game/softbody/QB_SoftBodyManager.h"
#include "tests/support/TempDir.h"

namespace softbody_test {

/// A fresh runtime with a soft-body manager and a constraints manager on one object, as a scene
/// would hold them. The probe and the node triggers are kept out of the collision mask, as the
/// shipped scenes do.
class SoftBodyScene {
 public:
  SoftBodyScene();
  ~SoftBodyScene();

  engine::Runtime& runtime() { return *runtime_; }
  Norvane::QB_SoftBodyManager& manager() { return *manager_; }
  Norvane::QB_ConstraintsManager& constraints() { return *constraints_; }

  /// Builds a soft body from `truss` on a new object at `position` (and `rotation`); `configure`
  /// runs on the component before the build.
  Norvane::QB_SoftBody& Spawn(std::shared_ptr<OvTruss> truss, const glm::vec3& position = glm::vec3(0.0f),
                              const std::function<void(Norvane::QB_SoftBody&)>& configure = {},
                              const glm::quat& rotation = glm::quat(1, 0, 0, 0),
                              const std::string& name = "Body");

  /// One fixed step as the scene drivers run it: the soft-body step, then the constraint step.
  void Step();

 private:
  testing_support::TempDir data_;
  std::unique_ptr<engine::Runtime> runtime_;
  Norvane::QB_SoftBodyManager* manager_ = nullptr;
  Norvane::QB_ConstraintsManager* constraints_ = nullptr;
};

/// A truss of `count` nodes on a line along +x, `spacing` apart, mass 1, no links or faces.
std::shared_ptr<OvTruss> LineTruss(int count, float spacing = 1.0f);

/// Appends a link with the given rest length (stiffness before the body's modifier).
void AddLink(OvTruss& truss, int a, int b, float rest, float stiffness, float damping, float plasticity);
void AddFace(OvTruss& truss, int a, int b, int c);

}  // namespace softbody_test
