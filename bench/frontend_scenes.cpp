// Frame rate of the shipped scenes as a player sees them: the drive and demo scene files loaded
// from the content folder and drawn at 1280 x 720 with their own shadows, in a window when a
// display is there (run under Xvfb for the software renderer's window path), else offscreen.
// Vertical sync is off. Each benchmark reports the median frame in ms (its time), the frame rate
// (items per second), the 5th percentile of frame rates (fps_p5), and per pass ms of a profiled
// second run (shadow, surfaces, transparent, lines, post, ui; profiling waits for the GPU after
// each pass). Set SOFTCAR_CONTENT_DIR to run from elsewhere than the source folder;
// FRONTEND_SCENES_LEVEL=n measures quality level n; FRONTEND_SCENES_PICTURE=prefix writes the last frame of each scene as prefix-<scene>.png.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentModule.h"
#include "engine/content/EngineComponents.h"
#include "engine/core/Runtime.h"
#include "engine/render/QualityState.h"
#include "frontend/Frontend.h"
#include "frontend/SceneRenderer.h"
#include "frontend/Screenshot.h"
#include "game/GameRegistration.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kWarmFrames = 60;
constexpr int kProfiledFrames = 60;

void DrawScene(benchmark::State& state, const std::string& scene) {
  const bool window = std::getenv("DISPLAY") && *std::getenv("DISPLAY");
  if (!window) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  const char* contentEnv = std::getenv("SOFTCAR_CONTENT_DIR");
  const std::filesystem::path content = contentEnv && *contentEnv ? contentEnv : "content";
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("softcar-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(data);
  {
    engine::Runtime runtime(engine::RuntimeOptions{.contentRoot = content, .dataFolder = data, .headless = !window});
    engine::ComponentRegistry registry;
    engine::RegisterEngineComponents(registry);
    RegisterGameComponents(registry);
    RegisterGameLoaders(engine::ContentModule::Install(runtime, registry));
    auto f = frontend::Frontend::Create({.window = window, .width = kWidth, .height = kHeight, .sound = false,
                                         .offscreenPictures = true});
    if (!f || !runtime.LoadSceneNow(scene)) {
      state.SkipWithError("no OpenGL context or no such scene");
      return;
    }
    runtime.Module<engine::QualityState>().SetVSyncCount(0);
    // FRONTEND_SCENES_LEVEL=n measures another quality level (level 0 draws no realtime shadows).
    if (const char* level = std::getenv("FRONTEND_SCENES_LEVEL"); level && *level) {
      runtime.Module<engine::QualityState>().SetLevel(std::atoi(level));
    }
    runtime.SetFrameHook([&] { f->DrawFrame(runtime); });
    const auto frame = [&] {
      f->PollEvents(runtime);
      runtime.Tick(1.0f / 60.0f);
      if (!window) f->Render(runtime);  // offscreen: draw every frame too
    };
    for (int i = 0; i < kWarmFrames; ++i) frame();

    std::vector<double> ms;
    for (auto _ : state) {
      const auto begin = std::chrono::steady_clock::now();
      frame();
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
    }
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    const double p95ms = sorted[std::min(sorted.size() - 1, sorted.size() * 95 / 100)];
    state.counters["ms_median"] = median;
    state.counters["fps_median"] = 1000.0 / median;
    state.counters["fps_p5"] = 1000.0 / p95ms;  // the 5th percentile of frame rates

    frontend::SceneRenderer& renderer = *f->renderer();
    renderer.SetProfiling(true);
    frontend::PassTimes sum;
    double ui = 0.0;
    for (int i = 0; i < kProfiledFrames; ++i) {
      frame();
      const frontend::PassTimes& t = renderer.passTimes();
      sum.shadow += t.shadow;
      sum.surfaces += t.surfaces;
      sum.transparent += t.transparent;
      sum.lines += t.lines;
      sum.post += t.post;
      ui += f->uiMilliseconds();
    }
    renderer.SetProfiling(false);
    const double n = kProfiledFrames;
    state.counters["shadow_ms"] = sum.shadow / n;
    state.counters["surfaces_ms"] = sum.surfaces / n;
    state.counters["transparent_ms"] = sum.transparent / n;
    state.counters["lines_ms"] = sum.lines / n;
    state.counters["post_ms"] = sum.post / n;
    state.counters["ui_ms"] = ui / n;
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(std::string(window ? "window" : "offscreen") + " 1280x720");
    if (const char* prefix = std::getenv("FRONTEND_SCENES_PICTURE"); prefix && *prefix) {
      frontend::Screenshot::WritePng(std::string(prefix) + "-" + scene + ".png", f->Render(runtime));
    }
  }
  std::filesystem::remove_all(data);
}

void BM_DriveScene(benchmark::State& state) {
  DrawScene(state, "drive");
}
void BM_DemoScene(benchmark::State& state) {
  DrawScene(state, "demo");
}

}  // namespace

BENCHMARK(BM_DriveScene)->Unit(benchmark::kMillisecond)->Iterations(300)->UseRealTime();
BENCHMARK(BM_DemoScene)->Unit(benchmark::kMillisecond)->Iterations(300)->UseRealTime();
BENCHMARK_MAIN();
