#pragma once

// How the physics world tags its Bullet objects (engine-internal).

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerTrees.h"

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

/// Calls f(tree) for every broadphase tree a query with this mask and trigger choice walks: the
/// dynamics world's two sets, then (when the query sees triggers) the trigger trees of the mask's
/// layers. Every leaf holds a broadphase proxy whose client object is a collision object.
template <class F>
void ForEachQueryTree(const PhysicsWorld& world, LayerMask mask, bool hitTriggers, F&& f) {
  for (const btDbvt& set : world.broadphase().m_sets) {
    if (set.m_root) f(set);
  }
  if (hitTriggers) world.triggerTrees().ForEachTree(mask, f);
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
