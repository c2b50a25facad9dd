/*
 * Forwards a component's settings, forces and poses to a Bullet body that the physics world
 * manages, and falls back to stored values or the transform while there is no body. Setters keep
 * their value first and then tell the world or the body, so most settings also hold for a
 * component that is not registered. Around each dynamics step the world calls BeforeStep, which
 * applies damping or kinematic targets, and then AfterStep, which copies the resulting pose to the
 * transform.
 */
#include "engine/physics/Rigidbody.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using physics_detail::ToBt;
using physics_detail::ToGlm;

Rigidbody::Rigidbody() {
  SetReceivesCallbacks(false);
}

Rigidbody::~Rigidbody() {
  if (world_) world_->Unregister(*this);
}

void Rigidbody::OnEnable() {
  PhysicsWorld::Current().Register(*this);
}

void Rigidbody::OnDisable() {
  // Leaves through world_ rather than Current(), so the body is removed from the world that holds
  // it even if another runtime is current by then.
  if (world_) world_->Unregister(*this);
}

void Rigidbody::SetMass(float mass) {
  mass_ = std::max(mass, 1e-7f);
  if (world_) world_->RebuildCompound(*this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (kinematic == kinematic_) return;
  kinematic_ = kinematic;
  if (world_) world_->Reconfigure(*this);
}

void Rigidbody::SetUseGravity(bool use) {
  if (use == useGravity_) return;
  useGravity_ = use;
  if (!body_) return;
  if (use) {
    // The flag governs whether Bullet hands the world's gravity to the body; the body also keeps a
    // gravity of its own, so both must change together.
    body_->setFlags(body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body_->setGravity(ToBt(world_->gravity()));
  } else {
    body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body_->setGravity(btVector3(0, 0, 0));
  }
  // A sleeping body would otherwise keep hanging, or resting, as if nothing had changed.
  body_->activate(true);
}

void Rigidbody::SetDrag(float drag) {
  drag_ = std::max(drag, 0.0f);
}
void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = std::max(drag, 0.0f);
}

Vector3 Rigidbody::velocity() const {
  return body_ ? ToGlm(body_->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
  velocity_ = velocity;
  // With a body that is kinematic the value is only stored, and velocity() goes on reporting
  // Bullet's own.
  if (!body_ || kinematic_) return;
  body_->setLinearVelocity(ToBt(velocity));
  body_->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
  return body_ ? ToGlm(body_->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
  angularVelocity_ = velocity;
  if (!body_ || kinematic_) return;
  body_->setAngularVelocity(ToBt(velocity));
  body_->activate(true);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (!body_ || kinematic_) return;
  const btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force:
      body_->applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      // Bullet divides a force by the mass, so multiplying first cancels it: 2 m/s² on 3 kg is
      // applied as 6 N.
      body_->applyCentralForce(f * mass_);
      break;
    case ForceMode::Impulse:
      body_->applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      body_->setLinearVelocity(body_->getLinearVelocity() + f);
      break;
  }
  body_->activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (!body_ || kinematic_) return;
  const btVector3 t = ToBt(torque);
  // World-space inertia tensor, for the modes that ignore it.
  const btMatrix3x3 inertia = body_->getInvInertiaTensorWorld().inverse();
  switch (mode) {
    case ForceMode::Force:
      body_->applyTorque(t);
      break;
    case ForceMode::Acceleration:
      // Same idea with the inertia tensor: about a principal axis of inertia 0.5, a requested 4
      // rad/s² becomes a torque of 2.
      body_->applyTorque(inertia * t);
      break;
    case ForceMode::Impulse:
      body_->applyTorqueImpulse(t);
      break;
    case ForceMode::VelocityChange:
      body_->setAngularVelocity(body_->getAngularVelocity() + t);
      break;
  }
  body_->activate(true);
}

Vector3 Rigidbody::position() const {
  // After a direct move of the transform this still gives the body's old pose until the next sync.
  return body_ ? ToGlm(body_->getWorldTransform().getOrigin()) : transform().position();
}

Quaternion Rigidbody::rotation() const {
  return body_ ? ToGlm(body_->getWorldTransform().getRotation()) : transform().rotation();
}

void Rigidbody::MovePosition(const Vector3& position) {
  if (kinematic_ && body_) {
    // Held until the next step; a later call before it replaces the target.
    movePosition_ = position;
    return;
  }
  transform().SetPosition(position);
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
  if (kinematic_ && body_) {
    moveRotation_ = rotation;
    return;
  }
  transform().SetRotation(rotation);
}

std::vector<RaycastHit> Rigidbody::SweepTestAll(const Vector3& direction, float maxDistance,
                                                QueryTriggerInteraction triggers) const {
  if (!world_) return {};
  return world_->SweepTestAll(*this, direction, maxDistance, triggers);
}

void Rigidbody::BeforeStep(float dt) {
  if (kinematic_) {
    if (!movePosition_ && !moveRotation_) return;
    // The target pose; Bullet derives the body's velocity from the previous one during the step.
    btTransform pose = body_->getWorldTransform();
    if (movePosition_) pose.setOrigin(ToBt(*movePosition_));
    if (moveRotation_) pose.setRotation(ToBt(glm::normalize(*moveRotation_)));
    body_->setWorldTransform(pose);
    return;
  }
  if (!body_->isActive()) return;
  // Drag 2 at a step of 0.02 s keeps 0.96 of the velocity; the clamp makes drag of 50 or more stop
  // the body instead of reversing it.
  if (drag_ > 0.0f) body_->setLinearVelocity(body_->getLinearVelocity() * std::max(0.0f, 1.0f - drag_ * dt));
  if (angularDrag_ > 0.0f) {
    body_->setAngularVelocity(body_->getAngularVelocity() * std::max(0.0f, 1.0f - angularDrag_ * dt));
  }
}

void Rigidbody::AfterStep() {
  if (kinematic_) {
    // The targets double as the sign that this step moved the body, which is why BeforeStep leaves
    // them set.
    if (!movePosition_ && !moveRotation_) return;
    movePosition_.reset();
    moveRotation_.reset();
  } else if (!body_->isActive()) {
    return;
  }
  const btTransform& pose = body_->getWorldTransform();
  Transform& t = transform();
  t.SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
  // Taken after the write, so the next SyncLayers does not mistake the step's own result for an
  // outside move and teleport the body.
  syncedStamp_ = t.changeStamp();
}

}  // namespace engine
