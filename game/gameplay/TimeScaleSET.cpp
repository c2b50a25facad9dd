/*
 * Toggles a slider object between a slow-motion state and a hidden state at value 1, and keeps the
 * orbit camera's follow flag opposite to the object's active state. Both entry points change the
 * object's activity before writing the slider, since the value handler reads that activity.
 */
#include "game/gameplay/TimeScaleSET.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Slider.h"
#include "game/gameplay/GameModesReport.h"
#include "game/vehicle/QB_OrbitalCameraController.h"

void TimeScaleSET::Awake() {
  engine::Runtime::Current().Module<GameModesReport>();
}

void TimeScaleSET::Start() {
  orbitalCameraController = engine::FindObjectOfType<Norvane::QB_OrbitalCameraController>();
  if (!Configured()) {
    engine::Log::Error("Slow-motion panel \"{}\": slider or slider object missing; the panel is off",
                       gameObject().name());
  }
}

bool TimeScaleSET::Configured() const {
  return timeSlider && timeScaleSlider;
}

void TimeScaleSET::SetFollow(bool follow) {
  if (Norvane::QB_OrbitalCameraController* camera = orbitalCameraController.get()) {
    camera->followTargetYRotation = follow;
  }
}

void TimeScaleSET::ChangeTimeScale() {
  if (!Configured()) return;
  engine::GameObject& object = *timeSlider;
  if (object.activeSelf()) {
    object.SetActive(false);
    // The object is already inactive here, so a value-change callback raised by this write returns
    // early in ChangeTimeScaleValue.
    timeScaleSlider->SetValue(1.0f);
  } else {
    object.SetActive(true);
    timeScaleSlider->SetValue(timeScaleLastValue);
  }
  SetFollow(!object.activeSelf());
}

void TimeScaleSET::ChangeTimeScaleValue() {
  if (!Configured()) return;
  engine::GameObject& object = *timeSlider;
  if (timeScaleSlider->value() < kFullSpeed || !object.activeSelf()) return;
  // The next button press reopens at 0.5; a remembered 0.99 or more would meet the hide condition
  // straight away.
  timeScaleLastValue = kSlowValue;
  object.SetActive(false);
  // Hidden means normal speed: exactly 1, which the follow-flag writers test for.
  timeScaleSlider->SetValue(1.0f);
  SetFollow(true);
}
