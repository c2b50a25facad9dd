/*
 * Runs a one-way state machine from a repeating coroutine: wait for the car to pass the line, wait
 * for it to leave the ground, measure, then show the result. Start binds the scene objects and
 * launches the loop, and each Check moves at most one state forward. The label and lastDistance
 * carry the measurement between checks.
 */
#include "game/gameplay/TrampScore.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/services/Culture.h"
#include "engine/ui/Text.h"
#include "game/gameplay/GameModesReport.h"
#include "game/gameplay/QB_GameManager.h"
#include "game/vehicle/Axle.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/Torvix.h"

namespace {

constexpr const char* kMetre = " \u043c";

}  // namespace

// A missing wheel counts as off the ground, so an axle with only a left wheel is judged by that
// wheel alone.
bool TrampScore::AllWheelsAirborne(const Tarquel::Kelm::CarController* car) {
  if (!car) return true;
  for (const Tarquel::Kelm::Axle& axle : car->Axles()) {
    const Tarquel::Kelm::Torvix* left = axle.LeftWheel();
    const Tarquel::Kelm::Torvix* right = axle.RightWheel();
    if ((left && left->Grounded()) || (right && right->Grounded())) return false;
  }
  return true;
}

std::string TrampScore::DistanceText(float metres, bool final) {
  const std::string number = engine::Culture::Current().FormatFloat(metres, "0") + kMetre;
  return final ? "<color=red>" + number + "</color>" : number;
}

const char* TrampScore::StateName(State value) {
  switch (value) {
    case State::WaitingForPass:
      return "WaitingForPass";
    case State::WaitingAirborne:
      return "WaitingAirborne";
    case State::Counting:
      return "Counting";
    case State::ShowResult:
      return "ShowResult";
  }
  return "WaitingForPass";
}

void TrampScore::Awake() {
  engine::Runtime::Current().Module<GameModesReport>();
}

void TrampScore::Start() {
  ShowLabel(false);
  auto* manager = engine::FindObjectOfType<Norvane::QB_GameManager>();
  if (engine::Transform* line = startTrasmpline.get(); line && manager && manager->mapOrigin) {
    line->SetParent(manager->mapOrigin.get(), true);
  }
  car = engine::FindObjectOfType<Tarquel::Kelm::CarController>();
  if (!loopStarted_) StartCoroutine(CheckLoop());
}

engine::Routine TrampScore::CheckLoop() {
  loopStarted_ = true;
  // Read once before the loop, so a later change of checkInterval does not alter the running loop.
  const float interval = checkInterval;
  for (;;) {
    Check();
    co_await engine::WaitForSeconds{interval};
  }
}

void TrampScore::ShowLabel(bool shown) {
  if (engine::Text* label = scoreText.get()) label->gameObject().SetActive(shown);
}

void TrampScore::Check() {
  const Tarquel::Kelm::CarController* meterCar = car.get();
  const engine::Transform* line = startTrasmpline.get();
  engine::Text* label = scoreText.get();
  if (!meterCar || !line || !label) return;
  // Both positions are in world space, so a shift that moves car and line equally leaves their
  // difference alone: 112 - 100 and 12 - 0 both give 12.
  const float carZ = meterCar->transform().position().z;
  const float lineZ = line->position().z;
  switch (state) {
    case State::WaitingForPass:
      if (carZ > lineZ) {
        lastDistance = 0.0f;
        label->SetText(DistanceText(0.0f, false));
        ShowLabel(true);
        state = State::WaitingAirborne;
      }
      break;
    case State::WaitingAirborne:
      // No distance is written on this step; if a wheel is down again by the next check, the final
      // result is 0.
      if (CarAirborne()) state = State::Counting;
      break;
    case State::Counting:
      if (CarAirborne()) {
        // A car that has dropped back behind the line reads 0: 98 - 100 is clamped from -2.
        lastDistance = std::max(0.0f, carZ - lineZ);
        label->SetText(DistanceText(lastDistance, false));
      } else {
        showResultUntil = engine::Time::ElapsedTime() + resultDisplayDuration;
        // Shows the distance of the last airborne check, not the position at this one.
        label->SetText(DistanceText(lastDistance, true));
        state = State::ShowResult;
      }
      break;
    case State::ShowResult:
      // Nothing leaves this state. With the default 120 seconds, a landing at 40 hides the label
      // from 160 on.
      if (engine::Time::ElapsedTime() >= showResultUntil) ShowLabel(false);
      break;
  }
}
