// Ray casts, sphere casts and body sweeps of the physics world (main thread).

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/NarrowPhase.h"
#include "engine/physics/PhysicsObjects.h"
#include "engine/physics/PhysicsQueryContext.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using namespace physics_detail;

namespace {

/// The hits of one query: the nearest one, or the nearest one of every collider met.
class HitCollector {
 public:
  explicit HitCollector(bool all) : all_(all) {}

  // Must run before Offer, which stamps the hit with current_. It reloads the distance already
  // stored for this collider, so a collider met a second time can only improve its entry; one not
  // met before starts at infinity.
  void Begin(Collider& collider) {
    current_ = &collider;
    currentBest_ = std::numeric_limits<float>::infinity();
    for (const RaycastHit& h : hits_) {
      if (h.collider == &collider) currentBest_ = h.distance;
    }
  }
  /// The distance beyond which a hit of the current collider no longer matters.
  float Limit() const {
    // In nearest mode one limit is shared by all colliders: after a hit at 3, anything at 3 or
    // beyond is ignored. With all_ set the limit belongs to the current collider, so a near
    // collider never hides a farther one.
    if (!all_) return hits_.empty() ? std::numeric_limits<float>::infinity() : hits_.front().distance;
    return currentBest_;
  }
  void Offer(float distance, const btVector3& point, const btVector3& normal, int triangle) {
    // The negated test also rejects a NaN distance. An equal distance is rejected too, so of two
    // hits at the same distance the one offered first stays.
    if (!(distance < Limit())) return;
    RaycastHit hit;
    hit.point = ToGlm(point);
    hit.normal = ToGlm(normal);
    hit.distance = distance;
    hit.collider = current_;
    hit.rigidbody = current_->attachedRigidbody();
    hit.triangleIndex = triangle;
    // Lowers Limit for the rest of this collider, so a mesh that reports several triangles ends up
    // with its nearest one.
    currentBest_ = distance;
    if (!all_) {
      hits_.assign(1, hit);
      return;
    }
    // Overwrites this collider's earlier entry in place, which keeps hits_ at one entry per
    // collider.
    for (RaycastHit& h : hits_) {
      if (h.collider == current_) {
        h = hit;
        return;
      }
    }
    hits_.push_back(hit);
  }
  std::vector<RaycastHit>& hits() { return hits_; }

 private:
  bool all_;
  // Null until the first Begin, and dereferenced by Offer.
  Collider* current_ = nullptr;
  float currentBest_ = 0;
  std::vector<RaycastHit> hits_;
};

/// Bullet's ray results, turned into hits of the current collider.
struct RayAdapter final : btCollisionWorld::RayResultCallback {
  RayAdapter(HitCollector& c, const btVector3& f, const btVector3& t, float l)
      : collector(c), from(f), to(t), length(l) {}
  // Bullet takes the returned fraction as the new cut-off while it walks a mesh, so triangles
  // beyond the best hit so far are dropped early.
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                           bool /*normalInWorldSpace: always*/) override {
    // Results without shape info have no triangle to name and are reported with index -1.
    const int triangle = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    // The fraction runs from 0 at `from` to 1 at `to`: with length 20, a fraction of 0.25 gives
    // distance 5 and a point a quarter of the way along.
    collector.Offer(r.m_hitFraction * length, from.lerp(to, r.m_hitFraction), r.m_hitNormalLocal, triangle);
    return Fraction();
  }
  // Turns the collector's distance limit into a fraction of this ray. A limit of 5 on a length of
  // 20 gives 0.25, and an infinite limit gives 1. The length must be above zero.
  btScalar Fraction() const { return std::min(btScalar(1), collector.Limit() / length); }
  HitCollector& collector;
  btVector3 from, to;
  float length;
};

/// Bullet's convex-cast results, turned into hits of the current collider.
struct CastAdapter final : btCollisionWorld::ConvexResultCallback {
  CastAdapter(HitCollector& c, float l) : collector(c), length(l) {}
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r,
                           bool /*normalInWorldSpace: always*/) override {
    const int triangle = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    // Unlike the ray adapter, which interpolates the point itself, this one takes the contact
    // point from Bullet, since the swept shape touches away from its own path.
    collector.Offer(r.m_hitFraction * length, r.m_hitPointLocal, r.m_hitNormalLocal, triangle);
    return Fraction();
  }
  btScalar Fraction() const { return std::min(btScalar(1), collector.Limit() / length); }
  HitCollector& collector;
  float length;
};

