/*
 * Answers sphere overlap and penetration queries with a dispatcher, narrow phase and traversal
 * stack that belong to one context. An overlap query walks the broadphase trees, or a list
 * gathered beforehand, tests the candidates exactly and remembers the first contacts it finds. A
 * penetration query for the same sphere and an unmoved collider then reuses such a contact. The
 * world's generation number ties remembered contacts and gathered lists to the state they came
 * from. Because queries write to the shared probe, stack and contacts, one context must not run
 * two queries at once.
 */
#include "engine/physics/PhysicsQueryContext.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsObjects.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using namespace physics_detail;

namespace {
/// Calls the visitor with the collision object of every broadphase leaf the volume touches.
template <class F>
struct LeafVisitor final : btDbvt::ICollide {
  explicit LeafVisitor(F& f) : visit(f) {}
  using btDbvt::ICollide::Process;
  // The tree stores proxies as leaf data, and the proxy's client object is the collision object.
  void Process(const btDbvtNode* leaf) override {
    visit(static_cast<const btCollisionObject*>(
        static_cast<const btBroadphaseProxy*>(leaf->data)->m_clientObject));
  }
  F& visit;
};

btDefaultCollisionConstructionInfo SmallPools() {
  // A context keeps its algorithms; the pools only serve the per-triangle ones of mesh tests.
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 64;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 64;
  return info;
}
}  // namespace

PhysicsQueryContext::PhysicsQueryContext() : PhysicsQueryContext(PhysicsWorld::Current()) {}

PhysicsQueryContext::PhysicsQueryContext(PhysicsWorld& world)
    : world_(world),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>(SmallPools())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      narrow_(std::make_unique<NarrowPhase>(*dispatcher_)) {
  // The tree walks below use this buffer as their stack, so its storage carries over from query to
  // query.
  stack_.reserve(128);
}

PhysicsQueryContext::~PhysicsQueryContext() = default;

// Finds by bounding box only, so the visitor may get objects that do not really touch the volume.
template <class F>
void PhysicsQueryContext::ForEachCandidate(const btVector3& lo, const btVector3& hi, LayerMask mask,
                                           bool hitTriggers, F&& visit) {
  const btDbvtVolume volume = btDbvtVolume::FromMM(lo, hi);
  LeafVisitor<std::remove_reference_t<F>> visitor(visit);
  ForEachQueryTree(world_, mask, hitTriggers, [&](const btDbvt& tree) {
    tree.collideTVNoStackAlloc(tree.m_root, volume, stack_, visitor);
  });
}

template <class Walk>
int PhysicsQueryContext::OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results,
                                       LayerMask mask, QueryTriggerInteraction triggers, Walk&& walk) {
  // Cleared before the early return, so even a refused query leaves no contacts from the one
  // before.
  rememberedCount_ = 0;
  rememberedGeneration_ = world_.generation();
  // The negated comparison refuses a NaN radius as well as a negative one; a radius of 0 is
  // allowed.
  if (results.empty() || !(radius >= 0.0f)) return 0;
  const bool hitTriggers = world_.HitsTriggers(triggers);
  probe_.setUnscaledRadius(radius);
  const btTransform sphere(btQuaternion::getIdentity(), ToBt(center));
  const btVector3 extent(radius, radius, radius);
  const std::size_t capacity = results.size();
  std::size_t count = 0;

  auto test = [&](Collider& collider, const btCollisionShape& shape, const btTransform& pose) {
    Contact contact;
    if (!narrow_->Penetration(probe_, sphere, shape, pose, contact)) return;
    // The index is in range because the caller of `test` checks the count against the capacity
    // first.
    results[count++] = &collider;
    // Overlaps beyond kRemembered are still returned; they just have to be computed again if their
    // penetration is asked for.
    if (rememberedCount_ < kRemembered) {
      remembered_[static_cast<std::size_t>(rememberedCount_++)] = {&collider, sphere, radius, contact};
    }
  };
  walk(sphere.getOrigin() - extent, sphere.getOrigin() + extent, hitTriggers, [&](const btCollisionObject* object) {
    Internals::ForEachCollider(object, [&](Collider& collider, const btCollisionShape& shape, const btTransform& pose) {
      // Once the results are full the walk goes on but tests nothing more. The returned count then
      // equals the capacity, which does not tell whether further colliders overlapped.
      if (count < capacity && Accepts(collider, mask, hitTriggers)) test(collider, shape, pose);
    });
  });
  return static_cast<int>(count);
}

int PhysicsQueryContext::OverlapSphereNonAlloc(const Vector3& center, float radius,
                                               std::span<Collider*> results, LayerMask mask,
                                               QueryTriggerInteraction triggers) {
  return OverlapSphere(center, radius, results, mask, triggers,
                       [&](const btVector3& lo, const btVector3& hi, bool hitTriggers, auto&& visit) {
                         ForEachCandidate(lo, hi, mask, hitTriggers, visit);
                       });
}

