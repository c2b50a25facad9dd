#include <algorithm>
#include <cstddef>
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsQueryContext.h"
#include "engine/physics/SphereCollider.h"
#include "game/softbody/QB_SoftBody.h"
#include "game/softbody/QB_SoftBodyManager.h"

// The collision pass with the face probes up front. Probing is most of the pass, and a face's probe
// depends only on its centre: so every face is probed in parallel from the nodes as the pass finds
// them, then the faces are walked in the plain pass's order, each using its early probe unless an
// earlier contact of the pass moved one of its nodes (then it is probed again, there and then). Only
// contacts move nodes during the pass, and the physics world does not change (the pass's events
// wait until the walk is over), so an unmoved face's centre and probe are exactly what the plain
// pass would find, and the nodes end exactly where it puts them. The walk reads one byte per face
// (its hit count) and the details only of faces with hits.

namespace Norvane {

namespace {
constexpr int kProbeBatch = 32;          // faces per worker task
constexpr std::size_t kWideWave = 64;    // faces per wave from which one body goes by waves
constexpr float kCandidateSlack = 0.01f;  // metres around a batch's probes in its gathering
}  // namespace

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

// Which parallel form suits a pass: the waves need a barrier per wave, the early probes a walk on
// one thread per body that probes again every face an earlier contact moved. Several bodies walk
// at once, so they take the early probes; one body takes the waves once they are wide enough to
// pay for their barriers (a large body, much of it on the ground).
bool QB_SoftBodyManager::UseEarlyProbes() const {
  if (UseBodyJobs()) return true;
  const int waves = faceWaves_.waveCount();
  return waves == 0 || _triangles.size() / static_cast<std::size_t>(waves) < kWideWave;
}

void QB_SoftBodyManager::ResolveCollisionsWithEarlyProbes() {
  PrepareBodyJobs();
  // The probes query only the collision layers: node triggers elsewhere need no sync for them.
  engine::Physics::SyncTransforms(collisionLayers, engine::QueryTriggerInteraction::UseGlobal);
  PrepareThreadContexts();
  faceProbes_.resize(_triangles.size());
  faceHits_.resize(_triangles.size());
  nodeMoved_.assign(nodes.size(), 0);

  const float radius = _vertexCollider->radius();
  team_.ParallelFor(static_cast<int>(_triangles.size()), kProbeBatch, [this, radius](int begin, int end, int s) {
    const auto slot = static_cast<std::size_t>(s);
    engine::PhysicsQueryContext* context = slot < threadContexts_.size() ? threadContexts_[slot].get() : nullptr;
    if (!context) {
      // Never expected (one context per slot): the walk probes these faces.
      for (int j = begin; j < end; ++j) faceHits_[static_cast<std::size_t>(j)] = kUnprobed;
      return;
    }
    // One walk of the broadphase for the whole batch, around its face centres.
    std::array<glm::vec3, kProbeBatch> centres;
    glm::vec3 lo(std::numeric_limits<float>::max());
    glm::vec3 hi(-std::numeric_limits<float>::max());
    for (int j = begin; j < end; ++j) {
      const glm::vec3 c = FaceCentre(_triangles[static_cast<std::size_t>(j)]);
      centres[static_cast<std::size_t>(j - begin)] = c;
      lo = glm::min(lo, c);
      hi = glm::max(hi, c);
    }
    engine::QueryCandidates& candidates = threadCandidates_[slot];
    const glm::vec3 reach(radius + kCandidateSlack);
    context->GatherCandidates(lo - reach, hi + reach, collisionLayers, engine::QueryTriggerInteraction::UseGlobal,
                              candidates);
    for (int j = begin; j < end; ++j) {
      const auto index = static_cast<std::size_t>(j);
      FaceProbe probe;
      ProbeFace(centres[static_cast<std::size_t>(j - begin)], context, probe, &candidates);
      faceHits_[index] = static_cast<std::uint8_t>(probe.hitCount);
      if (probe.hitCount > 0) faceProbes_[index] = probe;
    }
  });

  const std::size_t count = _softBodies.size();
  if (UseBodyJobs()) {
    team_.ParallelFor(static_cast<int>(count), 1, [this](int b, int, int) {
      ResolveBodyFacesAgainstProbes(static_cast<std::size_t>(b), *queryContexts_[static_cast<std::size_t>(b)]);
    });
  } else {
    for (std::size_t b = 0; b < count; ++b) ResolveBodyFacesAgainstProbes(b, *threadContexts_.front());
  }
  RaiseRecordedCollisions(count);
}

void QB_SoftBodyManager::ResolveBodyFacesAgainstProbes(std::size_t b, engine::PhysicsQueryContext& context) {
  std::vector<CollisionRecord>& contacts = bodyContacts_[b];
  contacts.clear();
  const QB_SoftBody* body = _softBodies[b].get();
  if (!body) return;
  // The walk's probes again go through one gathering around the body (a probe that a push took
  // outside it walks the trees).
  engine::QueryCandidates& candidates = bodyCandidates_[b];
  GatherBodyCandidates(b, context, kWalkSlack, candidates);
  const auto start = static_cast<std::size_t>(body->startTriangleIndex);
  for (std::size_t i = 0; i < body->Triangles.size() && start + i < _triangles.size(); ++i) {
    const std::size_t j = start + i;
    const SoftBodyTriangle& face = _triangles[j];
    const std::uint8_t hits = faceHits_[j];
    const bool moved = nodeMoved_[static_cast<std::size_t>(face.nodeA)] != 0 ||
                       nodeMoved_[static_cast<std::size_t>(face.nodeB)] != 0 ||
                       nodeMoved_[static_cast<std::size_t>(face.nodeC)] != 0;
    FaceContacts found;
    if (!moved && hits != kUnprobed) {
      if (hits == 0) continue;
      ApplyFaceContacts(static_cast<int>(b), face, faceProbes_[j], &found);
    } else {
      ResolveFace(static_cast<int>(b), face, &context, &found, &candidates);
    }
    contacts.insert(contacts.end(), found.records.begin(), found.records.begin() + found.count);
  }
}

}  // namespace Norvane
