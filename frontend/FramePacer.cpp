#include "frontend/FramePacer.h"

#include <algorithm>
#include <thread>

namespace frontend {

void FramePacer::Wait(int targetFrameRate, bool vsync) {
  const Clock::time_point now = Clock::now();
  if (vsync || targetFrameRate <= 0) {
    deadline_ = now;
    return;
  }
  const auto period =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / targetFrameRate));
  // Keep a steady rhythm, but do not try to catch up after falling far behind.
  deadline_ = std::max(deadline_ + period, now - period);
  if (deadline_ > now) std::this_thread::sleep_until(deadline_);
}

float FramePacer::Delta() {
  const Clock::time_point now = Clock::now();
  if (!started_) {
    started_ = true;
    last_ = now;
    return 1.0f / 60.0f;
  }
  const float dt = std::chrono::duration<float>(now - last_).count();
  last_ = now;
  return std::clamp(dt, 1e-4f, kMaxDelta);
}

}  // namespace frontend
