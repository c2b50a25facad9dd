/*
 * Drives a Torvix wheel one StepUpdate at a time on a WheelRig and compares the results with
 * values worked out by hand. Wheels are added and configured through a callback, then bound to a
 * soft-body node by Bind, and only then stepped. A step reads the node's velocity from its two
 * positions, casts for ground, and turns compression, slip and torques into load, tyre force and
 * spin. The resulting push goes back into the node as a position offset. Spin, previous
 * compression, slip and the skid chain carry over between steps, so the number and order of
 * StepUpdate calls is part of what each test sets up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/vehicle/CylinderCaster.h"
#include "game/vehicle/QB_Skidmarks.h"
#include "game/vehicle/Torvix.h"
#include "tests/game/vehicle/WheelRig.h"

namespace {

using Tarquel::Kelm::SlipMethod;
using Tarquel::Kelm::TireModel;
using Tarquel::Kelm::Torvix;
using Tarquel::Kelm::TorvixCollisionType;
using vehicle_test::WheelRig;

constexpr float kDt = WheelRig::kStep;
// The rig's nodes sit at y = 1; a bound wheel's anchor p rises 0.1 above its node.
constexpr float kAnchorY = 1.1f;

/// Spins an airborne wheel up to `omega` with one step of drive torque and no resistance.
void SpinAirborne(Torvix& wheel, float omega) {
  // A grounded wheel would add tyre torque and miss the target, so callers spin up first and bring
  // in the floor afterwards. A failed ASSERT returns from this helper only; the calling test goes
  // on.
  ASSERT_FALSE(wheel.Grounded());
  wheel.SetBrakeTorque(0.0f);
  wheel.SetDrivetrainFrictionTorque(0.0f);
  wheel.SetDrivetrainInertia(0.0f);
  // Inverts the spin integration: from rest to 5 rad/s with inertia 1 takes 5 x 1 / 0.02 = 250.
  // Brake, drivetrain friction and drivetrain inertia stay at zero after the call, so a test that
  // needs them must set them again.
  wheel.SetDriveTorque((omega - wheel.AngularVelocity()) * wheel.Inertia() / kDt);
  wheel.StepUpdate();
  wheel.SetDriveTorque(0.0f);
}

/// A map origin as the driving scene's manager offers it.
class MapOrigin : public engine::Component, public Tarquel::Kelm::MapOriginSource {
 public:
  // After a break-off the wheel's model is expected to hang under this transform; without such a
  // source it ends up with no parent.
  engine::Transform* MapOriginTransform() const override { return &transform(); }
};

// Velocity is implied by position minus prevPosition, so a push that moves only the position also
// changes the velocity. The 3 x 0.02 = 0.06 m added here amounts to 3 m/s more true velocity,
// which the wheel reads as 1.5.
TEST(Torvix, NodeVelocityIsHalvedAndPushesAreOffsetsOfThePosition) {
  WheelRig rig;
  Torvix& wheel = rig.AddWheel(1);
  rig.Bind();
  ASSERT_TRUE(wheel.IsBound());
  EXPECT_EQ(wheel.NodeIndex(), 1);

  // Moved 0.02 m during one 0.02 s step: 1 m/s, read as 0.5.
  rig.node(1).prevPosition = rig.node(1).position - glm::vec3(0.0f, 0.0f, 0.02f);
  EXPECT_NEAR(wheel.GetNodeVelocity().z, 0.5f, 1e-5f);

  const Norvane::SoftBodyNode before = rig.node(1);
  wheel.ApplyAcceleration(glm::vec3(0.0f, 3.0f, 0.0f));
  EXPECT_NEAR(rig.node(1).position.y - before.position.y, 3.0f * kDt, 1e-6f);
  EXPECT_EQ(rig.node(1).prevPosition, before.prevPosition);
  EXPECT_EQ(rig.node(1).mass, before.mass);
  EXPECT_EQ(rig.node(0).position, rig.node(0).prevPosition) << "other nodes untouched";
}

// One floor distance and the compression it must give. On a hit the compression is T + r -
// distance: 0.425 - 0.4 = 0.025, and 0.425 - 0.3 = 0.125, which is the full travel.
struct CastCase {
  TorvixCollisionType type;
  float groundBelowAnchor;  // metres from p down to the floor
  bool grounded;
  float compression;
  float tolerance = 2e-4f;  // the convex sweep stops within a fraction of a millimetre
};

class TorvixCastTest : public ::testing::TestWithParam<CastCase> {};

// The three cast shapes must agree on the same geometry, so that changing the collision type does
// not change the ride height. Each case takes a single step from a fresh rig.
TEST_P(TorvixCastTest, CompressionMeasuresTheCentreFromTheAnchor) {
  const CastCase& c = GetParam();
  WheelRig rig;
  rig.AddFloor(kAnchorY - c.groundBelowAnchor);
  Torvix& wheel = rig.AddWheel(1, [&](Torvix& w) { w.SetCollisionType(c.type); });
  rig.Bind();
  wheel.StepUpdate();
  ASSERT_EQ(wheel.Grounded(), c.grounded);
  EXPECT_NEAR(wheel.SuspensionCompression(), c.compression, c.tolerance);
  if (!c.grounded) {
    // A miss reports a zero contact position, which is also a valid point in the world, so
    // Grounded() has to be checked before the position is used.
    EXPECT_EQ(wheel.ContactPosition(), glm::vec3(0.0f));
    EXPECT_EQ(wheel.Load(), 0.0f);
    return;
  }
  // The contact point lies on the wheel's axis at the height of the ground.
  EXPECT_NEAR(wheel.ContactPosition().x, wheel.transform().position().x, 1e-4f);
  EXPECT_NEAR(wheel.ContactPosition().y, kAnchorY - c.groundBelowAnchor, c.tolerance);
  EXPECT_NEAR(wheel.GroundNormal().y, 1.0f, 1e-4f);
  // Length and compression always add up to the travel. With the floor 0.4 below p the length is
  // 0.1, the centre sits at 1.1 - 0.1 = 1.0 and the floor at 0.7, exactly one radius lower.
  EXPECT_NEAR(wheel.SuspensionLength(), wheel.SuspensionTravel() - c.compression, c.tolerance);
  // Compression T puts the centre at p, compression 0 at p - up x T.
  EXPECT_NEAR(wheel.Center().y, kAnchorY - (0.125f - c.compression), c.tolerance);
}

// Defaults: travel 0.125, radius 0.3; the cast reaches T + r = 0.425 below p.
INSTANTIATE_TEST_SUITE_P(Casts, TorvixCastTest,
                         ::testing::Values(CastCase{TorvixCollisionType::Ray, 0.3f, true, 0.125f},
                                           CastCase{TorvixCollisionType::Ray, 0.4f, true, 0.025f},
                                           CastCase{TorvixCollisionType::Ray, 0.5f, false, 0.0f},
                                           CastCase{TorvixCollisionType::Sphere, 0.3f, true, 0.125f},
                                           CastCase{TorvixCollisionType::Sphere, 0.4f, true, 0.025f},
                                           CastCase{TorvixCollisionType::Cylinder, 0.3f, true, 0.125f, 1e-3f},
                                           CastCase{TorvixCollisionType::Cylinder, 0.4f, true, 0.025f, 1e-3f},
                                           CastCase{TorvixCollisionType::Cylinder, 0.5f, false, 0.0f}));

// Runs one wheel through landing, rest and fast extension. The steps build on each other, because
// the damper works on the difference to the compression of the step before.
TEST(Torvix, LoadIsSpringPlusDamperPlusBarForcePushedAlongUp) {
  WheelRig rig;
  engine::GameObject& floor = rig.AddFloor(kAnchorY - 0.3f);  // compression 0.125
  // A rebound rate well above the bump rate of 2000 makes the damper outweigh the spring in the
  // last part of the test.
  Torvix& wheel = rig.AddWheel(1, [](Torvix& w) { w.SetSuspensionRebound(10000.0f); });
  rig.Bind();

  // First contact: compression rose from 0 to 0.125 in one step, the bump rate damps.
  float y = rig.node(1).position.y;
  wheel.StepUpdate();
  // Spring 40000 x 0.125 = 5000 plus damper 2000 x 6.25 = 12500 gives 17500. The node then moves
  // up by 17500 / 2000 x 0.02 = 0.175 m.
  const float landing = 40000.0f * 0.125f + 2000.0f * (0.125f / kDt);
  EXPECT_NEAR(wheel.Load(), landing, 20.0f);
  EXPECT_NEAR(rig.node(1).position.y - y, wheel.Load() / 2000.0f * kDt, 1e-5f);

  // Resting: the spring alone, plus the bar force the axle handed over.
  wheel.SetAntiRollBarForce(1000.0f);
  y = rig.node(1).position.y;
  wheel.StepUpdate();
  // No damper term appears because the compression is the same as in the step before: the push
  // moved the node, but the wheel's own transform has not followed it.
  EXPECT_NEAR(wheel.Load(), 40000.0f * wheel.SuspensionCompression() + 1000.0f, 1.0f);
  EXPECT_NEAR(rig.node(1).position.y - y, wheel.Load() / 2000.0f * kDt, 1e-5f);

  // Extending fast: the rebound rate pulls the load below zero, which counts as no load.
  floor.transform().SetPosition(floor.transform().position() - glm::vec3(0.0f, 0.04f, 0.0f));
  wheel.SetAntiRollBarForce(0.0f);
  y = rig.node(1).position.y;
  // Compression falls from 0.125 to 0.085, a rate of -2 m/s: 3400 from the spring less 20000 from
  // the rebound damper is negative, so the load is cut to 0 and the node is not pulled down. The
  // drop of 0.04 is also small enough not to break the wheel off.
  wheel.StepUpdate();
  ASSERT_TRUE(wheel.Grounded());
  EXPECT_LT(wheel.SuspensionCompression(), 0.09f);
  EXPECT_EQ(wheel.Load(), 0.0f);
  EXPECT_NEAR(rig.node(1).position.y, y, 1e-6f);
}

struct SlipCase {
  SlipMethod method;
  glm::vec2 velocity;  // (along the rolling direction, along the axle), as the wheel reads it
  float rollingSpeed;  // ω x r
  float slipRatio;
  float slipAngle;
};

class TorvixSlipTest : public ::testing::TestWithParam<SlipCase> {};

// The rolling speed must be in place before the wheel touches ground, and the slip is computed
// from that spin, before the step's own tyre torque alters it.
TEST_P(TorvixSlipTest, SlipNormalisesByTheSpeedOrTheMinimumDenominator) {
  const SlipCase& c = GetParam();
  WheelRig rig;
  Torvix& wheel = rig.AddWheel(1, [&](Torvix& w) { w.SetSlipMethod(c.method); });
  rig.Bind();
  SpinAirborne(wheel, c.rollingSpeed / wheel.Radius());
  rig.AddFloor(kAnchorY - 0.35f);
  // The wheel looks along +z with its axle along +x; node velocities read as half.
  rig.SetNodeVelocity(1, glm::vec3(c.velocity.y, 0.0f, c.velocity.x) * 2.0f);
  // One grounded step is enough; a second would start from a spin already changed by the tyre.
  wheel.StepUpdate();
  ASSERT_TRUE(wheel.Grounded());
  EXPECT_NEAR(wheel.LongitudinalVelocity(), c.velocity.x, 1e-4f);
  EXPECT_NEAR(wheel.LateralVelocity(), c.velocity.y, 1e-4f);
  EXPECT_NEAR(wheel.SlipRatio(), c.slipRatio, 1e-4f);
  EXPECT_NEAR(wheel.SlipAngle(), c.slipAngle, 1e-4f);
}

// Normal divides by the speed along the rolling direction, but by no less than 10: (1 - 0) / 10 =
// 0.1 at standstill, and (25 - 20) / 20 = 0.25 at speed. Original divides by the length of the
// whole velocity: for (8, 6) that is 10, so the ratio is (10 - 8) / 10 = 0.2 and the angle -atan(6
// / 10). The angle has the opposite sign to the sideways velocity.
INSTANTIATE_TEST_SUITE_P(
    Slips, TorvixSlipTest,
    ::testing::Values(SlipCase{SlipMethod::Normal, {0.0f, 0.0f}, 1.0f, 0.1f, 0.0f},
                      SlipCase{SlipMethod::Normal, {20.0f, 0.0f}, 0.0f, -1.0f, 0.0f},
                      SlipCase{SlipMethod::Normal, {20.0f, 5.0f}, 25.0f, 0.25f, -std::atan(0.25f)},
                      SlipCase{SlipMethod::Normal, {0.0f, 5.0f}, 0.0f, 0.0f, -std::atan(0.5f)},
                      SlipCase{SlipMethod::Original, {8.0f, 6.0f}, 10.0f, 0.2f, -std::atan(0.6f)},
                      SlipCase{SlipMethod::Original, {12.0f, 16.0f}, 16.0f, 0.2f, -std::atan(0.8f)}));

// The node is at rest while the wheel spins forwards, so the tyre must push it along +z. Load and
// tyre force reach the node in the same step.
TEST(Torvix, TyreForcePushesTheNodeAlongTheGround) {
  WheelRig rig;
  Torvix& wheel = rig.AddWheel(1, [](Torvix& w) { w.SetTireModel(TireModel::Normal); });
  rig.Bind();
  SpinAirborne(wheel, 5.0f);
  rig.AddFloor(kAnchorY - 0.35f);
  const glm::vec3 before = rig.node(1).position;
  wheel.StepUpdate();
  float fx = 0.0f;
  float fy = 0.0f;
  // Feeds the wheel's own load and slip back into its friction object, so the test checks how the
  // result is used and signed, not the values of the curve.
  wheel.MagicFormulaFriction().CalculateForce(wheel.Load(), wheel.SlipRatio(), wheel.SlipAngle(), true, fx,
                                              fy);
  EXPECT_GT(fx, 0.0f);
  EXPECT_FLOAT_EQ(wheel.LongitudinalForce(), fx);
  EXPECT_FLOAT_EQ(wheel.LateralForce(), fy);
  const glm::vec3 push = rig.node(1).position - before;
  EXPECT_NEAR(push.z, fx / 2000.0f * kDt, 1e-6f);
  // The compression is 0.425 - 0.35 = 0.075, giving a load of 3000 + 2000 x 3.75 = 10500 and a
  // rise of 0.105 m.
  EXPECT_NEAR(push.y, wheel.Load() / 2000.0f * kDt, 1e-5f);
}

TEST(Torvix, SpinIntegration) {
  WheelRig rig;
  Torvix& wheel = rig.AddWheel(1);
  rig.Bind();

  // Airborne: drive torque minus brake and drivetrain friction over the whole inertia; no
  // rolling resistance without load.
  wheel.SetDriveTorque(100.0f);
  wheel.SetBrakeTorque(20.0f);
  wheel.SetDrivetrainFrictionTorque(30.0f);
  wheel.SetDrivetrainInertia(1.0f);
  for (int i = 0; i < 4; ++i) wheel.StepUpdate();
  // Each step adds (100 - 20 - 30) / (1 + 1) x 0.02 = 0.5 rad/s, so four steps reach 2. The factor
  // in the next check is 60 / 2 pi.
  EXPECT_NEAR(wheel.AngularVelocity(), 4 * (100.0f - 50.0f) / 2.0f * kDt, 1e-4f);
  EXPECT_NEAR(wheel.RPM(), wheel.AngularVelocity() * 9.549296f, 1e-4f);

  // Braked without drive: spins down to exactly zero and stays there.
  wheel.SetDriveTorque(0.0f);
  wheel.SetDrivetrainFrictionTorque(0.0f);
  wheel.SetBrakeTorque(40.0f);
  // The drivetrain inertia of 1 still counts, so the brake takes 40 / 2 x 0.02 = 0.4 rad/s per
  // step and needs about five steps for 2 rad/s. The remaining steps would show any swing past
  // zero.
  for (int i = 0; i < 20; ++i) wheel.StepUpdate();
  EXPECT_EQ(wheel.AngularVelocity(), 0.0f);
  wheel.StepUpdate();
  EXPECT_EQ(wheel.AngularVelocity(), 0.0f);

  // Backwards too: resistance never turns the spin round.
  wheel.SetBrakeTorque(0.0f);
  SpinAirborne(wheel, -1.0f);
  // Has to follow SpinAirborne, which clears the brake torque. Unlimited, this torque would change
  // the spin by 1000 x 0.02 = 20 rad/s, far more than the 1 rad/s there is to stop.
  wheel.SetBrakeTorque(1000.0f);
  wheel.StepUpdate();
  EXPECT_EQ(wheel.AngularVelocity(), 0.0f);
}

// The same landing is run with and without the clamp. Under the heavy first-contact load, one step
// of tyre torque is enough to turn the wheel backwards, and the clamp ends the change at the spin
// that matches the ground speed.
TEST(Torvix, ClampedFrictionTorqueStopsAtTheRollingSpin) {
  for (const bool clamp : {false, true}) {
    WheelRig rig;
    Torvix& wheel = rig.AddWheel(1, [&](Torvix& w) { w.SetClampFrictionTorque(clamp); });
    rig.Bind();
    SpinAirborne(wheel, 10.0f);
    rig.AddFloor(kAnchorY - 0.3f);
    wheel.StepUpdate();  // node at rest: the rolling spin is 0
    if (clamp) {
      EXPECT_EQ(wheel.AngularVelocity(), 0.0f);
    } else {
      EXPECT_LT(wheel.AngularVelocity(), -1.0f) << "the unclamped tyre torque overshoots";
    }
  }
}

// No floor is added, so the wheel stays airborne at compression 0 and only the drive torque
// changes its spin.
TEST(Torvix, ModelPoseAndSpinAngleWithinOneTurn) {
  WheelRig rig;
  engine::GameObject& model = engine::GameObject::Create("Model");
  Torvix& wheel = rig.AddWheel(1, [&](Torvix& w) {
    w.SetModel(&model.transform());
    w.SetCamberAngle(3.0f);
    w.SetToeAngle(2.0f);
  });
  rig.Bind();
  wheel.SetSteerAngle(10.0f);
  wheel.SetDriveTorque(400.0f);  // 8 rad/s more every step
  float turned = 0.0f;
  for (int i = 0; i < 30; ++i) {
    wheel.StepUpdate();
    // Uses the spin after the step, as the wheel does for its angle. The sum after n steps is 0.08
    // x n x (n + 1): 5.76 after eight and 7.2 after nine, where the angle first wraps, to about
    // 0.917.
    turned += wheel.AngularVelocity() * kDt;
    const float wrapped = std::fmod(turned, 2.0f * std::numbers::pi_v<float>);
    ASSERT_GE(wheel.SpinAngle(), 0.0f);
    ASSERT_LT(wheel.SpinAngle(), 2.0f * std::numbers::pi_v<float>);
    ASSERT_NEAR(wheel.SpinAngle(), wrapped, 1e-3f);
  }
  EXPECT_GT(turned, 2.0f * std::numbers::pi_v<float>) << "more than a turn";

  const engine::Transform& t = wheel.transform();
  EXPECT_NEAR(glm::distance(model.transform().position(), t.position() - t.up() * 0.125f), 0.0f, 1e-5f);
  // The rightmost rotation acts first: spin about the axle, then camber, then steering and toe
  // together (10 + 2 = 12 degrees), then the wheel's own rotation. In another order the spin axis
  // would wobble instead of tilting with the camber.
  const glm::quat expected = t.rotation() * engine::Quat::AngleAxis(12.0f, glm::vec3(0, 1, 0)) *
                             engine::Quat::AngleAxis(3.0f, glm::vec3(0, 0, 1)) *
                             glm::angleAxis(wheel.SpinAngle(), glm::vec3(1, 0, 0));
  EXPECT_LT(engine::Quat::Angle(model.transform().rotation(), expected), 0.01f);
}

struct BreakCase {
  float drop;  // compression lost between two grounded steps
  bool breaks;
  bool withMapOrigin;
};

class TorvixBreakOffTest : public ::testing::TestWithParam<BreakCase> {};

// Two steps on the floor settle the wheel at full compression, then a single step loses the given
// drop. Even the largest drop leaves 0.125 - 0.08 = 0.045, so the wheel is still grounded when it
// breaks.
TEST_P(TorvixBreakOffTest, ExtendingTooFastBreaksTheWheelOffForGood) {
  const BreakCase& c = GetParam();
  WheelRig rig;
  engine::GameObject* origin = nullptr;
  if (c.withMapOrigin) {
    origin = &engine::GameObject::Create("Map");
    origin->AddComponent<MapOrigin>();
  }
  engine::GameObject& model = engine::GameObject::Create("Model");
  auto& collider = model.AddComponent<engine::MeshCollider>();
  collider.SetIsTrigger(true);
  rig.AddFloor(kAnchorY - 0.3f);
  // No rebound damping, so that the extending suspension still carries load and pushes.
  Torvix& wheel = rig.AddWheel(1, [&](Torvix& w) {
    w.SetModel(&model.transform());
    w.SetSuspensionRebound(0.0f);
    w.SetClampFrictionTorque(true);
  });
  rig.Bind();
  // Keeps the wheel turning on the ground, so there is a spin to hand over to the loose model.
  wheel.SetDriveTorque(50.0f);
  wheel.StepUpdate();
  // The second step makes the resting compression the previous one as well, so the next step sees
  // only the drop.
  wheel.StepUpdate();
  const float resting = wheel.SuspensionCompression();

  // The ground offset shortens the suspension without moving anything.
  wheel.SetGroundOffset(c.drop);
  // A true 4 m/s is read as 2, which becomes 6 m/s on the loose model.
  rig.SetNodeVelocity(1, glm::vec3(0.0f, 0.0f, 4.0f));
  engine::LogCapture log;
  glm::vec3 before = rig.node(1).position;
  // Read before the breaking step, since the loose body must turn at this rate and the step's own
  // torques may change the wheel's spin.
  const float spin = wheel.AngularVelocity();
  wheel.StepUpdate();
  EXPECT_NEAR(resting - wheel.SuspensionCompression(), c.drop, 1e-5f);
  EXPECT_EQ(wheel.IsDead(), c.breaks);
  EXPECT_NE(rig.node(1).position, before) << "the step still pushes the node";
  if (!c.breaks) {
    EXPECT_EQ(model.GetComponent<engine::Rigidbody>(), nullptr);
    return;
  }
  // The model's collider stops being a trigger, so the loose wheel can collide with the world.
  EXPECT_FALSE(collider.isTrigger());
  auto* body = model.GetComponent<engine::Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(model.transform().parent(), origin ? &origin->transform() : nullptr);
  EXPECT_EQ(log.Contains("without a map origin"), !c.withMapOrigin);
  EXPECT_NEAR(body->velocity().z, 3.0f * 2.0f, 1e-3f) << "impulse 3 x the halved node velocity, mass 1";
  EXPECT_GT(spin, 0.0f);
  EXPECT_NEAR(glm::length(body->angularVelocity()), spin, 1e-3f);
  const glm::vec3 posed = model.transform().position();
  EXPECT_NEAR(glm::distance(posed, wheel.Center()), 0.0f, 1e-5f) << "posed once more in the break-off step";

  // From now on nothing: no push, no pose, no cast.
  before = rig.node(1).position;
  // Without the offset a live wheel would be back at full compression and push the node, so an
  // unmoved node shows that the step does nothing.
  wheel.SetGroundOffset(0.0f);
  wheel.StepUpdate();
  EXPECT_EQ(rig.node(1).position, before);
  EXPECT_EQ(model.transform().position(), posed);
}

// The limit lies between 0.049 and 0.051 m lost in one step. The last case adds the map origin,
// which decides the model's new parent and whether the log mentions a missing one.
INSTANTIATE_TEST_SUITE_P(Drops, TorvixBreakOffTest,
                         ::testing::Values(BreakCase{0.049f, false, false}, BreakCase{0.051f, true, false},
                                           BreakCase{0.08f, true, true}));

// Marks are laid from the slip stored by the step before, so each slip value needs one step to be
// computed and another to show its effect.
TEST(Torvix, SkidMarksFollowThePreviousStepsSlip) {
  WheelRig rig;
  engine::GameObject& marksObject = engine::GameObject::Create("Skidmarks");
  marksObject.AddComponent<engine::MeshFilter>();
  marksObject.AddComponent<engine::MeshRenderer>();
  auto& marks = marksObject.AddComponent<Norvane::QB_Skidmarks>();
  Torvix& wheel = rig.AddWheel(1, [](Torvix& w) { w.SetRadius(0.5f); });
  rig.Bind();

  // ω x r = 5 m/s at standstill: slip exactly 0.5, which lays nothing and ends the chain.
  SpinAirborne(wheel, 10.0f);
  engine::GameObject& floor = rig.AddFloor(kAnchorY - 0.5f);
  wheel.StepUpdate();
  // Guards the boundary case: 10 x 0.5 = 5 m/s over the minimum of 10 is exactly 0.5, and only
  // slip above that lays a mark.
  ASSERT_FLOAT_EQ(wheel.SlipRatio(), 0.5f);
  wheel.StepUpdate();
  EXPECT_EQ(marks.numMarks(), 0);
  EXPECT_EQ(wheel.LastSkidmarkIndex(), -1);

  // Spinning faster: marks chained to each other.
  floor.transform().SetPosition(glm::vec3(0.0f, -50.0f, 0.0f));
  // One step without ground clears Grounded(), which SpinAirborne requires to be false.
  wheel.StepUpdate();
  SpinAirborne(wheel, 30.0f);
  floor.transform().SetPosition(glm::vec3(0.0f, kAnchorY - 0.5f - 1.0f, 0.0f));
  rig.SetNodeVelocity(1, glm::vec3(0.0f));  // forget the earlier pushes
  wheel.StepUpdate();                       // slip 1.5 computed here
  ASSERT_GT(std::abs(wheel.SlipRatio()), 0.5f);
  wheel.StepUpdate();  // and laid here
  ASSERT_EQ(marks.numMarks(), 1);
  EXPECT_EQ(wheel.LastSkidmarkIndex(), 0);
  EXPECT_NEAR(marks.skidmarks()[0].intensity, 1.0f, 1e-6f) << "slip above 1 is stored as 1";

  // Airborne steps keep the chain, so the first mark after landing links to the last one.
  floor.transform().SetPosition(glm::vec3(0.0f, -50.0f, 0.0f));
  wheel.StepUpdate();
  EXPECT_EQ(wheel.LastSkidmarkIndex(), 0);
  EXPECT_EQ(marks.numMarks(), 1);
}

// Each way of failing to bind must log its error once and leave a wheel that can still be called.
// The floor is within reach and a drive torque is set, so zero spin and no contact show that the
// step stops before casting or integrating.
TEST(Torvix, UnboundWheelTouchesNoNode) {
  struct Case {
    std::string name;
    bool body;
    std::string set;
    std::string error;
  };
  const std::vector<Case> cases = {{"no body", false, "N1", "Invalid initialization parameters"},
                                   {"no set name", true, "", "Invalid initialization parameters"},
                                   {"unknown set", true, "Hub", "Node set 'Hub' not found!"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WheelRig rig;
    rig.AddFloor(kAnchorY - 0.3f);
    engine::LogCapture log;
    Torvix& wheel = rig.AddWheel(1, [&](Torvix& w) {
      if (!c.body) w.softBody = nullptr;
      w.parentNodeSet = c.set;
    });
    rig.Bind();
    EXPECT_FALSE(wheel.IsBound());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, c.error), 1u);
    rig.SetNodeVelocity(1, glm::vec3(1.0f, 0.0f, 0.0f));
    // Copied after the velocity is set, so the comparison covers only what the wheel does. The
    // zero velocity expected below is therefore the unbound result and not the node's real one.
    const std::vector<Norvane::SoftBodyNode> before = rig.manager().nodes;
    wheel.SetDriveTorque(100.0f);
    wheel.StepUpdate();
    wheel.ApplyAcceleration(glm::vec3(0.0f, 10.0f, 0.0f));
    EXPECT_EQ(wheel.GetNodeVelocity(), glm::vec3(0.0f));
    EXPECT_FALSE(wheel.Grounded());
    EXPECT_EQ(wheel.AngularVelocity(), 0.0f);
    for (std::size_t i = 0; i < before.size(); ++i)
      EXPECT_EQ(rig.manager().nodes[i].position, before[i].position);
  }
}

// The wheel binds normally first and loses its node later, so a valid index at Bind is not enough:
// it has to be checked against the current array on every access.
TEST(Torvix, NodeOutsideTheArrayCountsAsUnbound) {
  WheelRig rig;
  Torvix& wheel = rig.AddWheel(3);
  rig.Bind();
  ASSERT_TRUE(wheel.IsBound());
  rig.manager().UnregisterSoftBody(rig.body());  // the array is released
  ASSERT_TRUE(rig.manager().nodes.empty());
  wheel.ApplyAcceleration(glm::vec3(1.0f));
  wheel.StepUpdate();
  EXPECT_EQ(wheel.GetNodeVelocity(), glm::vec3(0.0f));
  EXPECT_FALSE(wheel.Grounded());
}

// Out-of-range values are pulled to the nearest limit instead of being rejected. Radius, travel
// and inertia stop at 0.001 rather than 0, which keeps divisions such as torque by inertia finite.
TEST(Torvix, SettersClampAndTheCylinderCasterFollows) {
  WheelRig rig;
  Torvix& wheel = rig.AddWheel(1, [](Torvix& w) { w.SetCollisionType(TorvixCollisionType::Cylinder); });
  wheel.SetCylinderResolution(5);
  EXPECT_EQ(wheel.CylinderResolution(), 8);
  wheel.SetCylinderResolution(9);
  EXPECT_EQ(wheel.CylinderResolution(), 9);
  wheel.SetCamberAngle(60.0f);
  EXPECT_EQ(wheel.CamberAngle(), 45.0f);
  wheel.SetToeAngle(-50.0f);
  EXPECT_EQ(wheel.ToeAngle(), -45.0f);
  wheel.SetRadius(-1.0f);
  EXPECT_EQ(wheel.Radius(), 0.001f);
  wheel.SetSuspensionTravel(0.0f);
  EXPECT_EQ(wheel.SuspensionTravel(), 0.001f);
  wheel.SetInertia(0.0f);
  EXPECT_EQ(wheel.Inertia(), 0.001f);
  wheel.SetSuspensionSpring(-5.0f);
  EXPECT_EQ(wheel.SuspensionSpring(), 0.0f);
  wheel.SetBrakeTorque(-3.0f);
  EXPECT_EQ(wheel.BrakeTorque(), 0.0f);
  wheel.SetDriveTorque(-3.0f);
  // A negative drive torque is meaningful because it turns the wheel backwards, whereas brake
  // torque is a magnitude whose direction follows from the spin.
  EXPECT_EQ(wheel.DriveTorque(), -3.0f) << "drive torque is not clamped";

  // The caster was built at creation as the child "CylinderCast" and follows the wheel's values.
  ASSERT_NE(wheel.Caster(), nullptr);
  EXPECT_EQ(wheel.Caster()->gameObject().name(), "CylinderCast");
  EXPECT_EQ(wheel.Caster()->gameObject().layer(), 3);
  wheel.SetRadius(0.4f);
  wheel.SetSteerAngle(20.0f);
  rig.Bind();
  // The caster's pose is compared after a step. Its local height equals the radius, and its yaw is
  // steering plus the toe clamped earlier: 20 - 45 = -25, which EulerAngles reports as 335.
  wheel.StepUpdate();
  EXPECT_EQ(wheel.Caster()->Radius(), 0.4f);
  EXPECT_EQ(wheel.Caster()->Resolution(), 9);
  EXPECT_NEAR(wheel.Caster()->transform().localPosition().y, 0.4f, 1e-6f);
  EXPECT_NEAR(engine::Quat::EulerAngles(wheel.Caster()->transform().localRotation()).y,
              20.0f - 45.0f + 360.0f, 1e-3f);
}

}  // namespace
