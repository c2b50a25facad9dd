#include "engine/math/Quat.h"

#include <algorithm>
#include <cmath>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/quaternion.hpp>

namespace engine {
namespace {

// Rotations are built in double precision and rounded once, so axis-aligned turns come out exact
// to float precision and near-degenerate inputs (almost opposite directions) stay accurate.
Quaternion ToFloat(const glm::dquat& q) {
  const glm::dquat n = glm::normalize(q);
  return Quaternion(static_cast<float>(n.w), static_cast<float>(n.x), static_cast<float>(n.y),
                    static_cast<float>(n.z));
}

// An angle in radians as degrees in [0, 360).
float WrappedDegrees(double radians) {
  double degrees = std::fmod(radians * (180.0 / 3.14159265358979323846), 360.0);
  if (degrees < 0.0) degrees += 360.0;
  const float wrapped = static_cast<float>(degrees);
  return (wrapped >= 360.0f || wrapped == 0.0f) ? 0.0f : wrapped;
}

}  // namespace

Quaternion Quat::Euler(float x, float y, float z) {
  const glm::dquat qx = glm::angleAxis(glm::radians(static_cast<double>(x)), glm::dvec3(1, 0, 0));
  const glm::dquat qy = glm::angleAxis(glm::radians(static_cast<double>(y)), glm::dvec3(0, 1, 0));
  const glm::dquat qz = glm::angleAxis(glm::radians(static_cast<double>(z)), glm::dvec3(0, 0, 1));
  return ToFloat(qy * qx * qz);
}

Vector3 Quat::EulerAngles(const Quaternion& q) {
  glm::dquat d(q.w, q.x, q.y, q.z);
  const double length = glm::length(d);
  if (!(length > 0.0)) return Vec3::zero;
  d /= length;
  const double w = d.w, x = d.x, y = d.y, z = d.z;
  // Elements (row, column) of R = Ry * Rx * Rz:
  //   m02 = sy cx, m22 = cy cx, m12 = -sx, m10 = cx sz, m11 = cx cz.
  const double m02 = 2.0 * (x * z + w * y);
  const double m22 = 1.0 - 2.0 * (x * x + y * y);
  const double m12 = 2.0 * (y * z - w * x);
  const double m10 = 2.0 * (x * y + w * z);
  const double m11 = 1.0 - 2.0 * (x * x + z * z);
  const double cosX = std::hypot(m02, m22);
  const double ex = std::atan2(-m12, cosX);
  double ey = 0.0;
  double ez = 0.0;
  if (cosX > 1e-7) {
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    // Gimbal lock: y and z turn about the same axis. Keep z = 0 and give the whole turn to y,
    // read from m00 = cos(y ∓ z) and m20 = -sin(y ∓ z).
    const double m00 = 1.0 - 2.0 * (y * y + z * z);
    const double m20 = 2.0 * (x * z - w * y);
    ey = std::atan2(-m20, m00);
  }
  return Vector3(WrappedDegrees(ex), WrappedDegrees(ey), WrappedDegrees(ez));
}

Quaternion Quat::AngleAxis(float degrees, const Vector3& axis) {
  const glm::dvec3 a(axis);
  const double length = glm::length(a);
  if (!(length > Vec3::kNormalizeEpsilon)) return identity;
  return ToFloat(glm::angleAxis(glm::radians(static_cast<double>(degrees)), a / length));
}

Quaternion Quat::LookRotation(const Vector3& forward, const Vector3& up) {
  glm::dvec3 f(forward);
  const double forwardLength = glm::length(f);
  if (!(forwardLength > Vec3::kNormalizeEpsilon)) return identity;
  f /= forwardLength;

  glm::dvec3 u(up);
  const double upLength = glm::length(u);
  if (!(upLength > Vec3::kNormalizeEpsilon)) return FromToRotation(Vec3::forward, forward);
  u /= upLength;

  glm::dvec3 r = glm::cross(u, f);
  const double rightLength = glm::length(r);
  if (!(rightLength > Vec3::kNormalizeEpsilon)) return FromToRotation(Vec3::forward, forward);
  r /= rightLength;

  // Columns are where +X, +Y and +Z go.
  const glm::dmat3 basis(r, glm::cross(f, r), f);
  return ToFloat(glm::quat_cast(basis));
}

Quaternion Quat::FromToRotation(const Vector3& from, const Vector3& to) {
  glm::dvec3 a(from);
  glm::dvec3 b(to);
  const double lengthA = glm::length(a);
  const double lengthB = glm::length(b);
  if (!(lengthA > Vec3::kNormalizeEpsilon) || !(lengthB > Vec3::kNormalizeEpsilon)) return identity;
  a /= lengthA;
  b /= lengthB;
  return ToFloat(glm::rotation(a, b));
}

Quaternion Quat::Normalize(const Quaternion& q) {
  const float length = glm::length(q);
  if (!(length > 1e-6f)) return identity;
  return q / length;
}

float Quat::Angle(const Quaternion& a, const Quaternion& b) {
  const glm::dquat qa(a.w, a.x, a.y, a.z);
  const glm::dquat qb(b.w, b.x, b.y, b.z);
  const glm::dquat d = glm::conjugate(qa) * qb;
  const double sine = glm::length(glm::dvec3(d.x, d.y, d.z));
  return static_cast<float>(2.0 * std::atan2(sine, std::fabs(d.w)) * (180.0 / 3.14159265358979323846));
}

Quaternion Quat::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quat::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  return Normalize(glm::slerp(a, b, t));
}

Quaternion Quat::Lerp(const Quaternion& a, const Quaternion& b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quat::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  const Quaternion target = glm::dot(a, b) < 0.0f ? -b : b;
  return Normalize(a * (1.0f - t) + target * t);
}

Quaternion Quat::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
  const float angle = Angle(from, to);
  if (angle == 0.0f || maxDegreesDelta >= angle) return to;
  return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

}  // namespace engine
