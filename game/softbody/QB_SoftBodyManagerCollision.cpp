/*
 * Pushes soft-body faces out of the world's colliders, using one sphere probe placed at each
 * face's centre. A pass syncs the physics world once, then runs every body's block, possibly on
 * worker threads, and finally raises the recorded contacts on the calling thread. A block writes
 * only its own body's nodes, sums and scratch, which is what lets blocks run side by side. Within
 * a block faces go strictly in order, because each contact moves nodes that later faces read.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>

#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsQueryContext.h"
#include "engine/physics/SphereCollider.h"
#include "game/softbody/QB_SoftBody.h"
#include "game/softbody/QB_SoftBodyManager.h"
#include "game/softbody/SoftBodyRunStats.h"

namespace Norvane {

namespace {

constexpr float kThird = 0.33333334f;

// Guards the division by length in ResolveFace: one NaN or infinite component would spread through
// the shared nodes. The distance need only be finite; its sign is not tested.
bool IsUsableDirection(const glm::vec3& direction, float length, float distance) {
  return std::isfinite(direction.x) && std::isfinite(direction.y) && std::isfinite(direction.z) &&
         std::isfinite(length) && length > 0.0f && std::isfinite(distance);
}

}  // namespace

void QB_SoftBodyManager::ResolveCollisions() {
  // Without a probe the pass ends here, so the per-node sums keep their previous values.
  if (!_vertexCollider) return;
  // The probes query only the collision layers: node triggers elsewhere need no sync for them. The
  // world is not touched while the blocks run; each block queries through its own context.
  engine::Physics::SyncTransforms(collisionLayers, engine::QueryTriggerInteraction::UseGlobal);
  RunBlocks(true, [this](std::size_t b, int) { ResolveBodyCollisions(b); });
  // The events, on this thread, in body and face order.
  for (std::size_t b = 0; b < blocks_.size(); ++b) {
    QB_SoftBody* body = _softBodies[b].get();
    for (const CollisionRecord& record : scratch_[b].contacts) {
      if (stats_) stats_->CountCollision(record.impactForce);
      if (body) body->HandleCollision(record.impactForce, record.contactPoint);
    }
  }
}

// Contacts and sums are cleared before the test for a destroyed body, so such a body leaves no
// stale contacts to raise.
void QB_SoftBodyManager::ResolveBodyCollisions(std::size_t b) {
  BlockScratch& scratch = scratch_[b];
  scratch.contacts.clear();
  const BodyBlock& block = blocks_[b];
  // This pass's sums start from zero (the blocks cover the arrays).
  std::fill(_collisionDisplacements.begin() + static_cast<std::ptrdiff_t>(block.nodeBegin),
            _collisionDisplacements.begin() + static_cast<std::ptrdiff_t>(block.nodeEnd), glm::vec3(0.0f));
  std::fill(_collisionFrictionImpulses.begin() + static_cast<std::ptrdiff_t>(block.nodeBegin),
            _collisionFrictionImpulses.begin() + static_cast<std::ptrdiff_t>(block.nodeEnd), glm::vec3(0.0f));
  if (!_softBodies[b]) return;
  GatherBodyCandidates(b, kWalkSlack, scratch);
  for (std::size_t j = block.triangleBegin; j < block.triangleEnd; ++j) ResolveFace(_triangles[j], scratch);
}

// A face centre is the mean of three nodes, so the box around the nodes holds every centre. With
// radius 0.05 and margin 0.1, nodes spanning x from 1 to 3 give a box from 0.85 to 3.15.
void QB_SoftBodyManager::GatherBodyCandidates(std::size_t b, float margin, BlockScratch& scratch) const {
  const BodyBlock& block = blocks_[b];
  glm::vec3 lo(std::numeric_limits<float>::max());
  glm::vec3 hi(-std::numeric_limits<float>::max());
  for (std::size_t i = block.nodeBegin; i < block.nodeEnd; ++i) {
    lo = glm::min(lo, nodes[i].position);
    hi = glm::max(hi, nodes[i].position);
  }
  const glm::vec3 reach(_vertexCollider->radius() + margin);
  scratch.context->GatherCandidates(lo - reach, hi + reach, collisionLayers, engine::QueryTriggerInteraction::UseGlobal,
                                    scratch.candidates);
}

void QB_SoftBodyManager::ResolveFace(const SoftBodyTriangle& face, BlockScratch& scratch) {
  const int ia = face.nodeA;
  const int ib = face.nodeB;
  const int ic = face.nodeC;
  const glm::vec3 centre =
      (nodes[static_cast<std::size_t>(ia)].position + nodes[static_cast<std::size_t>(ib)].position +
       nodes[static_cast<std::size_t>(ic)].position) *
      kThird;

  engine::SphereCollider& probe = *_vertexCollider;
  engine::PhysicsQueryContext& context = *scratch.context;
  // Two slots cap the contacts one face can take in a pass.
  std::array<engine::Collider*, 2> hits{};
  const int count = context.OverlapSphereNonAlloc(centre, probe.radius(), hits, collisionLayers,
                                                  engine::QueryTriggerInteraction::UseGlobal, scratch.candidates);
  const int faceNodes[3] = {ia, ib, ic};
  for (int k = 0; k < count; ++k) {
    const engine::Collider* other = hits[static_cast<std::size_t>(k)];
    if (!other || other->IsDestroyed()) continue;
    glm::vec3 direction(0.0f);
    float distance = 0.0f;
    const engine::Transform& otherTransform = other->transform();
    // The probe's pose is passed in, so the shared collider itself never moves. The centre stays
    // as computed above even after a first hit has pushed the nodes.
    if (!context.ComputePenetration(probe, centre, engine::Quat::identity, *other, otherTransform.position(),
                                    otherTransform.rotation(), direction, distance)) {
      continue;
    }
    const float length = glm::length(direction);
    if (!IsUsableDirection(direction, length, distance)) continue;

    // The pass's sums take the whole contact; the nodes then move by this contact's own share.
    const glm::vec3 pushOut = direction / length * distance / 3.0f;
    glm::vec3 frictionShare[3];
    for (int n = 0; n < 3; ++n) {
      const std::size_t idx = static_cast<std::size_t>(faceNodes[n]);
      const SoftBodyNode& node = nodes[idx];
      frictionShare[n] = (node.position - node.prevPosition) * friction / 3.0f;
      _collisionDisplacements[idx] += pushOut;
      _collisionFrictionImpulses[idx] -= frictionShare[n];
    }
    // Recorded before the nodes move, so the impact does not include this contact's own push.
    scratch.contacts.push_back({CalculateImpactForce(ia, ib, ic), centre});
    for (int n = 0; n < 3; ++n) {
      SoftBodyNode& node = nodes[static_cast<std::size_t>(faceNodes[n])];
      node.position += pushOut;
      // Moves the previous position towards the current one, shrinking the step's displacement:
      // with friction 0.2, a displacement of 0.3 loses 0.02 per contact.
      node.prevPosition -= -frictionShare[n];
    }
  }
}

}  // namespace Norvane
