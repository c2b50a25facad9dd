/*
 * Turns the player's axes into rate-limited steer, throttle and brake inputs on the car beside it.
 * Awake finds the car, and Update does the rest in one pass: labels first, then steering, then the
 * choice of direction, which decides which pedal half is throttle and which is brake. The inputs
 * read back from the car are the start of the next move, so the smoothing state lives there.
 */
#include "game/vehicle/PlayerCarControl.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/services/Culture.h"
#include "engine/ui/Text.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/QB_Dashboard.h"

namespace Tarquel::Kelm {

namespace {

constexpr float kReverseSwitchKPH = 2.0f;

/// Moves `current` towards `target` by at most deltaTime / time; a rate time that is not positive
/// reaches the target at once.
float MoveAtRate(float current, float target, float deltaTime, float time) {
  // A zero time would divide by zero below. With time 0.1 and a 0.02 s frame the step is 0.2, so 0
  // to 1 takes five frames.
  if (!(time > 0.0f)) return target;
  return engine::Mathf::MoveTowards(current, target, deltaTime / time);
}

}  // namespace

PlayerCarControl::PlayerCarControl() = default;
PlayerCarControl::~PlayerCarControl() = default;

void PlayerCarControl::Awake() {
  _carController = GetComponent<CarController>();
  if (!dashboard) dashboard = engine::FindObjectOfType<Norvane::QB_Dashboard>();
}

float PlayerCarControl::SteerFactor(float speedKPH) const {
  if (steerCurve.length() > 0) return steerCurve.Evaluate(speedKPH);
  // At 50 km/h this gives 0.65; from 100 km/h up it stays at 0.3.
  return 1.0f - 0.7f * std::min(1.0f, std::max(0.0f, speedKPH / 100.0f));
}

void PlayerCarControl::Update() {
  CarController* car = _carController.get();
  if (!car) return;
  const float dt = engine::Time::DeltaTime();
  const float speed = car->SpeedKPH();

  if (Norvane::QB_Dashboard* board = dashboard.get(); board && board->speed) {
    const engine::Culture culture = engine::Culture::Current();
    board->speed->SetText(culture.FormatFloat(speed, "0"));
    if (engine::Text* gear = board->gear.get())
      gear->SetText(car->Reverse() ? std::string("R") : culture.FormatInt(car->gear + 1));
  }

  const float steerTarget = engine::Input::GetAxis("Horizontal") * SteerFactor(speed);
  car->SetSteerInput(MoveAtRate(car->SteerInput(), steerTarget, dt, _steerTime));

  const float pedal = engine::Input::GetAxis("Vertical");
  const float forward = std::clamp(pedal, 0.0f, 1.0f);
  const float back = std::clamp(-pedal, 0.0f, 1.0f);
  const float threshold = car->CalcMotorRPMFromSpeedKPH(kReverseSwitchKPH);
  const float rpm = car->GetMotorRPM();
  // These targets suit forward drive, so the branch that leaves reverse needs no swap.
  float throttleTarget = forward;
  float brakeTarget = back;
  if (car->Reverse()) {
    // The motor speed is compared with its sign: above -threshold the car is almost stopped or
    // already turning forwards. Until then the forward pedal brakes.
    if (forward > 0.0f && rpm > -threshold) {
      car->SetReverse(false);
    } else {
      throttleTarget = back;
      brakeTarget = forward;
    }
  } else if (back > 0.0f && rpm < threshold) {
    car->SetReverse(true);
    throttleTarget = back;
    brakeTarget = forward;
  }
  // This follows the pedal swap, so the cut applies in reverse as well and leaves the brake alone.
  if (speed > car->MaxForwardSpeedKPH()) throttleTarget = 0.0f;

  car->SetThrottleInput(MoveAtRate(car->ThrottleInput(), throttleTarget, dt, _throttleTime));
  car->SetBrakeInput(MoveAtRate(car->BrakeInput(), brakeTarget, dt, _brakeTime));
  car->SetHandbrakeInput(engine::Input::GetKey(engine::KeyCode::Space) ||
                         engine::Input::GetButton("Handbrake"));
}

}  // namespace Tarquel::Kelm
