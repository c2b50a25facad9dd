#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "game/gameplay/ManoeuvreTrack.h"

namespace {

using Norvane::ManoeuvreTrack;
using Step = ManoeuvreTrack::Step;

/// A straight stop at a constant 10 m/s^2 from 72 km/h (20 m/s), after 0.5 s of cruising; the
/// brake goes on at 0.5 s. Steps of 0.02 s.
nlohmann::json BrakingRun() {
  ManoeuvreTrack track;
  double t = 0.0;
  float v = 20.0f;  // m/s
  for (int i = 0; i < 200; ++i, t += 0.02) {
    Step s;
    s.t = t;
    s.brake = t >= 0.5 ? 1.0f : 0.0f;
    if (s.brake > 0.0f) v = std::max(0.0f, v - 10.0f * 0.02f);
    s.speedKph = v * 3.6f;
    s.meters = v * 0.02f;
    track.Add(s);
  }
  nlohmann::json car;
  track.Write(car);
  return car;
}

TEST(ManoeuvreTrack, BrakingStopFromTheFirstBrakeToStandstill) {
  const nlohmann::json car = BrakingRun();
  const auto& b = car["braking"];
  EXPECT_NEAR(b["startKph"].get<double>(), 71.28, 0.01);  // the first braked step already slowed
  // v^2 / 2a = 19.6 m from the first braked step's speed, less the steps' discretisation.
  EXPECT_NEAR(b["meters"].get<double>(), 19.6, 0.3);
  EXPECT_NEAR(b["seconds"].get<double>(), 1.96, 0.03);
  EXPECT_NEAR(b["decelerationG"].get<double>(), 10.0 / 9.81, 0.03);
  EXPECT_DOUBLE_EQ(car["manoeuvre"]["startAt"].get<double>(), 0.5);
}

TEST(ManoeuvreTrack, SpeedMarksTiltWheelsAndHeading) {
  ManoeuvreTrack track;
  struct Case {
    double t;
    float kph;
    float upCos;
    int wheelsLost;
    double heading;
  };
  for (const Case& c :
       {Case{0.0, 0.0f, 1.0f, 0, 0.0}, Case{1.0, 19.9f, 1.0f, 0, 5.0}, Case{2.0, 20.0f, 0.5f, 0, 10.0},
        Case{3.0, 64.0f, -0.2f, 1, 40.0}, Case{4.0, 30.0f, -1.0f, 3, -20.0}}) {
    Step s;
    s.t = c.t;
    s.speedKph = c.kph;
    s.upCos = c.upCos;
    s.wheelsLost = c.wheelsLost;
    s.headingDeg = c.heading;
    track.Add(s);
  }
  nlohmann::json car;
  track.Write(car);
  EXPECT_DOUBLE_EQ(car["firstReachedKph"]["20"].get<double>(), 2.0);
  EXPECT_DOUBLE_EQ(car["firstReachedKph"]["60"].get<double>(), 3.0);
  EXPECT_DOUBLE_EQ(car["firstReachedKph"]["65"].get<double>(), -1.0);
  EXPECT_DOUBLE_EQ(car["rolledOverAt"].get<double>(), 3.0);  // first tilt past 90 degrees
  EXPECT_NEAR(car["maxTiltDeg"].get<double>(), 180.0, 1e-3);
  EXPECT_EQ(car["wheelsLostAt"], nlohmann::json::array({3.0, 4.0, 4.0}));
  EXPECT_DOUBLE_EQ(car["finalHeadingDeg"].get<double>(), -20.0);
  // No steering, brake or handbrake: no manoeuvre, no stop.
  EXPECT_DOUBLE_EQ(car["manoeuvre"]["startAt"].get<double>(), -1.0);
  EXPECT_DOUBLE_EQ(car["braking"]["meters"].get<double>(), -1.0);
}

}  // namespace
