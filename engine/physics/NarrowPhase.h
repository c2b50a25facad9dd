#pragma once

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include <array>

class btCollisionAlgorithm;
class btCollisionDispatcher;
class btCollisionShape;

namespace engine::physics_detail {

/// The deepest contact between two placed shapes A and B.
struct Contact {
  /// Unit; moving A by normal * depth separates the shapes.
  btVector3 normal{0, 1, 0};
  /// Positive: how far the shapes overlap.
  btScalar depth = 0;
};

/// Runs Bullet's contact algorithms for one pair of shapes at given world transforms and keeps the
/// deepest point (triangle meshes report one point per touched triangle; the deepest wins). A
/// sphere against a box is solved in closed form on Bullet's model of the two shapes (the box
/// rounded by its margin), which GJK and EPA only approach by iteration.
///
/// The algorithms come from the dispatcher it is given and are created once per pair of shape
/// types, then reused: every pair is evaluated between the same two scratch collision objects, so
/// nothing an algorithm keeps refers to a scene collider. Compound shapes are never passed here
/// (the callers test the children one by one). One instance serves one thread.
class NarrowPhase {
 public:
  explicit NarrowPhase(btCollisionDispatcher& dispatcher);
  ~NarrowPhase();
  NarrowPhase(const NarrowPhase&) = delete;
  NarrowPhase& operator=(const NarrowPhase&) = delete;

  /// True when the shapes overlap (strictly); `out` then holds the deepest contact.
  bool Penetration(const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b,
                   const btTransform& tb, Contact& out);

 private:
  /// Collects the deepest point the algorithms report, oriented to push A out of B.
  class DeepestResult final : public btManifoldResult {
   public:
    void Begin(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b);
    void addContactPoint(const btVector3& normalOnBInWorld, const btVector3& pointInWorld,
                         btScalar depth) override;
    bool found() const { return found_; }
    const Contact& contact() const { return contact_; }

   private:
    Contact contact_;
    btScalar deepest_ = 0;
    bool found_ = false;
  };

  btCollisionAlgorithm* AlgorithmFor(const btCollisionObjectWrapper& a, const btCollisionObjectWrapper& b);

  static constexpr int kTypes = MAX_BROADPHASE_COLLISION_TYPES;
  btCollisionDispatcher& dispatcher_;
  btDispatcherInfo info_;
  btCollisionObject objectA_;
  btCollisionObject objectB_;
  DeepestResult result_;
  std::array<btCollisionAlgorithm*, kTypes * kTypes> algorithms_{};
};

}  // namespace engine::physics_detail
