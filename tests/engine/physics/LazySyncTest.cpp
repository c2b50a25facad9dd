#include <gmock/gmock.h>

#include <functional>

#include "PhysicsFixture.h"
#include "engine/physics/PhysicsQueryContext.h"
#include "engine/physics/PhysicsWorld.h"

namespace physics_test {
namespace {

using engine::Collider;
using engine::LayerMask;
using engine::Physics;
using engine::PhysicsQueryContext;
using engine::PhysicsWorld;
using engine::QueryTriggerInteraction;
using engine::RaycastHit;
using engine::Vector3;

constexpr int kNodes = 3;
const LayerMask kNodeMask = LayerMask::Of({kNodes});
const LayerMask kOthers = LayerMask::Everything().Without(kNodes);

/// Trigger spheres on the node layer beside a solid box, and a worker-style context that reads the
/// world as last synced (it never syncs), so a test can tell what a sync brought along.
class LazySyncTest : public PhysicsTest {
 protected:
  engine::SphereCollider& Node(const Vector3& at, int layer = kNodes) {
    auto& node = Sphere(at, 0.1f, layer, "Node");
    node.SetIsTrigger(true);
    return node;
  }
  /// What the context sees at `at` on the mask's layers, triggers included.
  int Seen(const Vector3& at, LayerMask mask) {
    Collider* found[4] = {};
    return context.OverlapSphereNonAlloc(at, 0.05f, found, mask, QueryTriggerInteraction::Collide);
  }
  PhysicsWorld& world() { return PhysicsWorld::Current(); }

