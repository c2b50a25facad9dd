#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/ControlReaders.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "game/softbody/SoftBodyBuildHook.h"

namespace engine {
class AudioSource;
class Camera;
class Transform;
}  // namespace engine

namespace Norvane {

class QB_Wheel;

/// The drivetrain of the soft-body-native car, on the soft body's own object; the body's build
/// calls `Init` once it is registered. It owns the engine (its speed follows the wheels, a torque
/// curve over it) and the gearbox (a ratio table with reverse at 0 and neutral at `neutralIndex`,
/// automatic shifting with a delay, the "GearUp" and "GearDown" buttons), steers the front pair and
/// the steering-wheel model, brakes, pushes drive, tilt and hold-down into the wheels' nodes,
/// crossfades three engine loops by engine speed and cycles the car's cameras ("CameraMode").
///
/// Wheel order: entries 0 and 1 are the front pair (steered; driven with `FWD`), the last two the
/// rear pair (driven with `RWD`; the handbrake), entries 0 and 2 on one side, 1 and 3 on the other.
/// An entry outside `wheels`, or a wheel that is gone, is a missing wheel and is skipped.
///
/// Reverse: in a gear below neutral the push is the torque x throttle x |ratio| x
/// `differentialRatio` along the wheels' backward axis, cut while the car's speed (the gear top
/// speeds' unit: wheel turns x circumference in km/h) exceeds 1.05 x |that gear's top speed|. The
/// engine speed follows the same formula as in the other gears (it sits at idle), so the automatic
/// shift never leaves reverse.
class QB_CarController : public engine::Component, public SoftBodyBuildHook {
 public:
  enum class Drive : std::int32_t { FWD = 0, AWD = 1, RWD = 2 };

  QB_CarController();
  ~QB_CarController() override;

  // Editor-set.
  float motorForce = 350.0f;  ///< base drive force
  float maxRPM = 6500.0f;     ///< top of the torque curve and of the gear speeds
  float idleRPM = 850.0f;     ///< lowest target engine speed
  float brakeForce = 1500.0f;  ///< foot-brake input scale
  float steerAngle = 28.0f;    ///< full-lock wheel angle, degrees
  engine::AnimationCurve torqueCurve;  ///< torque factor over rpm / maxRPM; no keys: no drive
  float rpmDamping = 2.5f;  ///< rate of the return to idle without throttle
  float minRPM = 800.0f;
  std::vector<float> gearRatios{-3.5f, 0.0f, 4.1f, 2.9f, 2.0f, 1.5f, 1.0f};
  int neutralIndex = 1;
  float differentialRatio = 3.8f;
  float shiftUpRPM = 5800.0f;
  float shiftDownRPM = 3500.0f;
  bool automaticTransmission = true;
  float autoShiftDelay = 0.5f;  ///< seconds after any gear change before the next automatic one
  std::vector<std::string> wheelNodes;  ///< per wheel, the node set it hangs on
  std::vector<engine::Ref<QB_Wheel>> wheels;
  float steeringWheelAngle = 400.0f;  ///< steering-wheel model angle at full lock, degrees
  float antiRollForce = 20.0f;         ///< tilt push scale
  float stabilityForce = 30.0f;        ///< hold-down push scale
  float maxRollAngle = 45.0f;          ///< degrees beyond 10 over which the tilt push grows to full
  Drive drive = Drive::AWD;
  engine::Ref<engine::AudioSource> idleAudioSource;
  engine::Ref<engine::AudioSource> lowRPMAudioSource;
  engine::Ref<engine::AudioSource> highRPMAudioSource;
  float idleMaxVolume = 0.5f;
  float lowRPMMaxVolume = 0.7f;
  float highRPMMaxVolume = 1.0f;
  float minPitch = 1.0f;  ///< pitch at idle
  float maxPitch = 1.0f;  ///< pitch at maxRPM
  float lowRPMThreshold = 0.3f;   ///< normalised engine speed where the low loop starts
  float highRPMThreshold = 0.7f;  ///< normalised engine speed where the high loop starts
  std::vector<engine::Ref<engine::Camera>> cameras;  ///< cycled by "CameraMode"
  int currentCamera = 0;
  engine::Ref<engine::Transform> steeringWheel;
  std::string steeringWheelParent;  ///< node set the steering wheel hangs on

