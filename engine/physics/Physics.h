#pragma once

#include <limits>
#include <span>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/math/Types.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Collider;

/// Queries and settings of the current runtime's physics world (main thread). Every query first
/// syncs the colliders it can meet whose transforms moved (trigger colliders only on the layers it
/// walks). Directions need not be normalised; a zero or
/// non-finite direction finds nothing. Triggers are hit as `triggers` says (by default as the
/// global `queriesHitTriggers()` says, true unless changed). Worker threads use
/// `PhysicsQueryContext` instead.
class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  /// Every layer but layer 2 ("Ignore Raycast").
  static constexpr LayerMask DefaultRaycastLayers = engine::DefaultRaycastLayers;

  /// The nearest hit of the ray within maxDistance. A ray starting inside a convex collider does
  /// not hit it; triangle meshes are hit from either side.
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = kInfinity, LayerMask mask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                      LayerMask mask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// The nearest hit of every collider the ray meets, nearest first.
  static std::vector<RaycastHit> RaycastAll(
      const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
      LayerMask mask = DefaultRaycastLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> RaycastAll(
      const Ray& ray, float maxDistance = kInfinity, LayerMask mask = DefaultRaycastLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// The nearest collider a sphere of `radius` meets moving from `origin` along `direction`. A
  /// collider the sphere already overlaps at the start is hit at distance 0, with point = origin
  /// and normal = -direction.
  static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance = kInfinity, LayerMask mask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// Writes up to results.size() colliders whose shapes overlap the sphere (an exact test) and
  /// returns the number written. Allocates nothing.
  static int OverlapSphereNonAlloc(const Vector3& center, float radius, std::span<Collider*> results,
                                   LayerMask mask = LayerMask::Everything(),
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// True when collider A at (positionA, rotationA) overlaps collider B at (positionB,
  /// rotationB); `direction` (unit) and `distance` then move A out of B. Against a triangle mesh
  /// the deepest contact over the touched triangles is reported; a mesh has no inside, so a shape
  /// whose centre went through the surface is pushed out on the far side. Works for non-queryable
  /// colliders (the collision probe).
  static bool ComputePenetration(const Collider& a, const Vector3& positionA, const Quaternion& rotationA,
                                 const Collider& b, const Vector3& positionB, const Quaternion& rotationB,
                                 Vector3& direction, float& distance);

  /// Brings every moved collider and body to its transform now (before handing the world to
  /// worker threads).
  static void SyncTransforms();
  /// Brings to their transforms only what queries with this mask and trigger choice walk: the solid
  /// colliders and bodies, and the triggers of the mask's layers when those queries hit triggers
  /// (before handing the world to worker threads that query only so).
  static void SyncTransforms(LayerMask mask,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  static Vector3 gravity();
  static void SetGravity(const Vector3& gravity);
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
};

}  // namespace engine
