#pragma once

#include "engine/math/Types.h"
#include "engine/math/Vec3.h"

namespace engine {

/// Helpers for 4x4 matrices (`Matrix4x4`, also `simd::float4x4`).
///
/// Matrices are glm's column-major `mat4`: `m[c]` is column c, `m[3]` holds the translation, and
/// `m * vec4(p, 1)` transforms a point. `a * b` applies b first.
///
/// Camera conventions: view space is the camera's own left-handed frame, +X right, +Y up, +Z the
/// viewing direction (the same as world space for a camera at the origin with no rotation). The
/// projection maps view space to OpenGL clip space: clip.w = view.z, and after the divide x and y
/// run -1..1 left to right and bottom to top, depth -1 at the near plane and +1 at the far plane.
struct Mat4 final {
  Mat4() = delete;

  static constexpr Matrix4x4 identity{1.0f};
  static constexpr Matrix4x4 zero{0.0f};

  /// Translate * rotate * scale: scales, then rotates, then moves.
  static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
  static Matrix4x4 Translate(const Vector3& position);
  static Matrix4x4 Rotate(const Quaternion& rotation);
  static Matrix4x4 Scale(const Vector3& scale);

  /// The point p transformed by m with the projective divide (by w; no divide when w is 0).
  static Vector3 MultiplyPoint(const Matrix4x4& m, const Vector3& p);
  /// The point p transformed by the upper 3x4 part of m (rotation, scale and translation only).
  static Vector3 MultiplyPoint3x4(const Matrix4x4& m, const Vector3& p) {
    return Vector3(m * Vector4(p, 1.0f));
  }
  /// The direction v transformed by the upper 3x3 part of m (no translation).
  static Vector3 MultiplyVector(const Matrix4x4& m, const Vector3& v) { return glm::mat3(m) * v; }

  /// The inverse of m; the zero matrix when m is singular (determinant zero or not finite).
  static Matrix4x4 Inverse(const Matrix4x4& m);
  /// transpose(inverse(m)): transforms surface normals; zero when m is singular.
  static Matrix4x4 TransposeInverse(const Matrix4x4& m) { return glm::transpose(Inverse(m)); }

  /// Perspective projection for the left-handed view space above. `verticalFovDegrees` is the
  /// full vertical field of view, `aspect` width / height, 0 < nearPlane < farPlane.
  static Matrix4x4 Perspective(float verticalFovDegrees, float aspect, float nearPlane, float farPlane);
  /// The view matrix (world to view space) of a camera at `eye` looking at `target`, its up axis
  /// as near to `up` as possible. It is the inverse of TRS(eye, Quat::LookRotation(target - eye,
  /// up), 1), so it follows LookRotation's rules when target == eye or up is parallel.
  static Matrix4x4 LookAt(const Vector3& eye, const Vector3& target, const Vector3& up = Vec3::up);
};

}  // namespace engine
