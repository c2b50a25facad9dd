#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Slider;
}  // namespace engine

namespace Norvane {
class QB_OrbitalCameraController;
}

/// The slow-motion panel: its button shows the time-scale slider at `timeScaleLastValue` (slow
/// motion) or hides it at 1 (normal speed); dragging the shown slider to 0.99 or more hides it
/// again at exactly 1. The orbit camera follows the car's heading exactly while the slider is
/// hidden. The time scale itself is applied by the game-scene manager from the slider's value.
/// Without its slider or slider object it logs an error and does nothing.
class TimeScaleSET : public engine::Component {
 public:
  static constexpr float kFullSpeed = 0.99f;
  static constexpr float kSlowValue = 0.5f;

  engine::Ref<engine::GameObject> timeSlider;  ///< the object holding the slider
  engine::Ref<engine::Slider> timeScaleSlider;
  float timeScaleLastValue = kSlowValue;
  engine::Ref<Norvane::QB_OrbitalCameraController> orbitalCameraController;  ///< found at start

  /// Bound to the slow-motion button.
  void ChangeTimeScale();
  /// Bound to the slider's value change.
  void ChangeTimeScaleValue();

  const char* TypeName() const override { return "TimeScaleSET"; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  bool Configured() const;
  void SetFollow(bool follow);
};
