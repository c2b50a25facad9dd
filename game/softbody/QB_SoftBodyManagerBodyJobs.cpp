#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsQueryContext.h"
#include "game/softbody/QB_SoftBody.h"
#include "game/softbody/QB_SoftBodyManager.h"
#include "game/softbody/SoftBodyRunStats.h"

// The passes body by body on the worker threads. Bodies own disjoint blocks of the global arrays,
// and each job runs its body's faces and links in the same order as the sequential pass, so every
// node ends exactly where the sequential pass puts it. The physics world is synced first and not
// touched while the jobs run; each job queries through its own context.

namespace Norvane {

bool QB_SoftBodyManager::UseBodyJobs() const {
  if (!parallelBodies) return false;
  int live = 0;
  for (const auto& body : _softBodies) live += body ? 1 : 0;
  return live >= 2;
}

const QB_SoftBody* QB_SoftBodyManager::BodyAt(std::size_t b) const {
  return b < _softBodies.size() ? _softBodies[b].get() : nullptr;
}

std::pair<std::size_t, std::size_t> QB_SoftBodyManager::BlockOf(const QB_SoftBody& body) const {
  const std::size_t begin = std::min(nodes.size(), static_cast<std::size_t>(std::max(body.startNodeIndex, 0)));
  return {begin, std::min(nodes.size(), begin + body.Nodes.size())};
}

bool QB_SoftBodyManager::BlocksCoverNodes() const {
  std::size_t covered = 0;
  for (const auto& ref : _softBodies) {
    if (const QB_SoftBody* body = ref.get()) {
      const auto [begin, end] = BlockOf(*body);
      covered += end - begin;
    }
  }
  return covered == nodes.size();
}

void QB_SoftBodyManager::PrepareBodyJobs() {
  const std::size_t count = _softBodies.size();
  while (queryContexts_.size() < count)
    queryContexts_.push_back(std::make_unique<engine::PhysicsQueryContext>());
  if (bodyContacts_.size() < count) bodyContacts_.resize(count);
  if (bodyDeformations_.size() < count) bodyDeformations_.resize(count);
  if (bodyCandidates_.size() < count) bodyCandidates_.resize(count);
}

void QB_SoftBodyManager::ResolveCollisionsPerBody() {
  PrepareBodyJobs();
  // The probes query only the collision layers: node triggers elsewhere need no sync for them.
  engine::Physics::SyncTransforms(collisionLayers, engine::QueryTriggerInteraction::UseGlobal);
  const int count = static_cast<int>(_softBodies.size());
  team_.ParallelForEach(count, [this](int b, int) {
    const auto index = static_cast<std::size_t>(b);
    std::vector<CollisionRecord>& contacts = bodyContacts_[index];
    contacts.clear();
    const QB_SoftBody* body = _softBodies[index].get();
    if (!body) return;
    // This pass's sums start from zero (this body's block: the blocks cover the arrays).
    const auto [nodeBegin, nodeEnd] = BlockOf(*body);
    std::fill(_collisionDisplacements.begin() + static_cast<std::ptrdiff_t>(nodeBegin),
              _collisionDisplacements.begin() + static_cast<std::ptrdiff_t>(nodeEnd), glm::vec3(0.0f));
    std::fill(_collisionFrictionImpulses.begin() + static_cast<std::ptrdiff_t>(nodeBegin),
              _collisionFrictionImpulses.begin() + static_cast<std::ptrdiff_t>(nodeEnd), glm::vec3(0.0f));
    engine::PhysicsQueryContext& context = *queryContexts_[index];
    engine::QueryCandidates& candidates = bodyCandidates_[index];
    GatherBodyCandidates(index, context, kWalkSlack, candidates);
    const std::size_t start = static_cast<std::size_t>(body->startTriangleIndex);
    for (std::size_t i = 0; i < body->Triangles.size() && start + i < _triangles.size(); ++i) {
      FaceContacts face;
      ResolveFace(b, _triangles[start + i], context, candidates, &face);
      contacts.insert(contacts.end(), face.records.begin(), face.records.begin() + face.count);
    }
  });
  RaiseRecordedCollisions(static_cast<std::size_t>(count));
}

void QB_SoftBodyManager::RaiseRecordedCollisions(std::size_t count) {
  // The events, on this thread, in body and face order. Index loops: a subscriber may rebuild.
  for (std::size_t b = 0; b < count && b < bodyContacts_.size(); ++b) {
    for (std::size_t i = 0; i < bodyContacts_[b].size(); ++i) {
      const CollisionRecord record = bodyContacts_[b][i];
      if (stats_) stats_->CountCollision(record.impactForce);
      if (record.bodyIndex >= static_cast<int>(_softBodies.size())) continue;
      if (QB_SoftBody* body = _softBodies[static_cast<std::size_t>(record.bodyIndex)].get()) {
        body->HandleCollision(record.impactForce, record.contactPoint);
      }
    }
  }
}

void QB_SoftBodyManager::SolveLinksPerBody(float deltaTime) {
  PrepareBodyJobs();
  const int count = static_cast<int>(_softBodies.size());
  team_.ParallelForEach(count, [this, deltaTime](int b, int) {
    const auto index = static_cast<std::size_t>(b);
    std::vector<DeformationEvent>& events = bodyDeformations_[index];
    events.clear();
    SolveBodyLinks(index, deltaTime, events);
    // The deformation pass's sums for this body, in its link order as the plain pass adds them.
    QB_SoftBody* body = _softBodies[index].get();
    if (!body) return;
    body->ResetDeformationTracking();
    for (const DeformationEvent& event : events) body->AccumulateDeformation(event.deformation);
  });
}

}  // namespace Norvane
