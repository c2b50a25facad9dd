// Parses a scripted input file from memory.
#include "engine/input/ScriptedInput.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)fuzz_support::GameRegistry();
  (void)engine::ScriptedInput::Parse(fuzz_support::Text(data, size), "fuzz.input.json");
  return 0;
}
