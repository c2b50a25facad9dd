/*
 * Builds the transform, projection and view matrices from glm's functions, adding handling for a
 * zero w and for singular matrices.
 */
#include "engine/math/Mat4.h"

#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "engine/math/Quat.h"

namespace engine {

Matrix4x4 Mat4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
  const glm::mat3 r = glm::mat3_cast(rotation);
  // Scaling the rotation's columns equals rotation * scale without a full matrix product; the
  // position becomes the last column.
  return Matrix4x4(Vector4(r[0] * scale.x, 0.0f), Vector4(r[1] * scale.y, 0.0f),
                   Vector4(r[2] * scale.z, 0.0f), Vector4(position, 1.0f));
}

Matrix4x4 Mat4::Translate(const Vector3& position) {
  return glm::translate(identity, position);
}

Matrix4x4 Mat4::Rotate(const Quaternion& rotation) {
  return glm::mat4_cast(rotation);
}

Matrix4x4 Mat4::Scale(const Vector3& scale) {
  return glm::scale(identity, scale);
}

Vector3 Mat4::MultiplyPoint(const Matrix4x4& m, const Vector3& p) {
  const Vector4 h = m * Vector4(p, 1.0f);
  if (h.w == 0.0f) return Vector3(h);
  return Vector3(h) / h.w;
}

Matrix4x4 Mat4::Inverse(const Matrix4x4& m) {
  const float determinant = glm::determinant(m);
  // Dividing by such a determinant would fill the result with infinities or NaN.
  if (determinant == 0.0f || !std::isfinite(determinant)) return zero;
  return glm::inverse(m);
}

Matrix4x4 Mat4::Perspective(float verticalFovDegrees, float aspect, float nearPlane, float farPlane) {
  return glm::perspectiveLH_NO(glm::radians(verticalFovDegrees), aspect, nearPlane, farPlane);
}

Matrix4x4 Mat4::LookAt(const Vector3& eye, const Vector3& target, const Vector3& up) {
  const Quaternion toView = Quat::Inverse(Quat::LookRotation(target - eye, up));
  // The translation applies first, moving the eye to the origin, and then the inverse camera
  // rotation turns the viewing direction onto +Z.
  return Rotate(toView) * Translate(-eye);
}

}  // namespace engine