/// Broadphase ray traversal calling the visitor with each candidate object.
template <class F>
struct RayCandidates final : btBroadphaseRayCallback {
  // Prepares the values Bullet's tree traversal expects in the callback. The two points must
  // differ, because their difference is normalized here.
  RayCandidates(const btVector3& from, const btVector3& to, F& f) : visit(f) {
    const btVector3 direction = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] =
          direction[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / direction[i];
      // Set to 1 for a negative direction, which tells the slab test to use the upper bound of a
      // node as its near side.
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    // The direction has unit length, so this is the length of the segment; tree nodes that start
    // beyond it are not entered.
    m_lambda_max = direction.dot(to - from);
  }
  bool process(const btBroadphaseProxy* proxy) override {
    visit(static_cast<btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
  F& visit;
};

/// How far a query from `origin` along unit `direction` can meet anything: the distance at which
/// it leaves the broadphase's bounds grown by `grow`, capped by maxDistance; negative when it
/// misses them (or there is nothing).
float ReachInWorld(const PhysicsWorld& world, LayerMask mask, bool hitTriggers, const btVector3& origin,
                   const btVector3& direction, float maxDistance, float grow) {
  bool any = false;
  btVector3 lo(0, 0, 0), hi(0, 0, 0);
  ForEachQueryTree(world, mask, hitTriggers, [&](const btDbvt& set) {
    const btVector3 setLo = set.m_root->volume.Mins();
    const btVector3 setHi = set.m_root->volume.Maxs();
    if (!any) {
      lo = setLo;
      hi = setHi;
      any = true;
    } else {
      lo.setMin(setLo);
      hi.setMax(setHi);
    }
  });
  // With no tree to walk there are no bounds, and the negative result makes the callers report no
  // hit.
  if (!any) return -1;
  // One unit is added beyond `grow`, so the segment runs a little past surfaces lying right on the
  // edge of the bounds.
  const btVector3 g(grow + 1, grow + 1, grow + 1);
  lo -= g;
  hi += g;
  // Starting at 0 discards what lies behind the origin: bounds wholly behind give a negative exit,
  // which is below enter.
  float enter = 0;
  float exit = maxDistance;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this pair of planes never crosses them, so it either stays between them
    // for its whole length or misses.
    if (direction[i] == btScalar(0)) {
      if (origin[i] < lo[i] || origin[i] > hi[i]) return -1;
      continue;
    }
    // Example on one axis: bounds -11 to 11, origin -20, direction +1 give t0 = 9 and t1 = 31.
    // With maxDistance 100 the result is 31; with maxDistance 5 exit is below enter and the result
    // is -1.
    float t0 = (lo[i] - origin[i]) / direction[i];
    float t1 = (hi[i] - origin[i]) / direction[i];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    exit = std::min(exit, t1);
  }
  // The exit is returned, not the entry, because callers still start their segment at the origin.
  // It is also what turns an infinite maxDistance into a finite end point.
  return exit >= enter ? exit : -1;
}

/// Walks the trees a query sees with a ray (optionally a box swept along it) into `candidates`.
void RayTest(const PhysicsWorld& world, LayerMask mask, bool hitTriggers, const btVector3& from,
             const btVector3& to, btBroadphaseRayCallback& candidates,
             const btVector3& boxLo = btVector3(0, 0, 0), const btVector3& boxHi = btVector3(0, 0, 0)) {
  struct Leaves final : btDbvt::ICollide {
    explicit Leaves(btBroadphaseRayCallback& c) : callback(c) {}
    using btDbvt::ICollide::Process;
    void Process(const btDbvtNode* leaf) override {
      callback.process(static_cast<const btBroadphaseProxy*>(leaf->data));
    }
    btBroadphaseRayCallback& callback;
  } leaves(candidates);
  // Shared by all trees of the query, so its storage is reused from one tree to the next.
  btAlignedObjectArray<const btDbvtNode*> stack;
  ForEachQueryTree(world, mask, hitTriggers, [&](const btDbvt& tree) {
    // The box corners are relative to the moving point. Bullet widens each node by them, which
    // reduces the swept box to a ray; the zero defaults leave a plain ray.
    tree.rayTestInternal(tree.m_root, from, to, candidates.m_rayDirectionInverse, candidates.m_signs,
                         candidates.m_lambda_max, boxLo, boxHi, stack, leaves);
  });
}

bool UsableDirection(const Vector3& direction, btVector3& unit) {
  const float length = std::sqrt(glm::dot(direction, direction));
  // The negated comparison catches NaN as well as lengths near zero, and the second test catches
  // infinite ones. `unit` is written only on success: (0, 3, 4) has length 5 and becomes (0, 0.6,
  // 0.8).
  if (!(length > 1e-12f) || !std::isfinite(length)) return false;
  unit = ToBt(direction / length);
  return true;
}

}  // namespace

