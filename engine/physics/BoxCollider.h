#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A box of full `size` around `center`, aligned with the object's axes and scaled with it.
class BoxCollider final : public Collider {
 public:
  BoxCollider() = default;

  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& center);
  const Vector3& size() const { return size_; }
  /// Negative components are taken as 0.
  void SetSize(const Vector3& size);

  const char* TypeName() const override { return "BoxCollider"; }

 protected:
  ShapeBuild BuildShape(const Vector3& scale, bool onDynamicBody) const override;

 private:
  Vector3 center_{0.0f};
  Vector3 size_{1.0f};
};

}  // namespace engine
