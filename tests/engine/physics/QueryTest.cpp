/*
 * Checks ray casts, sphere casts and sphere overlaps against distances and points that can be
 * worked out by hand from simple shapes. Each test places its colliders through the fixture, calls
 * the static Physics queries and reads the result from a hit or a caller's buffer. Queries in a
 * test usually share one such result, so checks on it belong directly after the query that filled
 * it. Scene changes are followed at once by the next query, without an explicit sync; only
 * deferred destruction needs a Step.
 */
#include <gmock/gmock.h>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::LayerMask;
using engine::Physics;
using engine::QueryTriggerInteraction;
using engine::RaycastHit;
using engine::Vector3;
using ::testing::UnorderedElementsAre;

// The tolerance applies to each axis separately, not to the length of the difference.
void ExpectVec(const Vector3& v, const Vector3& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(v.x, expected.x, tolerance);
  EXPECT_NEAR(v.y, expected.y, tolerance);
  EXPECT_NEAR(v.z, expected.z, tolerance);
}

using QueryTest = PhysicsTest;

TEST_F(QueryTest, RayHitsTheBoxTopAtTheAnalyticDistance) {
  auto& box = Box({0, 0, 0}, {2, 2, 2});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0.3f, 5, -0.2f}, {0, -2, 0}, hit));  // direction not normalised
  EXPECT_EQ(hit.collider, &box);
  EXPECT_EQ(hit.transform(), &box.transform());
  EXPECT_EQ(hit.rigidbody, nullptr);
  // The top is at y = 1, so the ray from y = 5 travels 4. The direction has length 2, yet the
  // distance is in world units and not in multiples of that vector.
  EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
  ExpectVec(hit.point, {0.3f, 1, -0.2f});
  ExpectVec(hit.normal, {0, 1, 0});
  // A slanted ray onto the side face.
  ASSERT_TRUE(Physics::Raycast({-4, 0.5f, -4}, {1, 0, 1}, hit));
  // The ray covers 3 along X and 3 along Z before it reaches x = -1 and z = -1, which makes 3 *
  // sqrt(2), about 4.243.
  EXPECT_NEAR(hit.distance, 3.0f * std::sqrt(2.0f), 1e-3f);

  EXPECT_FALSE(Physics::Raycast({3, 5, 0}, {0, -1, 0}, hit));  // beside the box
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, 1, 0}, hit));   // away from it
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, 0, 0}, hit));   // no direction
  // The two limits, 3.9 and 4.1, bracket the top face at distance 4.
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 3.9f));
  EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 4.1f));
}

TEST_F(QueryTest, RaysFindTheNearestAndRaycastAllFindsEveryColliderInOrder) {
  auto& near = Box({0, 0, 5}, {1, 1, 1});
  auto& far = Sphere({0, 0, 10}, 1.0f);
  // The floor lies at y = -0.25, parallel to the rays along Z at y = 0, so they never meet it and
  // RaycastAll finds two colliders, not three.
  auto& floor = MeshObject(FlatGrid(40, 8, -0.25f));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider, &near);
  const auto all = Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].collider, &near);
  EXPECT_EQ(all[1].collider, &far);
  // The sphere's near side is at z = 10 - 1 = 9.
  EXPECT_NEAR(all[1].distance, 9.0f, 1e-3f);
  // Triangle meshes report the hit triangle; hit from below too.
  ASSERT_TRUE(Physics::Raycast({3.1f, 2, 3.1f}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, &floor);
  // From y = 2 down to the floor at y = -0.25 is 2.25. The point (3.1, 3.1) lies inside a
  // triangle, clear of the grid lines at multiples of 5 and of the quad's diagonal.
  EXPECT_NEAR(hit.distance, 2.25f, 1e-4f);
  EXPECT_GE(hit.triangleIndex, 0);
  ASSERT_TRUE(Physics::Raycast({3.1f, -2, 3.1f}, {0, 1, 0}, hit));
  EXPECT_EQ(hit.collider, &floor);
  // The normal points back towards the ray's origin, although the floor's triangles are wound to
  // face up.
  ExpectVec(hit.normal, {0, -1, 0});
}

