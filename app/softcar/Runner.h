#pragma once

#include <memory>

#include "app/softcar/Frontend.h"
#include "app/softcar/RunOptions.h"

namespace engine {
class ComponentRegistry;
class Runtime;
}  // namespace engine

namespace softcar {

/// Runs the game once as the run contract says: builds the runtime over the content folder,
/// registers the engine's, the game's and the sample's component types, loads the scene (by name,
/// else build index 0), feeds the scripted input, ticks frames until the time or frame limit (or
/// until the window closes), and writes the report. A frontend is attached when a window is wanted
/// and a display is there, or when a screenshot or audio output is asked for; otherwise none.
///
/// Headless runs tick frames of `--frame-dt` (default 1/60 s); with neither `--seconds` nor
/// `--frames` they stop after `kDefaultHeadlessSeconds`. Exit status: 0 done, 2 bad arguments or an
/// unknown scene (or an unwritable report), 3 when a report section flags non-finite state.
class Runner {
 public:
  static constexpr float kDefaultFrameDelta = 1.0f / 60.0f;
  static constexpr double kDefaultHeadlessSeconds = 10.0;

  explicit Runner(RunOptions options);
  ~Runner();
  Runner(const Runner&) = delete;
  Runner& operator=(const Runner&) = delete;

  int Run();

 private:
  bool ResolveScene(engine::Runtime& runtime, int& buildIndex) const;
  void InstallInput(engine::Runtime& runtime) const;
  bool Finished(const engine::Runtime& runtime, long long frames) const;
  int WriteReport(const engine::Runtime& runtime, const std::string& scene, long long frames,
                  double wallSeconds) const;

  RunOptions options_;
  std::unique_ptr<engine::ComponentRegistry> registry_;  // outlives the runtime
  std::unique_ptr<Frontend> frontend_;
};

}  // namespace softcar
