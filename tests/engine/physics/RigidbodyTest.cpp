#include <gmock/gmock.h>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::ForceMode;
using engine::Physics;
using engine::QueryTriggerInteraction;
using engine::Rigidbody;
using engine::Vector3;

using RigidbodyTest = PhysicsTest;

TEST_F(RigidbodyTest, ABoxFallsAndComesToRestOnTheFloor) {
  Box({0, -0.5f, 0}, {20, 1, 20}, 0, "Floor");  // top at y = 0
  auto& cube = Box({0, 3, 0}, {1, 1, 1}, 0, "Cube");
  auto& body = cube.gameObject().AddComponent<Rigidbody>();
  EXPECT_EQ(cube.attachedRigidbody(), &body);
  EXPECT_FLOAT_EQ(body.mass(), 1.0f);
  Step(5);
  EXPECT_LT(cube.transform().position().y, 3.0f);
  EXPECT_LT(body.velocity().y, 0.0f);
  Step(200);
  EXPECT_NEAR(cube.transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(body.position().y, cube.transform().position().y, 1e-5f);
  EXPECT_NEAR(glm::length(body.velocity()), 0.0f, 0.05f);
  EXPECT_NEAR(cube.transform().position().x, 0.0f, 0.02f);
  // Its collider moved with it for the queries.
  engine::RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, &cube);
  EXPECT_EQ(hit.rigidbody, &body);
  EXPECT_EQ(hit.transform(), &cube.transform());
  EXPECT_NEAR(hit.distance, 4.0f, 0.03f);
}

TEST_F(RigidbodyTest, ImpulseChangesVelocityByImpulseOverMassAndAngularVelocityReadsBack) {
  auto& sphere = Sphere({0, 10, 0}, 0.5f);
  auto& body = sphere.gameObject().AddComponent<Rigidbody>();
  body.SetUseGravity(false);
  body.SetMass(2.0f);
  body.AddForce({4, 0, -6}, ForceMode::Impulse);
  const Vector3 v = body.velocity();
  EXPECT_NEAR(v.x, 2.0f, 1e-5f);
  EXPECT_NEAR(v.z, -3.0f, 1e-5f);
  body.AddForce({1, 0, 0}, ForceMode::VelocityChange);
  EXPECT_NEAR(body.velocity().x, 3.0f, 1e-5f);
  body.SetAngularVelocity({0, 5, 0});
  EXPECT_NEAR(body.angularVelocity().y, 5.0f, 1e-5f);
  Step();
  // One step of 0.02 s: moved by v dt, spun by about w dt (angular drag 0.05).
  EXPECT_NEAR(sphere.transform().position().x, 0.06f, 1e-4f);
  EXPECT_NEAR(sphere.transform().position().y, 10.0f, 1e-5f);
  EXPECT_NEAR(glm::angle(sphere.transform().rotation()), 0.1f, 1e-3f);
  // A force acts over the step: dv = F / m x dt.
  body.AddForce({0, 100, 0});
  Step();
  EXPECT_NEAR(body.velocity().y, 100.0f / 2.0f * 0.02f, 1e-4f);
}

TEST_F(RigidbodyTest, KinematicBodiesStayUnlessMovedAndGravityFollowsTheWorld) {
  auto& cube = Box({0, 5, 0}, {1, 1, 1});
  auto& body = cube.gameObject().AddComponent<Rigidbody>();
  body.SetIsKinematic(true);
  body.AddForce({0, 100, 0}, ForceMode::Impulse);  // ignored
  Step(20);
  EXPECT_FLOAT_EQ(cube.transform().position().y, 5.0f);
  body.MovePosition({1, 5, 0});
  EXPECT_FLOAT_EQ(cube.transform().position().x, 0.0f);  // reached during the next step
  Step();
  EXPECT_NEAR(cube.transform().position().x, 1.0f, 1e-6f);

  body.SetIsKinematic(false);
  Physics::SetGravity({0, 0, 0});
  EXPECT_EQ(Physics::gravity(), Vector3(0, 0, 0));
  Step(10);
  EXPECT_NEAR(cube.transform().position().y, 5.0f, 1e-5f);
  Physics::SetGravity({0, -9.81f, 0});
  Step(10);
  EXPECT_LT(cube.transform().position().y, 4.9f);
}

TEST_F(RigidbodyTest, SweepTestAllFindsOtherCollidersNearestFirst) {
  Box({0, -0.5f, 0}, {10, 1, 10}, 0, "Ground");       // top at 0
  auto& step = Box({0, 1, 0}, {1, 1, 1}, 4, "Step");  // top at 1.5
  auto& trigger = Sphere({0, 3, 0}, 0.25f, 0, "Trigger");
  trigger.SetIsTrigger(true);
  // A kinematic body at y = 6 with a second collider of its own below it, in the way.
  auto& caster = Box({0, 6, 0}, {0.5f, 0.5f, 0.5f}, 0, "Caster");  // bottom at 5.75
  auto& body = caster.gameObject().AddComponent<Rigidbody>();
  body.SetIsKinematic(true);
  auto& own = Sphere({0, 4.5f, 0}, 0.2f, 0, "Own");  // bottom at 4.3
  own.transform().SetParent(&caster.transform());
  Physics::SyncTransforms();
  EXPECT_EQ(own.attachedRigidbody(), &body);

  // Each collider sweeps; every other collider is reported once, at its nearest distance.
  const auto hits = body.SweepTestAll({0, -1, 0}, 20.0f);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider, &trigger);
  EXPECT_NEAR(hits[0].distance, 1.5f - 0.45f, 2e-3f);  // the own sphere meets it
  EXPECT_EQ(hits[1].collider, &step);
  EXPECT_NEAR(hits[1].distance, 4.3f - 1.5f, 2e-3f);
  EXPECT_NEAR(hits[1].normal.y, 1.0f, 1e-3f);
  EXPECT_EQ(hits[2].collider->gameObject().name(), "Ground");
  EXPECT_NEAR(hits[2].distance, 4.3f, 2e-3f);
  EXPECT_EQ(body.SweepTestAll({0, -1, 0}, 20.0f, QueryTriggerInteraction::Ignore).size(), 2u);
  EXPECT_EQ(body.SweepTestAll({0, -1, 0}, 2.0f).size(), 1u);
  EXPECT_TRUE(body.SweepTestAll({0, 1, 0}, 20.0f).empty());
}

TEST_F(RigidbodyTest, ABodyAddedToAMeshObjectFallsOntoAMeshGround) {
  // The wheel break-off: a model with a (non-convex) mesh collider gets a rigid body at run time.
  MeshObject(FlatGrid(40, 10), false, {0, 0, 0}, "Ground");
  auto& model = MeshObject(CubeMesh(0.6f), false, {0, 2, 0}, "Model");
  auto& body = model.gameObject().AddComponent<Rigidbody>();
  EXPECT_EQ(model.attachedRigidbody(), &body);
  body.AddForce({3, 0, 0}, ForceMode::Impulse);
  body.SetAngularVelocity({0, 0, 2});
  Step(250);
  EXPECT_NEAR(model.transform().position().y, 0.3f, 0.05f);
  EXPECT_GT(model.transform().position().x, 0.5f);
  // Removing the body leaves the collider where it is, as a still mesh again.
  const Vector3 at = model.transform().position();
  engine::DestroyImmediate(body);
  EXPECT_EQ(model.attachedRigidbody(), nullptr);
  engine::RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(at + Vector3(0, 5, 0), {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, &model);
}

}  // namespace
}  // namespace physics_test
