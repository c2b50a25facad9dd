#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::Physics;
using engine::RaycastHit;

using LargeBoxRayTest = PhysicsTest;

// A road 60 m wide and 3 km long: wheel rays anywhere on it must land on its top, to the millimetre.
TEST_F(LargeBoxRayTest, RaysOnALongRoadHitItsTopExactly) {
  auto& road = Box({0, -0.5f, 1500}, {60, 1, 3000});
  for (const float z : {1.0f, 400.0f, 1499.0f, 2200.0f, 2999.0f}) {
    for (const float x : {-29.0f, 0.3f, 17.0f}) {
      RaycastHit hit;
      ASSERT_TRUE(Physics::Raycast({x, 0.8f, z}, {0, -1, 0}, hit, 2.0f)) << x << ", " << z;
      EXPECT_EQ(hit.collider, &road);
      EXPECT_NEAR(hit.distance, 0.8f, 1e-3f) << x << ", " << z;
      EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);
    }
  }
}

TEST_F(LargeBoxRayTest, TurnedBoxGivesTheFaceNormalAndRaysFromInsideReportNothing) {
  auto& box = Box({0, 0, 0}, {2, 2, 200});
  box.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));  // long along X
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({-90, 0, -5}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-5f);
  EXPECT_FALSE(Physics::Raycast({50, 0, 0}, {0, 1, 0}, hit));  // starts inside
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

// Sphere casts go through Bullet's convex sweep, which stops within its tolerance of the surface:
// within a centimetre wherever the sphere lands on the road.
TEST_F(LargeBoxRayTest, SphereCastsOnALongRoadLandOnItsTop) {
  Box({0, -0.5f, 1500}, {60, 1, 3000});
  for (const float z : {1.0f, 1499.0f, 2999.0f}) {
    engine::RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0.3f, 1.0f, z}, 0.3f, {0, -1, 0}, hit, 2.0f)) << z;
    EXPECT_NEAR(hit.distance, 0.7f, 1e-2f) << z;
  }
}

}  // namespace
}  // namespace physics_test
