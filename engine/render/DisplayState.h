#pragma once

#include <cstdint>

#include "engine/core/RuntimeModule.h"

namespace engine {

class Runtime;

/// The display of one runtime: window size in pixels, full-screen flag and the frame-rate target.
/// The frontend writes the window's drawable size at start (and when the player resizes it); the
/// game's requests set the size the picture is drawn at, scaled to the window, and a full-screen
/// request is recorded without taking over the desktop. Headless pictures have this size. Read
/// through the `Screen` facade.
class DisplayState : public RuntimeModule {
 public:
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;
  static constexpr int kMaxSize = 16384;

  explicit DisplayState(Runtime& runtime);

  int width() const { return width_; }
  int height() const { return height_; }
  bool fullScreen() const { return fullScreen_; }
  /// Frames per second the frontend paces to; -1 = as fast as the platform allows.
  int targetFrameRate() const { return targetFrameRate_; }

  /// Sizes below 1 or above kMaxSize pixels are refused (returns false, logs an error, changes
  /// nothing).
  bool SetResolution(int width, int height, bool fullScreen);
  void SetFullScreen(bool fullScreen);
  void SetTargetFrameRate(int fps);

  /// Moves on every change.
  std::uint64_t version() const { return version_; }

 private:
  int width_ = kDefaultWidth;
  int height_ = kDefaultHeight;
  bool fullScreen_ = false;
  int targetFrameRate_ = -1;
  std::uint64_t version_ = 1;
};

}  // namespace engine
