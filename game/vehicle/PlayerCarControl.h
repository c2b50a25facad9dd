#pragma once

#include "engine/core/Component.h"
#include "engine/input/ControlReaders.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "game/vehicle/VehicleRegistration.h"

namespace Norvane {
class QB_Dashboard;
}

namespace Tarquel::Kelm {

class CarController;

/// The player's hands and feet in the suspension-wheel car, beside its `CarController`. Every frame
/// it reads the on-screen axes "Horizontal" (steer) and "Vertical" (pedals), the "Handbrake" button
/// and the Space key, and moves the controller's steer, throttle and brake inputs towards them at
/// limited rates. Steering gets less sensitive with speed; near standstill it switches between
/// forward and reverse so that one pedal axis is throttle and brake in both directions; above the
/// top speed the throttle is cut. It writes the speed and gear into the dashboard's labels.
class PlayerCarControl : public engine::Component {
 public:
  PlayerCarControl();
  ~PlayerCarControl() override;

  /// Where the speed and gear texts go; the scene's dashboard when not set (there may be none).
  engine::Ref<Norvane::QB_Dashboard> dashboard;
  /// Steering factor over the speed in km/h: 1 at standstill down to 0.3 at 100 km/h.
  engine::AnimationCurve steerCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 100.0f, 0.3f);

  /// The steering factor at a speed: the curve when it has keys, else 1 - 0.7 x clamp(speed / 100).
  float SteerFactor(float speedKPH) const;
  CarController* carController() const { return _carController.get(); }

  const char* TypeName() const override { return "Tarquel::Kelm::PlayerCarControl"; }

 protected:
  void OnEnable() override { controls_.Enable(); }
  void OnDisable() override { controls_.Disable(); }
  /// Finds the controller on the same object, and the scene's dashboard when none is set.
  void Awake() override;
  void Update() override;

 private:
  engine::ControlReaders controls_{"Horizontal", "Vertical", "Handbrake"};  // shown on screen while enabled
  friend void ::RegisterVehicleComponents(engine::ComponentRegistry&);

  float _steerTime = 0.1f;     ///< seconds for the steer input to move by 1
  float _throttleTime = 0.1f;  ///< seconds for the throttle input to move by 1
  float _brakeTime = 0.1f;     ///< seconds for the brake input to move by 1
  engine::Ref<CarController> _carController;
};

}  // namespace Tarquel::Kelm
