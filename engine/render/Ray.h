#pragma once

#include "engine/math/Types.h"
#include "engine/math/Vec3.h"

namespace engine {

/// A half-line from `origin` along `direction`. Cameras make rays through screen points; physics
/// casts them. The constructor normalises the direction (a zero direction stays zero).
struct Ray {
  Vector3 origin{0.0f};
  Vector3 direction{0.0f, 0.0f, 1.0f};

  Ray() = default;
  Ray(const Vector3& rayOrigin, const Vector3& rayDirection)
      : origin(rayOrigin), direction(Vec3::Normalize(rayDirection)) {}

  /// The point `distance` units along the ray.
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
