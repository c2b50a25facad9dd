#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace frontend {

/// How the GL context is shown: a resizable window on the display, or a hidden window of SDL's
/// offscreen video driver (EGL on Mesa), which needs no display at all.
enum class DisplayMode { Window, Offscreen };

/// An SDL window with an OpenGL 3.3 core context whose functions come through libepoxy. Owns the
/// SDL video subsystem while it lives. Only one exists at a time.
class GlContext {
 public:
  /// Null (after a log line) when SDL or the context cannot be set up. The offscreen mode selects
  /// SDL's offscreen driver; the window mode uses the platform's default driver.
  static std::unique_ptr<GlContext> Create(DisplayMode mode, int width, int height, const std::string& title);
  ~GlContext();
  GlContext(const GlContext&) = delete;
  GlContext& operator=(const GlContext&) = delete;

  DisplayMode mode() const { return mode_; }
  SDL_Window* window() const { return window_; }
  void* glContext() const { return context_; }

  /// Size of the drawable in pixels (may differ from the window size on high-density displays).
  int drawableWidth() const;
  int drawableHeight() const;
  /// Resizes the window (and in offscreen mode its surface); sizes below 1 are ignored.
  void Resize(int width, int height);
  /// The window covers the desktop (the game's full-screen requests never make it so).
  bool isFullScreen() const;
  /// Swap interval: 0 off, 1 every vertical blank; false when the driver refuses.
  bool SetSwapInterval(int interval);
  int swapInterval() const { return swapInterval_; }
  void Swap();

  /// True when a display is reachable with the default video driver (a window can open).
  static bool DisplayAvailable();

 private:
  GlContext(DisplayMode mode, SDL_Window* window, void* context);

  DisplayMode mode_;
  SDL_Window* window_;
  void* context_;
  int swapInterval_ = -1;
};

}  // namespace frontend
