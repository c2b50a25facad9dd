#include <memory>
#include <utility>

#include "app/softcar/Frontend.h"
#include "engine/core/Log.h"

#if SOFTCAR_HAS_FRONTEND
#include "frontend/Frontend.h"
#endif

namespace softcar {

#if SOFTCAR_HAS_FRONTEND
namespace {

/// The SDL/OpenGL/OpenAL frontend behind the runner's seam.
class WindowFrontend final : public Frontend {
 public:
  explicit WindowFrontend(std::unique_ptr<frontend::Frontend> impl) : impl_(std::move(impl)) {}

  bool PollEvents(engine::Runtime& runtime) override { return impl_->PollEvents(runtime); }
  float NextFrameDelta() override { return impl_->NextFrameDelta(); }
  void DrawFrame(engine::Runtime& runtime) override { impl_->DrawFrame(runtime); }
  bool Finish(engine::Runtime& runtime) override { return impl_->Finish(runtime); }
  bool windowed() const override { return impl_->windowed(); }

 private:
  std::unique_ptr<frontend::Frontend> impl_;
};

}  // namespace

std::unique_ptr<Frontend> CreateFrontend(const FrontendOptions& options) {
  frontend::FrontendConfig config;
  config.window = options.window;
  config.screenshot = options.screenshot;
  config.audioOut = options.audioOut;
  if (!options.window && config.screenshot.empty()) config.screenshot = options.fallbackScreenshot;
  auto impl = frontend::Frontend::Create(config);
  if (impl && options.window && !impl->windowed() && config.screenshot.empty() &&
      !options.fallbackScreenshot.empty()) {
    // The window did not open: draw offscreen and keep the last picture where the fallback says.
    impl.reset();
    config.window = false;
    config.screenshot = options.fallbackScreenshot;
    impl = frontend::Frontend::Create(config);
  }
  if (!impl) {
    engine::Log::Error("The frontend could not start: running headless without pictures or sound output");
    return nullptr;
  }
  return std::make_unique<WindowFrontend>(std::move(impl));
}

#else

// A build without the frontend: every run is headless and pictures or sound that were asked for
// are reported as not written.
std::unique_ptr<Frontend> CreateFrontend(const FrontendOptions& options) {
  if (!options.screenshot.empty() || !options.audioOut.empty()) {
    engine::Log::Error("This build has no frontend: the screenshot and audio output are not written");
  } else if (options.window) {
    engine::Log::Warning("This build has no frontend: running headless");
  }
  return nullptr;
}

#endif

}  // namespace softcar
