// The two waits a player sees around the menu, headless (no drawing): from launch (the boot
// scene on a fresh data folder) to the menu's first interactive frame, the end of panel 0's
// fade-in; and from the "drive" level button to the driving scene's first frame. Goal: each under
// 1 s of wall time. Baseline in the same run: loading the engine sample scene and one frame.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentModule.h"
#include "engine/content/EngineComponents.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/GameRegistration.h"
#include "game/menu/Menu.h"

namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1.0f / 60.0f;

fs::path ContentDir() {
  if (const char* dir = std::getenv("SOFTCAR_CONTENT_DIR")) return dir;
  return fs::path(SOFTCAR_SOURCE_CONTENT_DIR);
}

/// A runtime on the shipped content and a fresh data folder of its own.
class Launch {
 public:
  Launch() {
    data_ = fs::temp_directory_path() / ("softcar-menu-bench-" + std::to_string(++counter_));
    fs::remove_all(data_);
    runtime_ = std::make_unique<engine::Runtime>(
        engine::RuntimeOptions{.contentRoot = ContentDir(), .dataFolder = data_});
    InstallGameContent(*runtime_);
  }
  ~Launch() {
    runtime_.reset();
    std::error_code ec;
    fs::remove_all(data_, ec);
  }

  engine::Runtime& runtime() { return *runtime_; }

  /// Ticks until the menu's panel 0 has faded in; false when it never does.
  bool RunToMenu() {
    for (int frame = 0; frame < 600; ++frame) {
      runtime_->Tick(kFrame);
      const Menu* menu = runtime_->activeScene().name == "menu" ? engine::FindObjectOfType<Menu>() : nullptr;
      if (menu && menu->currentActivePanel == 0) return true;
    }
    return false;
  }

 private:
  static inline int counter_ = 0;
  fs::path data_;
  std::unique_ptr<engine::Runtime> runtime_;
};


void BM_SampleSceneBaseline(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  for (auto _ : state) {
    Launch launch;
    launch.runtime().LoadSceneNow("sample");
    launch.runtime().Tick(kFrame);
  }
}
BENCHMARK(BM_SampleSceneBaseline)->Unit(benchmark::kMillisecond);

void BM_LaunchToMenuInteractive(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  for (auto _ : state) {
    Launch launch;
    launch.runtime().LoadSceneNow(0);
    if (!launch.RunToMenu()) state.SkipWithError("the menu never became interactive");
  }
}
BENCHMARK(BM_LaunchToMenuInteractive)->Unit(benchmark::kMillisecond);

void BM_LevelButtonToDriveFirstFrame(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  for (auto _ : state) {
    state.PauseTiming();
    auto launch = std::make_unique<Launch>();
    launch->runtime().LoadSceneNow(0);
    const bool ready = launch->RunToMenu();
    state.ResumeTiming();
    if (!ready) {
      state.SkipWithError("the menu never became interactive");
      break;
    }
    engine::FindObjectOfType<Menu>()->OpenLevel(0);
    launch->runtime().Tick(kFrame);  // the press's frame: the drive scene loads at its end
    launch->runtime().Tick(kFrame);  // the drive scene's first frame
    if (launch->runtime().activeScene().name != "drive") state.SkipWithError("the drive scene did not load");
    state.PauseTiming();
    launch.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LevelButtonToDriveFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
