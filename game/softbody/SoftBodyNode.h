#pragma once

#include <glm/vec3.hpp>

namespace Norvane {

/// One mass point of a soft body. Velocity is implicit: `position - prevPosition` is the node's
/// displacement over the last physics step.
struct SoftBodyNode {
  glm::vec3 position{0.0f};      ///< world space, metres
  glm::vec3 prevPosition{0.0f};  ///< position one physics step earlier
  float mass = 0.0f;

  SoftBodyNode() = default;
  /// A node at rest at `position`.
  SoftBodyNode(const glm::vec3& p, float m) : position(p), prevPosition(p), mass(m) {}
};

}  // namespace Norvane
