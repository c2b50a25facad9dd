// The menu's start with a mods folder, headless: loading the menu scene and its first frame (the
// map list reads the mods folder then). Folders: 10,000 small mods, and 100 hostile mods whose
// previews and probes declare 4096x4096 pixels each. Goal: each start under 1 s of wall time, and
// the hostile folder no slower than the small one per mod. Baseline in the same run: the same
// start with an empty mods folder. Peak memory of a whole run is measured with /usr/bin/time -v on
// the runner (see the closing notes of the reliability work), not here.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentBundleWriter.h"
#include "engine/content/ContentModule.h"
#include "engine/content/EngineComponents.h"
#include "engine/content/PngEncoder.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/GameRegistration.h"

namespace {

namespace fs = std::filesystem;

fs::path ContentDir() {
  if (const char* dir = std::getenv("SOFTCAR_CONTENT_DIR")) return dir;
  return fs::path(SOFTCAR_SOURCE_CONTENT_DIR);
}


std::string Png(int width, int height) {
  const std::vector<std::uint8_t> pixels(
      static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 90);
  return engine::EncodePngRgba(width, height, pixels);
}

/// A data folder whose "Mods" holds `count` mods with a preview and a probe of `side` pixels.
class ModsFolder {
 public:
  ModsFolder(const std::string& name, int count, int side)
      : data_(fs::temp_directory_path() / ("softcar-mods-bench-" + name)) {
    fs::remove_all(data_);
    fs::create_directories(data_ / "Mods");
    if (count == 0) return;
    engine::ContentBundleWriter writer;
    writer.AddObject("MapPrefab", "MapPrefab.template.json",
                     R"({"objects": [{"name": "ModGround", "components": [{"type": "BoxCollider"}]}]})");
    const std::string image = Png(side, side);
    writer.AddObject("MapPreview", "preview.png", image);
    writer.AddObject("ReflectionProbe", "probe.png", image);
    const std::string bundle = writer.WriteToMemory().value();
    for (int i = 0; i < count; ++i) {
      const fs::path mod = data_ / "Mods" / ("mod" + std::to_string(100000 + i));
      fs::create_directories(mod / "AssetBundles" / "StandaloneWindows");
      WriteFile(mod / "mod.xml", "<mod><info><modName>Mod " + std::to_string(i) + "</modName></info></mod>");
      WriteFile(mod / "AssetBundles" / "StandaloneWindows" / "mod.velmo3d", bundle);
    }
  }
  ~ModsFolder() {
    std::error_code ec;
    fs::remove_all(data_, ec);
  }
  const fs::path& path() const { return data_; }

 private:
  static void WriteFile(const fs::path& file, const std::string& bytes) {
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) return;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  fs::path data_;
};

void MenuStart(benchmark::State& state, const ModsFolder& folder) {
  engine::Log::SetEchoToStderr(false);
  for (auto _ : state) {
    engine::Runtime runtime(engine::RuntimeOptions{.contentRoot = ContentDir(), .dataFolder = folder.path()});
    InstallGameContent(runtime);
    if (!runtime.LoadSceneNow("menu")) state.SkipWithError("the menu scene did not load");
    runtime.Tick(1.0f / 60.0f);
  }
}

void BM_MenuStartNoModsBaseline(benchmark::State& state) {
  static const ModsFolder folder("empty", 0, 0);
  MenuStart(state, folder);
}
BENCHMARK(BM_MenuStartNoModsBaseline)->Unit(benchmark::kMillisecond);

void BM_MenuStart10000SmallMods(benchmark::State& state) {
  static const ModsFolder folder("small", 10000, 16);
  MenuStart(state, folder);
}
BENCHMARK(BM_MenuStart10000SmallMods)->Unit(benchmark::kMillisecond);

void BM_MenuStart100HostileMods(benchmark::State& state) {
  static const ModsFolder folder("hostile", 100, 4096);
  MenuStart(state, folder);
}
BENCHMARK(BM_MenuStart100HostileMods)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