namespace {
/// A ray against a box, solved exactly in the box's own frame (slabs). Bullet's general convex
/// ray test iterates towards the surface and loses metres of accuracy on boxes hundreds of metres
/// long (a road), so boxes take this path. A ray that starts inside reports nothing, as for the
/// other convex shapes.
void RayBoxExact(const btVector3& from, const btVector3& to, float length, const btBoxShape& box,
                 const btTransform& pose, HitCollector& collector) {
  const btVector3 half = box.getHalfExtentsWithMargin();
  const btVector3 o = pose.invXform(from);
  // The transpose of a rotation is its inverse. The vector keeps its full length, so the slab
  // parameters below come out as fractions of the ray, not as distances.
  const btVector3 d = pose.getBasis().transpose() * (to - from);  // t in [0, 1] along the ray
  btScalar enter = 0;
  btScalar leave = 1;
  int enterAxis = -1;
  for (int i = 0; i < 3; ++i) {
    // Practically parallel to this pair of faces: dividing would blow up, so only the start point
    // decides.
    if (std::abs(d[i]) < btScalar(1e-12)) {
      if (std::abs(o[i]) > half[i]) return;
      continue;
    }
    btScalar t1 = (-half[i] - o[i]) / d[i];
    btScalar t2 = (half[i] - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    // Strictly greater than 0 at first, so a face the ray starts on or has already passed does not
    // count as entered. The last axis to raise `enter` is the face that is hit.
    if (t1 > enter) {
      enter = t1;
      enterAxis = i;
    }
    leave = std::min(leave, t2);
    // The ray has left one slab before entering another, so it passes beside the box.
    if (enter > leave) return;
  }
  if (enterAxis < 0) return;  // started inside (or touching from inside)
  btVector3 normal(0, 0, 0);
  // The normal points against the ray on the entered axis. Example: half extent 1 and a ray from x
  // = -5 to x = 5 give enter = 0.4, distance 4 and normal (-1, 0, 0).
  normal[enterAxis] = d[enterAxis] > 0 ? btScalar(-1) : btScalar(1);
  collector.Offer(enter * length, from.lerp(to, enter), pose.getBasis() * normal, -1);
}

/// Runs a ray against the candidates of the broadphase into `collector`; false when the ray is
/// unusable (zero direction, no reach).
bool CastRay(const PhysicsWorld& world, const Vector3& origin, const Vector3& direction, float maxDistance,
             LayerMask mask, bool hitTriggers, HitCollector& collector) {
  btVector3 d;
  // Negated so that a NaN maxDistance is refused too.
  if (!UsableDirection(direction, d) || !(maxDistance > 0)) return false;
  const btVector3 from = ToBt(origin);
  const float length = ReachInWorld(world, mask, hitTriggers, from, d, maxDistance, 0);
  if (!(length > 0)) return false;
  const btVector3 to = from + d * length;
  RayAdapter adapter(collector, from, to, length);
  const btTransform fromPose(btQuaternion::getIdentity(), from);
  const btTransform toPose(btQuaternion::getIdentity(), to);
  auto visit = [&](btCollisionObject* object) {
    Internals::ForEachCollider(
        object, [&](Collider& c, const btCollisionShape& shape, const btTransform& pose) {
          // The two trees of the dynamics world hold all layers, and one body may carry colliders
          // of different layers, so the filter has to run for each collider.
          if (!Accepts(c, mask, hitTriggers)) return;
          collector.Begin(c);
          if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
            RayBoxExact(from, to, length, static_cast<const btBoxShape&>(shape), pose, collector);
            return;
          }
          // Set afresh for each collider. Left over from the previous one, it would make
          // RaycastAll lose colliders that lie behind a nearer hit.
          adapter.m_closestHitFraction = adapter.Fraction();
          btCollisionWorld::rayTestSingle(fromPose, toPose, object, &shape, pose, adapter);
        });
  };
  // The candidates keep a reference to `visit`, which in turn refers to the locals above, so all
  // of this has to stay within the call.
  RayCandidates<decltype(visit)> candidates(from, to, visit);
  RayTest(world, mask, hitTriggers, from, to, candidates);
  return true;
}
}  // namespace

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                           float maxDistance, LayerMask mask, QueryTriggerInteraction triggers) {
  // The sync comes first because the cast reads the trees' bounds and the colliders' world poses.
  // When the result is false, `hit` is left as it was.
  SyncForQuery(mask, HitsTriggers(triggers));
  HitCollector collector(false);
  if (!CastRay(*this, origin, direction, maxDistance, mask, HitsTriggers(triggers), collector)) return false;
  if (collector.hits().empty()) return false;
  hit = collector.hits().front();
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, LayerMask mask,
                                                 QueryTriggerInteraction triggers) {
  SyncForQuery(mask, HitsTriggers(triggers));
  HitCollector collector(true);
  if (!CastRay(*this, origin, direction, maxDistance, mask, HitsTriggers(triggers), collector)) return {};
  std::vector<RaycastHit> hits = std::move(collector.hits());
  // Hits arrive in the order the trees were walked. The stable sort keeps that order between equal
  // distances.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

namespace {
/// One convex shape swept from `fromPose` along unit `d` over `length` against the candidates the
/// broadphase gives for the swept box; `skip` filters colliders out.
template <class Skip>
void Sweep(const PhysicsWorld& world, LayerMask mask, bool hitTriggers, NarrowPhase& narrow,
           const btConvexShape& shape, const btTransform& fromPose, const btVector3& d, float length,
           HitCollector& collector, Skip&& skip) {
  // The rotation is the same at both ends, so the shape slides without turning.
  const btTransform toPose(fromPose.getBasis(), fromPose.getOrigin() + d * length);
  btVector3 lo, hi;
  shape.getAabb(fromPose, lo, hi);
  // Makes the bounds relative to the shape's origin, as RayTest needs. A sphere of radius 0.5 at x
  // = 10 has bounds 9.5 to 10.5, which become -0.5 to 0.5.
  const btVector3 boxLo = lo - fromPose.getOrigin();
  const btVector3 boxHi = hi - fromPose.getOrigin();
  CastAdapter adapter(collector, length);
  auto visit = [&](btCollisionObject* object) {
    Internals::ForEachCollider(
        object, [&](Collider& c, const btCollisionShape& target, const btTransform& pose) {
          if (skip(c)) return;
          collector.Begin(c);
          Contact contact;
          // An overlap at the start is found by a separate test and reported at distance 0, with
          // the shape's origin as point and the reversed direction as normal. In nearest mode no
          // later hit can replace it.
          if (narrow.Penetration(shape, fromPose, target, pose, contact)) {
            // Already overlapping at the start.
            collector.Offer(0, fromPose.getOrigin(), -d, -1);
            return;
          }
          adapter.m_closestHitFraction = adapter.Fraction();
          btCollisionWorld::objectQuerySingle(&shape, fromPose, toPose, object, &target, pose, adapter, 0);
        });
  };
  RayCandidates<decltype(visit)> candidates(fromPose.getOrigin(), toPose.getOrigin(), visit);
  RayTest(world, mask, hitTriggers, fromPose.getOrigin(), toPose.getOrigin(), candidates, boxLo, boxHi);
}
}  // namespace

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                              float maxDistance, LayerMask mask, QueryTriggerInteraction triggers) {
  SyncForQuery(mask, HitsTriggers(triggers));
  btVector3 d;
  // Zero is accepted for both values, unlike the ray's maxDistance: a sphere that does not move
  // can still overlap something at its start.
  if (!UsableDirection(direction, d) || !(maxDistance >= 0) || !(radius >= 0)) return false;
  const btVector3 from = ToBt(origin);
  const bool hitTriggers = HitsTriggers(triggers);
  // The bounds grow by the radius, since the sphere can touch an object while its centre is still
  // outside them.
  float length = ReachInWorld(*this, mask, hitTriggers, from, d, maxDistance, radius);
  if (length < 0) return false;
  // The adapter divides by the length, so a cast of zero distance is given a tiny one.
  length = std::max(length, 1e-6f);
  const btSphereShape sphere(radius);
  HitCollector collector(false);
  Sweep(*this, mask, hitTriggers, queries_->narrowPhase(), sphere,
        btTransform(btQuaternion::getIdentity(), from), d, length, collector,
        [&](const Collider& c) { return !Accepts(c, mask, hitTriggers); });
  if (collector.hits().empty()) return false;
  hit = collector.hits().front();
  return true;
}

