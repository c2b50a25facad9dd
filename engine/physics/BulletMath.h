#pragma once

// Conversions between the engine's glm values and Bullet's math types (engine-internal).

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::physics_detail {

inline btVector3 ToBt(const glm::vec3& v) {
  return btVector3(v.x, v.y, v.z);
}
inline btQuaternion ToBt(const glm::quat& q) {
  return btQuaternion(q.x, q.y, q.z, q.w);
}
inline glm::vec3 ToGlm(const btVector3& v) {
  return glm::vec3(v.x(), v.y(), v.z());
}
inline glm::quat ToGlm(const btQuaternion& q) {
  return glm::quat(q.w(), q.x(), q.y(), q.z());
}

/// World transform of a collider's shape: the collider's pose with its (already scaled) offset.
inline btTransform ShapeWorldTransform(const glm::vec3& position, const glm::quat& rotation,
                                       const glm::vec3& scaledOffset) {
  const glm::vec3 origin = position + rotation * scaledOffset;
  return btTransform(ToBt(rotation), ToBt(origin));
}

}  // namespace engine::physics_detail
