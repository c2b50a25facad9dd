#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace softcar {

/// A small component of the engine sample scene: it watches one object (the falling box), reads one
/// scripted input axis every frame and counts the ticks of a routine, and reports them in the run
/// report's "sample" section: `restingHeight` (the watched object's height at the end),
/// `restingSpeed` (its rigid body's speed at the end), `nonFiniteBodies` (1 when its position is not
/// finite), `routineTicks`, `axisSeen` (the axis value
/// of largest magnitude seen), `axisFirstFrame` (the first frame it was non-zero, -1 for never) and
/// `buttonPresses` (how often one named button was pressed).
class SampleProbe : public engine::Component {
 public:
  // Editor-set fields.
  engine::Ref<engine::GameObject> watched;
  std::string axis = "Vertical";
  std::string button = "Handbrake";
  float routineInterval = 0.5f;  // seconds (scaled) between routine ticks

  int routineTicks() const { return routineTicks_; }
  float axisSeen() const { return axisSeen_; }
  long long axisFirstFrame() const { return axisFirstFrame_; }

  const char* TypeName() const override { return "SampleProbe"; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Routine CountTicks();

  int routineTicks_ = 0;
  float axisSeen_ = 0;
  long long axisFirstFrame_ = -1;
  int buttonPresses_ = 0;
};

}  // namespace softcar
