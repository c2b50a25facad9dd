#pragma once

namespace engine {

/// Static access to the current runtime's display (`DisplayState`): screen size in pixels
/// (1280 x 720 until the frontend or the game sets another), full-screen flag, target frame rate.
/// Screen coordinates have their origin at the bottom-left corner, y up. Without a current
/// runtime the getters return the defaults and the setters do nothing.
class Screen {
 public:
  static int width();
  static int height();
  static bool fullScreen();
  static void SetResolution(int width, int height, bool fullScreen);
  static void SetFullScreen(bool fullScreen);
  static int targetFrameRate();
  /// The application's frame-rate target; 0 or below means unlimited (-1).
  static void SetTargetFrameRate(int fps);
};

}  // namespace engine
