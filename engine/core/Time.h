#pragma once

#include <cstdint>

namespace engine {

/// Clock of one runtime. Fixed steps run from an accumulator of scaled time; a time scale of 0
/// stops game time (and with it the fixed steps) while unscaled time runs on.
struct TimeState {
  float deltaTime = 0;           // scaled frame delta (capped by maximumDeltaTime)
  float unscaledDeltaTime = 0;   // the frame's real delta
  float smoothDeltaTime = 0;     // smoothed scaled delta
  float fixedDeltaTime = 0.02f;  // project setting
  float maximumDeltaTime = 1.0f / 3.0f;
  float timeScale = 1;
  double time = 0;               // scaled seconds since start
  double unscaledTime = 0;       // unscaled seconds since start
  double fixedTime = 0;          // scaled time of the current or last fixed step
  double fixedAccumulator = 0;
  std::int64_t frameCount = 0;
  std::int64_t fixedStepCount = 0;
  bool inFixedTimeStep = false;
};

/// Static access to the current runtime's clock, as game code reads it.
class Time {
 public:
  /// Scaled frame delta; inside FixedUpdate it is the fixed step.
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float SmoothDeltaTime();
  static float FixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  static float TimeScale();
  /// Any value >= 0; negative values are clamped to 0.
  static void SetTimeScale(float scale);
  static float MaximumDeltaTime();
  static void SetMaximumDeltaTime(float seconds);
  /// Scaled seconds since the runtime started.
  static float ElapsedTime();
  static float UnscaledTime();
  static float FixedTime();
  /// Wall-clock seconds since the runtime was created.
  static float RealtimeSinceStartup();
  static std::int64_t FrameCount();
  static bool InFixedTimeStep();
};

}  // namespace engine
