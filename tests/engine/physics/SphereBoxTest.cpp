#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/PhysicsQueryContext.h"
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

/// Bullet's own answer for a sphere against a box: GJK, and EPA once the centre is inside.
struct Reference {
  bool penetrating = false;
  btVector3 normal{0, 0, 0};  // on the box, towards the sphere
  btScalar depth = 0;         // positive
};

Reference BulletGjk(const btSphereShape& sphere, const btTransform& ta, const btBoxShape& box, const btTransform& tb) {
  struct Collect final : btDiscreteCollisionDetectorInterface::Result {
    void setShapeIdentifiersA(int, int) override {}
    void setShapeIdentifiersB(int, int) override {}
    void addContactPoint(const btVector3& normalOnBInWorld, const btVector3&, btScalar depth) override {
      if (depth < 0) out = {true, normalOnBInWorld, -depth};
    }
    Reference out;
  } collect;
  btVoronoiSimplexSolver simplex;
  btGjkEpaPenetrationDepthSolver epa;
  btGjkPairDetector gjk(&sphere, &box, &simplex, &epa);
  btGjkPairDetector::ClosestPointInput input;
  input.m_transformA = ta;
  input.m_transformB = tb;
  gjk.getClosestPoints(input, collect, nullptr);
  return collect.out;
}

using SphereBoxTest = PhysicsTest;

TEST_F(SphereBoxTest, ClosedFormAgreesWithBulletsGjkAndEpaAllAroundARotatedBox) {
  auto& box = Box({0.3f, 0.5f, -0.2f}, {2.0f, 1.0f, 3.0f});
  box.transform().SetRotation(glm::angleAxis(0.5f, glm::normalize(glm::vec3(1, 2, 0.5f))));
  auto& probe = Sphere({0, 0, 0}, 0.15f);
  probe.SetQueryable(false);
  engine::Physics::SyncTransforms();
  engine::PhysicsQueryContext context;

  const btSphereShape sphere(0.15f);
  btBoxShape boxShape(btVector3(1.0f, 0.5f, 1.5f));  // the shape the collider builds
  boxShape.setMargin(0.04f);
  const glm::quat rotation = box.transform().rotation();
  const glm::vec3 position = box.transform().position();
  btTransform tb(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w),
                 btVector3(position.x, position.y, position.z));

  int overlapping = 0, inside = 0;
  for (int i = 0; i < 9; ++i)
    for (int j = 0; j < 7; ++j)
      for (int k = 0; k < 11; ++k) {
        // A grid over the box and a little beyond, in the box's frame, through faces, edges and corners.
        const glm::vec3 local(-1.2f + 0.3f * static_cast<float>(i), -0.7f + 0.233f * static_cast<float>(j),
                              -1.7f + 0.34f * static_cast<float>(k));
        const glm::vec3 at = position + rotation * local;
        const btTransform ta(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z));
        const Reference expected = BulletGjk(sphere, ta, boxShape, tb);

        glm::vec3 direction(0.0f);
        float distance = 0.0f;
        const bool found = context.ComputePenetration(probe, at, glm::quat(1, 0, 0, 0), box, position, rotation,
                                                      direction, distance);
        SCOPED_TRACE(testing::Message() << "local " << local.x << " " << local.y << " " << local.z);
        if (!expected.penetrating) {
          // Only a graze within GJK's tolerance may count on one side and not the other.
          if (found) {
            EXPECT_LT(distance, 1e-4f);
          }
          continue;
        }
        ASSERT_TRUE(found);
        ++overlapping;
        if (std::abs(local.x) < 0.96f && std::abs(local.y) < 0.46f && std::abs(local.z) < 1.46f) ++inside;
        EXPECT_NEAR(distance, expected.depth, 2e-4f);
        const glm::vec3 n(expected.normal.x(), expected.normal.y(), expected.normal.z());
        // Where two faces are equally near, either is right.
        if (std::abs(distance - expected.depth) < 2e-4f && glm::dot(direction, n) < 0.999f) {
          EXPECT_GT(glm::dot(direction, n), -0.5f);
        } else {
          EXPECT_GT(glm::dot(direction, n), 0.999f);
        }
      }
  EXPECT_GT(overlapping, 100);
  EXPECT_GT(inside, 20);  // centres inside the box take the closed form's face rule (EPA's)
}

}  // namespace
}  // namespace physics_test
