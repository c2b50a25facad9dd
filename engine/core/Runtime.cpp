/*
 * Drives one engine instance: Tick advances the clocks, runs the fixed steps, then takes the
 * modules, world and routines through update, late update, GUI and end of frame. Destroys are
 * flushed and a requested scene load is applied after the end-of-frame routines. Runtimes nest
 * through a current pointer, which the static facades for time, scenes and destruction read; each
 * runtime restores its predecessor when it ends. Named start-up hooks run once, and report
 * contributors each fill a section of the JSON report.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {
namespace {
Runtime* current = nullptr;
}

Runtime::Runtime(RuntimeOptions options)
    : options_(std::move(options)), routines_(time_), world_(*this), start_(std::chrono::steady_clock::now()) {
  time_.fixedDeltaTime = options_.fixedDeltaTime;
  // Runtimes must end in reverse order of creation, since each puts back the one that was current
  // when it was made.
  previous_ = current;
  current = this;
}

Runtime::~Runtime() {
  // Objects go first (their OnDestroy may still use modules), then the modules, newest first.
  world_.DestroyEverything();
  while (!modules_.empty()) modules_.pop_back();
  moduleIndex_.clear();
  // Restored last, so OnDestroy code and module destructors still reach this runtime through the
  // static facades.
  current = previous_;
}

Runtime& Runtime::Current() {
  if (!current) {
    Log::Error("No engine runtime is current");
    std::abort();
  }
  return *current;
}

Runtime* Runtime::TryCurrent() { return current; }

void Runtime::Tick(float unscaledDeltaTime) {
  // The negated comparison also catches NaN, which fails every ordered comparison; a bad delta
  // becomes a frame of zero length.
  if (!(unscaledDeltaTime >= 0.0f) || !std::isfinite(unscaledDeltaTime)) unscaledDeltaTime = 0.0f;
  TimeState& t = time_;
  ++t.frameCount;
  t.unscaledDeltaTime = unscaledDeltaTime;
  t.unscaledTime += unscaledDeltaTime;
  // The cap limits scaled time only; unscaledTime has already taken the full delta. With a cap of
  // 0.1 and a scale of 0.5, a 0.4 second hitch gives a deltaTime of 0.05.
  const float capped = std::min(unscaledDeltaTime, t.maximumDeltaTime);
  t.deltaTime = capped * t.timeScale;
  // Moves a fifth of the way to the new delta: from 0.010 with a delta of 0.020 it becomes 0.012.
  // Frame 1 has no history, so it takes the delta as is.
  t.smoothDeltaTime = t.frameCount == 1 ? t.deltaTime : t.smoothDeltaTime + (t.deltaTime - t.smoothDeltaTime) * 0.2f;
  for (std::size_t i = 0; i < modules_.size(); ++i) modules_[i]->BeginFrame();

  // Fixed steps from the accumulated scaled time.
  fixedStepsInLastFrame_ = 0;
  if (t.fixedDeltaTime > 0.0f) {
    // The remainder carries over: with a step of 0.02 and deltas of 0.05, the first frame runs 2
    // steps and keeps 0.01, and the next runs 3.
    t.fixedAccumulator += static_cast<double>(t.deltaTime);
    const double step = static_cast<double>(t.fixedDeltaTime);
    // A tiny tolerance keeps steps whole when the frame delta is a multiple of the fixed step.
    while (t.fixedAccumulator + 1e-9 >= step) {
      t.fixedAccumulator -= step;
      RunFixedStep();
      ++fixedStepsInLastFrame_;
    }
  }
  // Added after the fixed steps, so FixedUpdate still sees the time of the previous frame.
  t.time += static_cast<double>(t.deltaTime);

  for (std::size_t i = 0; i < modules_.size(); ++i) modules_[i]->BeforeUpdate();
  world_.RunPendingStarts();
  world_.DispatchUpdate();
  routines_.ResumeAfterUpdate();
  world_.DispatchLateUpdate();
  for (std::size_t i = 0; i < modules_.size(); ++i) modules_[i]->AfterLateUpdate();
  world_.DispatchOnGUI();
  if (frameHook_) frameHook_();
  routines_.ResumeEndOfFrame();
  world_.FlushDestroys();
  ApplyPendingSceneLoad();
  for (std::size_t i = 0; i < modules_.size(); ++i) modules_[i]->EndFrame();
}

void Runtime::RunFixedStep() {
  const auto begin = std::chrono::steady_clock::now();
  TimeState& t = time_;
  t.inFixedTimeStep = true;
  t.fixedTime += static_cast<double>(t.fixedDeltaTime);
  const float frameDelta = t.deltaTime;
  t.deltaTime = t.fixedDeltaTime;  // inside FixedUpdate the delta is the fixed step
  world_.RunPendingStarts();
  world_.DispatchFixedUpdate();
  for (std::size_t i = 0; i < modules_.size(); ++i) modules_[i]->AfterFixedUpdate();
  t.deltaTime = frameDelta;
  t.inFixedTimeStep = false;
  ++t.fixedStepCount;
  const auto end = std::chrono::steady_clock::now();
  fixedStepMicros_.push_back(std::chrono::duration<float, std::micro>(end - begin).count());
}

// ---- scenes ----------------------------------------------------------------------------------

bool Runtime::RequestLoadScene(int buildIndex) {
  if (!sceneLoader_ || buildIndex < 0 || buildIndex >= sceneLoader_->SceneCount()) {
    Log::Error("Scene with build index {} is not in the build list", buildIndex);
    return false;
  }
  // Only noted here; the load happens near the end of Tick, and a later request in the same frame
  // replaces this one.
  pendingScene_ = buildIndex;
  return true;
}

bool Runtime::RequestLoadScene(const std::string& name) {
  const int index = sceneLoader_ ? sceneLoader_->BuildIndexOf(name) : -1;
  if (index < 0) {
    Log::Error("Scene \"{}\" is not in the build list", name);
    ++failedSceneLoads_;
    return false;
  }
  return RequestLoadScene(index);
}

bool Runtime::LoadSceneNow(int buildIndex) {
  if (!sceneLoader_ || buildIndex < 0 || buildIndex >= sceneLoader_->SceneCount()) {
    Log::Error("Scene with build index {} is not in the build list", buildIndex);
    ++failedSceneLoads_;
    return false;
  }
  world_.UnloadScene();
  for (std::size_t i = 0; i < modules_.size(); ++i) modules_[i]->SceneUnloaded();
  // Set before Load, so code run by the loader already sees the new scene as active. If Load
  // fails, the old scene is already unloaded and this value stays.
  activeScene_ = SceneInfo{buildIndex, sceneLoader_->NameOf(buildIndex)};
  if (!sceneLoader_->Load(buildIndex)) {
    ++failedSceneLoads_;
    return false;
  }
  sceneLoads_.push_back(SceneLoadRecord{activeScene_.name, buildIndex, time_.frameCount});
  return true;
}

bool Runtime::LoadSceneNow(const std::string& name) {
  const int index = sceneLoader_ ? sceneLoader_->BuildIndexOf(name) : -1;
  if (index < 0) {
    Log::Error("Scene \"{}\" is not in the build list", name);
    ++failedSceneLoads_;
    return false;
  }
  return LoadSceneNow(index);
}

void Runtime::ApplyPendingSceneLoad() {
  if (!pendingScene_) return;
  const int index = *pendingScene_;
  // Cleared before loading, so a request made while the scene loads is kept for the next frame.
  pendingScene_.reset();
  LoadSceneNow(index);
}

// ---- start-up ----------------------------------------------------------------------------------

void Runtime::AddStartupHook(std::string name, StartupHook hook) {
  if (startupHooksRan_) {
    Log::Error("Start-up hook \"{}\" was added after start-up: it does not run", name);
    return;
  }
  for (auto& [existing, fn] : startupHooks_) {
    if (existing == name) {
      // A repeated name swaps the function but keeps its place in the running order.
      fn = std::move(hook);
      return;
    }
  }
  startupHooks_.emplace_back(std::move(name), std::move(hook));
}

bool Runtime::RunStartupHooks() {
  if (startupHooksRan_) return false;
  // Set before the hooks run, so a hook that calls this method again gets false and one that adds
  // a hook is refused.
  startupHooksRan_ = true;
  Runtime* const previous = current;
  // Hooks that use the static facades must reach this runtime, even if another one was current.
  current = this;
  // A hook may add none: the list is fixed once start-up begins.
  const auto hooks = std::move(startupHooks_);
  startupHooks_.clear();
  for (const auto& [name, hook] : hooks) {
    Log::Info("Start-up: {}", name);
    if (hook) hook(*this);
  }
  current = previous;
  return true;
}

// ---- report ----------------------------------------------------------------------------------

void Runtime::AddReportContributor(std::string section, ReportContributor contributor) {
  for (auto& [name, fn] : reportContributors_) {
    if (name == section) {
      fn = std::move(contributor);
      return;
    }
  }
  reportContributors_.emplace_back(std::move(section), std::move(contributor));
}

void Runtime::WriteReport(nlohmann::json& report) const {
  for (const auto& [name, fn] : reportContributors_) {
    nlohmann::json section = nlohmann::json::object();
    fn(section);
    report[name] = std::move(section);
  }
}

// ---- static facades --------------------------------------------------------------------------

void Destroy(Object& object) { Runtime::Current().world().Destroy(object); }
void DestroyImmediate(Object& object) { Runtime::Current().world().DestroyImmediate(object); }
void DontDestroyOnLoad(GameObject& object) { Runtime::Current().world().DontDestroyOnLoad(object); }

void SceneManager::LoadScene(int buildIndex) { Runtime::Current().RequestLoadScene(buildIndex); }
void SceneManager::LoadScene(const std::string& name) { Runtime::Current().RequestLoadScene(name); }
SceneInfo SceneManager::GetActiveScene() { return Runtime::Current().activeScene(); }
int SceneManager::sceneCountInBuildSettings() {
  SceneLoader* loader = Runtime::Current().sceneLoader();
  return loader ? loader->SceneCount() : 0;
}

// During a fixed step this returns the step, because RunFixedStep swaps deltaTime for its
// duration.
float Time::DeltaTime() { return Runtime::Current().time().deltaTime; }
float Time::UnscaledDeltaTime() { return Runtime::Current().time().unscaledDeltaTime; }
float Time::SmoothDeltaTime() { return Runtime::Current().time().smoothDeltaTime; }
float Time::FixedDeltaTime() { return Runtime::Current().time().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) {
  if (!(seconds > 0.0f)) {
    Log::Error("Fixed step must be positive, got {}", seconds);
    return;
  }
  Runtime::Current().time().fixedDeltaTime = seconds;
}
float Time::TimeScale() { return Runtime::Current().time().timeScale; }
void Time::SetTimeScale(float scale) {
  // Negative, NaN and infinite scales all become 0, which stops scaled time; routines waiting on
  // WaitForSeconds then stay suspended while realtime waits go on.
  Runtime::Current().time().timeScale = (scale > 0.0f && std::isfinite(scale)) ? scale : 0.0f;
}
float Time::MaximumDeltaTime() { return Runtime::Current().time().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float seconds) { Runtime::Current().time().maximumDeltaTime = seconds; }
float Time::ElapsedTime() { return static_cast<float>(Runtime::Current().time().time); }
float Time::UnscaledTime() { return static_cast<float>(Runtime::Current().time().unscaledTime); }
float Time::FixedTime() { return static_cast<float>(Runtime::Current().time().fixedTime); }
float Time::RealtimeSinceStartup() {
  return std::chrono::duration<float>(std::chrono::steady_clock::now() - Runtime::Current().startTime()).count();
}
std::int64_t Time::FrameCount() { return Runtime::Current().time().frameCount; }
bool Time::InFixedTimeStep() { return Runtime::Current().time().inFixedTimeStep; }

}  // namespace engine
