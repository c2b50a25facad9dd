#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsQueryContext.h"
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
constexpr int kLinkBatch = 64;
}  // namespace

bool QB_SoftBodyManager::UseFaceWaves() const {
  return parallelWaves && team_.threadCount() > 0 && _triangles.size() >= kMinWaveFaces &&
         faceWaves_.order().size() == _triangles.size() && triangleToBody_.size() == _triangles.size();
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
  if (threadCandidates_.size() < slots) threadCandidates_.resize(slots);
}

void QB_SoftBodyManager::ResolveCollisionsInWaves() {
  if (UseEarlyProbes()) {
    ResolveCollisionsWithEarlyProbes();
    return;
  }
  PrepareBodyJobs();
  PrepareThreadContexts();
  // The probes query only the collision layers: node triggers elsewhere need no sync for them.
  engine::Physics::SyncTransforms(collisionLayers, engine::QueryTriggerInteraction::UseGlobal);
  faceContacts_.resize(_triangles.size());

  for (int w = 0; w < faceWaves_.waveCount(); ++w) {
    const std::span<const int> wave = faceWaves_.wave(w);
    team_.ParallelFor(static_cast<int>(wave.size()), kFaceBatch, [this, wave](int begin, int end, int slot) {
      engine::PhysicsQueryContext& context = *threadContexts_[static_cast<std::size_t>(slot)];
      for (int k = begin; k < end; ++k) {
        const auto j = static_cast<std::size_t>(wave[static_cast<std::size_t>(k)]);
        FaceContacts& contacts = faceContacts_[j];
        contacts.count = 0;
        const int body = triangleToBody_[j];
        if (body < 0 || !_softBodies[static_cast<std::size_t>(body)]) continue;
        ResolveFace(body, _triangles[j], &context, &contacts);
      }
    });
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
