#include "game/softbody/QB_ConstraintsManager.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/softbody/QB_SoftBody.h"
#include "game/softbody/QB_SoftBodyConstraint.h"
#include "game/softbody/QB_SoftBodyManager.h"

namespace Norvane {

namespace {

/// Global index of a body's local node, or -1 when unresolved or outside the body's block.
int GlobalIndex(const QB_SoftBody* body, const QB_SoftBodyManager* manager, int local) {
  if (local < 0 || !body || body->manager() != manager) return -1;
  if (local >= static_cast<int>(body->Nodes.size())) return -1;
  return body->startNodeIndex + local;
}

}  // namespace

engine::Ref<QB_ConstraintsManager> QB_ConstraintsManager::_instance;

QB_ConstraintsManager::QB_ConstraintsManager() = default;

QB_ConstraintsManager::~QB_ConstraintsManager() = default;

QB_ConstraintsManager* QB_ConstraintsManager::Instance() {
  if (_instance) return _instance.get();
  if (!engine::Runtime::TryCurrent()) return nullptr;
  QB_ConstraintsManager* found = engine::FindObjectOfType<QB_ConstraintsManager>();
  _instance = found;
  return found;
}

void QB_ConstraintsManager::Awake() {
  _instance = this;
  softBodyManager_ = QB_SoftBodyManager::Instance();
}

void QB_ConstraintsManager::OnDestroy() {
  snapDataList_.clear();
  snapDataJobArray_.clear();
  allNodesReadOnly_.clear();
  allNodesWrite_.clear();
}

void QB_ConstraintsManager::RegisterConstraint(QB_SoftBodyConstraint& constraint) {
  constraints_.emplace_back(constraint);
  constraintsDirty_ = true;
}

void QB_ConstraintsManager::UnregisterConstraint(QB_SoftBodyConstraint& constraint) {
  const auto it =
      std::find_if(constraints_.begin(), constraints_.end(),
                   [&](const engine::Ref<QB_SoftBodyConstraint>& c) { return c.raw() == &constraint; });
  if (it != constraints_.end()) constraints_.erase(it);
  constraintsDirty_ = true;
}

void QB_ConstraintsManager::PruneDestroyedConstraints() {
  if (std::erase_if(constraints_, [](const engine::Ref<QB_SoftBodyConstraint>& c) { return !c; }) > 0) {
    constraintsDirty_ = true;
  }
}

void QB_ConstraintsManager::UpdateSnapData() {
  const QB_SoftBodyManager* bodies = softBodyManager_.get();
  // The soft-body arrays were rebuilt since the list was made: the bodies' start indices may have moved.
  if (bodies && bodies->rebuildCount() != snapDataRebuild_) constraintsDirty_ = true;
  if (!constraintsDirty_) return;

  snapDataList_.clear();
  std::size_t total = 0;
  for (const auto& ref : constraints_) total += ref ? ref->snaps.size() : 0;
  snapDataList_.reserve(total);
  for (const auto& ref : constraints_) {
    const QB_SoftBodyConstraint* constraint = ref.get();
    if (!constraint) continue;
    const QB_SoftBody* own = constraint->softBody.get();
    const QB_SoftBody* base = constraint->baseBody.get();
    for (const QB_SoftBodyConstraint::Snap& snap : constraint->snaps) {
      snapDataList_.push_back({GlobalIndex(own, bodies, snap.cachedNodeAIndex),
                               GlobalIndex(base, bodies, snap.cachedNodeBIndex), snap.minLimit, snap.maxLimit,
                               snap.strength, snap.isBroken});
    }
  }
  snapDataRebuild_ = bodies ? bodies->rebuildCount() : 0;
  constraintsDirty_ = false;
}

void QB_ConstraintsManager::UpdateStep() {
  UpdateStep(engine::Time::FixedDeltaTime());
}

void QB_ConstraintsManager::UpdateStep(float deltaTime) {
  PruneDestroyedConstraints();
  UpdateSnapData();

  if (snapDataJobArray_.size() != snapDataList_.size())
    snapDataJobArray_.assign(snapDataList_.size(), SnapData{});
  std::copy(snapDataList_.begin(), snapDataList_.end(), snapDataJobArray_.begin());
  // Snaps broken in earlier steps (by the jobs or by the master cascade) enter the jobs broken.
  std::size_t running = 0;
  for (const auto& ref : constraints_) {
    for (const QB_SoftBodyConstraint::Snap& snap : ref->snaps) {
      if (running < snapDataJobArray_.size()) snapDataJobArray_[running].isBroken = snap.isBroken;
      ++running;
    }
  }

  QB_SoftBodyManager* bodies = softBodyManager_.get();
  if (!bodies || bodies->nodes.empty()) return;

  const std::size_t total = bodies->nodes.size();
  allNodesReadOnly_.resize(total);
  allNodesWrite_.resize(total);
  const int snapCount = static_cast<int>(snapDataJobArray_.size());
  const float dt = deltaTime;

  // Each body's block integrates from a copy of its nodes into the write array and back; the
  // blocks cover the node array. On the team, each block goes to the thread that runs that body's
  // passes (its nodes stay in that core's caches); for small bodies waking the team again costs
  // more than that saves, so they run here.
  std::vector<SoftBodyNode>& nodes = bodies->nodes;
  const ProcessNodesJob integrate{dt * dt, kGravity, allNodesReadOnly_, allNodesWrite_};
  const bool largeBodies = total >= kPerBodyNodes * static_cast<std::size_t>(std::max(1, bodies->softBodiesCount()));
  bodies->ForEachBodyBlock(
      [&](std::size_t begin, std::size_t end) {
        std::copy(nodes.begin() + static_cast<std::ptrdiff_t>(begin), nodes.begin() + static_cast<std::ptrdiff_t>(end),
                  allNodesReadOnly_.begin() + static_cast<std::ptrdiff_t>(begin));
        integrate.Execute(static_cast<int>(begin), static_cast<int>(end));
        std::copy(allNodesWrite_.begin() + static_cast<std::ptrdiff_t>(begin),
                  allNodesWrite_.begin() + static_cast<std::ptrdiff_t>(end),
                  nodes.begin() + static_cast<std::ptrdiff_t>(begin));
      },
      largeBodies);
  // Snaps tie bodies together: the break checks, then the corrections one snap after another in
  // ascending order (snaps may share nodes), here on the integrated nodes.
  if (snapCount > 0) {
    const CheckBreaksJob breaks{nodes, snapDataJobArray_, breakForceMultiplier};
    const ApplyConstraintsJob apply{nodes, snapDataJobArray_};
    breaks.Execute(0, snapCount);
    apply.Execute();
  }

  running = 0;
  for (const auto& ref : constraints_) {
    QB_SoftBodyConstraint& constraint = *ref;
    for (QB_SoftBodyConstraint::Snap& snap : constraint.snaps) {
      if (running < snapDataJobArray_.size()) snap.isBroken = snapDataJobArray_[running].isBroken;
      ++running;
    }
    constraint.CheckMasterSnaps();
  }
}

void QB_ConstraintsManager::ApplyMapOriginOffset(const glm::vec3& offset) {
  QB_SoftBodyManager* bodies = softBodyManager_.get();
  if (!bodies || bodies->nodes.empty()) return;
  for (SoftBodyNode& node : bodies->nodes) {
    node.position -= offset;
    node.prevPosition -= offset;
  }
}

}  // namespace Norvane