  /// Raised by every gear change: (gear before, gear after, engine speed before the change).
  engine::Event<int, int, float> OnGearChange;

  /// Set-up: first gear, the wheels bound, steering angles and gear top speeds noted, the engine
  /// loops started, the in-car cameras attached, the steering wheel hung on its node.
  void Init() override;
  /// Shifts by `direction` (+1 or -1) within the table: engine speed x 0.2, shift time noted.
  /// Nothing on an empty table.
  void ChangeGear(int direction);
  /// Deactivates every camera, moves to the next one (back to 0 past the end) and activates it.
  void ChangeCamera();

  /// The driving step: inputs, engine speed, shifting, drive, steering, brakes, tilt and hold-down.
  void DrivingStep();
  /// The frame's work: the shift and camera buttons, then the engine sound over `deltaTime`.
  void FrameUpdate(float deltaTime);
  /// The engine loops' target volumes and shared pitch for the current engine speed, moved towards
  /// over `deltaTime`.
  void UpdateEngineSound(float deltaTime);

  int currentGear() const { return currentGear_; }
  void SetCurrentGear(int gear) { currentGear_ = gear; }
  float rpm() const { return rpm_; }
  void SetRpm(float value) { rpm_ = value; }
  /// The dashboard's speed figure: wheel rpm x 22 x circumference x 0.001885 (0.69 x the true km/h).
  float vehicleSpeed() const { return vehicleSpeed_; }
  void SetVehicleSpeed(float value) { vehicleSpeed_ = value; }

  /// The ratio of `gear`, 0 outside the table.
  float GearRatio(int gear) const;
  /// Per gear, its top speed (km/h from the first wheel's radius; 0 without a first wheel).
  const std::vector<float>& gearMaxSpeeds() const { return gearMaxSpeeds_; }
  const std::vector<float>& originalAngles() const { return originalAngles_; }
  float currentSteeringAngle() const { return currentSteeringAngle_; }
  float currentSteeringWheelAngle() const { return currentSteeringWheelAngle_; }
  float currentTorque() const { return currentTorque_; }
  float lastShiftTime() const { return lastShiftTime_; }
  bool isBraking() const { return isBraking_; }
  bool isHandBraking() const { return isHandBraking_; }
  float currentIdleVolume() const { return currentIdleVolume_; }
  float currentLowRPMVolume() const { return currentLowRPMVolume_; }
  float currentHighRPMVolume() const { return currentHighRPMVolume_; }
  /// The wheel of entry i, or null when the entry is missing.
  QB_Wheel* WheelAt(int i) const;
  /// The wheels' mean |spin| in rpm over the grounded ones (0 with none grounded).
  float GroundedWheelRPM() const;

  const char* TypeName() const override { return "Norvane::QB_CarController"; }

 protected:
  /// Registers as the reader of the gear and camera buttons (the on-screen controls show them).
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  // Its axes and handbrake in the fixed step, its gear and camera buttons every frame.
  engine::ControlReaders controls_{"Horizontal", "Vertical", "Handbrake", "GearUp", "GearDown", "CameraMode"};
  void SetUpSteeringWheel();
  void UpdateEngineSpeed(float throttle, float dt);
  void ApplyDrive(float throttle);
  void Steer(float steerInput, float dt);
  void Brake();
  void TiltAndHoldDown();

  int currentGear_ = 0;
  float rpm_ = 0.0f;
  float vehicleSpeed_ = 0.0f;
  float lastShiftTime_ = 0.0f;
  float currentSteeringAngle_ = 0.0f;
  float currentSteeringWheelAngle_ = 0.0f;
  bool isBraking_ = false;
  bool isHandBraking_ = false;
  std::vector<float> originalAngles_;
  std::vector<float> gearMaxSpeeds_;
  float currentTorque_ = 0.0f;
  float currentIdleVolume_ = 0.0f;
  float currentLowRPMVolume_ = 0.0f;
  float currentHighRPMVolume_ = 0.0f;
  float wheelRPM_ = 0.0f;  // this step's mean grounded wheel speed, rpm
  bool steeringWheelReady_ = false;
  bool loggedMissingGear_ = false;
};

}  // namespace Norvane
