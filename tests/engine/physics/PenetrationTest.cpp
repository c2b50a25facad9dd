#include <gmock/gmock.h>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::Physics;
using engine::Quaternion;
using engine::Vector3;

const Quaternion kIdentity{1, 0, 0, 0};

struct Penetration {
  bool overlapping = false;
  Vector3 direction{0.0f};
  float distance = 0;
};

Penetration Compute(const engine::Collider& a, const Vector3& at, const engine::Collider& b) {
  Penetration p;
  p.overlapping = Physics::ComputePenetration(a, at, kIdentity, b, b.transform().position(),
                                              b.transform().rotation(), p.direction, p.distance);
  return p;
}

void ExpectPush(const Penetration& p, const Vector3& direction, float distance, float tolerance = 1e-3f) {
  ASSERT_TRUE(p.overlapping);
  EXPECT_NEAR(p.direction.x, direction.x, tolerance);
  EXPECT_NEAR(p.direction.y, direction.y, tolerance);
  EXPECT_NEAR(p.direction.z, direction.z, tolerance);
  EXPECT_NEAR(p.distance, distance, tolerance);
}

using PenetrationTest = PhysicsTest;

TEST_F(PenetrationTest, SphereOverBoxAndMeshFloorsPushesUpByRadiusMinusGap) {
  // Two floors with their top at y = 0, far apart: a box and a triangle grid.
  auto& box = Box({0, -0.5f, 0}, {10, 1, 10});
  auto& mesh = MeshObject(FlatGrid(10, 4), false, {100, 0, 0});
  auto& probe = Sphere({0, 50, 0}, 0.5f);
  probe.SetQueryable(false);
  for (const float gap : {0.3f, 0.05f, -0.2f}) {
    SCOPED_TRACE(gap);
    ExpectPush(Compute(probe, {1, gap, 2}, box), {0, 1, 0}, 0.5f - gap);
    // A triangle mesh has no inside: a centre below its surface is pushed out downwards.
    if (gap > 0) {
      ExpectPush(Compute(probe, {101, gap, 2}, mesh), {0, 1, 0}, 0.5f - gap);
    } else {
      ExpectPush(Compute(probe, {101, gap, 2}, mesh), {0, -1, 0}, 0.5f + gap);
    }
  }
  for (const float gap : {0.51f, 2.0f}) {
    EXPECT_FALSE(Compute(probe, {1, gap, 2}, box).overlapping);
    EXPECT_FALSE(Compute(probe, {101, gap, 2}, mesh).overlapping);
  }
}

TEST_F(PenetrationTest, DirectionMovesTheFirstColliderOut) {
  auto& floor = Box({0, -0.5f, 0}, {10, 1, 10});
  auto& sphere = Sphere({0, 0.3f, 0}, 0.5f);
  auto& cube = Box({3, 0.4f, 0}, {1, 1, 1});
  // The floor as A is pushed down out of the sphere and the cube.
  Penetration p;
  ASSERT_TRUE(Physics::ComputePenetration(floor, {0, -0.5f, 0}, kIdentity, sphere, {0, 0.3f, 0}, kIdentity,
                                          p.direction, p.distance));
  p.overlapping = true;
  ExpectPush(p, {0, -1, 0}, 0.2f);
  // Box against box: the cube's bottom is 0.1 below the floor's top.
  ExpectPush(Compute(cube, {3, 0.4f, 0}, floor), {0, 1, 0}, 0.1f);
  // The pose passed in counts, not the collider's own.
  EXPECT_FALSE(Compute(cube, {3, 0.6f, 0}, floor).overlapping);
}

TEST_F(PenetrationTest, TriangleMeshReportsTheDeepestContact) {
  // A floor at y = 0 and a wall at x = 1 facing -X, as one mesh.
  auto mesh =
      MeshOf({{-5, 0, -5}, {-5, 0, 5}, {1, 0, 5}, {1, 0, -5}, {1, 0, -5}, {1, 0, 5}, {1, 5, 5}, {1, 5, -5}},
             {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7});
  auto& corner = MeshObject(mesh);
  auto& probe = Sphere({0, 50, 0}, 0.5f);
  // 0.1 into the floor, 0.3 into the wall: the wall wins.
  ExpectPush(Compute(probe, {0.8f, 0.4f, 0}, corner), {-1, 0, 0}, 0.3f);
  // 0.35 into the floor, 0.1 into the wall: the floor wins.
  ExpectPush(Compute(probe, {0.6f, 0.15f, 0}, corner), {0, 1, 0}, 0.35f);
}

TEST_F(PenetrationTest, CapsuleAndScaledShapesUseTheirWorldSize) {
  auto& floor = Box({0, -0.5f, 0}, {10, 1, 10});
  engine::GameObject& go = engine::GameObject::Create("Capsule");
  auto& capsule = go.AddComponent<engine::CapsuleCollider>();
  capsule.SetRadius(0.25f);
  capsule.SetHeight(2.0f);  // along Y: spans -1 .. 1 around its centre
  ExpectPush(Compute(capsule, {0, 0.9f, 0}, floor), {0, 1, 0}, 0.1f);
  capsule.SetDirection(0);  // lying along X: spans -0.25 .. 0.25 in Y
  ExpectPush(Compute(capsule, {0, 0.2f, 0}, floor), {0, 1, 0}, 0.05f);
  // A sphere of radius 0.5 on an object scaled by 2 has radius 1.
  auto& big = Sphere({0, 20, 0}, 0.5f);
  big.transform().SetLocalScale({2, 2, 2});
  ExpectPush(Compute(big, {0, 0.5f, 0}, floor), {0, 1, 0}, 0.5f);
}

TEST_F(PenetrationTest, NonQueryableProbeIsNeverFoundButStillPenetrates) {
  auto& floor = Box({0, -0.5f, 0}, {10, 1, 10});
  auto& probe = Sphere({0, 0, 0}, 0.15f, 0, "VertexCollisionTester");
  probe.SetIsTrigger(true);
  probe.SetQueryable(false);

  engine::Collider* found[4] = {};
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 1.0f, found), 1);
  EXPECT_EQ(found[0], &floor);
  engine::RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({0, 0.1f, -5}, {0, 0, 1}, hit, 10.0f, engine::LayerMask::Everything(),
                                engine::QueryTriggerInteraction::Collide));
  ExpectPush(Compute(probe, {2, 0.05f, 2}, floor), {0, 1, 0}, 0.1f);
}

}  // namespace
}  // namespace physics_test
