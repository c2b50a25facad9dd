/*
 * Keeps a capsule's unscaled dimensions and turns them into a Bullet shape. Accepted setter
 * changes end in ShapeChanged(), and BuildShape applies the scale afresh to the stored values.
 */
#include "engine/physics/CapsuleCollider.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

void CapsuleCollider::SetCenter(const Vector3& center) {
  center_ = center;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
  radius_ = std::max(radius, 0.0f);
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = std::max(height, 0.0f);
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  // Refused before storing, because BuildShape indexes the scale with direction_.
  if (axis < 0 || axis > 2) {
    Log::Error("Capsule direction {} is not an axis (0, 1 or 2) on \"{}\"", axis, gameObject().name());
    return;
  }
  direction_ = axis;
  ShapeChanged();
}

Collider::ShapeBuild CapsuleCollider::BuildShape(const Vector3& scale, bool /*onDynamicBody*/) const {
  const Vector3 s = glm::abs(scale);
  const int a = direction_;
  // With direction 1, scale (2, 3, 1) and the default sizes, radial = max(1, 2) = 2, r = 1 and
  // straight = 2 * 3 - 2 = 4.
  const float radial = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
  const float r = radius_ * radial;
  // Bullet's height is the straight part between the caps.
  const float straight = std::max(height_ * s[a] - 2.0f * r, 0.0f);
  ShapeBuild build;
  if (a == 0) {
    build.shape = std::make_unique<btCapsuleShapeX>(r, straight);
  } else if (a == 2) {
    build.shape = std::make_unique<btCapsuleShapeZ>(r, straight);
  } else {
    build.shape = std::make_unique<btCapsuleShape>(r, straight);
  }
  // The signed scale mirrors the offset on a mirrored object, while the sizes above use
  // magnitudes.
  build.offset = center_ * scale;
  return build;
}

}  // namespace engine
