// Rigid-body registration and compound upkeep of the physics world.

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

namespace engine {

using namespace physics_detail;

namespace {
// Scale is left out, since a Bullet transform here holds only rotation and position; colliders put
// scale into their shapes.
btTransform PoseOf(const Transform& t) {
  return btTransform(ToBt(t.rotation()), ToBt(t.position()));
}

// Mass 0 is how Bullet marks a body that forces cannot move, which is what a kinematic body needs.
void UpdateMassProperties(btRigidBody& body, btCompoundShape& compound, float mass, bool kinematic) {
  if (kinematic) {
    body.setMassProps(0, btVector3(0, 0, 0));
  } else {
    btVector3 inertia(0, 0, 0);
    if (compound.getNumChildShapes() > 0) compound.calculateLocalInertia(mass, inertia);
    // A zero inertia component would make Bullet block rotation about that axis, so one bad
    // component replaces all three. The ball's inertia is 0.4 * mass * 0.5 squared: a mass of 10
    // gives 1 on each axis.
    if (!(inertia.x() > 0 && inertia.y() > 0 && inertia.z() > 0)) {
      // No (or a flat) shape: the inertia of a solid ball of 0.5 m radius.
      const btScalar i = btScalar(0.4) * mass * btScalar(0.25);
      inertia.setValue(i, i, i);
    }
    body.setMassProps(mass, inertia);
  }
  // The world-space inverse inertia is derived from the local one and must be refreshed after each
  // change.
  body.updateInertiaTensor();
}
}  // namespace

// The body enters the world with an empty compound, so its first inertia is the ball fallback. Its
// colliders are attached next, and the final compound rebuild computes mass properties from the
// real children. A body that is already registered is left alone.
void PhysicsWorld::Register(Rigidbody& body) {
  if (body.world_) return;
  body.world_ = this;
  body.compound_ = std::make_unique<btCompoundShape>(false);
  btRigidBody::btRigidBodyConstructionInfo info(body.mass_, nullptr, body.compound_.get());
  info.m_startWorldTransform = PoseOf(body.transform());
  body.body_ = std::make_unique<btRigidBody>(info);
  body.body_->setUserPointer(&body);
  body.body_->setUserIndex(kBodyObject);
  // Marks the pose just read as synced, so the body does not count as moved until its transform
  // changes again.
  body.syncedStamp_ = body.transform().changeStamp();
  AddToWorld(body);
  if (!body.kinematic_) {
    body.body_->setLinearVelocity(ToBt(body.velocity_));
    body.body_->setAngularVelocity(ToBt(body.angularVelocity_));
  }
  bodies_.push_back(&body);
  ReattachColliders(nullptr, &body);
  RebuildCompound(body);
}

// Velocities are saved first, while the Bullet body still exists, so that registering a dynamic
// body again resumes its motion. Colliders are moved elsewhere before the body goes, and the body
// is destroyed before the compound it points to.
void PhysicsWorld::Unregister(Rigidbody& body) {
  if (body.world_ != this) return;
  body.velocity_ = ToGlm(body.body_->getLinearVelocity());
  body.angularVelocity_ = ToGlm(body.body_->getAngularVelocity());
  std::erase(bodies_, &body);
  body.world_ = nullptr;  // no collider finds it any more
  ReattachColliders(&body, nullptr);
  dynamics_->removeRigidBody(body.body_.get());
  body.body_.reset();
  body.compound_.reset();
  body.compoundColliders_.clear();
  body.movePosition_.reset();
  body.moveRotation_.reset();
  ++generation_;
}

// Exactly one argument must be non-null, and it gives the object whose subtree is searched. A
// leaving body is matched by the stored link, because the lookup no longer finds it; a joining
// body is matched by lookup, because the stored link still names the old owner.
void PhysicsWorld::ReattachColliders(const Rigidbody* leaving, Rigidbody* joining) {
  const Rigidbody& owner = leaving ? *leaving : *joining;
  for (Collider* collider : owner.gameObject().GetComponentsInChildren<Collider>(true)) {
    if (collider->world_ != this) continue;
    // Leaving: every collider of the body finds its new place; joining: those now nearest to it.
    if (leaving ? collider->body_ == leaving : NearestBody(*collider) == joining) Rebuild(*collider);
  }
}

void PhysicsWorld::AddToWorld(Rigidbody& body) {
  btRigidBody& rb = *body.body_;
  // Clearing the bit first lets a body that was kinematic become dynamic again, while the other
  // flags are kept.
  int flags = rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (body.kinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  rb.setCollisionFlags(flags);
  rb.setFlags(body.useGravity_ ? rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                               : rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  // Must precede addRigidBody, because Bullet scales gravity by the mass when it applies the
  // world's gravity to an added body.
  UpdateMassProperties(rb, *body.compound_, body.mass_, body.kinematic_);
  if (body.kinematic_) {
    // A kinematic body is moved from outside and must not fall asleep. Forcing the state matters
    // on the way back too: the plain setter does not replace DISABLE_DEACTIVATION.
    rb.forceActivationState(DISABLE_DEACTIVATION);
    // The mask pairs kinematic bodies with dynamic ones only, and the dynamic mask below includes
    // the kinematic group because both sides must accept a pair.
    dynamics_->addRigidBody(&rb, kKinematicGroup, kDynamicGroup);
  } else {
    rb.forceActivationState(ACTIVE_TAG);
    dynamics_->addRigidBody(&rb, kDynamicGroup, kDynamicGroup | kStaticGroup | kKinematicGroup);
  }
  // With the flag set, adding the body leaves its old gravity in place, so it is cleared by hand.
  if (!body.useGravity_) rb.setGravity(btVector3(0, 0, 0));
}

// Groups and masks are fixed when a body is added, so a changed setting means removing and adding
// it again. A dynamic body keeps its velocities across this; a kinematic one is stopped.
void PhysicsWorld::Reconfigure(Rigidbody& body) {
  btRigidBody& rb = *body.body_;
  const btVector3 velocity = rb.getLinearVelocity();
  const btVector3 angular = rb.getAngularVelocity();
  dynamics_->removeRigidBody(&rb);
  AddToWorld(body);
  if (!body.kinematic_) {
    rb.setLinearVelocity(velocity);
    rb.setAngularVelocity(angular);
  } else {
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
  }
  // Mesh colliders take a convex hull on dynamic bodies only.
  for (Collider* collider : body.gameObject().GetComponentsInChildren<Collider>(true)) {
    if (collider->world_ == this && collider->body_ == &body) Rebuild(*collider);
  }
  RebuildCompound(body);
}

// Child i always comes from compoundColliders_[i], and compoundIndex_ records that link. The
// compound only borrows the shapes, so a collider's shape must not be freed while it is still a
// child.
void PhysicsWorld::RebuildCompound(Rigidbody& body) {
  btCompoundShape& compound = *body.compound_;
  while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
  for (std::size_t i = 0; i < body.compoundColliders_.size(); ++i) {
    Collider& collider = *body.compoundColliders_[i];
    compound.addChildShape(RelativeToBody(body, collider), collider.shape_.get());
    collider.compoundIndex_ = static_cast<int>(i);
  }
  // Has to follow the child loop, since the inertia is computed from the new children.
  UpdateMassProperties(*body.body_, compound, body.mass_, body.kinematic_);
  // The handle is null while the body is outside the broadphase; then there are no pairs or box to
  // refresh.
  if (btBroadphaseProxy* proxy = body.body_->getBroadphaseHandle()) {
    // Cached pair algorithms may refer to the old children.
    broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(proxy, dispatcher_.get());
    dynamics_->updateSingleAabb(body.body_.get());
  }
  ++generation_;
}

void PhysicsWorld::TeleportBody(Rigidbody& body) {
  const btTransform pose = PoseOf(body.transform());
  btRigidBody& rb = *body.body_;
  rb.setWorldTransform(pose);
  // Bullet derives a kinematic body's velocity from the gap between these two poses, so setting
  // both keeps the jump from being read as motion.
  rb.setInterpolationWorldTransform(pose);
  // A sleeping body would otherwise stay asleep at its new place, even in mid-air.
  if (!body.kinematic_) rb.activate(true);
  dynamics_->updateSingleAabb(&rb);
  body.syncedStamp_ = body.transform().changeStamp();
}

}  // namespace engine
