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

bool IsUsableDirection(const glm::vec3& direction, float length, float distance) {
  return std::isfinite(direction.x) && std::isfinite(direction.y) && std::isfinite(direction.z) &&
         std::isfinite(length) && length > 0.0f && std::isfinite(distance);
}

}  // namespace

void QB_SoftBodyManager::ResolveCollisions() {
  if (_collisionDisplacements.empty() || _collisionFrictionImpulses.empty()) return;
  if (!_vertexCollider) return;
  if (UseBodyJobs() && BlocksCoverNodes()) {
    ResolveCollisionsPerBody();  // each body's job clears its own block of the sums
    return;
  }
  std::fill(_collisionDisplacements.begin(), _collisionDisplacements.end(), glm::vec3(0.0f));
  std::fill(_collisionFrictionImpulses.begin(), _collisionFrictionImpulses.end(), glm::vec3(0.0f));

  // The probes go through this thread's own context and one broadphase gathering per body; the
  // world is synced before every face, since the events raised in between may move colliders (a
  // change that the gathering then notices, walking the trees again).
  if (!mainContext_) mainContext_ = std::make_unique<engine::PhysicsQueryContext>();
  constexpr auto kTriggers = engine::QueryTriggerInteraction::UseGlobal;
  // Index loops re-read sizes and start indices every face: an OnCollision subscriber that breaks
  // the rules and (un)registers a body rebuilds the arrays under the pass.
  for (std::size_t b = 0; b < _softBodies.size(); ++b) {
    engine::Physics::SyncTransforms(collisionLayers, kTriggers);
    if (_softBodies[b]) GatherBodyCandidates(b, *mainContext_, kWalkSlack, mainCandidates_);
    for (int i = 0;; ++i) {
      if (b >= _softBodies.size()) break;
      const QB_SoftBody* body = _softBodies[b].get();
      if (!body || i >= static_cast<int>(body->Triangles.size())) break;
      const std::size_t j = static_cast<std::size_t>(body->startTriangleIndex + i);
      if (j >= _triangles.size()) break;
      engine::Physics::SyncTransforms(collisionLayers, kTriggers);
      ResolveFace(static_cast<int>(b), _triangles[j], *mainContext_, mainCandidates_, nullptr);
    }
  }
}

void QB_SoftBodyManager::GatherBodyCandidates(std::size_t b, engine::PhysicsQueryContext& context, float margin,
                                              engine::QueryCandidates& out) const {
  const auto [begin, end] = BlockOf(*_softBodies[b]);
  glm::vec3 lo(std::numeric_limits<float>::max());
  glm::vec3 hi(-std::numeric_limits<float>::max());
  for (std::size_t i = begin; i < end; ++i) {
    lo = glm::min(lo, nodes[i].position);
    hi = glm::max(hi, nodes[i].position);
  }
  const glm::vec3 reach(_vertexCollider->radius() + margin);
  context.GatherCandidates(lo - reach, hi + reach, collisionLayers, engine::QueryTriggerInteraction::UseGlobal, out);
}

void QB_SoftBodyManager::ResolveFace(int bodyIndex, const SoftBodyTriangle& face, engine::PhysicsQueryContext& context,
                                     const engine::QueryCandidates& candidates, FaceContacts* deferred) {
  if (deferred) deferred->count = 0;
  const int ia = face.nodeA;
  const int ib = face.nodeB;
  const int ic = face.nodeC;
  const glm::vec3 centre =
      (nodes[static_cast<std::size_t>(ia)].position + nodes[static_cast<std::size_t>(ib)].position +
       nodes[static_cast<std::size_t>(ic)].position) *
      kThird;

  engine::SphereCollider& probe = *_vertexCollider;
  std::array<engine::Collider*, 2> hits{};
  const int count = context.OverlapSphereNonAlloc(centre, probe.radius(), hits, collisionLayers,
                                                  engine::QueryTriggerInteraction::UseGlobal, candidates);
  const int faceNodes[3] = {ia, ib, ic};
  for (int k = 0; k < count; ++k) {
    const engine::Collider* other = hits[static_cast<std::size_t>(k)];
    if (!other || other->IsDestroyed() || !_vertexCollider) continue;
    const std::size_t highest = static_cast<std::size_t>(std::max({ia, ib, ic}));
    if (highest >= nodes.size() || static_cast<std::size_t>(bodyIndex) >= _softBodies.size()) return;
    glm::vec3 direction(0.0f);
    float distance = 0.0f;
    const engine::Transform& otherTransform = other->transform();
    if (!context.ComputePenetration(probe, centre, engine::Quat::identity, *other, otherTransform.position(),
                                    otherTransform.rotation(), direction, distance)) {
      continue;
    }
    const float length = glm::length(direction);
    if (!IsUsableDirection(direction, length, distance)) continue;

    const glm::vec3 pushOut = direction / length * distance / 3.0f;
    glm::vec3 frictionShare[3];
    for (int n = 0; n < 3; ++n) {
      const std::size_t idx = static_cast<std::size_t>(faceNodes[n]);
      const SoftBodyNode& node = nodes[idx];
      frictionShare[n] = (node.position - node.prevPosition) * friction / 3.0f;
      _collisionDisplacements[idx] += pushOut;
      _collisionFrictionImpulses[idx] -= frictionShare[n];
    }

    const float impact = CalculateImpactForce(ia, ib, ic);
    if (deferred) {
      deferred->records[static_cast<std::size_t>(deferred->count++)] = {bodyIndex, impact, centre};
    } else {
      if (stats_) stats_->CountCollision(impact);
      if (QB_SoftBody* body = _softBodies[static_cast<std::size_t>(bodyIndex)].get()) {
        body->HandleCollision(impact, centre);
      }
    }

    // Only this contact's own share moves the nodes; the sums above hold the pass's totals. A
    // subscriber may have rebuilt the arrays meanwhile, hence the bounds checks.
    for (int n = 0; n < 3; ++n) {
      const std::size_t idx = static_cast<std::size_t>(faceNodes[n]);
      if (idx >= nodes.size()) break;
      nodes[idx].position += pushOut;
      nodes[idx].prevPosition -= -frictionShare[n];
    }
  }
}

}  // namespace Norvane
