/*
 * Stores each object's pose relative to its parent and derives the world pose on request by
 * walking up the parent chain, so no world value is cached. World-space setters run the other way:
 * they convert the target into the parent's space and store the local result. Pose changes then
 * take a stamp from the world and spread it over the subtree, which lets others detect movement by
 * comparing numbers. Re-parenting edits the child lists first, then has the World update its root
 * list and run activation callbacks.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"

namespace engine {

// The flag makes World refuse to destroy a transform on its own. Without callbacks it is also left
// out of the Start queue and the per-frame dispatch.
Transform::Transform() {
  isTransform_ = true;
  SetReceivesCallbacks(false);
}

Transform::~Transform() = default;

// Needs an attached transform, since the stamp counter belongs to the object's world. One stamp is
// shared by the whole subtree.
void Transform::MarkChanged() {
  World& world = *gameObject().world_;
  const std::uint64_t stamp = world.NextChangeStamp();
  StampSubtree(stamp);
}

void Transform::StampSubtree(std::uint64_t stamp) {
  // Children's world poses change with ours (hierarchies are shallow: recursion allocates nothing).
  changeStamp_ = stamp;
  for (Transform* child : children_) child->StampSubtree(stamp);
}

// ---- pose ------------------------------------------------------------------------------------

glm::vec3 Transform::position() const {
  if (!parent_) return localPosition_;
  return parent_->TransformPoint(localPosition_);
}

void Transform::SetPosition(const glm::vec3& p) {
  // For an unrotated parent at (10,0,0) with scale 2, a world target of (14,0,0) is stored as
  // (2,0,0).
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  MarkChanged();
}

glm::quat Transform::rotation() const {
  if (!parent_) return localRotation_;
  return parent_->rotation() * localRotation_;
}

void Transform::SetRotation(const glm::quat& q) {
  // World rotation is parent * local, so the local one is inverse(parent) * world. Normalizing
  // keeps rounding errors from building up over repeated updates.
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
  MarkChanged();
}

// Leaves stamping to the caller: SetPositionAndRotation takes a new stamp,
// SetPositionAndRotationStamped uses the one it was given.
void Transform::SetWorldPose(const glm::vec3& p, const glm::quat& q) {
  if (parent_) {
    localPosition_ = parent_->InverseTransformPoint(p);
    localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * q);
  } else {
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
  }
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
  SetWorldPose(p, q);
  MarkChanged();
}

glm::vec3 Transform::lossyScale() const {
  glm::vec3 s = localScale_;
  // Multiplies per axis up to the root: a local scale of (2,1,1) under a parent of (3,1,1) gives
  // (6,1,1).
  for (const Transform* t = parent_; t; t = t->parent_) s *= t->localScale_;
  return s;
}

void Transform::SetLocalPosition(const glm::vec3& p) {
  localPosition_ = p;
  MarkChanged();
}

void Transform::SetLocalRotation(const glm::quat& q) {
  localRotation_ = glm::normalize(q);
  MarkChanged();
}

void Transform::SetLocalPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
  localPosition_ = p;
  localRotation_ = glm::normalize(q);
  MarkChanged();
}

void Transform::SetLocalPositionAndRotationUnstamped(const glm::vec3& p, const glm::quat& q) {
  localPosition_ = p;
  localRotation_ = glm::normalize(q);
}

void Transform::SetPositionAndRotationStamped(const glm::vec3& p, const glm::quat& q, std::uint64_t stamp) {
  SetWorldPose(p, q);
  StampSubtree(stamp);
}

void Transform::SetLocalScale(const glm::vec3& s) {
  localScale_ = s;
  MarkChanged();
}

glm::vec3 Transform::forward() const {
  return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::right() const {
  return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::up() const {
  return rotation() * glm::vec3(0, 1, 0);
}

glm::mat4 Transform::localToWorldMatrix() const {
  // Read from right to left: a point is scaled, then rotated, then moved. TransformPoint applies
  // the same order, so both must change together.
  glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(glm::mat4(1.0f), localScale_);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

glm::mat4 Transform::worldToLocalMatrix() const {
  return glm::inverse(localToWorldMatrix());
}

// ---- conversions -----------------------------------------------------------------------------

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
  // With local position (1,0,0), no rotation and scale 2, the point (3,0,0) becomes (7,0,0) in the
  // parent's space; the parents then carry it on to world space.
  glm::vec3 r = localPosition_ + localRotation_ * (localScale_ * p);
  return parent_ ? parent_->TransformPoint(r) : r;
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
  // The outermost parent is undone first, then each level down to this one, the reverse of
  // TransformPoint.
  const glm::vec3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
  const glm::vec3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
  // Needs a non-zero scale on each axis, here and in the parents.
  return unrotated / localScale_;
}

void Transform::TransformPoints(std::span<const glm::vec3> points, std::span<glm::vec3> out) const {
  // Points beyond the shorter span are ignored.
  const std::size_t n = std::min(points.size(), out.size());
  for (std::size_t i = 0; i < n; ++i) out[i] = localPosition_ + localRotation_ * (localScale_ * points[i]);
  // The parent works in place on the results of this level. That is fine because each element is
  // read before it is overwritten.
  if (parent_) parent_->TransformPoints(out.first(n), out.first(n));
}

void Transform::InverseTransformPoints(std::span<const glm::vec3> points, std::span<glm::vec3> out) const {
  const std::size_t n = std::min(points.size(), out.size());
  // Either branch leaves the points in the parent's space in `out`, which is why the loop below
  // reads `out` and not `points`. A root has nothing to undo, so it only copies, and not even that
  // when both spans start at the same address.
  if (parent_) {
    parent_->InverseTransformPoints(points.first(n), out.first(n));
  } else if (out.data() != points.data()) {
    std::copy(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(n), out.begin());
  }
  const glm::quat inverse = glm::inverse(localRotation_);
  for (std::size_t i = 0; i < n; ++i) out[i] = (inverse * (out[i] - localPosition_)) / localScale_;
}

// Uses rotation alone, so the length of `d` is kept; TransformVector also applies scale. Neither
// adds a position.
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const {
  return rotation() * d;
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const {
  return glm::inverse(rotation()) * d;
}

glm::vec3 Transform::TransformVector(const glm::vec3& v) const {
  glm::vec3 r = localRotation_ * (localScale_ * v);
  return parent_ ? parent_->TransformVector(r) : r;
}

glm::vec3 Transform::InverseTransformVector(const glm::vec3& v) const {
  const glm::vec3 inParent = parent_ ? parent_->InverseTransformVector(v) : v;
  return (glm::inverse(localRotation_) * inParent) / localScale_;
}

void Transform::Translate(const glm::vec3& delta, Space relativeTo) {
  // In Self space the delta is turned but not scaled, so its length is a world distance even under
  // a scaled parent.
  SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
  // The axis is in world space and must not be zero, as it is normalized here.
  const glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  // Swings the offset from the pivot: around the origin, 90 degrees about +Y takes (0,0,1) to
  // (1,0,0). The object's own rotation turns by the same amount.
  const glm::vec3 p = point + q * (position() - point);
  SetPositionAndRotation(p, q * rotation());
}

// ---- hierarchy -------------------------------------------------------------------------------

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // A cycle would make the recursive walks up and down the hierarchy endless.
  if (newParent && (newParent == this || newParent->IsChildOf(*this))) {
    Log::Error("Cannot make \"{}\" a child of its own descendant \"{}\"", gameObject().name(),
               newParent->gameObject().name());
    return;
  }
  // Must be read before parent_ changes, because these getters go through the current parent.
  const glm::vec3 worldPos = position();
  const glm::quat worldRot = rotation();
  const glm::vec3 worldScale = lossyScale();
  Transform* old = parent_;
  if (old) std::erase(old->children_, this);
  parent_ = newParent;
  if (newParent) newParent->children_.push_back(this);
  // Comes after parent_ is set: the World compares the old parent with the new one to decide
  // whether the root list changes.
  gameObject().world_->OnParentChanged(*this, old);
  if (worldPositionStays) {
    if (newParent) {
      localPosition_ = newParent->InverseTransformPoint(worldPos);
      localRotation_ = glm::normalize(glm::inverse(newParent->rotation()) * worldRot);
      // Inverse of lossyScale: a world scale of 6 under a parent of 3 becomes a local 2.
      localScale_ = worldScale / newParent->lossyScale();
    } else {
      localPosition_ = worldPos;
      localRotation_ = worldRot;
      localScale_ = worldScale;
    }
  }
  // Activation follows the hierarchy: an object moved under an inactive parent stops, and back.
  GameObject& go = gameObject();
  // parent_ is already the new one, so the former state is rebuilt from the old parent. An active
  // object moved from an active to an inactive parent gives true here, and the World then sees
  // false and deactivates it.
  const bool wasActive = go.activeSelf_ && (!old || old->gameObject().activeInHierarchy());
  go.world_->OnActiveChanged(go, wasActive);
  MarkChanged();
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

// An empty path returns this transform. The first child with a matching name is taken at each
// level, without going back to try a namesake if the rest of the path fails.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const Transform* c : current->children_) {
      if (c->gameObject().name() == name) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    // This was the last name. Going on would wrap slash + 1 to 0 and search for the same name one
    // level deeper.
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : gameObject().world_->roots();
  const auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& list = parent_->children_;
  // Removed before clamping, so the index counts the list without this child: in A, B, C, moving A
  // to 2 gives B, C, A, and any larger index does the same. Roots keep their order.
  std::erase(list, this);
  const auto pos = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(pos), this);
}

// Also true for the transform itself.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &other) return true;
  }
  return false;
}

void Transform::DetachChildren() {
  // Works on a copy because each SetParent erases from children_.
  const auto children = children_;
  for (Transform* c : children) c->SetParent(nullptr, true);
}

}  // namespace engine

// ---- Euler angles and aiming -----------------------------------------------------------------

namespace engine {

glm::vec3 Transform::eulerAngles() const {
  return Quat::EulerAngles(rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
  SetRotation(Quat::Euler(degrees));
}
glm::vec3 Transform::localEulerAngles() const {
  return Quat::EulerAngles(localRotation_);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  SetLocalRotation(Quat::Euler(degrees));
}

void Transform::SetForward(const glm::vec3& direction) {
  SetRotation(Quat::LookRotation(direction, {0, 1, 0}));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space relativeTo) {
  const glm::quat q = Quat::Euler(eulerDegrees);
  if (relativeTo == Space::Self) {
    // Multiplying on the right turns about the object's own axes; on the left, as below, about the
    // world axes.
    SetLocalRotation(localRotation_ * q);
  } else {
    SetRotation(q * rotation());
  }
}

void Transform::LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp) {
  const glm::vec3 direction = worldPoint - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
  if (glm::dot(direction, direction) < 1e-12f) return;
  SetRotation(Quat::LookRotation(direction, worldUp));
}

}  // namespace engine
