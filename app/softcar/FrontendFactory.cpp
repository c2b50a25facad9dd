#include "app/softcar/Frontend.h"
#include "engine/core/Log.h"

namespace softcar {

// The frontend library adapts its window/offscreen drawer to `Frontend` here; until it does, every
// run is headless and pictures or sound that were asked for are reported as not written.
std::unique_ptr<Frontend> CreateFrontend(const FrontendOptions& options) {
  if (!options.screenshot.empty() || !options.audioOut.empty()) {
    engine::Log::Error("This build has no frontend: the screenshot and audio output are not written");
  } else if (options.window) {
    engine::Log::Warning("This build has no frontend: running headless");
  }
  return nullptr;
}

}  // namespace softcar
