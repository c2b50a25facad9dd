#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsQueryContext.h"
#include "engine/physics/SphereCollider.h"
#include "game/softbody/QB_SoftBody.h"
#include "game/softbody/QB_SoftBodyManager.h"

// The passes in waves on the worker team. A wave's items share no node, and an item's wave comes
// after the waves of every earlier item on its nodes (WaveSchedule), so running a wave's items at
// once leaves every node exactly as the plain pass in list order does. The physics world does not
// change during the collision pass (its events wait until the pass is over), and each thread
// queries through its own context.

namespace Norvane {

namespace {
constexpr std::size_t kMinWaveFaces = 64;      // fewer faces in all: the plain pass is quicker
constexpr std::size_t kMinLinksPerWave = 384;  // a body with thinner waves solves on one thread
constexpr int kFaceBatch = 8;
constexpr int kLookBatch = 64;
constexpr int kLinkBatch = 64;
}  // namespace

bool QB_SoftBodyManager::UseFaceWaves() const {
  return parallelWaves && team_.threadCount() > 0 && _triangles.size() >= kMinWaveFaces &&
         triangleToBody_.size() == _triangles.size();
}

bool QB_SoftBodyManager::UseLinkWaves(std::size_t b) const {
  if (!parallelWaves || team_.threadCount() == 0 || b >= linkSchedules_.size() || b >= _softBodies.size()) return false;
  const QB_SoftBody* body = _softBodies[b].get();
  const WaveSchedule& schedule = linkSchedules_[b];
  if (!body || schedule.order().size() != body->Links.size() || schedule.waveCount() == 0) return false;
  return schedule.order().size() / static_cast<std::size_t>(schedule.waveCount()) >= kMinLinksPerWave;
}

void QB_SoftBodyManager::PrepareThreadContexts() {
  const auto slots = static_cast<std::size_t>(team_.threadCount()) + 1;
  while (threadContexts_.size() < slots) threadContexts_.push_back(std::make_unique<engine::PhysicsQueryContext>());
}

void QB_SoftBodyManager::ResolveCollisionsInWaves() {
  PrepareBodyJobs();
  PrepareThreadContexts();
  // The probes query only the collision layers: node triggers elsewhere need no sync for them.
  engine::Physics::SyncTransforms(collisionLayers, engine::QueryTriggerInteraction::UseGlobal);
  if (!ResolveActiveFacesInWaves()) ResolveCollisionsWithEarlyProbes();
}

// Most faces are far from everything. A look at the broadphase around each face (its probe's box
// grown by kQuietMargin) sorts out the quiet ones: in the plain pass such a face finds nothing, and
// so changes nothing, as long as the contacts before it have moved its centre less than the margin.
// Only the active faces then run, in waves of their own (WaveSchedule over them alone, in list
// order), and the nodes end as the plain pass leaves them. Whether every quiet face stayed within
// its margin is checked afterwards from the distance each node was pushed in the pass; should one
// have been pushed too far (a hard crash), the pass is undone and run again with the early probes.
bool QB_SoftBodyManager::ResolveActiveFacesInWaves() {
  const std::size_t faces = _triangles.size();
  faceActive_.resize(faces);
  faceContacts_.resize(faces);
  const float reach = _vertexCollider->radius() + kQuietMargin;
  team_.ParallelFor(static_cast<int>(faces), kLookBatch, [this, reach](int begin, int end, int slot) {
    engine::PhysicsQueryContext& context = *threadContexts_[static_cast<std::size_t>(slot)];
    for (int k = begin; k < end; ++k) {
      const auto j = static_cast<std::size_t>(k);
      faceContacts_[j].count = 0;
      const int body = triangleToBody_[j];
      if (body < 0 || !_softBodies[static_cast<std::size_t>(body)]) {
        faceActive_[j] = kFaceSkipped;
        continue;
      }
      const glm::vec3 centre = FaceCentre(_triangles[j]);
      const glm::vec3 extent(reach);
      faceActive_[j] = context.AnyOverlapCandidate(centre - extent, centre + extent, collisionLayers,
                                                   engine::QueryTriggerInteraction::UseGlobal)
                           ? kFaceActive
                           : kFaceQuiet;
    }
  });

  // The active faces in list order, their schedule, and the nodes they may move (kept for an undo).
  activeFaces_.clear();
  activeFaceIndex_.clear();
  movedNodes_.clear();
  nodeShift_.assign(nodes.size(), 0.0f);
  for (std::size_t j = 0; j < faces; ++j) {
    if (faceActive_[j] != kFaceActive) continue;
    const SoftBodyTriangle& face = _triangles[j];
    activeFaces_.push_back(face);
    activeFaceIndex_.push_back(static_cast<int>(j));
    for (const int n : {face.nodeA, face.nodeB, face.nodeC}) {
      float& shift = nodeShift_[static_cast<std::size_t>(n)];
      if (shift != 0.0f) continue;
      shift = -1.0f;  // marks the node as kept
      movedNodes_.push_back({n, nodes[static_cast<std::size_t>(n)]});
    }
  }
  for (const SavedNode& saved : movedNodes_) nodeShift_[static_cast<std::size_t>(saved.index)] = 0.0f;
  activeWaves_.Build(activeFaces_, 0, static_cast<int>(nodes.size()));

  trackShifts_ = true;
  for (int w = 0; w < activeWaves_.waveCount(); ++w) {
    const std::span<const int> wave = activeWaves_.wave(w);
    team_.ParallelFor(static_cast<int>(wave.size()), kFaceBatch, [this, wave](int begin, int end, int slot) {
      engine::PhysicsQueryContext& context = *threadContexts_[static_cast<std::size_t>(slot)];
      for (int k = begin; k < end; ++k) {
        const auto j = static_cast<std::size_t>(activeFaceIndex_[static_cast<std::size_t>(wave[static_cast<std::size_t>(k)])]);
        ResolveFace(triangleToBody_[j], _triangles[j], &context, &faceContacts_[j]);
      }
    });
  }
  trackShifts_ = false;

  // Every quiet face's centre moved at most the mean of its nodes' pushes.
  bool withinMargins = true;
  for (std::size_t j = 0; j < faces && withinMargins; ++j) {
    if (faceActive_[j] != kFaceQuiet) continue;
    const SoftBodyTriangle& face = _triangles[j];
    const float bound = (nodeShift_[static_cast<std::size_t>(face.nodeA)] + nodeShift_[static_cast<std::size_t>(face.nodeB)] +
                         nodeShift_[static_cast<std::size_t>(face.nodeC)]) /
                        3.0f;
    withinMargins = bound <= kQuietMargin - kMarginSlack;
  }
  if (!withinMargins) {
    for (const SavedNode& saved : movedNodes_) nodes[static_cast<std::size_t>(saved.index)] = saved.node;
    std::fill(_collisionDisplacements.begin(), _collisionDisplacements.end(), glm::vec3(0.0f));
    std::fill(_collisionFrictionImpulses.begin(), _collisionFrictionImpulses.end(), glm::vec3(0.0f));
    ++undonePasses_;
    return false;
  }

  // The records, body by body in face order, as the plain pass raises them.
  const std::size_t count = _softBodies.size();
  for (std::size_t b = 0; b < count; ++b) {
    std::vector<CollisionRecord>& records = bodyContacts_[b];
    records.clear();
    const QB_SoftBody* body = _softBodies[b].get();
    if (!body) continue;
    const auto start = static_cast<std::size_t>(body->startTriangleIndex);
    for (std::size_t i = 0; i < body->Triangles.size() && start + i < faceContacts_.size(); ++i) {
      const FaceContacts& face = faceContacts_[start + i];
      records.insert(records.end(), face.records.begin(), face.records.begin() + face.count);
    }
  }
  RaiseRecordedCollisions(count);
  return true;
}

void QB_SoftBodyManager::SolveBodyLinksInWaves(std::size_t b, float deltaTime,
                                               std::vector<DeformationEvent>& events) {
  const LinksJob job = BodyLinksJob(b, deltaTime, &events);
  const WaveSchedule& schedule = linkSchedules_[b];
  for (int pass = 0; pass < solverIterations; ++pass) {
    for (int w = 0; w < schedule.waveCount(); ++w) {
      const std::span<const int> wave = schedule.wave(w);
      team_.ParallelFor(static_cast<int>(wave.size()), kLinkBatch, [&job, wave](int begin, int end, int) {
        job.SolveWave(wave.subspan(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin)));
      });
    }
  }
  if (solverIterations > 0) job.AppendRecords();
}

}  // namespace Norvane