  PhysicsQueryContext context;
};

TEST_F(LazySyncTest, AMovedTriggerWaitsForAQueryThatWalksItsLayer) {
  auto& node = Node({0, 0, 0});
  auto& box = Box({10, 0, 0}, {1, 1, 1});
  RaycastHit hit;
  node.transform().SetPosition({3, 0, 0});
  box.transform().SetPosition({10, 2, 0});

  // Queries that leave the node layer out, or ignore triggers, sync the box and not the node.
  const std::uint64_t before = world().generation();
  EXPECT_TRUE(Physics::Raycast({10, 5, 0}, {0, -1, 0}, hit, 10.0f, kOthers));
  EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
  EXPECT_TRUE(Physics::Raycast({10, 5, 0}, {0, -1, 0}, hit, 10.0f, LayerMask::Everything(),
                               QueryTriggerInteraction::Ignore));
  Physics::SetQueriesHitTriggers(false);
  EXPECT_FALSE(Physics::Raycast({3, 5, 0}, {0, -1, 0}, hit, 10.0f, kNodeMask));
  EXPECT_EQ(Seen({0, 0, 0}, kNodeMask), 1);  // still at its old place
  EXPECT_EQ(Seen({3, 0, 0}, kNodeMask), 0);

  // The first query that walks the layer takes it to its new place (and moves the generation).
  const std::uint64_t solidsSynced = world().generation();
  EXPECT_GT(solidsSynced, before);
  ASSERT_TRUE(
      Physics::Raycast({3, 5, 0}, {0, -1, 0}, hit, 10.0f, kNodeMask, QueryTriggerInteraction::Collide));
  EXPECT_EQ(hit.collider, &node);
  EXPECT_NEAR(hit.distance, 4.9f, 1e-3f);
  EXPECT_GT(world().generation(), solidsSynced);
  EXPECT_EQ(Seen({0, 0, 0}, kNodeMask), 0);
  EXPECT_EQ(Seen({3, 0, 0}, kNodeMask), 1);
}

TEST_F(LazySyncTest, EveryQueryKindSeesTheTriggersOfItsMaskWhereTheyAreNow) {
  Box({0, -1, 0}, {40, 0.2f, 40});  // a solid floor below the queries' reach: solid-only ones walk it
  auto& node = Node({0, 0, 0});
  struct Case {
    const char* name;
    std::function<Collider*(const Vector3&, LayerMask)> query;  // what it finds at a place
  };
  const Case cases[] = {
      {"Raycast",
       [](const Vector3& at, LayerMask mask) {
         RaycastHit hit;
         return Physics::Raycast(at + Vector3(0, 5, 0), {0, -1, 0}, hit, 5.5f, mask) ? hit.collider : nullptr;
       }},
      {"RaycastAll",
       [](const Vector3& at, LayerMask mask) {
         const auto hits = Physics::RaycastAll(at + Vector3(0, 5, 0), {0, -1, 0}, 5.5f, mask);
         return hits.empty() ? nullptr : hits.front().collider;
       }},
      {"SphereCast",
       [](const Vector3& at, LayerMask mask) {
         RaycastHit hit;
         return Physics::SphereCast(at + Vector3(0, 5, 0), 0.05f, {0, -1, 0}, hit, 5.5f, mask) ? hit.collider
                                                                                               : nullptr;
       }},
      {"OverlapSphereNonAlloc",
       [](const Vector3& at, LayerMask mask) {
         Collider* found[1] = {};
         return Physics::OverlapSphereNonAlloc(at, 0.05f, found, mask) == 1 ? found[0] : nullptr;
       }},
  };
  float x = 0;
  for (const Case& c : cases) {
    // Moved (beyond the tree's margin) while only solid queries ran.
    const Vector3 from{x, 0, 0};
    x += 2;
    const Vector3 to{x, 0, 0};
    node.transform().SetPosition(to);
    EXPECT_EQ(c.query(to, kOthers), nullptr) << c.name;
    EXPECT_EQ(c.query(to, LayerMask::Everything()), &node) << c.name;
    EXPECT_EQ(c.query(from, kNodeMask), nullptr) << c.name;
  }
}

TEST_F(LazySyncTest, LayerChangesBetweenQueriesReachTheNewLayersTree) {
  // Several nodes per layer, so that refiling some shuffles their list's other entries.
  auto& a = Node({0, 0, 0});
  auto& b = Node({1, 0, 0});
  auto& c = Node({2, 0, 0});
  RaycastHit hit;
  auto found = [&](const Collider& n, LayerMask mask) {
    return Physics::Raycast(n.transform().position() + Vector3(0, 5, 0), {0, -1, 0}, hit, 10.0f, mask) &&
           hit.collider == &n;
  };

  // Layer changes and moves while only solid queries ran.
  a.gameObject().SetLayer(8);
  c.gameObject().SetLayer(8);
  for (engine::SphereCollider* n : {&a, &b, &c})
    n->transform().SetPosition(n->transform().position() + Vector3(0, 0, 5));
  EXPECT_FALSE(Physics::Raycast({0, 5, 5}, {0, -1, 0}, hit, 10.0f, kOthers, QueryTriggerInteraction::Ignore));
  for (const engine::SphereCollider* n : {&a, &c}) {
    EXPECT_TRUE(found(*n, LayerMask::Of({8})));
    EXPECT_FALSE(found(*n, kNodeMask));
  }
  EXPECT_TRUE(found(b, kNodeMask));
  EXPECT_FALSE(found(b, LayerMask::Of({8})));

  // Out and back again with a reshape in between (rebuilt while its list still held the old
  // layer), no move.
  b.gameObject().SetLayer(9);
  b.SetRadius(0.2f);
  b.gameObject().SetLayer(kNodes);
  ASSERT_TRUE(found(b, kNodeMask));
  EXPECT_NEAR(hit.distance, 4.8f, 1e-3f);
  EXPECT_FALSE(found(b, LayerMask::Of({9})));

  // A layer change alone is found by the next trigger query on the new layer.
  b.gameObject().SetLayer(8);
  Collider* overlaps[2] = {};
  ASSERT_EQ(Physics::OverlapSphereNonAlloc(b.transform().position(), 0.05f, overlaps, LayerMask::Of({8})), 1);
  EXPECT_EQ(overlaps[0], &b);
  EXPECT_EQ(Physics::OverlapSphereNonAlloc(b.transform().position(), 0.05f, overlaps, kNodeMask), 0);
}

TEST_F(LazySyncTest, CollidersThatStopBeingTriggersAreSyncedWithTheSolids) {
  auto& node = Node({0, 0, 0});
  node.SetIsTrigger(false);
  node.transform().SetPosition({4, 0, 0});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({4, 5, 0}, {0, -1, 0}, hit, 10.0f, LayerMask::Everything(),
                               QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider, &node);
  node.SetIsTrigger(true);
  node.transform().SetPosition({6, 0, 0});
  EXPECT_FALSE(Physics::Raycast({6, 5, 0}, {0, -1, 0}, hit, 10.0f, LayerMask::Everything(),
                                QueryTriggerInteraction::Ignore));
  EXPECT_TRUE(Physics::Raycast({6, 5, 0}, {0, -1, 0}, hit, 10.0f, kNodeMask));
}

TEST_F(LazySyncTest, SyncTransformsForAMaskPreparesOnlyWhatSuchQueriesWalk) {
  auto& node = Node({0, 0, 0});
  auto& box = Box({10, 0, 0}, {1, 1, 1});
  node.transform().SetPosition({3, 0, 0});
  box.transform().SetPosition({10, 0, 3});

  Physics::SyncTransforms(kOthers);
  EXPECT_EQ(Seen({10, 0, 3}, LayerMask::Everything()), 1);
  EXPECT_EQ(Seen({0, 0, 0}, kNodeMask), 1);
  Physics::SyncTransforms(kNodeMask, QueryTriggerInteraction::Ignore);
  EXPECT_EQ(Seen({0, 0, 0}, kNodeMask), 1);
  Physics::SyncTransforms(kNodeMask, QueryTriggerInteraction::Collide);
  EXPECT_EQ(Seen({3, 0, 0}, kNodeMask), 1);

  // The full sync takes every layer along, layer changes included.
  node.transform().SetPosition({5, 0, 0});
  node.gameObject().SetLayer(8);
  Physics::SyncTransforms();
  EXPECT_EQ(Seen({5, 0, 0}, LayerMask::Of({8})), 1);
  EXPECT_EQ(Seen({5, 0, 0}, kNodeMask), 0);
}

TEST_F(LazySyncTest, AStepSyncsNoTriggersYetTriggersOnBodiesAreFoundWhereTheBodyWent) {
  Box({0, -0.5f, 0}, {20, 1, 20});
  engine::GameObject& ball = engine::GameObject::Create("Ball");
  ball.transform().SetPosition({0, 3, 0});
  ball.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
  ball.AddComponent<engine::Rigidbody>();
  auto& sensor = Node({0, 3, 0});
  sensor.transform().SetParent(&ball.transform());
  auto& loose = Node({5, 1, 0});
  Physics::SyncTransforms();

  loose.transform().SetPosition({5, 1, 4});
  Step(100);  // the ball falls onto the floor
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
  EXPECT_EQ(Seen({5, 1, 0}, kNodeMask), 1);  // no step took the loose node along
  EXPECT_EQ(Seen({0, 3, 0}, kNodeMask), 1);

  Collider* found[2] = {};
  ASSERT_EQ(Physics::OverlapSphereNonAlloc(sensor.transform().position(), 0.05f, found, kNodeMask), 1);
  EXPECT_EQ(found[0], &sensor);
  EXPECT_EQ(found[0]->attachedRigidbody(), ball.GetComponent<engine::Rigidbody>());
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({5, 1, 4}, 0.05f, found, kNodeMask), 1);
}

TEST_F(LazySyncTest, ABodySweepsItsOwnTriggersFromWhereTheyAreNowEvenIgnoringTriggers) {
  // A kinematic caster whose only collider is a trigger on the node layer (a wheel's cast shape).
  Box({0, -0.5f, 0}, {20, 1, 20}, 0, "Ground");  // top at 0
  auto& caster = Node({0, 2, 0});
  auto& body = caster.gameObject().AddComponent<engine::Rigidbody>();
  body.SetIsKinematic(true);
  Physics::SyncTransforms();
  RaycastHit hit;
  struct Case {
    QueryTriggerInteraction triggers;
    float height;
  };
  for (const Case c : {Case{QueryTriggerInteraction::Ignore, 3}, Case{QueryTriggerInteraction::Collide, 4}}) {
    caster.transform().SetPosition({5, c.height, 0});
    ASSERT_TRUE(Physics::Raycast({5, 5, 0}, {0, -1, 0}, hit, 10.0f, kOthers));  // syncs no triggers
    const auto hits = body.SweepTestAll({0, -1, 0}, 10.0f, c.triggers);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].distance, c.height - 0.1f, 2e-3f);
    EXPECT_NEAR(hits[0].point.x, 5.0f, 2e-3f);
  }
}

TEST_F(LazySyncTest, ATriggersOwnBoundsAndPenetrationUseItsCurrentShape) {
  auto& node = Node({0, 0, 0});
  auto& probe = Sphere({0, 0, 0}, 0.15f, 0, "Probe");
  probe.SetQueryable(false);
  Physics::SyncTransforms();
  node.transform().SetPosition({2, 0, 0});
  node.transform().SetLocalScale({3, 3, 3});  // radius 0.3, not synced by any query

  Vector3 direction;
  float distance = 0;
  ASSERT_TRUE(Physics::ComputePenetration(probe, {2.4f, 0, 0}, {1, 0, 0, 0}, node,
                                          node.transform().position(), node.transform().rotation(), direction,
                                          distance));
  EXPECT_NEAR(distance, 0.05f, 1e-3f);
  EXPECT_NEAR(direction.x, 1.0f, 1e-3f);

  node.transform().SetPosition({4, 0, 0});
  node.transform().SetLocalScale({2, 2, 2});
  EXPECT_NEAR(node.bounds().center.x, 4.0f, 1e-4f);
  EXPECT_NEAR(node.bounds().extents.x, 0.2f, 1e-4f);
}

}  // namespace
}  // namespace physics_test
