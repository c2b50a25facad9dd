#pragma once

#include <filesystem>
#include <memory>

namespace engine {
class Runtime;
}

namespace softcar {

/// What the runner asks of the frontend.
struct FrontendOptions {
  bool window = true;                // false: draw offscreen (headless screenshot)
  std::filesystem::path screenshot;  // empty: none
  std::filesystem::path audioOut;    // empty: none
  /// Written instead when no window opens and no screenshot was asked for (a run without a
  /// display still shows what it drew); empty: none.
  std::filesystem::path fallbackScreenshot;
};

/// The seam between the game runner and the frontend (window, drawing, sound, keyboard and mouse).
/// The runner drives the loop; the frontend feeds the input module, draws the runtime's render and
/// UI models from the runtime's frame hook and plays its audio model. A headless run without a
/// screenshot or audio output has no frontend at all (the pointer is null).
class Frontend {
 public:
  virtual ~Frontend() = default;

  /// Polls window and input events and feeds them to the runtime's input module; false once the
  /// user closed the window.
  virtual bool PollEvents(engine::Runtime& runtime) = 0;
  /// Unscaled seconds of the frame about to run (the real time since the last frame).
  virtual float NextFrameDelta() = 0;
  /// Draws the frame; called from the runtime's frame hook, after the GUI pass.
  virtual void DrawFrame(engine::Runtime& runtime) = 0;
  /// At the end of the run: writes the screenshot and the audio output that were asked for;
  /// false (after a log line) when one could not be written.
  virtual bool Finish(engine::Runtime& runtime) = 0;
  /// Whether a window opened (false: the frontend draws offscreen or only plays sound).
  virtual bool windowed() const = 0;
};

/// The frontend of this build for `options`, or null (with a log line) when the build has none.
/// app/softcar/FrontendFactory.cpp is where the frontend library plugs in.
std::unique_ptr<Frontend> CreateFrontend(const FrontendOptions& options);

}  // namespace softcar
