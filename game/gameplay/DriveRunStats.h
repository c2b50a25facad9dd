#pragma once

#include <array>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeModule.h"
#include "game/gameplay/ManoeuvreTrack.h"

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

namespace Norvane {

class QB_CollisionSound;
class QB_GameManager;
class QB_SoftBody;

/// What a drive tells the run report: the sections "car", "skidMarks" and "impacts". It watches the
/// scene's game-scene manager after every fixed step: the spawned car's root (the centroid of its
/// nodes) in map coordinates (relative to the map origin, so the floating origin does not show),
/// the map origin's own moves (each one is a shift) and the car's soft-body collisions.
///
/// - "car": `name` (the car root's object name, empty without a car), `pathMeters` (the length of
///   the car's track, step by step), `straightMeters` (from the first to the last position),
///   `maxSpeedKph` and `finalSpeedKph` (speed = the track's length over one fixed step),
///   `upright` (the car's spawn-time up axis still points up, within 60 degrees) and
///   `uprightThroughout` (so it did after every fixed step), `originShifts`,
///   `wheelsAttached` (collected wheels that bound and did not break off) of `wheels`; further
///   `maxSpeedStepKph` and `maxSpeedStepAtShiftKph` (largest change of speed from one fixed step
///   to the next, over the run and across the steps next to a shift), `headingChangeDeg` (largest
///   turn away from the spawn heading), `maxSpeedDropKph` with `speedBeforeDropKph` (the largest
///   loss of speed within 0.1 s and the speed before it: the hardest impact), and `timeline`, one
///   entry per simulated second ({t, speedKph, x, z, headingDeg, upright}); and the manoeuvre
///   figures of ManoeuvreTrack (speed marks, manoeuvre start, braking stop, tilt, wheels lost,
///   final heading).
/// - "skidMarks": `sections` laid by the wheels and the sections still `drawn` in the ring.
/// - "impacts": the car's collision events graded like the impact sound grades them: at most one
///   accepted event per 0.2 s of scaled time, `light` from strength 1, `medium` from 5, `heavy`
///   from 9 (weaker accepted events sound nothing); `events` and `maxImpact` over every event;
///   `played` ({light, medium, heavy}): the impact clips the car's `QB_CollisionSound` played, by
///   grade, and `played.firstHeavyAt`, the unscaled time at which the first heavy clip starts in
///   the run's sound (the start of the frame that played it; -1 for none).
///
/// One per runtime, created by the game-scene manager; it keeps counting across scene reloads and
/// describes the car of the last scene.
class DriveRunStats final : public engine::RuntimeModule {
 public:
  static constexpr float kLightThreshold = 1.0f;
  static constexpr float kMediumThreshold = 5.0f;
  static constexpr float kHeavyThreshold = 9.0f;
  static constexpr float kImpactCooldown = 0.2f;
  /// Width of the window over which the largest speed drop is measured, in fixed steps (0.1 s).
  static constexpr int kDropWindowSteps = 5;

  enum class ImpactGrade { None, Light, Medium, Heavy };
  /// The grade of one accepted impact of that strength.
  static ImpactGrade Grade(float impactStrength);

  explicit DriveRunStats(engine::Runtime& runtime);
  ~DriveRunStats() override;

  /// Picks up a newly spawned car before the frame's fixed steps.
  void BeginFrame() override;
  /// Samples the car after each fixed step.
  void AfterFixedUpdate() override;

  /// One collision event of the car's body at scaled time `time`.
  void CountImpact(float impactStrength, float time);

  void WriteCar(nlohmann::json& section) const;
  void WriteSkidMarks(nlohmann::json& section) const;
  void WriteImpacts(nlohmann::json& section) const;

  int originShifts() const { return originShifts_; }

 private:
  void Track();
  void Follow(engine::GameObject* car);
  void Sample();
  /// Adds the impact clips the car's sound component played since the last look.
  void CountPlayed();
  float HeadingDegrees(const glm::quat& rotation) const;

  engine::Ref<QB_GameManager> manager_;
  engine::Ref<engine::GameObject> car_;
  engine::Ref<QB_SoftBody> body_;
  engine::Event<float, glm::vec3>::Token collisionToken_ = 0;
  bool subscribed_ = false;

  // The car's track, in map coordinates.
  bool haveSample_ = false;
  glm::vec3 start_{0.0f};
  glm::vec3 last_{0.0f};
  glm::vec3 lastMapOrigin_{0.0f};
  double pathMeters_ = 0.0;
  std::int64_t steps_ = 0;
  int originShifts_ = 0;

  // Speeds, km/h.
  float lastSpeed_ = 0.0f;
  bool haveSpeed_ = false;
  float maxSpeed_ = 0.0f;
  float maxSpeedStep_ = 0.0f;
  float maxSpeedStepAtShift_ = 0.0f;
  bool shiftPending_ = false;  // the last step shifted: its successor's change counts as well
  std::array<float, kDropWindowSteps + 1> recentSpeeds_{};
  float maxDrop_ = 0.0f;
  float speedBeforeDrop_ = 0.0f;

  // Attitude: the car's up and forward axes at spawn, in the car root's frame.
  glm::vec3 localUp_{0.0f, 1.0f, 0.0f};
  glm::vec3 localForward_{0.0f, 0.0f, 1.0f};
  float lastHeading_ = 0.0f;
  double heading_ = 0.0;  // unwrapped turn since spawn, degrees
  double maxHeadingChange_ = 0.0;
  bool upright_ = true;
  bool uprightThroughout_ = true;
  std::string carName_;
  nlohmann::json timeline_ = nlohmann::json::array();
  ManoeuvreTrack manoeuvres_;
  int nextSecond_ = 0;

  // Impacts.
  float lastAccepted_ = 0.0f;
  std::int64_t impactEvents_ = 0;
  float maxImpact_ = 0.0f;
  std::int64_t light_ = 0;
  std::int64_t medium_ = 0;
  std::int64_t heavy_ = 0;

  // Impact clips played (light, medium, heavy), and what the car's component had played when
  // last looked at.
  engine::Ref<QB_CollisionSound> sound_;
  std::array<std::int64_t, 3> played_{};
  std::array<int, 3> playedSeen_{};
  double firstHeavyAt_ = -1.0;
};

}  // namespace Norvane