// Collects the leaves touching a larger box, so that several overlap queries inside it can skip
// the tree walk. The list holds raw nodes and objects and can be used only while the generation
// stays the same.
void PhysicsQueryContext::GatherCandidates(const Vector3& lo, const Vector3& hi, LayerMask mask,
                                           QueryTriggerInteraction triggers, QueryCandidates& out) {
  out.leaves_.clear();
  out.mask_ = mask;
  out.hitTriggers_ = world_.HitsTriggers(triggers);
  out.generation_ = world_.generation();
  out.volume_ = btDbvtVolume::FromMM(ToBt(lo), ToBt(hi));
  out.valid_ = true;
  struct Collect final : btDbvt::ICollide {
    explicit Collect(std::vector<QueryCandidates::Leaf>& l) : leaves(l) {}
    using btDbvt::ICollide::Process;
    // Keeps the node beside the object, so a later query can check the node's own volume first.
    void Process(const btDbvtNode* leaf) override {
      leaves.push_back({leaf, static_cast<const btCollisionObject*>(
                                  static_cast<const btBroadphaseProxy*>(leaf->data)->m_clientObject)});
    }
    std::vector<QueryCandidates::Leaf>& leaves;
  } collect(out.leaves_);
  ForEachQueryTree(world_, mask, out.hitTriggers_, [&](const btDbvt& tree) {
    tree.collideTVNoStackAlloc(tree.m_root, out.volume_, stack_, collect);
  });
}

int PhysicsQueryContext::OverlapSphereNonAlloc(const Vector3& center, float radius, std::span<Collider*> results,
                                               LayerMask mask, QueryTriggerInteraction triggers,
                                               const QueryCandidates& candidates) {
  return OverlapSphere(
      center, radius, results, mask, triggers,
      [&](const btVector3& lo, const btVector3& hi, bool hitTriggers, auto&& visit) {
        const btDbvtVolume volume = btDbvtVolume::FromMM(lo, hi);
        // The list can stand in for a walk only if it was made with the same filter and generation
        // and its box encloses the sphere's. With a list for 0 to 10, a sphere at 9 with radius 2
        // needs 7 to 11 and walks the trees instead.
        const bool usable = candidates.valid_ && candidates.mask_.value == mask.value &&
                            candidates.hitTriggers_ == hitTriggers && candidates.generation_ == world_.generation() &&
                            candidates.volume_.Contain(volume);
        if (!usable) {
          ForEachCandidate(lo, hi, mask, hitTriggers, visit);
          return;
        }
        for (const QueryCandidates::Leaf& leaf : candidates.leaves_) {
          // The gathered box may be much larger than the sphere's, so leaves away from the sphere
          // are dropped before the exact test.
          if (Intersect(leaf.node->volume, volume)) visit(leaf.object);
        }
      });
}

bool PhysicsQueryContext::ComputePenetration(const Collider& a, const Vector3& positionA,
                                             const Quaternion& rotationA, const Collider& b,
                                             const Vector3& positionB, const Quaternion& rotationB,
                                             Vector3& direction, float& distance) {
  if (!a.shape_ || !b.shape_) return false;
  const btTransform poseA = ShapeWorldTransform(positionA, rotationA, a.offset_);
  const btTransform poseB = ShapeWorldTransform(positionB, rotationB, b.offset_);
  Contact contact;
  bool overlapping = false;
  bool known = false;
  // A remembered contact applies only if `a` is a sphere and `b` is asked about at exactly its
  // synced pose, which is the one the overlap query used.
  if (rememberedGeneration_ == world_.generation() && a.shape_->getShapeType() == SPHERE_SHAPE_PROXYTYPE &&
      positionB == b.syncedPosition_ && rotationB == b.syncedRotation_) {
    const btScalar radius = static_cast<const btSphereShape&>(*a.shape_).getRadius();
    for (int i = 0; i < rememberedCount_; ++i) {
      const Remembered& r = remembered_[static_cast<std::size_t>(i)];
      // Exact equality is intended: the same sphere passed again matches, and any difference
      // merely leads to the full test. Remembered spheres have the identity rotation, which poseA
      // has to share.
      if (r.collider == &b && r.radius == radius && r.sphere == poseA) {
        contact = r.contact;
        overlapping = known = true;
        break;
      }
    }
  }
  if (!known) overlapping = narrow_->Penetration(*a.shape_, poseA, *b.shape_, poseB, contact);
  if (!overlapping) return false;
  // The outputs are written only for an overlap, so after a false result they still hold the
  // caller's values.
  direction = ToGlm(contact.normal);
  distance = contact.depth;
  return true;
}

}  // namespace engine
