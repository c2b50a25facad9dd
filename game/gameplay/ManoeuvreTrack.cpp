/*
 * Folds the fixed steps of a drive into running results and writes them out as JSON. Each step is
 * checked against latches: a time or speed of -1 means "not yet", and the first match fills it for
 * good. Reset must therefore run before another drive is measured, as the constructor does for the
 * first.
 */
#include "game/gameplay/ManoeuvreTrack.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>
#include <string>

namespace Norvane {

namespace {
constexpr double kGravity = 9.81;
}  // namespace

ManoeuvreTrack::ManoeuvreTrack() {
  Reset();
}

void ManoeuvreTrack::Reset() {
  reached_.fill(-1.0);
  manoeuvreAt_ = -1.0;
  manoeuvreKph_ = -1.0f;
  braking_ = false;
  brakingDone_ = false;
  brakeStartKph_ = -1.0f;
  brakeStartAt_ = 0.0;
  brakeMeters_ = 0.0;
  brakeSeconds_ = -1.0;
  maxTilt_ = 0.0f;
  rolledOverAt_ = -1.0;
  wheelsLost_ = 0;
  wheelsLostAt_.clear();
  finalHeading_ = 0.0;
}

void ManoeuvreTrack::Add(const Step& s) {
  // A step with a NaN or infinite speed is dropped whole, so its tilt, wheels and heading are not
  // taken either.
  if (!std::isfinite(s.speedKph)) return;
  for (std::size_t i = 0; i < kSpeedMarks.size(); ++i) {
    if (reached_[i] < 0.0 && s.speedKph >= static_cast<float>(kSpeedMarks[i])) reached_[i] = s.t;
  }
  const bool moving = s.speedKph > kMovingKph;
  if (manoeuvreAt_ < 0.0 && moving && (std::abs(s.steer) > 0.01f || s.brake > 0.01f || s.handbrake)) {
    manoeuvreAt_ = s.t;
    manoeuvreKph_ = s.speedKph;
  }
  if (!brakingDone_) {
    if (!braking_ && moving && s.brake > 0.5f) {
      braking_ = true;
      brakeStartKph_ = s.speedKph;
      brakeStartAt_ = s.t;
      brakeMeters_ = 0.0;
    } else if (braking_) {
      // Distance counts from the step after the one that started the braking, matching a time
      // measured from that step.
      brakeMeters_ += s.meters;
      if (s.speedKph < kStoppedKph) {
        brakingDone_ = true;
        brakeSeconds_ = s.t - brakeStartAt_;
      }
    }
  }
  // Without the clamp, a cosine rounded to just above 1 would make acos return NaN.
  const float tilt = glm::degrees(std::acos(std::clamp(s.upCos, -1.0f, 1.0f)));
  maxTilt_ = std::max(maxTilt_, tilt);
  if (rolledOverAt_ < 0.0 && tilt > 90.0f) rolledOverAt_ = s.t;
  // Two wheels lost in one step give two entries with the same time.
  for (; wheelsLost_ < s.wheelsLost; ++wheelsLost_) wheelsLostAt_.push_back(s.t);
  finalHeading_ = s.headingDeg;
}

void ManoeuvreTrack::Write(nlohmann::json& car) const {
  nlohmann::json reached = nlohmann::json::object();
  for (std::size_t i = 0; i < kSpeedMarks.size(); ++i) reached[std::to_string(kSpeedMarks[i])] = reached_[i];
  car["firstReachedKph"] = reached;
  car["manoeuvre"] = {{"startAt", manoeuvreAt_}, {"startKph", manoeuvreKph_}};
  // Mean deceleration of the stop from its start speed over its distance, in units of g.
  const double startSpeed = static_cast<double>(brakeStartKph_) / 3.6;
  // A stop from 100 km/h (27.78 m/s) over 40 m gives 771.6 / 80 = 9.65 m/s², about 0.98 g.
  const double decelerationG =
      brakingDone_ && brakeMeters_ > 0.0 ? startSpeed * startSpeed / (2.0 * brakeMeters_) / kGravity : -1.0;
  car["braking"] = {{"startKph", brakeStartKph_},
                    {"meters", brakingDone_ ? brakeMeters_ : -1.0},
                    {"seconds", brakeSeconds_},
                    {"decelerationG", decelerationG}};
  car["maxTiltDeg"] = maxTilt_;
  car["rolledOverAt"] = rolledOverAt_;
  car["wheelsLostAt"] = wheelsLostAt_;
  car["finalHeadingDeg"] = finalHeading_;
}

}  // namespace Norvane