TEST_F(QueryTest, LayerMasksExcludeAndDefaultLayersSkipIgnoreRaycast) {
  Box({0, 0, 0}, {2, 2, 2}, 8);
  // This box spans z = 4 to 6, out of reach of the queries at z = 0, so their results depend on
  // the layer 8 box alone.
  auto& ignored = Box({0, 0, 5}, {2, 2, 2}, 2);
  RaycastHit hit;
  EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 10.0f, LayerMask::Of({8})));
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 10.0f, LayerMask::Everything().Without(8)));
  EXPECT_FALSE(Physics::Raycast({0, 5, 5}, {0, -1, 0}, hit));  // layer 2 is not in the default mask
  EXPECT_TRUE(Physics::Raycast({0, 5, 5}, {0, -1, 0}, hit, 10.0f, LayerMask::Everything()));
  EXPECT_EQ(hit.collider, &ignored);
  engine::Collider* found[2] = {};
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 0.5f, found, LayerMask::Everything().Without(8)), 0);
  // No collider is on layer 3, so the cast misses although the box lies in its path.
  EXPECT_EQ(Physics::SphereCast({0, 5, 0}, 0.5f, {0, -1, 0}, hit, 10.0f, LayerMask::Of({3})), false);
}

TEST_F(QueryTest, TriggersAreHitByDefaultUnlessTheQueryOrTheGlobalSettingSaysOtherwise) {
  auto& trigger = Box({0, 0, 0}, {2, 2, 2});
  trigger.SetIsTrigger(true);
  RaycastHit hit;
  const Vector3 from{0, 5, 0}, down{0, -1, 0};
  const LayerMask all = LayerMask::Everything();
  // The queries below that name no trigger mode follow this global setting, so the test first
  // makes sure that it starts out true.
  EXPECT_TRUE(Physics::queriesHitTriggers());
  EXPECT_TRUE(Physics::Raycast(from, down, hit));
  EXPECT_FALSE(Physics::Raycast(from, down, hit, 10.0f, all, QueryTriggerInteraction::Ignore));
  engine::Collider* found[1] = {};
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 0.5f, found), 1);
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 0.5f, found, all, QueryTriggerInteraction::Ignore), 0);

  // With the setting off, queries without a mode skip the trigger, while an explicit Collide still
  // finds it. Nothing here turns it back on.
  Physics::SetQueriesHitTriggers(false);
  EXPECT_FALSE(Physics::Raycast(from, down, hit));
  EXPECT_FALSE(Physics::SphereCast(from, 0.2f, down, hit, 10.0f));
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 0.5f, found), 0);
  EXPECT_TRUE(Physics::Raycast(from, down, hit, 10.0f, all, QueryTriggerInteraction::Collide));
  EXPECT_TRUE(Physics::SphereCast(from, 0.2f, down, hit, 10.0f, all, QueryTriggerInteraction::Collide));
}

// Follows one trigger through moves, layer changes, a switch to solid and back, and destruction.
// The steps build on each other: the loop leaves it at x = 3, where the later queries look for it.
TEST_F(QueryTest, TriggersAreFoundByTheirLayerAfterSmallMovesLargeMovesAndLayerChanges) {
  auto& trigger = Sphere({0, 0, 0}, 0.1f, 3);
  trigger.SetIsTrigger(true);
  Box({5, 0, 0}, {1, 1, 1}, 3);  // a solid collider on the same layer
  const LayerMask nodes = LayerMask::Of({3});
  const LayerMask others = LayerMask::Everything().Without(3);
  engine::Collider* found[2] = {};
  RaycastHit hit;
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 0.05f, found, nodes), 1);
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 0.05f, found, others), 0);
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({5, 0, 0}, 0.05f, found, nodes), 1);

  // Moves inside and beyond the tree's margin: the exact test sees the new place either way.
  for (const float x : {0.01f, 0.03f, 0.2f, 3.0f}) {
    trigger.transform().SetPosition({x, 0, 0});
    // The radii add up to 0.1 + 0.1 = 0.2, so a centre 0.15 away overlaps and one 0.25 away does
    // not. A stale position would shift these results.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({x + 0.15f, 0, 0}, 0.1f, found, nodes), 1) << x;
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({x + 0.25f, 0, 0}, 0.1f, found, nodes), 0) << x;
    ASSERT_TRUE(Physics::Raycast({x, 5, 0}, {0, -1, 0}, hit, 10.0f, nodes)) << x;
    EXPECT_EQ(hit.collider, &trigger);
    // The ray starts 5 above the centre and stops at the radius: 5 - 0.1 = 4.9.
    EXPECT_NEAR(hit.distance, 4.9f, 1e-3f);
    EXPECT_TRUE(Physics::SphereCast({x, 5, 0}, 0.05f, {0, -1, 0}, hit, 10.0f, nodes)) << x;
  }

  // A layer change takes the trigger out of its old layer's queries and into the new layer's for
  // the very next query, with no move and no physics step in between.
  trigger.gameObject().SetLayer(8);
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({3, 0, 0}, 0.05f, found, nodes), 0);
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({3, 0, 0}, 0.05f, found, LayerMask::Of({8})), 1);
  ASSERT_TRUE(Physics::Raycast({3, 5, 0}, {0, -1, 0}, hit, 10.0f, LayerMask::Of({8})));
  EXPECT_EQ(hit.collider, &trigger);
  trigger.gameObject().SetLayer(9);
  // The layer and the position both change before the next query, which has to pick up the two
  // together.
  trigger.transform().SetPosition({3, 0, 0.01f});
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({3, 0, 0}, 0.05f, found, LayerMask::Of({8})), 0);
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({3, 0, 0}, 0.05f, found, LayerMask::Of({9})), 1);
  trigger.gameObject().SetLayer(8);
  trigger.transform().SetPosition({3, 0, 0});
  EXPECT_TRUE(Physics::Raycast({3, 5, 0}, {0, -1, 0}, hit, 10.0f, LayerMask::Of({8})));
  // A solid collider stays in every query of its layer, whatever the triggers do.
  trigger.SetIsTrigger(false);
  // Ignore leaves out triggers only, so the same collider is found while it is solid and lost
  // again once it is a trigger.
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({3, 0, 0}, 0.05f, found, LayerMask::Of({8}),
                                           QueryTriggerInteraction::Ignore),
            1);
  trigger.SetIsTrigger(true);
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({3, 0, 0}, 0.05f, found, LayerMask::Of({8}),
                                           QueryTriggerInteraction::Ignore),
            0);
  engine::DestroyImmediate(trigger.gameObject());
  // The solid box starts at x = 4.5, out of reach, so zero over all layers means the destroyed
  // trigger is gone at once, without a step.
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({3, 0, 0}, 0.05f, found, LayerMask::Everything()), 0);
}

