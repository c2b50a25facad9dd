#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Material;
class MeshRenderer;
class Text;
class Transform;
}  // namespace engine

namespace Tarquel::Kelm {
class CarController;
}

/// A drag-strip timer on a map: a start zone and a finish zone (5.7 m around two points), a row of
/// light tables and a world-space board with the best and the last time. A car standing in the
/// start zone below 2 km/h at a zone check starts the light sequence (table 0 yellow, 1 s, table 1
/// yellow, 1 s, then a false-start test at 5 km/h, then green for 3 s); from green the run is
/// timed on scaled game time until the car reaches the finish zone (the best time "BestTime" is
/// kept when beaten) or 50 s pass. The zone is checked on a countdown: every 0.1 s within the
/// start zone, 0.2 s within 30 m, 1 s farther.
///
/// It times the suspension-wheel car (`CarController`); with none in the scene, or without its
/// start point, end point or board (an error line), it does nothing.
class DraGTable : public engine::Component {
 public:
  static constexpr float startProximity = 5.7f;
  static constexpr float endProximity = 5.7f;
  static constexpr float kStageSpeedKph = 2.0f;
  static constexpr float kFalseStartKph = 5.0f;
  static constexpr float kRunLimit = 50.0f;

  engine::Ref<engine::Transform> dragStartPoint;
  engine::Ref<engine::Transform> dragEndPoint;
  std::shared_ptr<engine::Material> gray;
  std::shared_ptr<engine::Material> yellow;
  std::shared_ptr<engine::Material> green;
  std::vector<engine::Ref<engine::MeshRenderer>> tables;    ///< entries may be empty
  engine::Ref<engine::Text> bestTimeText;                   ///< the board
  engine::Ref<Tarquel::Kelm::CarController> carController;  ///< found at start
  float timeUpdate = 0.0f;                                  ///< countdown to the next start-zone check
  float currentTime = 0.0f;                                 ///< time of the current or last run
  bool timerRunning = false;
  bool isStaging = false;
  engine::RoutineHandle stagingRoutine;

  /// What happened on the strip since the scene loaded (for the run report).
  struct Counts {
    int runsStarted = 0;
    int runsFinished = 0;
    int falseStarts = 0;
    int timeouts = 0;
  };
  const Counts& counts() const { return counts_; }

  /// The stored best time; 0 (none) when absent, not positive or not finite.
  static float StoredBestTime();
  /// "Best Time: <color=yellow>{best}</color>\nLast Time: <color=green>{last}</color>", both "F2".
  static std::string BoardText(float best, float last);

  const char* TypeName() const override { return "DraGTable"; }

 protected:
  /// |`CarController::SpeedKPH`| of the car (0 without one).
  virtual float CarSpeedKph() const;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Routine StartSequence();
  void FinishRun();
  void StopRun();
  void ShowBoard(float best, float last);
  void SetAll(const std::shared_ptr<engine::Material>& material);
  void SetTable(int index, const std::shared_ptr<engine::Material>& material);

  bool configured_ = false;
  Counts counts_;
};
