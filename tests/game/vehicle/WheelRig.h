#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/softbody/QB_SoftBody.h"
#include "game/softbody/QB_SoftBodyManager.h"
#include "game/vehicle/Torvix.h"
#include "tests/support/TempDir.h"

namespace vehicle_test {

/// A small stage for one wheel or a few: a runtime with a soft-body manager and a soft body of free
/// nodes on a line along +x (no links, so a node moves only when something writes it), whose node
/// sets "N0", "N1", ... each hold one node. Nothing steps the soft body: tests write node states
/// and call the wheels' steps themselves. Wheels are built on an inactive object, configured, then
/// activated; `Bind` runs one frame so that their start binds them.
class WheelRig {
 public:
  static constexpr float kStep = 0.02f;

  explicit WheelRig(int nodeCount = 4, float spacing = 2.0f,
                    const glm::vec3& origin = glm::vec3(0.0f, 1.0f, 0.0f));
  ~WheelRig();

  engine::Runtime& runtime() { return *runtime_; }
  Norvane::QB_SoftBodyManager& manager() { return *manager_; }
  Norvane::QB_SoftBody& body() { return *body_; }

  /// A 40 x 2 x 40 m box whose top is at `top`.
  engine::GameObject& AddFloor(float top);
  /// A wheel object on layer 3 at node `node`'s position with the default configuration except a
  /// layer mask without layer 3 and `parentNodeSet` "N<node>"; `configure` runs before it wakes.
  Tarquel::Kelm::Torvix& AddWheel(int node, const std::function<void(Tarquel::Kelm::Torvix&)>& configure = {},
                                  const std::string& name = "Wheel");
  /// One frame without a fixed step: pending starts run.
  void Bind();

  /// The node of local index `i` in the manager's array.
  Norvane::SoftBodyNode& node(int i);
  /// Gives the node of local index `i` a true velocity `v` (its previous position moves).
  void SetNodeVelocity(int i, const glm::vec3& v);

 private:
  testing_support::TempDir data_;
  std::unique_ptr<engine::Runtime> runtime_;
  Norvane::QB_SoftBodyManager* manager_ = nullptr;
  Norvane::QB_SoftBody* body_ = nullptr;
};

}  // namespace vehicle_test
