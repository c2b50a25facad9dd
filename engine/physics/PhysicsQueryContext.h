#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/math/Types.h"
#include "engine/physics/NarrowPhase.h"
#include "engine/physics/PhysicsTypes.h"

class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;

namespace engine {

class Collider;
class PhysicsWorld;

/// The broadphase leaves that a query box reached, in the order a query walks them (see
/// `PhysicsQueryContext::GatherCandidates`). A later query whose own box lies inside that box, with
/// the same mask and trigger choice, in the same unchanged world, reaches exactly those of these
/// leaves whose boxes touch its own, in the same order: it may walk this list instead of the trees.
class QueryCandidates {
 public:
  bool empty() const { return leaves_.empty(); }
  std::size_t size() const { return leaves_.size(); }

 private:
  friend class PhysicsQueryContext;
  struct Leaf {
    const btDbvtNode* node;
    const btCollisionObject* object;
  };
  std::vector<Leaf> leaves_;
  btDbvtVolume volume_;
  LayerMask mask_;
  bool hitTriggers_ = false;
  std::uint64_t generation_ = 0;
  bool valid_ = false;
};

/// Scratch for overlap and penetration queries: its own probe shape, collision algorithms and
/// traversal stack, so that several threads, each with its own context, may query the same world
/// at once while nothing changes it (the main thread calls `Physics::SyncTransforms()` first and
/// moves nothing until the workers are done). Queries allocate nothing once warmed up.
///
/// `OverlapSphereNonAlloc` remembers the contact it found with each collider it returned; a
/// following `ComputePenetration` of a sphere collider of the same radius placed at the same
/// centre (identity rotation) against one of those colliders at its current pose answers from
/// that memory instead of running the narrow phase again (the soft-body collision pass asks
/// exactly this for every face). The answer is the same either way.
class PhysicsQueryContext {
 public:
  /// A context over the current runtime's physics world (create it on the main thread).
  PhysicsQueryContext();
  explicit PhysicsQueryContext(PhysicsWorld& world);
  ~PhysicsQueryContext();
  PhysicsQueryContext(const PhysicsQueryContext&) = delete;
  PhysicsQueryContext& operator=(const PhysicsQueryContext&) = delete;

  /// Writes up to results.size() colliders whose shape overlaps the sphere (exact test, not just
  /// bounding boxes) and returns how many it wrote; the rest of the span is left as it was.
  int OverlapSphereNonAlloc(const Vector3& center, float radius, std::span<Collider*> results,
                            LayerMask mask = LayerMask::Everything(),
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  /// Walks the trees once for the box lo..hi and keeps the leaves it reaches, for the overlap
  /// queries inside that box that follow (a body's faces, say). Allocates only when the list grows.
  void GatherCandidates(const Vector3& lo, const Vector3& hi, LayerMask mask, QueryTriggerInteraction triggers,
                        QueryCandidates& out);
  /// OverlapSphereNonAlloc through gathered candidates: the same answer, without walking the trees,
  /// when the sphere's box lies inside theirs and the world has not changed since; else it walks
  /// the trees as usual.
  int OverlapSphereNonAlloc(const Vector3& center, float radius, std::span<Collider*> results, LayerMask mask,
                            QueryTriggerInteraction triggers, const QueryCandidates& candidates);

  /// True when the two colliders' shapes, placed at the given poses, overlap; `direction` (unit)
  /// and `distance` then tell how to move A out of B. Against a triangle mesh the deepest contact
  /// over the touched triangles is reported (two-sided: a mesh has no inside). Works for
  /// non-queryable colliders too; false for a collider without a shape.
  bool ComputePenetration(const Collider& a, const Vector3& positionA, const Quaternion& rotationA,
                          const Collider& b, const Vector3& positionB, const Quaternion& rotationB,
                          Vector3& direction, float& distance);

  PhysicsWorld& world() const { return world_; }
  /// Engine-internal: the context's pair tester (the world's casts use the main context's).
  physics_detail::NarrowPhase& narrowPhase() { return *narrow_; }

 private:
  /// A contact found by the last overlap query.
  struct Remembered {
    const Collider* collider = nullptr;
    btTransform sphere;
    btScalar radius = 0;
    physics_detail::Contact contact;
  };
  static constexpr int kRemembered = 8;

  template <class F>
  void ForEachCandidate(const btVector3& lo, const btVector3& hi, LayerMask mask, bool hitTriggers,
                        F&& visit);
  /// The overlap query over whatever `candidates(lo, hi, visit)` walks.
  template <class Walk>
  int OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results, LayerMask mask,
                    QueryTriggerInteraction triggers, Walk&& walk);

  PhysicsWorld& world_;
  std::unique_ptr<btCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<physics_detail::NarrowPhase> narrow_;
  btSphereShape probe_{0.5f};
  btNodeStack stack_;
  std::array<Remembered, kRemembered> remembered_{};
  int rememberedCount_ = 0;
  std::uint64_t rememberedGeneration_ = 0;
};

}  // namespace engine
