#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeModule.h"

namespace engine {
class Runtime;
class Transform;
}  // namespace engine

namespace Norvane {

class QB_CarController;
class QB_Dashboard;

/// What the soft-body-native car and the dashboard tell the run report, in the sections
/// "nativeCar" and "dashboard" (each added once its component first shows up in the run).
///
/// - "nativeCar", the last car whose controller set up: `gear` (the gear as the dashboard counts
///   it: -1 reverse, 0 neutral, 1 first, ...) and `maxShownGear`; `upshifts`, `downshifts` and
///   `shifts` [{from, to, rpmBefore}] (gears counted the same way) with `minUpshiftRpm`;
///   `rpmMin` and `rpmMax` after every fixed step; `minForwardMeters` and `maxForwardMeters` (the
///   car root's travel along its spawn heading, negative backwards, in map coordinates);
///   `maxSpeedKph` and `finalSpeedKph` (the root's true speed over one fixed step);
///   `uprightThroughout` (its spawn-time up axis stayed within 60 degrees of straight up);
///   `wheelsBound` of `wheels`; `camera` (the active camera's index); `timeline`, one entry per
///   simulated second ({t, forwardMeters, x, y, z (travel from the start), speedKph, gear, rpm}).
/// - "dashboard": the texts its labels show at the end: `fps`, `speed`, `gear`.
class NativeCarRunStats final : public engine::RuntimeModule {
 public:
  explicit NativeCarRunStats(engine::Runtime& runtime);
  ~NativeCarRunStats() override;

  /// Follows this car from now on (called by its set-up).
  void WatchCar(QB_CarController& car);
  void WatchDashboard(QB_Dashboard& dashboard);

  void AfterFixedUpdate() override;

  void WriteCar(nlohmann::json& section) const;
  void WriteDashboard(nlohmann::json& section) const;

 private:
  void Sample(const QB_CarController& car);
  glm::vec3 MapPosition(const engine::Transform& root) const;

  engine::Runtime& runtime_;
  engine::Ref<QB_CarController> car_;
  engine::Event<int, int, float>::Token shiftToken_ = 0;
  engine::Ref<QB_Dashboard> dashboard_;
  bool carSection_ = false;
  bool dashboardSection_ = false;

  bool haveStart_ = false;
  bool headingPending_ = false;
  glm::vec3 start_{0.0f};
  glm::vec3 last_{0.0f};
  glm::vec3 forward_{0.0f, 0.0f, 1.0f};
  glm::vec3 localUp_{0.0f, 1.0f, 0.0f};
  int maxShownGear_ = std::numeric_limits<int>::min();
  int upshifts_ = 0;
  int downshifts_ = 0;
  nlohmann::json shifts_ = nlohmann::json::array();
  float minUpshiftRpm_ = 0.0f;
  bool haveRpm_ = false;
  float rpmMin_ = 0.0f;
  float rpmMax_ = 0.0f;
  float minForward_ = 0.0f;
  float maxForward_ = 0.0f;
  float maxSpeed_ = 0.0f;
  float lastSpeed_ = 0.0f;
  bool uprightThroughout_ = true;
  std::int64_t steps_ = 0;
  int nextSecond_ = 0;
  nlohmann::json timeline_ = nlohmann::json::array();
};

}  // namespace Norvane
