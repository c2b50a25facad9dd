#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

/// Position, rotation and scale of a scene object, relative to its parent. The local pose is
/// stored; the world pose is derived through the parents. Every object has exactly one.
/// Space is left-handed: +X right, +Y up, +Z forward.
class Transform final : public Component {
 public:
  Transform();
  ~Transform() override;

  // World pose.
  glm::vec3 position() const;
  void SetPosition(const glm::vec3& p);
  glm::quat rotation() const;
  void SetRotation(const glm::quat& q);
  void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);
  /// Euler angles in degrees (z, then x, then y), read back in [0, 360).
  glm::vec3 eulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  /// Scale of the object in the world, ignoring rotation between the levels.
  glm::vec3 lossyScale() const;

  // Local pose.
  const glm::vec3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const glm::vec3& p);
  const glm::quat& localRotation() const { return localRotation_; }
  void SetLocalRotation(const glm::quat& q);
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);
  const glm::vec3& localScale() const { return localScale_; }
  void SetLocalScale(const glm::vec3& s);
  /// SetLocalPosition and SetLocalRotation in one change.
  void SetLocalPositionAndRotation(const glm::vec3& p, const glm::quat& q);
  /// Sets the local pose without a change stamp, touching nothing but this transform, so that
  /// several threads may pose different transforms at once. The caller then sets the pose of an
  /// ancestor on the main thread (which stamps its whole subtree) before anything compares stamps.
  void SetLocalPositionAndRotationUnstamped(const glm::vec3& p, const glm::quat& q);
  /// SetPositionAndRotation with a change stamp the caller took on the main thread beforehand
  /// (`World::NextChangeStamp`): touches only this transform and its subtree, so that different
  /// subtrees may be posed from different threads at once.
  void SetPositionAndRotationStamped(const glm::vec3& p, const glm::quat& q, std::uint64_t stamp);

  // Axes in world space.
  glm::vec3 forward() const;
  glm::vec3 right() const;
  glm::vec3 up() const;
  /// Turns the object so that its forward axis points along `direction` (up stays world up).
  void SetForward(const glm::vec3& direction);

  // Matrices.
  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;

  // Conversions.
  glm::vec3 TransformPoint(const glm::vec3& p) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
  glm::vec3 TransformDirection(const glm::vec3& d) const;
  glm::vec3 InverseTransformDirection(const glm::vec3& d) const;
  glm::vec3 TransformVector(const glm::vec3& v) const;
  glm::vec3 InverseTransformVector(const glm::vec3& v) const;
  /// TransformPoint and InverseTransformPoint of many points (the same results as one by one, for a
  /// fraction of the cost); `out` has the size of `points` and may be the same array.
  void TransformPoints(std::span<const glm::vec3> points, std::span<glm::vec3> out) const;
  void InverseTransformPoints(std::span<const glm::vec3> points, std::span<glm::vec3> out) const;

  // Movement.
  enum class Space { Self, World };
  void Translate(const glm::vec3& delta, Space relativeTo = Space::Self);
  void Rotate(const glm::vec3& eulerDegrees, Space relativeTo = Space::Self);
  void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
  void LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp = {0, 1, 0});

  // Hierarchy.
  Transform* parent() const { return parent_; }
  /// Re-parents; with `worldPositionStays` the world pose is kept (the local pose recomputed).
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform& root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform& GetChild(int index) const { return *children_.at(static_cast<std::size_t>(index)); }
  /// Direct child by name, or a path of names separated by '/'; null when not found.
  Transform* Find(std::string_view nameOrPath) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  bool IsChildOf(const Transform& other) const;
  void DetachChildren();

  /// Monotonic stamp of the last change of this transform's world pose (own or a parent's).
  std::uint64_t changeStamp() const { return changeStamp_; }

  const char* TypeName() const override { return "Transform"; }

 private:
  friend class World;
  void MarkChanged();
  /// Sets the local pose that puts this transform at the world pose p, q (no stamp).
  void SetWorldPose(const glm::vec3& p, const glm::quat& q);
  void StampSubtree(std::uint64_t stamp);

  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  std::uint64_t changeStamp_ = 0;
};

}  // namespace engine
