#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/vehicle/Axle.h"
#include "game/vehicle/VehicleRegistration.h"

namespace Tarquel::Kelm {

class EngineSoundSynth;

/// The drivetrain of the suspension-wheel car, on the car's root object. Every fixed step it turns
/// the driver's inputs (steer, throttle, brake, handbrake, reverse; set every frame by the player
/// control) into a steer angle, drive torque, drivetrain inertia, drivetrain friction and brake
/// torque for each wheel of its axles, lets every axle's anti-roll bar push its two wheel nodes and
/// feeds the engine sound. The motor has one ratio: its speed follows the mean spin of the driven
/// wheels and its torque falls with the square of its speed towards the top speed of each
/// direction. At start it paints the car from the stored colour ("CurrentCarColor").
class CarController : public engine::Component {
 public:
  CarController();
  ~CarController() override;

  float SteerInput() const { return _steerInput; }
  void SetSteerInput(float value);  ///< clamped to -1..1
  float ThrottleInput() const { return _throttleInput; }
  void SetThrottleInput(float value);  ///< clamped to 0..1
  float BrakeInput() const { return _brakeInput; }
  void SetBrakeInput(float value);  ///< clamped to 0..1
  bool HandbrakeInput() const { return _handbrakeInput; }
  void SetHandbrakeInput(bool value) { _handbrakeInput = value; }
  bool Reverse() const { return _reverse; }
  void SetReverse(bool value) { _reverse = value; }
  float CounterStreet() const { return _counterStreet; }
  void SetCounterStreet(float value);  ///< clamped to 0..1

  /// Speed of the midpoint of axle 0's two wheel nodes in km/h (the wheels' halved node velocities
  /// doubled back); 0 without axle 0 or one of its wheels.
  float SpeedKPH() const;
  float DriveWheelCircumference() const;
  const std::vector<Axle>& Axles() const { return _axles; }
  void SetAxles(std::vector<Axle> axles) { _axles = std::move(axles); }

  /// The motor speed (rpm) at which the drive wheels roll at `speedKPH`.
  float CalcMotorRPMFromSpeedKPH(float speedKPH) const;
  /// Mean spin of the present wheels of the driven axles (rpm) times the final ratio; 0 without one.
  float GetMotorRPM() const;
  /// Throttle x max torque x (1 - (|rpm| / limit)^2), the limit of the rpm's direction; negated in
  /// reverse.
  float GetMotorTorque(float motorRPM) const;
  /// (1 - throttle) x max friction x (|rpm| / higher limit)^2, the ratio capped at 1.
  float GetMotorFrictionTorque(float motorRPM) const;
  int GetNumDriveWheels() const;
  /// The counter-steer assist angle in degrees (0 while the assist is off); logs its raw value.
  float GetCounterSteerAngle() const;

  float MaxSteerAngle() const { return _maxSteerAngle; }
  float MaxForwardSpeedKPH() const { return _maxForwardSpeedKPH; }
  float MaxBackwardSpeedKPH() const { return _maxBackwardSpeedKPH; }
  float FinalGearRatio() const { return _finalGearRatio; }
  float DriveWheelRadius() const { return _driveWheelRadius; }
  float MaxMotorForwardRPM() const { return _maxMotorForwardRPM; }
  float MaxMotorBackwardRPM() const { return _maxMotorBackwardRPM; }

  // Editor-set.
  engine::Ref<EngineSoundSynth> EngineSound;  ///< receives the engine speed and the car speed
  std::vector<int> IndexMaterialsCarColor;    ///< material slots of the root's renderer that take the paint
  int gear = 0;                               ///< display gear: integer part of the speed / 65 km/h

  const char* TypeName() const override { return "Tarquel::Kelm::CarController"; }

 protected:
  /// Fixes the motor limits from the top speeds.
  void Awake() override;
  /// Paints the car.
  void Start() override;
  /// The drivetrain step.
  void FixedUpdate() override;

 private:
  friend void ::RegisterVehicleComponents(engine::ComponentRegistry&);

  void Paint();
  void FeedEngineSound(float speedKPH);

  float _maxSteerAngle = 30.0f;
  float _maxForwardSpeedKPH = 180.0f;
  float _maxBackwardSpeedKPH = 60.0f;
  float _maxMotorTorque = 300.0f;
  float _maxMotorFrictionTorque = 100.0f;
  float _motorInertia = 0.2f;
  float _finalGearRatio = 8.0f;
  float _driveWheelRadius = 0.35f;
  float _maxBrakeTorque = 500.0f;
  float _handbrakeTorque = 10000.0f;
  float _counterStreet = 0.0f;
  std::vector<Axle> _axles;
  float _maxMotorForwardRPM = 0.0f;
  float _maxMotorBackwardRPM = 0.0f;
  float _steerInput = 0.0f;
  float _throttleInput = 0.0f;
  float _brakeInput = 0.0f;
  bool _handbrakeInput = false;
  bool _reverse = false;
};

}  // namespace Tarquel::Kelm
