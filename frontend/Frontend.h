#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "frontend/DrawList.h"
#include "frontend/FramePacer.h"
#include "frontend/OnScreenControls.h"
#include "frontend/Screenshot.h"

namespace engine {
class Runtime;
}

namespace frontend {

class GlContext;
class ImGuiLayer;
class SceneRenderer;
class TextureCache;
class UiDrawer;
class GuiDrawer;
class RenderTarget;
class AudioPlayer;

/// What a frontend is asked to do.
struct FrontendConfig {
  bool window = true;                // a window on the display; false: offscreen drawing
  std::filesystem::path screenshot;  // written by Finish; empty: none
  std::filesystem::path audioOut;    // sound recorded through the loopback device; empty: none
  int width = 1280;                  // window / picture size in pixels
  int height = 720;
  bool onScreenControls = true;    // draw and work the touch-style controls
  bool sound = true;               // play through the system device in a window
  bool offscreenPictures = false;  // make the offscreen context even without a screenshot (tests)
};

/// The game's window, picture and sound: draws a runtime's render model, UI model, immediate-mode
/// labels and on-screen controls, feeds the keyboard and mouse into its input, and plays its
/// audio model. In a window every frame is drawn and shown at the game's frame pace; offscreen
/// (headless) only the picture that `Finish` writes (or `Render` asks for) is drawn. Sound goes to
/// the system device in a window (silently when there is none) and to a loopback recording with
/// `audioOut`. One runtime at a time: the first call that gets a runtime attaches to it.
class Frontend {
 public:
  /// Null (after a log line) when neither the window nor the offscreen context can be made.
  static std::unique_ptr<Frontend> Create(const FrontendConfig& config);
  ~Frontend();
  Frontend(const Frontend&) = delete;
  Frontend& operator=(const Frontend&) = delete;

  /// Handles window and input events; false once the window was closed.
  bool PollEvents(engine::Runtime& runtime);
  /// Real seconds since the previous frame (window runs).
  float NextFrameDelta() { return pacer_.Delta(); }
  /// The frame's work after the GUI pass: sound; in a window also drawing, showing and pacing.
  void DrawFrame(engine::Runtime& runtime);
  /// Writes the screenshot and the recording that were asked for; false when one failed.
  bool Finish(engine::Runtime& runtime);

  /// Draws the runtime's current state into the back buffer and returns the picture (tests,
  /// screenshots). Null context (sound-only frontend): an empty picture.
  Image Render(engine::Runtime& runtime);

  bool windowed() const;
  bool hasGraphics() const { return gl_ != nullptr; }
  OnScreenControls& controls() { return controls_; }
  SceneRenderer* renderer() { return scene_.get(); }
  AudioPlayer* audio() { return audio_.get(); }
  GlContext* gl() { return gl_.get(); }
  /// Milliseconds of the last frame's UI pass (retained UI, immediate labels, controls, ImGui).
  double uiMilliseconds() const { return uiMilliseconds_; }
  /// Frames drawn so far.
  std::uint64_t framesDrawn() const { return framesDrawn_; }

 private:
  explicit Frontend(const FrontendConfig& config);
  void Attach(engine::Runtime& runtime);
  void ApplyDisplaySettings(engine::Runtime& runtime);
  void DrawInto(engine::Runtime& runtime, int width, int height, float delta, unsigned target);
  /// The window's frame: at the display state's size, scaled to the window when they differ.
  void DrawWindow(engine::Runtime& runtime, float delta);

  FrontendConfig config_;
  std::unique_ptr<GlContext> gl_;
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<ImGuiLayer> imgui_;
  std::unique_ptr<UiDrawer> ui_;
  std::unique_ptr<GuiDrawer> gui_;
  /// Offscreen only: the frame is composed in a framebuffer of the screen size (the hidden
  /// window's own surface keeps the size it was made with).
  std::unique_ptr<RenderTarget> composite_;
  /// Window only, while the display state's size differs from the window's.
  std::unique_ptr<RenderTarget> windowPicture_;
  std::unique_ptr<AudioPlayer> audio_;
  OnScreenControls controls_;
  FramePacer pacer_;
  DrawList list_;
  engine::Runtime* attached_ = nullptr;
  std::uint64_t displayVersion_ = 0;
  std::uint64_t framesDrawn_ = 0;
  double uiMilliseconds_ = 0.0;
  bool closed_ = false;
};

}  // namespace frontend
