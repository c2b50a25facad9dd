#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/RoutineScheduler.h"
#include "engine/core/RuntimeModule.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

/// How a runtime is set up; tests give each runtime its own temporary data folder.
struct RuntimeOptions {
  std::filesystem::path contentRoot;   // shipped content (scenes, templates, assets)
  std::filesystem::path dataFolder;    // persistent data folder (preferences, mods); empty: resolved
  float fixedDeltaTime = 0.02f;
  bool headless = true;
};

/// One scene load of a run: what loaded, and the frame at whose end it loaded (0: before the
/// first frame, as the runner's first scene).
struct SceneLoadRecord {
  std::string name;
  int buildIndex = -1;
  std::int64_t frame = 0;
};

/// Everything a running game has: the world of scene objects, time, routines and the modules
/// (physics, input, preferences, audio and render models, content). Exactly one runtime is
/// current at a time: the constructor makes it current and the destructor clears it, so component
/// code reaches it through static facades (`Time::DeltaTime()`, `FindObjectOfType<T>()`).
class Runtime {
 public:
  explicit Runtime(RuntimeOptions options = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& Current();
  static Runtime* TryCurrent();

  /// One frame of `unscaledDeltaTime` seconds, in this order: modules' frame start (input), fixed
  /// steps from the accumulated scaled time (pending Starts, FixedUpdate in creation order, then
  /// the modules' step: physics), pointer events, Starts, Update, routines, LateUpdate, the GUI
  /// pass, end-of-frame routines, deferred destroys, scene loads, modules' frame end.
  void Tick(float unscaledDeltaTime);

  World& world() { return world_; }
  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }
  RoutineScheduler& routines() { return routines_; }
  const RuntimeOptions& options() const { return options_; }

  /// The module of type T, created on first use as `T(Runtime&)`.
  template <class T>
  T& Module() {
    const std::type_index key(typeid(T));
    if (auto it = moduleIndex_.find(key); it != moduleIndex_.end()) return static_cast<T&>(*modules_[it->second]);
    auto module = std::make_unique<T>(*this);
    T& ref = *module;
    moduleIndex_.emplace(key, modules_.size());
    modules_.push_back(std::move(module));
    return ref;
  }
  template <class T>
  T* FindModule() {
    auto it = moduleIndex_.find(std::type_index(typeid(T)));
    return it == moduleIndex_.end() ? nullptr : static_cast<T*>(modules_[it->second].get());
  }

  // Scenes (see SceneManager for the static facade).
  void SetSceneLoader(SceneLoader* loader) { sceneLoader_ = loader; }
  SceneLoader* sceneLoader() const { return sceneLoader_; }
  /// Deferred to the end of the frame; false (and an error line) when no scene has that index/name.
  bool RequestLoadScene(int buildIndex);
  bool RequestLoadScene(const std::string& name);
  /// Loads now (tests and the runner's first scene).
  bool LoadSceneNow(int buildIndex);
  bool LoadSceneNow(const std::string& name);
  const SceneInfo& activeScene() const { return activeScene_; }
  /// Every scene load that succeeded, in order (the run report's `scenes.loads`).
  const std::vector<SceneLoadRecord>& sceneLoads() const { return sceneLoads_; }
  /// How many scene loads failed (a scene document that could not be read or parsed, a build
  /// index or name not in the build list); each was logged where it failed. The runner fails
  /// the run with them.
  int failedSceneLoads() const { return failedSceneLoads_; }

  /// Start-up hooks: work that must happen once before the first scene loads, such as a service
  /// the game activates before any scene (analytics). Game code adds its hooks when it is set up
  /// for a runtime (the runner calls RegisterGameStartup(runtime) right after the runtime's
  /// content is installed); the runner then calls RunStartupHooks once, after the data folder
  /// holds the seeded preferences (--preferences) and before it loads the first scene. Hooks run
  /// in the order they were added, each exactly once, with this runtime current. A hook added
  /// after the hooks ran is refused with an error line (it could no longer run before the first
  /// scene); adding one under a name already taken replaces it.
  using StartupHook = std::function<void(Runtime&)>;
  void AddStartupHook(std::string name, StartupHook hook);
  /// Runs every hook added so far; calls after the first do nothing and return false.
  bool RunStartupHooks();
  bool startupHooksRan() const { return startupHooksRan_; }

  /// Run report: game systems add sections; the runner writes them at the end of a run.
  using ReportContributor = std::function<void(nlohmann::json& section)>;
  void AddReportContributor(std::string section, ReportContributor contributor);
  void WriteReport(nlohmann::json& report) const;

  /// Called after the GUI pass each frame (the frontend draws here).
  void SetFrameHook(std::function<void()> hook) { frameHook_ = std::move(hook); }

  std::chrono::steady_clock::time_point startTime() const { return start_; }
  std::int64_t fixedStepsInLastFrame() const { return fixedStepsInLastFrame_; }
  /// Duration of every fixed step so far, in microseconds (for the run report).
  const std::vector<float>& fixedStepMicroseconds() const { return fixedStepMicros_; }

 private:
  void RunFixedStep();
  void ApplyPendingSceneLoad();

  RuntimeOptions options_;
  TimeState time_;
  RoutineScheduler routines_;
  std::vector<std::unique_ptr<RuntimeModule>> modules_;
  std::map<std::type_index, std::size_t> moduleIndex_;
  World world_;  // after the modules: objects go before the modules they use
  SceneLoader* sceneLoader_ = nullptr;
  std::optional<int> pendingScene_;
  SceneInfo activeScene_;
  std::vector<SceneLoadRecord> sceneLoads_;
  int failedSceneLoads_ = 0;
  std::vector<std::pair<std::string, StartupHook>> startupHooks_;
  bool startupHooksRan_ = false;
  std::vector<std::pair<std::string, ReportContributor>> reportContributors_;
  std::function<void()> frameHook_;
  std::chrono::steady_clock::time_point start_;
  std::int64_t fixedStepsInLastFrame_ = 0;
  std::vector<float> fixedStepMicros_;
  Runtime* previous_ = nullptr;
};

/// Scene-wide lookups in the current runtime (active objects only, in creation order).
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  return Runtime::Current().world().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  return Runtime::Current().world().FindObjectsOfType<T>(includeInactive);
}
void Destroy(Object& object);
void DestroyImmediate(Object& object);
void DontDestroyOnLoad(GameObject& object);

}  // namespace engine
