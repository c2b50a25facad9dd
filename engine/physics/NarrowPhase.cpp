#include "engine/physics/NarrowPhase.h"

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

namespace engine::physics_detail {

void NarrowPhase::DeepestResult::Begin(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b) {
  m_body0Wrap = a;
  m_body1Wrap = b;
  m_manifoldPtr = nullptr;
  m_closestPointDistanceThreshold = 0;
  m_partId0 = m_partId1 = m_index0 = m_index1 = -1;
  deepest_ = 0;
  found_ = false;
}

void NarrowPhase::DeepestResult::addContactPoint(const btVector3& normalOnBInWorld,
                                                 const btVector3& /*point*/, btScalar depth) {
  // Bullet reports penetration as a negative distance; points within the contact threshold but
  // apart do not count as overlap.
  if (!(depth < deepest_)) return;
  // The normal points from the manifold's second body towards its first; the algorithm may have
  // put B first.
  const bool swapped = m_manifoldPtr && m_manifoldPtr->getBody0() != m_body0Wrap->getCollisionObject();
  btVector3 n = swapped ? -normalOnBInWorld : normalOnBInWorld;
  const btScalar len2 = n.length2();
  if (len2 < btScalar(1e-12)) return;  // no usable direction
  n /= btSqrt(len2);
  deepest_ = depth;
  found_ = true;
  contact_.normal = n;
  contact_.depth = -depth;
}

namespace {

/// Sphere (centre c, radius r, in world space) against a box: Bullet's shape model of a box, the
/// box shrunk by its margin and rounded by it again, met by a sphere whose whole radius is margin,
/// solved in closed form instead of by GJK and EPA. False when they do not overlap (strictly).
bool SphereBox(const btVector3& c, btScalar r, const btBoxShape& box, const btTransform& tb, Contact& out) {
  const btVector3 inner = box.getHalfExtentsWithoutMargin();
  const btScalar reach = r + box.getMargin();
  const btVector3 local = tb.invXform(c);
  const btVector3 closest(btClamped(local.x(), -inner.x(), inner.x()), btClamped(local.y(), -inner.y(), inner.y()),
                          btClamped(local.z(), -inner.z(), inner.z()));
  const btVector3 away = local - closest;
  const btScalar distance2 = away.length2();
  if (distance2 > btScalar(0)) {
    if (!(distance2 < reach * reach)) return false;
    const btScalar distance = btSqrt(distance2);
    out.normal = tb.getBasis() * (away / distance);
    out.depth = reach - distance;
    return true;
  }
  // The centre is inside the shrunk box: out through the nearest face.
  int axis = 0;
  btScalar nearest = inner.x() - btFabs(local.x());
  for (int i = 1; i < 3; ++i) {
    const btScalar gap = inner[i] - btFabs(local[i]);
    if (gap < nearest) {
      nearest = gap;
      axis = i;
    }
  }
  btVector3 n(0, 0, 0);
  n[axis] = local[axis] < 0 ? btScalar(-1) : btScalar(1);
  out.normal = tb.getBasis() * n;
  out.depth = reach + nearest;
  return true;
}

}  // namespace

NarrowPhase::NarrowPhase(btCollisionDispatcher& dispatcher) : dispatcher_(dispatcher) {}

NarrowPhase::~NarrowPhase() {
  for (btCollisionAlgorithm*& algorithm : algorithms_) {
    if (!algorithm) continue;
    algorithm->~btCollisionAlgorithm();
    dispatcher_.freeCollisionAlgorithm(algorithm);
    algorithm = nullptr;
  }
}

btCollisionAlgorithm* NarrowPhase::AlgorithmFor(const btCollisionObjectWrapper& a,
                                                const btCollisionObjectWrapper& b) {
  const int ta = a.getCollisionShape()->getShapeType();
  const int tb = b.getCollisionShape()->getShapeType();
  btCollisionAlgorithm*& slot = algorithms_[static_cast<std::size_t>(ta * kTypes + tb)];
  if (!slot) slot = dispatcher_.findAlgorithm(&a, &b, nullptr, BT_CONTACT_POINT_ALGORITHMS);
  return slot;
}

bool NarrowPhase::Penetration(const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b,
                              const btTransform& tb, Contact& out) {
  if (a.isCompound() || b.isCompound()) return false;
  const int typeA = a.getShapeType();
  const int typeB = b.getShapeType();
  if (typeA == SPHERE_SHAPE_PROXYTYPE && typeB == BOX_SHAPE_PROXYTYPE) {
    return SphereBox(ta.getOrigin(), static_cast<const btSphereShape&>(a).getRadius(),
                     static_cast<const btBoxShape&>(b), tb, out);
  }
  if (typeA == BOX_SHAPE_PROXYTYPE && typeB == SPHERE_SHAPE_PROXYTYPE) {
    if (!SphereBox(tb.getOrigin(), static_cast<const btSphereShape&>(b).getRadius(),
                   static_cast<const btBoxShape&>(a), ta, out)) {
      return false;
    }
    out.normal = -out.normal;  // moves the box out of the sphere
    return true;
  }
  // Bullet's algorithms take the shapes through the scratch objects; they only read them.
  objectA_.setCollisionShape(const_cast<btCollisionShape*>(&a));
  objectA_.setWorldTransform(ta);
  objectB_.setCollisionShape(const_cast<btCollisionShape*>(&b));
  objectB_.setWorldTransform(tb);
  const btCollisionObjectWrapper wa(nullptr, &a, &objectA_, ta, -1, -1);
  const btCollisionObjectWrapper wb(nullptr, &b, &objectB_, tb, -1, -1);
  btCollisionAlgorithm* algorithm = AlgorithmFor(wa, wb);
  if (!algorithm) return false;
  result_.Begin(&wa, &wb);
  algorithm->processCollision(&wa, &wb, info_, &result_);
  if (!result_.found()) return false;
  out = result_.contact();
  return true;
}

}  // namespace engine::physics_detail
