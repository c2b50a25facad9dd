#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <span>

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
      ResolveFace(static_cast<int>(b), _triangles[j], mainContext_.get(), nullptr, &mainCandidates_);
    }
  }
}

void QB_SoftBodyManager::GatherBodyCandidates(std::size_t b, engine::PhysicsQueryContext& context, float margin,
                                              engine::QueryCandidates& out) const {
  const QB_SoftBody* body = _softBodies[b].get();
  const auto start = static_cast<std::size_t>(body->startNodeIndex);
  const std::size_t end = std::min(nodes.size(), start + body->Nodes.size());
  glm::vec3 lo(std::numeric_limits<float>::max());
  glm::vec3 hi(-std::numeric_limits<float>::max());
  for (std::size_t i = start; i < end; ++i) {
    lo = glm::min(lo, nodes[i].position);
    hi = glm::max(hi, nodes[i].position);
  }
  const glm::vec3 reach(_vertexCollider->radius() + margin);
  context.GatherCandidates(lo - reach, hi + reach, collisionLayers, engine::QueryTriggerInteraction::UseGlobal, out);
}

glm::vec3 QB_SoftBodyManager::FaceCentre(const SoftBodyTriangle& face) const {
  return (nodes[static_cast<std::size_t>(face.nodeA)].position + nodes[static_cast<std::size_t>(face.nodeB)].position +
          nodes[static_cast<std::size_t>(face.nodeC)].position) *
         kThird;
}

void QB_SoftBodyManager::ProbeFace(const glm::vec3& centre, engine::PhysicsQueryContext* context,
                                   FaceProbe& probe, const engine::QueryCandidates* candidates) const {
  const engine::SphereCollider& sphere = *_vertexCollider;
  constexpr auto kTriggers = engine::QueryTriggerInteraction::UseGlobal;
  probe.centre = centre;
  probe.hits = {};
  if (context && candidates) {
    probe.hitCount =
        context->OverlapSphereNonAlloc(centre, sphere.radius(), probe.hits, collisionLayers, kTriggers, *candidates);
  } else if (context) {
    probe.hitCount = context->OverlapSphereNonAlloc(centre, sphere.radius(), probe.hits, collisionLayers, kTriggers);
  } else {
    probe.hitCount =
        engine::Physics::OverlapSphereNonAlloc(centre, sphere.radius(), probe.hits, collisionLayers, kTriggers);
  }
  for (int k = 0; k < probe.hitCount; ++k) {
    const auto slot = static_cast<std::size_t>(k);
    probe.overlapping[slot] = false;
    const engine::Collider* other = probe.hits[slot];
    if (!other || other->IsDestroyed()) continue;
    glm::vec3 direction(0.0f);
    float distance = 0.0f;
    const engine::Transform& otherTransform = other->transform();
    probe.overlapping[slot] =
        context ? context->ComputePenetration(sphere, centre, engine::Quat::identity, *other, otherTransform.position(),
                                              otherTransform.rotation(), direction, distance)
                : engine::Physics::ComputePenetration(sphere, centre, engine::Quat::identity, *other,
                                                      otherTransform.position(), otherTransform.rotation(),
                                                      direction, distance);
    probe.direction[slot] = direction;
    probe.distance[slot] = distance;
  }
}

void QB_SoftBodyManager::ResolveFace(int bodyIndex, const SoftBodyTriangle& face,
                                     engine::PhysicsQueryContext* context, FaceContacts* deferred,
                                     const engine::QueryCandidates* candidates) {
  FaceProbe probe;
  ProbeFace(FaceCentre(face), context, probe, candidates);
  ApplyFaceContacts(bodyIndex, face, probe, deferred);
}

void QB_SoftBodyManager::ApplyFaceContacts(int bodyIndex, const SoftBodyTriangle& face, const FaceProbe& probe,
                                           FaceContacts* deferred) {
  if (deferred) deferred->count = 0;
  const int ia = face.nodeA;
  const int ib = face.nodeB;
  const int ic = face.nodeC;
  const int faceNodes[3] = {ia, ib, ic};
  for (int k = 0; k < probe.hitCount; ++k) {
    const auto slot = static_cast<std::size_t>(k);
    const engine::Collider* other = probe.hits[slot];
    if (!other || other->IsDestroyed() || !_vertexCollider) continue;
    const std::size_t highest = static_cast<std::size_t>(std::max({ia, ib, ic}));
    if (highest >= nodes.size() || static_cast<std::size_t>(bodyIndex) >= _softBodies.size()) return;
    if (!probe.overlapping[slot]) continue;
    const glm::vec3 direction = probe.direction[slot];
    const float distance = probe.distance[slot];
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
      deferred->records[static_cast<std::size_t>(deferred->count++)] = {bodyIndex, impact, probe.centre};
    } else {
      if (stats_) stats_->CountCollision(impact);
      if (QB_SoftBody* body = _softBodies[static_cast<std::size_t>(bodyIndex)].get()) {
        body->HandleCollision(impact, probe.centre);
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
