#pragma once

#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"
#include "engine/math/Types.h"

namespace engine {

/// Helpers for 3-float vectors (`Vector3`, also `simd::float3`). Left-handed space: +X right,
/// +Y up, +Z forward. Angles are in degrees.
struct Vec3 final {
  Vec3() = delete;

  static constexpr Vector3 zero{0.0f, 0.0f, 0.0f};
  static constexpr Vector3 one{1.0f, 1.0f, 1.0f};
  static constexpr Vector3 forward{0.0f, 0.0f, 1.0f};
  static constexpr Vector3 back{0.0f, 0.0f, -1.0f};
  static constexpr Vector3 up{0.0f, 1.0f, 0.0f};
  static constexpr Vector3 down{0.0f, -1.0f, 0.0f};
  static constexpr Vector3 left{-1.0f, 0.0f, 0.0f};
  static constexpr Vector3 right{1.0f, 0.0f, 0.0f};

  /// Vectors not longer than this normalise to zero.
  static constexpr float kNormalizeEpsilon = 1e-5f;

  static float Dot(const Vector3& a, const Vector3& b) { return glm::dot(a, b); }
  /// The usual cross product: Cross(right, up) == forward.
  static Vector3 Cross(const Vector3& a, const Vector3& b) { return glm::cross(a, b); }
  static float SqrMagnitude(const Vector3& v) { return glm::dot(v, v); }
  static float Magnitude(const Vector3& v) { return std::sqrt(glm::dot(v, v)); }
  static float Distance(const Vector3& a, const Vector3& b) { return Magnitude(a - b); }

  /// v divided by its length when that is greater than 1e-5, the zero vector otherwise.
  static Vector3 Normalize(const Vector3& v) {
    const float length = Magnitude(v);
    return length > kNormalizeEpsilon ? v / length : zero;
  }
  /// The normalisation job code uses: `fallback` when the squared length is not above the smallest
  /// normal float (1.1754944e-38), else v divided by its length.
  static Vector3 NormalizeSafe(const Vector3& v, const Vector3& fallback = zero) {
    const float sqr = glm::dot(v, v);
    return sqr > std::numeric_limits<float>::min() ? v * (1.0f / std::sqrt(sqr)) : fallback;
  }

  /// The unsigned angle between two directions in degrees, 0..180; 0 when either is ~zero.
  static float Angle(const Vector3& from, const Vector3& to) {
    const float denominator = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (denominator < 1e-15f) return 0.0f;
    const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
  }
  /// Angle() with the sign of the turn about `axis`: positive when rotating `from` by that many
  /// degrees about `axis` (Quat::AngleAxis) moves it towards `to`. Zero turn counts as positive.
  static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
  }

  /// The part of v along `onNormal`; zero when the normal is zero.
  static Vector3 Project(const Vector3& v, const Vector3& onNormal) {
    const float sqr = Dot(onNormal, onNormal);
    if (sqr < std::numeric_limits<float>::min()) return zero;
    return onNormal * Dot(v, onNormal) / sqr;
  }
  /// v - n * (v . n) / (n . n): v with its part along n removed. A zero normal leaves v unchanged.
  static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    const float sqr = Dot(planeNormal, planeNormal);
    if (sqr < std::numeric_limits<float>::min()) return v;
    return v - planeNormal * Dot(v, planeNormal) / sqr;
  }
  /// v shortened to `maxLength` when longer; a negative limit counts as 0.
  static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
  /// Moves `current` in a straight line towards `target` by at most `maxDistanceDelta`, never past it.
  static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);

  /// a + (b - a) * t with t clamped to [0, 1].
  static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
  static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
  /// Component-wise product.
  static Vector3 Scale(const Vector3& a, const Vector3& b) { return a * b; }
  /// Mirrors `direction` off the plane of the unit `normal`.
  static Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
    return direction - 2.0f * Dot(normal, direction) * normal;
  }
  static Vector3 Min(const Vector3& a, const Vector3& b) { return glm::min(a, b); }
  static Vector3 Max(const Vector3& a, const Vector3& b) { return glm::max(a, b); }
};

}  // namespace engine
