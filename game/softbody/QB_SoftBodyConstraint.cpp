/*
 * Ties the soft body on its own object to a base body through pairs of named nodes. Start looks up
 * the body and the constraints manager, turns names into local node indices and registers, or
 * disables the component if a piece is absent.
 */
#include "game/softbody/QB_SoftBodyConstraint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/softbody/QB_ConstraintsManager.h"
#include "game/softbody/QB_SoftBody.h"

namespace Norvane {

QB_SoftBodyConstraint::QB_SoftBodyConstraint() = default;
QB_SoftBodyConstraint::~QB_SoftBodyConstraint() = default;

void QB_SoftBodyConstraint::Start() {
  softBody = GetComponent<QB_SoftBody>();
  constraintsManager = QB_ConstraintsManager::Instance();
  if (!baseBody || !softBody || !constraintsManager) {
    engine::Log::Error("Initialization error");
    SetEnabled(false);
    return;
  }
  CacheSnapIndices();
  constraintsManager->RegisterConstraint(*this);
}

void QB_SoftBodyConstraint::OnDestroy() {
  if (constraintsManager) constraintsManager->UnregisterConstraint(*this);
}

void QB_SoftBodyConstraint::CacheSnapIndices() {
  for (Snap& snap : snaps) {
    snap.cachedNodeAIndex = GetNodeIndex(softBody.get(), snap.nodeAName);
    snap.cachedNodeBIndex = GetNodeIndex(baseBody.get(), snap.nodeBName);
  }
}

int QB_SoftBodyConstraint::GetNodeIndex(const QB_SoftBody* body, std::string_view nodeName) {
  if (!body) return -1;
  const std::vector<int>* set = body->GetNodeSet(nodeName);
  // Only the first node of a set is used; -1 covers a missing body, an unknown name and an empty
  // set.
  return set && !set->empty() ? set->front() : -1;
}

void QB_SoftBodyConstraint::CheckMasterSnaps() {
  int masters = 0;
  int brokenMasters = 0;
  for (const Snap& snap : snaps) {
    if (!snap.master) continue;
    ++masters;
    if (snap.isBroken) ++brokenMasters;
  }
  // One broken master out of two changes nothing; without masters, snaps break only individually.
  if (masters == 0 || brokenMasters != masters) return;
  for (Snap& snap : snaps) snap.isBroken = true;
}

}  // namespace Norvane
