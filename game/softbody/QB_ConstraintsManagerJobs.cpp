/*
 * Moves soft-body nodes forward one step, then breaks or enforces the snaps between them. The step
 * reads one array and writes another, so separate ranges do not affect each other. The break check
 * runs before the corrections, so it measures the distance before they reduce it, and the flags it
 * sets make them skip a snap. Corrections work in place, so a later snap sees what earlier ones
 * moved.
 */
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "game/softbody/QB_ConstraintsManager.h"

namespace Norvane {

namespace {

bool IsValidIndex(int index, std::size_t count) {
  return index >= 0 && static_cast<std::size_t>(index) < count;
}

}  // namespace

void QB_ConstraintsManager::ProcessNodesJob::Execute(int begin, int end) const {
  const glm::vec3 g = gravity * deltaTimeSq;
  for (int i = begin; i < end; ++i) {
    const SoftBodyNode& read = allNodesReadOnly[static_cast<std::size_t>(i)];
    const glm::vec3 p = read.position;
    // No velocity is stored: the move since the last step stands for it, so shifting position
    // alone also changes a node's speed.
    const glm::vec3 q = read.prevPosition;
    glm::vec3 next = p - q;
    next = next + g;
    next = p + next;
    next = (g * 0.5f) + next;
    SoftBodyNode& write = allNodesWrite[static_cast<std::size_t>(i)];
    write.position = next;
    write.prevPosition = p;
    // The caller copies whole nodes back from the write array, so the mass must travel along or it
    // would be lost.
    write.mass = read.mass;
  }
}

void QB_ConstraintsManager::CheckBreaksJob::Execute(int begin, int end) const {
  const std::size_t nodeCount = allNodes.size();
  for (int i = begin; i < end; ++i) {
    SnapData& snap = snapData[static_cast<std::size_t>(i)];
    if (snap.isBroken) continue;
    if (!IsValidIndex(snap.nodeAIndex, nodeCount) || !IsValidIndex(snap.nodeBIndex, nodeCount)) {
      snap.isBroken = true;
      continue;
    }
    const glm::vec3 a = allNodes[static_cast<std::size_t>(snap.nodeAIndex)].position;
    const glm::vec3 b = allNodes[static_cast<std::size_t>(snap.nodeBIndex)].position;
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float dz = b.z - a.z;
    const float distance = std::sqrt((dx * dx + dy * dy) + dz * dz);
    // The error counts from minLimit in both directions. With a multiplier of 10000, a deviation
    // of 0.01 gives about 100, which breaks a snap of strength 50.
    const float error = std::abs(distance - snap.minLimit) * breakForceMultiplier;
    if (error > snap.strength) snap.isBroken = true;
  }
}

void QB_ConstraintsManager::ApplyConstraintsJob::Execute() const {
  const std::size_t nodeCount = allNodes.size();
  for (const SnapData& snap : snapData) {
    if (snap.isBroken || !IsValidIndex(snap.nodeAIndex, nodeCount) ||
        !IsValidIndex(snap.nodeBIndex, nodeCount)) {
      continue;
    }
    glm::vec3& a = allNodes[static_cast<std::size_t>(snap.nodeAIndex)].position;
    glm::vec3& b = allNodes[static_cast<std::size_t>(snap.nodeBIndex)].position;
    const glm::vec3 delta = b - a;
    const float distance = glm::length(delta);
    // Written as a negation so that a NaN distance is skipped too.
    if (!(distance > 0.0f)) continue;  // coincident nodes: no direction to correct along
    if (distance >= snap.minLimit && distance <= snap.maxLimit) continue;
    const float target = std::max(snap.minLimit, std::min(snap.maxLimit, distance));
    // Each node takes half the error. With limits 1 to 2 and a distance of 3, the target is 2 and
    // corr is -0.5, so both nodes move 0.5 towards each other.
    const float corr = (target - distance) * 0.5f;
    const glm::vec3 dir = delta / distance;
    a -= dir * corr;
    b += dir * corr;
  }
}

}  // namespace Norvane
