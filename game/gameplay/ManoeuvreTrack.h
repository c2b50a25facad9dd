#pragma once

#include <array>
#include <nlohmann/json.hpp>
#include <vector>

namespace Norvane {

/// What a drive's scripted manoeuvres are judged by, sampled once per fixed step by the run
/// statistics and written into the report's "car" section (times: the fixed step's game time, the
/// run time of scripted input unless the time scale was changed):
/// - `firstReachedKph` {"5", "10", ..., "160"}: the run time at which the car's true speed first
///   reached each mark (-1 for never); scripts hold the throttle until an entry speed's time.
/// - `manoeuvre` {`startAt`, `startKph`}: the first step with steering, brake or handbrake input
///   while the car moves faster than 5 km/h (-1 for none), and its speed then.
/// - `braking` {`startKph`, `meters`, `seconds`, `decelerationG`}: the first stop under the brake
///   pedal, from the first step with brake input above half while faster than 5 km/h until the
///   speed falls below 1 km/h, and its mean deceleration (start speed squared over twice the
///   distance, in g); -1 each while none ended.
/// - `maxTiltDeg` (largest angle between the car's spawn-time up axis and straight up) and
///   `rolledOverAt` (run time of the first tilt past 90 degrees, -1 for none).
/// - `wheelsLostAt`: the run time of each wheel breaking off, in order.
/// - `finalHeadingDeg`: the heading at the end, turned from the spawn heading (unwrapped).
class ManoeuvreTrack {
 public:
  static constexpr std::array<int, 32> kSpeedMarks{5,   10,  15,  20,  25,  30,  35,  40,  45,  50,  55,
                                                   60,  65,  70,  75,  80,  85,  90,  95,  100, 105, 110,
                                                   115, 120, 125, 130, 135, 140, 145, 150, 155, 160};
  static constexpr float kMovingKph = 5.0f;
  static constexpr float kStoppedKph = 1.0f;

  /// The state of one fixed step: its time, true speed, distance moved, the cosine between the
  /// car's up axis and straight up, the drivetrain's inputs, the wheels broken off so far and the
  /// unwrapped heading.
  struct Step {
    double t = 0.0;
    float speedKph = 0.0f;
    float meters = 0.0f;
    float upCos = 1.0f;
    float steer = 0.0f;
    float brake = 0.0f;
    bool handbrake = false;
    int wheelsLost = 0;
    double headingDeg = 0.0;
  };

  ManoeuvreTrack();

  void Reset();
  void Add(const Step& step);
  void Write(nlohmann::json& car) const;

 private:
  std::array<double, kSpeedMarks.size()> reached_{};
  double manoeuvreAt_ = -1.0;
  float manoeuvreKph_ = -1.0f;
  bool braking_ = false;
  bool brakingDone_ = false;
  float brakeStartKph_ = -1.0f;
  double brakeStartAt_ = 0.0;
  double brakeMeters_ = 0.0;
  double brakeSeconds_ = -1.0;
  float maxTilt_ = 0.0f;
  double rolledOverAt_ = -1.0;
  int wheelsLost_ = 0;
  std::vector<double> wheelsLostAt_;
  double finalHeading_ = 0.0;
};

}  // namespace Norvane
