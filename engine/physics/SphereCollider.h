#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A ball of `radius` around `center` (in the object's frame). Under a non-uniform scale the
/// radius grows with the largest axis scale.
class SphereCollider final : public Collider {
 public:
  SphereCollider() = default;

  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& center);
  float radius() const { return radius_; }
  /// Negative values are taken as 0.
  void SetRadius(float radius);

  const char* TypeName() const override { return "SphereCollider"; }

 protected:
  ShapeBuild BuildShape(const Vector3& scale, bool onDynamicBody) const override;

 private:
  Vector3 center_{0.0f};
  float radius_ = 0.5f;
};

}  // namespace engine
