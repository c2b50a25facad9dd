/*
 * Keeps a collider's registration in step with its component life and answers geometric questions
 * about its shape in world space. Enabling hands the collider to the current physics world, and
 * its world pointer then routes later changes and removal. A property change asks that world to
 * rebuild the collider; without a world nothing is rebuilt. Bounds and closest-point queries first
 * sync the cached shape pose, then let Bullet work on it.
 */
#include "engine/physics/Collider.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using physics_detail::ToBt;
using physics_detail::ToGlm;

Collider::Collider() {
  SetReceivesCallbacks(false);
}

// The world holds references to registered colliders, so it has to drop them here, before the
// members that own the shape are destroyed.
Collider::~Collider() {
  if (world_) world_->Unregister(*this);
}

void Collider::OnEnable() {
  PhysicsWorld::Current().Register(*this);
}

// Goes through the remembered world instead of looking up the current one, so the collider leaves
// the world it joined.
void Collider::OnDisable() {
  if (world_) world_->Unregister(*this);
}

void Collider::SetIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  ShapeChanged();  // a trigger leaves its body's compound (and a solid one joins it)
}

void Collider::SetQueryable(bool queryable) {
  if (queryable == queryable_) return;
  queryable_ = queryable;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  if (world_) world_->Rebuild(*this);
}

Bounds Collider::bounds() const {
  if (!world_ || !shape_) return Bounds(transform().position(), Vector3(0.0f));
  world_->SyncFor(*this);
  btVector3 lo, hi;
  shape_->getAabb(shapeWorld_, lo, hi);
  Bounds b;
  b.SetMinMax(ToGlm(lo), ToGlm(hi));
  return b;
}

Vector3 Collider::ClosestPoint(const Vector3& p) const {
  if (!world_ || !shape_) return p;
  if (!shape_->isConvex()) {
    Log::Warning("ClosestPoint is not supported for the triangle mesh of \"{}\"", gameObject().name());
    return p;
  }
  // The sync may move shapeWorld_, so it has to come before the pose is copied into the input.
  world_->SyncFor(*this);
  // A sphere of radius 0 stands for p. For a ball collider of radius 1 at the origin and p = (3,
  // 0, 0), the distance is 2 and the result is (1, 0, 0).
  btSphereShape point(0);
  btVoronoiSimplexSolver simplex;
  btGjkEpaPenetrationDepthSolver penetration;
  btGjkPairDetector gjk(&point, static_cast<const btConvexShape*>(shape_.get()), &simplex, &penetration);
  btGjkPairDetector::ClosestPointInput input;
  input.m_transformA = btTransform(btQuaternion::getIdentity(), ToBt(p));
  input.m_transformB = shapeWorld_;
  btPointCollector output;
  gjk.getClosestPoints(input, output, nullptr);
  if (!output.m_hasResult || output.m_distance <= 0) return p;  // inside or on the surface
  // Bullet reports the contact point on the second shape of the pair, which is the collider.
  return ToGlm(output.m_pointInWorld);
}

}  // namespace engine
