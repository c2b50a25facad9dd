/*
 * Sync first matches the number of spheres to the node count, then copies the positions, at start
 * and again in LateUpdate. Without an editor or truss the count is 0 and the spheres are removed.
 */
#include "game/authoring/TrussPickSpheres.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "game/authoring/CarEdit.h"
#include "game/softbody/OvTruss.h"

void TrussPickSpheres::Start() {
  if (!carEdit) carEdit = engine::FindObjectOfType<CarEdit>();
  Sync();
}

void TrussPickSpheres::LateUpdate() { Sync(); }

void TrussPickSpheres::Sync() {
  const OvTruss* truss = carEdit ? carEdit->currentTruss.get() : nullptr;
  const int count = truss ? truss->nodeCount() : 0;
  while (static_cast<int>(spheres_.size()) > count) {
    // The sphere may already be gone; its entry is popped either way.
    if (engine::GameObject* sphere = spheres_.back().get()) engine::Destroy(*sphere);
    spheres_.pop_back();
  }
  while (static_cast<int>(spheres_.size()) < count) {
    engine::GameObject& sphere = engine::GameObject::Create(fmt::format("Pick {}", spheres_.size()));
    sphere.transform().SetParent(&transform(), false);
    auto& collider = sphere.AddComponent<engine::SphereCollider>();
    // `radius` is read at creation, so a later change reaches new spheres only.
    collider.SetRadius(radius);
    collider.SetIsTrigger(true);
    spheres_.emplace_back(&sphere);
  }
  for (int i = 0; i < count; ++i) {
    // Pairing is by index: after one of five nodes is removed, the last sphere goes and the other
    // four are placed anew.
    if (engine::GameObject* sphere = spheres_[i].get()) sphere->transform().SetPosition(truss->nodePosition[i]);
  }
}
