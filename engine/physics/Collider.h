#pragma once

#include <LinearMath/btTransform.h>

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/render/Bounds.h"

class btCollisionObject;
class btCollisionShape;
struct btDbvtProxy;

namespace engine {

namespace physics_detail {
struct Internals;
}  // namespace physics_detail

class PhysicsWorld;
class PhysicsQueryContext;
class Rigidbody;

/// Base of the shapes that take part in queries and in rigid-body contacts. A collider is in the
/// physics world of its runtime while it is active and enabled; its layer is its object's layer
/// and its pose follows its transform (synced only when the transform's change stamp moved: a
/// solid one before every query and step, a trigger before the queries that walk its layer). Scale
/// comes from the transform's lossy scale.
///
/// A trigger collider is seen by queries (unless a query ignores triggers) but never pushes a rigid
/// body. A collider made non-queryable (`SetQueryable(false)`) is in no query and no contact at all;
/// its shape can still be given to `Physics::ComputePenetration` (the soft-body collision probe).
/// Solid colliders on an object with a rigid body, or below one, move with that body (the body is
/// looked up again when the body comes or goes and when the collider's object gets a new parent).
class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  bool queryable() const { return queryable_; }
  void SetQueryable(bool queryable);

  /// The rigid body this collider belongs to (the nearest one on this object or a parent), or null.
  Rigidbody* attachedRigidbody() const { return body_; }

  /// World-space box around the shape; a zero box at the transform while the collider is not in a
  /// physics world.
  Bounds bounds() const;
  /// The point of the shape nearest to p (p itself when it lies inside). Triangle meshes have no
  /// inside: p is returned for them, with a warning.
  Vector3 ClosestPoint(const Vector3& p) const;

 protected:
  Collider();

  void OnEnable() override;
  void OnDisable() override;

  /// What a subclass builds: the shape in the collider's frame at the given lossy scale, the
  /// scaled offset of the shape's origin from the transform, and data the shape refers to.
  struct ShapeBuild {
    std::shared_ptr<void> data;
    std::unique_ptr<btCollisionShape> shape;
    Vector3 offset{0.0f};
  };
  /// `onDynamicBody`: the shape will move with a non-kinematic rigid body (Bullet simulates only
  /// convex shapes there).
  virtual ShapeBuild BuildShape(const Vector3& scale, bool onDynamicBody) const = 0;
  /// Colliders whose shape can go stale without a move (meshes edited in place) answer true; the
  /// world then asks `ShapeOutdated` before every query.
  virtual bool WatchesShape() const { return false; }
  virtual bool ShapeOutdated() const { return false; }
  /// Subclasses call this after a property that shapes the collider changed.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  friend class PhysicsQueryContext;
  friend class Rigidbody;
  friend struct physics_detail::Internals;

  // Set by the physics world while the collider is registered.
  PhysicsWorld* world_ = nullptr;
  Rigidbody* body_ = nullptr;
  std::shared_ptr<void> shapeData_;  // outlives shape_ (declared first)
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> object_;  // own broadphase entry (not for compound children)
  std::unique_ptr<btDbvtProxy> triggerProxy_;  // a trigger's entry in the world's trigger trees
  btTransform shapeWorld_ = btTransform::getIdentity();
  Vector3 offset_{0.0f};
  Vector3 builtScale_{1.0f};
  Vector3 syncedPosition_{0.0f};
  Quaternion syncedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  int list_ = -1;           // the world's entry list that holds it (a trigger layer or the solids)
  int slot_ = -1;           // index in that list
  int compoundIndex_ = -1;  // child index in the body's compound, or -1
  bool builtForDynamicBody_ = false;
  bool isTrigger_ = false;
  bool queryable_ = true;
};

}  // namespace engine
