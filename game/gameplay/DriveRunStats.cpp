/*
 * Gathers driving figures of the current car and writes them into three sections of the run
 * report. Track finds the manager and its car, Follow resets the track and subscribes to the
 * body's collisions, Sample turns the pose after a fixed step into distance, speed and heading,
 * and CountPlayed reads the sound counters. Track has to run before Sample, whose figures build on
 * the preceding step. The Write methods are const and leave the figures unchanged. Impact totals
 * carry on across cars, while the track figures restart with a new one.
 */
#include "game/gameplay/DriveRunStats.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/gameplay/QB_GameManager.h"
#include "game/softbody/QB_SoftBody.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/QB_CarController.h"
#include "game/vehicle/QB_Wheel.h"
#include "game/vehicle/QB_CollisionSound.h"
#include "game/vehicle/QB_Skidmarks.h"
#include "game/vehicle/Torvix.h"

namespace Norvane {

namespace {

constexpr float kMetresPerSecondToKph = 3.6f;
constexpr float kUprightMinCos = 0.5f;  // within 60 degrees of straight up

/// `angle` wrapped into (-180, 180].
float WrapDegrees(float angle) {
  // fmod leaves a value between -360 and 360, so one correction is enough: 350 becomes -10, and
  // -180 becomes 180.
  angle = std::fmod(angle, 360.0f);
  if (angle > 180.0f) angle -= 360.0f;
  if (angle <= -180.0f) angle += 360.0f;
  return angle;
}

}  // namespace

DriveRunStats::ImpactGrade DriveRunStats::Grade(float impactStrength) {
  // Tested from the strongest down, as a strength of 9 also meets the lower thresholds; NaN meets
  // none of them and gives None.
  if (impactStrength >= kHeavyThreshold) return ImpactGrade::Heavy;
  if (impactStrength >= kMediumThreshold) return ImpactGrade::Medium;
  if (impactStrength >= kLightThreshold) return ImpactGrade::Light;
  return ImpactGrade::None;
}

DriveRunStats::DriveRunStats(engine::Runtime& runtime) {
  // The callbacks capture this, so the object must still exist whenever the runtime calls them for
  // the report.
  runtime.AddReportContributor("car", [this](nlohmann::json& section) { WriteCar(section); });
  runtime.AddReportContributor("skidMarks", [this](nlohmann::json& section) { WriteSkidMarks(section); });
  runtime.AddReportContributor("impacts", [this](nlohmann::json& section) { WriteImpacts(section); });
}

DriveRunStats::~DriveRunStats() = default;

void DriveRunStats::BeginFrame() {
  Track();
}

void DriveRunStats::AfterFixedUpdate() {
  // Looked up again here, so a car spawned during the fixed step gets its baseline sample in the
  // same step.
  Track();
  if (car_) Sample();
  CountPlayed();
}

void DriveRunStats::Track() {
  if (!manager_) manager_ = engine::Runtime::Current().world().FindObjectOfType<QB_GameManager>();
  QB_GameManager* manager = manager_.get();
  engine::GameObject* car = manager ? manager->carIns.get() : nullptr;
  // Following the same car again would clear its track. While the manager has no car, the figures
  // of the last one stay.
  if (car && car != car_.get()) Follow(car);
}

void DriveRunStats::Follow(engine::GameObject* car) {
  // The token belongs to the old body's event, so it is removed before body_ is replaced;
  // otherwise the old car's impacts would still be counted.
  if (QB_SoftBody* old = body_.get(); old && subscribed_) old->OnCollision.Remove(collisionToken_);
  subscribed_ = false;
  car_ = car;
  carName_ = car->name();
  body_ = car->GetComponent<QB_SoftBody>();
  sound_ = car->GetComponent<QB_CollisionSound>();
  // The new component's counters are taken from zero, while the totals in played_ stay.
  playedSeen_.fill(0);
  if (QB_SoftBody* body = body_.get()) {
    collisionToken_ = body->OnCollision.Add(
        [this](float strength, glm::vec3) { CountImpact(strength, engine::Time::ElapsedTime()); });
    subscribed_ = true;
  }
  // A new car starts a new track; the impact cooldown starts afresh, as the car's sound does.
  haveSample_ = false;
  haveSpeed_ = false;
  pathMeters_ = 0.0;
  steps_ = 0;
  originShifts_ = 0;
  maxSpeed_ = 0.0f;
  maxSpeedStep_ = 0.0f;
  maxSpeedStepAtShift_ = 0.0f;
  shiftPending_ = false;
  recentSpeeds_.fill(0.0f);
  maxDrop_ = 0.0f;
  speedBeforeDrop_ = 0.0f;
  heading_ = 0.0;
  maxHeadingChange_ = 0.0;
  upright_ = true;
  uprightThroughout_ = true;
  timeline_ = nlohmann::json::array();
  manoeuvres_.Reset();
  nextSecond_ = 0;
  lastAccepted_ = 0.0f;
}

float DriveRunStats::HeadingDegrees(const glm::quat& rotation) const {
  const glm::vec3 forward = rotation * localForward_;
  return glm::degrees(std::atan2(forward.x, forward.z));
}

void DriveRunStats::Sample() {
  QB_GameManager* manager = manager_.get();
  engine::Transform& root = car_->transform();
  engine::Transform* origin = manager ? manager->mapOrigin.get() : nullptr;
  const glm::vec3 world = root.position();
  const glm::vec3 position = origin ? origin->InverseTransformPoint(world) : world;
  const glm::vec3 mapOrigin = origin ? origin->position() : glm::vec3(0.0f);
  const glm::quat rotation = root.rotation();
  const float dt = engine::Time::FixedDeltaTime();

  // The first sample only sets the baseline, so steps_ counts the intervals after it.
  if (!haveSample_) {
    haveSample_ = true;
    start_ = last_ = position;
    lastMapOrigin_ = mapOrigin;
    localUp_ = glm::inverse(rotation) * glm::vec3(0.0f, 1.0f, 0.0f);
    // Undoing the spawn rotation picks the local axis that points along world Z now, so the
    // heading starts at 0 whichever way the root faces. It must be set before HeadingDegrees reads
    // it.
    localForward_ = glm::inverse(rotation) * glm::vec3(0.0f, 0.0f, 1.0f);
    lastHeading_ = HeadingDegrees(rotation);
    return;
  }
  ++steps_;

  const bool shifted = mapOrigin != lastMapOrigin_;
  if (shifted) ++originShifts_;
  lastMapOrigin_ = mapOrigin;

  const float moved = glm::length(position - last_);
  last_ = position;
  if (std::isfinite(moved)) pathMeters_ += moved;
  // For example, 0.5 m in a step of 0.02 s is 25 m/s, or 90 km/h.
  const float speed = dt > 0.0f ? moved / dt * kMetresPerSecondToKph : 0.0f;
  if (haveSpeed_ && std::isfinite(speed)) {
    const float change = std::abs(speed - lastSpeed_);
    maxSpeedStep_ = std::max(maxSpeedStep_, change);
    // A shift at one step can affect the speed change into that step and into the next, hence the
    // pending flag, which is renewed only after this test.
    if (shifted || shiftPending_) maxSpeedStepAtShift_ = std::max(maxSpeedStepAtShift_, change);
  }
  shiftPending_ = shifted;
  lastSpeed_ = speed;
  haveSpeed_ = true;
  if (std::isfinite(speed)) maxSpeed_ = std::max(maxSpeed_, speed);

  // The largest loss of speed within the window, measured from its oldest step.
  std::rotate(recentSpeeds_.begin(), recentSpeeds_.begin() + 1, recentSpeeds_.end());
  recentSpeeds_.back() = speed;
  // Six speeds are needed to fill the window. For 100, 98, 60, 40, 45, 50 the drop is 100 - 40 =
  // 60, although the speed has risen again since.
  if (steps_ > kDropWindowSteps) {
    const float before = recentSpeeds_.front();
    const float drop = before - *std::min_element(recentSpeeds_.begin() + 1, recentSpeeds_.end());
    if (drop > maxDrop_) {
      maxDrop_ = drop;
      speedBeforeDrop_ = before;
    }
  }

  const float heading = HeadingDegrees(rotation);
  // Adding wrapped differences keeps the turn continuous: going from 179 to -179 degrees adds 2,
  // not -358, and a full spin counts as 360.
  heading_ += WrapDegrees(heading - lastHeading_);
  lastHeading_ = heading;
  maxHeadingChange_ = std::max(maxHeadingChange_, std::abs(heading_));
  upright_ = (rotation * localUp_).y >= kUprightMinCos;
  uprightThroughout_ = uprightThroughout_ && upright_;

  const double t = static_cast<double>(steps_) * dt;
  ManoeuvreTrack::Step step;
  step.t = engine::Time::FixedTime();
  step.speedKph = speed;
  step.meters = moved;
  step.upCos = (rotation * localUp_).y;
  if (const auto* controller = car_->GetComponent<Tarquel::Kelm::CarController>()) {
    step.steer = controller->SteerInput();
    step.brake = controller->BrakeInput();
    step.handbrake = controller->HandbrakeInput();
  } else if (const auto* native = car_->GetComponent<QB_CarController>()) {
    // The native car reads its pedal and wheel itself: steering as the share of its full lock.
    step.steer = native->steerAngle > 0.0f ? native->currentSteeringAngle() / native->steerAngle : 0.0f;
    step.brake = native->isBraking() ? 1.0f : 0.0f;
    step.handbrake = native->isHandBraking();
  }
  if (manager) {
    for (const auto& ref : manager->wheelColliders) {
      if (const Tarquel::Kelm::Torvix* wheel = ref.get(); wheel && wheel->IsDead()) ++step.wheelsLost;
    }
  }
  step.headingDeg = heading_;
  manoeuvres_.Add(step);
  // The small tolerance absorbs rounding: 0.02 s as a float is slightly under 0.02, so 50 steps
  // give just below 1 and still make the entry for second 1. The entry for second 0 comes with the
  // first counted step.
  if (t + 1e-6 >= static_cast<double>(nextSecond_)) {
    timeline_.push_back({{"t", nextSecond_},
                         {"speedKph", speed},
                         {"x", position.x},
                         {"z", position.z},
                         {"headingDeg", heading_},
                         {"upright", upright_}});
    ++nextSecond_;
  }
}

void DriveRunStats::CountImpact(float impactStrength, float time) {
  ++impactEvents_;
  maxImpact_ = std::max(maxImpact_, impactStrength);
  // Only accepted events move lastAccepted_: after one at 1.00 s, an event at 1.15 s is dropped
  // and one at 1.25 s counts. The event count and maximum above include dropped ones. An accepted
  // event too weak for a grade still starts the cooldown.
  if (time - lastAccepted_ < kImpactCooldown) return;
  lastAccepted_ = time;
  switch (Grade(impactStrength)) {
    case ImpactGrade::Heavy:
      ++heavy_;
      break;
    case ImpactGrade::Medium:
      ++medium_;
      break;
    case ImpactGrade::Light:
      ++light_;
      break;
    case ImpactGrade::None:
      break;
  }
}

void DriveRunStats::CountPlayed() {
  const QB_CollisionSound* sound = sound_.get();
  if (!sound) return;
  using Grade = QB_CollisionSound::ImpactGrade;
  constexpr std::array<Grade, 3> grades{Grade::Light, Grade::Medium, Grade::Heavy};
  for (std::size_t i = 0; i < grades.size(); ++i) {
    const int now = sound->played(grades[i]);
    // The component's counter is cumulative: if it was 3 at the last look and is 5 now, 2 are
    // added.
    played_[i] += now - playedSeen_[i];
    playedSeen_[i] = now;
  }
  // A negative value means that no heavy clip has been seen yet, so the time is set once and a
  // later car does not change it.
  if (firstHeavyAt_ < 0.0 && played_[2] > 0) {
    firstHeavyAt_ = static_cast<double>(engine::Time::UnscaledTime()) - engine::Time::UnscaledDeltaTime();
  }
}

void DriveRunStats::WriteCar(nlohmann::json& section) const {
  int wheels = 0;
  int attached = 0;
  if (const QB_GameManager* manager = manager_.get()) {
    for (const auto& ref : manager->wheelColliders) {
      const Tarquel::Kelm::Torvix* wheel = ref.get();
      if (!wheel) continue;
      ++wheels;
      if (wheel->IsBound() && !wheel->IsDead()) ++attached;
    }
  }
  // The native car's wheels hang on its body's nodes: attached while bound.
  if (const engine::GameObject* car = car_.get(); car && wheels == 0) {
    if (const auto* native = car->GetComponent<QB_CarController>()) {
      for (const auto& ref : native->wheels) {
        const QB_Wheel* wheel = ref.get();
        if (!wheel) continue;
        ++wheels;
        if (wheel->IsBound()) ++attached;
      }
    }
  }
  section["name"] = carName_;
  section["pathMeters"] = pathMeters_;
  // Without a sample, start_ and last_ hold nothing of this car, so 0 is written.
  section["straightMeters"] = haveSample_ ? glm::length(last_ - start_) : 0.0f;
  section["maxSpeedKph"] = maxSpeed_;
  section["finalSpeedKph"] = haveSpeed_ ? lastSpeed_ : 0.0f;
  section["upright"] = upright_;
  section["uprightThroughout"] = uprightThroughout_;
  section["originShifts"] = originShifts_;
  section["wheels"] = wheels;
  section["wheelsAttached"] = attached;
  section["maxSpeedStepKph"] = maxSpeedStep_;
  section["maxSpeedStepAtShiftKph"] = maxSpeedStepAtShift_;
  section["headingChangeDeg"] = maxHeadingChange_;
  section["maxSpeedDropKph"] = maxDrop_;
  section["speedBeforeDropKph"] = speedBeforeDrop_;
  section["timeline"] = timeline_;
  manoeuvres_.Write(section);
}

void DriveRunStats::WriteSkidMarks(nlohmann::json& section) const {
  int sections = 0;
  int drawn = 0;
  if (const auto* skidmarks = engine::Runtime::Current().world().FindObjectOfType<QB_Skidmarks>()) {
    sections = skidmarks->numMarks();
    for (const QB_Skidmarks::MarkSection& mark : skidmarks->skidmarks()) {
      if (mark.intensity > QB_Skidmarks::kMinIntensity) ++drawn;
    }
  }
  section["sections"] = sections;
  section["drawn"] = drawn;
}

void DriveRunStats::WriteImpacts(nlohmann::json& section) const {
  section["light"] = light_;
  section["medium"] = medium_;
  section["heavy"] = heavy_;
  section["events"] = impactEvents_;
  section["maxImpact"] = maxImpact_;
  section["played"] = {
      {"light", played_[0]}, {"medium", played_[1]}, {"heavy", played_[2]}, {"firstHeavyAt", firstHeavyAt_}};
}

}  // namespace Norvane
