#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "engine/core/RuntimeModule.h"

namespace engine {
class Runtime;
}

class TrampScore;

/// The run report's view of the driving scene's gadgets, one section each (the scene's first
/// component of the kind at the end of the run; a section is left out when the scene has none):
/// - "drag" (`DraGTable`): `state` (idle, staging, timingGreen, timing), `runsStarted`,
///   `runsFinished`, `falseStarts`, `timeouts`, `lastTime`, `storedBest` ("BestTime", 0 for none),
///   `board` (the board's plain text) with `boardBest`, `boardLast` (its two numbers read back)
///   and `boardDecimals` (digits after the separator of the last time).
/// - "ramp" (`TrampScore`): `state`, `lastDistance`, `tracked` (the flight past the start line
///   measured every fixed step while all wheels were off the ground, from the pass to the
///   meter's result), `label` (plain text), `labelNumber`, `labelRed`, `labelShown`.
/// - "garage" (`UI_GameManager`): `car`, `modification`, `selectShown`, `adsShown`, `adsLabel`.
/// - "timeScale" (`TimeScaleSET`): `value` (the time scale), `sliderShown`, `follow` (the orbit
///   camera's follow flag; null without one).
/// A scene without the component gets an empty section. Created by the first of those
/// components to wake.
class GameModesReport final : public engine::RuntimeModule {
 public:
  explicit GameModesReport(engine::Runtime& runtime);

  void AfterFixedUpdate() override;
  void SceneUnloaded() override;

 private:
  static void WriteDrag(nlohmann::json& section);
  void WriteRamp(nlohmann::json& section) const;
  static void WriteGarage(nlohmann::json& section);
  static void WriteTimeScale(nlohmann::json& section);

  engine::Ref<TrampScore> meter_;
  float tracked_ = 0.0f;
};
