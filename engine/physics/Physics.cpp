/*
 * Gives static access to the physics world that is current at the moment of the call. No state is
 * kept here: each function looks the world up afresh and passes its arguments on unchanged, so
 * settings and results belong to that world. The work of syncing, filtering and testing happens
 * behind these calls.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

// hit is filled in by the world through the reference, so read it only after a true result. A
// UseGlobal trigger choice is passed on as it is and not resolved here.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      LayerMask mask, QueryTriggerInteraction triggers) {
  return PhysicsWorld::Current().Raycast(origin, direction, hit, maxDistance, mask, triggers);
}

// Splits the ray into origin and direction, so both overloads reach the same world query and
// cannot differ in their results.
bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask,
                      QueryTriggerInteraction triggers) {
  return PhysicsWorld::Current().Raycast(ray.origin, ray.direction, hit, maxDistance, mask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, LayerMask mask,
                                            QueryTriggerInteraction triggers) {
  return PhysicsWorld::Current().RaycastAll(origin, direction, maxDistance, mask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, LayerMask mask,
                                            QueryTriggerInteraction triggers) {
  return PhysicsWorld::Current().RaycastAll(ray.origin, ray.direction, maxDistance, mask, triggers);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, LayerMask mask, QueryTriggerInteraction triggers) {
  return PhysicsWorld::Current().SphereCast(origin, radius, direction, hit, maxDistance, mask, triggers);
}

// The span's size travels with it and is the only limit on how many colliders are written; entries
// past the returned count are not results.
int Physics::OverlapSphereNonAlloc(const Vector3& center, float radius, std::span<Collider*> results,
                                   LayerMask mask, QueryTriggerInteraction triggers) {
  return PhysicsWorld::Current().OverlapSphereNonAlloc(center, radius, results, mask, triggers);
}

bool Physics::ComputePenetration(const Collider& a, const Vector3& positionA, const Quaternion& rotationA,
                                 const Collider& b, const Vector3& positionB, const Quaternion& rotationB,
                                 Vector3& direction, float& distance) {
  return PhysicsWorld::Current().ComputePenetration(a, positionA, rotationA, b, positionB, rotationB,
                                                    direction, distance);
}

void Physics::SyncTransforms() {
  PhysicsWorld::Current().SyncTransforms();
}
void Physics::SyncTransforms(LayerMask mask, QueryTriggerInteraction triggers) {
  PhysicsWorld::Current().SyncTransforms(mask, triggers);
}
Vector3 Physics::gravity() {
  return PhysicsWorld::Current().gravity();
}
// Applies to the world current now; nothing here carries the value over to a world that becomes
// current later.
void Physics::SetGravity(const Vector3& gravity) {
  PhysicsWorld::Current().SetGravity(gravity);
}
bool Physics::queriesHitTriggers() {
  return PhysicsWorld::Current().queriesHitTriggers();
}
void Physics::SetQueriesHitTriggers(bool hit) {
  PhysicsWorld::Current().SetQueriesHitTriggers(hit);
}

}  // namespace engine
