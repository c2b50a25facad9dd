#include "app/softcar/Runner.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/softcar/RunReport.h"
#include "app/softcar/SampleComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentModule.h"
#include "engine/content/EngineComponents.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/GizmoWorld.h"
#include "engine/input/InputModule.h"
#include "engine/input/KeyMapping.h"
#include "engine/input/ScriptedInput.h"
#include "game/GameRegistration.h"

namespace softcar {
namespace {

bool DisplayAvailable() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

std::filesystem::path DefaultScreenshotPath() {
  std::error_code ec;
  std::filesystem::path dir = std::filesystem::temp_directory_path(ec);
  if (ec) dir = ".";
  return dir / "softcar-screenshot.png";
}

}  // namespace

Runner::Runner(RunOptions options)
    : options_(std::move(options)), registry_(std::make_unique<engine::ComponentRegistry>()) {}

Runner::~Runner() = default;

int Runner::Run() {
  engine::Log::ResetCounts();
  const bool wantWindow = !options_.headless && DisplayAvailable();
  // Without --headless the run shows what it drew: in a window, or else in a screenshot.
  const std::filesystem::path fallback =
      options_.headless ? std::filesystem::path() : DefaultScreenshotPath();
  if (wantWindow || !options_.screenshot.empty() || !options_.audioOut.empty() || !fallback.empty()) {
    frontend_ = CreateFrontend(FrontendOptions{wantWindow, options_.screenshot, options_.audioOut, fallback});
  }
  const bool headless = !(frontend_ && frontend_->windowed());

  engine::Runtime runtime(engine::RuntimeOptions{
      .contentRoot = options_.content, .dataFolder = options_.dataDir, .headless = headless});

  engine::RegisterEngineComponents(*registry_);
  RegisterGameComponents(*registry_);
  RegisterSampleComponents(*registry_);
  RegisterGameLoaders(engine::ContentModule::Install(runtime, *registry_));
  runtime.Module<engine::GizmoWorld>().SetForced(options_.gizmos);

  int buildIndex = 0;
  if (!ResolveScene(runtime, buildIndex)) return kExitBadArguments;
  InstallInput(runtime);
  if (frontend_) runtime.SetFrameHook([this, &runtime] { frontend_->DrawFrame(runtime); });

  runtime.LoadSceneNow(buildIndex);
  const std::string scene = runtime.activeScene().name;
  engine::Log::Info("Running scene \"{}\" ({})", scene, headless ? "headless" : "window");

  const auto begin = std::chrono::steady_clock::now();
  long long frames = 0;
  while (!Finished(runtime, frames)) {
    if (frontend_ && !frontend_->PollEvents(runtime)) break;
    const float dt = options_.frameDt ? *options_.frameDt
                     : headless       ? kDefaultFrameDelta
                                      : frontend_->NextFrameDelta();
    runtime.Tick(dt);
    ++frames;
  }
  const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  if (frontend_) frontend_->Finish(runtime);
  return WriteReport(runtime, scene, frames, wallSeconds);
}

bool Runner::ResolveScene(engine::Runtime& runtime, int& buildIndex) const {
  engine::SceneLoader* loader = runtime.sceneLoader();
  const int count = loader ? loader->SceneCount() : 0;
  if (options_.scene.empty()) {
    if (count == 0) {
      engine::Log::Error("The build list of \"{}\" has no scenes", options_.content.string());
      return false;
    }
    buildIndex = 0;
    return true;
  }
  buildIndex = loader ? loader->BuildIndexOf(options_.scene) : -1;
  if (buildIndex < 0) {
    engine::Log::Error("Unknown scene \"{}\": the build list of \"{}\" has no scene of that name",
                       options_.scene, options_.content.string());
    return false;
  }
  return true;
}

void Runner::InstallInput(engine::Runtime& runtime) const {
  auto& input = runtime.Module<engine::InputModule>();
  // The keyboard stands in for the on-screen controls in every run, so a scripted key press
  // drives the same controls headless as in a window.
  input.SetKeyMapping(engine::KeyMapping::Default());
  if (options_.input.empty()) return;
  if (auto script = engine::ScriptedInput::Load(options_.input)) input.SetScript(std::move(*script));
}

bool Runner::Finished(const engine::Runtime& runtime, long long frames) const {
  if (options_.frames) return frames >= *options_.frames;
  // Within a microsecond: frame deltas of 1/60 s add up to a hair under whole seconds.
  const double elapsed = runtime.time().unscaledTime + 1e-6;
  if (options_.seconds) return elapsed >= *options_.seconds;
  const bool windowed = frontend_ && !runtime.options().headless;
  return !windowed && elapsed >= kDefaultHeadlessSeconds;
}

int Runner::WriteReport(const engine::Runtime& runtime, const std::string& scene, long long frames,
                        double wallSeconds) const {
  const nlohmann::json report = BuildRunReport(runtime, RunFacts{scene, frames, wallSeconds});
  int status = kExitDone;
  if (!options_.report.empty()) {
    std::ofstream out(options_.report, std::ios::binary | std::ios::trunc);
    out << report.dump(2) << '\n';
    if (!out) {
      engine::Log::Error("Cannot write the report to \"{}\"", options_.report.string());
      status = kExitBadArguments;
    }
  }
  if (const std::string where = FindNonFiniteFlag(report); !where.empty()) {
    engine::Log::Error("Non-finite state in the run: report key \"{}\" is set", where);
    status = kExitNonFinite;
  }
  return status;
}

}  // namespace softcar
