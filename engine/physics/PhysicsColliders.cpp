// Collider registration, placement and pose sync of the physics world.

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsObjects.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerTrees.h"

namespace engine {

using namespace physics_detail;

namespace {
// A compound child is moved only when the collider moved relative to its body by more than this
// (the body's own write-back leaves rounding noise).
constexpr btScalar kRelativePoseTolerance = btScalar(1e-5);

// Compares squared lengths with the squared tolerance, for the origin and then each row of the
// rotation. A shift of 2e-5 gives 4e-10 against 1e-10 and counts as moved.
bool SamePose(const btTransform& a, const btTransform& b) {
  if ((a.getOrigin() - b.getOrigin()).length2() > kRelativePoseTolerance * kRelativePoseTolerance)
    return false;
  for (int r = 0; r < 3; ++r) {
    if ((a.getBasis()[r] - b.getBasis()[r]).length2() > kRelativePoseTolerance * kRelativePoseTolerance)
      return false;
  }
  return true;
}
}  // namespace

// Valid only for a registered collider, since list_ and slot_ are -1 otherwise. The reference does
// not survive PutIn or TakeOut on the same list.
PhysicsWorld::Entry& PhysicsWorld::EntryOf(const Collider& collider) {
  return lists_[static_cast<std::size_t>(collider.list_)][static_cast<std::size_t>(collider.slot_)];
}

// Removes in constant time by moving the last entry into the gap: taking slot 1 of 5 puts the
// entry of slot 4 there. The order within a list therefore means nothing.
PhysicsWorld::Entry PhysicsWorld::TakeOut(Collider& collider) {
  const int list = collider.list_;
  std::vector<Entry>& entries = lists_[static_cast<std::size_t>(list)];
  const std::size_t slot = static_cast<std::size_t>(collider.slot_);
  const Entry taken = entries[slot];
  entries[slot] = entries.back();
  // When the collider is itself the last entry this writes its own slot, which the reset to -1
  // further down then overrides.
  entries[slot].collider->slot_ = static_cast<int>(slot);
  entries.pop_back();
  // The bit of a trigger list is set exactly while the list has entries, and PutIn sets it again.
  if (list != kSolids && entries.empty()) triggerLists_ &= ~(1u << list);
  collider.list_ = -1;
  collider.slot_ = -1;
  return taken;
}

void PhysicsWorld::PutIn(Collider& collider, int list, const Entry& entry) {
  std::vector<Entry>& entries = lists_[static_cast<std::size_t>(list)];
  collider.list_ = list;
  collider.slot_ = static_cast<int>(entries.size());
  entries.push_back(entry);
  if (list != kSolids) triggerLists_ |= 1u << list;
}

void PhysicsWorld::Register(Collider& collider) {
  if (collider.world_) return;
  collider.world_ = this;
  // Triggers are filed by layer and solids share one list. The entry must exist before Rebuild,
  // which looks it up.
  PutIn(collider, collider.isTrigger_ ? collider.gameObject().layer() : kSolids,
        {&collider.transform(), collider.transform().changeStamp(), &collider, nullptr,
         &collider.gameObject(), -1});
  ++colliderCount_;
  if (collider.WatchesShape()) watched_.push_back(&collider);
  Rebuild(collider);
}

void PhysicsWorld::Unregister(Collider& collider) {
  if (collider.world_ != this) return;
  // Unplacing comes first because the collision object points at the shape and because the entry
  // is still needed there. The shape then goes before the data it uses.
  Unplace(collider);
  collider.shape_.reset();
  collider.shapeData_.reset();
  TakeOut(collider);
  --colliderCount_;
  std::erase(watched_, &collider);
  collider.world_ = nullptr;
  // A new generation makes query contexts drop remembered contacts and gathered candidates, which
  // hold raw pointers.
  ++generation_;
}

// Starts at the collider's own object and climbs through the parents, so the closest body wins.
// Bodies not registered in this world are passed over.
Rigidbody* PhysicsWorld::NearestBody(const Collider& collider) const {
  for (const GameObject* o = &collider.gameObject(); o; o = o->parentObject()) {
    for (const auto& component : o->components()) {
      if (auto* body = dynamic_cast<Rigidbody*>(component.get()); body && body->world_ == this) return body;
    }
  }
  return nullptr;
}

void PhysicsWorld::Rebuild(Collider& collider) {
  // Takes the old shape out of Bullet before it is replaced, and clears body_, which is set again
  // below.
  Unplace(collider);
  // A collider made a trigger (or solid) joins the other lists; layer changes are refiled by the
  // next sync that walks triggers.
  if (collider.isTrigger_ != (collider.list_ != kSolids))
    PutIn(collider, collider.isTrigger_ ? collider.gameObject().layer() : kSolids, TakeOut(collider));
  Rigidbody* body = NearestBody(collider);
  const bool onDynamicBody = body && !body->kinematic_ && !collider.isTrigger_;
  const Vector3 scale = collider.transform().lossyScale();
  Collider::ShapeBuild build = collider.BuildShape(scale, onDynamicBody);
  collider.shape_ = std::move(build.shape);  // the old shape goes before the data it used
  collider.shapeData_ = std::move(build.data);
  collider.offset_ = build.offset;
  collider.builtScale_ = scale;
  collider.builtForDynamicBody_ = onDynamicBody;
  // Needs the new offset_, and has to precede Place, which hands the resulting pose to Bullet.
  SyncPose(collider);
  // Looked up only now, because a change of list above moves the entry.
  Entry& entry = EntryOf(collider);
  entry.stamp = collider.transform().changeStamp();
  entry.parent = collider.transform().parent();
  collider.body_ = body;
  Place(collider);
  ++generation_;
}

void PhysicsWorld::Place(Collider& collider) {
  Rigidbody* body = collider.body_;
  if (!collider.shape_ || !collider.queryable_) return;  // in no query and no contact
  // A solid collider under a body gets no collision object of its own; it becomes a child of the
  // body's compound.
  if (body && !collider.isTrigger_) {
    body->compoundColliders_.push_back(&collider);
    RebuildCompound(*body);
    return;
  }
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(collider.shape_.get());
  object->setWorldTransform(collider.shapeWorld_);
  // The pointer and the kind tag are what ForEachCollider uses to get from a collision object back
  // to the collider.
  object->setUserPointer(&collider);
  object->setUserIndex(kColliderObject);
  if (collider.isTrigger_) {
    object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                              btCollisionObject::CF_NO_CONTACT_RESPONSE);
    object->forceActivationState(DISABLE_SIMULATION);
    collider.object_ = std::move(object);
    // object_ must be set before this call, which dereferences it. Triggers go into the trigger
    // trees and not into the dynamics world.
    PlaceTrigger(collider, EntryOf(collider));
    return;
  }
  object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
  object->forceActivationState(ISLAND_SLEEPING);
  dynamics_->addCollisionObject(object.get(), kStaticGroup, kDynamicGroup);
  collider.object_ = std::move(object);
}

