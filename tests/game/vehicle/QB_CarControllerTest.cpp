/*
 * Exercises the soft-body car controller one call at a time: gears, drive force, speed limiter,
 * steering, brakes, tilt correction, engine sound, cameras and the steering wheel model. Most
 * tests build a rig with settings changed in `configureCar`, latch an input, put the wheels and
 * engine into a chosen state and run `DrivingStep` once. Forces are read back from the nodes: a
 * push moves a node by force x step time, so dividing the displacement by `kDt` recovers it. The
 * order matters, because the held wheel speed is worked out from the current gear, which must
 * therefore be set first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputModule.h"
#include "engine/math/Quat.h"
#include "engine/render/Camera.h"
#include "game/vehicle/QB_CarController.h"
#include "game/vehicle/QB_Wheel.h"
#include "tests/game/vehicle/NativeCarRig.h"

namespace {

using Norvane::QB_CarController;
using Norvane::QB_Wheel;
using vehicle_test::NativeCarRig;

constexpr float kDt = NativeCarRig::kStep;
// 60 / (2 pi), from rad/s to rpm.
constexpr float kRpmPerRadPerSec = 9.5493f;

/// Every wheel grounded and spinning so that gear `gear`'s engine speed target is `rpm`.
void HoldEngineSpeed(NativeCarRig& rig, float rpm) {
  QB_CarController& car = rig.car();
  // Gear and differential together. First gear gives 4.1 x 3.8 = 15.58, so 3000 rpm needs 192.6
  // wheel rpm, or 20.16 rad/s.
  const float reduction = car.GearRatio(car.currentGear()) * car.differentialRatio;
  // The reverse ratio is negative, so its size is used and the wheels spin forward in either case.
  // Neutral has ratio 0 and gets a wheel speed of 0 instead of a division by zero.
  const float omega = reduction != 0.0f ? rpm / std::abs(reduction) / kRpmPerRadPerSec : 0.0f;
  for (int i = 0; i < 4; ++i) {
    rig.wheel(i).isGrounded = true;
    rig.wheel(i).angularVelocity = omega;
    // Ground forces such as the stability push scale with this value, so a test that expects such
    // a force must use the same 0.25.
    rig.wheel(i).currentCompression = 0.25f;
  }
  // Starting at the target keeps the controller's own filtering from pulling the engine speed away
  // during the step.
  car.SetRpm(rpm);
}

TEST(QB_CarController, BodyBuildSetsItUpInFirstGear) {
  NativeCarRig rig;
  const QB_CarController& car = rig.car();
  // Index 0 is reverse, 1 is neutral and 2 is first gear; the gear numbers in the tests below are
  // these table indices.
  EXPECT_EQ(car.currentGear(), car.neutralIndex + 1);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(rig.wheel(i).IsBound()) << i;
  ASSERT_EQ(car.gearMaxSpeeds().size(), car.gearRatios.size());
  // r x 2 pi x maxRPM / (ratio x 3.8) x 60 / 1000, r = 0.5.
  EXPECT_NEAR(car.gearMaxSpeeds()[2], 0.5f * 6.2831855f * (6500.0f / (4.1f * 3.8f)) * 0.06f, 1e-3f);
  // Neutral's ratio of 0 puts no limit on speed, and reverse keeps the sign of its negative ratio.
  EXPECT_TRUE(std::isinf(car.gearMaxSpeeds()[1]));
  EXPECT_LT(car.gearMaxSpeeds()[0], 0.0f);
  ASSERT_EQ(car.originalAngles().size(), 4u);
  EXPECT_NEAR(car.originalAngles()[0], 0.0f, 1e-4f);
}

// One automatic-shift situation: the state before a single step and the gear index expected after
// it.
struct ShiftCase {
  const char* name;
  int gear;
  float rpm;             // held by the wheels
  float sinceShift;      // seconds since the last gear change
  bool automatic;
  int expectedGear;
};

class QB_CarControllerShiftTest : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(QB_CarControllerShiftTest, AutomaticShift) {
  const ShiftCase& c = GetParam();
  NativeCarRig rig;
  QB_CarController& car = rig.car();
  car.automaticTransmission = c.automatic;
  rig.SetAxis("Vertical", 1.0f);  // throttle: no return to idle
  car.ChangeGear(0);  // notes the shift time now
  // 0.6 s lies beyond the shift delay and 0.3 s within it, which is what separates the first two
  // cases.
  rig.Latch(c.sinceShift);
  // Set directly rather than by shifting, so the engine speed and the shift time stay as prepared.
  car.SetCurrentGear(c.gear);
  HoldEngineSpeed(rig, c.rpm);
  car.DrivingStep();
  EXPECT_EQ(car.currentGear(), c.expectedGear);
  if (c.expectedGear == c.gear) {
    // The engine speed lies within its bounds after a step (a shift divides it afterwards).
    EXPECT_GE(car.rpm(), car.minRPM);
    // The step may overshoot the maximum by 5 %: 6825 for a maxRPM of 6500.
    EXPECT_LE(car.rpm(), car.maxRPM * 1.05f);
  } else {
    // A gear change divides the engine speed by 5 (after this step's filtering and clamping).
    const float filtered = std::clamp(c.rpm, car.idleRPM, car.maxRPM);
    // An upshift from 6000 leaves 1200 and a downshift from 2000 leaves 400, with a fifth of
    // minRPM as the floor.
    EXPECT_NEAR(car.rpm(), std::max(filtered * 0.2f, car.minRPM * 0.2f), 1.0f);
  }
}

// Each refusal case differs from a shifting one in one respect, such as the delay, the manual
// setting or the end of the table. Downshifting stops at index 2, so the automatic never drops
// into neutral by itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, QB_CarControllerShiftTest,
    ::testing::Values(ShiftCase{"UpAboveShiftUp", 2, 6000, 0.6f, true, 3},
                      ShiftCase{"NotWithinTheDelay", 2, 6000, 0.3f, true, 2},
                      ShiftCase{"NotWhenManual", 2, 6000, 0.6f, false, 2},
                      ShiftCase{"NotBeyondTopGear", 6, 6500, 0.6f, true, 6},
                      ShiftCase{"NothingInNeutral", 1, 6000, 0.6f, true, 1},
                      ShiftCase{"DownBelowShiftDown", 4, 2000, 0.6f, true, 3},
                      ShiftCase{"NotBelowFirst", 2, 1000, 0.6f, true, 2},
                      ShiftCase{"ReverseStaysAtIdle", 0, 6000, 0.6f, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QB_CarController, ManualShiftsClampToTheTable) {
  NativeCarRig rig;
  QB_CarController& car = rig.car();
  std::vector<std::pair<int, int>> changes;
  car.OnGearChange.Add([&](int from, int to, float) { changes.emplace_back(from, to); });
  // A shift keeps a fifth of the engine speed, hence the 1000 expected below.
  car.SetRpm(5000.0f);
  rig.SetButton("GearDown", true);
  // The shift is taken on release, so both edges are latched and `FrameUpdate` then sees the
  // release as the current frame.
  rig.SetButton("GearDown", false);  // released: one gear down (to neutral)
  car.FrameUpdate(0.0f);
  EXPECT_EQ(car.currentGear(), 1);
  EXPECT_NEAR(car.rpm(), 1000.0f, 1e-3f);
  car.ChangeGear(-1);
  car.ChangeGear(-1);  // already reverse
  EXPECT_EQ(car.currentGear(), 0);
  // More steps than there are gears: from 0 the index climbs to 6, the last of seven entries, and
  // stays there.
  for (int i = 0; i < 10; ++i) car.ChangeGear(+1);
  EXPECT_EQ(car.currentGear(), 6);
  // The first event is the button's shift from first gear to neutral, which shows that listeners
  // get the old index before the new one.
  EXPECT_EQ(changes.front(), std::make_pair(2, 1));
  EXPECT_NEAR(car.lastShiftTime(), engine::Time::ElapsedTime(), 1e-6f);
}

TEST(QB_CarController, EmptyGearTableHasNoDriveAndOneLogLine) {
  // Opened before the rig so that a warning logged during the build is counted too.
  engine::LogCapture log;
  NativeCarRig::Options options;
  options.configureCar = [](QB_CarController& c) { c.gearRatios.clear(); };
  NativeCarRig rig(options);
  QB_CarController& car = rig.car();
  // The index keeps its usual starting value even though the table has no such entry.
  EXPECT_EQ(car.currentGear(), 2);
  car.ChangeGear(+1);
  EXPECT_EQ(car.currentGear(), 2) << "ChangeGear on an empty table does nothing";
  rig.SetAxis("Vertical", 1.0f);
  HoldEngineSpeed(rig, 3000.0f);
  const glm::vec3 before = rig.node(0).position;
  car.DrivingStep();
  // A second step meets the same empty table; the count below proves the warning is not repeated.
  car.DrivingStep();
  EXPECT_EQ(rig.node(0).position.z, before.z) << "ratio 0: no drive";
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "ratio table"), 1u);
}

// ---- drive ---------------------------------------------------------------------------------

struct DriveCase {
  const char* name;
  QB_CarController::Drive drive;
  // Index into the gear table, not the gear's number: 2 is first gear.
  int gear;
  float rpm;             // held by the wheels; the flat curve makes the torque the motor force x boost
  float throttle;
  std::vector<float> expectedPush;  // per wheel, along +z (the wheels' forward axis)
};

class QB_CarControllerDriveTest : public ::testing::TestWithParam<DriveCase> {};

TEST_P(QB_CarControllerDriveTest, PushIntoTheDrivenWheels) {
  const DriveCase& c = GetParam();
  NativeCarRig::Options options;
  options.configureCar = [&](QB_CarController& car) {
    car.drive = c.drive;
    // Steering and stability push are turned off so that drive is the only force left along z, and
    // the manual gearbox keeps the chosen gear.
    car.steerAngle = 0.0f;
    car.stabilityForce = 0.0f;
    car.automaticTransmission = false;
  };
  NativeCarRig rig(options);
  QB_CarController& car = rig.car();
  rig.SetAxis("Vertical", c.throttle);
  car.SetCurrentGear(c.gear);
  HoldEngineSpeed(rig, c.rpm);
  std::vector<glm::vec3> before;
  for (int i = 0; i < 4; ++i) before.push_back(rig.node(i).position);
  car.DrivingStep();
  for (int i = 0; i < 4; ++i) {
    // First gear's 7852.32 shows up as a shift of about 157 m in one 0.02 s step; nothing
    // integrates the nodes here, so the large jump does no harm.
    EXPECT_NEAR((rig.node(i).position.z - before[i].z) / kDt, c.expectedPush[i], 1e-3f) << "wheel " << i;
  }
}

// motorForce 350, first gear: T = 350 x (1 + 0.44) = 504; P = T x throttle x 4.1 x 3.8.
// Reverse: T = 350 (no boost), P = 350 x throttle x 3.5 x 3.8 along the backward axis.
// First gear at 6000 rpm: the wheel speed gives vehicleSpeed = W x 22 x 2 pi r x 0.001885 =
// 385.1 x 0.1303 = 50.2, below 1.05 x 78.6; at 6500 (W = 417.2) it is 54.4: still below.
// The limiter: see LimiterCutsThePushAboveTheGearTopSpeed.
constexpr float kFirst = 504.0f * 4.1f * 3.8f;
// 504 x 15.58 = 7852.32 for first gear and 350 x 13.3 = 4655 for reverse.
constexpr float kReverse = 350.0f * 3.5f * 3.8f;
// Front drive pushes wheels 0 and 1, rear drive 2 and 3. Every driven wheel gets the full force,
// so all-wheel drive does not split it. Half throttle halves the push to 3926.16.
INSTANTIATE_TEST_SUITE_P(
    Cases, QB_CarControllerDriveTest,
    ::testing::Values(
        DriveCase{"AwdFirst", QB_CarController::Drive::AWD, 2, 3000, 1.0f, {kFirst, kFirst, kFirst, kFirst}},
        DriveCase{"FwdHalfThrottle", QB_CarController::Drive::FWD, 2, 3000, 0.5f, {kFirst / 2, kFirst / 2, 0, 0}},
        DriveCase{"RwdFirst", QB_CarController::Drive::RWD, 2, 3000, 1.0f, {0, 0, kFirst, kFirst}},
        DriveCase{"NeutralPushesNothing", QB_CarController::Drive::AWD, 1, 3000, 1.0f, {0, 0, 0, 0}},
        DriveCase{"ReverseBackwards", QB_CarController::Drive::AWD, 0, 50, 1.0f,
                  {-kReverse, -kReverse, -kReverse, -kReverse}},
        DriveCase{"NoThrottleNoPush", QB_CarController::Drive::AWD, 2, 3000, 0.0f, {0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QB_CarController, LimiterCutsThePushAboveTheGearTopSpeed) {
  NativeCarRig::Options options;
  options.configureCar = [](QB_CarController& car) {
    car.automaticTransmission = false;
    car.stabilityForce = 0.0f;
    car.gearRatios = {-3.5f, 0.0f, 0.2f};  // a tall first gear: top speed 1611 km/h, W x 0.76 ...
  };
  NativeCarRig rig(options);
  QB_CarController& car = rig.car();
  rig.SetAxis("Vertical", 1.0f);
  // vehicleSpeed = W x 22 x pi x 0.001885 for r = 0.5; put it just above and below 1.05 x top.
  const float top = car.gearMaxSpeeds()[2];
  // About 0.1303 speed units per wheel rpm, the controller's own forward measure. It differs from
  // the true 0.1885 km/h per rpm, so the wheel rpm must be derived with this factor to land near
  // the limit.
  const float perRpm = 22.0f * 0.5f * 6.2831855f * 0.001885f;
  // The cut-off is at 1.05, so 1.04 must still push and 1.06 must not.
  for (const float factor : {1.04f, 1.06f}) {
    const float wheelRpm = top * factor / perRpm;
    for (int i = 0; i < 4; ++i) {
      rig.wheel(i).isGrounded = true;
      rig.wheel(i).angularVelocity = wheelRpm / kRpmPerRadPerSec;
    }
    // Read again on every pass, since an earlier push has already moved the node.
    const float z = rig.node(0).position.z;
    car.DrivingStep();
    const bool pushed = rig.node(0).position.z != z;
    EXPECT_EQ(pushed, factor < 1.05f) << factor;
  }
  // Reverse: cut once the true speed (wheel rpm x circumference) passes 1.05 x |its top speed|.
  car.SetCurrentGear(0);
  const float reverseTop = std::abs(car.gearMaxSpeeds()[0]);
  for (const float factor : {1.04f, 1.06f}) {
    // Reverse is measured by circumference x 0.06, or 0.1885 km/h per rpm. Its top speed is about
    // 92.1 km/h, reached at 488.7 wheel rpm; the two factors give about 508 and 518, around the
    // cut at 513.
    const float wheelRpm = reverseTop * factor / (0.5f * 6.2831855f * 0.06f);
    for (int i = 0; i < 4; ++i) rig.wheel(i).angularVelocity = wheelRpm / kRpmPerRadPerSec;
    const float z = rig.node(0).position.z;
    car.DrivingStep();
    EXPECT_EQ(rig.node(0).position.z != z, factor < 1.05f) << "reverse " << factor;
  }
}

TEST(QB_CarController, MissingWheelsAreSkipped) {
  // Two wheels for four node sets: entries 2 and 3 are missing (handbrake pair, tilt, RWD).
  NativeCarRig::Options options;
  options.wheelCount = 2;
  options.configureCar = [](QB_CarController& car) {
    // The rig names only the sets of the wheels it made, so the list is replaced to leave two
    // entries without a wheel.
    car.wheelNodes = {"W0", "W1", "W2", "W3"};
    // Rear drive makes both driven wheels the missing ones.
    car.drive = QB_CarController::Drive::RWD;
  };
  NativeCarRig rig(options);
  QB_CarController& car = rig.car();
  rig.SetAxis("Vertical", 1.0f);
  rig.SetButton("Handbrake", true);
  // Neither step has a value to compare; getting through the drive, handbrake and tilt code
  // without a wheel is the check. The second one repeats it in reverse.
  car.DrivingStep();
  car.SetCurrentGear(0);
  car.DrivingStep();
  EXPECT_EQ(car.wheels.size(), 2u);
  EXPECT_EQ(car.WheelAt(2), nullptr);
  // A negative index gives null, just like one past the end.
  EXPECT_EQ(car.WheelAt(-1), nullptr);
}

// ---- steering, brakes, tilt ------------------------------------------------------------------

TEST(QB_CarController, SteeringSmoothsOncePerFrontWheel) {
  NativeCarRig rig;
  QB_CarController& car = rig.car();
  rig.SetAxis("Horizontal", 1.0f);
  car.DrivingStep();
  // At standstill a = b = 1: target 28; k = 4, one smoothing step per front wheel.
  const float first = 28.0f * 4.0f * kDt;
  // Both wheels share one smoothed angle that advances twice per step. The left wheel takes 28 x
  // 0.08 = 2.24 degrees, and the right one 2.24 + 25.76 x 0.08 = 4.30.
  const float second = first + (28.0f - first) * 4.0f * kDt;
  const auto yaw = [](const QB_Wheel& w) {
    // Euler angles may come back in the 0 to 360 range, so 358 is read as -2.
    float y = engine::Quat::EulerAngles(w.origin->localRotation()).y;
    return y > 180.0f ? y - 360.0f : y;
  };
  EXPECT_NEAR(yaw(rig.wheel(0)), first, 1e-3f);
  EXPECT_NEAR(yaw(rig.wheel(1)), second, 1e-3f);
  EXPECT_NEAR(yaw(rig.wheel(2)), 0.0f, 1e-4f) << "the rear pair does not steer";
  EXPECT_NEAR(car.currentSteeringAngle(), second, 1e-3f);

  // Letting go returns faster (k = 10).
  rig.SetAxis("Horizontal", 0.0f);
  car.DrivingStep();
  // 4.30 x (1 - 0.2) = 3.44, continuing from the right wheel's angle because that was the last
  // value stored.
  const float third = second + (0.0f - second) * 10.0f * kDt;
  EXPECT_NEAR(yaw(rig.wheel(0)), third, 1e-3f);
}

struct BrakeCase {
  const char* name;
  // The vertical axis: negative values brake, positive ones are throttle.
  float pedal;
  bool handbrake;
  std::vector<float> expected;  // per wheel, the brake value (maxBrakeForce 1000 at full)
};

class QB_CarControllerBrakeTest : public ::testing::TestWithParam<BrakeCase> {};

TEST_P(QB_CarControllerBrakeTest, FootBrakeFrontHandbrakeRear) {
  const BrakeCase& c = GetParam();
  NativeCarRig rig;
  QB_CarController& car = rig.car();
  // Gives the wheels ground contact and spin before the brakes are applied.
  HoldEngineSpeed(rig, 1000.0f);
  rig.SetAxis("Vertical", c.pedal);
  rig.SetButton("Handbrake", c.handbrake);
  car.DrivingStep();
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(rig.wheel(i).currentBrakeForce(), c.expected[i], 1e-3f) << i;
}

// The foot brake acts on the front pair and the handbrake on the rear, so "Both" is simply the two
// rows combined. A pedal of -0.1 still counts as released.
INSTANTIATE_TEST_SUITE_P(
    Cases, QB_CarControllerBrakeTest,
    ::testing::Values(BrakeCase{"FootBrake", -1.0f, false, {1000, 1000, 0, 0}},
                      BrakeCase{"Handbrake", 0.0f, true, {0, 0, 1000, 1000}},
                      BrakeCase{"Both", -1.0f, true, {1000, 1000, 1000, 1000}},
                      BrakeCase{"WithinTheDeadZone", -0.1f, false, {0, 0, 0, 0}},
                      BrakeCase{"Throttle", 0.5f, false, {0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QB_CarController, TiltPushOnlyBeyondTenDegrees) {
  NativeCarRig::Options options;
  options.configureCar = [](QB_CarController& car) {
    car.antiRollForce = 20.0f;
    car.stabilityForce = 30.0f;
  };
  NativeCarRig rig(options);
  QB_CarController& car = rig.car();
  // One angle on each side of the 10 degree threshold.
  for (const float tilt : {8.0f, 30.0f}) {
    // Clears the motion left by the previous pass, so each angle starts with nodes at rest.
    rig.StopNodes();
    HoldEngineSpeed(rig, 1000.0f);
    // Roll the body about its forward axis (+z).
    rig.body().transform().SetRotation(engine::Quat::AngleAxis(tilt, glm::vec3(0.0f, 0.0f, 1.0f)));
    const glm::vec3 before = rig.node(0).position;
    car.DrivingStep();
    const glm::vec3 push = (rig.node(0).position - before) / kDt;
    // The compression set by `HoldEngineSpeed`; the two must agree.
    const float c = 0.25f;
    // -30 x 0.25 = -7.5 at both angles: the downward stability push does not depend on the tilt.
    EXPECT_NEAR(push.y, -30.0f * c, 1e-3f) << tilt;
    // Across axis +x: the tilt push is along cross(+x, up) = +z... on the ground, x 20 x
    // clamp01((30 - 10) / 45) x c; nothing at 8 degrees.
    const float expected = tilt > 10.0f ? 20.0f * ((tilt - 10.0f) / 45.0f) * c : 0.0f;
    // At 30 degrees this is 20 x 20 / 45 x 0.25 = 2.22. With no throttle or steering, nothing else
    // acts along the ground; only the size is checked, not the direction.
    EXPECT_NEAR(std::abs(push.z) + std::abs(push.x), expected, 1e-3f) << tilt;
  }
}

// ---- engine sound and cameras ----------------------------------------------------------------

struct SoundCase {
  // 0 stands for idleRPM and 1 for maxRPM.
  float n;  // normalised engine speed
  float idle, low, high;
};

TEST(QB_CarController, EngineLoopsCrossfadeOverEngineSpeed) {
  NativeCarRig rig;
  QB_CarController& car = rig.car();
  // The samples follow the handover: idle fades out first, low peaks at 0.7 in the middle, and at
  // 0.8 low has dropped to 0.35 while high has risen to 0.5.
  const SoundCase cases[] = {{0.05f, 0.5f, 0.0f, 0.0f},        {0.25f, 0.25f, 0.0f, 0.0f},
                             {0.4f, 0.0f, 0.35f, 0.0f},         {0.6f, 0.0f, 0.7f, 0.0f},
                             {0.8f, 0.0f, 0.35f, 0.5f},         {1.0f, 0.0f, 0.0f, 1.0f}};
  for (const SoundCase& c : cases) {
    car.SetRpm(car.idleRPM + c.n * (car.maxRPM - car.idleRPM));
    // A frame time of 0 still updates these volumes, because they are targets; only the sources'
    // own volumes take time to follow.
    car.UpdateEngineSound(0.0f);
    EXPECT_NEAR(car.currentIdleVolume(), c.idle, 1e-4f) << c.n;
    EXPECT_NEAR(car.currentLowRPMVolume(), c.low, 1e-4f) << c.n;
    EXPECT_NEAR(car.currentHighRPMVolume(), c.high, 1e-4f) << c.n;
  }
}

TEST(QB_CarController, EngineSourcesLoopAndFollowTheirTargets) {
  NativeCarRig::Options options;
  std::vector<engine::AudioSource*> sources;
  // The callback runs inside the rig's constructor, when its runtime exists and the controller has
  // not been set up yet, so the loop flags checked below come from that set-up.
  options.configureCar = [&](QB_CarController& car) {
    for (int i = 0; i < 3; ++i) {
      auto& source = engine::GameObject::Create("Loop").AddComponent<engine::AudioSource>();
      // Silent at first, so any volume found later was put there by the update.
      source.SetVolume(0.0f);
      sources.push_back(&source);
    }
    car.idleAudioSource = sources[0];
    car.lowRPMAudioSource = sources[1];
    car.highRPMAudioSource = sources[2];
    car.minPitch = 1.0f;
    car.maxPitch = 2.0f;
  };
  NativeCarRig rig(options);
  QB_CarController& car = rig.car();
  for (engine::AudioSource* s : sources) EXPECT_TRUE(s->loop());
  car.SetRpm(car.maxRPM);
  car.UpdateEngineSound(0.25f);
  // High's target is 1 at maxRPM, so moving from 0 by a quarter gives 0.25.
  EXPECT_NEAR(sources[2]->volume(), 0.25f, 1e-4f) << "a quarter of the way at frame time 0.25";
  EXPECT_NEAR(sources[0]->volume(), 0.0f, 1e-4f);
  // Pitch does not ease in as volume does: all three sources are at maxPitch after one update.
  for (engine::AudioSource* s : sources) EXPECT_NEAR(s->pitch(), 2.0f, 1e-4f);
}

TEST(QB_CarController, CameraButtonCyclesAndWraps) {
  NativeCarRig::Options options;
  std::vector<engine::Camera*> cameras;
  options.configureCar = [&](QB_CarController& car) {
    for (int i = 0; i < 2; ++i) {
      auto& camera = engine::GameObject::Create("Camera").AddComponent<engine::Camera>();
      cameras.push_back(&camera);
      car.cameras.emplace_back(camera);
    }
  };
  NativeCarRig rig(options);
  QB_CarController& car = rig.car();
  car.ChangeCamera();
  EXPECT_EQ(car.currentCamera, 1);
  // Switching acts on both the camera's object and the component, so each is checked on the new
  // camera and on the old one.
  EXPECT_TRUE(cameras[1]->gameObject().activeSelf());
  EXPECT_TRUE(cameras[1]->enabled());
  EXPECT_FALSE(cameras[0]->gameObject().activeSelf());
  EXPECT_FALSE(cameras[0]->enabled());
  car.ChangeCamera();
  EXPECT_EQ(car.currentCamera, 0) << "past the end: back to the first";
  // 7 becomes 8, outside a list of two, and falls back to 0 instead of wrapping by remainder.
  car.currentCamera = 7;
  car.ChangeCamera();
  EXPECT_EQ(car.currentCamera, 0) << "outside the list after the increment: 0";
  // -5 becomes -4, still outside the list, so a negative index also ends at the first camera.
  car.currentCamera = -5;
  car.ChangeCamera();
  EXPECT_EQ(car.currentCamera, 0);
  EXPECT_TRUE(cameras[0]->gameObject().activeSelf());

  car.cameras.clear();
  car.currentCamera = 1;
  car.ChangeCamera();
  EXPECT_EQ(car.currentCamera, 1) << "no cameras: nothing";
}

TEST(QB_CarController, GearAndCameraButtonsAreReadWhileEnabled) {
  NativeCarRig rig;
  auto& input = rig.runtime().Module<engine::InputModule>();
  // The rig leaves the controller disabled, so it has to be enabled before its control readers can
  // be seen.
  rig.car().SetEnabled(true);
  EXPECT_TRUE(input.HasControlReader("GearUp"));
  EXPECT_TRUE(input.HasControlReader("CameraMode"));
  rig.car().SetEnabled(false);
  EXPECT_FALSE(input.HasControlReader("GearDown"));
}

TEST(QB_CarController, SteeringWheelRidesOnItsNode) {
  NativeCarRig::Options options;
  engine::Transform* model = nullptr;
  options.configureCar = [&](QB_CarController& car) {
    engine::GameObject& wheel = engine::GameObject::Create("SteeringWheel");
    wheel.transform().SetPosition(glm::vec3(0.2f, 1.5f, 0.5f));
    // Kept for the checks after construction, since the object is made inside the callback.
    model = &wheel.transform();
    car.steeringWheel = model;
    car.steeringWheelParent = "Steer";
  };
  NativeCarRig rig(options);
  ASSERT_NE(model, nullptr);
  ASSERT_NE(model->parent(), nullptr);
  EXPECT_EQ(model->parent()->gameObject().name(), "Parent");
  // The model hangs on an object named "Parent", which hangs on the bind of node 4, the "Steer"
  // node. The extra level lets the model turn by its local rotation alone.
  EXPECT_EQ(model->parent()->parent(), rig.body().nodeBinds[4].get());
  // Attaching must not shift the model: it keeps the world position it was given.
  EXPECT_NEAR(glm::distance(model->position(), glm::vec3(0.2f, 1.5f, 0.5f)), 0.0f, 1e-5f);
  rig.SetAxis("Horizontal", 1.0f);
  rig.car().DrivingStep();
  // -400 x 1 x a(=1) x clamp01(3 x 0.02) about its local x axis.
  const float expected = -400.0f * 3.0f * kDt;
  // -400 x 0.06 = -24 degrees after one step.
  EXPECT_NEAR(rig.car().currentSteeringWheelAngle(), expected, 1e-3f);
  const glm::quat q = model->localRotation();
  // For a turn about x, the quaternion's x is the sine of half the angle, here sin(12 degrees) =
  // 0.208. Signs are dropped because q and -q are the same rotation.
  EXPECT_NEAR(std::abs(q.x), std::abs(std::sin(glm::radians(expected) * 0.5f)), 1e-4f);

  // A set outside the body's nodes: the steering wheel is left alone (the car still steers).
  NativeCarRig::Options outside;
  engine::Transform* loose = nullptr;
  outside.configureCar = [&](QB_CarController& car) {
    loose = &engine::GameObject::Create("SteeringWheel").transform();
    car.steeringWheel = loose;
    car.steeringWheelParent = "NoSuchSet";
  };
  NativeCarRig other(outside);
  EXPECT_EQ(loose->parent(), nullptr);
  other.SetAxis("Horizontal", 1.0f);
  other.car().DrivingStep();
  // With no node to ride on, the model's angle is never advanced, while the road wheels turn as
  // usual.
  EXPECT_EQ(other.car().currentSteeringWheelAngle(), 0.0f);
  EXPECT_NE(other.car().currentSteeringAngle(), 0.0f);
}

}  // namespace

namespace {

TEST(QB_CarController, EngineSpeedBounds) {
  NativeCarRig rig;
  QB_CarController& car = rig.car();
  // An automatic upshift would divide the engine speed by 5 after the clamp and hide the upper
  // bound.
  car.automaticTransmission = false;
  rig.SetAxis("Vertical", 1.0f);
  HoldEngineSpeed(rig, 0.0f);
  car.SetRpm(0.0f);
  car.DrivingStep();
  EXPECT_FLOAT_EQ(car.rpm(), car.minRPM) << "raised to minRPM by the first step";
  // Far above any real engine speed, so the result can only be the clamp at 6500 x 1.05 = 6825.
  car.SetRpm(1e6f);
  car.DrivingStep();
  EXPECT_FLOAT_EQ(car.rpm(), car.maxRPM * 1.05f);
}

}  // namespace
