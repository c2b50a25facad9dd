// Loads one content asset from the scratch folder through the asset loaders, the file's kind
// chosen by the first byte: catalogue or data asset (.asset.json), material, mixer, volume profile,
// OBJ mesh, PNG texture, WAV clip.
#include <array>

#include "engine/content/AssetCache.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static constexpr std::array<const char*, 7> kFiles = {
      "catalogues/fuzz.asset.json", "meshes/fuzz.material.json", "scenes/fuzz.mixer.json",
      "scenes/fuzz.volume.json",    "meshes/fuzz.obj",           "textures/fuzz.png",
      "sounds/fuzz.wav"};
  if (size == 0) return 0;
  const char* file = kFiles[data[0] % kFiles.size()];
  fuzz_support::WriteScratch(file, data + 1, size - 1);
  fuzz_support::GameRuntime game;
  (void)game.content.assets().Load(file);
  return 0;
}
