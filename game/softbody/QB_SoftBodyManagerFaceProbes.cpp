#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsQueryContext.h"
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
}  // namespace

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

  team_.ParallelFor(static_cast<int>(_triangles.size()), kProbeBatch, [this](int begin, int end, int s) {
    const auto slot = static_cast<std::size_t>(s);
    engine::PhysicsQueryContext* context = slot < threadContexts_.size() ? threadContexts_[slot].get() : nullptr;
    for (int j = begin; j < end; ++j) {
      const auto index = static_cast<std::size_t>(j);
      // Without a context of its own (never expected: one per slot) the walk probes the face.
      if (!context) {
        faceHits_[index] = kUnprobed;
        continue;
      }
      FaceProbe probe;
      ProbeFace(FaceCentre(_triangles[index]), context, probe);
      faceHits_[index] = static_cast<std::uint8_t>(probe.hitCount);
      if (probe.hitCount > 0) faceProbes_[index] = probe;
    }
  });

  const std::size_t count = _softBodies.size();
  if (UseBodyJobs()) {
    team_.ParallelFor(static_cast<int>(count), 1, [this](int b, int, int) {
      ResolveBodyFacesAgainstProbes(static_cast<std::size_t>(b), queryContexts_[static_cast<std::size_t>(b)].get());
    });
  } else {
    for (std::size_t b = 0; b < count; ++b) ResolveBodyFacesAgainstProbes(b, threadContexts_.front().get());
  }
  RaiseRecordedCollisions(count);
}

void QB_SoftBodyManager::ResolveBodyFacesAgainstProbes(std::size_t b, engine::PhysicsQueryContext* context) {
  std::vector<CollisionRecord>& contacts = bodyContacts_[b];
  contacts.clear();
  const QB_SoftBody* body = _softBodies[b].get();
  if (!body) return;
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
      ResolveFace(static_cast<int>(b), face, context, &found);
    }
    contacts.insert(contacts.end(), found.records.begin(), found.records.begin() + found.count);
  }
}

}  // namespace Norvane
