#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A capsule around `center` along the object's axis `direction` (0 = X, 1 = Y, 2 = Z): `height`
/// is its full length, caps included (never less than two radii), `radius` its radius. The
/// radius scales with the larger of the two other axes' scales, the height with its own axis.
class CapsuleCollider final : public Collider {
 public:
  CapsuleCollider() = default;

  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& center);
  float radius() const { return radius_; }
  void SetRadius(float radius);
  float height() const { return height_; }
  void SetHeight(float height);
  int direction() const { return direction_; }
  /// 0, 1 or 2; other values are refused with an error line.
  void SetDirection(int axis);

  const char* TypeName() const override { return "CapsuleCollider"; }

 protected:
  ShapeBuild BuildShape(const Vector3& scale, bool onDynamicBody) const override;

 private:
  Vector3 center_{0.0f};
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace engine
