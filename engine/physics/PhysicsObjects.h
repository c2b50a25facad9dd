#pragma once

// How the physics world tags its Bullet objects (engine-internal).

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine::physics_detail {

/// btCollisionObject::getUserIndex(): what the user pointer points at.
enum ObjectKind : int {
  kColliderObject = 1,  // a Collider with its own broadphase entry
  kBodyObject = 2,      // a Rigidbody; its solid colliders are the children of its compound
};

/// Broadphase groups, used only to decide which pairs the dynamics step looks at: bodies meet
/// bodies and solid colliders; kinematic bodies meet dynamic ones; triggers and still colliders
/// meet nothing (queries do their own filtering).
enum FilterGroup : int {
  kDynamicGroup = 1,
  kStaticGroup = 2,
  kKinematicGroup = 4,
  kTriggerGroup = 8,
};

/// The layer and trigger filter every query applies to a candidate collider.
inline bool Accepts(const Collider& collider, LayerMask mask, bool hitTriggers) {
  return mask.Contains(collider.gameObject().layer()) && (hitTriggers || !collider.isTrigger());
}

/// The broadphase objects' colliders, for the queries.
struct Internals {
  /// Calls f(collider, shape, world pose) for every queryable collider of a broadphase object: the
  /// collider itself, or the solid colliders of a rigid body's compound.
  template <class F>
  static void ForEachCollider(const btCollisionObject* object, F&& f) {
    if (object->getUserIndex() == kColliderObject) {
      f(*static_cast<Collider*>(object->getUserPointer()), *object->getCollisionShape(),
        object->getWorldTransform());
      return;
    }
    const Rigidbody& body = *static_cast<const Rigidbody*>(object->getUserPointer());
    for (Collider* collider : body.compoundColliders_) f(*collider, *collider->shape_, collider->shapeWorld_);
  }
};

}  // namespace engine::physics_detail
