#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace Tarquel::Kelm {
class CarController;
}

/// A ramp-jump distance meter. Once the car has passed the ramp's start line (its world z) and all
/// its wheels have left the ground, the label shows how far along world z the car has flown past
/// the line; when a wheel touches down it shows the last distance in red for
/// `resultDisplayDuration` seconds of game time, then hides. One jump per scene load. Checks run
/// every `checkInterval` seconds of game time. The start line is moved under the map origin at
/// start so that it follows the floating origin. Without a `CarController` (the suspension-wheel
/// car), a start line or a label the checks do nothing.
class TrampScore : public engine::Component {
 public:
  enum class State : std::int32_t { WaitingForPass = 0, WaitingAirborne = 1, Counting = 2, ShowResult = 3 };

  engine::Ref<engine::Text> scoreText;
  engine::Ref<engine::Transform> startTrasmpline;
  engine::Ref<Tarquel::Kelm::CarController> car;  ///< found at start
  float checkInterval = 0.1f;
  float resultDisplayDuration = 120.0f;
  /// Editor value kept with the component; the meter gives one attempt per scene load.
  float resetBehindMeters = 3.0f;
  State state = State::WaitingForPass;
  float lastDistance = 0.0f;
  float showResultUntil = 0.0f;

  /// True without a car or axles; false once an axle's existing left or right wheel is grounded.
  static bool AllWheelsAirborne(const Tarquel::Kelm::CarController* car);
  /// "{0:0} м" (nearest whole metre, current culture); red for a final result.
  static std::string DistanceText(float metres, bool final);
  static const char* StateName(State state);

  /// One step of the meter (run by the check loop).
  void Check();

  const char* TypeName() const override { return "TrampScore"; }

 protected:
  /// Whether all the car's wheels are off the ground (AllWheelsAirborne of `car`).
  virtual bool CarAirborne() const { return AllWheelsAirborne(car.get()); }

  void Awake() override;
  void Start() override;

 private:
  engine::Routine CheckLoop();
  void ShowLabel(bool shown);

  bool loopStarted_ = false;
};
