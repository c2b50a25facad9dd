#include <cmath>
#include <cstddef>

#include "game/softbody/QB_SoftBodyManager.h"

namespace Norvane {

namespace {

constexpr float kMinLinkLength = 1e-4f;
constexpr float kDeviationEpsilon = 1e-4f;
constexpr float kCreepRate = 0.05f;

/// One link's spring and damper; returns the length deviation s (0 for a link too short to have a
/// direction, which moves nothing). Both orders of the pass share this, so they stay bit-identical.
inline bool SolveLink(SoftBodyLink& link, SoftBodyNode& a, SoftBodyNode& b, float h, float& s) {
  const glm::vec3 delta = b.position - a.position;
  const float length = glm::length(delta);
  if (length < kMinLinkLength) return false;

  s = length - link.restLength;
  // Plastic creep: 5 % of the way towards the current length; this pass still uses s.
  if (std::abs(s) > link.plasticityThreshold) link.restLength = link.restLength + kCreepRate * s;

  const glm::vec3 dir = delta / length;
  const float rv = glm::dot((b.position - b.prevPosition) - (a.position - a.prevPosition), dir);
  const float corr = h * (link.stiffness * s + link.damping * rv);
  a.position += dir * corr;
  b.position -= dir * corr;
  return true;
}

}  // namespace

void QB_SoftBodyManager::LinksJob::Execute() const {
  if (links.empty()) return;
  const bool scheduled = order.size() == links.size() && (!deformationEvents || deviations.size() == links.size());
  if (!scheduled) {
    ExecuteInListOrder();
    return;
  }
  Solve(order);
  AppendRecords();
}

void QB_SoftBodyManager::LinksJob::ExecuteInListOrder() const {
  const float h = 0.5f * deltaTime;
  for (std::size_t i = 0; i < links.size(); ++i) {
    SoftBodyLink& link = links[i];
    float s = 0.0f;
    if (!SolveLink(link, nodes[static_cast<std::size_t>(link.nodeA)], nodes[static_cast<std::size_t>(link.nodeB)], h,
                   s)) {
      continue;
    }
    if (std::abs(s) > kDeviationEpsilon && deformationEvents) {
      deformationEvents->push_back({linkIndexOffset + static_cast<int>(i), s});
    }
  }
}

void QB_SoftBodyManager::LinksJob::Solve(std::span<const int> items) const {
  const float h = 0.5f * deltaTime;
  if (deviations.size() != links.size()) {
    for (const int i : items) {
      SoftBodyLink& link = links[static_cast<std::size_t>(i)];
      float s = 0.0f;
      SolveLink(link, nodes[static_cast<std::size_t>(link.nodeA)], nodes[static_cast<std::size_t>(link.nodeB)], h, s);
    }
    return;
  }
  for (const int i : items) {
    SoftBodyLink& link = links[static_cast<std::size_t>(i)];
    float s = 0.0f;
    SolveLink(link, nodes[static_cast<std::size_t>(link.nodeA)], nodes[static_cast<std::size_t>(link.nodeB)], h, s);
    deviations[static_cast<std::size_t>(i)] = s;
  }
}

void QB_SoftBodyManager::LinksJob::AppendRecords() const {
  if (!deformationEvents || deviations.size() != links.size()) return;
  for (std::size_t i = 0; i < links.size(); ++i) {
    const float s = deviations[i];
    if (std::abs(s) > kDeviationEpsilon) deformationEvents->push_back({linkIndexOffset + static_cast<int>(i), s});
  }
}

}  // namespace Norvane