TEST_F(QueryTest, SphereCastHitsAtTheAnalyticDistanceAndAtZeroWhenStartingInside) {
  auto& box = Box({0, 0, 0}, {2, 2, 2});
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast({0.2f, 5, 0}, 0.5f, {0, -1, 0}, hit, 10.0f));
  EXPECT_EQ(hit.collider, &box);
  // The distance is how far the sphere's centre moves: from y = 5 to 1.5, where its underside
  // touches the top at y = 1. The hit point lies on the box, not at that centre.
  EXPECT_NEAR(hit.distance, 3.5f, 2e-3f);
  ExpectVec(hit.normal, {0, 1, 0}, 2e-3f);
  ExpectVec(hit.point, {0.2f, 1, 0}, 2e-3f);
  EXPECT_FALSE(Physics::SphereCast({0.2f, 5, 0}, 0.5f, {0, -1, 0}, hit, 3.4f));
  // Starting overlapped: distance 0 at the origin, facing back along the cast.
  ASSERT_TRUE(Physics::SphereCast({0, 1.2f, 0}, 0.5f, {1, 0, 0}, hit, 10.0f));
  EXPECT_EQ(hit.collider, &box);
  // Compared exactly, unlike the swept distance above: a cast that begins in overlap (the sphere's
  // bottom is at 0.7, below the top at 1) has to report zero itself.
  EXPECT_EQ(hit.distance, 0.0f);
  ExpectVec(hit.point, {0, 1.2f, 0});
  ExpectVec(hit.normal, {-1, 0, 0});
}

TEST_F(QueryTest, OverlapSphereFillsAtMostTheBufferAndIsExactAgainstMeshes) {
  auto& a = Sphere({0.5f, 0, 0}, 0.2f);
  auto& b = Sphere({-0.5f, 0, 0}, 0.2f);
  auto& c = Sphere({0, 0.5f, 0}, 0.2f);
  // The centre is about 0.866 away and the radii add up to only 0.65, while its box starts at 0.35
  // on each axis, inside the query's reach of 0.5.
  Sphere({0.5f, 0.5f, 0.5f}, 0.15f);  // its box overlaps the query's box, the sphere does not touch
  engine::Collider* found[4] = {};
  ASSERT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 0.5f, found), 3);
  // The order of the results is left open, so they are compared as a set. The ASSERT above ensures
  // that three entries were written before they are copied.
  EXPECT_THAT(std::vector<engine::Collider*>(found, found + 3), UnorderedElementsAre(&a, &b, &c));
  engine::Collider* two[2] = {};
  engine::Collider* sentinel = &a;
  engine::Collider* withSentinel[3] = {nullptr, nullptr, sentinel};
  // Three spheres match but only two fit: the return value counts the entries written, not the
  // matches.
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 0.5f, two), 2);
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 0.5f, std::span(withSentinel, 2)), 2);
  EXPECT_EQ(withSentinel[2], sentinel);  // nothing past the span is written
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 0.5f, std::span<engine::Collider*>()), 0);

  // A slope rising from y = 0 at x = 10 to y = 10 at x = 20: a sphere inside its box but above
  // the triangles is not reported, one touching them is.
  auto& slope = MeshObject(MeshOf({{10, 0, -5}, {20, 10, -5}, {20, 10, 5}, {10, 0, 5}}, {0, 1, 2, 0, 2, 3}));
  // The slope follows y = x - 10. At x = 12 it is at height 2, about 4.24 from the centre at y =
  // 8. At x = 15 the centre is 0.5 above it, about 0.35 measured at right angles, which is within
  // the radius.
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({12, 8, 0}, 0.5f, found), 0);
  ASSERT_EQ(Physics::OverlapSphereNonAlloc({15, 5.5f, 0}, 0.5f, found), 1);
  EXPECT_EQ(found[0], &slope);
}

