#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "game/vehicle/QB_Skidmarks.h"
#include "game/vehicle/QB_Wheel.h"
#include "tests/game/vehicle/NativeCarRig.h"

namespace {

using Norvane::QB_Wheel;
using vehicle_test::NativeCarRig;

constexpr float kDt = NativeCarRig::kStep;

/// A rig whose wheels carry only the terms a test asks for (every other factor 0).
NativeCarRig::Options Only(const std::function<void(QB_Wheel&)>& terms, float floorTop = 0.75f) {
  NativeCarRig::Options options;
  options.floorTop = floorTop;
  options.configureWheel = [terms](QB_Wheel& w, int) {
    w.springStrength = 0.0f;
    w.damping = 0.0f;
    w.downforceCoefficient = 0.0f;
    w.antiRollForce = 0.0f;
    w.stabilityForce = 0.0f;
    w.lateralFriction = 0.0f;
    w.longitudinalFriction = 1.2f;
    if (terms) terms(w);
  };
  return options;
}

void SetVelocity(NativeCarRig& rig, int node, const glm::vec3& v) {
  rig.node(node).prevPosition = rig.node(node).position - v * kDt;
}

struct ContactCase {
  const char* name;
  float floorBelowCentre;  // metres from the wheel centre (y = 1) down to the floor
  int samples;
  bool grounded;
  float compression;
};

class QB_WheelContactTest : public ::testing::TestWithParam<ContactCase> {};

TEST_P(QB_WheelContactTest, NearestRimRayGivesTheCompression) {
  const ContactCase& c = GetParam();
  NativeCarRig::Options options;
  options.floorTop = 1.0f - c.floorBelowCentre;
  options.configureWheel = [&](QB_Wheel& w, int) { w.contactSampleCount = c.samples; };
  NativeCarRig rig(options);
  QB_Wheel& wheel = rig.wheel(0);
  ASSERT_TRUE(wheel.IsBound());
  wheel.StepUpdate();
  EXPECT_EQ(wheel.isGrounded, c.grounded);
  EXPECT_NEAR(wheel.currentCompression, c.compression, 1e-4f);
  if (c.grounded) {
    EXPECT_NEAR(wheel.contactPoint().y, 1.0f - c.floorBelowCentre, 1e-4f);
    EXPECT_NEAR(wheel.contactNormal().y, 1.0f, 1e-5f);
    EXPECT_NEAR(wheel.contactDirection.y, 1.0f, 1e-5f);
  } else {
    EXPECT_EQ(wheel.push(), glm::vec3(0.0f));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QB_WheelContactTest,
    ::testing::Values(ContactCase{"HalfRadius", 0.25f, 8, true, 0.25f},
                      ContactCase{"NearTheCentre", 0.001f, 8, true, 0.499f},
                      ContactCase{"JustInsideTheRim", 0.499f, 8, true, 0.001f},
                      ContactCase{"AtTheRim", 0.5f, 8, false, 0.0f},
                      ContactCase{"NoSamples", 0.25f, 0, false, 0.0f},
                      ContactCase{"NegativeSamplesReadAsNone", 0.25f, -3, false, 0.0f},
                      // Four samples (up, forward, down, back) still find the floor below.
                      ContactCase{"FourSamples", 0.25f, 4, true, 0.25f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QB_Wheel, OwnTriggerIsNeverGround) {
  // Ground mask with the wheel's own layer and no floor within reach: the overlap reports only the
  // wheel's own trigger sphere, and the rays (from inside it) meet nothing.
  NativeCarRig::Options options;
  options.floorTop = -5.0f;
  options.configureWheel = [](QB_Wheel& w, int) { w.groundLayer = engine::LayerMask::Everything(); };
  NativeCarRig rig(options);
  QB_Wheel& wheel = rig.wheel(0);
  ASSERT_NE(wheel.wheelCollider(), nullptr);
  EXPECT_TRUE(wheel.wheelCollider()->isTrigger());
  EXPECT_FLOAT_EQ(wheel.wheelCollider()->radius(), wheel.radius);
  wheel.StepUpdate();
  EXPECT_FALSE(wheel.isGrounded);
}

TEST(QB_Wheel, SetUpBuildsOriginSamplesAndTrigger) {
  NativeCarRig rig;
  QB_Wheel& wheel = rig.wheel(1);
  ASSERT_TRUE(wheel.origin);
  EXPECT_EQ(wheel.origin->gameObject().name(), "WheelOrigin");
  EXPECT_EQ(wheel.origin->parent(), &wheel.transform());
  EXPECT_EQ(wheel.transform().parent(), rig.body().nodeBinds[1].get());
  ASSERT_EQ(wheel.contactSamplePoints().size(), 8u);
  // Up, up-forward, forward, ..., in the wheel's own frame.
  EXPECT_NEAR(wheel.contactSamplePoints()[0].y, 0.5f, 1e-6f);
  EXPECT_NEAR(wheel.contactSamplePoints()[2].z, 0.5f, 1e-6f);
  EXPECT_NEAR(wheel.contactSamplePoints()[4].y, -0.5f, 1e-6f);
}

TEST(QB_Wheel, SetUpErrorsLeaveTheWheelUnbound) {
  NativeCarRig rig;
  engine::LogCapture log;
  engine::GameObject& object = engine::GameObject::Create("Loose");
  auto& loose = object.AddComponent<QB_Wheel>();
  loose.Init("W0");  // no soft body
  EXPECT_FALSE(loose.IsBound());
  EXPECT_TRUE(log.Contains("Initialization error!"));
  EXPECT_TRUE(log.Contains("SoftBody reference missing"));
  EXPECT_TRUE(log.Contains("Invalid initialization parameters"));

  loose.softBody = &rig.body();
  loose.Init("NoSuchSet");
  EXPECT_FALSE(loose.IsBound());
  EXPECT_TRUE(log.Contains("Node set 'NoSuchSet' not found!"));
  loose.Init("");
  EXPECT_FALSE(loose.IsBound());

  // An unbound wheel steps and pushes nothing.
  const Norvane::SoftBodyNode before = rig.node(0);
  loose.StepUpdate();
  loose.ApplyAcceleration(glm::vec3(1.0f));
  EXPECT_EQ(rig.node(0).position, before.position);
  EXPECT_EQ(loose.GlobalNodeIndex(), -1);
}

TEST(QB_Wheel, ApplyAccelerationOffsetsThePositionOnly) {
  NativeCarRig rig;
  const Norvane::SoftBodyNode before = rig.node(2);
  rig.wheel(2).ApplyAcceleration(glm::vec3(0.0f, 3.0f, -1.0f));
  EXPECT_NEAR(rig.node(2).position.y - before.position.y, 3.0f * kDt, 1e-6f);
  EXPECT_NEAR(rig.node(2).position.z - before.position.z, -1.0f * kDt, 1e-6f);
  EXPECT_EQ(rig.node(2).prevPosition, before.prevPosition);
  EXPECT_EQ(rig.node(3).position, rig.node(3).prevPosition) << "other nodes untouched";
}

TEST(QB_Wheel, NodeOutsideTheArrayIsSkipped) {
  NativeCarRig rig;
  QB_Wheel& wheel = rig.wheel(0);
  rig.body().startNodeIndex = 1000;  // as if the manager had moved the body's block away
  EXPECT_EQ(wheel.GlobalNodeIndex(), -1);
  EXPECT_FALSE(rig.manager().DisplaceNode(1000, glm::vec3(1.0f)));
  const auto copy = rig.manager().nodes;
  wheel.StepUpdate();
  wheel.ApplyAcceleration(glm::vec3(5.0f));
  for (std::size_t i = 0; i < copy.size(); ++i) EXPECT_EQ(rig.manager().nodes[i].position, copy[i].position);
}

// ---- the push terms ------------------------------------------------------------------------

struct ForceCase {
  const char* name;
  std::function<void(QB_Wheel&)> terms;  // which factors are on
  glm::vec3 velocity;                   // the node's true velocity
  float brake;                          // ApplyBrakeForce input
  glm::vec3 expected;                   // the push, for compression c = 0.25 (L = 0.125)
  float tolerance = 1e-4f;
};

// c = 0.25: L = c x clamp(2c, 0.5, 2) = 0.125. Speed factor P per m/s of |v| for r = 0.5:
// 3 x 9.5493 x 22 x (0.5 x 2 pi) x 0.001885 = 3.7329.
constexpr float kL = 0.125f;
constexpr float kPPerMs = 3.0f * 9.5493f * 22.0f * (0.5f * 6.2831855f) * 0.001885f / 200.0f;

class QB_WheelForceTest : public ::testing::TestWithParam<ForceCase> {};

TEST_P(QB_WheelForceTest, PushIsTheSumOfItsTerms) {
  const ForceCase& c = GetParam();
  NativeCarRig rig(Only(c.terms));
  QB_Wheel& wheel = rig.wheel(0);
  wheel.ApplyBrakeForce(c.brake);
  SetVelocity(rig, 0, c.velocity);
  const glm::vec3 before = rig.node(0).position;
  wheel.StepUpdate();
  ASSERT_TRUE(wheel.isGrounded);
  ASSERT_NEAR(wheel.currentCompression, 0.25f, 1e-4f);
  EXPECT_NEAR(wheel.push().x, c.expected.x, c.tolerance);
  EXPECT_NEAR(wheel.push().y, c.expected.y, c.tolerance);
  EXPECT_NEAR(wheel.push().z, c.expected.z, c.tolerance);
  const glm::vec3 moved = rig.node(0).position - before;
  EXPECT_NEAR(glm::length(moved - c.expected * kDt), 0.0f, 1e-5f) << "the push goes into the node times the step";
}

INSTANTIATE_TEST_SUITE_P(
    Terms, QB_WheelForceTest,
    ::testing::Values(
        // Rolling grip opposes the rolling speed: -f x vf x L (f = +z).
        ForceCase{"RollingGrip", {}, {0, 0, 5}, 0.0f, {0, 0, -5 * kL}},
        // Braking thirds the rolling grip and pushes B x 0.01 against the roll.
        ForceCase{"RollingGripWhileBraking", {}, {0, 0, 5}, 0.5f, {0, 0, -5 * kL / 3 - 500 * 0.01f}},
        // At zero rolling speed the brake pushes along -f (the sign of zero is +).
        ForceCase{"BrakeAtStandstill", {}, {0, 0, 0}, 1.0f, {0, 0, -1000 * 0.01f}},
        // Below 0.01 / longitudinalFriction the rolling grip is 32 times stronger, and the hold acts.
        ForceCase{"StandstillWindow", {}, {0, 0, 0.005f}, 0.0f,
                  {0, 0, -0.005f * kL * 32 - 5 * 0.005f * 0.005f}, 1e-5f},
        // Side grip: -s x vs x L x kS x (1 - 0.85 P) x boost; boost 5 below 2 m/s (s = +x).
        ForceCase{"SideGripSlow", [](QB_Wheel& w) { w.lateralFriction = 0.5f; }, {1, 0, 0}, 0.0f,
                  {-1 * kL * 0.5f * (1 - 0.85f * kPPerMs * 1) * 5, 0, 0}},
        ForceCase{"SideGripMid", [](QB_Wheel& w) { w.lateralFriction = 0.5f; }, {3, 0, 0}, 0.0f,
                  {-3 * kL * 0.5f * (1 - 0.85f * kPPerMs * 3) * 2, 0, 0}},
        ForceCase{"SideGripHalvedWhileBraking", [](QB_Wheel& w) { w.lateralFriction = 0.5f; }, {1, 0, 0},
                  0.001f, {-1 * kL * 0.25f * (1 - 0.85f * kPPerMs * 1) * 5, 0, -1 * 0.01f}},
        // Spring and damper along the contact direction (up): 0.15 x (spring x c - damping x v_up).
        ForceCase{"SpringAndDamper", [](QB_Wheel& w) { w.springStrength = 80; w.damping = 8; }, {0, -1, 0},
                  0.0f, {0, 80 * 0.15f * 0.25f + 8 * 0.15f, 0}},
        // Lift and hold-down per unit compression: with the defaults 15 - 25 per c.
        ForceCase{"LiftAndHoldDown", [](QB_Wheel& w) { w.antiRollForce = 15; w.stabilityForce = 25; },
                  {0, 0, 0}, 0.0f, {0, (15 - 25) * 0.25f, 0}},
        // Downforce against the contact direction: coefficient x |v|^2 x (1 - 0.85 P), P capped at 1.
        ForceCase{"Downforce", [](QB_Wheel& w) { w.downforceCoefficient = 2.5f; w.longitudinalFriction = 0; },
                  {20, 0, 0}, 0.0f, {0, -2.5f * 400 * (1 - 0.85f * std::min(kPPerMs * 20, 1.0f)), 0}, 1e-2f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QB_Wheel, DefaultsPushAGroundedWheelDownwardsWithTheController) {
  // The wheel's defaults alone lift by (12 + 15 - 25) x c; the controller's hold-down (30 x c)
  // makes the sum downward: a car on the defaults sinks onto its body.
  NativeCarRig rig;
  QB_Wheel& wheel = rig.wheel(0);
  wheel.StepUpdate();
  const float c = wheel.currentCompression;
  EXPECT_NEAR(wheel.push().y, (80 * 0.15f + 15 - 25) * c, 1e-4f);
  EXPECT_LT(wheel.push().y - rig.car().stabilityForce * c, 0.0f);
}

TEST(QB_Wheel, SpinFollowsTheRollingSpeedAndSide) {
  NativeCarRig rig(Only({}));
  SetVelocity(rig, 0, {0, 0, 2});
  SetVelocity(rig, 1, {0, 0, 2});
  rig.wheel(0).StepUpdate();
  rig.wheel(1).StepUpdate();
  EXPECT_NEAR(rig.wheel(0).angularVelocity, 2.0f / 0.5f, 1e-4f);
  EXPECT_NEAR(rig.wheel(1).angularVelocity, -2.0f / 0.5f, 1e-4f) << "right side spins the other way";
}

TEST(QB_Wheel, SkidChainStartsAboveTheThresholdAndEnds) {
  NativeCarRig::Options options = Only({});
  options.skidmarks = true;
  NativeCarRig rig(options);
  QB_Wheel& wheel = rig.wheel(0);

  SetVelocity(rig, 0, {1.0f, 0, 0});  // side speed 1 > 0.5
  wheel.StepUpdate();
  EXPECT_TRUE(wheel.skidding());
  EXPECT_EQ(wheel.lastSkidmarkIndex(), 0);
  SetVelocity(rig, 0, {1.0f, 0, 0});
  wheel.StepUpdate();
  EXPECT_EQ(wheel.lastSkidmarkIndex(), 1) << "chained";

  SetVelocity(rig, 0, {0.5f, 0, 0});  // exactly the threshold: no mark, the chain ends
  wheel.StepUpdate();
  EXPECT_FALSE(wheel.skidding());
  EXPECT_EQ(wheel.lastSkidmarkIndex(), -1);
}

TEST(QB_Wheel, AirborneWheelPushesNothingAndKeepsSpinning) {
  NativeCarRig rig(Only({}));
  QB_Wheel& wheel = rig.wheel(0);
  SetVelocity(rig, 0, {0, 0, 3});
  wheel.StepUpdate();
  const float spin = wheel.angularVelocity;
  ASSERT_NE(spin, 0.0f);
  // Lift the node (and the wheel on it) well above the floor.
  rig.node(0).position.y += 3.0f;
  rig.node(0).prevPosition = rig.node(0).position;
  rig.body().UpdateTransforms();
  wheel.StepUpdate();
  EXPECT_FALSE(wheel.isGrounded);
  EXPECT_EQ(wheel.push(), glm::vec3(0.0f));
  EXPECT_EQ(wheel.lastSkidmarkIndex(), -1);
  EXPECT_EQ(wheel.angularVelocity, spin);
}

}  // namespace
