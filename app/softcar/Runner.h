#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/softcar/Frontend.h"
#include "app/softcar/RunOptions.h"
#include "app/softcar/RunReport.h"
#include "engine/input/ScriptedInput.h"

namespace engine {
class ComponentRegistry;
class Runtime;
}  // namespace engine

namespace softcar {

/// Runs the game once as the run contract says:
/// 1. reads the scripted input and the preferences document, refusing either as a whole when it
///    cannot be used (status 2, nothing runs);
/// 2. copies the preferences document into the data folder;
/// 3. builds the runtime over the content folder, registers the engine's, the game's and the
///    sample's component types and the game's start-up hooks, aims scripted clicks and drags at
///    the UI (hit-tested by the engine, with or without a frontend), and, without a window,
///    records the URLs that Application.OpenURL accepts instead of opening them;
/// 4. runs the start-up hooks, then loads the scene (by name, else build index 0);
/// 5. ticks frames until the time or frame limit, the window closes, Application.Quit is called
///    (the run ends after that frame) or a scripted click names nothing (status 2);
/// 6. writes the screenshot, sound and report.
/// A frontend is attached when a window is wanted and a display is there, or when a screenshot or
/// audio output is asked for; otherwise none.
///
/// Headless runs tick frames of `--frame-dt` (default 1/60 s); with neither `--seconds` nor
/// `--frames` they stop after `kDefaultHeadlessSeconds`. Exit statuses: see ExitStatus.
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
  bool ReadInputs();
  bool ResolveScene(engine::Runtime& runtime, int& buildIndex) const;
  void InstallInput(engine::Runtime& runtime);
  bool Finished(const engine::Runtime& runtime, long long frames) const;
  int WriteReport(engine::Runtime& runtime, RunFacts facts, int status) const;

  RunOptions options_;
  std::optional<engine::ScriptedInput> script_;
  std::optional<std::string> preferences_;
  std::unique_ptr<engine::ComponentRegistry> registry_;  // outlives the runtime
  std::unique_ptr<Frontend> frontend_;
};

}  // namespace softcar
