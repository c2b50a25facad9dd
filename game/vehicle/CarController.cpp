/*
 * Turns the clamped driver inputs into a steer angle and torques for each wheel, once per fixed
 * step. FixedUpdate reads the spin of the driven wheels back as motor speed, derives drive and
 * friction torque from it, and shares both among those wheels. Road speed, engine sound and
 * display gear follow after the wheels are set. Awake has to run first: until then the motor
 * limits are 0, and a zero limit gives no drive torque. Painting happens once from Start and is
 * independent of the drivetrain.
 */
#include "game/vehicle/CarController.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/Application.h"
#include "engine/services/Culture.h"
#include "game/vehicle/PaintColorText.h"
#include "game/vehicle/EngineSoundSynth.h"
#include "game/vehicle/TarqMath.h"
#include "game/vehicle/Torvix.h"

namespace Tarquel::Kelm {

namespace {

constexpr float kMinDriveWheelRadius = 0.001f;
constexpr float kGearSpanKPH = 65.0f;
constexpr float kPaintShade = 0.2f;

/// (|rpm| / limit)^2 capped at 1; a limit that is not positive counts as already reached.
float LimitRatio(float rpm, float limit) {
  // Written as a negated comparison so that a NaN limit also takes this branch. At half the limit
  // the result is 0.25, which leaves the motor three quarters of its torque.
  if (!(limit > 0.0f)) return 1.0f;
  const float x = std::abs(rpm) / limit;
  return std::min(x * x, 1.0f);
}

void ForEachWheel(const Axle& axle, auto&& fn) {
  if (Torvix* left = axle.LeftWheel()) fn(*left);
  if (Torvix* right = axle.RightWheel()) fn(*right);
}

}  // namespace

CarController::CarController() = default;
CarController::~CarController() = default;

void CarController::SetSteerInput(float value) {
  _steerInput = std::clamp(value, -1.0f, 1.0f);
}
void CarController::SetThrottleInput(float value) {
  _throttleInput = std::clamp(value, 0.0f, 1.0f);
}
void CarController::SetBrakeInput(float value) {
  _brakeInput = std::clamp(value, 0.0f, 1.0f);
}
void CarController::SetCounterStreet(float value) {
  _counterStreet = std::clamp(value, 0.0f, 1.0f);
}

float CarController::DriveWheelCircumference() const {
  return _driveWheelRadius * 2.0f * std::numbers::pi_v<float>;
}

float CarController::CalcMotorRPMFromSpeedKPH(float speedKPH) const {
  // The floor keeps a zero or negative radius from reaching the division. Dividing km/h by 0.06
  // gives metres per minute, and dividing by the circumference gives wheel turns: 180 km/h with
  // ratio 8 and radius 0.35 comes to about 10900 rpm.
  const float radius = std::max(_driveWheelRadius, kMinDriveWheelRadius);
  return speedKPH * _finalGearRatio / (0.06f * 2.0f * std::numbers::pi_v<float> * radius);
}

float CarController::SpeedKPH() const {
  if (_axles.empty()) return 0.0f;
  const Torvix* left = _axles[0].LeftWheel();
  const Torvix* right = _axles[0].RightWheel();
  if (!left || !right) return 0.0f;
  const engine::Vector3 mean = (left->GetNodeVelocity() + right->GetNodeVelocity()) * 0.5f;
  return glm::length(mean) * Common::TarqMath::MPSToKPH * 2.0f;
}

float CarController::GetMotorRPM() const {
  float sum = 0.0f;
  int count = 0;
  for (const Axle& axle : _axles) {
    if (!axle.Drive()) continue;
    ForEachWheel(axle, [&](const Torvix& wheel) {
      sum += wheel.AngularVelocity() * Common::TarqMath::RPSToRPM;
      ++count;
    });
  }
  return count > 0 ? sum / static_cast<float>(count) * _finalGearRatio : 0.0f;
}

float CarController::GetMotorTorque(float motorRPM) const {
  // The limit follows the direction the motor turns, not the reverse flag, so a car rolling
  // backwards with reverse off is held to the backward limit. The flag alone decides the sign of
  // the torque.
  const float limit = motorRPM < 0.0f ? _maxMotorBackwardRPM : _maxMotorForwardRPM;
  const float torque = _throttleInput * _maxMotorTorque * (1.0f - LimitRatio(motorRPM, limit));
  return _reverse ? -torque : torque;
}

float CarController::GetMotorFrictionTorque(float motorRPM) const {
  // The result is a magnitude without direction. With the throttle closed and the motor at half
  // the higher limit, a maximum of 100 gives 25.
  const float y = LimitRatio(motorRPM, std::max(_maxMotorForwardRPM, _maxMotorBackwardRPM));
  return (1.0f - _throttleInput) * _maxMotorFrictionTorque * y;
}

int CarController::GetNumDriveWheels() const {
  int count = 0;
  for (const Axle& axle : _axles) {
    if (axle.Drive()) ForEachWheel(axle, [&](const Torvix&) { ++count; });
  }
  return count;
}

float CarController::GetCounterSteerAngle() const {
  if (_counterStreet <= 0.0f) return 0.0f;
  engine::Vector3 right(0.0f);
  engine::Vector3 velocity(0.0f);
  int count = 0;
  for (const Axle& axle : _axles) {
    if (!axle.Steer()) continue;
    ForEachWheel(axle, [&](const Torvix& wheel) {
      right += wheel.transform().right();
      velocity += wheel.GetNodeVelocity();
      ++count;
    });
  }
  if (count > 0) {
    const float length = glm::length(right);
    // Right vectors that point in opposite ways can cancel out; a near-zero sum then gives no
    // assist instead of a division by almost nothing.
    right = length > 1e-5f ? right / length : engine::Vector3(0.0f);
    velocity /= static_cast<float>(count);
  }
  const float value = _counterStreet * glm::dot(right, velocity) * -0.45f;
  engine::Log::Info("counterSteerAngle: {}", engine::Culture::Current().FormatFloat(value, "F2"));
  // A negative maximum becomes 0, because std::clamp needs its lower bound not to exceed its upper
  // one.
  const float maxSteer = std::max(_maxSteerAngle, 0.0f);
  // The two negative factors cancel, so with a positive maximum the angle has the sign of the
  // sideways velocity. With full assist, a maximum of 30 and a sideways node velocity of 2, the
  // value is -0.9 and the angle 13.5 degrees.
  return std::clamp(value * _maxSteerAngle * -0.5f, -maxSteer, maxSteer);
}

void CarController::Awake() {
  // Computed once here, so a later change of top speed, gear ratio or wheel radius does not reach
  // the limits until this runs again.
  _maxMotorForwardRPM = CalcMotorRPMFromSpeedKPH(_maxForwardSpeedKPH);
  _maxMotorBackwardRPM = CalcMotorRPMFromSpeedKPH(_maxBackwardSpeedKPH);
}

void CarController::Start() {
  Paint();
}

void CarController::FixedUpdate() {
  const float maxSteer = std::max(_maxSteerAngle, 0.0f);
  const float counter = GetCounterSteerAngle();
  // Driver steering and assist are added and clamped together, so the assist cannot push the
  // wheels past full lock.
  const float steer = std::clamp(_maxSteerAngle * _steerInput + counter, -maxSteer, maxSteer);
  const float rpm = GetMotorRPM();
  const float motorTorque = GetMotorTorque(rpm);
  const float friction = GetMotorFrictionTorque(rpm);
  const int n = GetNumDriveWheels();
  const float handbrake = _handbrakeInput ? _handbrakeTorque : 0.0f;
  const float foot = _maxBrakeTorque * _brakeInput;

  for (Axle& axle : _axles) {
    const float steerAngle = axle.Steer() ? steer : 0.0f;
    float driveTorque = 0.0f;
    float inertia = 0.0f;
    float drivetrainFriction = 0.0f;
    if (axle.Drive() && n > 0) {
      // The split is over the driven wheels present on the whole car, not per axle. With two of
      // them and ratio 8, a motor torque of 300 gives 1200 per wheel. Inertia seen through a gear
      // grows with the square of the ratio, so 0.2 becomes 6.4 per wheel.
      const float share = static_cast<float>(n);
      driveTorque = motorTorque * _finalGearRatio / share;
      inertia = _motorInertia * _finalGearRatio * _finalGearRatio / share;
      drivetrainFriction = friction * _finalGearRatio / share;
    }
    // The stronger brake wins; foot brake and handbrake are not added up.
    const float brake = std::max(foot, axle.Handbrake() ? handbrake : 0.0f);
    ForEachWheel(axle, [&](Torvix& wheel) {
      wheel.SetSteerAngle(steerAngle);
      wheel.SetDriveTorque(driveTorque);
      wheel.SetDrivetrainFrictionTorque(drivetrainFriction);
      wheel.SetBrakeTorque(brake);
      wheel.SetDrivetrainInertia(inertia);
    });
    axle.UpdateAntiRollBarForce();
  }

  const float speed = SpeedKPH();
  FeedEngineSound(speed);
  // Saturated: a car whose state went non-finite shows gear 0 instead of casting a NaN.
  gear = engine::Mathf::FloorToInt(std::trunc(speed / kGearSpanKPH));
}

void CarController::FeedEngineSound(float speedKPH) {
  EngineSoundSynth* sound = EngineSound.get();
  if (!sound) return;
  // The remainder of the speed within a 65 km/h span sweeps the target up by 4000 and drops it
  // back at each multiple, like a gear change. At full throttle and 97.5 km/h the target is 1500 +
  // 2000 + 1000 = 4500.
  const float target =
      _throttleInput * 1500.0f + std::fmod(speedKPH, kGearSpanKPH) / kGearSpanKPH * 4000.0f + 1000.0f;
  const float e = sound->rpm();
  // Closes a fraction of 3 x delta time of the gap per call, 6 percent at a step of 0.02 s. The
  // smoothed value lives in the synthesiser and is read back each time.
  sound->SetEngineState(e + engine::Time::DeltaTime() * 3.0f * (target - e), speedKPH);
}

void CarController::Paint() {
  engine::MeshRenderer* renderer = GetComponent<engine::MeshRenderer>();
  if (!renderer) return;
  std::vector<std::shared_ptr<engine::Material>> materials = renderer->sharedMaterials();
  const auto storedColor = [] {
    return PaintColorText::HexToColor(engine::PlayerPrefs::GetString("CurrentCarColor", "0:0:0"));
  };
  const auto paint = [&](int index, const engine::Color& color) {
    if (index < 0 || static_cast<std::size_t>(index) >= materials.size()) return;
    // The vector holds shared pointers, so this recolours the material object itself and shows
    // wherever else that object is used.
    if (const std::shared_ptr<engine::Material>& material = materials[static_cast<std::size_t>(index)])
      material->SetColor(color);
  };
  if (IndexMaterialsCarColor.empty()) {
    paint(0, storedColor());
  } else {
    for (std::size_t i = 0; i < IndexMaterialsCarColor.size(); ++i) {
      engine::Color color = storedColor();
      // The first listed slot takes the stored colour and later ones a darker shade: a channel of
      // 0.5 becomes 0.3, and one of 0.1 stops at 0.
      if (i > 0) {
        color.r = std::clamp(color.r - kPaintShade, 0.0f, 1.0f);
        color.g = std::clamp(color.g - kPaintShade, 0.0f, 1.0f);
        color.b = std::clamp(color.b - kPaintShade, 0.0f, 1.0f);
      }
      paint(IndexMaterialsCarColor[i], color);
    }
  }
  renderer->SetSharedMaterials(std::move(materials));
}

}  // namespace Tarquel::Kelm
