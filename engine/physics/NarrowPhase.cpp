#include "engine/physics/NarrowPhase.h"

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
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