void PhysicsWorld::PlaceTrigger(Collider& collider, Entry& entry) {
  btVector3 lo, hi;
  collider.shape_->getAabb(collider.shapeWorld_, lo, hi);
  // Remembers which tree holds the proxy. list_ may change later, and SyncCollider compares the
  // two to notice it.
  entry.triggerLayer = collider.list_;
  collider.triggerProxy_ = triggers_->Insert(entry.triggerLayer, *collider.object_, lo, hi);
}

void PhysicsWorld::Unplace(Collider& collider) {
  if (collider.triggerProxy_) {
    // The proxy leaves its tree before the object it refers to is destroyed.
    triggers_->Remove(*collider.triggerProxy_);
    collider.triggerProxy_.reset();
    EntryOf(collider).triggerLayer = -1;
    collider.object_.reset();
  } else if (collider.object_) {
    dynamics_->removeCollisionObject(collider.object_.get());
    collider.object_.reset();
  }
  // Needs body_, which is therefore cleared last. A collider that was never placed passes through
  // all the branches unchanged.
  if (collider.compoundIndex_ >= 0 && collider.body_) {
    Rigidbody& body = *collider.body_;
    std::erase(body.compoundColliders_, &collider);
    collider.compoundIndex_ = -1;
    RebuildCompound(body);
  }
  collider.body_ = nullptr;
}

void PhysicsWorld::SyncPose(Collider& collider) {
  const Transform& t = collider.transform();
  // The exact position and rotation are kept beside the Bullet pose, so that ComputePenetration
  // can tell whether it is asked about this very pose.
  collider.syncedPosition_ = t.position();
  collider.syncedRotation_ = t.rotation();
  collider.shapeWorld_ =
      ShapeWorldTransform(collider.syncedPosition_, collider.syncedRotation_, collider.offset_);
}

void PhysicsWorld::SyncCollider(Entry& entry) {
  Collider& collider = *entry.collider;
  entry.stamp = entry.transform->changeStamp();
  // A new parent may bring the collider under another rigid body (or from under one).
  const bool reparented = entry.transform->parent() != entry.parent;
  // The climb to the nearest body is made only after a change of parent. A new scale needs a new
  // shape, since the scale is built into it.
  if ((reparented && NearestBody(collider) != collider.body_) ||
      entry.transform->lossyScale() != collider.builtScale_) {
    // Nothing may use `entry` after this: Rebuild can move it to another list.
    Rebuild(collider);
    return;
  }
  entry.parent = entry.transform->parent();
  SyncPose(collider);
  if (collider.triggerProxy_) {
    collider.object_->setWorldTransform(collider.shapeWorld_);
    if (entry.triggerLayer != collider.list_) {  // refiled under another layer
      triggers_->Remove(*collider.triggerProxy_);
      PlaceTrigger(collider, entry);
      return;
    }
    btVector3 lo, hi;
    collider.shape_->getAabb(collider.shapeWorld_, lo, hi);
    triggers_->Update(*collider.triggerProxy_, lo, hi);
  } else if (collider.object_) {
    collider.object_->setWorldTransform(collider.shapeWorld_);
    dynamics_->updateSingleAabb(collider.object_.get());
  } else if (collider.compoundIndex_ >= 0) {
    // A compound child is stored relative to its body, so when both moved together nothing changes
    // and the compound is left alone.
    Rigidbody& body = *collider.body_;
    const btTransform relative = RelativeToBody(body, collider);
    if (!SamePose(relative, body.compound_->getChildTransform(collider.compoundIndex_))) {
      // Bullet recomputes the compound's local bounds here; the body's broadphase box has to
      // follow.
      body.compound_->updateChildTransform(collider.compoundIndex_, relative, true);
      dynamics_->updateSingleAabb(body.body_.get());
    }
  }
}

btTransform PhysicsWorld::RelativeToBody(const Rigidbody& body, const Collider& collider) const {
  // Inverse of the body's pose times the shape's pose: an unrotated body at x = 10 with a shape at
  // x = 12 gives x = 2.
  return body.body_->getWorldTransform().inverseTimes(collider.shapeWorld_);
}

}  // namespace engine
