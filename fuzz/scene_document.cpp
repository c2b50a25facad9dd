// Builds a scene or template document with every engine and game component registered: the
// document's objects are created (their components awake) and then destroyed with the runtime.
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::WriteScratch("scenes/fuzz.scene.json", data, size);
  fuzz_support::GameRuntime game;
  (void)game.content.LoadDocument("scenes/fuzz.scene.json");
  return 0;
}
