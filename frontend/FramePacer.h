#pragma once

#include <chrono>

namespace frontend {

/// Keeps a window's frames to the game's pace: with vertical sync on (a swap interval above 0)
/// the swap waits and the pacer does not; otherwise it sleeps to the target frame rate (none:
/// as fast as possible). `Delta` gives the real seconds since the previous frame, capped so a
/// stall (a dragged window, a breakpoint) does not become one huge step.
class FramePacer {
 public:
  static constexpr float kMaxDelta = 0.1f;

  /// `targetFrameRate` <= 0: unlimited. `vsync`: the swap already paces.
  void Wait(int targetFrameRate, bool vsync);
  /// Seconds since the previous call (1/60 on the first call).
  float Delta();

 private:
  using Clock = std::chrono::steady_clock;
  Clock::time_point deadline_{};
  Clock::time_point last_{};
  bool started_ = false;
};

}  // namespace frontend
