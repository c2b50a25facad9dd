#pragma once

#include <array>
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
/// that a query walks only the trigger layers of its mask. Colliders and bodies register
/// themselves while active and enabled; their poses follow their transforms, synced only for
/// transforms whose change stamp moved, so a world of thousands of still colliders costs nothing
/// per query.
///
/// Solids and bodies are synced before every query and step. Triggers are synced lazily, layer by
/// layer: a query syncs the trigger layers it walks (those of its mask, when it hits triggers)
/// just before it runs, and the step syncs none, so thousands of moving triggers on a layer nobody
/// queries (a soft body's node spheres) cost nothing. A trigger whose object changes layers is
/// found on its new layer by the next query that walks it.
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
  /// Brings up to date what queries with this mask and trigger choice walk: the solids and bodies,
  /// and the mask's trigger layers when such queries hit triggers (before handing the world to
  /// worker threads that query only so).
  void SyncTransforms(LayerMask mask, QueryTriggerInteraction triggers);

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
  int colliderCount() const { return colliderCount_; }
  int bodyCount() const { return static_cast<int>(bodies_.size()); }

  // Engine-internal access for the query contexts.
  const btDbvtBroadphase& broadphase() const { return *broadphase_; }
  const physics_detail::TriggerTrees& triggerTrees() const { return *triggers_; }
  btDiscreteDynamicsWorld& dynamicsWorld() { return *dynamics_; }

 private:
  friend class Collider;
  friend class Rigidbody;

  /// A registered collider with the stamp and parent of its transform at its last sync, and for a
  /// trigger the layer of the tree that holds it (else -1). Triggers are listed by their object's
  /// layer (lists 0..31), every other collider in the solids' list.
  struct Entry {
    const Transform* transform;
    std::uint64_t stamp;
    Collider* collider;
    const Transform* parent;
    const GameObject* object;
    int triggerLayer;
  };

  static constexpr int kSolids = 32;  // the list of the non-trigger colliders
  static constexpr std::uint64_t kNever = ~std::uint64_t{0};

  // Sync (PhysicsSync.cpp).
  /// Syncs the edited meshes, the bodies and solids, and the triggers of the layers in `layers`
  /// (bit n = layer n).
  void SyncLayers(std::uint32_t layers);
  /// Syncs the moved entries of one list unless it was synced at this world stamp; true when any moved.
  bool SyncList(int list, std::uint64_t worldStamp);
  /// Moves triggers whose object changed layers to their new layer's list and tree (true when any did).
  bool RefileTriggers(std::uint64_t worldStamp);
  /// What a query with this mask and trigger choice walks.
  void SyncForQuery(LayerMask mask, bool hitTriggers);
  /// What a collider's own pose and shape depend on (its bounds, a penetration test).
  void SyncFor(const Collider& collider);
  std::uint32_t TriggerLayersOf(const Collider& collider) const;

  // Colliders (PhysicsColliders.cpp).
  Entry& EntryOf(const Collider& collider);
  /// Takes the collider's entry out of its list (the list's last entry fills the gap).
  Entry TakeOut(Collider& collider);
  /// Appends the collider's entry to a list.
  void PutIn(Collider& collider, int list, const Entry& entry);
  void Register(Collider& collider);
  void Unregister(Collider& collider);
  /// Builds the shape again and places the collider anew (shape, scale, trigger or body changed).
  void Rebuild(Collider& collider);
  void Place(Collider& collider);
  void Unplace(Collider& collider);
  void SyncPose(Collider& collider);
  void SyncCollider(Entry& entry);
  /// Puts a trigger into the tree of the layer whose list holds it (`entry` is its list entry).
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
  std::unique_ptr<PhysicsQueryContext> queries_;        // the main thread's context
  std::array<std::vector<Entry>, kSolids + 1> lists_;   // triggers by layer, then the solids
  std::array<std::uint64_t, kSolids + 1> syncedStamp_;  // the world stamp each list was synced at
  std::uint64_t refiledStamp_ = kNever;  // the world stamp the triggers' layers were checked at
  std::uint64_t freshStamp_ = kNever;    // the world stamp of the last sync, with the solids and
  std::uint32_t freshLayers_ = 0;        // the trigger layers synced at it
  std::uint32_t triggerLists_ = 0;       // the layers whose trigger list is not empty
  int colliderCount_ = 0;
  std::vector<Collider*> watched_;  // colliders whose shape can go stale without a move (meshes)
  std::vector<Rigidbody*> bodies_;
  std::uint64_t generation_ = 1;
  Vector3 gravity_{0.0f, -9.81f, 0.0f};
  bool queriesHitTriggers_ = true;
};

}  // namespace engine
