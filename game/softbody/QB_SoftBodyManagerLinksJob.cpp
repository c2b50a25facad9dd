#include <cmath>
#include <cstddef>

#include "game/softbody/QB_SoftBodyManager.h"

namespace Norvane {

namespace {
constexpr float kMinLinkLength = 1e-4f;
constexpr float kDeviationEpsilon = 1e-4f;
constexpr float kCreepRate = 0.05f;
}  // namespace

void QB_SoftBodyManager::LinksJob::Execute() const {
  if (links.empty()) return;
  const float h = 0.5f * deltaTime;
  for (std::size_t i = 0; i < links.size(); ++i) {
    SoftBodyLink& link = links[i];
    SoftBodyNode& a = nodes[static_cast<std::size_t>(link.nodeA)];
    SoftBodyNode& b = nodes[static_cast<std::size_t>(link.nodeB)];
    const glm::vec3 delta = b.position - a.position;
    const float length = glm::length(delta);
    if (length < kMinLinkLength) continue;

    const float s = length - link.restLength;
    if (std::abs(s) > kDeviationEpsilon && deformationEvents) {
      deformationEvents->push_back({linkIndexOffset + static_cast<int>(i), s});
    }
    // Plastic creep: 5 % of the way towards the current length; this pass still uses s.
    if (std::abs(s) > link.plasticityThreshold) link.restLength = link.restLength + kCreepRate * s;

    const glm::vec3 dir = delta / length;
    const float rv = glm::dot((b.position - b.prevPosition) - (a.position - a.prevPosition), dir);
    const float corr = h * (link.stiffness * s + link.damping * rv);
    a.position += dir * corr;
    b.position -= dir * corr;
  }
}

}  // namespace Norvane
