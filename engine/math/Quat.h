#pragma once

#include "engine/math/Types.h"
#include "engine/math/Vec3.h"

namespace engine {

/// Helpers for rotations (`Quaternion`, also `simd::quaternion`), angles in degrees.
///
/// glm's `q * v` rotates the vector v by q, and `a * b` is the rotation that applies b first and
/// then a. `q * v` equals multiplying v by q's rotation-matrix form written without normalising
/// (rows 1 - 2(y² + z²), 2(xy - wz), 2(xz + wy); ...), so the all-zero quaternion leaves v unchanged.
///
/// Euler angles: `Euler(x, y, z)` is Ry(y) * Rx(x) * Rz(z), that is, a turn of z about the forward
/// axis first, then x about the right axis, then y about the up axis (each about the fixed axes).
/// Positive y turns forward towards right, positive x turns forward down, positive z turns right up.
struct Quat final {
  Quat() = delete;

  static constexpr Quaternion identity{1.0f, 0.0f, 0.0f, 0.0f};  // glm order: w, x, y, z

  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
  /// Euler angles (x, y, z) of q, each in [0, 360), with x read in [0, 90] or [270, 360). At x = ±90
  /// (gimbal lock) only y - z (or y + z) is defined: z is then 0. Euler(EulerAngles(q)) is q's
  /// rotation (possibly as -q).
  static Vector3 EulerAngles(const Quaternion& q);

  /// A turn of `degrees` about `axis` (any length). An axis not longer than 1e-5 gives identity.
  static Quaternion AngleAxis(float degrees, const Vector3& axis);
  /// The rotation that turns +Z to `forward` and +Y as near to `up` as possible. A forward not
  /// longer than 1e-5 gives identity; an up that is zero or parallel to forward gives
  /// FromToRotation(+Z, forward).
  static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vec3::up);
  /// The shortest rotation turning the direction `from` to the direction `to`. Either not longer
  /// than 1e-5 gives identity; opposite directions turn 180 degrees about an axis perpendicular to
  /// `from` (about up for +Z and ±X).
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

  /// The opposite rotation of a unit quaternion: its conjugate. Never divides, so the all-zero
  /// quaternion stays all-zero.
  static Quaternion Inverse(const Quaternion& q) { return glm::conjugate(q); }
  static float Dot(const Quaternion& a, const Quaternion& b) { return glm::dot(a, b); }
  /// q scaled to unit length; identity when q is (nearly) zero.
  static Quaternion Normalize(const Quaternion& q);
  /// The angle in degrees (0..180) of the rotation that takes a to b.
  static float Angle(const Quaternion& a, const Quaternion& b);

  /// Spherical interpolation along the shorter arc, t clamped to [0, 1]; unit result.
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  /// Normalised linear interpolation along the shorter arc, t clamped to [0, 1].
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  /// Turns `from` towards `to` by at most `maxDegreesDelta`, never past `to`.
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

  /// v rotated by q (the same as `q * v`).
  static Vector3 Rotate(const Quaternion& q, const Vector3& v) { return q * v; }
};

}  // namespace engine
