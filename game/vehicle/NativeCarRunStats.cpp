/*
 * Records how a car drives and what the dashboard shows, for the run report. WatchCar and
 * WatchDashboard register a report section on first use and set the object to follow. From then
 * on, gear-change events update the shift counts, while AfterFixedUpdate samples position, speed,
 * tilt and rpm into running extremes and a timeline. The two write methods copy this state,
 * together with live values from the car and the dashboard labels, into JSON.
 */
#include "game/vehicle/NativeCarRunStats.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/vehicle/QB_CarController.h"
#include "game/vehicle/QB_Dashboard.h"
#include "game/vehicle/QB_Wheel.h"

namespace Norvane {

namespace {

// The cosine of 60 degrees, compared with the world-up component of the car's up axis.
constexpr float kUprightMinCos = 0.5f;  // within 60 degrees of straight up
/// A root that moves farther in one fixed step was moved by the floating origin, not driven.
constexpr float kShiftJumpMeters = 10.0f;
// For example, 0.5 m in a 0.02 s step is 25 m/s, or 90 km/h.
constexpr float kMetresPerSecondToKph = 3.6f;

}  // namespace

NativeCarRunStats::NativeCarRunStats(engine::Runtime& runtime) : runtime_(runtime) {}

NativeCarRunStats::~NativeCarRunStats() = default;

void NativeCarRunStats::WatchCar(QB_CarController& car) {
  // The flag keeps a second watched car from registering the section again.
  if (!carSection_) {
    runtime_.AddReportContributor("nativeCar", [this](nlohmann::json& section) { WriteCar(section); });
    carSection_ = true;
  }
  // The token belongs to the old car's event, so it has to be removed before car_ and shiftToken_
  // are overwritten; otherwise the old car's shifts would still be counted.
  if (QB_CarController* old = car_.get()) old->OnGearChange.Remove(shiftToken_);
  car_ = &car;
  const int neutral = car.neutralIndex;
  shiftToken_ = car.OnGearChange.Add([this, neutral](int from, int to, float rpmBefore) {
    // Gears are stored relative to neutral: with neutral at index 1, a shift from index 1 to 2 is
    // recorded as 0 to 1.
    shifts_.push_back({{"from", from - neutral}, {"to", to - neutral}, {"rpmBefore", rpmBefore}});
    if (to > from) {
      // The first upshift sets the minimum outright, because the initial 0 would win every
      // comparison with a positive rpm.
      minUpshiftRpm_ = upshifts_ == 0 ? rpmBefore : std::min(minUpshiftRpm_, rpmBefore);
      ++upshifts_;
    } else if (to < from) {
      ++downshifts_;
    }
  });
  // The next sample takes a new start point and up axis, and the one after it a new heading.
  haveStart_ = false;
  haveRpm_ = false;
  maxShownGear_ = car.currentGear() - neutral;
  upshifts_ = downshifts_ = 0;
  shifts_ = nlohmann::json::array();
  timeline_ = nlohmann::json::array();
  steps_ = 0;
  nextSecond_ = 0;
  minForward_ = maxForward_ = maxSpeed_ = lastSpeed_ = 0.0f;
  uprightThroughout_ = true;
}

void NativeCarRunStats::WatchDashboard(QB_Dashboard& dashboard) {
  if (!dashboardSection_) {
    runtime_.AddReportContributor("dashboard", [this](nlohmann::json& section) { WriteDashboard(section); });
    dashboardSection_ = true;
  }
  dashboard_ = &dashboard;
}

void NativeCarRunStats::AfterFixedUpdate() {
  if (const QB_CarController* car = car_.get()) Sample(*car);
}

// Takes one sample per fixed step. The first sample only sets the reference point, so its step,
// travel and speed are all 0 and the missing heading does not matter yet.
void NativeCarRunStats::Sample(const QB_CarController& car) {
  const engine::Transform& root = car.transform();
  const glm::vec3 position = root.position();
  if (!haveStart_) {
    haveStart_ = true;
    headingPending_ = true;
    start_ = last_ = position;
    // Stores world up in the root's own axes, so a model whose local Y does not point up at the
    // start still counts as upright.
    localUp_ = root.InverseTransformDirection(glm::vec3(0.0f, 1.0f, 0.0f));
  } else if (headingPending_) {
    // The heading is read one step in, once the body's first step has posed the node transforms
    // that the wheels hang on: the first wheel's rolling axis (else the root's forward), flattened.
    headingPending_ = false;
    const QB_Wheel* first = car.WheelAt(0);
    glm::vec3 forward = first && first->origin ? first->origin->forward() : root.forward();
    forward.y = 0.0f;
    // An axis that is almost vertical has no usable length once flattened, so +Z replaces it
    // rather than normalising a near-zero vector.
    forward_ = glm::length(forward) > 1e-5f ? glm::normalize(forward) : glm::vec3(0.0f, 0.0f, 1.0f);
  }
  glm::vec3 step = position - last_;
  if (glm::length(step) > kShiftJumpMeters) {
    // Moving the start by the same jump preserves the travel. If the start is x = 0 and the car
    // goes from 990 to -10, the start becomes -1000 and the offset is still 990. Zeroing the step
    // keeps the jump out of the top speed.
    start_ += step;  // shifted with the map: the track goes on from the new place
    step = glm::vec3(0.0f);
  }
  last_ = position;
  const float travel = glm::dot(position - start_, forward_);
  minForward_ = std::min(minForward_, travel);
  maxForward_ = std::max(maxForward_, travel);
  const float dt = engine::Time::FixedDeltaTime();
  lastSpeed_ = dt > 0.0f ? glm::length(step) / dt * kMetresPerSecondToKph : 0.0f;
  maxSpeed_ = std::max(maxSpeed_, lastSpeed_);
  // This only ever clears the flag, so one sample beyond the limit marks the whole run, even if
  // the car rights itself.
  if (glm::dot(root.TransformDirection(localUp_), glm::vec3(0.0f, 1.0f, 0.0f)) < kUprightMinCos)
    uprightThroughout_ = false;

  const float rpm = car.rpm();
  rpmMin_ = haveRpm_ ? std::min(rpmMin_, rpm) : rpm;
  rpmMax_ = haveRpm_ ? std::max(rpmMax_, rpm) : rpm;
  haveRpm_ = true;
  maxShownGear_ = std::max(maxShownGear_, car.currentGear() - car.neutralIndex);
  ++steps_;
  const float t = static_cast<float>(steps_) * dt;
  // nextSecond_ starts at 0, so the first sample writes the entry for t = 0; with 0.02 s steps the
  // next follows at about step 50.
  if (t >= static_cast<float>(nextSecond_)) {
    const glm::vec3 travelled = position - start_;
    timeline_.push_back({{"t", nextSecond_}, {"forwardMeters", travel}, {"x", travelled.x}, {"y", position.y},
                         {"z", travelled.z}, {"speedKph", lastSpeed_}, {"gear", car.currentGear() - car.neutralIndex},
                         {"rpm", rpm}});
    ++nextSecond_;
  }
}

// Without a live car, the gear, wheel and camera values are 0, while the recorded extremes, shifts
// and timeline are still written.
void NativeCarRunStats::WriteCar(nlohmann::json& section) const {
  const QB_CarController* car = car_.get();
  section["gear"] = car ? car->currentGear() - car->neutralIndex : 0;
  section["maxShownGear"] = car ? maxShownGear_ : 0;
  section["upshifts"] = upshifts_;
  section["downshifts"] = downshifts_;
  section["shifts"] = shifts_;
  section["minUpshiftRpm"] = minUpshiftRpm_;
  section["rpmMin"] = rpmMin_;
  section["rpmMax"] = rpmMax_;
  section["minForwardMeters"] = minForward_;
  section["maxForwardMeters"] = maxForward_;
  section["maxSpeedKph"] = maxSpeed_;
  section["finalSpeedKph"] = lastSpeed_;
  section["uprightThroughout"] = uprightThroughout_;
  int bound = 0;
  int count = 0;
  if (car) {
    for (const auto& wheel : car->wheels) {
      // Empty wheel slots count towards the total but not as bound.
      ++count;
      if (wheel && wheel->IsBound()) ++bound;
    }
  }
  section["wheels"] = count;
  section["wheelsBound"] = bound;
  section["camera"] = car ? car->currentCamera : 0;
  section["timeline"] = timeline_;
}

void NativeCarRunStats::WriteDashboard(nlohmann::json& section) const {
  const QB_Dashboard* dashboard = dashboard_.get();
  // A missing label, like a missing dashboard, yields an empty string, so the keys are present
  // either way.
  const auto text = [](const engine::Text* label) { return label ? label->text() : std::string(); };
  section["fps"] = dashboard ? text(dashboard->fpsLabel()) : std::string();
  section["speed"] = dashboard ? text(dashboard->speed.get()) : std::string();
  section["gear"] = dashboard ? text(dashboard->gear.get()) : std::string();
}

}  // namespace Norvane
