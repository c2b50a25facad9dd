/*
 * Runs a drag strip from zone checks through a light sequence to a timed run. Update polls the
 * car: a slow car near the start launches the StartSequence coroutine, which sets timerRunning at
 * green, and Update then adds up currentTime until FinishRun or StopRun ends the run. The flags
 * isStaging and timerRunning keep a second sequence from starting meanwhile. Update stays idle
 * until Start has checked the references and set configured_.
 */
#include "game/gameplay/DraGTable.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/Application.h"
#include "engine/services/Culture.h"
#include "engine/ui/Text.h"
#include "game/gameplay/GameModesReport.h"
#include "game/vehicle/CarController.h"

namespace {

constexpr float kNearZone = 30.0f;
constexpr float kCheckInZone = 0.1f;
constexpr float kCheckNear = 0.2f;
constexpr float kCheckFar = 1.0f;
constexpr float kAfterRun = 0.2f;
constexpr float kLightStep = 1.0f;
constexpr float kGreenPhase = 3.0f;

}  // namespace

float DraGTable::StoredBestTime() {
  const float best = engine::PlayerPrefs::GetFloat("BestTime", 0.0f);
  // 0 stands for no best time, so FinishRun takes the first finished run as the best.
  return std::isfinite(best) && best > 0.0f ? best : 0.0f;
}

std::string DraGTable::BoardText(float best, float last) {
  const engine::Culture culture = engine::Culture::Current();
  return "Best Time: <color=yellow>" + culture.FormatFloat(best, "F2") +
         "</color>\nLast Time: <color=green>" + culture.FormatFloat(last, "F2") + "</color>";
}

void DraGTable::Awake() {
  engine::Runtime::Current().Module<GameModesReport>();
}

void DraGTable::Start() {
  if (!dragStartPoint || !dragEndPoint || !bestTimeText) {
    engine::Log::Error("Drag strip \"{}\": start point, end point or board missing; the timer is off",
                       gameObject().name());
    return;
  }
  configured_ = true;
  carController = engine::FindObjectOfType<Tarquel::Kelm::CarController>();
  ShowBoard(StoredBestTime(), 0.0f);
  SetAll(gray);
  timeUpdate = 0.0f;
}

float DraGTable::CarSpeedKph() const {
  const Tarquel::Kelm::CarController* car = carController.get();
  // The magnitude counts, so rolling backwards at 6 km/h is a false start as well.
  return car ? std::abs(car->SpeedKPH()) : 0.0f;
}

void DraGTable::Update() {
  if (!configured_) return;
  Tarquel::Kelm::CarController* car = carController.get();
  if (!car) return;
  const glm::vec3 position = car->transform().position();
  const float dt = engine::Time::DeltaTime();

  if (timerRunning) {
    currentTime += dt;
    ShowBoard(StoredBestTime(), currentTime);
    // The finish is tested before the limit, so a car that arrives in the frame that passes 50 s
    // still finishes.
    if (glm::distance(position, dragEndPoint->position()) <= endProximity) {
      FinishRun();
      return;
    }
    if (currentTime >= kRunLimit) {
      StopRun();
      return;
    }
  }

  timeUpdate -= dt;
  // Both flags are needed: isStaging covers the lights before green, timerRunning a run that
  // outlasts the green phase, when isStaging is already false.
  if (timeUpdate > 0.0f || timerRunning || isStaging) return;

  const float distance = glm::distance(position, dragStartPoint->position());
  if (distance <= startProximity) {
    if (CarSpeedKph() < kStageSpeedKph) {
      isStaging = true;
      // A sequence still in its green phase after a finish would turn the new one's lights off.
      if (stagingRoutine) StopCoroutine(stagingRoutine);
      stagingRoutine = StartCoroutine(StartSequence());
    }
    timeUpdate = kCheckInZone;
  } else if (distance <= kNearZone) {
    timeUpdate = kCheckNear;
  } else {
    timeUpdate = kCheckFar;
  }
}

engine::Routine DraGTable::StartSequence() {
  SetAll(gray);
  if (!tables.empty()) {
    SetTable(0, yellow);
    co_await engine::WaitForSeconds{kLightStep};
  }
  if (tables.size() >= 2) {
    SetTable(1, yellow);
    co_await engine::WaitForSeconds{kLightStep};
  }
  // A car creeping at 3 km/h passes: staging needs less than 2 km/h, but only 5 or more is a false
  // start.
  if (CarSpeedKph() >= kFalseStartKph) {
    SetAll(gray);
    isStaging = false;
    ++counts_.falseStarts;
    engine::Log::Info("Drag strip: false start at {} km/h", CarSpeedKph());
    co_return;
  }
  SetAll(green);
  currentTime = 0.0f;
  timerRunning = true;
  ++counts_.runsStarted;
  ShowBoard(StoredBestTime(), currentTime);
  // Update already times the run during this wait. A finish within these 3 s clears isStaging
  // itself, and this coroutine then still turns the lights off unless a new sequence stops it.
  co_await engine::WaitForSeconds{kGreenPhase};
  SetAll(gray);
  isStaging = false;
}

void DraGTable::FinishRun() {
  timerRunning = false;
  isStaging = false;
  float best = StoredBestTime();
  // An equal time does not count as beaten: with 12.40 stored, 12.40 leaves it and 12.30 is saved.
  if (best <= 0.0f || currentTime < best) {
    best = currentTime;
    engine::PlayerPrefs::SetFloat("BestTime", best);
    if (!engine::PlayerPrefs::Save()) engine::Log::Error("Drag strip: the best time could not be saved");
  }
  ++counts_.runsFinished;
  ShowBoard(best, currentTime);
  timeUpdate = kAfterRun;
}

void DraGTable::StopRun() {
  timerRunning = false;
  isStaging = false;
  ++counts_.timeouts;
  // The best time stays as stored; the board shows the aborted time as the last one.
  ShowBoard(StoredBestTime(), currentTime);
  SetAll(gray);
  timeUpdate = kAfterRun;
}

void DraGTable::ShowBoard(float best, float last) {
  if (engine::Text* board = bestTimeText.get()) board->SetText(BoardText(best, last));
}

void DraGTable::SetAll(const std::shared_ptr<engine::Material>& material) {
  for (int i = 0; i < static_cast<int>(tables.size()); ++i) SetTable(i, material);
}

void DraGTable::SetTable(int index, const std::shared_ptr<engine::Material>& material) {
  if (index < 0 || index >= static_cast<int>(tables.size())) return;
  if (engine::MeshRenderer* table = tables[static_cast<std::size_t>(index)].get())
    table->SetSharedMaterial(material);
}
