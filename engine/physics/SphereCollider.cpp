/*
 * Turns a centre and a radius into a Bullet sphere, with both setters ending in ShapeChanged.
 */
#include "engine/physics/SphereCollider.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

namespace engine {

void SphereCollider::SetCenter(const Vector3& center) {
  center_ = center;
  ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
  radius_ = std::max(radius, 0.0f);
  ShapeChanged();
}

Collider::ShapeBuild SphereCollider::BuildShape(const Vector3& scale, bool /*onDynamicBody*/) const {
  // The largest absolute axis scale wins: radius 0.5 under scale (1, -3, 2) becomes 1.5.
  const float s = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
  ShapeBuild build;
  build.shape = std::make_unique<btSphereShape>(radius_ * s);
  build.offset = center_ * scale;
  return build;
}

}  // namespace engine