std::vector<RaycastHit> PhysicsWorld::SweepTestAll(const Rigidbody& body, const Vector3& direction,
                                                   float maxDistance, QueryTriggerInteraction triggers) {
  const bool hitTriggers = HitsTriggers(triggers);
  // The sweep meets every layer; the body's own triggers sweep too, so their layers are synced
  // even when the sweep ignores triggers.
  const std::vector<Collider*> own = body.gameObject().GetComponentsInChildren<Collider>(true);
  std::uint32_t ownLayers = 0;
  for (const Collider* collider : own) ownLayers |= TriggerLayersOf(*collider);
  SyncLayers(hitTriggers ? LayerMask::Everything().value : ownLayers);
  btVector3 d;
  if (!UsableDirection(direction, d) || !(maxDistance >= 0)) return {};
  // One collector serves all of the body's shapes. If two of them reach the same wall at 4 and at
  // 3, the result holds that wall once, at 3.
  HitCollector collector(true);
  for (Collider* collider : own) {
    // Children may belong to another body or not be registered in this world; those do not move
    // with this body and are left out.
    if (collider->world_ != this || collider->body_ != &body || !collider->queryable_) continue;
    // Bullet can sweep convex shapes only, so a body's mesh or other concave collider adds no
    // hits.
    if (!collider->shape_ || !collider->shape_->isConvex()) continue;
    const auto& shape = static_cast<const btConvexShape&>(*collider->shape_);
    btVector3 lo, hi;
    shape.getAabb(collider->shapeWorld_, lo, hi);
    // The bounds grow by the diagonal of the shape's box, so a box of 3 by 4 by 12 adds 13.
    float length = ReachInWorld(*this, LayerMask::Everything(), hitTriggers,
                                collider->shapeWorld_.getOrigin(), d, maxDistance, (hi - lo).length());
    if (length < 0) continue;
    length = std::max(length, 1e-6f);
    // The skip filter leaves out the body's own colliders, which would otherwise be met at
    // distance 0 by their neighbours.
    Sweep(*this, LayerMask::Everything(), hitTriggers, queries_->narrowPhase(), shape, collider->shapeWorld_,
          d, length, collector,
          [&](const Collider& c) { return c.body_ == &body || (!hitTriggers && c.isTrigger()); });
  }
  std::vector<RaycastHit> hits = std::move(collector.hits());
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

int PhysicsWorld::OverlapSphereNonAlloc(const Vector3& center, float radius, std::span<Collider*> results,
                                        LayerMask mask, QueryTriggerInteraction triggers) {
  SyncForQuery(mask, HitsTriggers(triggers));
  // Goes through the world's own query context, which keeps the contacts it finds for
  // ComputePenetration to reuse.
  return queries_->OverlapSphereNonAlloc(center, radius, results, mask, triggers);
}

bool PhysicsWorld::ComputePenetration(const Collider& a, const Vector3& positionA,
                                      const Quaternion& rotationA, const Collider& b,
                                      const Vector3& positionB, const Quaternion& rotationB,
                                      Vector3& direction, float& distance) {
  // The poses are given; the two shapes (and what the main context remembers) must be current.
  SyncLayers(TriggerLayersOf(a) | TriggerLayersOf(b));
  return queries_->ComputePenetration(a, positionA, rotationA, b, positionB, rotationB, direction, distance);
}

}  // namespace engine
