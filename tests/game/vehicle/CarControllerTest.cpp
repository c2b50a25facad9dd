/*
 * Checks how a car controller turns driver input and wheel state into steering, torque, braking,
 * anti-roll force, engine sound and paint, using wheels mounted on the nodes of a WheelRig. Wheels
 * are added to the rig first, then joined into axles, and the rig is bound before anything is
 * stepped. A tick runs the controller, which writes its results to the wheels; tests that need a
 * particular wheel state set node velocities or step the wheels directly. Expected numbers are
 * worked out by hand from the inputs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/Application.h"
#include "game/vehicle/Axle.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/EngineSoundSynth.h"
#include "game/vehicle/Torvix.h"
#include "tests/game/vehicle/WheelRig.h"

namespace {

using Tarquel::Kelm::Axle;
using Tarquel::Kelm::CarController;
using Tarquel::Kelm::EngineSoundSynth;
using Tarquel::Kelm::Torvix;
using vehicle_test::WheelRig;

// The tests tick by the rig's own step, so expected values that contain the step length match what
// the wheels and nodes use.
constexpr float kDt = WheelRig::kStep;

/// Four wheels on the rig's nodes 0..3 (front left, front right, rear left, rear right) and a car
/// whose front axle steers and whose rear axle is driven and takes the handbrake.
class CarControllerTest : public ::testing::Test {
 protected:
  CarControllerTest() {
    for (int i = 0; i < 4; ++i) wheels.push_back(&rig.AddWheel(i));
    car = &carObject.AddComponent<CarController>();
    // The first flag makes an axle steer; the other two are drive and handbrake. The last argument
    // is the anti-roll stiffness, and zero keeps that force out of the fixture's tests.
    car->SetAxles({Axle(wheels[0], wheels[1], true, false, false, 0.0f),
                   Axle(wheels[2], wheels[3], false, true, true, 0.0f)});
    rig.Bind();
  }

  void FixedStep() { rig.runtime().Tick(kDt); }

  // Has to stay the first member: members are initialised in declaration order, and carObject
  // below is created in the world that the rig sets up.
  WheelRig rig;
  std::vector<Torvix*> wheels;
  engine::GameObject& carObject = engine::GameObject::Create("Car");
  CarController* car = nullptr;
};

TEST_F(CarControllerTest, MotorLimitsAndTorqueCurve) {
  // Motor speed is proportional to road speed. With 2 km/h giving 121.3 rpm, the two limits
  // correspond to 180 km/h forward and 60 km/h backward.
  EXPECT_NEAR(car->MaxMotorForwardRPM(), 10913.5f, 0.1f);
  EXPECT_NEAR(car->MaxMotorBackwardRPM(), 3637.8f, 0.1f);
  EXPECT_NEAR(car->CalcMotorRPMFromSpeedKPH(2.0f), 121.3f, 0.1f);

  struct Case {
    float throttle;
    bool reverse;
    float rpm;
    float torque;
    float friction;
  };
  const float forward = car->MaxMotorForwardRPM();
  const float backward = car->MaxMotorBackwardRPM();
  // The samples fit torque = 300 x throttle x (1 - s²) and friction = 100 x (1 - throttle) x s²,
  // where s is the motor speed divided by its limit, held at 1. For the last row s is 0.5, so
  // torque is 300 x 0.5 x 0.75 = 112.5 and friction 100 x 0.5 x 0.25 = 12.5. The sign of the speed
  // picks the limit, not the reverse flag: forward throttle at minus half the backward limit still
  // gives 225.
  for (const Case& c : std::vector<Case>{{1.0f, false, 0.0f, 300.0f, 0.0f},
                                         {1.0f, false, forward, 0.0f, 0.0f},
                                         {1.0f, false, forward * 2.0f, 0.0f, 0.0f},
                                         {1.0f, true, 0.0f, -300.0f, 0.0f},
                                         {1.0f, true, -backward * 0.5f, -225.0f, 0.0f},
                                         {1.0f, false, -backward * 0.5f, 225.0f, 0.0f},
                                         {0.0f, false, forward, 0.0f, 100.0f},
                                         {0.0f, false, -forward * 3.0f, 0.0f, 100.0f},
                                         {0.5f, false, forward * 0.5f, 112.5f, 12.5f}}) {
    SCOPED_TRACE(testing::Message() << "throttle " << c.throttle << " reverse " << c.reverse << " rpm "
                                    << c.rpm);
    car->SetThrottleInput(c.throttle);
    car->SetReverse(c.reverse);
    EXPECT_NEAR(car->GetMotorTorque(c.rpm), c.torque, 0.01f);
    EXPECT_NEAR(car->GetMotorFrictionTorque(c.rpm), c.friction, 0.01f);
  }
}

TEST_F(CarControllerTest, InputsReachTheWheelsOfEachAxle) {
  car->SetThrottleInput(1.0f);
  car->SetBrakeInput(1.0f);
  car->SetHandbrakeInput(true);
  car->SetSteerInput(-0.5f);
  FixedStep();
  EXPECT_EQ(car->GetNumDriveWheels(), 2);
  for (Torvix* w : {wheels[0], wheels[1]}) {
    // Half of the 30-degree maximum, with the sign of the input.
    EXPECT_FLOAT_EQ(w->SteerAngle(), -15.0f);
    EXPECT_EQ(w->DriveTorque(), 0.0f);
    EXPECT_EQ(w->DrivetrainInertia(), 0.0f);
    EXPECT_FLOAT_EQ(w->BrakeTorque(), 500.0f);
  }
  for (Torvix* w : {wheels[2], wheels[3]}) {
    EXPECT_EQ(w->SteerAngle(), 0.0f);
    // Motor torque at rest is 300; the ratio of 8 makes it 2400, shared by the two driven wheels.
    EXPECT_FLOAT_EQ(w->DriveTorque(), 1200.0f);
    EXPECT_FLOAT_EQ(w->DrivetrainInertia(), 6.4f);
    // Friction fades out as the throttle opens, so full throttle leaves none.
    EXPECT_EQ(w->DrivetrainFrictionTorque(), 0.0f);
    // The handbrake's 10000 is the whole figure even though the brake pedal is fully pressed as
    // well.
    EXPECT_FLOAT_EQ(w->BrakeTorque(), 10000.0f);
  }

  // Clamped inputs; the steer angle never leaves the maximum.
  car->SetSteerInput(-3.0f);
  car->SetThrottleInput(2.0f);
  car->SetBrakeInput(-1.0f);
  EXPECT_EQ(car->SteerInput(), -1.0f);
  EXPECT_EQ(car->ThrottleInput(), 1.0f);
  EXPECT_EQ(car->BrakeInput(), 0.0f);
  // Both brakes have to be off for the zero expected below, as either one alone would brake the
  // rear wheels.
  car->SetHandbrakeInput(false);
  FixedStep();
  EXPECT_FLOAT_EQ(wheels[0]->SteerAngle(), -30.0f);
  EXPECT_EQ(wheels[2]->BrakeTorque(), 0.0f);
}

TEST_F(CarControllerTest, MotorSpeedFollowsTheDrivenWheels) {
  EXPECT_EQ(car->GetMotorRPM(), 0.0f);
  // Spin the rear wheels (airborne, one step of drive torque each) to 10 and 20 rad/s.
  for (auto [wheel, omega] : {std::pair{wheels[2], 10.0f}, std::pair{wheels[3], 20.0f}}) {
    // Inertia, brake and friction of the drivetrain are cleared so that the drive torque alone
    // sets the spin. One step changes the spin by torque x step / inertia, and solving that for
    // the torque gives the value set below.
    wheel->SetDrivetrainInertia(0.0f);
    wheel->SetBrakeTorque(0.0f);
    wheel->SetDrivetrainFrictionTorque(0.0f);
    wheel->SetDriveTorque(omega * wheel->Inertia() / kDt);
    // The wheel is stepped directly, because a full tick would let the car overwrite the torque
    // just set.
    wheel->StepUpdate();
  }
  // The mean of the two wheels, 15 rad/s, is converted to revolutions per minute by 60 / 2π and
  // multiplied by the ratio of 8, about 1146 in all.
  EXPECT_NEAR(car->GetMotorRPM(), 15.0f * 9.549296f * 8.0f, 0.05f);

  // Without driven axles there is no motor speed and no drive torque.
  car->SetAxles({Axle(wheels[2], wheels[3], false, false, false, 0.0f)});
  // The wheels are still turning at this point; the zero comes only from there being no driven
  // axle to average.
  EXPECT_EQ(car->GetMotorRPM(), 0.0f);
  car->SetThrottleInput(1.0f);
  FixedStep();
  EXPECT_EQ(wheels[2]->DriveTorque(), 0.0f);
}

TEST_F(CarControllerTest, SpeedIsTheTrueSpeedOfAxleZerosMidpoint) {
  rig.SetNodeVelocity(0, glm::vec3(0.0f, 0.0f, 10.0f));
  rig.SetNodeVelocity(1, glm::vec3(0.0f, 0.0f, 10.0f));
  EXPECT_NEAR(car->SpeedKPH(), 36.0f, 1e-3f);
  // Opposite velocities cancel at the midpoint. Averaging the two wheels' speeds would still give
  // 36.
  rig.SetNodeVelocity(1, glm::vec3(0.0f, 0.0f, -10.0f));
  EXPECT_NEAR(car->SpeedKPH(), 0.0f, 1e-3f);

  // An axle without one of its wheels, and then no axle at all, have no midpoint, so the speed is
  // zero.
  car->SetAxles({Axle(wheels[0], nullptr, true, false, false, 0.0f)});
  EXPECT_EQ(car->SpeedKPH(), 0.0f);
  car->SetAxles({});
  EXPECT_EQ(car->SpeedKPH(), 0.0f);
}

TEST_F(CarControllerTest, CounterSteerTurnsTowardsTheSlide) {
  engine::LogCapture log;
  EXPECT_EQ(car->GetCounterSteerAngle(), 0.0f);
  // With no slide the assist leaves the log alone.
  EXPECT_FALSE(log.Contains("counterSteerAngle"));

  // The front wheels slide along their right axis (+x) at a true 4 m/s, read as 2.
  rig.SetNodeVelocity(0, glm::vec3(4.0f, 0.0f, 0.0f));
  rig.SetNodeVelocity(1, glm::vec3(4.0f, 0.0f, 0.0f));
  car->SetCounterStreet(1.0f);
  // The product is +13.5 degrees, a turn to the right, the way the wheels are sliding. The log
  // line holds the -0.90 from before the scaling.
  EXPECT_NEAR(car->GetCounterSteerAngle(), -0.9f * 30.0f * -0.5f, 1e-4f);
  EXPECT_TRUE(log.Contains("counterSteerAngle: -0.90"));

  // Assist and input add up but stay within the maximum.
  car->SetSteerInput(1.0f);
  // 13.5 degrees of assist and 30 of steering input add up to 43.5, which is cut to 30.
  FixedStep();
  EXPECT_FLOAT_EQ(wheels[0]->SteerAngle(), 30.0f);
  // The assist is limited by itself too, before any steering input is added to it.
  rig.SetNodeVelocity(0, glm::vec3(40.0f, 0.0f, 0.0f));
  rig.SetNodeVelocity(1, glm::vec3(40.0f, 0.0f, 0.0f));
  EXPECT_FLOAT_EQ(car->GetCounterSteerAngle(), 30.0f);
}

TEST(CarControllerAntiRollBar, PushesTheTwoNodesApartAlongTheWorldVertical) {
  WheelRig rig;
  // Two floors: the left wheel at compression ratio 0.6, the right at 0.4 (travel 0.125).
  const float anchor = 1.1f;
  for (auto [x, compression] : {std::pair{0.0f, 0.075f}, std::pair{2.0f, 0.05f}}) {
    engine::GameObject& floor = engine::GameObject::Create("Floor");
    // The floor's top has to lie one remaining suspension travel plus 0.3 below the anchor; the
    // last 0.5 is half the box's height. For the left wheel the top is at 1.1 - (0.05 + 0.3) =
    // 0.75, so the centre is at 0.25.
    floor.transform().SetPosition(glm::vec3(x, anchor - (0.125f - compression + 0.3f) - 0.5f, 0.0f));
    floor.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(1.0f, 1.0f, 1.0f));
  }
  Torvix& left = rig.AddWheel(0);
  Torvix& right = rig.AddWheel(1);
  rig.Bind();
  // Compression is worked out in the wheel's step, so both wheels are stepped before the bar reads
  // them. The assertions stop the test here if the floors did not give the intended ratios.
  left.StepUpdate();
  right.StepUpdate();
  ASSERT_NEAR(left.SuspensionCompressionRate(), 0.6f, 1e-3f);
  ASSERT_NEAR(right.SuspensionCompressionRate(), 0.4f, 1e-3f);

  Axle axle(&left, &right, false, false, false, 5000.0f);
  const glm::vec3 l = rig.node(0).position;
  const glm::vec3 r = rig.node(1).position;
  axle.UpdateAntiRollBarForce();
  // 5000 x (0.6 - 0.4) is about 1000. The more compressed left side is pushed up and the right
  // side down by the same amount.
  const float f = 5000.0f * (left.SuspensionCompressionRate() - right.SuspensionCompressionRate());
  EXPECT_NEAR(f, 1000.0f, 5.0f);
  EXPECT_FLOAT_EQ(left.AntiRollBarForce(), f);
  EXPECT_FLOAT_EQ(right.AntiRollBarForce(), -f);
  // The bar moves node positions directly, by force x 0.00005 x step, and only in y.
  EXPECT_NEAR(rig.node(0).position.y - l.y, f * 0.00005f * kDt, 1e-7f);
  EXPECT_NEAR(rig.node(1).position.y - r.y, -f * 0.00005f * kDt, 1e-7f);
  EXPECT_EQ(rig.node(0).position.x, l.x);

  // With a wheel missing the bar does nothing but clear the present wheel's force.
  Axle half(&left, nullptr, false, false, false, 5000.0f);
  const glm::vec3 before = rig.node(0).position;
  // The left wheel still carries the 1000 from the full axle. It has to be reset even though no
  // force can be worked out, or the old value would stay in effect.
  half.UpdateAntiRollBarForce();
  EXPECT_EQ(left.AntiRollBarForce(), 0.0f);
  EXPECT_EQ(rig.node(0).position, before);
}

TEST_F(CarControllerTest, EngineSoundFollowsSpeedAndThrottle) {
  auto& sound = carObject.AddComponent<EngineSoundSynth>();
  car->EngineSound = &sound;
  struct Case {
    float speedKPH;
    float throttle;
    float target;  // engine speed the feed moves towards
    int gear;
  };
  // Each gear covers 65 km/h, over which the target rises from 1000 to 5000; full throttle at rest
  // adds 1500. At 32.5 km/h, half of the first gear, this gives 1000 + 0.5 x 4000 = 3000. At 65.5
  // the car is 0.5 km/h into the next gear, so the target falls back to 1000 + 0.5 / 65 x 4000 =
  // 1030.77.
  for (const Case& c : std::vector<Case>{{0.0f, 0.0f, 1000.0f, 0},
                                         {0.0f, 1.0f, 2500.0f, 0},
                                         {32.5f, 0.0f, 3000.0f, 0},
                                         {64.9f, 0.0f, 4993.85f, 0},
                                         {65.5f, 0.0f, 1030.77f, 1},
                                         {130.5f, 0.0f, 1030.77f, 2}}) {
    SCOPED_TRACE(testing::Message() << c.speedKPH << " km/h, throttle " << c.throttle);
    // Axle zero joins these two nodes, so equal velocities make its midpoint move at exactly the
    // wanted speed, given here in metres per second.
    for (int i : {0, 1}) rig.SetNodeVelocity(i, glm::vec3(0.0f, 0.0f, c.speedKPH / 3.6f));
    car->SetThrottleInput(c.throttle);
    // The feed moves on from its last value, so every case has to start from the same 600.
    sound.SetEngineState(600.0f, 0.0f);
    FixedStep();
    // E + dt x 3 x (target - E), the car speed passed on as it is.
    EXPECT_NEAR(sound.rpm(), 600.0f + kDt * 3.0f * (c.target - 600.0f), 0.05f);
    EXPECT_NEAR(sound.speedKph(), c.speedKPH, 1e-3f);
    EXPECT_EQ(car->gear, c.gear);
  }
}

TEST(CarControllerPaint, StoredColourPaintsTheListedMaterials) {
  struct Case {
    std::vector<int> indices;
    std::vector<engine::Color> expected;  // materials 0, 1, 2 afterwards
  };
  const engine::Color grey{0.5f, 0.5f, 0.5f, 1.0f};
  const engine::Color paint{0.5f, 0.25f, 1.0f, 1.0f};
  // The paint with 0.2 taken off each colour channel; alpha stays at 1.
  const engine::Color shaded{0.3f, 0.05f, 0.8f, 1.0f};
  // An empty list paints material 0. Otherwise the first entry takes the stored colour and later
  // entries the darker shade, while 7 is past the last material and is skipped. When an index is
  // repeated the later entry wins, so {1, 1} leaves material 1 shaded.
  for (const Case& c : std::vector<Case>{
           {{}, {paint, grey, grey}}, {{2, 0, 7}, {shaded, grey, paint}}, {{1, 1}, {grey, shaded, grey}}}) {
    WheelRig rig;
    // The colour is stored as three numbers separated by colons and has to be there before the
    // first tick, when the car reads it.
    engine::PlayerPrefs::SetString("CurrentCarColor", "0.5:0.25:1");
    engine::GameObject& object = engine::GameObject::Create("Car");
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    std::vector<std::shared_ptr<engine::Material>> materials;
    for (int i = 0; i < 3; ++i) {
      materials.push_back(engine::Material::Create("m"));
      materials.back()->SetColor(grey);
    }
    renderer.SetSharedMaterials(materials);
    auto& car = object.AddComponent<CarController>();
    // Setting the list after AddComponent is early enough, as painting waits for the first tick.
    car.IndexMaterialsCarColor = c.indices;
    rig.runtime().Tick(kDt);
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      const engine::Color got = renderer.sharedMaterials()[static_cast<std::size_t>(i)]->color();
      EXPECT_NEAR(got.r, c.expected[static_cast<std::size_t>(i)].r, 1e-6f);
      EXPECT_NEAR(got.g, c.expected[static_cast<std::size_t>(i)].g, 1e-6f);
      EXPECT_NEAR(got.b, c.expected[static_cast<std::size_t>(i)].b, 1e-6f);
      EXPECT_EQ(got.a, 1.0f);
    }
    // The renderer still holds the same material object, so anything else that shares it changes
    // colour too.
    EXPECT_EQ(materials[0], renderer.sharedMaterials()[0])
        << "the shared materials themselves take the paint";
  }
}

TEST(CarControllerPaint, UnreadableColourPaintsBlackWithAWarning) {
  WheelRig rig;
  engine::PlayerPrefs::SetString("CurrentCarColor", "red");
  engine::GameObject& object = engine::GameObject::Create("Car");
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.SetSharedMaterials({engine::Material::Create("m")});
  object.AddComponent<CarController>();
  // Capture starts just before the tick that paints, and one tick must give exactly one warning.
  // The index list is empty, so the black fallback goes to material 0, with alpha still 1.
  engine::LogCapture log;
  rig.runtime().Tick(kDt);
  EXPECT_EQ(renderer.sharedMaterials()[0]->color(), (engine::Color{0.0f, 0.0f, 0.0f, 1.0f}));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "does not hold three numbers"), 1u);
}

}  // namespace
