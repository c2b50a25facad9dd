/*
 * Runs the car as a chain from wheel spin to engine speed to push on the wheels. Init must come
 * first, because it selects the starting gear and fills the resting angles and gear top speeds
 * that later steps read. The fixed step then measures the wheels, updates the engine and perhaps
 * shifts, and uses those results to drive, steer and brake. The frame update handles button
 * shifts, cameras and sound, sharing the gear and engine speed with the fixed step.
 */
#include "game/vehicle/QB_CarController.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/render/Camera.h"
#include "game/softbody/QB_SoftBody.h"
#include "game/vehicle/NativeCarRunStats.h"
#include "game/vehicle/QB_FpsCameraController.h"
#include "game/vehicle/QB_Wheel.h"

namespace Norvane {

namespace {

constexpr float kTwoPi = 6.2831855f;
// Equals 60 / (2 pi), so a wheel at 10 rad/s turns at about 95.5 rpm.
constexpr float kRadPerSecToRPM = 9.5493f;

float Clamp01(float v) {
  return engine::Mathf::Clamp01(v);
}

// Very short vectors give zero instead of a division by almost nothing, so a push along the result
// vanishes.
glm::vec3 DirectionOrZero(const glm::vec3& v) {
  const float length = glm::length(v);
  return length > 1e-5f ? v / length : glm::vec3(0.0f);
}

}  // namespace

QB_CarController::QB_CarController() = default;
QB_CarController::~QB_CarController() = default;

// Negative indices are accepted too, so callers may ask for count - 2 on a car with a single wheel
// and simply get null.
QB_Wheel* QB_CarController::WheelAt(int i) const {
  if (i < 0 || static_cast<std::size_t>(i) >= wheels.size()) return nullptr;
  return wheels[static_cast<std::size_t>(i)].get();
}

float QB_CarController::GearRatio(int gear) const {
  if (gear < 0 || static_cast<std::size_t>(gear) >= gearRatios.size()) return 0.0f;
  return gearRatios[static_cast<std::size_t>(gear)];
}

// ---- set-up ----------------------------------------------------------------------------------

void QB_CarController::Init() {
  // The first forward gear follows neutral: with the default table this is entry 2, ratio 4.1.
  currentGear_ = neutralIndex + 1;
  engine::Runtime::Current().Module<NativeCarRunStats>().WatchCar(*this);

  for (std::size_t i = 0; i < wheelNodes.size(); ++i) {
    if (QB_Wheel* wheel = WheelAt(static_cast<int>(i))) wheel->Init(wheelNodes[i]);
  }

  // The resting yaw is kept because Steer rewrites the wheel's yaw from it; a wheel without an
  // origin keeps 0.
  originalAngles_.assign(wheels.size(), 0.0f);
  for (std::size_t i = 0; i < wheels.size(); ++i) {
    const QB_Wheel* wheel = wheels[i].get();
    if (wheel && wheel->origin) originalAngles_[i] = engine::Quat::EulerAngles(wheel->origin->localRotation()).y;
  }

  gearMaxSpeeds_.assign(gearRatios.size(), 0.0f);
  if (const QB_Wheel* first = WheelAt(0)) {
    const float r = first->radius;
    for (std::size_t g = 0; g < gearRatios.size(); ++g) {
      // With radius 0.3, ratio 4.1 and differential 3.8 the reduction is 15.58. At 6500 rpm the
      // wheel turns about 417 times a minute, which gives about 47 km/h.
      const float reduction = gearRatios[g] * differentialRatio;
      // Neutral's ratio 0 has no top speed (infinite); reverse's negative ratio a negative one.
      gearMaxSpeeds_[g] = reduction == 0.0f ? std::numeric_limits<float>::infinity()
                                            : r * kTwoPi * (maxRPM / reduction) * 60.0f / 1000.0f;
    }
  }

  // The three loops run all the time; UpdateEngineSound blends them by volume alone, so none has
  // to be started later.
  for (engine::AudioSource* source : {idleAudioSource.get(), lowRPMAudioSource.get(), highRPMAudioSource.get()}) {
    if (!source) continue;
    source->SetLoop(true);
    source->Play();
  }

  for (const auto& camera : cameras) {
    if (!camera) continue;
    if (auto* fps = camera->gameObject().GetComponent<QB_FpsCameraController>()) fps->Init();
  }

  SetUpSteeringWheel();
}

void QB_CarController::SetUpSteeringWheel() {
  engine::Transform* wheel = steeringWheel.get();
  QB_SoftBody* body = GetComponent<QB_SoftBody>();
  // Any early return here leaves steeringWheelReady_ false, and Steer then does not turn the
  // model.
  if (!wheel || !body) return;
  const std::vector<int>* set = body->GetNodeSet(steeringWheelParent);
  if (!set || set->empty()) return;
  const int node = set->front();
  if (node < 0 || static_cast<std::size_t>(node) >= body->nodeBinds.size() || !body->nodeBinds[node]) return;

  // The world pose is read before any reparenting, so that the carrier can take it over and the
  // model stays where it was placed.
  const glm::vec3 position = wheel->position();
  const glm::quat rotation = wheel->rotation();
  engine::GameObject& carrier = engine::GameObject::Create("Parent");
  engine::Transform& carrierTransform = carrier.transform();
  carrierTransform.SetParent(body->nodeBinds[node].get(), true);
  carrierTransform.SetPositionAndRotation(position, rotation);
  wheel->SetParent(&carrierTransform, true);
  // With the mounting pose held by the carrier, the model's own rotation starts at identity. Steer
  // can then overwrite it with a plain turn about local x without losing the mounting angle.
  wheel->SetLocalPosition(glm::vec3(0.0f));
  wheel->SetLocalRotation(engine::Quat::identity);
  steeringWheelReady_ = true;
}

// ---- gears and cameras -----------------------------------------------------------------------

void QB_CarController::ChangeGear(int direction) {
  // An empty table would give the clamp below an upper bound of -1 under its lower bound of 0,
  // which std::clamp does not allow.
  if (gearRatios.empty()) return;
  const int before = currentGear_;
  const float rpmBefore = rpm_;
  // A shift past either end keeps the gear, but the engine speed still drops, the shift delay
  // restarts and the event is raised with equal gears.
  currentGear_ = std::clamp(currentGear_ + direction, 0, static_cast<int>(gearRatios.size()) - 1);
  rpm_ *= 0.2f;
  lastShiftTime_ = engine::Time::ElapsedTime();
  OnGearChange.Invoke(before, currentGear_, rpmBefore);
}

void QB_CarController::ChangeCamera() {
  if (cameras.empty()) return;
  // Switching all of them off first means that at most one listed camera is on afterwards. If the
  // next entry is gone, none is.
  for (const auto& camera : cameras) {
    if (!camera) continue;
    camera->gameObject().SetActive(false);
    camera->SetEnabled(false);
  }
  ++currentCamera;
  if (currentCamera < 0 || static_cast<std::size_t>(currentCamera) >= cameras.size()) currentCamera = 0;
  if (engine::Camera* camera = cameras[static_cast<std::size_t>(currentCamera)].get()) {
    camera->SetEnabled(true);
    camera->gameObject().SetActive(true);
  }
}

// ---- every frame -----------------------------------------------------------------------------

void QB_CarController::OnEnable() { controls_.Enable(); }

void QB_CarController::OnDisable() { controls_.Disable(); }

void QB_CarController::Update() {
  FrameUpdate(engine::Time::DeltaTime());
}

void QB_CarController::FrameUpdate(float deltaTime) {
  if (engine::Input::GetButtonUp("GearUp")) ChangeGear(+1);
  if (engine::Input::GetButtonUp("GearDown")) ChangeGear(-1);
  if (engine::Input::GetButtonUp("CameraMode")) ChangeCamera();
  UpdateEngineSound(deltaTime);
}

void QB_CarController::UpdateEngineSound(float deltaTime) {
  const float span = maxRPM - idleRPM;
  // Normalised engine speed, 0 at idle and 1 at maxRPM; equal limits give 0 instead of a division
  // by zero.
  const float n = span == 0.0f ? 0.0f : Clamp01((rpm_ - idleRPM) / span);
  // The idle loop fades out between 0.1 and 0.4, while the other two fade in over 0.2 from their
  // thresholds. With the defaults, n = 0.8 gives t0 = 1, t1 = 1 and t2 = 0.5, so the targets are
  // idle 0, low 0.35 and high 0.5.
  const float t0 = Clamp01((n - 0.1f) / 0.3f);
  const float t1 = Clamp01((n - lowRPMThreshold) / 0.2f);
  const float t2 = Clamp01((n - highRPMThreshold) / 0.2f);
  currentIdleVolume_ = idleMaxVolume * (1.0f - t0);
  currentLowRPMVolume_ = lowRPMMaxVolume * t1 * (1.0f - t2);
  currentHighRPMVolume_ = highRPMMaxVolume * t2;
  // This is the share of the volume gap closed in the frame, 2% for 0.02 s. The clamp stops a
  // frame longer than a second from overshooting. Pitch is not smoothed.
  const float rate = Clamp01(deltaTime);
  const float pitch = minPitch + n * (maxPitch - minPitch);
  const auto fade = [&](engine::AudioSource* source, float target) {
    if (!source) return;
    source->SetVolume(source->volume() + (target - source->volume()) * rate);
    source->SetPitch(pitch);
  };
  fade(idleAudioSource.get(), currentIdleVolume_);
  fade(lowRPMAudioSource.get(), currentLowRPMVolume_);
  fade(highRPMAudioSource.get(), currentHighRPMVolume_);
}

// ---- every fixed step ------------------------------------------------------------------------

void QB_CarController::FixedUpdate() {
  DrivingStep();
}

float QB_CarController::GroundedWheelRPM() const {
  float sum = 0.0f;
  int grounded = 0;
  for (const auto& ref : wheels) {
    const QB_Wheel* wheel = ref.get();
    // Wheels in the air are left out, so their free spin does not raise the engine speed or the
    // speed figure.
    if (!wheel || !wheel->isGrounded) continue;
    sum += std::abs(wheel->angularVelocity);
    ++grounded;
  }
  return grounded > 0 ? sum / static_cast<float>(grounded) * kRadPerSecToRPM : 0.0f;
}

void QB_CarController::DrivingStep() {
  if (wheels.empty()) return;
  const float dt = engine::Time::FixedDeltaTime();
  const float pedal = engine::Input::GetAxis("Vertical");
  const float throttle = std::clamp(pedal, 0.0f, 1.0f);
  const float steerInput = engine::Input::GetAxis("Horizontal");
  // The pedal must pass -0.1 before the foot brake acts, and beyond that its depth makes no
  // difference.
  isBraking_ = pedal < -0.1f;
  isHandBraking_ = engine::Input::GetButton("Handbrake");

  // This goes first because it sets the wheel speed, vehicle speed and gear that the following
  // calls read. An automatic shift therefore already counts in this step's drive.
  UpdateEngineSpeed(throttle, dt);
  ApplyDrive(throttle);
  if (wheels.size() >= 2) Steer(steerInput, dt);
  Brake();
  // The tilt push needs two wheels per side to find the car's sideways direction.
  if (wheels.size() >= 4) TiltAndHoldDown();
}

void QB_CarController::UpdateEngineSpeed(float throttle, float dt) {
  wheelRPM_ = GroundedWheelRPM();
  const float ratio = GearRatio(currentGear_);
  // SetCurrentGear does not check its value, so a gear outside the table can arrive here. The flag
  // limits the warning to once per component.
  if ((currentGear_ < 0 || static_cast<std::size_t>(currentGear_) >= gearRatios.size()) && !loggedMissingGear_) {
    engine::Log::Warning("Car \"{}\": gear {} is not in its ratio table ({} entries); it does not drive",
                         gameObject().name(), currentGear_, gearRatios.size());
    loggedMissingGear_ = true;
  }
  // At 300 wheel rpm in ratio 4.1 the target is 300 x 15.58 = 4674. Neutral gives 0 and reverse a
  // negative product, and both are raised to idleRPM.
  const float target = std::clamp(wheelRPM_ * ratio * differentialRatio, idleRPM, maxRPM);
  // With a 0.02 s step this closes 20% of the gap to the target. Without throttle the next line
  // then closes a further 5% of the gap to idle at the default damping.
  rpm_ += (target - rpm_) * Clamp01(dt * 10.0f);
  if (throttle < 0.1f) rpm_ += (idleRPM - rpm_) * Clamp01(dt * rpmDamping);
  const QB_Wheel* first = WheelAt(0);
  vehicleSpeed_ = first ? wheelRPM_ * 22.0f * (first->radius * kTwoPi) * 0.001885f : 0.0f;
  rpm_ = std::clamp(rpm_, minRPM, maxRPM * 1.05f);

  // A shift cuts the engine speed to a fifth, so 5900 becomes 1180, well under shiftDownRPM.
  // Without the delay the next step would shift straight back down.
  if (!automaticTransmission || !(engine::Time::ElapsedTime() - lastShiftTime_ > autoShiftDelay)) return;
  // Neutral is left only by a requested gear change, not by the automatic.
  if (currentGear_ == neutralIndex) return;
  const int lastIndex = static_cast<int>(gearRatios.size()) - 1;
  if (rpm_ > shiftUpRPM && currentGear_ < lastIndex) {
    ChangeGear(+1);
  } else if (currentGear_ > neutralIndex + 1 && rpm_ < shiftDownRPM) {
    // The test against neutralIndex + 1 makes the first forward gear the lowest one the automatic
    // shifts down to.
    ChangeGear(-1);
  }
}

void QB_CarController::ApplyDrive(float throttle) {
  if (torqueCurve.length() == 0) return;  // no torque curve: no drive
  // The extra force grows with the square of the gear's place above neutral. In the third forward
  // gear it is 350 x 9 x 0.44 = 1386, for 1736 in total before the torque curve. Neutral and
  // reverse get none.
  const int above = currentGear_ - neutralIndex;
  const float boost = above > 0 ? motorForce * static_cast<float>(above * above) * 0.44f : 0.0f;
  const float torque = torqueCurve.Evaluate(rpm_ / maxRPM) * (motorForce + boost);
  currentTorque_ = torque;

  const float ratio = GearRatio(currentGear_);
  const bool reverse = currentGear_ < neutralIndex;
  const float topSpeed = currentGear_ >= 0 && static_cast<std::size_t>(currentGear_) < gearMaxSpeeds_.size()
                             ? gearMaxSpeeds_[static_cast<std::size_t>(currentGear_)]
                             : 0.0f;
  // Stays 0 when the gear's speed limit is exceeded, so the wheels then receive no drive.
  float push = 0.0f;
  if (reverse) {
    // The speed in the unit of the gear top speeds: wheel turns a minute x circumference, in km/h.
    const QB_Wheel* first = WheelAt(0);
    const float speed = first ? wheelRPM_ * first->radius * kTwoPi * 60.0f / 1000.0f : 0.0f;
    if (!(speed > std::abs(topSpeed) * 1.05f)) push = torque * throttle * std::abs(ratio) * differentialRatio;
  } else if (!(vehicleSpeed_ > topSpeed * 1.05f)) {
    push = torque * throttle * ratio * differentialRatio;
  }

  const auto pushWheel = [&](int i) {
    QB_Wheel* wheel = WheelAt(i);
    if (!wheel || !wheel->isGrounded || !wheel->origin) return;
    // The axis carries the direction in reverse, which is why the push there uses the ratio's
    // absolute value. A signed ratio would turn the push forwards again.
    const glm::vec3 axis = wheel->origin->forward() * (reverse ? -1.0f : 1.0f);
    wheel->ApplyAcceleration(axis * push);
  };
  const int count = static_cast<int>(wheels.size());
  // The push is not divided among the driven wheels: each grounded one gets the full amount, so
  // AWD on four wheels applies it four times.
  switch (drive) {
    case Drive::AWD:
      for (int i = 0; i < count; ++i) pushWheel(i);
      break;
    case Drive::FWD:
      pushWheel(0);
      pushWheel(1);
      break;
    case Drive::RWD:
      pushWheel(count - 1);
      pushWheel(count - 2);
      break;
  }
}

void QB_CarController::Steer(float steerInput, float dt) {
  // Falls from 1 at standstill to 0.2 at a speed figure of 70 and beyond, for the wheels and the
  // steering-wheel model alike.
  const float a = 1.0f - 0.8f * Clamp01(vehicleSpeed_ / 70.0f);
  if (steeringWheelReady_) {
    if (engine::Transform* model = steeringWheel.get()) {
      // A released axis brings the model back to centre faster than it turns in; the front wheels
      // follow the same pattern with 10 and 4.
      const float k = steerInput == 0.0f ? 8.0f : 3.0f;
      currentSteeringWheelAngle_ +=
          (-steeringWheelAngle * steerInput * a - currentSteeringWheelAngle_) * Clamp01(k * dt);
      model->SetLocalRotation(engine::Quat::AngleAxis(currentSteeringWheelAngle_, glm::vec3(1.0f, 0.0f, 0.0f)));
    }
  }
  const float s = Clamp01(vehicleSpeed_ / 50.0f);
  // A second reduction sets in above a speed figure of 25. At 50 with full input, a is about 0.43
  // and b is 0.7, so 28 degrees becomes about 8.4.
  const float b = s > 0.5f ? 1.0f - 0.3f * s : 1.0f;
  const float target = steerAngle * a * b * steerInput;
  const float k = steerInput == 0.0f ? 10.0f : 4.0f;
  for (int i = 0; i < 2; ++i) {
    QB_Wheel* wheel = WheelAt(i);
    engine::Transform* origin = wheel ? wheel->origin.get() : nullptr;
    if (!origin) continue;
    currentSteeringAngle_ += (target - currentSteeringAngle_) * Clamp01(k * dt);
    const glm::vec3 euler = origin->localEulerAngles();
    // Steering is added to the resting yaw, and the other two angles are written back as read, so
    // the wheel's mounting is kept.
    const float base = static_cast<std::size_t>(i) < originalAngles_.size() ? originalAngles_[i] : 0.0f;
    origin->SetLocalRotation(engine::Quat::Euler(euler.x, base + currentSteeringAngle_, euler.z));
  }
}

void QB_CarController::Brake() {
  // The foot brake strengthens with speed: from 1500 at standstill to 2250 at a speed figure of
  // 100 with the default force.
  const float foot = (isBraking_ ? 1.0f : 0.0f) * brakeForce * (1.0f + 0.5f * Clamp01(vehicleSpeed_ / 100.0f));
  for (const auto& ref : wheels) {
    QB_Wheel* wheel = ref.get();
    if (wheel && wheel->isGrounded) wheel->ApplyBrakeForce(foot);
  }
  const float hand = (isHandBraking_ ? 1.0f : 0.0f) * brakeForce * 1.5f;
  const int count = static_cast<int>(wheels.size());
  // Counting from the end picks the rear pair; a missing entry comes back as null and is skipped.
  for (const int i : {count - 1, count - 2}) {
    QB_Wheel* wheel = WheelAt(i);
    if (wheel && wheel->isGrounded) wheel->ApplyBrakeForce(hand);
  }
}

void QB_CarController::TiltAndHoldDown() {
  glm::vec3 p[4];
  for (int i = 0; i < 4; ++i) {
    const QB_Wheel* wheel = WheelAt(i);
    // A missing wheel counts as the world origin here, so the array has no unset entry.
    p[i] = wheel && wheel->origin ? wheel->origin->position() : glm::vec3(0.0f);
  }
  // Points from the middle of wheels 0 and 2 to the middle of wheels 1 and 3, that is, across the
  // car.
  const glm::vec3 across = DirectionOrZero((p[1] + p[3]) * 0.5f - (p[0] + p[2]) * 0.5f);
  const glm::vec3 worldUp(0.0f, 1.0f, 0.0f);
  const float tilt = engine::Vec3::Angle(transform().up(), worldUp);
  if (tilt > 10.0f) {
    // Perpendicular to both the sideways line and world up, so the push is horizontal; it is zero
    // if the sideways line is vertical.
    const glm::vec3 axis = DirectionOrZero(glm::cross(across, worldUp));
    // Grows from 0 at 10 degrees of tilt to full at 55 with the default range. A tilt of 32.5
    // gives half, so 10.
    const float k = antiRollForce * Clamp01((tilt - 10.0f) / maxRollAngle);
    for (const auto& ref : wheels) {
      QB_Wheel* wheel = ref.get();
      if (wheel && wheel->isGrounded) wheel->ApplyAcceleration(axis * k * wheel->currentCompression);
    }
  }
  // Hold-down does not depend on the tilt. It scales with compression, so a grounded wheel with no
  // compression gets no push.
  for (const auto& ref : wheels) {
    QB_Wheel* wheel = ref.get();
    if (wheel && wheel->isGrounded) {
      wheel->ApplyAcceleration(glm::vec3(0.0f, -1.0f, 0.0f) * stabilityForce * wheel->currentCompression);
    }
  }
}

}  // namespace Norvane
