/*
 * Holds the display settings and raises a version on each accepted call, even one that repeats the
 * current values.
 */
#include "engine/render/DisplayState.h"

#include "engine/core/Log.h"

namespace engine {

DisplayState::DisplayState(Runtime& /*runtime*/) {}

bool DisplayState::SetResolution(int width, int height, bool fullScreen) {
  // Both sides are checked before anything is written, so a refusal leaves size, flag and version
  // alone.
  if (width < 1 || height < 1 || width > kMaxSize || height > kMaxSize) {
    Log::Error("Screen.SetResolution: {}x{} is not a valid resolution (1..{} pixels a side); kept {}x{}", width,
               height, kMaxSize, width_, height_);
    return false;
  }
  width_ = width;
  height_ = height;
  fullScreen_ = fullScreen;
  ++version_;
  return true;
}

void DisplayState::SetFullScreen(bool fullScreen) {
  fullScreen_ = fullScreen;
  ++version_;
}

void DisplayState::SetTargetFrameRate(int fps) {
  // 0 and -30 both become -1.
  targetFrameRate_ = fps <= 0 ? -1 : fps;
  ++version_;
}

}  // namespace engine
