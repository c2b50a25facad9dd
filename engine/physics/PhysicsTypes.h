#pragma once

#include "engine/core/LayerMask.h"
#include "engine/math/Types.h"
#include "engine/render/Ray.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

/// Whether a query reports trigger colliders: as the world's global setting says
/// (`Physics::queriesHitTriggers()`, true by default), never, or always.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

/// How `Rigidbody::AddForce` / `AddTorque` read their vector: a force (N, integrated over the next
/// step), an acceleration (m/s², mass ignored), an impulse (N·s, applied at once) or a velocity
/// change (m/s, applied at once, mass ignored).
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

/// Every layer but layer 2 ("Ignore Raycast").
inline constexpr LayerMask DefaultRaycastLayers{0xFFFFFFFFu & ~(1u << 2)};

/// One hit of a ray, sphere or sweep query.
struct RaycastHit {
  Vector3 point{0.0f};
  /// Surface normal at the hit, facing the query.
  Vector3 normal{0.0f};
  /// Along the query direction, from its start.
  float distance = 0.0f;
  Collider* collider = nullptr;
  /// The collider's attached rigid body, or null.
  Rigidbody* rigidbody = nullptr;
  /// The hit triangle of a triangle-mesh collider, else -1.
  int triangleIndex = -1;

  /// The rigid body's transform when the collider has one, else the collider's; null for no hit.
  Transform* transform() const;
};

}  // namespace engine