TEST_F(QueryTest, MovedTransformsAndParentsMoveTheirCollidersForTheNextQuery) {
  auto& box = Box({0, 0, 0}, {1, 1, 1});
  RaycastHit hit;
  // This query runs before the move, so the box has already been seen at its old place when the
  // next one must find it at the new one.
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
  box.transform().SetPosition({0, 2, 0});
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);

  engine::GameObject& parent = engine::GameObject::Create("Parent");
  auto& child = Sphere({10, 0, 0}, 0.5f, 0, "Child");
  child.transform().SetParent(&parent.transform());
  parent.transform().SetPosition({0, 0, 20});  // the child is now at (10, 0, 20)
  ASSERT_TRUE(Physics::Raycast({10, 5, 20}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, &child);
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  // The child must also be gone from where it was before its parent moved.
  EXPECT_FALSE(Physics::Raycast({10, 5, 0}, {0, -1, 0}, hit));
  // Scale reshapes: the child sphere doubles.
  parent.transform().SetLocalScale({2, 2, 2});  // child at (20, 0, 20), radius 1
  ASSERT_TRUE(Physics::Raycast({20, 5, 20}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
  // The bounds have to include the parent's scale as well: 0.5 * 2 = 1.
  const engine::Bounds bounds = child.bounds();
  EXPECT_NEAR(bounds.extents.x, 1.0f, 1e-3f);
}

TEST_F(QueryTest, DisabledAndDestroyedCollidersLeaveTheQueries) {
  auto& box = Box({0, 0, 0}, {1, 1, 1});
  auto& other = Box({0, 0, 3}, {1, 1, 1});
  RaycastHit hit;
  box.SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
  box.SetEnabled(true);
  EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
  // The collider itself is still enabled here; its inactive object alone takes it out of the
  // queries.
  box.gameObject().SetActive(false);
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
  engine::DestroyImmediate(box.gameObject());
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
  engine::Destroy(other.gameObject());
  EXPECT_TRUE(Physics::Raycast({0, 5, 3}, {0, -1, 0}, hit));  // gone at the end of the frame
  // One tick reaches the end of a frame, when the deferred destruction takes effect.
  Step();
  EXPECT_FALSE(Physics::Raycast({0, 5, 3}, {0, -1, 0}, hit));
}

TEST_F(QueryTest, MeshCollidersFollowTheirMeshAndConvexOnesUseTheHull) {
  // The test keeps its own pointer to the mesh that the collider shares, so that it can edit the
  // vertices later.
  auto grid = FlatGrid(10, 2);
  auto& floor = MeshObject(grid);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({1, 5, 1}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);
  std::vector<Vector3> raised = grid->vertices();
  for (Vector3& v : raised) v.y += 1.0f;
  grid->SetVertices(raised);  // edited in place: picked up through the mesh's version
  ASSERT_TRUE(Physics::Raycast({1, 5, 1}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
  // Without a mesh the collider has no shape to hit, but it stays usable and no error is expected.
  floor.SetSharedMesh(nullptr);
  EXPECT_FALSE(Physics::Raycast({1, 5, 1}, {0, -1, 0}, hit));

  auto& cube = MeshObject(CubeMesh(2.0f), true, {20, 0, 0});
  // The ray comes down 0.5 from the nearest edges of the top face, away from the rounding, and
  // travels from y = 5 to y = 1.
  ASSERT_TRUE(Physics::Raycast({20.5f, 5, 0.5f}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, &cube);
  EXPECT_NEAR(hit.distance, 4.0f, 1e-2f);  // the hull's margin rounds only its edges
  ExpectVec(cube.ClosestPoint({20, 5, 0}), {20, 1, 0}, 1e-2f);
}

}  // namespace
}  // namespace physics_test
