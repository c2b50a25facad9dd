#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/core/RuntimeModule.h"
#include "engine/math/Types.h"
#include "engine/physics/PhysicsTypes.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btTransform;
struct btDbvtBroadphase;

namespace engine {

namespace physics_detail {
class TriggerTrees;
}  // namespace physics_detail

class Collider;
class GameObject;
class PhysicsQueryContext;
class Rigidbody;
class Runtime;
class Transform;

/// The runtime's physics: one Bullet dynamics world whose broadphase holds every registered solid
/// collider (queries) and the few rigid bodies (dynamics); trigger colliders, which meet nothing in
/// the dynamics, live in trees of their own, one per layer (`physics_detail::TriggerTrees`), so
/// that a query walks only the trigger layers of its mask. A trigger whose object changes layers
/// moves to the new layer's tree at the next sync, so the next query already sees it there.
/// Colliders and bodies register
/// themselves while active and enabled; their poses are synced from their transforms before every
/// query and step (`SyncTransforms`), only for transforms whose change stamp moved, so a world of
/// thousands of still colliders costs nothing per query.
///
/// After every component's FixedUpdate the module syncs, steps the dynamics by exactly one fixed
/// step (no sub-steps, no interpolation) and writes the bodies' poses back to their transforms.
/// Queries and stepping are main-thread only; worker threads query through their own
/// `PhysicsQueryContext` while nothing changes the world. Game code reaches it through `Physics`.
class PhysicsWorld final : public RuntimeModule {
 public:
  explicit PhysicsWorld(Runtime& runtime);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// The current runtime's physics world, created on first use.
  static PhysicsWorld& Current();

  void AfterFixedUpdate() override;

  Vector3 gravity() const { return gravity_; }
  void SetGravity(const Vector3& gravity);
  bool queriesHitTriggers() const { return queriesHitTriggers_; }
  void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
  /// Resolves a query's trigger choice against the global setting.
  bool HitsTriggers(QueryTriggerInteraction q) const {
    return q == QueryTriggerInteraction::Collide ||
           (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers_);
  }

  /// Brings every collider and body whose transform moved (and every edited mesh) up to date.
  void SyncTransforms();

  // ---- queries (each syncs first; see Physics for the semantics) ----
  bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
               LayerMask mask, QueryTriggerInteraction triggers);
  std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                     LayerMask mask, QueryTriggerInteraction triggers);
  bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                  float maxDistance, LayerMask mask, QueryTriggerInteraction triggers);
  int OverlapSphereNonAlloc(const Vector3& center, float radius, std::span<Collider*> results, LayerMask mask,
                            QueryTriggerInteraction triggers);
  bool ComputePenetration(const Collider& a, const Vector3& positionA, const Quaternion& rotationA,
                          const Collider& b, const Vector3& positionB, const Quaternion& rotationB,
                          Vector3& direction, float& distance);
  /// Sweeps every collider of the body from its current pose (see Rigidbody::SweepTestAll).
  std::vector<RaycastHit> SweepTestAll(const Rigidbody& body, const Vector3& direction, float maxDistance,
                                       QueryTriggerInteraction triggers);

  /// Moves whenever a collider's pose, shape or membership changes; a query context's remembered
  /// contacts hold only while it stays the same.
  std::uint64_t generation() const { return generation_; }
  int colliderCount() const { return static_cast<int>(colliders_.size()); }
  int bodyCount() const { return static_cast<int>(bodies_.size()); }

  // Engine-internal access for the query contexts.
  const btDbvtBroadphase& broadphase() const { return *broadphase_; }
  const physics_detail::TriggerTrees& triggerTrees() const { return *triggers_; }
  btDiscreteDynamicsWorld& dynamicsWorld() { return *dynamics_; }

 private:
  friend class Collider;
  friend class Rigidbody;

  /// A registered collider with the stamp and parent of its transform at its last sync, and for a
  /// trigger the layer of the tree that holds it (else -1).
  struct Entry {
    const Transform* transform;
    std::uint64_t stamp;
    Collider* collider;
    const Transform* parent;
    const GameObject* object;
    int triggerLayer;
  };

  // Colliders (PhysicsColliders.cpp).
  void Register(Collider& collider);
  void Unregister(Collider& collider);
  /// Builds the shape again and places the collider anew (shape, scale, trigger or body changed).
  void Rebuild(Collider& collider);
  void Place(Collider& collider);
  void Unplace(Collider& collider);
  void SyncPose(Collider& collider);
  void SyncCollider(Entry& entry);
  /// Puts a trigger into the tree of its object's layer (`entry` is its list entry).
  void PlaceTrigger(Collider& collider, Entry& entry);
  Rigidbody* NearestBody(const Collider& collider) const;

  // Bodies (PhysicsBodies.cpp).
  void Register(Rigidbody& body);
  void Unregister(Rigidbody& body);
  /// Re-adds the body after its kinematic flag changed.
  void Reconfigure(Rigidbody& body);
  void AddToWorld(Rigidbody& body);
  void RebuildCompound(Rigidbody& body);
  void TeleportBody(Rigidbody& body);
  void ReattachColliders(const Rigidbody* leaving, Rigidbody* joining);
  btTransform RelativeToBody(const Rigidbody& body, const Collider& collider) const;

  Runtime& runtime_;
  std::unique_ptr<btCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
  std::unique_ptr<physics_detail::TriggerTrees> triggers_;
  std::unique_ptr<PhysicsQueryContext> queries_;  // the main thread's context
  std::vector<Entry> colliders_;
  std::vector<Collider*> watched_;  // colliders whose shape can go stale without a move (meshes)
  std::vector<Rigidbody*> bodies_;
  std::uint64_t syncedWorldStamp_ = ~std::uint64_t{0};
  std::uint64_t generation_ = 1;
  Vector3 gravity_{0.0f, -9.81f, 0.0f};
  bool queriesHitTriggers_ = true;
};

}  // namespace engine
