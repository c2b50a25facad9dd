// Opens a preference store whose file holds the input, reads every key back and saves it again.
#include "engine/services/PreferenceStore.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)fuzz_support::GameRegistry();
  const std::filesystem::path folder = fuzz_support::Scratch() / "prefs";
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  fuzz_support::WriteScratch("prefs/preferences.json", data, size);
  engine::PreferenceStore store(folder / "preferences.json");
  (void)store.GetInt("Graph");
  (void)store.GetFloat("soundVolume");
  (void)store.GetString("CurrentCarColor");
  store.SetString("fuzz", fuzz_support::Text(data, size));
  if (store.Save()) {
    engine::PreferenceStore again(folder / "preferences.json");
    if (again.GetString("fuzz").size() > size * 3 + 8) __builtin_trap();
  }
  return 0;
}
