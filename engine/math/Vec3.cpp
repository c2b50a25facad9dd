/*
 * Shortens vectors and steps points by comparing squared lengths first, so a square root is taken
 * only when scaling is needed.
 */
#include "engine/math/Vec3.h"

namespace engine {

Vector3 Vec3::ClampMagnitude(const Vector3& v, float maxLength) {
  if (!(maxLength > 0.0f)) return zero;
  const float sqr = SqrMagnitude(v);
  if (sqr <= maxLength * maxLength) return v;
  return v * (maxLength / std::sqrt(sqr));
}

Vector3 Vec3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
  const Vector3 toTarget = target - current;
  const float sqr = SqrMagnitude(toTarget);
  // A negative delta skips the squared test, which would lose its sign, and moves away from
  // target.
  if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) return target;
  return current + toTarget * (maxDistanceDelta / std::sqrt(sqr));
}

}  // namespace engine
