#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CarEdit;

namespace engine {
class GameObject;
}

/// Keeps one trigger sphere at every node of the truss editor's truss, so the editor's pointer ray
/// (which picks only on a collider hit) can hit the nodes themselves and not only the ground under
/// them. The spheres are children of this object, added and removed as the node count changes and
/// moved to the nodes after every frame's edits.
class TrussPickSpheres : public engine::Component {
 public:
  engine::Ref<CarEdit> carEdit;  ///< the editor whose truss is followed; found in the scene when empty
  float radius = 0.1f;           ///< within the editor's pick radius (twice its node size)

  int sphereCount() const { return static_cast<int>(spheres_.size()); }

  const char* TypeName() const override { return "TrussPickSpheres"; }

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  void Sync();

  std::vector<engine::Ref<engine::GameObject>> spheres_;
};
