/*
 * Checks how player input becomes steering, pedal, gear and handbrake values on a four-wheel car,
 * and how gravity is redirected for a car parked on a slope. The fixture drives the whole chain
 * through the runtime: a test sets a virtual axis, button or key, ticks whole fixed steps, and
 * reads the result from the controller. Road speed is faked by writing node velocities, and motor
 * speed by spinning the driven wheels directly. Because inputs ramp by a fixed amount per step,
 * many expectations depend on the exact number of frames run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputModule.h"
#include "engine/input/KeyCode.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "game/vehicle/Axle.h"
#include "game/vehicle/CarController.h"
#include "engine/ui/Text.h"
#include "game/vehicle/PlayerCarControl.h"
#include "game/vehicle/QB_Dashboard.h"
#include "game/vehicle/StopSlidingDownSlope.h"
#include "game/vehicle/Torvix.h"
#include "tests/game/vehicle/WheelRig.h"

namespace {

using Tarquel::Kelm::Axle;
using Tarquel::Kelm::CarController;
using Tarquel::Kelm::PlayerCarControl;
using Tarquel::Kelm::StopSlidingDownSlope;
using Tarquel::Kelm::Torvix;
using vehicle_test::WheelRig;

constexpr float kDt = WheelRig::kStep;

/// The controller with the player control beside it, on four wheels (front steers, rear driven).
class PlayerCarControlTest : public ::testing::Test {
 protected:
  // Wheels 0 and 1 form the steered front axle, 2 and 3 the driven rear one with the handbrake.
  // `Bind` comes last, once the axles and both components are in place.
  PlayerCarControlTest() {
    for (int i = 0; i < 4; ++i) wheels.push_back(&rig.AddWheel(i));
    car = &carObject.AddComponent<CarController>();
    car->SetAxles({Axle(wheels[0], wheels[1], true, false, false, 0.0f),
                   Axle(wheels[2], wheels[3], false, true, true, 0.0f)});
    control = &carObject.AddComponent<PlayerCarControl>();
    rig.Bind();
  }

  engine::InputModule& input() { return rig.runtime().Module<engine::InputModule>(); }
  /// One frame of one fixed step.
  void Frame(int frames = 1) {
    for (int i = 0; i < frames; ++i) rig.runtime().Tick(kDt);
  }
  /// Spins both driven wheels (airborne, one step) so that the motor turns at `rpm`.
  void SetMotorRPM(float rpm) {
    // 9.549296 is 60 / (2 pi), from rad/s to rpm, and the motor turns `FinalGearRatio` times as
    // fast as the wheels. With a ratio of 10, about 955 rpm asks for 10 rad/s. The ratio is that
    // of the current gear, which must not be neutral.
    const float omega = rpm / (9.549296f * car->FinalGearRatio());
    for (Torvix* wheel : {wheels[2], wheels[3]}) {
      wheel->SetDrivetrainInertia(0.0f);
      wheel->SetBrakeTorque(0.0f);
      wheel->SetDrivetrainFrictionTorque(0.0f);
      // Torque = change in speed x inertia / step time, so a single step lands on `omega`. That
      // holds only with no other load on the wheel, which is why drivetrain inertia, brake and
      // friction are zeroed first.
      wheel->SetDriveTorque((omega - wheel->AngularVelocity()) * wheel->Inertia() / kDt);
      wheel->StepUpdate();
    }
  }

  // Declared before `carObject`, since members initialise in this order and the car object is
  // created inside the rig's runtime.
  WheelRig rig;
  std::vector<Torvix*> wheels;
  engine::GameObject& carObject = engine::GameObject::Create("Car");
  CarController* car = nullptr;
  PlayerCarControl* control = nullptr;
};

TEST_F(PlayerCarControlTest, SteeringFactorFallsWithSpeed) {
  ASSERT_EQ(control->carController(), car);
  for (const bool curve : {true, false}) {
    SCOPED_TRACE(curve ? "default curve" : "no curve");
    // An empty curve must give the same factors as the default one, so the expectations below are
    // shared by both passes.
    if (!curve) control->steerCurve = engine::AnimationCurve();
    EXPECT_NEAR(control->SteerFactor(0.0f), 1.0f, 1e-5f);
    // The expected factor is 1 - 0.7 x speed / 100, giving 0.65 at 50 km/h, and stays at 0.3 from
    // 100 km/h upwards.
    EXPECT_NEAR(control->SteerFactor(50.0f), 0.65f, 1e-5f);
    EXPECT_NEAR(control->SteerFactor(100.0f), 0.3f, 1e-5f);
    EXPECT_NEAR(control->SteerFactor(180.0f), 0.3f, 1e-5f);
  }
  // At 50 km/h full lock asks for 0.65.
  for (int i : {0, 1}) rig.SetNodeVelocity(i, glm::vec3(0.0f, 0.0f, 50.0f / 3.6f));
  input().SetVirtualAxis("Horizontal", 1.0f);
  // 0.4 s, well beyond the time the input needs to ramp up and settle at the reduced lock.
  Frame(20);
  EXPECT_NEAR(car->SteerInput(), 0.65f, 1e-4f);
}

TEST_F(PlayerCarControlTest, SteerInputCrossesFromLockToLockInTwoTenths) {
  input().SetVirtualAxis("Horizontal", -1.0f);
  Frame(10);
  ASSERT_FLOAT_EQ(car->SteerInput(), -1.0f);
  input().SetVirtualAxis("Horizontal", 1.0f);
  // The full crossing is 2 units in 10 frames, or 0.2 a frame: 0.8 after nine frames and 1.0 after
  // the tenth.
  Frame(9);
  EXPECT_LT(car->SteerInput(), 0.9f);
  Frame(1);
  EXPECT_NEAR(car->SteerInput(), 1.0f, 1e-5f);
}

TEST_F(PlayerCarControlTest, PedalsSwitchToReverseOnlyNearStandstill) {
  // Standing still, pulling back: reverse at once, the back pedal is the throttle.
  input().SetVirtualAxis("Vertical", -1.0f);
  Frame();
  EXPECT_TRUE(car->Reverse());
  // The throttle climbs 0.2 per frame, so one frame gives 0.2 and five reach full.
  EXPECT_NEAR(car->ThrottleInput(), 0.2f, 1e-5f);
  EXPECT_EQ(car->BrakeInput(), 0.0f);
  Frame(5);
  EXPECT_NEAR(car->ThrottleInput(), 1.0f, 1e-5f);

  // Rolling backwards at the equivalent of 10 km/h, pressing forward brakes.
  SetMotorRPM(-car->CalcMotorRPMFromSpeedKPH(10.0f));
  input().SetVirtualAxis("Vertical", 1.0f);
  // Releasing the throttle from 1 to 0 takes five frames at 0.2 each; six leave one to spare.
  Frame(6);
  EXPECT_TRUE(car->Reverse());
  EXPECT_NEAR(car->BrakeInput(), 1.0f, 1e-5f);
  EXPECT_NEAR(car->ThrottleInput(), 0.0f, 1e-5f);

  // Slower than 2 km/h backwards: forward again, the forward pedal is the throttle.
  SetMotorRPM(-car->CalcMotorRPMFromSpeedKPH(2.5f));
  Frame();
  EXPECT_TRUE(car->Reverse());
  SetMotorRPM(-car->CalcMotorRPMFromSpeedKPH(1.5f));
  Frame();
  EXPECT_FALSE(car->Reverse());
  Frame(5);
  EXPECT_NEAR(car->ThrottleInput(), 1.0f, 1e-5f);
  EXPECT_NEAR(car->BrakeInput(), 0.0f, 1e-5f);

  // Rolling forwards, the back pedal brakes instead of reversing.
  SetMotorRPM(car->CalcMotorRPMFromSpeedKPH(10.0f));
  input().SetVirtualAxis("Vertical", -0.5f);
  Frame(5);
  EXPECT_FALSE(car->Reverse());
  // Half a pedal settles at half a brake; the brake input follows the axis and is not just on or
  // off.
  EXPECT_NEAR(car->BrakeInput(), 0.5f, 1e-5f);
  EXPECT_NEAR(car->ThrottleInput(), 0.0f, 1e-5f);
}

TEST_F(PlayerCarControlTest, ThrottleIsCutAboveTheTopSpeed) {
  input().SetVirtualAxis("Vertical", 1.0f);
  Frame(5);
  ASSERT_NEAR(car->ThrottleInput(), 1.0f, 1e-5f);
  for (int i : {0, 1}) rig.SetNodeVelocity(i, glm::vec3(0.0f, 0.0f, 190.0f / 3.6f));
  Frame();
  EXPECT_NEAR(car->ThrottleInput(), 0.8f, 1e-5f) << "falls at the throttle rate";
  // Four further frames take off the remaining 0.8.
  Frame(4);
  EXPECT_NEAR(car->ThrottleInput(), 0.0f, 1e-5f);
}

TEST_F(PlayerCarControlTest, HandbrakeFromTheButtonOrTheSpaceKey) {
  Frame();
  EXPECT_FALSE(car->HandbrakeInput());
  input().SetVirtualButton("Handbrake", true);
  Frame();
  EXPECT_TRUE(car->HandbrakeInput());
  input().SetVirtualButton("Handbrake", false);
  // The key goes down in the same frame as the button comes up, so the next check depends on the
  // key alone.
  input().SetKey(engine::KeyCode::Space, true);
  Frame();
  EXPECT_TRUE(car->HandbrakeInput());
  input().SetKey(engine::KeyCode::Space, false);
  Frame();
  EXPECT_FALSE(car->HandbrakeInput());
}

TEST_F(PlayerCarControlTest, WritesTheSpeedAndGearIntoTheDashboard) {
  auto& board = engine::GameObject::Create("Dashboard").AddComponent<Norvane::QB_Dashboard>();
  auto& speed = engine::GameObject::Create("Speed").AddComponent<engine::Text>();
  auto& gear = engine::GameObject::Create("Gear").AddComponent<engine::Text>();
  board.speed = &speed;
  board.gear = &gear;
  control->dashboard = &board;
  for (int i : {0, 1}) rig.SetNodeVelocity(i, glm::vec3(0.0f, 0.0f, 42.6f / 3.6f));
  Frame();
  // 42.6 becomes 43, so the speed is rounded, not truncated.
  EXPECT_EQ(speed.text(), "43") << "no decimals";
  EXPECT_EQ(gear.text(), std::to_string(car->gear + 1));
  for (int i : {0, 1}) rig.SetNodeVelocity(i, glm::vec3(0.0f));
  input().SetVirtualAxis("Vertical", -1.0f);  // standing still: reverse
  Frame();
  Frame();
  EXPECT_EQ(gear.text(), "R");

  // A dashboard without a speed label: the texts are left alone.
  board.speed = nullptr;
  // Any label the control wrote would be a number or "R", so this text survives only if the gear
  // label is skipped as well.
  gear.SetText("keep");
  Frame();
  EXPECT_EQ(gear.text(), "keep");
}

TEST(StopSlidingDownSlope, GravityAlongTheGroundNormalOnGentleSlopesAtStandstill) {
  struct Case {
    float slopeDegrees;
    float speedKPH;
    bool alongNormal;
  };
  // The first case meets both conditions; the second is too steep and the third is moving, so each
  // of those fails exactly one.
  for (const Case& c : std::vector<Case>{{20.0f, 0.0f, true}, {40.0f, 0.0f, false}, {20.0f, 5.0f, false}}) {
    SCOPED_TRACE(testing::Message() << c.slopeDegrees << " degrees at " << c.speedKPH << " km/h");
    WheelRig rig(3);
    engine::GameObject& slope = engine::GameObject::Create("Slope");
    slope.transform().SetPositionAndRotation(
        glm::vec3(1.0f, -1.0f, 0.0f), glm::angleAxis(glm::radians(c.slopeDegrees), glm::vec3(0, 0, 1)));
    slope.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(6.0f, 0.2f, 6.0f));
    // The tilted box is higher under one wheel than the other, so the travel is made long enough
    // for both to touch it.
    Torvix& left = rig.AddWheel(0, [](Torvix& w) { w.SetSuspensionTravel(4.0f); });
    Torvix& right = rig.AddWheel(1, [](Torvix& w) { w.SetSuspensionTravel(4.0f); });
    engine::GameObject& object = engine::GameObject::Create("Car");
    auto& car = object.AddComponent<CarController>();
    car.SetAxles({Axle(&left, &right, false, false, false, 0.0f)});
    auto& helper = object.AddComponent<StopSlidingDownSlope>();
    rig.Bind();
    // Stepped by hand first so that ground contact and normals exist before the tick under test.
    left.StepUpdate();
    right.StepUpdate();
    ASSERT_TRUE(left.Grounded() && right.Grounded());
    for (int i : {0, 1}) rig.SetNodeVelocity(i, glm::vec3(c.speedKPH / 3.6f, 0.0f, 0.0f));
    // A copy, compared after the tick: the helper may choose a gravity vector but must not move a
    // node itself.
    const std::vector<Norvane::SoftBodyNode> before = rig.manager().nodes;
    rig.runtime().Tick(kDt);
    const glm::vec3 g = engine::Physics::gravity();
    if (c.alongNormal) {
      // The sum vanishes only when gravity has its usual strength and points straight into the
      // slope, leaving no part that pulls the car along it.
      EXPECT_NEAR(glm::length(helper.gravity() + left.GroundNormal() * glm::length(g)), 0.0f, 1e-4f);
    } else {
      EXPECT_EQ(helper.gravity(), g);
    }
    for (std::size_t i = 0; i < before.size(); ++i)
      EXPECT_EQ(rig.manager().nodes[i].position, before[i].position);
  }
}

}  // namespace
