#include "app/softcar/Runner.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/softcar/RunInputs.h"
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
#include "engine/services/Application.h"
#include "engine/services/FileIo.h"
#include "engine/ui/UiPointerTargets.h"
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

bool Runner::ReadInputs() {
  if (!options_.input.empty()) {
    script_ = RunInputs::ReadInputScript(options_.input);
    if (!script_) return false;
  }
  if (!options_.preferences.empty()) {
    preferences_ = RunInputs::ReadPreferences(options_.preferences);
    if (!preferences_) return false;
  }
  return true;
}

int Runner::Run() {
  engine::Log::ResetCounts();
  if (!ReadInputs()) return kExitBadArguments;
  // Before the runtime exists: its preference store reads the file once, at its creation.
  if (preferences_ && !RunInputs::SeedPreferences(options_.dataDir, *preferences_)) return kExitOutputFailed;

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
  engine::ContentModule& content = engine::ContentModule::Install(runtime, *registry_);
  RegisterGameLoaders(content);
  RegisterGameStartup(runtime);
  runtime.Module<engine::GizmoWorld>().SetForced(options_.gizmos);

  int buildIndex = 0;
  if (!ResolveScene(runtime, buildIndex)) return kExitBadArguments;
  InstallInput(runtime);
  auto& application = runtime.Module<engine::ApplicationModule>().info();
  if (headless) {
    application.SetOpenUrlHandler([](const std::string& url) {
      engine::Log::Info("Headless run: \"{}\" recorded, not opened", url);
    });
  }
  if (frontend_) runtime.SetFrameHook([this, &runtime] { frontend_->DrawFrame(runtime); });

  runtime.RunStartupHooks();
  // A first scene that cannot be loaded whole leaves nothing to run (its line is logged).
  if (!runtime.LoadSceneNow(buildIndex)) return kExitBadArguments;
  RunFacts facts;
  facts.scene = runtime.activeScene().name;
  engine::Log::Info("Running scene \"{}\" ({})", facts.scene, headless ? "headless" : "window");

  const auto& input = runtime.Module<engine::InputModule>();
  int status = kExitDone;
  const auto begin = std::chrono::steady_clock::now();
  auto frameStart = begin;
  while (!Finished(runtime, facts.frames)) {
    if (frontend_ && !frontend_->PollEvents(runtime)) break;
    const float dt = options_.frameDt ? *options_.frameDt
                     : headless       ? kDefaultFrameDelta
                                      : frontend_->NextFrameDelta();
    runtime.Tick(dt);
    ++facts.frames;
    const auto now = std::chrono::steady_clock::now();
    facts.frameWallSeconds.push_back(std::chrono::duration<float>(now - frameStart).count());
    frameStart = now;
    if (input.script() && input.script()->failed()) {
      status = kExitBadArguments;  // logged by the script
      break;
    }
    if (application.QuitRequested()) {
      engine::Log::Info("Application.Quit: the run ends after frame {}", facts.frames);
      break;
    }
  }
  facts.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  // A later scene that could not be loaded, or a scene with parts left out (logged there), leaves
  // the run going on, and fails it.
  if (runtime.failedSceneLoads() > 0 || content.partlyLoadedScenes() > 0)
    status = std::max(status, static_cast<int>(kExitBadArguments));
  // Pictures and sound that were asked for and not written fail the run (logged where they failed).
  const bool outputsAsked = !options_.screenshot.empty() || !options_.audioOut.empty();
  const bool written = frontend_ ? frontend_->Finish(runtime) : !outputsAsked;
  if (!written) status = std::max(status, static_cast<int>(kExitOutputFailed));
  // Measured from the file written (a recording sent to a device or a pipe is not read back).
  if (written && !options_.audioOut.empty() && std::filesystem::is_regular_file(options_.audioOut)) {
    facts.audioOut = MeasureSound(options_.audioOut.string());
  }
  return WriteReport(runtime, std::move(facts), status);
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

void Runner::InstallInput(engine::Runtime& runtime) {
  auto& input = runtime.Module<engine::InputModule>();
  // The keyboard stands in for the on-screen controls in every run, so a scripted key press
  // drives the same controls headless as in a window.
  input.SetKeyMapping(engine::KeyMapping::Default());
  engine::UiPointerTargets::Install(runtime);
  if (script_) input.SetScript(std::move(*script_));
  script_.reset();
}

bool Runner::Finished(const engine::Runtime& runtime, long long frames) const {
  if (options_.frames) return frames >= *options_.frames;
  // Within a microsecond: frame deltas of 1/60 s add up to a hair under whole seconds.
  const double elapsed = runtime.time().unscaledTime + 1e-6;
  if (options_.seconds) return elapsed >= *options_.seconds;
  const bool windowed = frontend_ && !runtime.options().headless;
  return !windowed && elapsed >= kDefaultHeadlessSeconds;
}

int Runner::WriteReport(engine::Runtime& runtime, RunFacts facts, int status) const {
  const nlohmann::json report = BuildRunReport(runtime, facts);
  if (!options_.report.empty()) {
    std::string text;
    text = report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (const std::error_code ec = engine::file_io::WriteOutputFile(options_.report, text)) {
      engine::Log::Error("Cannot write the report to \"{}\": {}", options_.report.string(), ec.message());
      status = std::max(status, static_cast<int>(kExitOutputFailed));
    }
  }
  if (const std::string where = FindNonFiniteFlag(report); !where.empty()) {
    engine::Log::Error("Non-finite state in the run: report key \"{}\" is set", where);
    if (status == kExitDone) status = kExitNonFinite;
  }
  return status;
}

}  // namespace softcar
